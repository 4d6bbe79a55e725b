/*
 * Lays out UTF-8 text with FreeType and draws it as quads from one glyph atlas. Layout takes
 * advances from GlyphFor, breaks the text into lines and places the glyphs; Draw then copies the
 * placed quads into a batch. GlyphFor renders a glyph on its first use, and Pack finds it room,
 * growing the atlas when needed. Fonts open lazily through Open, one face per pixel size. Changes
 * to the atlas raise atlasVersion_, so the texture should be fetched again after the last layout
 * of a frame.
 */
#include "engine/render/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kAtlasMaxHeight = 4096;
constexpr int kPadding = 1;

// Atomic, so that renderers constructed on different threads still get distinct keys.
std::atomic<uint64_t> nextAtlasKey{1ull << 62};

constexpr size_t kNone = static_cast<size_t>(-1);

// 26.6 fixed point to whole pixels, rounded up.
int Ceil26_6(FT_Pos v) {
    // 64 units are one pixel: 64 gives 1, while 65 gives 2.
    return static_cast<int>((v + 63) >> 6);
}

bool IsBreakable(char32_t c) {
    return c >= 0x2E80;  // CJK and beyond: a line may break before or after any of them
}

}  // namespace

std::string FindFontFile(std::string_view pattern) {
    std::string result;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return result;
    // The temporary string supplies the terminating zero that a string_view may lack, and lives
    // until the parse returns.
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(std::string(pattern).c_str()));
    if (pat) {
        // Both substitutions have to come before FcFontMatch, which expects a pattern with the
        // configured rules and defaults filled in.
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res;
        if (FcPattern* match = FcFontMatch(config, pat, &res)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
                // Copied here because the string belongs to `match`, which is destroyed next.
                result = reinterpret_cast<const char*>(file);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
    return result;
}

// Owns one face set to one pixel size. The face has a single glyph slot, so what Load leaves there
// must be read before the next Load on the same face.
struct TextRenderer::SizedFont {
    FT_Face face = nullptr;
    float lineSkip = 0;
    int ascent = 0;  // pixels above the baseline of a line's top
    ~SizedFont() {
        if (face) FT_Done_Face(face);
    }
    // Loads the glyph of `cp` (hinted) into the face's slot; false when the font cannot.
    bool Load(char32_t cp) const {
        // A character the font lacks maps to glyph index 0, the font's placeholder, so that still
        // loads and returns true.
        return FT_Load_Glyph(face, FT_Get_Char_Index(face, cp), FT_LOAD_DEFAULT) == 0;
    }
    // Pixels between the pen positions of `left` and `right` beyond their advances. Asked for
    // every pair of every text laid out, each frame: a font without kerning answers at once.
    int Kerning(char32_t left, char32_t right) const {
        if (!FT_HAS_KERNING(face)) return 0;
        FT_Vector delta{0, 0};
        if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                           FT_KERNING_DEFAULT, &delta) != 0) {
            return 0;
        }
        // The default kerning mode is fitted to whole pixels, so the shift only changes the unit.
        return static_cast<int>(delta.x >> 6);
    }
};

TextRenderer::TextRenderer(std::string fontFile)
    : fontFile_(std::move(fontFile)), atlasKey_(nextAtlasKey++) {}

bool TextRenderer::Open() {
    if (opened_) return ok_;
    // Set before the attempt, so a failure is remembered and reported once.
    opened_ = true;
    // Made even if the font then fails to open, so atlasTexture has a bitmap to describe.
    atlas_ = Bitmap(kAtlasWidth, 512);
    if (fontFile_.empty()) fontFile_ = FindFontFile();
    if (FT_Error e = FT_Init_FreeType(&library_)) {
        Log::Error("Text: cannot start the font library: FreeType error " + std::to_string(e));
        library_ = nullptr;
    } else if (fontFile_.empty()) {
        Log::Error("Text: no font found by fontconfig; texts will not show");
    } else if (!AddFont(32)) {
        Log::Error("Text: cannot open font " + fontFile_);
    } else {
        ok_ = true;
    }
    return ok_;
}

TextRenderer::~TextRenderer() {
    // The faces must go first: FT_Done_FreeType destroys those still open, and SizedFont's
    // destructor would then release them a second time.
    fonts_.clear();
    if (library_) FT_Done_FreeType(library_);
}

TextRenderer::SizedFont* TextRenderer::FontFor(int size) {
    // Layout clamps to the same range, so font and glyph caches agree on the key.
    size = std::clamp(size, 1, 512);
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second.get();
    // A font that could not be opened is not tried again at each text of each frame.
    return Open() ? AddFont(size) : nullptr;
}

