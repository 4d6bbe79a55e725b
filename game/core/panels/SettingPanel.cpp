/*
 * Runs the settings pop-up: two switches, two links and the close button. The stored values read
 * against their names, since 1 means off and anything else counts as on. A switch press stores the
 * flipped value first, and the knob is then placed from the stored value, so the picture follows
 * the data. OnEnter and OnExit pair the pop animation with the banner ad.
 */
#include "game/core/panels/SettingPanel.h"

#include "engine/base/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/SoundClips.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/PanelBinding.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/sdk/RuxAppApi.h"
#include "game/platform/services/PlatformServices.h"

namespace game {
namespace {

engine::Button* ButtonAt(engine::GameObject& root, std::string_view path) {
    engine::GameObject* o = ChildAt(root, path);
    return o ? o->GetComponent<engine::Button>() : nullptr;
}

// Moves the knob and colours the switch's track: blue while on, the disabled grey while off.
void MoveKnob(engine::GameObject* knob, int storedOff) {
    if (!knob) return;
    // The track is the knob's parent and changes colour at once, while the knob slides for 0.2
    // seconds.
    if (engine::Transform* track = knob->transform().parent()) {
        if (auto* image = track->gameObject().GetComponent<engine::Image>())
            image->setColor(storedOff == 1 ? look::kGrey : look::kBlue);
    }
    // A slide still running from an earlier press is stopped, or two tweens would pull the same x
    // to different ends.
    engine::Tween::Kill(knob->transform());
    engine::Tween::LocalMoveX(knob->transform(), KnobX(storedOff), 0.2f)
        .SetEase(engine::Ease::OutBack);
}

// 0 and 1 swap; a damaged value (anything but 1 counts as on) becomes off.
int Flipped(int storedOff) {
    return storedOff == 1 ? 0 : 1;
}

void Click() {
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI(clips::kClick, 1);
}

}  // namespace

SettingPanel::SettingPanel() {
    showBanner = [] {
        if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowBanner();
    };
    closeBanner = [] {
        if (QvAdManager* ads = QvAdManager::Instance()) ads->CloseBanner();
    };
}

void SettingPanel::Awake() {
    Bind();
}

void SettingPanel::Bind() {
    // Both Awake and OnEnter call this, and whichever runs first does the work. Without the flag
    // each listener would be added twice, and one press would flip a switch and flip it straight
    // back.
    if (bound_) return;
    bound_ = true;
    engine::GameObject& root = gameObject();
    closeBtn = ButtonAt(root, "Root/CloseBtn");
    changeSound = ButtonAt(root, "Root/SoundRow/Switch");
    changeMusic = ButtonAt(root, "Root/MusicRow/Switch");
    soundOpen = ChildAt(root, "Root/SoundRow/Switch/Knob");
    musicOpen = ChildAt(root, "Root/MusicRow/Switch/Knob");
    if (engine::GameObject* content = ChildAt(root, "Root")) pop = FadePop(root, *content);
    if (closeBtn) closeBtn->onClick().AddListener([this] { CloseBtnClick(); });
    if (changeSound) changeSound->onClick().AddListener([this] { ChangeSound(); });
    if (changeMusic) changeMusic->onClick().AddListener([this] { ChangeMusic(); });
    BindButton(root, "Root/Links/UserAgreement", [this] { yhxy(); });
    BindButton(root, "Root/Links/PrivacyPolicy", [this] { yszc(); });
}

void SettingPanel::OnEnter() {
    // The panel may be entered before its Awake has run, and the lines below need the knobs and
    // the pop.
    Bind();
    gameObject().SetActive(true);
    // The knobs are set from the stored values at each opening, so changes made while the panel
    // was closed show up.
    SyncSoundBtnState();
    SyncMusicBtnState();
    pop.Enter();
    if (showBanner) showBanner();
}

void SettingPanel::OnExit() {
    // Exit stands first so that it runs even without a banner function; the banner is closed only
    // when it returns true.
    if (pop.Exit() && closeBanner) closeBanner();
}

void SettingPanel::SyncSoundBtnState() {
    MoveKnob(soundOpen.get(), GameData::SoundOpen());
}

void SettingPanel::SyncMusicBtnState() {
    MoveKnob(musicOpen.get(), GameData::MusicOpen());
}

void SettingPanel::ChangeSound() {
    // Stored before the click below, so the click already follows the new setting.
    GameData::setSoundOpen(Flipped(GameData::SoundOpen()));
    SyncSoundBtnState();
    Click();  // silent when sound has just been switched off
}

void SettingPanel::ChangeMusic() {
    GameData::setMusicOpen(Flipped(GameData::MusicOpen()));
    SyncMusicBtnState();
    Click();
    SoundControl* sound = SoundControl::Instance();
    // Without a sound service the choice is still stored and shown; only the playback is left
    // alone.
    if (!sound) return;
    // Asked after the new value is stored, so it decides between stopping the music and starting
    // the main tune.
    if (MusicIsOff()) {
        sound->StopBG();
    } else {
        sound->PlaySoundBG(clips::kMainMusic, 1);
    }
}

void SettingPanel::CloseBtnClick() {
    Click();
    OnExit();
}

void SettingPanel::yhxy() {
    rux::tools::hostkit::AppHelper::LoadUrl(platform::Settings().userAgreementUrl);
}

void SettingPanel::yszc() {
    rux::tools::hostkit::AppHelper::LoadUrl(platform::Settings().privacyPolicyUrl);
}

}  // namespace game
