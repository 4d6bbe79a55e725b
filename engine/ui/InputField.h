#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

// A one-line UTF-8 text entry. Pressing it gives it the keyboard (Input's text capture, so
// typed letters and blanks press no keys meanwhile); it plays the frame's edits in order: typed
// text is added up to the length limit (control characters dropped), Backspace removes the last
// character, Return submits (onSubmit, then onEndEdit) and lets go of the keyboard. A press
// elsewhere ends the edit (onEndEdit) without a submit. The limit counts characters (code
// points), not bytes. The text component shows the text as typed (no markup), and while the
// field has the keyboard a blinking caret stands after the text's end: the one set, else a thin
// bar the field makes in its text's colour.
class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
  public:
    ~InputField() override;

    const std::string& text() const { return text_; }
    // Malformed bytes are replaced, the limit applied; onValueChanged runs on a change.
    void setText(std::string_view utf8);
    void SetTextWithoutNotify(std::string_view utf8);
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit);  // 0: none
    Text* textComponent() const { return textComponent_.get(); }
    void setTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(Graphic* g);
    Graphic* caret() const { return caret_.get(); }
    void setCaret(Graphic* g);
    // Half a blink: the caret's time shown, then hidden (unscaled seconds).
    static constexpr double kCaretBlink = 0.53;
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    UiEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UiEvent<const std::string&>& onSubmit() { return onSubmit_; }
    UiEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    void Update() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnSelect() override { ActivateInputField(); }
    void OnDeselect() override { DeactivateInputField(); }

  private:
    void Set(std::string_view utf8, bool notify);
    void Show();
    // Shows or hides the caret and puts it after the text's end.
    void PlaceCaret();
    std::string text_;
    int characterLimit_ = 0;
    bool focused_ = false;
    double focusedAt_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<Graphic> caret_;
    UiEvent<const std::string&> onValueChanged_, onSubmit_, onEndEdit_;
};

}  // namespace engine
