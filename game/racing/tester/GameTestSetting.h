#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace game {

class UIManager;

// The tester panel: sets the profile's coins, diamonds, highest car level, level race and
// experience. Its button shows 1 s after the start when the remote configuration carries a test
// price above 0 (or when the program asks for it: `forceShow`), checked that once. Nothing is
// applied before the tutorial is done, from an empty form, or from a form with a text that is
// not a number; what is applied is saved at once. Enter in a field applies the form as the OK
// button does.
class GameTestSetting : public engine::Component {
  public:
    static constexpr float kShowDelay = 1;

    // Scene values, set by the template.
    engine::Ref<engine::Button> TestSettingBtn, okBtn, closeBtn;
    engine::Ref<engine::InputField> coinInput, diamondInput, maxCarInput, maxLevelInput,
        currentExpInput;
    engine::Ref<engine::GameObject> testSettingPanel;
    // Shows the button whatever the configuration says (a command-line switch).
    bool forceShow = false;

    // The panel manager, cached on first use.
    UIManager& UIMng();

    void Start() override;

    void TestSettingBtnClick();
    void OkBtnClick();
    void CloseBtnClick();

  private:
    UIManager* uimng = nullptr;
};

}  // namespace game
