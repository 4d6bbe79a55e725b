#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/VisibleChanges.h"

namespace engine {

// Triangles with per-vertex positions, normals and colours. Front faces wind clockwise as seen
// from outside (the left-handed convention), so cross(b - a, c - a) points out of the surface.
// `version` goes up with every change made through the helpers, so that a GPU copy knows when to
// upload again; code that edits the arrays directly calls MarkChanged().
class Mesh {
  public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;

    size_t vertexCount() const { return vertices.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    uint64_t version() const { return version_; }
    // Identity of this mesh for caches that outlive it (never reused within the process).
    uint64_t id() const { return id_; }
    void MarkChanged() {
        ++version_;
        VisibleChanges::MarkWorld();
    }
    void Clear();

    // Sets every vertex colour.
    void SetColor(const Color& color);
    // Recomputes smooth normals from the triangles.
    void RecalculateNormals();
    // Axis-aligned bounds in the mesh's own space (a zero box for an empty mesh).
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;

    // Appends another mesh transformed by `matrix` (normals by its inverse transpose; a mirroring
    // matrix keeps the faces pointing out).
    void Append(const Mesh& other, const Matrix4& matrix = Matrix4(1.0f));

    struct Part {
        const Mesh* mesh;
        Matrix4 matrix;
    };
    // One mesh made of many, each placed by its matrix (the road builder's merge).
    static std::shared_ptr<Mesh> Combine(const std::vector<Part>& parts);

    // Shapes centred on the origin, in one colour, with flat-shaded faces.
    static std::shared_ptr<Mesh> Box(const Vector3& size, const Color& color = {});
    // Upright (along Y), from -height/2 to +height/2.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 16,
                                          const Color& color = {});
    static std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 16,
                                      const Color& color = {});
    // A flat square in the XZ plane facing up.
    static std::shared_ptr<Mesh> Plane(const Vector2& size, const Color& color = {});

    Mesh();

  private:
    uint64_t version_ = 1;
    uint64_t id_;
};

}  // namespace engine
