/*
 * Paints the sprites of the merge grid in code: cars, gift boxes, the cell, its selection frame,
 * the trash bin and the burst. Register gives the sprite library one drawing function per name,
 * and each function paints on a fresh surface and returns a sprite of that same name. Cars and
 * grid pictures use the pixel Canvas below, boxes the Painter with its shape objects. On both,
 * later shapes cover earlier ones, so the order of the calls is the layering, and y grows
 * downwards.
 */
#include "game/economy/grid/GridPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/core/ui/Painter.h"

namespace game::grid_pictures {

namespace {

// Alpha defaults to opaque, so Hex and Hsv, which fill in only three channels, return solid
// colours.
struct Rgba {
    uint8_t r, g, b, a = 255;
};

// Each cast keeps the lowest byte of the shifted value: 0xE63946 >> 8 is 0xE639, which is cut to
// 0x39 for green.
Rgba Hex(uint32_t rgb) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
            static_cast<uint8_t>(rgb)};
}

// A factor above 1 lightens. The clamp stops a bright channel at 255, since a larger value does
// not fit the byte: 125 x 1.25 gives 156, while 230 x 1.25 gives 255. Alpha is left alone.
Rgba Scale(Rgba c, float f) {
    auto ch = [f](uint8_t v) {
        return static_cast<uint8_t>(std::clamp(static_cast<float>(v) * f, 0.0f, 255.0f));
    };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// HSV with h in degrees, s and v in 0..1.
Rgba Hsv(float h, float s, float v) {
    // `hp` tells which sixth of the colour circle the hue lies in, `c` is the strongest channel
    // and `x` the second one. Hue 36 with s 0.75 and v 0.95, the paint of car level 6, has hp 0.6,
    // c 0.7125 and x 0.4275; adding m = 0.2375 to each channel gives 242, 170, 61.
    const float c = v * s, hp = std::fmod(h, 360.0f) / 60.0f;
    const float x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    if (hp < 1)
        r = c, g = x;
    else if (hp < 2)
        r = x, g = c;
    else if (hp < 3)
        g = c, b = x;
    else if (hp < 4)
        g = x, b = c;
    else if (hp < 5)
        r = x, b = c;
    else
        r = c, b = x;
    const float m = v - c;
    auto ch = [m](float f) { return static_cast<uint8_t>(std::lround((f + m) * 255)); };
    return {ch(r), ch(g), ch(b)};
}

// A small software canvas, rows from the top.
class Canvas {
  public:
    // Four bytes per pixel, all zero, so whatever is not painted stays transparent.
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0) {}

    // Replaces the pixel, alpha included, without blending, so a colour with alpha 0 erases;
    // DrawSelect relies on this. Points outside the canvas are dropped, so shapes may overhang its
    // edges.
    void Put(int x, int y, Rgba c) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
    // The right and bottom ends are exclusive: the width is x1 - x0, neighbouring squares of a
    // digit share no pixel, and a rectangle whose ends meet or cross paints nothing.
    void Rect(int x0, int y0, int x1, int y1, Rgba c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                Put(x, y, c);
    }
    // Tests pixel centres, hence the 0.5. A disc at 24 with radius 24 covers columns 0..47,
    // exactly 48 wide, which lets RoundRect line its corners up with its straight edges.
    void Circle(float cx, float cy, float r, Rgba c) {
        for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y) {
            for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
                const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                if (dx * dx + dy * dy <= r * r) Put(x, y, c);
            }
        }
    }
    void RoundRect(int x0, int y0, int x1, int y1, int r, Rgba c) {
        // The radius is limited to half the shorter side, otherwise the two rectangles below would
        // shrink to nothing or turn inside out. Those rectangles form a cross, and a disc in each
        // corner fills the rest.
        r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
        Rect(x0 + r, y0, x1 - r, y1, c);
        Rect(x0, y0 + r, x1, y1 - r, c);
        for (float cx : {x0 + r - 0.0f, x1 - r - 0.0f})
            for (float cy : {y0 + r - 0.0f, y1 - r - 0.0f})
                Circle(cx, cy, static_cast<float>(r), c);
    }
    // A filled polygon, its corners in order; pixels whose centres lie inside (even-odd rule).
    void Polygon(std::initializer_list<std::pair<float, float>> corners, Rgba c) {
        // At least one corner is needed, since the search for the top and bottom rows starts from
        // p[0].
        const std::vector<std::pair<float, float>> p(corners);
        float top = p[0].second, bottom = p[0].second;
        for (const auto& [x, y] : p)
            top = std::min(top, y), bottom = std::max(bottom, y);
        for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(bottom); ++y) {
            const float cy = y + 0.5f;
            std::vector<float> crossings;
            for (size_t i = 0; i < p.size(); ++i) {
                const auto [x0, y0] = p[i];
                const auto [x1, y1] = p[(i + 1) % p.size()];
                // Only edges whose ends lie on different sides of the row count. That skips level
                // edges, so the division below never has a zero divisor, and it counts a corner
                // lying exactly on the row consistently, so the crossings of the closed outline
                // come in even numbers.
                if ((y0 <= cy) == (y1 <= cy)) continue;
                crossings.push_back(x0 + (cy - y0) / (y1 - y0) * (x1 - x0));
            }
            std::sort(crossings.begin(), crossings.end());
            // Sorted crossings pair up as the start and end of a stretch inside the polygon. The
            // ceil finds the first pixel whose centre is not left of the start: 10.2 starts at
            // pixel 10 (centre 10.5), 10.6 at pixel 11.
            for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
                for (int x = static_cast<int>(std::ceil(crossings[i] - 0.5f));
                     x + 0.5f < crossings[i + 1]; ++x)
                    Put(x, y, c);
            }
        }
    }
    // A digit of a 3 x 5 pixel font, each pixel a square of `scale`.
    void Digit(int d, int x0, int y0, int scale, Rgba c) {
        // Each glyph is 15 bits, three per row from the top, with the highest bit at the top left.
        // The digit 1 reads 010, 110, 010, 010, 111. `d` must be 0..9, as it indexes the table
        // directly.
        static constexpr std::array<uint16_t, 10> kGlyphs = {
            0b111101101101111, 0b010110010010111, 0b111001111100111, 0b111001111001111,
            0b101101111001001, 0b111100111001111, 0b111100111101111, 0b111001001001001,
            0b111101111101111, 0b111101111001111};
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Row 1, column 2 tests bit 14 - 3 - 2 = 9.
                if (kGlyphs[static_cast<size_t>(d)] & (1 << (14 - row * 3 - col))) {
                    Rect(x0 + col * scale, y0 + row * scale, x0 + (col + 1) * scale,
                         y0 + (row + 1) * scale, c);
                }
            }
        }
    }
    // Moves the pixels into the sprite, so this must be the last call on a canvas.
    engine::SpriteRef Make(std::string name) {
        return engine::Sprite::Create(std::move(name), w_, h_, std::move(px_));
    }

  private:
    int w_, h_;
    std::vector<uint8_t> px_;
};

