/*
 * Draws the main screen's icons and the car pictures in code, with no image files.
 * RegisterMainPanelArt gives the sprite library one drawing function per name. Each of these
 * creates a Painter, fills shapes from back to front, and ends in Finish, which turns the pixels
 * into a sprite. A shape is any callable returning a signed distance and carrying min and max
 * bounds, so a new one needs no change to Painter. Coordinates are pixels with y growing
 * downwards.
 */
#include "game/economy/MainPanelArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace game {
namespace {

using engine::Color;
using engine::Vector2;

// A small RGBA painter with coverage-based edges: shapes are given as signed distances, so
// every edge is smooth at any size.
class Painter {
  public:
    // Four bytes per pixel, all zero, so the canvas starts fully transparent.
    Painter(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0) {}

    // Blends `c` over every pixel by the coverage of the shape whose signed distance (negative
    // inside, in pixels) `sd` gives at the pixel centre.
    template <typename Shape>
    void Fill(const Color& c, const Shape& shape) {
        // Only the pixels of the shape's bounds (plus the edge's pixel) can be covered.
        int x0 = std::max(0, static_cast<int>(std::floor(shape.min.x)) - 1);
        int y0 = std::max(0, static_cast<int>(std::floor(shape.min.y)) - 1);
        // The upper limits are exclusive and cut to the canvas, so a shape may overhang it without
        // Blend writing outside the buffer.
        int x1 = std::min(w_, static_cast<int>(std::ceil(shape.max.x)) + 1);
        int y1 = std::min(h_, static_cast<int>(std::ceil(shape.max.y)) + 1);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                float d = shape(Vector2{x + 0.5f, y + 0.5f});
                // An edge through the pixel centre (d = 0) covers half of it; d = 0.2 gives 0.3,
                // and from 0.5 outwards nothing is painted.
                float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cover > 0) Blend(x, y, c, cover);
            }
        }
    }
    // Empties the painter, so nothing may be drawn on it afterwards.
    std::vector<uint8_t> Take() { return std::move(px_); }
    int width() const { return w_; }
    int height() const { return h_; }

  private:
    void Blend(int x, int y, const Color& c, float cover) {
        uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
        float a = c.a * cover;
        float da = p[3] / 255.0f;
        // Alpha of the new colour laid over the old: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        // The colours are stored unmultiplied, which is why mix divides by this value.
        float oa = a + da * (1 - a);
        auto mix = [&](float src, uint8_t dst) {
            if (oa <= 0) return 0.0f;
            return (src * a + dst / 255.0f * da * (1 - a)) / oa;
        };
        p[0] = static_cast<uint8_t>(std::lround(mix(c.r, p[0]) * 255));
        p[1] = static_cast<uint8_t>(std::lround(mix(c.g, p[1]) * 255));
        p[2] = static_cast<uint8_t>(std::lround(mix(c.b, p[2]) * 255));
        p[3] = static_cast<uint8_t>(std::lround(oa * 255));
    }
    int w_, h_;
    std::vector<uint8_t> px_;
};

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Shapes: a signed distance (negative inside, in pixels) and the bounds outside which it is
// positive.
struct Circle {
    Vector2 centre;
    float radius;
    Vector2 min, max;
    Circle(Vector2 c, float r)
        : centre(c), radius(r), min(c - Vector2{r, r}), max(c + Vector2{r, r}) {}
    float operator()(Vector2 p) const { return Length(p - centre) - radius; }
};

// A rectangle from (x0, y0) to (x1, y1) with rounded corners.
struct RoundRect {
    Vector2 min, max;
    float r;
    RoundRect(float x0, float y0, float x1, float y1, float radius)
        : min{x0, y0}, max{x1, y1}, r(radius) {}
    // Shrinks the rectangle by r, measures the distance to that core, then subtracts r to round
    // the corners. For a 10 x 10 square with r = 2 the middle gives 0 - 3 - 2 = -5 and the middle
    // of a side gives 2 + 0 - 2 = 0. The radius must not exceed half the shorter side, or the core
    // turns negative.
    float operator()(Vector2 p) const {
        Vector2 c = (min + max) * 0.5f;
        Vector2 half = (max - min) * 0.5f - Vector2{r, r};
        Vector2 q{std::abs(p.x - c.x) - half.x, std::abs(p.y - c.y) - half.y};
        Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
    }
};