TextRenderer::SizedFont* TextRenderer::AddFont(int size) {
    auto sized = std::make_unique<SizedFont>();
    // The size in points at 72 dpi: `size` pixels to the em.
    if (FT_New_Face(library_, fontFile_.c_str(), 0, &sized->face) != 0) {
        sized->face = nullptr;
        return nullptr;
    }
    // A width of 0 means the same as the height, which is in 1/64 points: size 32 passes 2048. On
    // failure the SizedFont's destructor closes the face and nothing enters `fonts_`.
    if (!FT_IS_SCALABLE(sized->face) || FT_Set_Char_Size(sized->face, 0, size * 64, 0, 0) != 0) {
        return nullptr;
    }
    // This scale turns font units into 26.6 pixels. At 1000 units to the em and size 32, a height
    // of 1200 units is 38.4 pixels, rounded up to 39.
    const FT_Fixed scale = sized->face->size->metrics.y_scale;
    sized->lineSkip = static_cast<float>(Ceil26_6(FT_MulFix(sized->face->height, scale)));
    sized->ascent = Ceil26_6(FT_MulFix(sized->face->ascender, scale));
    SizedFont* raw = sized.get();
    fonts_[size] = std::move(sized);
    return raw;
}

float TextRenderer::LineHeight(int size) {
    SizedFont* f = FontFor(size);
    // Without a font the requested size stands in, so callers still get a usable line height.
    return f ? f->lineSkip : static_cast<float>(size);
}

// Fills shelves from left to right, each as tall as its tallest glyph, and opens a new shelf below
// when the row is full. Sets `x` and `y` only when it returns true.
bool TextRenderer::Pack(int w, int h, int& x, int& y) {
    if (w + kPadding > kAtlasWidth) return false;
    if (shelfX_ + w + kPadding > kAtlasWidth) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // A loop, because the height is checked again after each doubling.
    while (shelfY_ + h + kPadding > atlas_.height) {
        if (atlas_.height >= kAtlasMaxHeight) return false;
        GrowAtlas();
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

void TextRenderer::GrowAtlas() {
    Bitmap bigger(kAtlasWidth, atlas_.height * 2);
    // The width stays the same, so rows keep their place in memory and glyphs already packed keep
    // their pixel coordinates.
    std::memcpy(bigger.rgba.data(), atlas_.rgba.data(), atlas_.rgba.size());
    atlas_ = std::move(bigger);
    ++atlasVersion_;
}

// Returns the cached glyph or renders it now. The reference survives later insertions, as map
// nodes do not move, but not a clearing of `glyphs_`.
const TextRenderer::Glyph& TextRenderer::GlyphFor(int size, char32_t cp) {
    auto key = std::make_pair(size, cp);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    Glyph g;
    SizedFont* f = FontFor(size);
    if (f && f->Load(cp)) {
        FT_GlyphSlot slot = f->face->glyph;
        g.advance = static_cast<float>(Ceil26_6(slot->metrics.horiAdvance));
        const FT_Bitmap& bitmap = slot->bitmap;
        // Spaces and control characters keep their advance but are not rendered.
        if (cp > U' ' && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 &&
            bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            // Trim the empty border so the atlas holds only inked pixels.
            int x0 = static_cast<int>(bitmap.width), y0 = static_cast<int>(bitmap.rows);
            int x1 = -1, y1 = -1;
            // Rows are `pitch` bytes apart, which can be more than the width.
            auto alphaAt = [&](int x, int y) { return bitmap.buffer[y * bitmap.pitch + x]; };
            for (int y = 0; y < static_cast<int>(bitmap.rows); ++y) {
                for (int x = 0; x < static_cast<int>(bitmap.width); ++x) {
                    if (alphaAt(x, y)) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
                }
            }
            int ax = 0, ay = 0;
            // A bitmap without ink leaves x1 at -1; the glyph then keeps zero width, and Layout
            // places no quad for it.
            if (x1 >= x0) {
                int w = x1 - x0 + 1, h = y1 - y0 + 1;
                if (!Pack(w, h, ax, ay)) {
                    // The atlas is full: start it again; glyphs are rendered anew as needed.
                    glyphs_.clear();
                    atlas_ = Bitmap(kAtlasWidth, 512);
                    shelfX_ = shelfY_ = shelfHeight_ = 0;
                    ++atlasVersion_;
                    return GlyphFor(size, cp);
                }
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        uint8_t* px = atlas_.Pixel(ax + x, ay + y);
                        px[0] = px[1] = px[2] = 255;
                        px[3] = alphaAt(x0 + x, y0 + y);
                    }
                }
                // The bitmap stands where it would in a box a line high whose top is the
                // ascent above the baseline; a glyph reaching left of the pen or above that
                // top is moved into the box.
                g.atlasX = ax;
                g.atlasY = ay;
                g.offsetX = static_cast<float>(std::max(slot->bitmap_left, 0) + x0);
                // With an ascent of 30 and a bitmap top 24 above the baseline, the bitmap starts 6
                // pixels below the line's top.
                g.offsetY = static_cast<float>(std::max(f->ascent - slot->bitmap_top, 0) + y0);
                g.width = static_cast<float>(w);
                g.height = static_cast<float>(h);
                ++atlasVersion_;
            }
        }
    }
    // A glyph that failed to load is stored as well, blank and with no advance, so it is not tried
    // again at each use.
    return glyphs_.emplace(key, g).first->second;
}

