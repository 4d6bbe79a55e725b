/*
 * Feeds the directly written fields of one scene's render components, and of the process-wide
 * render settings, into a single Digest and compares its value with the one kept from the previous
 * call. Each digested component type gets its own pass, which leaves out whatever is inactive or
 * disabled. Only one number survives between calls, so a difference tells that something changed
 * but not what. Canvas painters stay out of the digest and raise a flag that leads to a mark of
 * its own.
 */
#include "engine/render/RenderFieldWatch.h"

#include "engine/render/Camera.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/Digest.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/VisibleChanges.h"

namespace engine {

void RenderFieldWatch::Look(Scene& scene) {
    Digest d;
    scene.ForEachOfType<Camera>([&](Camera& c) {
        if (!c.isActiveAndEnabled()) return;
        // The address stands for the component's identity: two cameras with equal fields still add
        // different values, so switching from one to the other shows.
        d.Add(&c);
        d.Add(c.backgroundColor);
        d.Add(c.clearFlags);
        d.Add(c.fieldOfView);
        d.Add(c.nearClipPlane);
        d.Add(c.farClipPlane);
        d.Add(c.depth);
        d.Add(c.ownLight.has_value());
        if (c.ownLight) {
            d.Add(c.ownLight->direction);
            d.Add(c.ownLight->color);
            d.Add(c.ownLight->ambient);
        }
    });
    scene.ForEachOfType<Light>([&](Light& l) {
        if (!l.isActiveAndEnabled()) return;
        d.Add(&l);
        d.Add(l.color);
        d.Add(l.intensity);
    });
    const RenderSettings& rs = RenderSettings::Get();
    d.Add(rs.fog);
    d.Add(rs.fogMode);
    d.Add(rs.fogColor);
    d.Add(rs.fogStartDistance);
    d.Add(rs.fogEndDistance);
    d.Add(rs.fogDensity);
    d.Add(rs.ambientLight);
    scene.ForEachOfType<MeshRenderer>([&](MeshRenderer& r) {
        if (!r.isActiveAndEnabled()) return;
        d.Add(&r);
        // The pointer tells apart two materials of the same colour; a renderer without a material
        // adds null and no colour.
        d.Add(r.sharedMaterial.get());
        if (r.sharedMaterial) d.Add(r.sharedMaterial->color());
        const MeshFilter* filter = r.gameObject().GetComponent<MeshFilter>();
        const Mesh* mesh = filter ? filter->mesh.get() : nullptr;
        d.Add(mesh);
        // The pointer stays equal when the same mesh object is altered in place; the version is
        // there to tell such states apart.
        if (mesh) d.Add(mesh->version());
    });
    scene.ForEachOfType<ParticleSystem>([&](ParticleSystem& p) {
        if (!p.isActiveAndEnabled()) return;
        const auto& alive = p.particles();
        d.Add(&p);
        // Added before the early return, so the step from one particle to none still counts.
        // front() and back() need a non-empty list; with one particle both point to it and it is
        // simply added twice.
        d.Add(alive.size());
        if (alive.empty()) return;
        // Every particle moves and ages together: the first and the last stand for them all.
        for (const ParticleSystem::Particle* q : {&alive.front(), &alive.back()}) {
            d.Add(q->position);
            d.Add(q->age);
            d.Add(q->size);
        }
        d.Add(p.startColor);
        d.Add(p.endColor);
        d.Add(p.sizeOverLifetimeStart);
        d.Add(p.sizeOverLifetimeEnd);
    });
    scene.ForEachOfType<TrailRenderer>([&](TrailRenderer& t) {
        if (!t.isActiveAndEnabled()) return;
        const auto& points = t.points();
        d.Add(&t);
        d.Add(points.size());
        // Points join at the head and leave at the tail; those between never move. Their times
        // are left out: a trail standing still draws the same however old its head is.
        if (!points.empty()) {
            d.Add(points.front().position);
            d.Add(points.back().position);
        }
        d.Add(t.startWidth);
        d.Add(t.endWidth);
        d.Add(t.startColor);
        d.Add(t.endColor);
        d.Add(t.alignment);
    });
    scene.ForEachOfType<TextMesh>([&](TextMesh& label) {
        if (!label.isActiveAndEnabled()) return;
        d.Add(&label);
        d.Add(label.text);
        d.Add(label.characterSize);
        d.Add(label.color);
        d.Add(label.outlineColor);
    });
    bool painting = false;
    scene.ForEachOfType<CanvasPainter>(
        [&](CanvasPainter& p) { painting = painting || p.isActiveAndEnabled(); });
    // One digest is kept per watch, so passing different scenes in turn compares one scene with
    // another.
    if (d.value() != last_) VisibleChanges::MarkWorld();
    if (painting) VisibleChanges::Mark();
    last_ = d.value();
}

}  // namespace engine
