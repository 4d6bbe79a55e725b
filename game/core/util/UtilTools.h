#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "game/core/util/Compose.h"
#include "game/core/util/TextForm.h"

namespace game {

// Tolerant number parsers for the key-value store's texts, the countdown clock texts, the
// shared text concatenation and the layer setter.
struct UtilTools {
    // The trimmed text as a signed 64-bit decimal integer (optional sign, digits only); empty,
    // malformed or out-of-range text gives the default.
    static int64_t LongParse(std::string_view value, int64_t defaultValue);
    // As LongParse, 32-bit.
    static int IntParse(std::string_view value, int defaultValue);
    // As LongParse, a floating-point number (optional sign, fraction and exponent).
    static float FloatParse(std::string_view value, float defaultValue);
    // true/false in any letter case; else an integer, true only for 1; else the default.
    static bool BoolParse(std::string_view value, bool defaultValue);

    // "00:00" for 0 or less; mm:ss below an hour, else HH:mm:ss of the time of day (whole days
    // are not shown).
    static std::string TimeFormatWithoutHour(int sceond);
    // mm:ss or HH:mm:ss below a day; from a day on the days, "天", then HH:mm:ss. A negative
    // span reads "00:00".
    static std::string TimeFormatWitDay(int64_t sceond);
    // HH:mm:ss of the time of day; a negative span reads "00:00:00".
    static std::string TimeFormat(int sceond);

    // The texts of the arguments joined in order (numbers in their default text form).
    template <class... Args>
    static std::string StringBuilder(const Args&... args) {
        std::string text;
        ((text += ToText(args)), ...);
        return text;
    }

    // The composite format of the arguments: "{0}" stands for the first, and so on.
    template <class... Args>
    static std::string FormatWith(std::string_view format, const Args&... args) {
        return ComposeText(format, {ToText(args)...});
    }

    // Sets the layer of `go` and of everything below it.
    static void SetLayer(engine::GameObject& go, int layer);
};

}  // namespace game
