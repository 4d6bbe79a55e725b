#include "game/core/ui/DrawnArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "game/core/ui/Painter.h"

namespace game {
namespace {

// A channel value of 0..1 as a byte; the ends, which most pixels of a rounded picture take,
// without the rounding call.
uint8_t ToByte(float v) {
    if (v == 1.0f) return 255;
    if (v == 0.0f) return 0;
    return static_cast<uint8_t>(std::lround(255 * v));
}

// A (2r+2) x (2r+2) picture: a rounded square with anti-aliased corners whose borders are r,
// so slicing stretches only the middle row and column. With `frame`, a 3 px rim of 70 % grey.
engine::SpriteRef MakeRounded(const std::string& name, int r, bool frame) {
    const int size = 2 * r + 2;
    const float rim = 3;
    // A pixel depends only on its distances from the middle lines, which a mirror keeps (the
    // clamp range is centred) and which swap places across the diagonal, so one half of the
    // top left quarter is worked out and mirrored.
    const int q = r + 1;
    std::vector<std::array<uint8_t, 4>> quarter(static_cast<size_t>(q) * q);
    for (int y = 0; y < q; ++y) {
        for (int x = y; x < q; ++x) {
            // Distance from the rounded outline, inside positive.
            float cx = std::clamp(x + 0.5f, float(r), float(size - r));
            float cy = std::clamp(y + 0.5f, float(r), float(size - r));
            std::array<uint8_t, 4> pixel;
            if ((cx - (x + 0.5f)) + (cy - (y + 0.5f)) <= r - 4) {
                // At least 4 inside the outline, past the rim's blend and the edge's: full
                // shade (0.7 + 0.3 is 1 in float too) and full cover.
                pixel = {255, 255, 255, 255};
            } else {
                float d = r - std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                float alpha = std::clamp(d + 0.5f, 0.0f, 1.0f);
                float shade = frame ? 0.7f + 0.3f * std::clamp(d - rim + 0.5f, 0.0f, 1.0f) : 1.0f;
                const uint8_t grey = ToByte(shade);
                pixel = {grey, grey, grey, ToByte(alpha)};
            }
            quarter[static_cast<size_t>(y) * q + x] = pixel;
            quarter[static_cast<size_t>(x) * q + y] = pixel;
        }
    }
    // The top half's rows: the quarter's row, then the same mirrored; the bottom half repeats
    // them upside down.
    const size_t rowBytes = static_cast<size_t>(size) * 4;
    std::vector<uint8_t> pixels(rowBytes * size);
    for (int y = 0; y < q; ++y) {
        const std::array<uint8_t, 4>* row = &quarter[static_cast<size_t>(y) * q];
        uint8_t* out = &pixels[static_cast<size_t>(y) * rowBytes];
        std::memcpy(out, row, static_cast<size_t>(q) * 4);
        for (int x = 0; x < q; ++x)
            std::memcpy(out + static_cast<size_t>(size - 1 - x) * 4, row[x].data(), 4);
    }
    for (int y = q; y < size; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * rowBytes],
                    &pixels[static_cast<size_t>(size - 1 - y) * rowBytes], rowBytes);
    const float b = static_cast<float>(r);
    return engine::Sprite::Create(name, size, size, std::move(pixels), {b, b, b, b});
}

engine::SpriteRef Cached(const std::string& path, int radius, bool frame) {
    if (!engine::SpriteLibrary::Has(path))
        engine::SpriteLibrary::Register(
            path, [path, radius, frame] { return MakeRounded(path, radius, frame); });
    return engine::SpriteLibrary::Load(path);
}

using engine::Color;
using engine::Vector2;
using namespace paint;

engine::SpriteRef DrawCoin() {
    Painter p(64, 64);
    const Color gold = Color::FromHex(0xFFC300);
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
    int size = radius * 2 + 8;
    Painter p(size, size);
    float s = static_cast<float>(size);
    p.Fill(Color{1, 1, 1, 1}, RoundRect(0, 0, s, s, static_cast<float>(radius)));
    float b = static_cast<float>(radius + 2);
    return Finish(p, PillPath(radius), {b, b, b, b});
}

// A pill whose lower edge is a darker band: tinted by a button's colour it shows the colour on
// top and a darker lower edge, in one image.
engine::SpriteRef DrawRaised(int radius) {
    const int edge = kRaisedEdge;
    int size = radius * 2 + 8 + edge;
    Painter p(size, size);
    float s = static_cast<float>(size), r = static_cast<float>(radius);
    p.Fill(Color{0.72f, 0.72f, 0.72f, 1}, RoundRect(0, 0, s, s, r));
    p.Fill(Color{1, 1, 1, 1}, RoundRect(0, 0, s, s - edge, r));
    float b = r + 2;
    return Finish(p, RaisedPath(radius), {b, b + edge, b, b});
}

// The ground around a window: the rounded outline's outside is opaque, a rim of kWindowRim
// pixels inside it is a darker shade, and its inside is clear.
constexpr float kWindowRim = 4;
engine::SpriteRef DrawWindow(int radius) {
    const int size = radius * 2 + 8;
    Painter p(size, size);
    const float s = static_cast<float>(size), r = static_cast<float>(radius);
    p.Fill(Color{1, 1, 1, 1}, RoundRect(0, 0, s, s, 0));
    p.Fill(Color{0.72f, 0.76f, 0.84f, 1}, RoundRect(2, 2, s - 2, s - 2, r));
    std::vector<uint8_t> pixels = p.Take();
    // The inside is cut out, with a soft edge.
    const RoundRect inside(2 + kWindowRim, 2 + kWindowRim, s - 2 - kWindowRim, s - 2 - kWindowRim,
                           r - kWindowRim);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float cover = std::clamp(0.5f - inside(Vector2{x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
            uint8_t& alpha = pixels[(static_cast<size_t>(y) * size + x) * 4 + 3];
            alpha = static_cast<uint8_t>(std::lround(alpha * (1 - cover)));
        }
    }
    const float b = r + 2;
    return engine::Sprite::Create(WindowPath(radius), size, size, std::move(pixels), {b, b, b, b});
}

// The side buttons' pictograms: white line drawings on a 64 x 64 picture (y down), all in one
// stroke width with round ends, tinted by nothing (the button's colour shows around them).
constexpr int kIconSize = 64;
constexpr float kLine = 5;
const Color kInk{1, 1, 1, 1};

void Polyline(Painter& p, std::initializer_list<Vector2> points) {
    const Vector2* prev = nullptr;
    for (const Vector2& pt : points) {
        if (prev) p.Fill(kInk, Segment(*prev, pt, kLine));
        prev = &pt;
    }
}

void Ring(Painter& p, Vector2 centre, float radius) {
    p.Fill(kInk, Stroke(Circle(centre, radius), kLine));
}

void Frame(Painter& p, float x0, float y0, float x1, float y1, float radius) {
    p.Fill(kInk, Stroke(RoundRect(x0, y0, x1, y1, radius), kLine));
}

void DrawGear(Painter& p) {
    const Vector2 c{32, 32};
    p.Fill(kInk, Stroke(Circle(c, 14), 9));
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 4;
        const Vector2 d{std::cos(a), std::sin(a)};
        p.Fill(kInk, Segment(c + d * 16.0f, c + d * 24.0f, 9));
    }
}

void DrawCalendar(Painter& p) {
    Frame(p, 10, 14, 54, 54, 6);
    Polyline(p, {{10, 26}, {54, 26}});
    Polyline(p, {{22, 8}, {22, 18}});
    Polyline(p, {{42, 8}, {42, 18}});
    for (float y : {36.0f, 46.0f})
        for (float x : {21.0f, 32.0f, 43.0f})
            p.Fill(kInk, Circle({x, y}, 3));
}

void DrawChecklist(Painter& p) {
    for (float y : {16.0f, 32.0f, 48.0f}) {
        Polyline(p, {{8, y}, {12, y + 4}, {19, y - 4}});
        Polyline(p, {{28, y}, {56, y}});
    }
}

void DrawGift(Painter& p) {
    Frame(p, 12, 28, 52, 56, 4);
    Frame(p, 8, 20, 56, 29, 3);
    Polyline(p, {{32, 20}, {32, 56}});
    Polyline(p, {{32, 20}, {22, 10}, {17, 16}, {32, 20}});
    Polyline(p, {{32, 20}, {42, 10}, {47, 16}, {32, 20}});
}

void DrawProps(Painter& p) {
    Frame(p, 6, 26, 38, 56, 4);
    Polyline(p, {{6, 36}, {38, 36}});
    Ring(p, {44, 22}, 13);
    Polyline(p, {{44, 14}, {44, 22}, {50, 26}});
}

void DrawCart(Painter& p) {
    Polyline(p, {{6, 12}, {14, 12}, {20, 40}, {50, 40}, {56, 20}, {16, 20}});
    Ring(p, {24, 50}, 4);
    Ring(p, {46, 50}, 4);
}

void DrawWheel(Painter& p) {
    const Vector2 c{32, 35};
    Ring(p, c, 21);
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 4;
        const Vector2 d{std::cos(a) * 21, std::sin(a) * 21};
        p.Fill(kInk, Segment(c - d, c + d, 3));
    }
    p.Fill(kInk, Circle(c, 5));
    p.Fill(kInk, Convex({{25, 4}, {39, 4}, {32, 14}}));
}

