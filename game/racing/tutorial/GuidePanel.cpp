/*
 * Runs the first-race lesson as a small state machine over input and time scale. The buttons lead
 * from the first screen to the second and into a race; GameFail leads back to the second screen,
 * while GameSuccess just ends the lesson. During a race guideState holds the input being taught,
 * and Update pauses on the opposite input and resumes on the right one. GuideCount, raised at each
 * start, decides whether pauses happen at all. Pausing sets the global time scale, so what must
 * move meanwhile needs unscaled time.
 */
#include "game/racing/tutorial/GuidePanel.h"

#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Input.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/main/MainPanel.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hud/GamePanel.h"
#include "game/track/road/MapCreater.h"

namespace game {
namespace {

constexpr const char* kLeftHint = "放开手指向左走";
constexpr const char* kRightHint = "按住屏幕向右走";

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool on) {
    for (const auto& o : objects) {
        if (engine::GameObject* g = o.get()) g->SetActive(on);
    }
}

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}

int CurrentLevel() {
    GameData* profile = GameData::Instance();
    // With no profile this gives 1, so Update treats the race as the tutorial level.
    return profile ? profile->currentLevelID : 1;
}

MapCreater* Map() {
    GameController* hub = GameController::Instance();
    return hub ? hub->mapCreater.get() : nullptr;
}

GamePanel* Hud() {
    return UIManager::Instance().GetPanel<GamePanel>(PanelType::GamePanel);
}

// The car's one button: Space or the primary pointer.
bool Pressed() {
    return engine::Input::GetMouseButtonDown(0) ||
           engine::Input::GetKeyDown(engine::KeyCode::Space);
}
bool Released() {
    return engine::Input::GetMouseButtonUp(0) || engine::Input::GetKeyUp(engine::KeyCode::Space);
}

}  // namespace

void GuidePanel::Start() {
    // FirstGuideAnim calls this by hand, so it may run more than once; a second set of listeners
    // would make one click count twice.
    if (bound_) return;
    bound_ = true;
    if (engine::Button* play = playBtn.get())
        play->onClick().AddListener([this] { PlayBtnClick(); });
    if (anim2Objs.size() > kStartButtonIndex) {
        if (engine::GameObject* start = anim2Objs[kStartButtonIndex].get()) {
            if (auto* button = start->GetComponent<engine::Button>())
                button->onClick().AddListener([this] { GamePlayBtnClick(); });
        }
    }
}

void GuidePanel::FirstGuideAnim() {
    Start();
    gameObject().SetActive(true);
    if (engine::CanvasGroup* group = Cg.get()) {
        group->setAlpha(1);
        group->setBlocksRaycasts(true);
    }
    if (engine::Animation* a = anim.get()) a->Play("GuideAnim1");
}

void GuidePanel::PlayBtnClick() {
    isGameStart = false;
    isMouseDown = false;
    if (MapCreater* map = Map()) map->StarGame();
    if (auto* main = UIManager::Instance().GetPanel<MainPanel>(PanelType::MainPanel))
        main->HideMainPanel();
    if (SoundControl* sound = SoundControl::Instance()) sound->StopBG();
    if (anim2Objs.size() > kStartButtonIndex) Show(anim2Objs[kStartButtonIndex], false);
    if (engine::Animation* a = anim.get()) a->Play("GuideAnim2");
    ShowStartButtonLater();
}

void GuidePanel::ShowStartButtonLater() {
    StopCoroutine("StartButton");
    // The panel goes in as an argument because the coroutine keeps its own copy of it; a capture
    // would live in the lambda, which is gone before the wait ends.
    StartCoroutine("StartButton", [](GuidePanel* self) -> engine::Routine {
        co_await engine::wait::Seconds(kStartButtonDelay);
        if (self->anim2Objs.size() > kStartButtonIndex)
            Show(self->anim2Objs[kStartButtonIndex], true);
    }(this));
}

void GuidePanel::GamePlayBtnClick() {
    // The wait and the clip stop before the objects are hidden: the first would show the start
    // button again, and the second keys the active state of these objects.
    StopCoroutine("StartButton");
    if (engine::Animation* a = anim.get()) a->Stop("GuideAnim2");
    ShowAll(anim1Objs, false);
    ShowAll(anim2Objs, false);
    SetHint("");
    if (engine::Text* tip = gameTipTxt.get()) tip->gameObject().SetActive(true);
    if (engine::Image* picture = img.get()) picture->setEnabled(false);
    if (GamePanel* hud = Hud()) hud->OnEnter();
    if (MapCreater* map = Map()) map->StarGame();
    // StartGuide sees the count before it is raised: 0, 1 and 2 on the first three starts, so it
    // shows the left picture from the third. During the race the raised count applies, and pauses
    // begin with the second.
    StartGuide();
    ShowAll(guideTriggers, true);
    GuideCount += 1;
}

