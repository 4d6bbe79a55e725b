/*
 * Runs the settings pop-up: Bind finds the controls by their template paths, OnEnter brings the
 * knobs in line with the stored settings and plays the entry, and each switch flips its setting
 * and slides its knob. The stored values are inverted against their names: in "SoundOpen" and
 * "MusicOpen" 1 means off, and a missing value reads as 0, which is on. The banner shows while the
 * panel is open.
 */
#include "game/core/SettingPanel.h"

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/SoundControl.h"
#include "game/core/Tweening.h"
#include "game/platform/PlatformServices.h"
#include "game/platform/QvAdManager.h"
#include "game/platform/RuxAppApi.h"

namespace game {
namespace {

// A missing child is logged and comes back as null; the callers test for it, so the other controls
// still work.
engine::GameObject* Child(engine::GameObject& root, std::string_view path) {
    engine::Transform* t = root.transform().Find(path);
    if (!t) engine::Log::Error("SettingPanel template lacks " + std::string(path));
    return t ? &t->gameObject() : nullptr;
}

PressButton* ButtonAt(engine::GameObject& root, std::string_view path) {
    engine::GameObject* o = Child(root, path);
    return o ? o->GetComponent<PressButton>() : nullptr;
}

void MoveKnob(engine::GameObject* knob, int storedOff) {
    if (!knob) return;
    // Quick taps would otherwise leave two tweens pulling the knob to opposite ends. The new one
    // starts from wherever the knob is now.
    KillTweens(*knob, &knob->transform());
    engine::Ref<engine::GameObject> ref(knob);
    StartTween(*knob, {.target = &knob->transform(),
                       .from = knob->transform().localPosition().x,
                       .to = KnobX(storedOff),
                       .duration = 0.2f,
                       .ease = Ease::OutBack,
                       .unscaled = false,
                       .apply =
                           [ref](float x) {
                               if (!ref) return;
                               // Reads the position afresh and replaces x alone, so y and z keep
                               // their values.
                               auto p = ref->transform().localPosition();
                               p.x = x;
                               ref->transform().setLocalPosition(p);
                           },
                       .onComplete = {}});
}

// 0 and 1 swap; a damaged value (anything but 1 counts as on) becomes off.
int Flipped(int storedOff) {
    return storedOff == 1 ? 0 : 1;
}

void Click() {
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("umenucl01", 1);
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

// Called from both Awake and OnEnter, and whichever comes first does the work. Without the flag
// each button would get its listener twice, and one tap would flip a setting and flip it straight
// back.
void SettingPanel::Bind() {
    if (bound_) return;
    bound_ = true;
    engine::GameObject& root = gameObject();
    closeBtn = ButtonAt(root, "Root/CloseBtn");
    changeSound = ButtonAt(root, "Root/SoundRow/Switch");
    changeMusic = ButtonAt(root, "Root/MusicRow/Switch");
    soundOpen = Child(root, "Root/SoundRow/Switch/Knob");
    musicOpen = Child(root, "Root/MusicRow/Switch/Knob");
    // Until this assignment `pop` has no panel, and its Enter and Exit do nothing.
    if (engine::GameObject* content = Child(root, "Root")) pop = FadePop(root, *content);
    if (closeBtn) closeBtn->AddListener([this] { CloseBtnClick(); });
    if (changeSound) changeSound->AddListener([this] { ChangeSound(); });
    if (changeMusic) changeMusic->AddListener([this] { ChangeMusic(); });
    if (auto* b = ButtonAt(root, "Root/Links/UserAgreement")) b->AddListener([this] { yhxy(); });
    if (auto* b = ButtonAt(root, "Root/Links/PrivacyPolicy")) b->AddListener([this] { yszc(); });
}

void SettingPanel::OnEnter() {
    Bind();
    gameObject().SetActive(true);
    // The settings are read on each opening, so a change made elsewhere shows. The entry's KillAll
    // touches only the fade and the content's scale, so these knob tweens keep running.
    SyncSoundBtnState();
    SyncMusicBtnState();
    pop.Enter();
    if (showBanner) showBanner();
}

void SettingPanel::OnExit() {
    // A second close during the 0.2 s exit is refused by the pop, so the banner is closed once per
    // exit.
    if (pop.Exit() && closeBanner) closeBanner();
}

void SettingPanel::SyncSoundBtnState() {
    MoveKnob(soundOpen.get(), engine::PlayerPrefs::GetInt("SoundOpen", 0));
}

void SettingPanel::SyncMusicBtnState() {
    MoveKnob(musicOpen.get(), engine::PlayerPrefs::GetInt("MusicOpen", 0));
}

void SettingPanel::ChangeSound() {
    engine::PlayerPrefs::SetInt("SoundOpen", Flipped(engine::PlayerPrefs::GetInt("SoundOpen", 0)));
    SyncSoundBtnState();
    Click();  // silent when sound has just been switched off
}

// The new value is stored before MusicIsOff is asked. Without a SoundControl the setting and the
// knob still change, and only the playback is left alone.
void SettingPanel::ChangeMusic() {
    engine::PlayerPrefs::SetInt("MusicOpen", Flipped(engine::PlayerPrefs::GetInt("MusicOpen", 0)));
    SyncMusicBtnState();
    Click();
    SoundControl* sound = SoundControl::Instance();
    if (!sound) return;
    if (MusicIsOff()) {
        sound->StopBG();
    } else {
        sound->PlaySoundBG("tunewell-dance", 1);
    }
}

void SettingPanel::CloseBtnClick() {
    // Comes before OnExit, so a tap clicks even when the exit is refused.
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