void DrawArrowUp(Painter& p) {
    Polyline(p, {{32, 56}, {32, 10}});
    Polyline(p, {{14, 28}, {32, 10}, {50, 28}});
}

void DrawCoins(Painter& p) {
    for (float y : {44.0f, 32.0f, 20.0f})
        Frame(p, 12, y, 52, y + 10, 5);
}

void DrawCar(Painter& p) {
    Frame(p, 6, 28, 58, 46, 6);
    Polyline(p, {{16, 28}, {22, 16}, {42, 16}, {48, 28}});
    Ring(p, {19, 48}, 5);
    Ring(p, {45, 48}, 5);
}

// Points along a circle's arc, from `from` to `to` degrees (y down: 270 is the top).
std::vector<Vector2> ArcPoints(Vector2 centre, float radius, float from, float to, int steps) {
    std::vector<Vector2> points;
    for (int i = 0; i <= steps; ++i) {
        const float a = (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) *
                        3.14159265f / 180;
        points.push_back(centre + Vector2{std::cos(a), std::sin(a)} * radius);
    }
    return points;
}

// A line through computed points.
void Path(Painter& p, const std::vector<Vector2>& points, float width = kLine) {
    for (size_t i = 1; i < points.size(); ++i)
        p.Fill(kInk, Segment(points[i - 1], points[i], width));
}

