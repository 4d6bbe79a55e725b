/*
 * Keeps a toggle's flag, check graphic and group in step. Changes of state go through Set, which
 * may refuse, then stores the flag, updates the graphic, has the group turn the others off, and
 * notifies last. The group's calls come back into Set through setIsOn, so the order of these steps
 * matters.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::Register(Toggle& t) {
    for (auto& r : toggles_)
        if (r.get() == &t) return;
    toggles_.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    bool keep = allowSwitchOff_;
    // Without this, Set would refuse to turn off the last toggle still on.
    allowSwitchOff_ = true;
    for (Toggle* t : ActiveToggles())
        t->setIsOn(false);
    allowSwitchOff_ = keep;
}

void ToggleGroup::TurnOthersOff(Toggle& on) {
    // Iterates over a copy because setIsOn runs listeners, which may register or unregister
    // toggles.
    for (auto& r : std::vector<Ref<Toggle>>(toggles_)) {
        if (Toggle* t = r.get(); t && t != &on && t->isOn()) t->setIsOn(false);
    }
}

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.get()) g->Unregister(*this);
}

void Toggle::setGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->Unregister(*this);
    group_ = Ref<ToggleGroup>(g);
    if (!g) return;
    g->Register(*this);
    // Must follow Register: in a keep-one group, the toggle already on may go off only because
    // this one now counts as on.
    if (isOn_) g->TurnOthersOff(*this);
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = Ref<Graphic>(g);
    ShowCheck();
}

void Toggle::setIsOn(bool on) {
    Set(on, true);
}

// Silences this toggle's event only; toggles the group turns off still fire theirs.
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group_.get();
    // The last toggle on in a group that must keep one stays on.
    if (!on && isOn_ && g && !g->allowSwitchOff()) {
        bool othersOn = false;
        for (Toggle* t : g->ActiveToggles())
            othersOn |= t != this;
        if (!othersOn) return;
    }
    if (on == isOn_) return;
    // Stored before TurnOthersOff, so the others see this toggle on and are allowed to go off.
    isOn_ = on;
    ShowCheck();
    if (on && g) g->TurnOthersOff(*this);
    if (notify) onValueChanged_.Invoke(on);
}

void Toggle::ShowCheck() {
    if (Graphic* g = graphic_.get()) {
        Color tint = g->tint();
        tint.a = isOn_ ? 1.0f : 0.0f;
        g->setTint(tint);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

}  // namespace engine
