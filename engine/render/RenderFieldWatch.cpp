#include "engine/render/RenderFieldWatch.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "engine/render/Camera.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/VisibleChanges.h"

namespace engine {
namespace {

// A running 64-bit digest of values, by their bits.
class Digest {
  public:
    void Word(uint64_t v) {
        // splitmix64's finaliser, chained.
        h_ ^= v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
        h_ = (h_ ^ (h_ >> 30)) * 0xBF58476D1CE4E5B9ull;
        h_ = (h_ ^ (h_ >> 27)) * 0x94D049BB133111EBull;
        h_ ^= h_ >> 31;
    }
    template <typename T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (size_t at = 0; at < sizeof(T); at += 8) {
            uint64_t w = 0;
            std::memcpy(&w, bytes + at, std::min<size_t>(8, sizeof(T) - at));
            Word(w);
        }
    }
    void Add(const std::string& s) {
        Add(s.size());
        for (size_t at = 0; at < s.size(); at += 8) {
            uint64_t w = 0;
            std::memcpy(&w, s.data() + at, std::min<size_t>(8, s.size() - at));
            Word(w);
        }
    }
    uint64_t value() const { return h_; }

  private:
    uint64_t h_ = 0x84222325CBF29CE4ull;
};

}  // namespace

void RenderFieldWatch::Look(Scene& scene) {
    Digest d;
    scene.ForEachOfType<Camera>([&](Camera& c) {
        if (!c.isActiveAndEnabled()) return;
        d.Add(&c);
        d.Add(c.backgroundColor);
        d.Add(c.clearFlags);
        d.Add(c.fieldOfView);
        d.Add(c.nearClipPlane);
        d.Add(c.farClipPlane);
        d.Add(c.depth);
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
        d.Add(r.sharedMaterial.get());
        if (r.sharedMaterial) d.Add(r.sharedMaterial->color());
        const MeshFilter* filter = r.gameObject().GetComponent<MeshFilter>();
        const Mesh* mesh = filter ? filter->mesh.get() : nullptr;
        d.Add(mesh);
        if (mesh) d.Add(mesh->version());
    });
    scene.ForEachOfType<ParticleSystem>([&](ParticleSystem& p) {
        if (!p.isActiveAndEnabled()) return;
        const auto& alive = p.particles();
        d.Add(&p);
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
    if (painting || d.value() != last_) VisibleChanges::Mark();
    last_ = d.value();
}

}  // namespace engine
