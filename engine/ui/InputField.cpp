#include "engine/ui/InputField.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

InputField::~InputField() {
    Input::ReleaseText(this);
}

void InputField::setText(std::string_view utf8) {
    Set(utf8, true);
}

void InputField::SetTextWithoutNotify(std::string_view utf8) {
    Set(utf8, false);
}

void InputField::Set(std::string_view utf8, bool notify) {
    std::string value = utf8::Sanitize(utf8);
    if (value.size() != utf8.size() || value != utf8)
        Log::Warning("input field '" + gameObject().name() + "': malformed UTF-8 replaced");
    if (characterLimit_ > 0 && utf8::Length(value) > static_cast<size_t>(characterLimit_))
        value = utf8::Prefix(value, characterLimit_);
    if (value == text_) return;
    text_ = std::move(value);
    Show();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = limit > 0 ? limit : 0;
    Set(text_, true);
}

void InputField::setTextComponent(Text* t) {
    textComponent_ = Ref<Text>(t);
    Show();
}

void InputField::setPlaceholder(Graphic* g) {
    placeholder_ = Ref<Graphic>(g);
    Show();
}

void InputField::Show() {
    if (Text* t = textComponent_.get()) t->setText(text_);
    if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    Input::CaptureText(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    Input::ReleaseText(this);
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    std::string next = text_;
    size_t length = utf8::Length(next);
    bool submit = false;
    for (const Input::TextEdit& edit : Input::textEdits()) {
        if (edit.kind == Input::TextEdit::Return) {
            submit = true;
            break;
        }
        if (edit.kind == Input::TextEdit::Backspace) {
            if (!next.empty()) {
                next = utf8::DropLast(next);
                --length;
            }
            continue;
        }
        for (char32_t cp : utf8::Decode(edit.text)) {
            if (cp < 0x20 || cp == 0x7F) continue;
            if (characterLimit_ > 0 && length >= static_cast<size_t>(characterLimit_)) break;
            utf8::Append(next, cp);
            ++length;
        }
    }
    if (next != text_) Set(next, true);
    if (submit) {
        onSubmit_.Invoke(text_);
        DeactivateInputField();
    }
}

}  // namespace engine
