#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Random.h"
#include "engine/render/Bitmap.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Routine.h"
#include "game/core/util/Compose.h"
#include "game/core/util/MyExtension.h"
#include "game/core/util/TextForm.h"

namespace game {

// The helper library: tolerant parsers for the key-value store's texts, stricter parsers of
// vectors and lists, text formats and the countdown clock texts, random positions, scene
// setters, end-of-frame routines with screenshots, and file patterns below the data folder.
struct UtilTools {
    // ---- Numbers out of stored text: these never fail, bad text gives the default. ----

    // The trimmed text as a signed 64-bit decimal integer (optional sign, digits only); empty,
    // malformed or out-of-range text gives the default.
    static int64_t LongParse(std::string_view value, int64_t defaultValue);
    // As LongParse, 32-bit.
    static int IntParse(std::string_view value, int defaultValue);
    // As LongParse, a floating-point number (optional sign, fraction and exponent).
    static float FloatParse(std::string_view value, float defaultValue);
    // true/false in any letter case; else an integer, true only for 1; else the default.
    static bool BoolParse(std::string_view value, bool defaultValue);

    // ---- Texts cut into lists and maps. ----

    // Whether the text is empty (a missing text is).
    static bool isEmpty(std::string_view value) { return value.empty(); }
    // The pieces between every occurrence of `separator`, empty ones kept: "a,,b" gives "a",
    // "", "b" and "" gives one empty piece. The pieces view `text`.
    static std::vector<std::string_view> Split(std::string_view text, char separator);
    // The pieces between the commas, empty ones dropped; the empty text gives one empty piece.
    static std::vector<std::string> FormatStringDot(std::string_view text);
    // The same between semicolons.
    static std::vector<std::string> FormatStringDot1(std::string_view text);
    // "x,y,z;x,y,z": a vector for each ";" piece of at least three "," parts (empty pieces and
    // parts dropped), each part read with FloatParse (default 0); shorter pieces are skipped.
    static std::vector<engine::Vector3> FormatStringVector3(std::string_view text);

    using KeyNumbers = std::map<std::string, int, std::less<>>;
    using KeyTexts = std::map<std::string, std::string, std::less<>>;
    // Entries between `first` separators, each a key and a number between `second` separators
    // (empty pieces dropped throughout); an entry of fewer than two parts is skipped, the
    // number is read with IntParse (default 0), and a key met again adds its number.
    static KeyNumbers FormatKeyNumber(std::string_view text, char first, char second);
    // Entries "key;number" joined by ",".
    static KeyNumbers FormatKeyNumber(std::string_view text);
    static KeyNumbers FormatKeyNumberDot(std::string_view text);
    // Entries "key:number" joined by ",".
    static KeyNumbers FormatKeyNumberDot2(std::string_view text);
    static KeyNumbers FormatKeyNumberDot3(std::string_view text);
    // As FormatKeyNumber, the values kept as texts. A key met again holds the sum of both
    // values read as numbers (IntParse, default 0), as FormatKeyNumber keeps it.
    static KeyTexts FormatKeyString(std::string_view text, char splt1, char splt2);

    // ---- Vectors and lists of numbers, ","-separated: a wrong count of parts gives the
    // stated fallback; a part that is not a well-formed number does the same, with a log line.

    // Exactly two parts, else the zero vector.
    static engine::Vector2 ParseVector2(std::string_view text);
    // Exactly three parts, else the zero vector.
    static engine::Vector3 ParseVector3(std::string_view text);
    // Exactly four parts, else the zero vector.
    static engine::Vector4 ParseVector4(std::string_view text);
    // Exactly three parts give red, green and blue with alpha 1; anything else opaque white.
    static engine::Color ParseColor(std::string_view text);
    // Exactly three parts: `vector` set and true; else `vector` zero and false.
    static bool TryParseVector3(std::string_view text, engine::Vector3& vector);
    // Three parts set the first vector, six set both; any other count leaves both zero.
    static std::array<engine::Vector3, 2> Parse2Vector3(std::string_view text);
    // An even count of parts as rows of two, in order; empty text or an odd count gives none.
    static std::optional<std::vector<std::array<int, 2>>> ParseInts(std::string_view text);
    // `strScenePos` is a ","-separated list of triples name, x, z: the first triple named
    // `strScene` sets `pos` to (x, 0, z) (IntParse, default 0) and gives true. No match, or an
    // empty text, gives false with `pos` zero.
    static bool GetWorship(std::string_view strScene, std::string_view strScenePos,
                           engine::Vector3& pos);

    // ---- Text formats. ----

