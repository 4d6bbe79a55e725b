#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on; with switch-off not allowed, one stays on once any is.
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();

  private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    void TurnOthersOff(Toggle& on);
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

// An on/off widget; a click flips it. Its check graphic shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    ~Toggle() override;
    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* g);
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g);
    UiEvent<bool>& onValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData& e) override;

  private:
    void Set(bool on, bool notify);
    void ShowCheck();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
    UiEvent<bool> onValueChanged_;
};

}  // namespace engine
