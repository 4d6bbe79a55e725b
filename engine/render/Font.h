#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/CanvasBatch.h"
#include "engine/ui/Text.h"

struct FT_LibraryRec_;

namespace engine {

// The file of an installed font that matches a fontconfig pattern; by default one that covers
// Chinese as well as Latin text. Empty when none is found.
std::string FindFontFile(std::string_view pattern = "sans-serif:lang=zh-cn");

// One laid-out glyph: where it goes relative to the text box's top-left corner, and where its
// pixels are in the atlas (valid until the atlas is started again, at most once per frame).
struct PlacedGlyph {
    char32_t codepoint;
    CanvasRect rect;         // canvas pixels, y down
    CanvasRect atlasPixels;  // where its pixels are in the atlas
};

struct GlyphLayout {
    std::vector<PlacedGlyph> glyphs;
    int lines = 0;
    float width = 0;   // of the widest line
    float height = 0;  // of all lines
};

struct TextStyle {
    int size = 32;  // pixels
    TextAnchor anchor = TextAnchor::UpperLeft;
    bool wrap = true;          // break lines to fit the box width
    float lineSpacing = 1.0f;  // times the font's line height
};

// Text drawn with one font file (FreeType, hinted) at any pixel size; rendered glyphs are cached in
// one RGBA atlas (white, coverage in alpha) that the canvas draws from.
class TextRenderer {
  public:
    // Text in the font file `fontFile` (FindFontFile() when empty). The font is looked up and
    // opened at the first use, so that a run that neither shows nor measures a text pays for
    // neither; `Open()` does it at once (on a thread that prepares a window's first frame).
    explicit TextRenderer(std::string fontFile = "");
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Whether the font could be opened (opening it if that is not yet done).
    bool Open();
    bool ok() { return Open(); }
    const std::string& fontFile() {
        Open();
        return fontFile_;
    }

    // Lays out UTF-8 text in a box `boxWidth` x `boxHeight` (a width of 0 never wraps).
    GlyphLayout Layout(std::string_view utf8, const TextStyle& style, float boxWidth = 0,
                       float boxHeight = 0);
    // The size of the text on one line per "\n" (no wrapping).
    Vector2 Measure(std::string_view utf8, int size);
    float LineHeight(int size);
    // Adds a laid-out text to a batch at the box's top-left corner. Its uv are atlas texels: once
    // every text of the frame is in, call batch.RefreshTexture(atlasTexture()).
    void Draw(CanvasBatch& batch, const GlyphLayout& layout, Vector2 origin, const Color& color);

    // The glyph atlas: pixels and its texture identity for the canvas.
    const Bitmap& atlas() {
        Open();
        return atlas_;
    }
    CanvasTexture atlasTexture();
    size_t cachedGlyphs() const { return glyphs_.size(); }

  private:
    struct Glyph {
        int atlasX = 0, atlasY = 0;      // pixels of the atlas
        float offsetX = 0, offsetY = 0;  // of the bitmap from the pen position (y down, from top)
        float width = 0, height = 0;
        float advance = 0;
    };
    struct SizedFont;
    // The font at `size` pixels (1..512), opened on first use; null when the font cannot be.
    SizedFont* FontFor(int size);
    // Opens the font at `size` into `fonts_`; null when it cannot.
    SizedFont* AddFont(int size);
    const Glyph& GlyphFor(int size, char32_t codepoint);
    bool Pack(int w, int h, int& x, int& y);
    void GrowAtlas();

    std::string fontFile_;
    bool opened_ = false;
    bool ok_ = false;
    FT_LibraryRec_* library_ = nullptr;
    std::map<int, std::unique_ptr<SizedFont>> fonts_;
    std::map<std::pair<int, char32_t>, Glyph> glyphs_;
    Bitmap atlas_;
    uint64_t atlasKey_;
    uint64_t atlasVersion_ = 1;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