constexpr Rgba kWhite{255, 255, 255};
constexpr Rgba kTyre{40, 44, 52};
constexpr Rgba kHub{190, 196, 206};
constexpr Rgba kGlass{196, 226, 255};
const Rgba kBadge = Hex(0xE63946);

// The level on the badge, one or two digits, centred on (cx, cy).
void Badge(Canvas& canvas, int level, float cx, float cy) {
    // The darker disc is 3 pixels larger and stays visible as a rim around the badge.
    canvas.Circle(cx, cy, 24, Scale(kBadge, 0.7f));
    canvas.Circle(cx, cy, 21, kBadge);
    const int scale = 4, w = 3 * scale, gap = 3;
    const std::string digits = std::to_string(level);
    // Two digits take 2 x 12 + 3 = 27 pixels and start 13 left of the centre; one digit takes 12
    // and starts 6 left. The level must not be negative, since a minus sign is no glyph; DrawCar
    // clamps it to 1..50 first.
    const int total =
        static_cast<int>(digits.size()) * w + (static_cast<int>(digits.size()) - 1) * gap;
    int x = static_cast<int>(cx) - total / 2;
    const int y = static_cast<int>(cy) - 5 * scale / 2;
    for (char ch : digits) {
        canvas.Digit(ch - '0', x, y, scale, kWhite);
        x += w + gap;
    }
}