// The tutorials' hand: the outline of a hand with its index finger up, the thumb out to the
// left and the other fingers folded into the palm. The fingertip's centre is kFingertip.
const Vector2 kFingertip{28.5f, 24.5f};
void DrawHandOutline(Painter& p) {
    std::vector<Vector2> outline{{24, 45}};
    for (const Vector2& q : ArcPoints(kFingertip, 4.5f, 180, 360, 6))
        outline.push_back(q);
    for (Vector2 q : std::initializer_list<Vector2>{{33, 38},
                                                    {37, 36},
                                                    {41, 36.5f},
                                                    {45, 39},
                                                    {47, 43},  // the folded knuckles
                                                    {47, 53},
                                                    {45, 58},
                                                    {40, 61},
                                                    {28, 61},
                                                    {22, 58.5f},  // the palm's heel
                                                    {19.5f, 54},
                                                    {16, 49},
                                                    {11, 44},
                                                    {10.5f, 40.5f},
                                                    {13, 38.5f},  // the thumb
                                                    {16.5f, 40},
                                                    {24, 45}})
        outline.push_back(q);
    Path(p, outline);
    Polyline(p, {{33, 47}, {42, 47}});  // the crease of the folded fingers
}

// Pressed: ripples round the fingertip, where it touches the screen.
void DrawHandPress(Painter& p) {
    DrawHandOutline(p);
    Path(p, ArcPoints(kFingertip, 11, 205, 335, 8));
    Path(p, ArcPoints(kFingertip, 18, 225, 315, 8));
}

// Lifted: the fingertip rises off the screen.
void DrawHandLift(Painter& p) {
    DrawHandOutline(p);
    Polyline(p, {{21, 14}, {28.5f, 6.5f}, {36, 14}});
}

void DrawArrowLeft(Painter& p) {
    Polyline(p, {{56, 32}, {10, 32}});
    Polyline(p, {{28, 14}, {10, 32}, {28, 50}});
}

void DrawArrowRight(Painter& p) {
    Polyline(p, {{8, 32}, {54, 32}});
    Polyline(p, {{36, 14}, {54, 32}, {36, 50}});
}

