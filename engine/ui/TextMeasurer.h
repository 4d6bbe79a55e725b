#pragma once

#include <memory>
#include <string_view>

namespace engine {

// Widths of texts at a font size, for best fit and line breaking. The default guesses from the
// glyph kind (a wide CJK glyph is as wide as the size, others 0.55 of it); the renderer installs
// one that asks the real font.
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    virtual float Width(std::string_view utf8, float fontSize) const;
    virtual float LineHeight(float fontSize) const { return fontSize * 1.2f; }

    // The measurer in use; Install(nullptr) brings back the default.
    static const TextMeasurer& Current();
    static void Install(std::shared_ptr<const TextMeasurer> measurer);
};

}  // namespace engine