// Every five levels share a hue, and within them each level is a little darker. Level 13 is band
// 2, step 2: hue 72, brightness 0.79. Level 50 ends in band 9 at hue 324, short of a full circle,
// so no two bands share a hue.
Rgba PaintOf(int level) {
    level = std::clamp(level, 1, 50);
    const int band = (level - 1) / 5, step = (level - 1) % 5;
    return Hsv(static_cast<float>(band) * 36.0f, 0.75f, 0.95f - step * 0.08f);
}

}  // namespace

// Goes through PaintOf like DrawCar, so the colour matches the car's body, and a level outside
// 1..50 gets the paint of the nearest one.
engine::Color CarPaint(int level) {
    const Rgba p = PaintOf(level);
    return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1};
}

CarShape CarShapeOf(int level) {
    // `t` runs along the square root of the level's place among the 50, so the first levels,
    // which a player meets one at a time, differ most.
    const float t = std::sqrt(static_cast<float>(std::clamp(level, 1, 50) - 1) / 49.0f);
    // Level 2 has t = sqrt(1 / 49), already a seventh of the whole way, where a straight line
    // would give a forty-ninth. The values are matched to the fields of CarShape by position, so a
    // change in the order of those fields has to be repeated here.
    return {50 - 22 * t, 40 - 22 * t, 62 + 8 * t, 176 - 6 * t, 10 + 16 * t, 12 + 34 * t,
            20 + 40 * t, 4 + 14 * t,  t};
}

// Paints from back to front: cabin, windows, body, lamps, wheels, badge. The level is clamped
// before anything else so that paint, shape, badge and sprite name agree.
engine::SpriteRef DrawCar(int level) {
    level = std::clamp(level, 1, 50);
    const Rgba paint = PaintOf(level);
    const CarShape shape = CarShapeOf(level);

    Canvas c(kCarWidth, kCarHeight);
    const float ground = kCarGround;
    // Heights are subtracted because y grows downwards; everything above the wheels is measured
    // from the ground line.
    const float bodyTop = ground - shape.bodyHeight;
    const float roof = bodyTop - shape.cabinHeight;
    // Cabin (its lower edge hidden by the body), then its two windows inset from its outline.
    c.Polygon({{shape.cabinRear, bodyTop + 8},
               {shape.cabinRear + shape.rearRake, roof},
               {shape.cabinFront - shape.frontRake, roof},
               {shape.cabinFront, bodyTop + 8}},
              Scale(paint, 0.85f));
    // The middle of the roof, which leans with the two rakes. Each window stops 3 pixels short of
    // it, which leaves a pillar 6 pixels wide in the cabin's colour.
    const float mid = (shape.cabinRear + shape.rearRake + shape.cabinFront - shape.frontRake) / 2;
    const float inset = 7, lean = inset * 1.2f;
    c.Polygon({{shape.cabinRear + inset, bodyTop},
               {shape.cabinRear + shape.rearRake + lean, roof + inset},
               {mid - 3, roof + inset},
               {mid - 3, bodyTop}},
              kGlass);
    c.Polygon({{mid + 3, bodyTop},
               {mid + 3, roof + inset},
               {shape.cabinFront - shape.frontRake - lean, roof + inset},
               {shape.cabinFront - inset, bodyTop}},
              kGlass);
    // The body: a flat tail and a bonnet that slopes down to the nose.
    c.Polygon({{kCarTail, ground},
               {kCarTail, bodyTop + 6},
               {kCarTail + 6, bodyTop},
               {kCarNose - shape.noseRun, bodyTop},
               {kCarNose, bodyTop + shape.noseDrop},
               {kCarNose, ground}},
              paint);
    const int top = static_cast<int>(std::lround(bodyTop));
    const int g = static_cast<int>(ground);
    c.Rect(20, g - 12, 220, g - 8, Scale(paint, 0.7f));  // sill line
    // The head light follows the drop of the nose, so it stays on the bodywork at each car shape.
    const int light = top + static_cast<int>(std::lround(shape.noseDrop));
    c.Rect(216, light + 3, 226, light + 11, Hex(0xFFF3B0));  // head light
    c.Rect(14, top + 8, 22, top + 16, Hex(0xD62828));        // tail light
    // The wheel centres sit on the body's lower edge, so the upper half of each tyre covers the
    // body and the lower half shows beneath it.
    for (float x : {kCarRearAxle, kCarFrontAxle}) {
        c.Circle(x, ground, kCarWheelRadius, kTyre);
        c.Circle(x, ground, 9, kHub);
    }
    Badge(c, level, 30, 30);
    return c.Make("Car/" + std::to_string(level));
}

