/*
 * Turns the many small meshes of a built road into one that the builder draws and collides with. A
 * first pass picks the holders, notes their matrices, adds up their sizes and switches their
 * renderers off; a second appends them to the new mesh. It has to run after the road objects are
 * placed, since their transforms are read once and baked in.
 */
#include "game/track/road/RoadMeshMerge.h"

#include <memory>
#include <vector>

#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/road/TrackMarkers.h"

namespace game::road {

void MergeRoadMeshes(engine::GameObject& builder, bool withBoxColliders) {
    auto* holder = builder.GetComponent<engine::MeshFilter>();
    if (!holder) return;
    // Drops the previous road's merged mesh before the new one is gathered.
    holder->mesh.reset();
    const engine::Matrix4 toBuilder = builder.transform().worldToLocalMatrix();
    std::vector<engine::Mesh::Part> parts;
    size_t vertices = 0, indices = 0;
    for (engine::MeshFilter* filter : builder.GetComponentsInChildren<engine::MeshFilter>()) {
        if (filter == holder || !filter->mesh) continue;
        engine::GameObject& object = filter->gameObject();
        auto* renderer = object.GetComponent<engine::MeshRenderer>();
        if (object.GetComponent<EndPoint>() || !renderer) continue;
        if (!withBoxColliders && object.GetComponent<engine::BoxCollider>()) continue;
        // The matrix takes a vertex from the object's space to the world and on into the
        // builder's. The raw mesh pointer stays valid because the holder keeps its mesh; only its
        // renderer goes off.
        parts.push_back({filter->mesh.get(), toBuilder * object.transform().localToWorldMatrix()});
        vertices += filter->mesh->vertexCount();
        indices += filter->mesh->indices.size();
        // Otherwise the piece would be drawn twice, by itself and within the merged mesh.
        renderer->setEnabled(false);
    }
    // One allocation for the whole road rather than one per doubling.
    auto combined = std::make_shared<engine::Mesh>();
    combined->vertices.reserve(vertices);
    combined->normals.reserve(vertices);
    combined->colors.reserve(vertices);
    combined->indices.reserve(indices);
    for (const engine::Mesh::Part& part : parts)
        combined->Append(*part.mesh, part.matrix);
    holder->mesh = std::move(combined);
    if (auto* renderer = builder.GetComponent<engine::MeshRenderer>()) renderer->setEnabled(true);
    if (auto* collider = builder.GetComponent<engine::MeshCollider>())
        collider->setMesh(holder->mesh->vertices, holder->mesh->indices);
}

}  // namespace game::road
