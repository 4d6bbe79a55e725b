#include "game/economy/rating/RedeemPanel.h"

#include <optional>
#include <utility>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Ease.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/StoredRecord.h"
#include "game/core/services/SoundClips.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/PanelBinding.h"
#include "game/core/ui/TipManager.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/platform/rating/GiftCodes.h"

namespace game {
namespace {

constexpr const char* kMarksKey = "REDEEM";

// The marks of the used kinds as stored, "nnn" before any. Damaged marks (another text, or a
// value of another kind) read as every kind used, so that no code pays twice; their text is kept
// aside and the marks are stored so, so that the next start finds them whole.
std::string StoredMarks() {
    const auto marks = stored_record::ReadText(
        kMarksKey,
        [](std::string_view stored) { return GiftCodes::NormaliseMarks(stored) == stored; },
        "not one mark per gift-code kind", "every kind counts as used");
    if (!marks.damaged) return marks.value.value_or(std::string(GiftCodes::kUnusedMarks));
    // Stored whole, so that the next start finds them so.
    const std::string whole = GiftCodes::NormaliseMarks(marks.stored);
    engine::PlayerPrefs::SetString(kMarksKey, whole);
    return whole;
}

}  // namespace

RedeemPanel* RedeemPanel::Instance() {
    return instance_.get();
}

void RedeemPanel::Awake() {
    instance_ = this;
    redeemFile = StoredMarks();
    redeemType.clear();
    for (char mark : redeemFile)
        redeemType.emplace_back(1, mark);
    if (engine::GameObject* panel = redeemPanel.get()) {
        BindButton(*panel, "Body/Redeem", [this] { RedeemBtnClick(); });
        BindButton(*panel, "Body/CloseBtn", [this] { RedeemPanelCloseClick(); });
    }
    // Enter in the field redeems as the button does. The dialog stays open for the next code,
    // so the field takes the keyboard back once the submit has let go of it.
    if (engine::InputField* input = redeemInput.get()) {
        input->onSubmit().AddListener([this](const std::string&) {
            refocus_ = true;
            RedeemBtnClick();
        });
        input->onEndEdit().AddListener([this](const std::string&) {
            if (!std::exchange(refocus_, false)) return;
            if (engine::InputField* field = redeemInput.get()) field->ActivateInputField();
        });
    }
}

void RedeemPanel::OnDestroy() {
    bgTween_.Kill();
    if (instance_.get() == this) instance_ = nullptr;
}

std::string RedeemPanel::Marks() const {
    std::string marks;
    for (const std::string& mark : redeemType)
        marks += mark;
    return marks;
}

void RedeemPanel::RedeemOpenBtnClick() {
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI(clips::kClick);
    engine::GameObject* panel = redeemPanel.get();
    if (!panel) {
        engine::Log::Warning("RedeemPanel: no gift-code dialog");
        return;
    }
    if (engine::InputField* input = redeemInput.get()) input->setText("");
    engine::GameObject* bg = redeemBg.get();
    if (bg) bg->transform().setLocalScale({0, 0, 0});
    panel->SetActive(true);
    panel->transform().SetAsLastSibling();
    bgTween_.Kill();
    if (bg) {
        bgTween_ =
            engine::Tween::Scale(bg->transform(), 1, kOpenSeconds).SetEase(engine::Ease::OutBack);
    }
}

void RedeemPanel::RedeemBtnClick() {
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI(clips::kClick);
    engine::InputField* input = redeemInput.get();
    if (!RedeemCode(input ? input->text() : std::string())) return;
    engine::GameObject* bg = redeemBg.get();
    CurrencyEffect::PlayEffect(redeemRewardType == 1 ? CurrencyEffect::CurrencyType::coin
                                                     : CurrencyEffect::CurrencyType::diamond,
                               kFlyCount, bg ? bg->transform().position() : engine::Vector3{}, 0);
}

bool RedeemPanel::RedeemCode(const std::string& code) {
    const GiftCodes::Check check = GiftCodes::CheckCode(code, Marks());
    if (check.kind == 0) {
        TipManager::Toast(check.refusal);
        return false;
    }
    const GiftCodes::Reward reward = GiftCodes::RewardOf(check.kind);
    redeemRewardType = reward.coins ? 1 : 2;
    TipManager::Toast(reward.toast);
    if (GameData* profile = GameData::Instance()) {
        if (reward.coins) {
            profile->coinNum += reward.amount;
        } else {
            profile->diamondsNum = profile->diamondsNum + engine::Decimal(reward.amount);
        }
    }
    redeemType[static_cast<size_t>(check.kind - 1)] = "y";
    redeemFile = Marks();
    engine::PlayerPrefs::SetString(kMarksKey, redeemFile);
    // The payment and the used mark reach the store in the same frame.
    if (GameData* profile = GameData::Instance()) profile->SaveData();
    engine::Log::Info("Gift code of kind " + std::to_string(check.kind) + " redeemed");
    return true;
}

void RedeemPanel::RedeemPanelCloseClick() {
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI(clips::kClick);
    engine::GameObject* bg = redeemBg.get();
    engine::Ref<engine::GameObject> panel = redeemPanel;
    bgTween_.Kill();
    if (!bg) {
        if (panel) panel->SetActive(false);
        return;
    }
    bgTween_ = engine::Tween::Scale(bg->transform(), 0, kOpenSeconds)
                   .SetEase(engine::Ease::InBack)
                   .OnComplete([panel] {
                       if (panel) panel->SetActive(false);
                   });
}

}  // namespace game