void GuidePanel::StartGuide() {
    guideState = GuideState::Left;
    SetHint(kLeftHint);
    isGameStart = true;
    if (GuideCount > 1) ShowPictures(true, false);
}

void GuidePanel::Update() {
    if (CurrentLevel() != 1) return;
    const float scale = engine::Time::timeScale();
    if (Pressed() && isGameStart) {
        isMouseDown = true;
        // This class sets the scale to 0 or 1, so the limits 0.1 and 0.9 just tell paused from
        // running.
        if (scale < 0.1f && guideState == GuideState::Right) Resume();
        if (guideState == GuideState::Left && engine::Time::timeScale() > 0.9f && GuideCount > 1)
            PauseWith(GuideState::Left);
    }
    if (Released() && isGameStart) {
        isMouseDown = false;
        // The scale is read anew here: when press and release fall in one frame while Left is
        // taught, the press pauses above and this release resumes at once.
        if (engine::Time::timeScale() < 0.1f && guideState == GuideState::Left) Resume();
        if (guideState == GuideState::Right && engine::Time::timeScale() > 0.9f && GuideCount > 1)
            PauseWith(GuideState::Right);
    }
}

void GuidePanel::Resume() {
    engine::Time::setTimeScale(1);
    if (engine::Text* tip = gameTipTxt.get()) engine::Tween::Kill(tip->transform());
    ShowPictures(false, false);
}

void GuidePanel::PauseWith(GuideState picture) {
    ShowPictures(picture == GuideState::Left, picture == GuideState::Right);
    engine::Time::setTimeScale(0);
    engine::Text* tip = gameTipTxt.get();
    if (!tip) return;
    // Without the kill and the reset a new pulse would start at the size the last one reached,
    // instead of growing from 1 to 1.2 in half a second.
    engine::Tween::Kill(tip->transform());
    tip->transform().setLocalScale(engine::Vector3(1));
    // The pulse runs on unscaled time: it moves while the game is paused.
    engine::Tween::Scale(tip->transform(), 1.2f, 0.5f)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetUpdate(true)
        .SetLink(*this);
}

void GuidePanel::ChangeGuideToLeft() {
    guideState = GuideState::Left;
    SetHint(kLeftHint);
    // At count 1 only the text changes. From 2 on the race stands still until Update sees a
    // release.
    if (GuideCount >= 2) {
        engine::Time::setTimeScale(0);
        ShowPictures(true, false);
    }
}

void GuidePanel::ChangeGuideToRight() {
    guideState = GuideState::Right;
    SetHint(kRightHint);
    if (GuideCount >= 2) {
        engine::Time::setTimeScale(0);
        ShowPictures(false, true);
    }
}

void GuidePanel::GameFail() {
    ShowAll(guideTriggers, false);
    isGameStart = false;
    isMouseDown = false;
    gameObject().SetActive(true);
    ShowAll(anim1Objs, false);
    ShowAll(anim2Objs, false);
    SetHint("");
    if (GamePanel* hud = Hud()) hud->OnExit();
    if (engine::CanvasGroup* group = Cg.get()) {
        group->setAlpha(1);
        group->setBlocksRaycasts(true);
    }
    if (engine::Image* picture = img.get()) picture->setEnabled(true);
    // The clip switches on both cards and the goal line but has no track for the start button,
    // which therefore stays hidden until the delay ends.
    if (engine::Animation* a = anim.get()) a->Play("GuideAnim2");
    if (anim2Objs.size() > kStartButtonIndex) Show(anim2Objs[kStartButtonIndex], false);
    ShowStartButtonLater();
    QvAdManager::LevelFail("level" + std::to_string(CurrentLevel()));
    ShowPictures(false, false);
}

void GuidePanel::GameSuccess() {
    if (engine::Text* tip = gameTipTxt.get()) tip->gameObject().SetActive(false);
    // The race is won: nothing is left to teach, and the finish shot that follows takes no
    // input (a press there would pause the game with the release picture).
    isGameStart = false;
    isMouseDown = false;
}

void GuidePanel::ShowPictures(bool left, bool right) {
    Show(guideImageLeft, left);
    Show(guideImageRight, right);
}

void GuidePanel::SetHint(const char* text) {
    engine::Text* tip = gameTipTxt.get();
    if (!tip) return;
    // A pulse left running would keep resizing the new text.
    engine::Tween::Kill(tip->transform());
    tip->transform().setLocalScale(engine::Vector3(1));
    tip->setText(text);
}

}  // namespace game
