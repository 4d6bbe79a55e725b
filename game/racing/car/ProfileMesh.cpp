/*
 * Builds car part meshes from a side-view outline. ExtrudeOutline copies the outline to both sides
 * of the car and joins the copies with one quad per edge, and Face appends each polygon. Inflate
 * works in the flat plane and returns a new outline that can be extruded in turn. Both tell
 * outwards from inwards by the mean of the corners, so the outline has to be convex.
 */
#include "game/racing/car/ProfileMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game::car_models {
namespace {

using engine::Vector2;
using engine::Vector3;

// Divides by the number of corners, so both callers turn away outlines of fewer than three first.
Vector2 Centre(const Outline& outline) {
    Vector2 sum(0);
    for (const Vector2& p : outline)
        sum += p;
    return sum / static_cast<float>(outline.size());
}

// One flat face, wound so that it faces away from `inside`.
void Face(engine::Mesh& mesh, std::vector<Vector3> corners, const Vector3& inside,
          const engine::Color& color) {
    // The first three corners alone give the normal, so they must not lie on one line.
    Vector3 normal = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    Vector3 middle(0);
    for (const Vector3& c : corners)
        middle += c;
    middle /= static_cast<float>(corners.size());
    // The corner order and the normal flip together, so winding and lighting agree. For a width of
    // 2 the left cap has middle - inside = (-1, 0, 0), so a normal along +x gives a negative dot
    // product and is turned.
    if (glm::dot(normal, middle - inside) < 0) {
        std::reverse(corners.begin(), corners.end());
        normal = -normal;
    }
    normal = glm::normalize(normal);
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    // Corners are not shared between faces: each face needs its own normal on them to look flat.
    for (const Vector3& c : corners) {
        mesh.vertices.push_back(c);
        mesh.normals.push_back(normal);
        mesh.colors.push_back(color);
    }
    // A fan from the first corner, which suits convex faces only: four corners give the triangles
    // 0, 1, 2 and 0, 2, 3.
    for (uint32_t i = 1; i + 1 < corners.size(); ++i)
        mesh.indices.insert(mesh.indices.end(), {first, first + i, first + i + 1});
}

}  // namespace

std::shared_ptr<engine::Mesh> ExtrudeOutline(const Outline& outline, float width,
                                             const engine::Color& color) {
    auto mesh = std::make_shared<engine::Mesh>();
    // Too few corners give an empty mesh, not a null pointer.
    if (outline.size() < 3) return mesh;
    const Vector2 c = Centre(outline);
    // The outline's x is the model's z, hence the swapped order here and in the loop below.
    const Vector3 inside(0, c.y, c.x);
    const float half = width / 2;
    std::vector<Vector3> left, right;
    for (const Vector2& p : outline) {
        left.emplace_back(-half, p.y, p.x);
        right.emplace_back(half, p.y, p.x);
    }
    Face(*mesh, left, inside, color);
    Face(*mesh, right, inside, color);
    for (size_t i = 0; i < outline.size(); ++i) {
        const size_t j = (i + 1) % outline.size();
        // Two corners in one place make no face.
        if (glm::distance(outline[i], outline[j]) < 1e-5f) continue;
        Face(*mesh, {left[i], left[j], right[j], right[i]}, inside, color);
    }
    mesh->MarkChanged();
    return mesh;
}

Outline Inflate(const Outline& outline, float by) {
    const size_t n = outline.size();
    if (n < 3) return outline;
    const Vector2 c = Centre(outline);
    // Each edge's outward normal.
    std::vector<Vector2> normals(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 edge = outline[(i + 1) % n] - outline[i];
        Vector2 normal =
            glm::length(edge) > 1e-6f ? glm::normalize(Vector2(edge.y, -edge.x)) : Vector2(0);
        // Testing against the centre makes the result the same for either corner order.
        if (glm::dot(normal, outline[i] - c) < 0) normal = -normal;
        normals[i] = normal;
    }
    Outline out(n);
    for (size_t i = 0; i < n; ++i) {
        // Corner i joins edge i - 1 and edge i: moved along the mean of their normals, far enough
        // that each edge moves by `by`.
        const Vector2 a = normals[(i + n - 1) % n], b = normals[i];
        const Vector2 sum = a + b;
        // Dividing by 1 + a·b makes the shift measure exactly `by` along each normal. At a square
        // corner a = (1, 0) and b = (0, 1) give k = 1, so 0.5 moves the corner by (0.5, 0.5); on a
        // straight run k = 2 halves the doubled sum. Opposite normals bring k near 0, and the
        // corner then follows b alone.
        const float k = 1 + glm::dot(a, b);
        out[i] = k > 1e-4f ? outline[i] + sum * (by / k) : outline[i] + b * by;
    }
    return out;
}

}  // namespace game::car_models
