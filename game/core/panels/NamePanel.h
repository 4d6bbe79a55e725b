#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/InputField.h"

namespace game {

// The name form: a text field, a submit button and a random-name button.
class NamePanel : public engine::Component {
  public:
    engine::Ref<engine::InputField> inputField;

    // The interstitial ad (the ad service's by default). The shown name goes to the race hub
    // (core::SetPlayName).
    std::function<void()> showInsert;

    NamePanel();

    void Awake() override;
    void Start() override;

    // Stores the typed name unless it is empty, longer than kMaxNameCharacters or contains a
    // sensitive word; each refusal shows a toast and puts the stored name back.
    void Submit();
    // Draws one list name, shows it and stores it at once.
    void RandomName();

    static constexpr std::string_view kEmptyToast = "名字不能为空";
    static constexpr std::string_view kSensitiveToast = "名字包含敏感词汇";
    static constexpr std::string_view kTooLongToast = "名字太长了";
    // The longest name, in characters; the template's field stops typing there too.
    static constexpr int kMaxNameCharacters = 10;

  private:
    void Refuse(std::string_view toast);
    void PlayName(const std::string& name);
};

}  // namespace game
