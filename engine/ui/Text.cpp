/*
 * Turns a string with optional tags into placed lines of styled runs. Parse yields glyphs that
 * point into a table of styles, BreakLines cuts them into spans using widths from Measure, and
 * LayoutText builds the runs, stacks the lines and aligns the block in the box. Text::Layout fills
 * a request from the component's fields and, with best fit on, repeats the layout at several sizes
 * before the final one. Text::PreferredSize uses the same path without wrapping or truncation.
 * Nothing is cached, so each call does the full work again.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/scene/VisibleChanges.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

struct Style {
    float size;
    Color color;
    bool bold;
    bool italic;
    bool operator==(const Style&) const = default;
};

struct Glyph {
    char32_t cp;
    // Index into the style table that Parse fills alongside the glyphs; the two belong together.
    int style;
};

// Accepts a listed name, matched by exact case, or # with 6 or 8 hex digits. On failure it returns
// false and leaves `out` untouched, and Parse then keeps the tag as text.
bool ParseColor(std::string_view v, Color& out) {
    static const struct {
        const char* name;
        unsigned rgb;
    } names[] = {{"white", 0xFFFFFF},  {"black", 0x000000}, {"red", 0xFF0000},
                 {"green", 0x008000},  {"blue", 0x0000FF},  {"yellow", 0xFFFF00},
                 {"orange", 0xFFA500}, {"grey", 0x808080},  {"gray", 0x808080}};
    if (!v.empty() && v[0] == '#') {
        std::string hex(v.substr(1));
        if (hex.size() != 6 && hex.size() != 8) return false;
        char* end = nullptr;
        unsigned long n = std::strtoul(hex.c_str(), &end, 16);
        if (*end) return false;
        if (hex.size() == 6) {
            out = Color::FromHex(static_cast<unsigned>(n));
        } else {
            // The last two digits are alpha: #FF000080 gives colour FF0000 and alpha 128 / 255,
            // about 0.5.
            out = Color::FromHex(static_cast<unsigned>(n >> 8), (n & 0xFF) / 255.0f);
        }
        return true;
    }
    for (auto& n : names) {
        if (v == n.name) {
            out = Color::FromHex(n.rgb);
            return true;
        }
    }
    return false;
}

// Splits a text into glyphs with their styles. A tag that is not understood stays as text.
void Parse(std::string_view text, bool rich, const Style& base, std::vector<Glyph>& glyphs,
           std::vector<Style>& styles) {
    // The base style is entry 0, so glyphs before the first tag have a valid index and `current`
    // has a last entry to compare with.
    styles.push_back(base);
    std::vector<float> sizes;
    std::vector<Color> colors;
    int bold = 0, italic = 0;
    // Works out the style from the open tags: the innermost size and colour win, while bold and
    // italic count their nesting. Only the last entry is compared, so "a<b>b</b>c" gives three
    // entries, and c gets index 2 although its style equals entry 0.
    auto current = [&] {
        Style s = base;
        if (!sizes.empty()) s.size = sizes.back();
        if (!colors.empty()) s.color = colors.back();
        s.bold = base.bold || bold > 0;
        s.italic = base.italic || italic > 0;
        if (!(styles.back() == s)) styles.push_back(s);
        return static_cast<int>(styles.size() - 1);
    };
    int style = 0;
    std::vector<char32_t> cps = utf8::Decode(text);
    for (size_t i = 0; i < cps.size(); ++i) {
        if (rich && cps[i] == U'<') {
            size_t close = i + 1;
            // Stopping at another '<' lets a stray one stay text without swallowing a real tag: in
            // "1<2<b>x" the first stays and <b> still works.
            while (close < cps.size() && cps[close] != U'>' && cps[close] != U'<')
                ++close;
            if (close < cps.size() && cps[close] == U'>') {
                std::string tag = utf8::Encode({cps.begin() + i + 1, cps.begin() + close});
                bool known = true;
                if (tag.rfind("size=", 0) == 0) {
                    char* end = nullptr;
                    float v = std::strtof(tag.c_str() + 5, &end);
                    // Rejects trailing characters, as in "20px", and an empty, zero or negative
                    // size.
                    if (*end || v <= 0) {
                        known = false;
                    } else {
                        sizes.push_back(v);
                    }
                } else if (tag == "/size") {
                    // A closing tag with nothing open is still removed from the text; it just
                    // changes no style.
                    if (!sizes.empty()) sizes.pop_back();
                } else if (tag.rfind("color=", 0) == 0) {
                    Color c;
                    if (ParseColor(tag.substr(6), c)) {
                        colors.push_back(c);
                    } else {
                        known = false;
                    }
                } else if (tag == "/color") {
                    if (!colors.empty()) colors.pop_back();
                } else if (tag == "b") {
                    ++bold;
                } else if (tag == "/b") {
                    bold = std::max(0, bold - 1);
                } else if (tag == "i") {
                    ++italic;
                } else if (tag == "/i") {
                    italic = std::max(0, italic - 1);
                } else {
                    known = false;
                }
                if (known) {
                    style = current();
                    // The loop's own increment then steps past the '>'.
                    i = close;
                    continue;
                }
            }
        }
        // For a tag that is not understood this adds just its '<'; the following characters come
        // through here on later passes.
        glyphs.push_back({cps[i], style});
    }
}

bool IsSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x3000;
}

// Holds references, so the measurer, glyphs and styles must outlive it.
class Measure {
  public:
    Measure(const TextMeasurer& m, const std::vector<Glyph>& g, const std::vector<Style>& s)
        : m_(m), glyphs_(g), styles_(s) {}
    // Width of glyphs [a, b), in runs of one style.
    float Width(size_t a, size_t b) const {
        float w = 0;
        std::string run;
        int style = -1;
        for (size_t i = a; i < b; ++i) {
            if (glyphs_[i].style != style) {
                // A style change closes the run, which is measured at the size of the style it was
                // collected under.
                if (!run.empty()) w += m_.Width(run, styles_[style].size);
                run.clear();
                style = glyphs_[i].style;
            }
            utf8::Append(run, glyphs_[i].cp);
        }
        if (!run.empty()) w += m_.Width(run, styles_[style].size);
        return w;
    }

  private:
    const TextMeasurer& m_;
    const std::vector<Glyph>& glyphs_;
    const std::vector<Style>& styles_;
};

// A line as glyph indices, with `end` not included.
struct Span {
    size_t begin, end;
};

// Greedy line breaking: words of Latin letters stay whole, wide glyphs break anywhere.
std::vector<Span> BreakLines(const std::vector<Glyph>& glyphs, const Measure& measure, bool wrap,
                             float maxWidth) {
    std::vector<Span> lines;
    size_t lineStart = 0;
    float lineWidth = 0;
    size_t i = 0;
    while (i < glyphs.size()) {
        char32_t cp = glyphs[i].cp;
        // The newline belongs to neither span. A text that ends in one therefore gets an empty
        // last line.
        if (cp == U'\n') {
            lines.push_back({lineStart, i});
            lineStart = ++i;
            lineWidth = 0;
            continue;
        }
        size_t end = i + 1;
        if (!IsSpace(cp) && !utf8::IsWide(cp)) {
            while (end < glyphs.size() && glyphs[end].cp != U'\n' && !IsSpace(glyphs[end].cp) &&
                   !utf8::IsWide(glyphs[end].cp))
                ++end;
        }
        float w = measure.Width(i, end);
        // The test on lineWidth keeps a word wider than the box on a line of its own, overflowing,
        // instead of putting an empty line before it. A space does not start a new line. With a
        // maximum of 100, a word of 60, a space of 5 and a word of 50 reach 115, so the second
        // word moves down and the space is trimmed from the first line. The 0.01 absorbs float
        // rounding.
        if (wrap && lineWidth > 0 && lineWidth + w > maxWidth + 0.01f && !IsSpace(cp)) {
            // Trailing spaces do not count against the line.
            size_t lineEnd = i;
            while (lineEnd > lineStart && IsSpace(glyphs[lineEnd - 1].cp))
                --lineEnd;
            lines.push_back({lineStart, lineEnd});
            lineStart = i;
            lineWidth = 0;
        }
        lineWidth += w;
        i = end;
    }
    // Runs for empty input too, so there is at least one span and an empty text still has one
    // line.
    lines.push_back({lineStart, glyphs.size()});
    return lines;
}

}  // namespace

std::string StripRichText(std::string_view text) {
    std::vector<Glyph> glyphs;
    std::vector<Style> styles;
    // Uses the layout's own parser, so tags it would show as text stay here as well. The style
    // values do not affect the result.
    Parse(text, true, Style{1, Color{}, false, false}, glyphs, styles);
    std::string out;
    for (auto& g : glyphs)
        utf8::Append(out, g.cp);
    return out;
}

TextLayout LayoutText(const TextLayoutRequest& req, const TextMeasurer& measurer) {
    TextLayout layout;
    layout.fontSize = req.fontSize;
    std::vector<Glyph> glyphs;
    std::vector<Style> styles;
    Parse(req.text, req.richText,
          Style{static_cast<float>(req.fontSize), req.color, req.bold, false}, glyphs, styles);
    Measure measure(measurer, glyphs, styles);
    std::vector<Span> spans = BreakLines(glyphs, measure, req.wrap, req.box.width);

    float y = 0;
    for (const Span& span : spans) {
        TextLine line;
        // Starting from the base size gives empty lines a height and keeps smaller tagged text
        // from shrinking a line; a larger run raises it.
        float maxSize = static_cast<float>(req.fontSize);
        size_t i = span.begin;
        while (i < span.end) {
            size_t j = i;
            while (j < span.end && glyphs[j].style == glyphs[i].style)
                ++j;
            const Style& s = styles[glyphs[i].style];
            TextRun run{{}, s.size, s.color, s.bold, s.italic, 0};
            for (size_t k = i; k < j; ++k)
                utf8::Append(run.text, glyphs[k].cp);
            run.width = measurer.Width(run.text, s.size);
            line.width += run.width;
            maxSize = std::max(maxSize, s.size);
            line.runs.push_back(std::move(run));
            i = j;
        }
        line.height = measurer.LineHeight(maxSize) * req.lineSpacing;
        // Drops this line and those after it, leaving y as the height of the kept lines. If even
        // the first line is too tall, the layout has no lines.
        if (req.truncate && y + line.height > req.box.height + 0.01f) break;
        line.topLeft.y = y;
        y += line.height;
        layout.lines.push_back(std::move(line));
    }

    // Place the block and each line by the alignment; y grows downwards until here.
    int a = static_cast<int>(req.alignment);
    // Relies on TextAnchor listing three columns per row, from the top: MiddleRight is 5, giving
    // column 2 and row 1.
    int column = a % 3, row = a / 3;
    float blockTop = req.box.yMax();
    // A block 40 high in a box of 100 starts 30 below the top. One of 140 starts 20 above it and
    // overflows equally at both ends.
    if (row == 1) blockTop = req.box.yMax() - (req.box.height - y) * 0.5f;
    if (row == 2) blockTop = req.box.yMin() + y;
    for (TextLine& line : layout.lines) {
        float x = req.box.xMin();
        if (column == 1) x = req.box.xMin() + (req.box.width - line.width) * 0.5f;
        if (column == 2) x = req.box.xMax() - line.width;
        // Until now topLeft.y held the distance down from the block's top; here it becomes a
        // position with y upwards.
        line.topLeft = {x, blockTop - line.topLeft.y};
    }
    return layout;
}

void Text::setText(std::string_view utf8) {
    if (utf8 == text_) return;
    VisibleChanges::Mark();
    if (!utf8::IsValid(utf8)) {
        Log::Warning("text on '" + gameObject().name() +
                     "' is not valid UTF-8; bad bytes replaced");
        text_ = utf8::Sanitize(utf8);
        return;
    }
    text_ = std::string(utf8);
}

void Text::setBestFit(bool on, int minSize, int maxSize) {
    VisibleChanges::Mark();
    bestFit_ = on;
    // Keeps 1 <= min <= max, which the size search in Layout needs to have a valid range.
    bestFitMin_ = std::max(1, minSize);
    bestFitMax_ = std::max(bestFitMin_, maxSize);
}

TextLayout Text::Layout(const TextMeasurer* measurer) const {
    const TextMeasurer& m = measurer ? *measurer : TextMeasurer::Current();
    TextLayoutRequest req;
    req.text = text_;
    req.fontSize = fontSize_;
    req.color = color();
    req.richText = richText_;
    req.bold = bold_;
    req.lineSpacing = lineSpacing_;
    req.wrap = horizontalOverflow_ == HorizontalOverflow::Wrap;
    req.truncate = verticalOverflow_ == VerticalOverflow::Truncate;
    req.alignment = alignment_;
    RectTransform* rt = rectTransform();
    req.box = rt ? rt->rect() : Rect{};
    if (!bestFit_) return LayoutText(req, m);

    // Largest size that fits both ways, searched by halving.
    auto fits = [&](int size) {
        TextLayoutRequest r = req;
        r.fontSize = size;
        // With truncation on, lines that do not fit would be missing from the sum and too large a
        // size would pass.
        r.truncate = false;
        TextLayout l = LayoutText(r, m);
        float h = 0;
        for (auto& line : l.lines) {
            if (line.width > req.box.width + 0.01f) return false;
            h += line.height;
        }
        return h <= req.box.height + 0.01f;
    };
    int lo = bestFitMin_, hi = bestFitMax_;
    while (lo < hi) {
        // Rounds up so the range shrinks on each pass: with 10 and 11 left, rounding down would
        // try 10 again without end. From 10 to 40 the first try is 25.
        int mid = (lo + hi + 1) / 2;
        if (fits(mid)) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    // If no tried size fits, this is the minimum, which was not tested itself; the overflow
    // settings then decide what shows. Sizes set by tags are absolute and do not change with it.
    req.fontSize = lo;
    return LayoutText(req, m);
}

Vector2 Text::PreferredSize(const TextMeasurer* measurer) const {
    const TextMeasurer& m = measurer ? *measurer : TextMeasurer::Current();
    TextLayoutRequest req;
    req.text = text_;
    req.fontSize = fontSize_;
    req.richText = richText_;
    req.lineSpacing = lineSpacing_;
    // Without wrapping, lines end just at newlines, so the unset box does not affect the sizes.
    // Bold is left out because the measurer receives only text and size.
    req.wrap = false;
    req.truncate = false;
    TextLayout l = LayoutText(req, m);
    Vector2 size{0, 0};
    for (auto& line : l.lines) {
        size.x = std::max(size.x, line.width);
        size.y += line.height;
    }
    return size;
}

}  // namespace engine