namespace {

using paint::Circle;
using paint::Convex;
using paint::Painter;
using paint::RoundRect;
using paint::Segment;
using paint::Shade;
using paint::Within;
using PaintColor = engine::Color;
using engine::Vector2;

const PaintColor kBoxWhite{1, 1, 1, 1};
const PaintColor kBoxGold = PaintColor::FromHex(0xFFC300);

// The emblems on a box's medallion, centred on c, about `s` across.
void CarMark(Painter& p, Vector2 c, float s, const PaintColor& paint) {
    const float w = s, h = s * 0.62f;
    // The cabin reaches down to 0.05 h above the centre while the body starts at 0.12 h above it,
    // so the body drawn next hides the seam.
    p.Fill(Shade(paint, 0.85f), Convex({{c.x - w * 0.3f, c.y - h * 0.05f},
                                        {c.x - w * 0.18f, c.y - h * 0.55f},
                                        {c.x + w * 0.2f, c.y - h * 0.55f},
                                        {c.x + w * 0.34f, c.y - h * 0.05f}}));
    p.Fill(paint, RoundRect(c.x - w / 2, c.y - h * 0.12f, c.x + w / 2, c.y + h * 0.38f, s * 0.1f));
    for (float x : {c.x - w * 0.27f, c.x + w * 0.27f}) {
        p.Fill(PaintColor::FromHex(0x28303A), Circle({x, c.y + h * 0.38f}, s * 0.15f));
        p.Fill(PaintColor::FromHex(0xBEC4CE), Circle({x, c.y + h * 0.38f}, s * 0.06f));
    }
}

void StarMark(Painter& p, Vector2 c, float s, const PaintColor& paint) {
    const float outer = s * 0.52f, inner = outer * 0.42f;
    // Ten points 36 degrees apart, the first straight up: even ones are the tips, odd ones the
    // notches between them.
    auto at = [&](int i, float r) {
        const float a = (-90.0f + 36.0f * static_cast<float>(i)) * 3.14159265f / 180;
        return Vector2{c.x + std::cos(a) * r, c.y + std::sin(a) * r};
    };
    // A star is not convex, so it is put together from the pentagon of its notches and one
    // triangle per tip. For the first tip, i - 1 is -1, which gives the same angle as point 9.
    std::vector<Vector2> middle;
    for (int i = 1; i < 10; i += 2)
        middle.push_back(at(i, inner));
    p.Fill(paint, Convex(middle));
    for (int i = 0; i < 10; i += 2)
        p.Fill(paint, Convex({at(i - 1, inner), at(i, outer), at(i + 1, inner)}));
}

void HeartMark(Painter& p, Vector2 c, float s, const PaintColor& paint) {
    const float r = s * 0.27f;
    p.Fill(paint, Circle({c.x - r * 0.92f, c.y - r * 0.45f}, r));
    p.Fill(paint, Circle({c.x + r * 0.92f, c.y - r * 0.45f}, r));
    p.Fill(paint, Convex({{c.x - r * 1.83f, c.y - r * 0.2f},
                          {c.x + r * 1.83f, c.y - r * 0.2f},
                          {c.x, c.y + r * 2.0f}}));
}

void SunMark(Painter& p, Vector2 c, float s, const PaintColor& paint) {
    for (int i = 0; i < 8; ++i) {
        // Eight rays, 45 degrees apart, end at 0.48 s from the centre, which keeps the emblem
        // about `s` across.
        const float a = static_cast<float>(i) * 3.14159265f / 4;
        const Vector2 d{std::cos(a), std::sin(a)};
        p.Fill(paint, Segment(c + d * (s * 0.3f), c + d * (s * 0.48f), s * 0.1f));
    }
    p.Fill(paint, Circle(c, s * 0.22f));
}

void DiamondMark(Painter& p, Vector2 c, float s) {
    const PaintColor cyan = PaintColor::FromHex(0x4CC9F0);
    const float w = s * 0.5f, top = c.y - s * 0.32f, belt = c.y - s * 0.1f, tip = c.y + s * 0.44f;
    // The dark gem goes first and remains visible as an outline around the lighter, smaller one.
    // The half-transparent white facet comes last and lightens what lies under it.
    p.Fill(Shade(cyan, 0.72f), Convex({{c.x - w * 0.55f, top},
                                       {c.x + w * 0.55f, top},
                                       {c.x + w, belt},
                                       {c.x, tip},
                                       {c.x - w, belt}}));
    p.Fill(cyan, Convex({{c.x - w * 0.45f, top + 3},
                         {c.x + w * 0.45f, top + 3},
                         {c.x + w * 0.82f, belt},
                         {c.x, tip - 5},
                         {c.x - w * 0.82f, belt}}));
    p.Fill(PaintColor{1, 1, 1, 0.55f},
           Convex({{c.x - w * 0.45f, top + 3}, {c.x, top + 3}, {c.x - w * 0.3f, belt}}));
}

// What tops a box: a bow, a crown or a parachute.
enum class Topping { Bow, Crown, Parachute };

// What sets one box type apart. `mark` is a plain function pointer, so the lambdas stored in it
// cannot capture anything; each one names its colour itself.
struct BoxLook {
    uint32_t colour, ribbon;
    Topping topping;
    void (*mark)(Painter&, Vector2, float);
};

// The four car boxes share one look; each offer box has its own colour, emblem and top.
BoxLook LookOfBox(int type) {
    auto car = [](Painter& p, Vector2 c, float s) {
        CarMark(p, c, s, PaintColor::FromHex(0xE07A00));
    };
    switch (type) {
        case 5:  // super supply: cars dropped from the sky
            return {0x2EC4B6, 0xFFFFFF, Topping::Parachute, car};
        case 6:  // starter pack
            return {0x3A86FF, 0xFFC300, Topping::Bow,
                    [](Painter& p, Vector2 c, float s) { StarMark(p, c, s, kBoxGold); }};
        case 7:  // revive pack
            return {0xE63946, 0xFFFFFF, Topping::Bow, [](Painter& p, Vector2 c, float s) {
                        HeartMark(p, c, s, PaintColor::FromHex(0xE63946));
                    }};
        case 8:  // summer pack
            return {0xF15BB5, 0xFFFFFF, Topping::Bow, [](Painter& p, Vector2 c, float s) {
                        SunMark(p, c, s, PaintColor::FromHex(0xFF9F1C));
                    }};
        case 9:  // value pack
            return {0x8338EC, 0xFFC300, Topping::Crown,
                    [](Painter& p, Vector2 c, float s) { DiamondMark(p, c, s); }};
        // Box types 1 to 4 end here, since DrawBox clamps the type to 1..9.
        default:
            return {0xFF9F1C, 0xFFFFFF, Topping::Bow, car};
    }
}

void Bow(Painter& p, float cx, float lidTop, const PaintColor& ribbon) {
    const PaintColor rim = Shade(ribbon, 0.8f);
    // The loops mirror each other through the sign of `side`. Each is a dark disc with a smaller
    // one in the ribbon's colour on top, which leaves a rim of 4. The knot is painted last and
    // covers the place where the loops meet.
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 loop{cx + side * 20, lidTop - 14};
        p.Fill(rim, Circle(loop, 17));
        p.Fill(ribbon, Circle(loop, 13));
        p.Fill(rim, Circle({loop.x + side * 3, loop.y + 2}, 5));
    }
    p.Fill(rim, Circle({cx, lidTop - 6}, 10));
    p.Fill(ribbon, Circle({cx, lidTop - 6}, 7));
}

