#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Every triangle must wind so that cross(b - a, c - a) points the way its normals do (out).
void ExpectOutwardFaces(const Mesh& m, const char* what) {
    ASSERT_EQ(m.indices.size() % 3, 0u) << what;
    ASSERT_EQ(m.normals.size(), m.vertices.size()) << what;
    ASSERT_EQ(m.colors.size(), m.vertices.size()) << what;
    Vector3 centre = (m.boundsMin() + m.boundsMax()) * 0.5f;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vector3& a = m.vertices[m.indices[t]];
        const Vector3& b = m.vertices[m.indices[t + 1]];
        const Vector3& c = m.vertices[m.indices[t + 2]];
        Vector3 face = glm::cross(b - a, c - a);
        Vector3 avgNormal =
            m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
        EXPECT_GT(glm::dot(face, avgNormal), 0) << what << " triangle " << t / 3;
        // Convex shapes: out means away from the centre.
        EXPECT_GT(glm::dot(face, (a + b + c) / 3.0f - centre), 0) << what << " triangle " << t / 3;
    }
}

TEST(Mesh, ShapesWindOutwardsWithTheirSizeAndColour) {
    Color red = Color::FromHex(0xFF0000);
    auto box = Mesh::Box({2, 4, 6}, red);
    ExpectOutwardFaces(*box, "box");
    EXPECT_EQ(box->triangleCount(), 12u);
    EXPECT_EQ(box->boundsMin(), Vector3(-1, -2, -3));
    EXPECT_EQ(box->boundsMax(), Vector3(1, 2, 3));
    EXPECT_EQ(box->colors[5], red);

    auto cyl = Mesh::Cylinder(0.5f, 2, 12);
    ExpectOutwardFaces(*cyl, "cylinder");
    EXPECT_NEAR(cyl->boundsMax().y, 1, 1e-6);
    EXPECT_NEAR(cyl->boundsMax().x, 0.5f, 1e-3);

    ExpectOutwardFaces(*Mesh::Cone(1, 3, 8), "cone");
    auto plane = Mesh::Plane({2, 2});
    Vector3 face = glm::cross(plane->vertices[1] - plane->vertices[0],
                              plane->vertices[2] - plane->vertices[0]);
    EXPECT_GT(face.y, 0);
}

TEST(Mesh, CombinePlacesEachPartAndKeepsMirroredFacesOutward) {
    auto a = Mesh::Box({1, 1, 1}, Color::FromHex(0xFF0000));
    auto b = Mesh::Box({1, 1, 1}, Color::FromHex(0x00FF00));
    Matrix4 left = glm::translate(Matrix4(1), Vector3(-5, 0, 0));
    Matrix4 mirrored = glm::scale(glm::translate(Matrix4(1), Vector3(5, 0, 0)), Vector3(-2, 1, 1));
    auto combined = Mesh::Combine({{a.get(), left}, {b.get(), mirrored}, {nullptr, Matrix4(1)}});

    ASSERT_EQ(combined->vertexCount(), a->vertexCount() * 2);
    ASSERT_EQ(combined->triangleCount(), 24u);
    EXPECT_EQ(combined->boundsMin(), Vector3(-5.5f, -0.5f, -0.5f));
    EXPECT_EQ(combined->boundsMax(), Vector3(6, 0.5f, 0.5f));
    EXPECT_EQ(combined->colors.front(), Color::FromHex(0xFF0000));
    ASSERT_FALSE(combined->colors.empty());
    EXPECT_EQ(combined->colors.back(), Color::FromHex(0x00FF00));
    // Indices of the second part point at its own vertices.
    for (size_t i = 36; i < combined->indices.size(); ++i)
        EXPECT_GE(combined->indices[i], 24u);

    // Each half, taken alone, still faces out (the mirrored one had its winding swapped).
    Mesh second;
    second.Append(*b, mirrored);
    ExpectOutwardFaces(second, "mirrored box");
    for (const Vector3& n : second.normals)
        EXPECT_NEAR(glm::length(n), 1, 1e-5);
}

// Each appended normal is the part's own turned by the placement and made unit length, wherever
// its neighbours repeat one; vertices without a normal of their own point up.
TEST(Mesh, AppendTurnsEveryNormalOnItsOwn) {
    Mesh part;
    const Vector3 a = glm::normalize(Vector3(1, 2, 0)), b = Vector3(0, 0, 1);
    for (const Vector3& n : {a, a, b, b, a, Vector3(0, 1, 0)}) {
        part.vertices.push_back(n);
        part.normals.push_back(n);
    }
    part.vertices.push_back({1, 1, 1});  // no normal
    const Matrix4 place =
        glm::scale(glm::rotate(Matrix4(1), 0.7f, Vector3(0, 1, 0)), Vector3(3, 0.5f, 1));
    Mesh merged;
    merged.Append(part, place);
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(place)));
    ASSERT_EQ(merged.normals.size(), part.vertices.size());
    for (size_t i = 0; i < part.normals.size(); ++i) {
        const Vector3 n = turn * part.normals[i];
        EXPECT_EQ(merged.normals[i], n / glm::length(n)) << i;
    }
    EXPECT_EQ(merged.normals.back(), Vector3(0, 1, 0));
}

TEST(Mesh, VersionChangesWithEveryEdit) {
    Mesh m;
    uint64_t v = m.version();
    m.Append(*Mesh::Box({1, 1, 1}));
    EXPECT_GT(m.version(), v);
    v = m.version();
    m.SetColor({0, 0, 1, 1});
    EXPECT_GT(m.version(), v);
    EXPECT_NE(Mesh().id(), m.id());
}

}  // namespace
}  // namespace engine