// Works in three passes: advances per code point, line breaking on those advances, then placement
// by anchor. Without a font the layout is empty, with zero lines.
GlyphLayout TextRenderer::Layout(std::string_view utf8, const TextStyle& style, float boxWidth,
                                 float boxHeight) {
    GlyphLayout out;
    int size = std::clamp(style.size, 1, 512);
    SizedFont* f = FontFor(size);
    if (!f) return out;
    std::vector<char32_t> text = utf8::Decode(utf8);

    struct Line {
        size_t begin, end;  // code point range, trailing spaces excluded from the width
        float width;
    };
    std::vector<Line> lines;
    std::vector<float> advances(text.size(), 0);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') continue;
        advances[i] = GlyphFor(size, text[i]).advance;
        if (i > 0 && text[i - 1] != U'\n') {
            advances[i] += static_cast<float>(f->Kerning(text[i - 1], text[i]));
        }
    }
    bool wrap = style.wrap && boxWidth > 0;
    size_t lineStart = 0;
    float width = 0;
    size_t lastBreak = kNone;  // a line may end before this index
    auto widthOf = [&](size_t b, size_t e) {
        while (e > b && text[e - 1] == U' ')
            --e;
        float w = 0;
        for (size_t k = b; k < e; ++k)
            w += advances[k];
        return w;
    };
    // Runs one step past the end to close the last line. Empty text therefore counts as one line,
    // and a final newline adds an empty one.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            lines.push_back({lineStart, i, widthOf(lineStart, i)});
            lineStart = i + 1;
            width = 0;
            lastBreak = kNone;
            continue;
        }
        char32_t c = text[i];
        if (i > lineStart && (IsBreakable(c) || IsBreakable(text[i - 1]) || text[i - 1] == U' ')) {
            lastBreak = i;
        }
        // A space never forces a break, so spaces may hang past the edge. Requiring i > lineStart
        // keeps at least one character on a line, however narrow the box.
        if (wrap && c != U' ' && i > lineStart && width + advances[i] > boxWidth) {
            // With no place to break, the word itself is cut before this character.
            size_t cut = lastBreak != kNone ? lastBreak : i;
            lines.push_back({lineStart, cut, widthOf(lineStart, cut)});
            lineStart = cut;
            while (lineStart < text.size() && text[lineStart] == U' ')
                ++lineStart;
            width = 0;
            // Sums again what moves to the new line. With advances of 30 and a box of 130, "ab cd"
            // overflows at d: the cut falls before c, "ab" is 60 wide, and the new line starts
            // with c's 30.
            for (size_t k = lineStart; k < i; ++k)
                width += advances[k];
            lastBreak = kNone;
        }
        width += advances[i];
    }

    float lineHeight = f->lineSkip * style.lineSpacing;
    out.lines = static_cast<int>(lines.size());
    out.height = lineHeight * static_cast<float>(lines.size());
    for (const Line& l : lines)
        out.width = std::max(out.width, l.width);

    // Relies on TextAnchor counting row by row: 5 gives column 2 and row 1, the middle right.
    int column = static_cast<int>(style.anchor) % 3;  // left, centre, right
    int row = static_cast<int>(style.anchor) / 3;     // upper, middle, lower
    float top = 0;
    // Text taller than the box gets a negative top and sticks out equally above and below.
    if (row == 1) top = (boxHeight - out.height) * 0.5f;
    if (row == 2) top = boxHeight - out.height;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        // Without a box width, lines align within the widest one: a centred line of 60 under one
        // of 100 starts at 20.
        float boxW = boxWidth > 0 ? boxWidth : out.width;
        float pen = column == 0 ? 0 : column == 1 ? (boxW - l.width) * 0.5f : boxW - l.width;
        float y = top + lineHeight * static_cast<float>(li);
        for (size_t k = l.begin; k < l.end; ++k) {
            const Glyph& g = GlyphFor(size, text[k]);
            if (g.width > 0) {
                out.glyphs.push_back({text[k],
                                      {pen + g.offsetX, y + g.offsetY, g.width, g.height},
                                      {static_cast<float>(g.atlasX), static_cast<float>(g.atlasY),
                                       g.width, g.height}});
            }
            pen += advances[k];
        }
    }
    return out;
}

// Goes through Layout, so measuring also renders the glyphs into the atlas. Trailing spaces do not
// count towards the width.
Vector2 TextRenderer::Measure(std::string_view utf8, int size) {
    TextStyle style;
    style.size = size;
    style.wrap = false;
    GlyphLayout l = Layout(utf8, style);
    return {l.width, l.height};
}

void TextRenderer::Draw(CanvasBatch& batch, const GlyphLayout& layout, Vector2 origin,
                        const Color& color) {
    CanvasTexture tex = atlasTexture();
    for (const PlacedGlyph& g : layout.glyphs) {
        batch.AddQuad({origin.x + g.rect.x, origin.y + g.rect.y, g.rect.width, g.rect.height},
                      color, tex, g.atlasPixels);
    }
}

// The pixel pointer refers to the atlas's current storage, which growing or restarting the atlas
// replaces, so it must not be kept across further layouts.
CanvasTexture TextRenderer::atlasTexture() {
    Open();
    return {atlasKey_, atlasVersion_, atlas_.width, atlas_.height, atlas_.rgba.data(), true};
}

}  // namespace engine
