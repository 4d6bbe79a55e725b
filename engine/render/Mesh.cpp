/*
 * Builds and edits triangle meshes: basic shapes, merged copies, normals and bounds. The shapes
 * are put together from quads and triangles appended to a new mesh, while Combine appends whole
 * meshes through Append. Positions, normals and colours are parallel arrays that the indices point
 * into, so each addition notes the vertex count first and offsets its indices by it. Methods that
 * change an existing mesh end by raising its version; the file's own helpers do not, as they fill
 * only meshes still being built.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <numbers>

namespace engine {
namespace {

// Starts at 1, so 0 is not handed out as an id. Atomic, so meshes made on different threads still
// get different ids.
std::atomic<uint64_t> nextMeshId{1};

// Adds a flat quad a-b-c-d (clockwise seen from the side `normal` points to).
void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, Color color) {
    // Taken before the corners are pushed: the new indices count from here.
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (const Vector3& p : {a, b, c, d}) {
        m.vertices.push_back(p);
        m.normals.push_back(normal);
        m.colors.push_back(color);
    }
    // Splits the quad along its a-c diagonal into a-b-c and a-c-d, which wind the same way. With 8
    // vertices already there, the indices are 8, 9, 10, 8, 10, 11.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        m.indices.push_back(base + i);
}

void AddTriangle(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Color color) {
    // Points to the side from which a-b-c runs clockwise, so the order of the corners decides both
    // the facing and the normal. A triangle without area has no direction and takes up instead of
    // a division by zero.
    Vector3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    n = len > 0 ? n / len : math::kUp;
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (const Vector3& p : {a, b, c}) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
        m.colors.push_back(color);
    }
    for (uint32_t i : {0u, 1u, 2u})
        m.indices.push_back(base + i);
}

// Room for a shape's vertices and indices at once rather than by doublings.
void Reserve(Mesh& m, size_t vertices, size_t indices) {
    m.vertices.reserve(vertices);
    m.normals.reserve(vertices);
    m.colors.reserve(vertices);
    m.indices.reserve(indices);
}

// A point on a circle about the Y axis. Angle 0 lies on +Z and a quarter turn on +X, and the
// winding in Cylinder and Cone depends on this direction.
Vector3 Ring(float radius, float angle, float y) {
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

}  // namespace

Mesh::Mesh() : id_(nextMeshId++) {}

// The id stays and only the version moves, so a cache keyed by id sees the same mesh with new
// contents.
void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    colors.clear();
    indices.clear();
    MarkChanged();
}

// Sized by the vertices present now; vertices added later get no colour from this call.
void Mesh::SetColor(const Color& color) {
    colors.assign(vertices.size(), color);
    MarkChanged();
}

// Sums the face normals at each vertex, then normalises. Shading turns smooth only where triangles
// share a vertex: a Box, with four vertices of its own per face, stays flat.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    // Written as t + 2 < size because subtracting from an unsigned size would wrap for an empty
    // array. One or two left-over indices are ignored.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 >= vertices.size() || i1 >= vertices.size() || i2 >= vertices.size()) continue;
        // Left at full length on purpose: it is twice the triangle's area, so large faces weigh
        // more in the sum. Legs of 2 and 1 at a right angle give a length of 2.
        Vector3 n = glm::cross(vertices[i1] - vertices[i0], vertices[i2] - vertices[i0]);
        normals[i0] += n;
        normals[i1] += n;
        normals[i2] += n;
    }
    for (Vector3& n : normals) {
        float len = glm::length(n);
        // A vertex that no triangle uses, or whose faces cancel out, has a zero sum and takes up.
        n = len > 0 ? n / len : math::kUp;
    }
    MarkChanged();
}

// Walks all vertices on each call, keeping the least value per axis, so the result need not be a
// vertex: (1, 5, 0) and (3, 2, 0) give (1, 2, 0).
Vector3 Mesh::boundsMin() const {
    if (vertices.empty()) return Vector3(0);
    Vector3 lo = vertices[0];
    for (const Vector3& v : vertices)
        lo = glm::min(lo, v);
    return lo;
}

Vector3 Mesh::boundsMax() const {
    if (vertices.empty()) return Vector3(0);
    Vector3 hi = vertices[0];
    for (const Vector3& v : vertices)
        hi = glm::max(hi, v);
    return hi;
}

void Mesh::Append(const Mesh& other, const Matrix4& matrix) {
    const size_t base = vertices.size();
    const size_t count = other.vertices.size();
    // Keeps normals square to the surface under uneven scale. With scale (2, 1, 1) the edge (1,
    // -1, 0) becomes (2, -1, 0) and its normal (1, 1, 0) becomes (0.5, 1, 0): their dot product is
    // still 0.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    // A negative determinant means the matrix mirrors, which turns clockwise triangles
    // anticlockwise.
    bool mirrored = glm::determinant(glm::mat3(matrix)) < 0;
    // Sized once and written in place: a merge appends hundreds of parts.
    vertices.resize(base + count);
    // Sized from the vertex count rather than from their own, so that a mesh whose normals or
    // colours were short still lines up index for index with its vertices.
    normals.resize(base + count);
    colors.resize(base + count);
    for (size_t i = 0; i < count; ++i)
        vertices[base + i] = Vector3(matrix * Vector4(other.vertices[i], 1.0f));
    // The corners of a face share their normal, so the last one turned is kept for the next.
    const size_t givenNormals = std::min(count, other.normals.size());
    Vector3 lastIn{}, lastOut{};
    for (size_t i = 0; i < givenNormals; ++i) {
        const Vector3& in = other.normals[i];
        // The first normal is always worked out: a zero one would otherwise match the initial
        // `lastIn` and take a `lastOut` not yet computed. Comparing bytes can at worst miss an
        // equal pair, such as 0 and -0, which costs only a repeated calculation.
        if (i == 0 || std::memcmp(&in, &lastIn, sizeof in) != 0) {
            Vector3 n = normalMatrix * in;
            float len = glm::length(n);
            lastOut = len > 0 ? n / len : math::kUp;
            lastIn = in;
        }
        normals[base + i] = lastOut;
    }
    std::fill(normals.begin() + static_cast<std::ptrdiff_t>(base + givenNormals), normals.end(),
              math::kUp);
    // Vertices without a colour of their own keep the default the resize gave them.
    std::copy_n(other.colors.begin(), std::min(count, other.colors.size()),
                colors.begin() + static_cast<std::ptrdiff_t>(base));
    // Whole triangles only: of 7 indices the first 6 are copied.
    const size_t triangles = other.indices.size() / 3;
    const size_t first = indices.size();
    indices.resize(first + triangles * 3);
    uint32_t* out = indices.data() + first;
    const uint32_t offset = static_cast<uint32_t>(base);
    for (size_t t = 0; t < triangles; ++t) {
        uint32_t a = other.indices[3 * t], b = other.indices[3 * t + 1],
                 c = other.indices[3 * t + 2];
        // Exchanging two corners restores the clockwise winding: 0, 1, 2 becomes 0, 2, 1.
        if (mirrored) std::swap(b, c);
        out[3 * t] = offset + a;
        out[3 * t + 1] = offset + b;
        out[3 * t + 2] = offset + c;
    }
    MarkChanged();
}

// Parts without a mesh are skipped. No usable part gives an empty mesh, not null.
std::shared_ptr<Mesh> Mesh::Combine(const std::vector<Part>& parts) {
    auto out = std::make_shared<Mesh>();
    for (const Part& p : parts) {
        if (p.mesh) out->Append(*p.mesh, p.matrix);
    }
    return out;
}

std::shared_ptr<Mesh> Mesh::Box(const Vector3& size, const Color& color) {
    auto m = std::make_shared<Mesh>();
    // Six faces of 4 vertices and 6 indices. Corners are not shared between faces, since each face
    // needs its own normal there.
    Reserve(*m, 24, 36);
    Vector3 h = size * 0.5f;
    float x = h.x, y = h.y, z = h.z;
    // Each face listed clockwise as seen from outside.
    AddQuad(*m, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {x, -y, -z}, {0, 0, -1}, color);  // back
    AddQuad(*m, {x, -y, z}, {x, y, z}, {-x, y, z}, {-x, -y, z}, {0, 0, 1}, color);       // front
    AddQuad(*m, {-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-x, -y, -z}, {-1, 0, 0}, color);  // left
    AddQuad(*m, {x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z}, {1, 0, 0}, color);       // right
    AddQuad(*m, {-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}, {0, 1, 0}, color);       // top
    AddQuad(*m, {-x, -y, z}, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {0, -1, 0}, color);  // bottom
    return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments, const Color& color) {
    auto m = std::make_shared<Mesh>();
    // Fewer than three segments would enclose no volume.
    segments = std::max(segments, 3);
    // A side quad and two cap triangles a segment.
    Reserve(*m, static_cast<size_t>(segments) * 10, static_cast<size_t>(segments) * 12);
    float top = height * 0.5f, bottom = -height * 0.5f;
    float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        // Segment i ends at step * (i + 1), the same product the next one starts from, so their
        // edges coincide.
        float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        Vector3 b0 = Ring(radius, a0, bottom), b1 = Ring(radius, a1, bottom);
        Vector3 t0 = Ring(radius, a0, top), t1 = Ring(radius, a1, top);
        // Side quad with smooth normals.
        uint32_t base = static_cast<uint32_t>(m->vertices.size());
        // The side's normals point straight out from the axis and are equal on the edge two
        // neighbouring segments share, so the light runs smoothly round.
        Vector3 n0 = glm::normalize(Vector3(b0.x, 0, b0.z));
        Vector3 n1 = glm::normalize(Vector3(b1.x, 0, b1.z));
        m->vertices.insert(m->vertices.end(), {b0, t0, t1, b1});
        m->normals.insert(m->normals.end(), {n0, n0, n1, n1});
        m->colors.insert(m->colors.end(), 4, color);
        // The corners are stored as b0, t0, t1, b1, which runs anticlockwise seen from outside, so
        // each triangle is listed in reverse.
        for (uint32_t k : {0u, 2u, 1u, 0u, 3u, 2u})
            m->indices.push_back(base + k);
        // The caps have vertices of their own, so the rim stays sharp. The lower one takes its
        // ring points in the opposite order to face down.
        AddTriangle(*m, {0, top, 0}, t0, t1, color);
        AddTriangle(*m, {0, bottom, 0}, b1, b0, color);
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments, const Color& color) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    // Per segment one side and one base triangle, 3 vertices each and none shared, so both counts
    // are 6.
    Reserve(*m, static_cast<size_t>(segments) * 6, static_cast<size_t>(segments) * 6);
    float top = height * 0.5f, bottom = -height * 0.5f;
    float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        Vector3 b0 = Ring(radius, a0, bottom), b1 = Ring(radius, a1, bottom);
        // The normal comes from the slanted face itself, so each side facet is flat shaded.
        AddTriangle(*m, {0, top, 0}, b0, b1, color);
        AddTriangle(*m, {0, bottom, 0}, b1, b0, color);
    }
    return m;
}

// The second component of `size` runs along Z. There is one face only, wound to be seen from
// above.
std::shared_ptr<Mesh> Mesh::Plane(const Vector2& size, const Color& color) {
    auto m = std::make_shared<Mesh>();
    float x = size.x * 0.5f, z = size.y * 0.5f;
    AddQuad(*m, {-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {0, 1, 0}, color);
    return m;
}

}  // namespace engine
