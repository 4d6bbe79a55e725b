#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/InputField.h"

namespace game {

// The gift-code dialog of the main screen: a code of one of three kinds pays 10,000 coins, 10
// diamonds or 20 diamonds, each kind once per install (game/platform/rating/GiftCodes.h has the
// rules). The marks of used kinds are kept under "REDEEM" ("nnn" at first, "y" once used);
// damaged marks count as every kind used.
class RedeemPanel : public engine::Component {
  public:
    // Scene values: the dialog, its background (the part that scales) and its input field.
    engine::Ref<engine::GameObject> redeemPanel, redeemBg;
    engine::Ref<engine::InputField> redeemInput;
    // The stored marks text and its letters, one per kind.
    std::string redeemFile;
    std::vector<std::string> redeemType;
    // The last paid kind's currency: 1 coins, 2 diamonds.
    int redeemRewardType = 0;

    static constexpr float kOpenSeconds = 0.2f;
    static constexpr int kFlyCount = 100;

    static RedeemPanel* Instance();

    // Opens the dialog with an empty field, its background growing in.
    void RedeemOpenBtnClick();
    // The redeem button, and Enter in the field: the field's code; a paid one flies its
    // currency from the dialog.
    void RedeemBtnClick();
    // Checks and pays a code; every refusal shows one toast and changes nothing.
    bool RedeemCode(const std::string& code);
    // The dialog shrinks away and hides.
    void RedeemPanelCloseClick();

    void Awake() override;
    void OnDestroy() override;

  private:
    std::string Marks() const;

    engine::Tween bgTween_;
    // Set by Enter in the field until its edit ends: the field is given the keyboard again.
    bool refocus_ = false;
    static inline engine::Ref<RedeemPanel> instance_;
};

}  // namespace game