// A convex polygon, corners in either turning order.
struct Convex {
    std::vector<Vector2> pts;
    float side = 1;
    Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    explicit Convex(std::vector<Vector2> corners) : pts(std::move(corners)) {
        // Sums twice the signed area; only its sign matters, as it tells the turning order. The
        // play triangle sums to 16 + 656 - 192 = 480, so its side is 1.
        float area = 0;
        for (size_t i = 0; i < pts.size(); ++i) {
            Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
            area += a.x * b.y - b.x * a.y;
            min = {std::min(min.x, a.x), std::min(min.y, a.y)};
            max = {std::max(max.x, a.x), std::max(max.y, a.y)};
        }
        side = area > 0 ? 1.0f : -1.0f;
    }
    float operator()(Vector2 p) const {
        float d = -1e9f;
        for (size_t i = 0; i < pts.size(); ++i) {
            Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
            Vector2 e = b - a;
            float len = Length(e);
            // A repeated corner makes an edge of length zero, which has no direction and would
            // divide by zero.
            if (len <= 0) continue;
            // Distance to the edge's line, positive outside.
            d = std::max(d, -side * (e.x * (p.y - a.y) - e.y * (p.x - a.x)) / len);
        }
        // The largest edge distance decides: a point is inside only when it is on the inner side
        // of every edge.
        return d;
    }
};

Color Shade(const Color& c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// Converts hue, saturation and value to an opaque RGB colour. The hue must not be negative, as
// fmod keeps the sign. Hue 113 with s = 0.75 and v = 0.95 gives h = 1.88, so case 1 applies and
// the result is about (0.32, 0.95, 0.24), a green.
Color Hsv(float hueDegrees, float s, float v) {
    float h = std::fmod(hueDegrees, 360.0f) / 60.0f;
    float c = v * s, x = c * (1 - std::abs(std::fmod(h, 2.0f) - 1)), m = v - c;
    std::array<float, 3> rgb{};
    switch (static_cast<int>(h)) {
        case 0:
            rgb = {c, x, 0};
            break;
        case 1:
            rgb = {x, c, 0};
            break;
        case 2:
            rgb = {0, c, x};
            break;
        case 3:
            rgb = {0, x, c};
            break;
        case 4:
            rgb = {x, 0, c};
            break;
        default:
            rgb = {c, 0, x};
            break;
    }
    return {rgb[0] + m, rgb[1] + m, rgb[2] + m, 1};
}

// Digits of a 3 x 5 pixel font, one row per entry, high bit on the left.
constexpr std::array<std::array<uint8_t, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 2, 2, 2},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
}};

// Draws the number centred on `centre`, one small rounded square per set font bit. The number must
// not be negative, because a minus sign has no entry in kDigits.
void DrawNumber(Painter& p, int number, Vector2 centre, float cell, const Color& c) {
    std::string text = std::to_string(number);
    // Each digit takes three cells plus a gap, less the gap after the last: two digits are 2 * 4 -
    // 1 = 7 cells wide.
    float width = (text.size() * 4 - 1) * cell;
    float left = centre.x - width / 2, top = centre.y - 2.5f * cell;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto& rows = kDigits[static_cast<size_t>(text[i] - '0')];
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Tests bits 4, 2 and 1 for columns 0, 1 and 2, so a row of 6 fills the left and
                // middle cells.
                if (!(rows[static_cast<size_t>(row)] & (4 >> col))) continue;
                float x0 = left + (i * 4 + col) * cell, y0 = top + row * cell;
                p.Fill(c, RoundRect(x0, y0, x0 + cell, y0 + cell, cell * 0.2f));
            }
        }
    }
}

