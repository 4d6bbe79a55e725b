#pragma once

#include <string>
#include <vector>

#include "engine/scene/VisibleChanges.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class TextMeasurer;

// Where a text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A piece of a line in one style. With rich text on, <size=N>, <color=#RRGGBB[AA]>, <b> and <i>
// tags set the style of what they enclose.
struct TextRun {
    std::string text;
    float fontSize = 0;
    Color color;
    bool bold = false;
    bool italic = false;
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
    float height = 0;
    Vector2 topLeft{0, 0};  // in the rectangle's local space
};

// The text broken into lines and placed, as the renderer draws it.
struct TextLayout {
    int fontSize = 0;  // after best fit
    std::vector<TextLine> lines;
};

// A UTF-8 text drawn in one font. Texts are shown exactly as given (Chinese included).
class Text : public Graphic {
  public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    const std::string& text() const { return text_; }
    void setText(std::string_view utf8);  // malformed bytes become U+FFFD, with a log line
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { VisibleChanges::Assign(fontSize_, size < 1 ? 1 : size); }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { VisibleChanges::Assign(alignment_, a); }
    bool richText() const { return richText_; }
    void setRichText(bool on) { VisibleChanges::Assign(richText_, on); }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { VisibleChanges::Assign(lineSpacing_, s); }
    HorizontalOverflow horizontalOverflow() const { return horizontalOverflow_; }
    void setHorizontalOverflow(HorizontalOverflow o) {
        VisibleChanges::Assign(horizontalOverflow_, o);
    }
    VerticalOverflow verticalOverflow() const { return verticalOverflow_; }
    void setVerticalOverflow(VerticalOverflow o) { VisibleChanges::Assign(verticalOverflow_, o); }
    bool bold() const { return bold_; }
    void setBold(bool on) { VisibleChanges::Assign(bold_, on); }

    // Best fit picks the largest size from min to max at which the text fits the rectangle.
    bool bestFit() const { return bestFit_; }
    void setBestFit(bool on, int minSize = 10, int maxSize = 40);
    int bestFitMin() const { return bestFitMin_; }
    int bestFitMax() const { return bestFitMax_; }

    // Lines and sizes in the current rectangle, measured by `measurer` (the installed one when
    // null).
    TextLayout Layout(const TextMeasurer* measurer = nullptr) const;
    // The width and height the text needs at its own font size, unwrapped.
    Vector2 PreferredSize(const TextMeasurer* measurer = nullptr) const;

  private:
    std::string text_;
    int fontSize_ = 32;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    float lineSpacing_ = 1;
    HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow_ = VerticalOverflow::Truncate;
    bool bold_ = false;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
};

// Breaks and places a text in a box; the engine of Text::Layout, usable on its own.
struct TextLayoutRequest {
    std::string text;
    int fontSize = 32;
    Color color;
    bool richText = true;
    bool bold = false;
    float lineSpacing = 1;
    bool wrap = true;
    bool truncate = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Rect box;
};
TextLayout LayoutText(const TextLayoutRequest& request, const TextMeasurer& measurer);
// The text without its rich-text tags.
std::string StripRichText(std::string_view text);

}  // namespace engine
