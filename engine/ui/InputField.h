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
// points), not bytes.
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
    std::string text_;
    int characterLimit_ = 0;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    UiEvent<const std::string&> onValueChanged_, onSubmit_, onEndEdit_;
};

}  // namespace engine
