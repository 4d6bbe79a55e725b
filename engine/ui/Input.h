#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

enum class KeyCode {
    None,
    Space,
    Escape,
    Return,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    F11,
    F12,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Count
};

// The keyboard and pointer as this frame saw them. The window (or a script, or a test) feeds it
// once per frame: BeginFrame clears the edges of the last frame, then the Feed calls report what
// happened. A press and a release within one frame both count: GetKeyDown and GetKeyUp are both
// true. Pointer positions are screen pixels with the origin at the lower-left corner, y up.
//
// While a text field holds the keyboard (CaptureText), presses of the keys that type (Space,
// letters, digits) reach it as typed text only: they are no key presses, so the race button and
// the developer keys stay quiet while the player types. Their releases still count; Escape,
// Return, Backspace and the other keys are unchanged.
class Input {
  public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    // Text typed this frame (UTF-8).
    static const std::string& inputString();

    // This frame's editing, in the order it came: typed text, Backspace presses (auto-repeats
    // of a held Backspace included) and Return presses. A text field plays it in that order, so
    // several keys typed within one frame keep their order.
    struct TextEdit {
        enum Kind { Text, Backspace, Return } kind;
        std::string text;  // the typed text of a Text edit
    };
    static const std::vector<TextEdit>& textEdits();

    // The mouse wheel this frame, in notches: y above 0 is away from the player (up), x above 0
    // to the right.
    static Vector2 mouseScrollDelta();

    // The keyboard held by a text field (any pointer that names it), or none.
    static void CaptureText(const void* owner);
    // Ends the capture when `owner` holds it.
    static void ReleaseText(const void* owner);
    static bool textCaptured();

    // The primary pointer's changes this frame, in order, for the event system.
    struct PointerChange {
        enum Kind { Down, Move, Up } kind;
        Vector2 position;
    };
    static const std::vector<PointerChange>& pointerChanges();

    static void BeginFrame();
    static void FeedKey(KeyCode key, bool down);
    static void FeedMouseButton(int button, bool down);
    static void FeedMousePosition(Vector2 position);
    static void FeedText(std::string_view utf8);
    // A held key's auto-repeat: no new press, but a held Backspace goes on deleting.
    static void FeedKeyRepeat(KeyCode key);
    static void FeedScroll(Vector2 notches);
    // A press and release of the primary pointer at one point, within this frame.
    static void FeedTap(Vector2 position);
    // Back to nothing held and no capture (tests, focus loss).
    static void Reset();
};

}  // namespace engine
