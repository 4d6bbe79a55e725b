#pragma once

#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/ui/PopAnimation.h"

namespace game {

// The settings pop-up: a sound switch, a music switch, and links to the user agreement and
// the privacy policy. Its template is "UI/SettingPanel" (see PanelTemplates).
class SettingPanel : public BasePanel {
  public:
    void Awake() override;
    void OnEnter() override;
    void OnExit() override;

    void CloseBtnClick();
    void ChangeSound();
    void ChangeMusic();
    // Moves a knob to -50 (off) or +50 (on) in 0.2 s on the game clock.
    void SyncSoundBtnState();
    void SyncMusicBtnState();
    void yhxy();  // user agreement
    void yszc();  // privacy policy

    // The banner ad (the ad service's by default).
    std::function<void()> showBanner;
    std::function<void()> closeBanner;

    SettingPanel();

    engine::Ref<engine::Button> closeBtn, changeSound, changeMusic;
    engine::Ref<engine::GameObject> soundOpen, musicOpen;
    FadePop pop;

    static constexpr float kKnobOffX = -50;
    static constexpr float kKnobOnX = 50;

  private:
    void Bind();
    bool bound_ = false;
};

// The knob position of a switch whose stored value is `storedOff` (1 = off).
inline float KnobX(int storedOff) {
    return storedOff == 1 ? SettingPanel::kKnobOffX : SettingPanel::kKnobOnX;
}

}  // namespace game