engine::SpriteRef Finish(Painter& p, std::string name, engine::Vector4 border = {0, 0, 0, 0}) {
    int w = p.width(), h = p.height();
    return engine::Sprite::Create(std::move(name), w, h, p.Take(), border);
}

engine::SpriteRef DrawCoin() {
    Painter p(64, 64);
    const Color gold = Color::FromHex(0xFFC300);
    // Later fills cover earlier ones, so the smaller disc on top leaves a rim 6 pixels wide.
    p.Fill(Shade(gold, 0.72f), Circle({32, 32}, 30));
    p.Fill(gold, Circle({32, 32}, 24));
    p.Fill(Shade(gold, 0.85f), RoundRect(27, 18, 37, 46, 4));
    p.Fill(Color{1, 1, 1, 0.45f}, Circle({24, 22}, 5));
    return Finish(p, "UIArt/Coin");
}

engine::SpriteRef DrawDiamond() {
    Painter p(64, 64);
    const Color cyan = Color::FromHex(0x4CC9F0);
    p.Fill(Shade(cyan, 0.7f), Convex({{32, 2}, {62, 26}, {32, 62}, {2, 26}}));
    p.Fill(cyan, Convex({{32, 8}, {55, 26}, {32, 54}, {9, 26}}));
    p.Fill(Color{1, 1, 1, 0.5f}, Convex({{32, 8}, {44, 17}, {32, 26}, {20, 17}}));
    return Finish(p, "UIArt/Diamond");
}

engine::SpriteRef DrawPill(int radius) {
    // The 8 extra pixels keep a stretchable centre between the borders: radius 12 gives size 32
    // with borders of 14, leaving 4 pixels.
    int size = radius * 2 + 8;
    Painter p(size, size);
    float s = static_cast<float>(size);
    p.Fill(Color{1, 1, 1, 1}, RoundRect(0, 0, s, s, static_cast<float>(radius)));
    float b = static_cast<float>(radius + 2);
    return Finish(p, PillPath(radius), {b, b, b, b});
}

engine::SpriteRef DrawPlay() {
    Painter p(32, 32);
    p.Fill(Color{1, 1, 1, 1}, Convex({{8, 4}, {28, 16}, {8, 28}}));
    return Finish(p, "UIArt/Play");
}

}  // namespace

Color CarColor(int level) {
    // Five levels share a hue and differ in brightness. Level 13 is band 2, place 2: hue 221 and
    // value 0.95 - 0.12 = 0.83. Ten bands make exactly three turns, so an eleventh would repeat
    // the first hue.
    int band = (std::clamp(level, 1, kCarLevels) - 1) / 5;
    // Bands step round the colour wheel by 3/10 of a turn so neighbouring bands differ clearly.
    float hue = std::fmod(band * 108.0f + 5.0f, 360.0f);
    int inBand = (std::clamp(level, 1, kCarLevels) - 1) % 5;
    return Hsv(hue, 0.75f, 0.95f - 0.06f * inBand);
}

