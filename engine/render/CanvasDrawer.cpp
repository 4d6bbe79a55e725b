#include "engine/render/CanvasDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FillGeometry.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A point of a drawn rectangle given as fractions (u right, v up) of its four corners.
struct Quad {
    std::array<Vector2, 4> c;  // lower-left, upper-left, upper-right, lower-right (y up)
    Vector2 At(float u, float v) const {
        Vector2 bottom = c[0] + (c[3] - c[0]) * u;
        Vector2 top = c[1] + (c[2] - c[1]) * u;
        return bottom + (top - bottom) * v;
    }
};

CanvasTexture TextureOf(const Sprite* s) {
    if (!s || !s->hasPixels()) return {};
    // Sprites never change their pixels; the id names them.
    return {s->id | (1ull << 63), 1, s->width, s->height, s->pixels.data(), false, s->sampling};
}

struct Emitter {
    CanvasBatch& batch;
    float canvasHeight;
    std::vector<CanvasVertex> vertices;
    // Adds a triangle given in canvas units, y up; uv with v up.
    void Tri(Vector2 a, Vector2 b, Vector2 c, Vector2 ua, Vector2 ub, Vector2 uc, Color col) {
        for (auto [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
            vertices.push_back({{p.x, canvasHeight - p.y}, {uv.x, 1 - uv.y}, col});
        }
    }
    // A part (u0..u1, v0..v1) of a quad, showing the same part of the picture's `uv` window.
    void Cell(const Quad& q, float u0, float v0, float u1, float v1, Vector2 t0, Vector2 t1,
              Color col) {
        Vector2 a = q.At(u0, v0), b = q.At(u0, v1), c = q.At(u1, v1), d = q.At(u1, v0);
        Tri(a, b, c, {t0.x, t0.y}, {t0.x, t1.y}, {t1.x, t1.y}, col);
        Tri(a, c, d, {t0.x, t0.y}, {t1.x, t1.y}, {t1.x, t0.y}, col);
    }
    void Flush(const CanvasTexture& texture) {
        batch.AddTriangles(vertices, texture);
        vertices.clear();
    }
};

// Shrinks a quad to the picture's aspect, centred (preserve aspect).
Quad KeepAspect(const Quad& q, float pictureAspect) {
    float w = glm::length(q.c[3] - q.c[0]), h = glm::length(q.c[1] - q.c[0]);
    if (w <= 0 || h <= 0 || pictureAspect <= 0) return q;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (w / h > pictureAspect) {
        float keep = pictureAspect * h / w;
        u0 = (1 - keep) / 2;
        u1 = 1 - u0;
    } else {
        float keep = w / (pictureAspect * h);
        v0 = (1 - keep) / 2;
        v1 = 1 - v0;
    }
    return Quad{{q.At(u0, v0), q.At(u0, v1), q.At(u1, v1), q.At(u1, v0)}};
}

void DrawImage(const Image& image, const DrawItem& item, Emitter& out) {
    const Sprite* sprite = image.sprite().get();
    CanvasTexture tex = TextureOf(sprite);
    Quad q{item.corners};
    if (image.preserveAspect() && sprite && sprite->height > 0) {
        q = KeepAspect(q, static_cast<float>(sprite->width) / static_cast<float>(sprite->height));
    }
    Color col = item.color;
    switch (image.type()) {
        case Image::Type::Filled: {
            static constexpr FillShape shapes[] = {FillShape::Horizontal, FillShape::Vertical,
                                                   FillShape::Radial90, FillShape::Radial180,
                                                   FillShape::Radial360};
            auto tris =
                FillTriangles(shapes[static_cast<int>(image.fillMethod())], image.fillOrigin(),
                              image.fillAmount(), image.fillClockwise());
            for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                out.Tri(q.At(tris[i].x, tris[i].y), q.At(tris[i + 1].x, tris[i + 1].y),
                        q.At(tris[i + 2].x, tris[i + 2].y), tris[i], tris[i + 1], tris[i + 2], col);
            }
            break;
        }
        case Image::Type::Sliced:
            if (sprite && sprite->width > 0 && sprite->height > 0 && sprite->border != Vector4(0)) {
                // Borders keep their size in canvas units (one sprite pixel each), shrunk only
                // when the rectangle is smaller than both borders together.
                float w = glm::length(q.c[3] - q.c[0]), h = glm::length(q.c[1] - q.c[0]);
                if (w <= 0 || h <= 0) break;
                Vector4 b = sprite->border;  // left, bottom, right, top
                float sx = std::min(1.0f, w / std::max(1e-3f, b.x + b.z));
                float sy = std::min(1.0f, h / std::max(1e-3f, b.y + b.w));
                float us[4] = {0, b.x * sx / w, 1 - b.z * sx / w, 1};
                float vs[4] = {0, b.y * sy / h, 1 - b.w * sy / h, 1};
                float sw = static_cast<float>(sprite->width),
                      sh = static_cast<float>(sprite->height);
                float ts[4] = {0, b.x / sw, 1 - b.z / sw, 1};
                float tv[4] = {0, b.y / sh, 1 - b.w / sh, 1};
                for (int i = 0; i < 3; ++i) {
                    for (int j = 0; j < 3; ++j) {
                        out.Cell(q, us[i], vs[j], us[i + 1], vs[j + 1], {ts[i], tv[j]},
                                 {ts[i + 1], tv[j + 1]}, col);
                    }
                }
                break;
            }
            [[fallthrough]];
        case Image::Type::Simple:
            out.Cell(q, 0, 0, 1, 1, {0, 0}, {1, 1}, col);
            break;
    }
    out.Flush(tex);
}

}  // namespace

