/*
 * Builds coloured geometry by appending it to a mesh the caller owns; what the mesh already holds
 * stays as it is. Blocks and flat quads are the basic shapes, and the striped variants cut a box
 * into equal parts along one axis and pass each part to one of them. Vertices, normals and colours
 * grow together, one of each per corner.
 */
#include "game/track/road/RoadArt.h"

#include <glm/gtc/matrix_transform.hpp>

namespace game::road_art {

void AddBlock(engine::Mesh& mesh, const engine::Vector3& min, const engine::Vector3& max,
              const engine::Color& top, const engine::Color& side) {
    // The box comes centred on its own origin, so it is moved to the midpoint: from (0, 0, 0) to
    // (4, 2, 6) it is 4 by 2 by 6, moved by (2, 1, 3). Vertices whose normal points up take the
    // top colour.
    std::shared_ptr<engine::Mesh> box = engine::Mesh::Box(max - min, side);
    for (size_t i = 0; i < box->normals.size(); ++i) {
        if (box->normals[i].y > 0.5f) box->colors[i] = top;
    }
    mesh.Append(*box, glm::translate(engine::Matrix4(1.0f), (min + max) * 0.5f));
}

void AddTopQuad(engine::Mesh& mesh, float x0, float z0, float x1, float z1, float y,
                const engine::Color& color) {
    // Taken before the four corners are added, so the indices below point at them and not at
    // earlier vertices.
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    // Clockwise as seen from above, like the top of a box.
    for (const engine::Vector3& p : {engine::Vector3(x0, y, z0), engine::Vector3(x0, y, z1),
                                     engine::Vector3(x1, y, z1), engine::Vector3(x1, y, z0)}) {
        mesh.vertices.push_back(p);
        mesh.normals.push_back(engine::math::kUp);
        mesh.colors.push_back(color);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        mesh.indices.push_back(base + i);
    mesh.MarkChanged();
}

namespace {

// Calls `part` with the corners and index of each of `count` equal parts of the box from `min`
// to `max`, cut along x (axis 0) or z (axis 2).
template <class Part>
void ForEachStripe(const engine::Vector3& min, const engine::Vector3& max, int axis, int count,
                   Part part) {
    // From 0 to 8 with a count of 4 the step is 2, and part 1 runs from 2 to 4. A count of zero
    // calls `part` not at all.
    const float step = (max[axis] - min[axis]) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        engine::Vector3 a = min;
        engine::Vector3 b = max;
        a[axis] = min[axis] + step * static_cast<float>(i);
        b[axis] = a[axis] + step;
        part(a, b, i);
    }
}

}  // namespace

void AddStripedQuad(engine::Mesh& mesh, const engine::Vector3& min, const engine::Vector3& max,
                    int axis, int count, const engine::Color& first, const engine::Color& second) {
    ForEachStripe(min, max, axis, count, [&](engine::Vector3 a, engine::Vector3 b, int i) {
        // Only max.y sets the height; min.y has no effect on a flat face.
        AddTopQuad(mesh, a.x, a.z, b.x, b.z, max.y, i % 2 == 0 ? first : second);
    });
}

void AddStripedBlock(engine::Mesh& mesh, const engine::Vector3& min, const engine::Vector3& max,
                     int axis, int count, const engine::Color& first, const engine::Color& second) {
    ForEachStripe(min, max, axis, count, [&](engine::Vector3 a, engine::Vector3 b, int i) {
        AddBlock(mesh, a, b, i % 2 == 0 ? first : second);
    });
}

void AddShape(engine::Mesh& mesh, const engine::Mesh& shape, const engine::Vector3& offset,
              float yawDegrees) {
    // The turn is applied first, about the shape's own origin, and the offset second, so the yaw
    // does not swing the shape around the target point.
    engine::Matrix4 m = glm::translate(engine::Matrix4(1.0f), offset);
    m = m * glm::mat4_cast(engine::math::AngleAxis(yawDegrees, engine::math::kUp));
    mesh.Append(shape, m);
}

}  // namespace game::road_art
