/*
 * Sums a guessed advance per code point and keeps one process-wide measurer that is never null, so
 * Current can dereference it unchecked.
 */
#include "engine/ui/TextMeasurer.h"

#include "engine/ui/Utf8.h"

namespace engine {

float TextMeasurer::Width(std::string_view text, float fontSize) const {
    float w = 0;
    for (char32_t cp : utf8::Decode(text))
        w += utf8::IsWide(cp) ? fontSize : 0.55f * fontSize;
    return w;
}

namespace {
std::shared_ptr<const TextMeasurer>& Slot() {
    static std::shared_ptr<const TextMeasurer> current = std::make_shared<TextMeasurer>();
    return current;
}
}  // namespace

const TextMeasurer& TextMeasurer::Current() {
    return *Slot();
}

// Replacing the measurer may destroy the old one, so don't keep Current's reference across this
// call.
void TextMeasurer::Install(std::shared_ptr<const TextMeasurer> measurer) {
    Slot() = measurer ? std::move(measurer) : std::make_shared<TextMeasurer>();
}

}  // namespace engine