void Crown(Painter& p, float cx, float lidTop) {
    const PaintColor rim = Shade(kBoxGold, 0.75f);
    const float base = lidTop + 2, band = lidTop - 10, w = 40;
    p.Fill(rim, RoundRect(cx - w - 3, band - 3, cx + w + 3, base + 1, 4));
    for (float x : {-w, 0.0f, w}) {
        // The middle point is 8 higher than the outer two. `x` is compared exactly, which works
        // because it comes straight from the literal list.
        const float tip = lidTop - (x == 0 ? 46 : 38);
        p.Fill(rim, Convex({{cx + x - 16, band + 2}, {cx + x + 16, band + 2}, {cx + x, tip - 4}}));
        p.Fill(kBoxGold, Convex({{cx + x - 12, band}, {cx + x + 12, band}, {cx + x, tip}}));
        p.Fill(PaintColor::FromHex(0xE63946), Circle({cx + x, tip - 2}, 5));
    }
    // The band is painted after the points so that it covers their feet.
    p.Fill(kBoxGold, RoundRect(cx - w, band, cx + w, base - 2, 3));
}

void Parachute(Painter& p, float cx, float top, float lidTop, float lidLeft, float lidRight) {
    // The canopy: the upper half of an ellipse, red with white gores, strings down to the lid.
    const float rx = 78, ry = 44;
    // The centre of the ellipse: with top 0 it lies at 46, so the canopy, 44 high, starts 2 below
    // the top edge.
    const Vector2 hub{cx, top + ry + 2};
    std::vector<Vector2> rim;
    for (int i = 0; i <= 24; ++i) {
        // The angle runs from 180 to 360 degrees, where the sine is not positive, so with y
        // growing downwards the points trace the upper half from left to right.
        const float a = 3.14159265f * (1 + static_cast<float>(i) / 24);
        rim.push_back({hub.x + std::cos(a) * rx, hub.y + std::sin(a) * ry});
    }
    const Convex canopy(rim);
    const PaintColor red = PaintColor::FromHex(0xE63946);
    for (float x : {lidLeft + 8, cx - 20, cx + 20, lidRight - 8})
        p.Fill(PaintColor::FromHex(0x5A6B80),
               Segment({cx + (x - cx) * 1.7f, hub.y}, {x, lidTop}, 3));
    p.Fill(red, canopy);
    // The canopy is split into six gores of 30 degrees; 1, 3 and 5 turn white and the others keep
    // the red. Each wedge reaches 1.5 times as far as the rim, so its straight outer side lies
    // wholly outside the curve, and Within trims it. A wedge ending on the rim would leave a red
    // sliver there.
    for (int i = 1; i < 6; i += 2) {
        const float a0 = 3.14159265f * (1 + static_cast<float>(i) / 6);
        const float a1 = 3.14159265f * (1 + static_cast<float>(i + 1) / 6);
        const Vector2 e0 = hub + Vector2{std::cos(a0) * rx, std::sin(a0) * ry} * 1.5f;
        const Vector2 e1 = hub + Vector2{std::cos(a1) * rx, std::sin(a1) * ry} * 1.5f;
        p.Fill(kBoxWhite, Within(canopy, Convex({hub, e0, e1})));
    }
    p.Fill(Shade(red, 0.75f), RoundRect(cx - rx, hub.y - 4, cx + rx, hub.y + 2, 3));
}

}  // namespace

