#include "game/cake/CakeMeshes.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace game::cake {
namespace {

constexpr int kSegments = 64;

// A profile point: distance from the axis and height.
struct Ring {
    float radius;
    float y;
};

// Steps from `a` to `b` so that no step is longer than `step`.
void AppendSegment(std::vector<Ring>& out, Ring a, Ring b, float step) {
    float length = std::hypot(b.radius - a.radius, b.y - a.y);
    int n = std::max(1, static_cast<int>(std::ceil(length / step)));
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        out.push_back({a.radius + (b.radius - a.radius) * t, a.y + (b.y - a.y) * t});
    }
}

// The outline from the bottom edge up the side to the top centre; the bottom stays open (the
// cake stands on its plate, where no tool reaches).
std::vector<Ring> Profile(std::string_view name) {
    std::vector<Ring> corners;
    if (name == "tall") {
        corners = {{0.42f, 0}, {0.42f, 0.65f}, {0, 0.65f}};
    } else if (name == "tiered") {
        corners = {{0.6f, 0}, {0.6f, 0.3f}, {0.38f, 0.3f}, {0.38f, 0.6f}, {0, 0.6f}};
    } else if (name == "wide") {
        corners = {{0.65f, 0}, {0.65f, 0.28f}, {0, 0.28f}};
    } else if (name == "dome") {
        corners = {{0.55f, 0}, {0.55f, 0.22f}};
        for (int i = 1; i <= 8; ++i) {
            float a = static_cast<float>(i) / 8.0f * std::numbers::pi_v<float> / 2;
            corners.push_back({0.55f * std::cos(a), 0.22f + 0.3f * std::sin(a)});
        }
    } else {
        corners = {{0.55f, 0}, {0.55f, 0.4f}, {0, 0.4f}};
    }
    std::vector<Ring> rings{corners.front()};
    for (size_t i = 1; i < corners.size(); ++i)
        AppendSegment(rings, corners[i - 1], corners[i], 0.05f);
    return rings;
}

}  // namespace

bool IsCakeShape(std::string_view name) {
    return name == "round" || name == "tall" || name == "tiered" || name == "wide" ||
           name == "dome";
}

std::shared_ptr<engine::Mesh> BuildCakeMesh(std::string_view name) {
    std::vector<Ring> rings = Profile(name);
    auto mesh = std::make_shared<engine::Mesh>();
    // A ring on the axis is one vertex; the others have kSegments.
    std::vector<uint32_t> first;
    for (const Ring& r : rings) {
        first.push_back(static_cast<uint32_t>(mesh->vertices.size()));
        int count = r.radius <= 0 ? 1 : kSegments;
        for (int s = 0; s < count; ++s) {
            float a = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
            mesh->vertices.push_back({r.radius * std::cos(a), r.y, r.radius * std::sin(a)});
        }
    }
    auto at = [&](size_t ring, int s) {
        return rings[ring].radius <= 0 ? first[ring]
                                       : first[ring] + static_cast<uint32_t>(s % kSegments);
    };
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        for (int s = 0; s < kSegments; ++s) {
            uint32_t a = at(i, s), b = at(i, s + 1), c = at(i + 1, s), d = at(i + 1, s + 1);
            // Going up the profile, cross(b - a, c - a) points away from the axis.
            if (a != b) mesh->indices.insert(mesh->indices.end(), {a, c, b});
            if (c != d) mesh->indices.insert(mesh->indices.end(), {b, c, d});
        }
    }
    mesh->colors.assign(mesh->vertices.size(), engine::Color{});
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace game::cake