void DrawClose(Painter& p) {
    Polyline(p, {{18, 18}, {46, 46}});
    Polyline(p, {{46, 18}, {18, 46}});
}

struct PictogramArt {
    const char* name;
    void (*draw)(Painter&);
};
constexpr PictogramArt kPictograms[] = {
    {"gear", DrawGear},
    {"calendar", DrawCalendar},
    {"checklist", DrawChecklist},
    {"gift", DrawGift},
    {"props", DrawProps},
    {"cart", DrawCart},
    {"wheel", DrawWheel},
    {"arrow-up", DrawArrowUp},
    {"coins", DrawCoins},
    {"car", DrawCar},
    {"hand-press", DrawHandPress},
    {"hand-lift", DrawHandLift},
    {"arrow-left", DrawArrowLeft},
    {"arrow-right", DrawArrowRight},
    {"close", DrawClose},
};

// The rim of an outlined pictogram: the slate of the outline under white captions.
const Color kOutlineInk = Color::FromHex(0x1D2A3A, 0.9f);
constexpr float kOutlineWidth = 2.5f;

// A parking sign: a white "P" on a blue rounded square with a darker rim.
engine::SpriteRef DrawParking() {
    Painter p(kIconSize, kIconSize);
    const Color blue = Color::FromHex(0x3A86FF);
    p.Fill(Shade(blue, 0.72f), RoundRect(2, 2, 62, 62, 12));
    p.Fill(blue, RoundRect(5, 5, 59, 59, 10));
    const float stroke = 8;
    p.Fill(kInk, Segment({24, 16}, {24, 49}, stroke));
    std::vector<Vector2> bowl{{24, 16}};
    for (const Vector2& q : ArcPoints({34, 26.5f}, 10.5f, 270, 450, 12))
        bowl.push_back(q);
    bowl.push_back({24, 37});
    Path(p, bowl, stroke);
    return Finish(p, "UIArt/Parking");
}

engine::SpriteRef DrawPlay() {
    Painter p(32, 32);
    p.Fill(Color{1, 1, 1, 1}, Convex({{8, 4}, {28, 16}, {8, 28}}));
    return Finish(p, "UIArt/Play");
}

}  // namespace

engine::SpriteRef RoundedSprite(int radius) {
    radius = std::clamp(radius, 1, 128);
    return Cached("UIArt/Rounded" + std::to_string(radius), radius, false);
}

engine::SpriteRef FramedSprite(int radius) {
    radius = std::clamp(radius, 4, 128);
    return Cached("UIArt/Framed" + std::to_string(radius), radius, true);
}

std::string RaisedPath(int radius) {
    return "UIArt/Raised" + std::to_string(radius);
}

std::string PictogramPath(std::string_view name) {
    return "UIArt/Icon/" + std::string(name);
}

std::string OutlinedPictogramPath(std::string_view name) {
    return "UIArt/Outlined/" + std::string(name);
}

std::string WindowPath(int radius) {
    return "UIArt/Window" + std::to_string(radius);
}

std::string PillPath(int radius) {
    return "UIArt/Pill" + std::to_string(radius);
}

void RegisterDrawnArt() {
    engine::SpriteLibrary::Register("UIArt/Coin", DrawCoin);
    engine::SpriteLibrary::Register("UIArt/Diamond", DrawDiamond);
    engine::SpriteLibrary::Register("UIArt/Play", DrawPlay);
    engine::SpriteLibrary::Register("UIArt/Parking", DrawParking);
    for (const PictogramArt& art : kPictograms) {
        for (bool outlined : {false, true}) {
            const std::string path =
                outlined ? OutlinedPictogramPath(art.name) : PictogramPath(art.name);
            engine::SpriteLibrary::Register(path, [path, outlined, draw = art.draw] {
                Painter p(kIconSize, kIconSize);
                draw(p);
                if (outlined) p.OutlineBehind(kOutlineInk, kOutlineWidth);
                return Finish(p, path);
            });
        }
    }
    for (int radius : {12, 24, 48}) {
        engine::SpriteLibrary::Register(PillPath(radius), [radius] { return DrawPill(radius); });
        engine::SpriteLibrary::Register(RaisedPath(radius),
                                        [radius] { return DrawRaised(radius); });
        engine::SpriteLibrary::Register(WindowPath(radius),
                                        [radius] { return DrawWindow(radius); });
    }
}

}  // namespace game