// The clamped type picks the look and also names the sprite, so an outside value yields the
// picture and the name of the nearest box.
engine::SpriteRef DrawBox(int type) {
    type = std::clamp(type, 1, 9);
    const BoxLook look = LookOfBox(type);
    const PaintColor colour = PaintColor::FromHex(look.colour);
    const PaintColor ribbon = PaintColor::FromHex(look.ribbon);
    constexpr int kSize = kBoxSize;
    Painter p(kSize, kSize);
    const float cx = kSize / 2.0f;
    // The supply crate hangs under its parachute, so it sits lower and a little smaller.
    const bool chute = look.topping == Topping::Parachute;
    const float half = chute ? 66 : 78, lidTop = chute ? 90 : 60, bottom = kSize - 4;
    const float lidBottom = lidTop + 30;
    // The body, its lower band a shade darker for depth, then the lid over it.
    p.Fill(Shade(colour, 0.7f), RoundRect(cx - half + 8, lidBottom - 8, cx + half - 8, bottom, 12));
    p.Fill(colour, RoundRect(cx - half + 11, lidBottom - 8, cx + half - 11, bottom - 8, 10));
    p.Fill(Shade(colour, 0.72f), RoundRect(cx - half, lidTop, cx + half, lidBottom, 10));
    p.Fill(paint::Lighter(colour, 0.25f),
           RoundRect(cx - half + 3, lidTop + 3, cx + half - 3, lidBottom - 5, 8));
    // The ribbon down the lid and the front.
    p.Fill(Shade(ribbon, 0.8f), RoundRect(cx - 13, lidTop, cx + 13, bottom - 4, 3));
    // The lighter strip is 3 narrower on each side than the dark one beneath it, which shows as an
    // edge.
    p.Fill(ribbon, RoundRect(cx - 10, lidTop, cx + 10, bottom - 4, 2));
    // The topping comes after the ribbon so that a bow or crown covers the ribbon's upper end.
    switch (look.topping) {
        case Topping::Bow:
            Bow(p, cx, lidTop, ribbon);
            break;
        case Topping::Crown:
            Crown(p, cx, lidTop);
            break;
        case Topping::Parachute:
            Parachute(p, cx, 0, lidTop, cx - half, cx + half);
            break;
    }
    // The medallion on the front, with the box's emblem.
    const Vector2 medal{cx, (lidBottom + bottom) / 2 + 2};
    const float medalRadius = chute ? 31 : 38;
    p.Fill(Shade(colour, 0.6f), Circle(medal, medalRadius + 3));
    p.Fill(kBoxWhite, Circle(medal, medalRadius));
    // The emblem gets 1.45 times the radius as its size, 55 for a radius of 38, so it stays well
    // within the medallion's width of 76.
    look.mark(p, medal, medalRadius * 1.45f);
    return paint::Finish(p, "Box/" + std::to_string(type));
}

