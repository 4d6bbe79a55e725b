/*
 * Keeps one process-wide record of keyboard, mouse and typed text, which the Feed calls write and
 * the getters read. Held keys and buttons, the pointer position and the text owner last across
 * frames, while edges, text, edits, scroll and pointer changes belong to one frame. BeginFrame
 * therefore has to run before a frame's Feed calls, or it wipes what they reported. Edges are
 * derived by comparing each report with the held state.
 */
#include "engine/ui/Input.h"

#include <array>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {
constexpr int kKeys = static_cast<int>(KeyCode::Count);
constexpr int kButtons = 3;

struct State {
    std::array<bool, kKeys> held{}, down{}, up{};
    std::array<bool, kButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    Vector2 mouse{0, 0};
    std::string text;
    std::vector<Input::TextEdit> edits;
    Vector2 scroll{0, 0};
    const void* textOwner = nullptr;
    std::vector<Input::PointerChange> changes;
};
State& S() {
    // Built on first use, so callers do not depend on static initialisation order.
    static State s;
    return s;
}
int Index(KeyCode k) {
    int i = static_cast<int>(k);
    // None and out-of-range codes become 0, which callers treat as no key.
    return i > 0 && i < kKeys ? i : 0;
}
bool ValidButton(int b) {
    return b >= 0 && b < kButtons;
}
// The keys whose presses type a character.
bool Types(KeyCode k) {
    return k == KeyCode::Space || (k >= KeyCode::A && k <= KeyCode::Z) ||
           (k >= KeyCode::Alpha0 && k <= KeyCode::Alpha9);
}
void AddEdit(State& s, KeyCode k) {
    if (k == KeyCode::Backspace) s.edits.push_back({Input::TextEdit::Backspace, {}});
    if (k == KeyCode::Return) s.edits.push_back({Input::TextEdit::Return, {}});
}
}  // namespace

bool Input::GetKey(KeyCode key) {
    int i = Index(key);
    return i && S().held[i];
}
bool Input::GetKeyDown(KeyCode key) {
    int i = Index(key);
    return i && S().down[i];
}
bool Input::GetKeyUp(KeyCode key) {
    int i = Index(key);
    return i && S().up[i];
}
bool Input::anyKeyDown() {
    for (bool d : S().down)
        if (d) return true;
    for (bool d : S().mouseDown)
        if (d) return true;
    return false;
}
bool Input::GetMouseButton(int b) {
    return ValidButton(b) && S().mouseHeld[b];
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && S().mouseDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && S().mouseUp[b];
}
Vector2 Input::mousePosition() {
    return S().mouse;
}
const std::string& Input::inputString() {
    return S().text;
}
const std::vector<Input::TextEdit>& Input::textEdits() {
    return S().edits;
}
Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}
void Input::CaptureText(const void* owner) {
    S().textOwner = owner;
}
void Input::ReleaseText(const void* owner) {
    // A field letting go late must not end a capture that another owner has since taken.
    if (S().textOwner == owner) S().textOwner = nullptr;
}
bool Input::textCaptured() {
    return S().textOwner != nullptr;
}
const std::vector<Input::PointerChange>& Input::pointerChanges() {
    return S().changes;
}

void Input::BeginFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.text.clear();
    s.edits.clear();
    s.scroll = {0, 0};
    s.changes.clear();
}

void Input::FeedKey(KeyCode key, bool down) {
    int i = Index(key);
    if (!i) return;
    State& s = S();
    // Only presses are dropped; a key held since before the capture must still be released.
    if (down && s.textOwner && Types(key)) return;
    // A repeated down report for a held key makes no new edge or edit.
    if (down && !s.held[i]) {
        s.down[i] = true;
        AddEdit(s, key);
    }
    if (!down && s.held[i]) s.up[i] = true;
    s.held[i] = down;
}

void Input::FeedMouseButton(int b, bool down) {
    if (!ValidButton(b)) return;
    State& s = S();
    if (down == s.mouseHeld[b]) return;
    (down ? s.mouseDown : s.mouseUp)[b] = true;
    s.mouseHeld[b] = down;
    // The position is stored with the change, so later moves in the frame do not alter where the
    // press happened.
    if (b == 0) s.changes.push_back({down ? PointerChange::Down : PointerChange::Up, s.mouse});
}

void Input::FeedMousePosition(Vector2 p) {
    State& s = S();
    if (p == s.mouse) return;
    s.mouse = p;
    s.changes.push_back({PointerChange::Move, p});
}

void Input::FeedText(std::string_view text) {
    if (text.empty()) return;
    State& s = S();
    std::string clean = utf8::Sanitize(text);
    s.text += clean;
    // The same cleaned text goes to both lists; only the edits keep its order relative to
    // Backspace and Return.
    s.edits.push_back({TextEdit::Text, std::move(clean)});
}

void Input::FeedKeyRepeat(KeyCode key) {
    State& s = S();
    if (Index(key) && s.held[Index(key)] && key == KeyCode::Backspace) AddEdit(s, key);
}

void Input::FeedScroll(Vector2 notches) {
    S().scroll += notches;
}

void Input::FeedTap(Vector2 p) {
    // The move comes first so that the press and release are recorded at this point.
    FeedMousePosition(p);
    FeedMouseButton(0, true);
    FeedMouseButton(0, false);
}

void Input::Reset() {
    // Also drops this frame's pending edges and edits and returns the pointer to (0, 0).
    S() = State();
}

}  // namespace engine
