/*
 * Draws the mini-game's pictures in code. StarSprite and CakeIconSprite each describe a shape as a
 * test on a point; Draw runs that test over the pixel grid and turns the hits into the alpha of a
 * new sprite. Shapes are given in pixels with y pointing up.
 */
#include "game/cake/CakeArt.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace game::cake {
namespace {

// Whether (x, y) lies inside the polygon (even-odd rule).
bool Inside(const std::vector<engine::Vector2>& poly, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const engine::Vector2 a = poly[i], b = poly[j];
        // The first test passes only for an edge that crosses height y, so a level edge is skipped
        // and the division by b.y - a.y never meets 0.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// White where `covered` says, transparent elsewhere, with four samples per pixel for soft edges.
template <class Covered>
engine::SpriteRef Draw(std::string name, int size, Covered covered) {
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(size * size * 4));
    // Shapes count y upwards, so the first stored row is the highest: at size 64, row 0 samples y
    // at 63.25 and 63.75.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (float dy : {0.25f, 0.75f})
                for (float dx : {0.25f, 0.75f})
                    hits +=
                        covered(static_cast<float>(x) + dx, static_cast<float>(size - 1 - y) + dy)
                            ? 1
                            : 0;
            pixels.insert(pixels.end(), {255, 255, 255, static_cast<uint8_t>(hits * 255 / 4)});
        }
    }
    return engine::Sprite::Create(std::move(name), size, size, std::move(pixels));
}

}  // namespace

engine::SpriteRef StarSprite() {
    std::vector<engine::Vector2> star;
    // Ten corners 36 degrees apart, starting straight up, alternate between radius 31 and 13
    // around (32, 32); the top tip reaches y = 63.
    for (int i = 0; i < 10; ++i) {
        const float a =
            std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        const float r = i % 2 == 0 ? 31.0f : 13.0f;
        star.push_back({32 + r * std::cos(a), 32 + r * std::sin(a)});
    }
    return Draw("CakeArt/Star", 64, [&](float x, float y) { return Inside(star, x, y); });
}

engine::SpriteRef CakeIconSprite(std::string_view shape) {
    // Layers of (half width, bottom, top) above a plate, in pixels of 96.
    struct Layer {
        float half, bottom, top;
    };
    std::vector<Layer> layers;
    bool dome = false;
    if (shape == "tall") {
        layers = {{26, 16, 74}};
    } else if (shape == "tiered") {
        layers = {{38, 16, 44}, {24, 44, 72}};
    } else if (shape == "wide") {
        layers = {{42, 16, 42}};
    } else if (shape == "dome") {
        layers = {{34, 16, 36}};
        dome = true;
    } else {
        layers = {{34, 16, 54}};
    }
    return Draw("CakeArt/Icon/" + std::string(shape), 96, [&](float x, float y) {
        const float dx = std::abs(x - 48);
        if (y >= 10 && y < 15 && dx < 46) return true;  // the plate
        for (const Layer& l : layers)
            if (y >= l.bottom && y < l.top && dx < l.half) return true;
        // The upper half of an ellipse, 34 to each side and 30 high, sits on the layer's top at 36
        // and ends at y = 66.
        if (dome) {
            const float ry = (y - 36) / 30.0f, rx = dx / 34.0f;
            if (y >= 36 && rx * rx + ry * ry < 1) return true;
        }
        return false;
    });
}

}  // namespace game::cake