float FontTextMeasurer::Width(std::string_view utf8, float fontSize) const {
    if (!text_.ok()) return TextMeasurer::Width(utf8, fontSize);
    return text_.Measure(utf8, static_cast<int>(std::lround(fontSize))).x;
}

float FontTextMeasurer::LineHeight(float fontSize) const {
    if (!text_.ok()) return TextMeasurer::LineHeight(fontSize);
    return text_.LineHeight(static_cast<int>(std::lround(fontSize)));
}

void CanvasDrawer::DrawItemInto(const DrawItem& item, float canvasHeight, CanvasBatch& batch) {
    // At alpha 0 every triangle of the item blends to nothing (text runs take the item's alpha
    // as well), yet costs the rasteriser its whole area and a draw: hidden screens and faded
    // overlays stay in the tree at alpha 0.
    if (!(item.color.a > 0)) return;
    if (item.clip) {
        const Rect& c = *item.clip;
        batch.SetClip({c.x, canvasHeight - c.yMax(), c.width, c.height});
    } else {
        batch.ClearClip();
    }
    Emitter out{batch, canvasHeight, {}};
    if (item.image) {
        DrawImage(*item.image, item, out);
        return;
    }
    if (!item.text) return;
    const Text& text = *item.text;
    if (item.localRect.width <= 0 || item.localRect.height <= 0) return;
    // Rectangle-local points (where the lines are given) to canvas points.
    auto toCanvas = [&](float x, float y) {
        return Vector2(item.localToCanvas * Vector4(x, y, 0, 1));
    };
    // The colour multiplier of tint and canvas groups, applied to each run's own colour.
    Color base = text.color(), tint = text.tint();
    float denom = base.a * tint.a;
    float groupAlpha = denom > 0 ? item.color.a / denom : 0.0f;
    TextLayout layout = text.Layout(&measurer_);
    CanvasTexture atlas = text_.atlasTexture();
    TextStyle style;
    style.wrap = false;
    // An outline draws the runs four times first, shifted diagonally by its distance in its
    // colour (with the run's alpha), under the runs themselves.
    const Outline* outline = text.gameObject().GetComponent<Outline>();
    std::vector<std::pair<Vector2, const Color*>> copies;
    if (outline) {
        const Vector2 d = outline->effectDistance;
        for (Vector2 shift :
             {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}}) {
            copies.emplace_back(shift, &outline->effectColor);
        }
    }
    copies.emplace_back(Vector2{0, 0}, nullptr);
    for (const auto& [shift, paint] : copies) {
        for (const TextLine& line : layout.lines) {
            float pen = line.topLeft.x + shift.x;
            for (const TextRun& run : line.runs) {
                style.size = static_cast<int>(std::lround(run.fontSize));
                GlyphLayout glyphs = text_.Layout(run.text, style);
                Color col{run.color.r * tint.r, run.color.g * tint.g, run.color.b * tint.b,
                          run.color.a * tint.a * groupAlpha};
                if (paint) col = {paint->r, paint->g, paint->b, paint->a * col.a};
                // Italic leans each glyph by a fifth of its height; bold draws it twice.
                float lean = run.italic ? 0.2f : 0.0f;
                int passes = run.bold ? 2 : 1;
                for (const PlacedGlyph& g : glyphs.glyphs) {
                    float x0 = pen + g.rect.x, x1 = x0 + g.rect.width;
                    float top = line.topLeft.y + shift.y - g.rect.y, bottom = top - g.rect.height;
                    float shift = lean * g.rect.height;
                    Vector2 t0{g.atlasPixels.x, g.atlasPixels.y};
                    Vector2 t1{g.atlasPixels.x + g.atlasPixels.width,
                               g.atlasPixels.y + g.atlasPixels.height};
                    // Atlas texels, rows top-down; the emitter flips v (1 - v), so give it 1 - row.
                    Vector2 uvBL{t0.x, 1 - t1.y}, uvTR{t1.x, 1 - t0.y};
                    for (int p = 0; p < passes; ++p) {
                        float dx = static_cast<float>(p) * std::max(1.0f, run.fontSize / 24.0f);
                        Vector2 a = toCanvas(x0 + dx, bottom), b = toCanvas(x0 + dx + shift, top),
                                c = toCanvas(x1 + dx + shift, top), d = toCanvas(x1 + dx, bottom);
                        out.Tri(a, b, c, uvBL, {uvBL.x, uvTR.y}, uvTR, col);
                        out.Tri(a, c, d, uvBL, uvTR, {uvTR.x, uvBL.y}, col);
                    }
                }
                pen += run.width;
            }
        }
    }
    out.Flush(atlas);
}

void CanvasDrawer::Draw(Scene& scene, CanvasBatch& batch) {
    batch.Clear();
    std::vector<Canvas*> canvases = Canvas::AllIn(scene);
    if (canvases.empty()) return;
    Vector2 size = canvases.front()->size();
    batch.width = size.x;
    batch.height = size.y;
    // Labels standing in the world lie under every canvas.
    TextMesh::PaintAll(scene, batch, text_);
    for (Canvas* canvas : canvases) {
        for (const DrawItem& item : canvas->DrawList())
            DrawItemInto(item, size.y, batch);
    }
    batch.ClearClip();
    // Texts laid out late may have grown the atlas under the earlier ones.
    batch.RefreshTexture(text_.atlasTexture());
}

}  // namespace engine
