/*
 * Runs a text field from focus to submit. Activation captures the keyboard and restarts the
 * caret's blink; Update then plays the frame's edits onto a copy of the text and commits the
 * result through Set, which cleans, limits, displays and notifies. Deactivation releases the
 * keyboard and reports the end of the edit. PlaceCaret is called after text and focus changes and
 * on each focused Update, since blinking depends on the time.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Utf8.h"

namespace engine {

InputField::~InputField() {
    // Input holds only the address, so without this the keyboard would stay captured by a
    // destroyed field.
    Input::ReleaseText(this);
}

void InputField::setText(std::string_view utf8) {
    Set(utf8, true);
}

void InputField::SetTextWithoutNotify(std::string_view utf8) {
    Set(utf8, false);
}

void InputField::Set(std::string_view utf8, bool notify) {
    // Works on a copy, which matters because setCharacterLimit passes text_ itself.
    std::string value = utf8::Sanitize(utf8);
    if (value.size() != utf8.size() || value != utf8)
        Log::Warning("input field '" + gameObject().name() + "': malformed UTF-8 replaced");
    if (characterLimit_ > 0 && utf8::Length(value) > static_cast<size_t>(characterLimit_))
        value = utf8::Prefix(value, characterLimit_);
    // Compared after cleaning and cutting, so typing beyond the limit causes no redraw or event.
    if (value == text_) return;
    text_ = std::move(value);
    Show();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = limit > 0 ? limit : 0;
    // A lower limit cuts the present text at once and notifies if it changed.
    Set(text_, true);
}

void InputField::setTextComponent(Text* t) {
    textComponent_ = Ref<Text>(t);
    // What the player types is shown as typed: "<b>" is three characters, not bold.
    if (t) t->setRichText(false);
    Show();
}

void InputField::setCaret(Graphic* g) {
    caret_ = Ref<Graphic>(g);
    PlaceCaret();
}

void InputField::setPlaceholder(Graphic* g) {
    placeholder_ = Ref<Graphic>(g);
    Show();
}

void InputField::Show() {
    if (Text* t = textComponent_.get()) t->setText(text_);
    if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
    PlaceCaret();
}

void InputField::PlaceCaret() {
    Text* text = textComponent_.get();
    if (focused_ && !caret_ && text) {
        Image& bar = ui::AddImage(gameObject(), "Caret", {3, text->fontSize() * 1.1f}, {0, 0},
                                  text->color());
        // The bar must not take presses meant for the field.
        bar.setRaycastTarget(false);
        caret_ = Ref<Graphic>(&bar);
    }
    Graphic* caret = caret_.get();
    if (!caret) return;
    const double shown = Time::unscaledTime() - focusedAt_;
    // With 0.53 per half, 0.6 seconds is in the hidden half, while 1.2 wraps to 0.14 and shows.
    const bool on = focused_ && std::fmod(shown, 2 * kCaretBlink) < kCaretBlink;
    caret->setEnabled(on);
    RectTransform* textRect = text ? RectTransform::Of(text->gameObject()) : nullptr;
    RectTransform* caretRect = RectTransform::Of(caret->gameObject());
    Transform* parent = caret->transform().parent();
    // A hidden caret needs no position; it is placed again when it next shows.
    if (!on || !textRect || !caretRect || !parent) return;
    // The end of the last line, in the text's rectangle; an empty text's start by its alignment.
    const Rect box = textRect->rect();
    Vector2 end{box.center().x, box.center().y};
    const TextLayout layout = text->Layout();
    if (!layout.lines.empty()) {
        const TextLine& last = layout.lines.back();
        // Two units past the line's end and halfway down its height.
        end = {last.topLeft.x + last.width + 2, last.topLeft.y - last.height / 2};
    } else {
        // Remainder 0 is left and 2 is right; 1 keeps the centre set above.
        const int column = static_cast<int>(text->alignment()) % 3;
        if (column == 0) end.x = box.xMin();
        if (column == 2) end.x = box.xMax();
    }
    const Vector3 world = text->transform().TransformPoint({end.x, end.y, 0});
    const Vector3 local = parent->InverseTransformPoint(world);
    // The anchored position counts from the anchors' point, where the caret's local position
    // less its anchored position lies.
    caretRect->Sync();
    const Vector3 at = caret->transform().localPosition();
    // If the caret sits at local x 40 with anchored x 10, the anchors' point is 30, so a target of
    // 100 needs an anchored x of 70.
    const Vector2 from = Vector2{at.x, at.y} - caretRect->anchoredPosition();
    caretRect->setAnchoredPosition({local.x - from.x, local.y - from.y});
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // Activating a field that already has focus leaves the blink's phase alone.
    if (!focused_) focusedAt_ = Time::unscaledTime();
    focused_ = true;
    Input::CaptureText(this);
    PlaceCaret();
}

void InputField::DeactivateInputField() {
    // Ends each edit once: submit, deselection and disabling may all arrive here, and the flag is
    // cleared before handlers run, so a nested call returns.
    if (!focused_) return;
    focused_ = false;
    Input::ReleaseText(this);
    PlaceCaret();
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
    // A field made non-interactable during an edit gives up the keyboard before this frame's edits
    // are applied.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Collecting changes in a copy gives at most one onValueChanged per Update, however many edits
    // came.
    std::string next = text_;
    size_t length = utf8::Length(next);
    bool submit = false;
    for (const Input::TextEdit& edit : Input::textEdits()) {
        if (edit.kind == Input::TextEdit::Return) {
            submit = true;
            // Edits after Return in the same frame are discarded.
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
            // Leaves only this piece of text; a later Backspace can make room for more.
            if (characterLimit_ > 0 && length >= static_cast<size_t>(characterLimit_)) break;
            utf8::Append(next, cp);
            ++length;
        }
    }
    if (next != text_) {
        focusedAt_ = Time::unscaledTime();  // the caret shows while the player types
        Set(next, true);
    }
    PlaceCaret();
    // Submitting waits until Set has stored the text, so handlers receive what was typed just
    // before Return.
    if (submit) {
        onSubmit_.Invoke(text_);
        DeactivateInputField();
    }
}

}  // namespace engine
