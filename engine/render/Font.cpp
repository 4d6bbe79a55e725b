#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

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

std::atomic<uint64_t> nextAtlasKey{1ull << 62};

constexpr size_t kNone = static_cast<size_t>(-1);

bool IsBreakable(char32_t c) {
    return c >= 0x2E80;  // CJK and beyond: a line may break before or after any of them
}

}  // namespace

std::string FindFontFile(std::string_view pattern) {
    std::string result;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return result;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(std::string(pattern).c_str()));
    if (pat) {
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res;
        if (FcPattern* match = FcFontMatch(config, pat, &res)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
                result = reinterpret_cast<const char*>(file);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
    return result;
}

struct TextRenderer::SizedFont {
    TTF_Font* font = nullptr;
    float lineSkip = 0;
    ~SizedFont() {
        if (font) TTF_CloseFont(font);
    }
};

TextRenderer::TextRenderer(std::string fontFile)
    : fontFile_(fontFile.empty() ? FindFontFile() : std::move(fontFile)),
      atlas_(kAtlasWidth, 512),
      atlasKey_(nextAtlasKey++) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Text: cannot start the font library: ") + TTF_GetError());
        return;
    }
    if (fontFile_.empty()) {
        Log::Error("Text: no font found by fontconfig; texts will not show");
    } else if (SizedFont* f = FontFor(32); !f) {
        Log::Error("Text: cannot open font " + fontFile_);
    } else {
        ok_ = true;
    }
}

TextRenderer::~TextRenderer() {
    fonts_.clear();
    TTF_Quit();
}

TextRenderer::SizedFont* TextRenderer::FontFor(int size) {
    size = std::clamp(size, 1, 512);
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second.get();
    if (fontFile_.empty()) return nullptr;
    TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), size);
    if (!font) return nullptr;
    auto sized = std::make_unique<SizedFont>();
    sized->font = font;
    sized->lineSkip = static_cast<float>(TTF_FontLineSkip(font));
    SizedFont* raw = sized.get();
    fonts_[size] = std::move(sized);
    return raw;
}

float TextRenderer::LineHeight(int size) {
    SizedFont* f = FontFor(size);
    return f ? f->lineSkip : static_cast<float>(size);
}

bool TextRenderer::Pack(int w, int h, int& x, int& y) {
    if (w + kPadding > kAtlasWidth) return false;
    if (shelfX_ + w + kPadding > kAtlasWidth) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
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
    std::memcpy(bigger.rgba.data(), atlas_.rgba.data(), atlas_.rgba.size());
    atlas_ = std::move(bigger);
    ++atlasVersion_;
}

const TextRenderer::Glyph& TextRenderer::GlyphFor(int size, char32_t cp) {
    auto key = std::make_pair(size, cp);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    Glyph g;
    SizedFont* f = FontFor(size);
    if (f) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(f->font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) {
            g.advance = static_cast<float>(advance);
        }
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = cp > U' ' ? TTF_RenderGlyph32_Blended(f->font, cp, white) : nullptr;
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rgba && SDL_LockSurface(rgba) == 0) {
            // Trim the empty border so the atlas holds only inked pixels.
            int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
            auto alphaAt = [&](int x, int y) {
                return static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
            };
            for (int y = 0; y < rgba->h; ++y) {
                for (int x = 0; x < rgba->w; ++x) {
                    if (alphaAt(x, y)) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
                }
            }
            int ax = 0, ay = 0;
            if (x1 >= x0) {
                int w = x1 - x0 + 1, h = y1 - y0 + 1;
                if (!Pack(w, h, ax, ay)) {
                    // The atlas is full: start it again; glyphs are rendered anew as needed.
                    SDL_UnlockSurface(rgba);
                    SDL_FreeSurface(rgba);
                    SDL_FreeSurface(s);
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
                g.atlasX = ax;
                g.atlasY = ay;
                g.offsetX = static_cast<float>(x0);
                g.offsetY = static_cast<float>(y0);
                g.width = static_cast<float>(w);
                g.height = static_cast<float>(h);
                ++atlasVersion_;
            }
            SDL_UnlockSurface(rgba);
        }
        if (rgba) SDL_FreeSurface(rgba);
        if (s) SDL_FreeSurface(s);
    }
    return glyphs_.emplace(key, g).first->second;
}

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
            auto [pair, fresh] = kerning_.try_emplace({size, text[i - 1], text[i]}, 0.0f);
            if (fresh) {
                pair->second = static_cast<float>(
                    TTF_GetFontKerningSizeGlyphs32(f->font, text[i - 1], text[i]));
            }
            advances[i] += pair->second;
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
        if (wrap && c != U' ' && i > lineStart && width + advances[i] > boxWidth) {
            size_t cut = lastBreak != kNone ? lastBreak : i;
            lines.push_back({lineStart, cut, widthOf(lineStart, cut)});
            lineStart = cut;
            while (lineStart < text.size() && text[lineStart] == U' ')
                ++lineStart;
            width = 0;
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

    int column = static_cast<int>(style.anchor) % 3;  // left, centre, right
    int row = static_cast<int>(style.anchor) / 3;     // upper, middle, lower
    float top = 0;
    if (row == 1) top = (boxHeight - out.height) * 0.5f;
    if (row == 2) top = boxHeight - out.height;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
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

CanvasTexture TextRenderer::atlasTexture() const {
    return {atlasKey_, atlasVersion_, atlas_.width, atlas_.height, atlas_.rgba.data(), true};
}

}  // namespace engine