    // The composite format of the arguments: "{0}" stands for the first, and so on.
    template <class... Args>
    static std::string FormatWith(std::string_view format, const Args&... args) {
        return ComposeText(format, {ToText(args)...});
    }
    // A missing format is the caller's error: std::invalid_argument naming "format".
    template <class... Args>
    static std::string FormatWith(const char* format, const Args&... args) {
        if (format == nullptr) throw std::invalid_argument("format");
        return ComposeText(format, {ToText(args)...});
    }
    // "零" to "十" for 0 to 10; the empty text for any other number.
    static std::string ConvertNumToChar(int num);
    // "x,y,z" in the default text of each component.
    static std::string Vector3String(const engine::Vector3& vector);
    // `f` rounded to `count` decimals (0 to 15; others are taken as the nearest), halves to
    // even, in double precision.
    static float KeepFloat(float f, int count);
    // The largest number of as many decimal digits as the absolute value of `num` (7 gives 9,
    // -55 gives 99, 100 gives 999); 0 gives 0. Above the int range it gives the int maximum.
    static int GetStepMaxNum(int64_t num);
    // The text between the first "[url=" and the next "]", when a "[/url]" follows that "]";
    // else the empty text.
    static std::string GetUrlValue(std::string_view text);
    // The text without any "[url=" + GetUrlValue(text) + "][/url]".
    static std::string RemoveUrl(std::string_view text);
    // The text between the first "<color=#" and the next ">"; else the empty text.
    static std::string GetColorValue(std::string_view text);
    // Every colour tag "<color=#RRGGBBAA>" of the text with its alpha pair replaced by `alpha`.
    // Tags are taken in order while their value has exactly eight characters; the first one
    // that has not ends the list. An `alpha` that is not two characters changes nothing.
    static std::string ReplaceAlphaString(std::string_view text, std::string_view alpha);

    // ---- Clock texts of whole seconds. ----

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

    // ---- Lists, positions and scene objects. ----

    // Every element of `source` in a random order (each drawn uniformly among those left).
    template <class T>
    static std::vector<T> GetRandomList(const std::vector<T>& source,
                                        engine::Random& random = engine::Random::Shared()) {
        return MyExtension::GetRandomList(source, static_cast<int>(source.size()), random);
    }
    // Calls `callback` (when set) when every element of `loaded` is true; `iTotal` is unused.
    static void OnStringFileLoaded(const std::function<void()>& callback, int iTotal,
                                   std::span<const bool> loaded);
    // Quits the application through the platform's quit.
    static void QuitGame();
    // `pos` moved by a distance uniform in minDis..maxDis along forward turned by a whole
    // angle of 0 to 358 degrees about the vertical axis, then raised by 0.3.
    static engine::Vector3 GetRandomPos(const engine::Vector3& pos, float minDis, float maxDis,
                                        engine::Random& random = engine::Random::Shared());
    // `pos` plus (x, 0, z) turned by `qua`, raised by 0.3.
    static engine::Vector3 GetBoxObjectPos(const engine::Vector3& pos,
                                           const engine::Quaternion& qua, int z, int x);
    // As GetBoxObjectPos with x uniform in fminx..fmaxx (drawn first) and z in fminz..fmaxz.
    static engine::Vector3 GetBoxObjectRandomPos(const engine::Vector3& pos,
                                                 const engine::Quaternion& qua, float fminz,
                                                 float fmaxz, float fminx, float fmaxx,
                                                 engine::Random& random = engine::Random::Shared());
    // The product of the local scales of the object and all its ancestors; (1, 1, 1) for none.
    static engine::Vector3 GetScaleByParent(const engine::Transform* transform);
    // Sets the layer of `go` and of everything below it.
    static void SetLayer(engine::GameObject& go, int layer);
    // Every mesh renderer below `go` (itself and inactive objects included) whose material
    // names the program `strPrefix` or `strPrefix2` gets `shader` in its own material (the
    // shared one is left to the others). A missing shader logs "ChangeShader::LoadError" and
    // changes nothing; a missing object does nothing.
    static void ChangeShader(engine::GameObject* go, std::shared_ptr<const engine::Shader> shader,
                             std::string_view strPrefix, std::string_view strPrefix2);
    // Every particle system below `go` (itself and inactive objects included) stops emitting
    // and is no longer drawn. A missing object does nothing.
    static void HideParticles(engine::GameObject* go);

    // ---- Routines at the end of the frame (start them on a component). ----

    // Waits for the end of the current frame (once it is drawn), then calls `onWaitFrame`
    // (when set). A routine stopped before then calls nothing.
    static engine::Routine WaitForEndOfFrame(std::function<void()> onWaitFrame);
    // At the end of the current frame reads the screen's pixels inside `rt` into a new opaque
    // picture of the rectangle's size and hands it to `onCapture` (when set). Without a drawn
    // frame (headless) there is no picture and `onCapture` is not called.
    static engine::Routine CaptureScreenshot(engine::ScreenRect rt,
                                             std::function<void(const engine::Bitmap&)> onCapture);
    // Writes the picture as a PNG file at `path`, replacing any file there; false (and a log
    // line) when it cannot.
    static bool SaveScreenShot(const std::string& path, const engine::Bitmap& texture);

    // ---- File patterns below the game's data folder: "#" stands for one path part, "*" for
    // anything. ----

    // The regular expression ".*/" + pattern + "$" with every "#" made "[^/]+" and every "*"
    // ".*"; every other character stands for itself.
    static std::string ProcessWildcard(std::string_view pattern);
    // Each element replaced by its regular expression; returns the same list.
    static std::vector<std::string>& ProcessWildcard(std::vector<std::string>& patterns);
    // Each entry below the data folder, "/"-separated: a plain entry as the data folder joined
    // with it; a pattern as every file (isFullPath) or folder below the data folder joined with
    // the pattern's part before its first wildcard, searched recursively, that matches it. An
    // entry that leaves the data folder (an absolute path, a ".." part) is refused with a log
    // line, as is a pattern too long to match safely.
    static std::vector<std::string> ProcessBuildList(std::span<const std::string> paths,
                                                     bool isFullPath);
    // ProcessBuildList with isFullPath false.
    static std::vector<std::string> ProcessBuildArray(std::span<const std::string> paths);
};

}  // namespace game