namespace {

// The inner rectangle is inset by 4 and its corner radius is smaller by the same 4, so the frame
// keeps an even width around the corners.
engine::SpriteRef DrawCell() {
    Canvas c(220, 210);
    c.RoundRect(0, 0, 220, 210, 24, Hex(0x9AA5B8));
    c.RoundRect(4, 4, 216, 206, 20, Hex(0xDADDE3));
    for (int x : {20, 196})
        c.Rect(x, 30, x + 4, 180, kWhite);  // bay lines
    return c.Make("Grid/Cell");
}

engine::SpriteRef DrawSelect() {
    Canvas c(220, 210);
    c.RoundRect(0, 0, 220, 210, 24, Hex(0xFFC300));
    // Fully transparent: it erases the middle and leaves a golden frame 8 pixels wide, through
    // which the cell remains visible.
    c.RoundRect(8, 8, 212, 202, 18, {0, 0, 0, 0});
    return c.Make("Grid/Select");
}

engine::SpriteRef DrawTrash() {
    Canvas c(140, 160);
    const Rgba grey = Hex(0x5C677D);
    c.RoundRect(40, 6, 100, 22, 6, grey);   // handle
    c.RoundRect(10, 18, 130, 38, 8, grey);  // lid
    c.RoundRect(22, 44, 118, 156, 12, Scale(grey, 1.25f));
    // Three slats, 8 wide, set evenly about the bin's middle at x = 70.
    for (int x : {46, 66, 86})
        c.Rect(x, 60, x + 8, 140, grey);
    return c.Make("Grid/Trash");
}

engine::SpriteRef DrawBurst() {
    Canvas c(200, 200);
    const Rgba gold = Hex(0xFFC300);
    // Twelve rays, 30 degrees apart, each a row of discs that shrink from radius 4.5 near the
    // centre to 1.3 at the tip. The discs are 1 pixel apart, less than their radius, so they merge
    // into a tapering line. The pale disc painted afterwards covers the inner ends.
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 6.0f;
        for (float r = 30; r < 95; r += 1.0f) {
            c.Circle(100 + std::cos(a) * r, 100 + std::sin(a) * r, 6 - r / 20, gold);
        }
    }
    c.Circle(100, 100, 34, Hex(0xFFF3B0));
    return c.Make("Grid/Burst");
}

}  // namespace

// One name stands for the whole set, since all the sprites are registered together; a second call
// returns at once.
void Register() {
    if (engine::SpriteLibrary::Has("Grid/Cell")) return;
    for (int level = 1; level <= 50; ++level) {
        // The level is captured by value, so each function keeps its own number after the loop has
        // moved on.
        engine::SpriteLibrary::Register("Car/" + std::to_string(level),
                                        [level] { return DrawCar(level); });
    }
    for (int type = 1; type <= 9; ++type) {
        engine::SpriteLibrary::Register("Box/" + std::to_string(type),
                                        [type] { return DrawBox(type); });
    }
    engine::SpriteLibrary::Register("Grid/Cell", DrawCell);
    engine::SpriteLibrary::Register("Grid/Select", DrawSelect);
    engine::SpriteLibrary::Register("Grid/Trash", DrawTrash);
    engine::SpriteLibrary::Register("Grid/Burst", DrawBurst);
}

}  // namespace game::grid_pictures