engine::SpriteRef DrawCarIcon(int level) {
    // Clamped first, so the shape, the badge and the sprite name all use the same valid level.
    level = std::clamp(level, 1, kCarLevels);
    const float t = (level - 1) / static_cast<float>(kCarLevels - 1);  // 0 boxy .. 1 sleek
    Painter p(kCarIconWidth, kCarIconHeight);
    const Color body = CarColor(level);
    const Color dark = Shade(body, 0.65f);
    const Color glass = Color::FromHex(0xBFE3FF);
    const Color tyre = Color::FromHex(0x1D2A3A);
    const Color hub = Color::FromHex(0xB8B8B8);

    const float ground = 100;
    const float wheelR = 15 - 2 * t;
    // A larger y is lower on the picture, so going from 56 to 68 flattens the car.
    const float bodyTop = 56 + 12 * t;  // lower roof line as the level rises
    const float bodyBottom = ground - wheelR * 0.6f;
    const float left = 12, right = 148;
    // Cabin: a trapezoid whose slopes lengthen with the level.
    const float roof = bodyTop - (30 - 12 * t);
    const float cabinBack = 40 - 8 * t, cabinFront = 106 + 10 * t;
    // The roof runs from 52 to 84 at the first level and from 54 to 78 at the last, while the
    // front slope grows from 22 to 38 pixels.
    const float roofBack = cabinBack + 12 + 10 * t, roofFront = cabinFront - 22 - 16 * t;

    // Painted from back to front: the ground shadow comes first, and the wheels come after the
    // body so that they overlap its lower edge.
    p.Fill(Color{0, 0, 0, 0.18f}, RoundRect(left + 6, ground - 3, right - 6, ground + 5, 4));
    p.Fill(dark, Convex({{cabinBack, bodyTop + 2},
                         {roofBack, roof},
                         {roofFront, roof},
                         {cabinFront, bodyTop + 2}}));
    p.Fill(glass, Convex({{cabinBack + 8, bodyTop},
                          {roofBack + 4, roof + 5},
                          {roofFront - 3, roof + 5},
                          {cabinFront - 9, bodyTop}}));
    // A narrow pillar over the glass splits it into two windows.
    p.Fill(dark, RoundRect((roofBack + roofFront) / 2 - 2, roof + 3, (roofBack + roofFront) / 2 + 2,
                           bodyTop, 1));
    p.Fill(dark, RoundRect(left, bodyTop, right, bodyBottom, 12 - 4 * t));
    // Set inside the dark shape, so a dark outline stays visible, thickest at the bottom.
    p.Fill(body, RoundRect(left + 2, bodyTop + 2, right - 2, bodyBottom - 3, 10 - 4 * t));
    p.Fill(Color::FromHex(0xFFE38A),
           RoundRect(right - 12, bodyTop + 6, right - 3, bodyTop + 13, 3));
    p.Fill(Color::FromHex(0xE63946), RoundRect(left + 3, bodyTop + 6, left + 10, bodyTop + 13, 3));
    for (float cx : {left + 30, right - 30}) {
        // The centre sits one radius above the ground line, so the tyre touches it at any wheel
        // size.
        p.Fill(tyre, Circle({cx, ground - wheelR}, wheelR));
        p.Fill(hub, Circle({cx, ground - wheelR}, wheelR * 0.45f));
    }
    // The level badge at the top left.
    p.Fill(Color::FromHex(0xFFFFFF), Circle({24, 22}, 19));
    p.Fill(dark, Circle({24, 22}, 16));
    // Two digits use smaller cells: 7 * 3 = 21 pixels wide against 3 * 4 = 12 for one, both within
    // the 32-pixel disc.
    DrawNumber(p, level, {24, 22}, level >= 10 ? 3.0f : 4.0f, Color::FromHex(0xFFFFFF));
    return Finish(p, "Car/" + std::to_string(level));
}

std::string PillPath(int radius) {
    return "UIArt/Pill" + std::to_string(radius);
}

void RegisterMainPanelArt() {
    for (int level = 1; level <= kCarLevels; ++level) {
        // The level is captured by value, because the drawing function can run after this loop has
        // ended.
        engine::SpriteLibrary::Register("Car/" + std::to_string(level),
                                        [level] { return DrawCarIcon(level); });
    }
    engine::SpriteLibrary::Register("UIArt/Coin", DrawCoin);
    engine::SpriteLibrary::Register("UIArt/Diamond", DrawDiamond);
    engine::SpriteLibrary::Register("UIArt/Play", DrawPlay);
    // PillPath makes a name for any radius, but only these three get a drawing function here.
    for (int radius : {12, 24, 48}) {
        engine::SpriteLibrary::Register(PillPath(radius), [radius] { return DrawPill(radius); });
    }
}

}  // namespace game
