/*
 * Takes the race screen from its start countdown to either a resumed race or the fail result,
 * partly in Update and partly in two coroutines. InitGrogress supplies the car, the end points and
 * the mode that the rest reads; OnEnter starts CountDown, which releases the cars and raises
 * isGameStart, and from then on Update writes the progress figure. DisplayContinuePanel replaces
 * that phase with a timed offer: ContinueCountDown closes the HUD into a fail unless Revive stops
 * it first. The flags isGameStart and isContinue carry the current phase between Update, the
 * coroutines and the revive button. The component at the end turns a pointer release over that
 * button into ContinueBtnClick.
 */
#include "game/racing/hud/GamePanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Input.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/SoundControl.h"
#include "game/core/services/TimerManager.h"
#include "game/core/ui/TipManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/MyExtension.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/store/HuaWeiVipController.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/racing/car/CarController.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hub/RaceExit.h"
#include "game/racing/world/CarChallengeControl.h"
#include "game/track/endless/EndLessMapCreater.h"
#include "game/track/road/MapCreater.h"
#include "game/track/road/StoredWallResults.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// A reference that is unset or whose object is gone is skipped, so callers need no check of their
// own.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& text, std::string_view value) {
    if (engine::Text* t = text.get()) t->setText(value);
}

// The hint's strip shows only with a hint in it.
void SetHint(const engine::Ref<engine::Text>& text, std::string_view value) {
    SetText(text, value);
    engine::Text* t = text.get();
    // The strip is found as the text's direct parent, so the label must stay an immediate child of
    // its background.
    engine::Transform* strip = t ? t->transform().parent() : nullptr;
    if (strip) strip->gameObject().SetActive(!value.empty());
}

// Without a profile the level counts as 1.
int CurrentLevel() {
    GameData* profile = GameData::Instance();
    return profile ? profile->currentLevelID : 1;
}

// The id passed to QvAdManager when a race starts or is given up: currentLevelID 7 gives "level7".
std::string LevelId() {
    return "level" + std::to_string(CurrentLevel());
}

MapCreater* Map(GameController* hub) {
    return hub ? hub->mapCreater.get() : nullptr;
}

}  // namespace

// The result can still be null when no hub exists, so callers test it.
GameController* GamePanel::GameContrl() {
    if (!gameController) gameController = GameController::Instance();
    return gameController.get();
}

// Only stores the race's data. The total length is not worked out here but at the end of
// CountDown, from these two points.
void GamePanel::InitGrogress(const engine::Vector3& startpos, const engine::Vector3& finishpos,
                             engine::GameObject& car, GameModel gamemodel) {
    SetText(grogressTxt, "");
    startPos = startpos;
    finishPos = finishpos;
    gameModel = gamemodel;
    carTrans = &car;
    carScript = car.GetComponent<CarController>();
}

void GamePanel::OnEnter() {
    if (SoundControl* sound = SoundControl::Instance()) sound->StopBG();
    // Must come before StartTimer, which does nothing while the object is inactive in the
    // hierarchy.
    gameObject().SetActive(true);
    StartTimer();
    SetHint(gameTipTxt, "");
    SetText(grogressTxt, "");
    // From here Update adds to GameTimer, so the start countdown is counted too.
    isTimer = true;
    Show(leftTipImage, false);
    Show(rightTipImage, false);
    if (engine::Text* tip = gameTipTxt.get()) engine::Tween::Kill(*tip);
    GameController* hub = GameContrl();
    SetQuitButton(hub && hub->gameModel == GameModel::Multiplayer);
    QvAdManager::LevelStart(LevelId());
    if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowBanner();
    if (engine::Image* fade = fadeImage.get()) {
        // A fade left over from an earlier opening would go on changing the alpha of the colour
        // set below.
        engine::Tween::Kill(*fade);
        // A night race fades in from its own dark sky: the day's olive tint would flash over it.
        const CarController* driver = carScript.get();
        // With no car or no carChallenge this is null, and the day tint is used.
        const CarChallengeControl* weather = driver ? driver->carChallenge.get() : nullptr;
        fade->setColor(weather && weather->night()
                           ? weather->SkyColor()
                           : engine::Color(175 / 255.0f, 185 / 255.0f, 108 / 255.0f, 1));
        // The tint is gone 0.1 + 0.4 = 0.5 s after opening, just before the first 0.55 s countdown
        // step ends.
        engine::Tween::Fade(*fade, 0, 0.4f).SetDelay(0.1f);
    }
    UpDateFuHuoTimes();
}

void GamePanel::OnExit() {
    StopAllCoroutines();
    // The emptying bar is a tween, not a coroutine, so the stop above does not reach it.
    if (engine::Image* fill = continueTimerImg.get()) engine::Tween::Kill(*fill);
    gameObject().SetActive(false);
    Show(continuePanel, false);
    if (engine::Image* backdrop = multiPanelImg.get()) backdrop->gameObject().SetActive(false);
    ClearAll();
    isGameStart = false;
    isTimer = false;
    isContinueTimer = false;
    SetText(grogressTxt, "");
    if (QvAdManager* ads = QvAdManager::Instance()) ads->CloseBanner();
}

void GamePanel::Update() {
    // Stands ahead of the isGameStart test, so time also runs while the revive offer is open, when
    // that flag is down.
    if (isTimer) {
        if (GameController* hub = GameContrl()) hub->GameTimer += engine::Time::deltaTime();
    }
    if (!isGameStart) return;
    engine::GameObject* car = carTrans.get();
    if (!car) return;
    // Once the player has finished there is no race left to quit, nor a hint to follow.
    if (CarController* driver = carScript.get(); driver && driver->isFinish) {
        SetQuitButton(false);
        SetHint(gameTipTxt, "");
        Show(leftTipImage, false);
        Show(rightTipImage, false);
    }
    const float driven = Driven(*car);
    // An endless run has no finish to take a share of. NumToString also keeps the distance in
    // roadLength, so the figure shown and the one kept agree.
    if (gameModel == GameModel::Infinite) {
        SetText(grogressTxt, NumToString(driven));
        return;
    }
    // A total of 0 gives 0 instead of a division by zero, and the clamp holds a car beyond the
    // total at 100%. With a total of 400 and 120 driven, the share is 0.3 and the text "30%".
    const float share = totalGrogress > 0 ? std::clamp(driven / totalGrogress, 0.0f, 1.0f) : 0;
    engine::Text* shown = grogressTxt.get();
    if (!shown) return;
    // The figure moves by a whole percent every few dozen frames: formatting it at every frame
    // is waste. nearbyint rounds as "%.0f" does (to nearest, ties to even), and the share is
    // never negative, so the whole number written out is the text "%.0f" would give.
    const double percent = std::nearbyint(share * 100);
    // The text is compared as well because OnEnter, InitGrogress and ContinueCountDown blank the
    // label without touching the cached percentage. By the number alone, a car revived at the same
    // percent would keep an empty label.
    if (percent == shownPercent_ && shown->text() == shownPercentText_) return;
    shownPercent_ = percent;
    shownPercentText_ = std::to_string(static_cast<int>(percent)) + "%";
    shown->setText(shownPercentText_);
}

// Adds the distances from the start along x and z, which fits a road of legs along those axes.
// From a start at (0, 0), a car at x 100, z 20 has driven 120. It measures position, not travel,
// so driving back lowers it.
float GamePanel::Driven(const engine::GameObject& car) {
    carDeltaPos = car.transform().position() - startPos;
    return std::abs(carDeltaPos.x) + std::abs(carDeltaPos.z);
}

float GamePanel::EndRunDistance() {
    // The car dies in a physics step, before this frame's Update: the kept distance is still
    // the last frame's, and the Update to come would show where the car stopped.
    if (engine::GameObject* car = carTrans.get(); isGameStart && car)
        SetText(grogressTxt, NumToString(Driven(*car)));
    // Lowered after the reading: a second call skips the measurement and returns the same kept
    // length.
    isGameStart = false;
    return roadLength;
}

void GamePanel::StartTimer() {
    if (!gameObject().activeInHierarchy()) return;
    // A restart replaces a countdown still running; two side by side would each release the cars.
    StopCoroutine("CountDown");
    StartCoroutine("CountDown", CountDown());
}

engine::Routine GamePanel::CountDown() {
    engine::Text* digit = TimerTxt.get();
    if (digit) digit->transform().setLocalScale(engine::Vector3(1));
    for (int i = 3; i > 0; --i) {
        if (SoundControl* sound = SoundControl::Instance()) sound->PlaySound("Start01");
        if (digit) {
            digit->gameObject().SetActive(true);
            digit->setText(std::to_string(i));
            // Each digit swells to 1.3 and back in 0.4 s, which fits in the 0.55 s step. The kill
            // matters when a restarted countdown meets a pulse still running.
            engine::Tween::Kill(digit->transform());
            engine::Text* grow = digit;
            engine::Tween::Scale(digit->transform(), 1.3f, 0.2f).OnComplete([grow] {
                engine::Tween::Scale(grow->transform(), 1.0f, 0.2f);
            });
        }
        co_await engine::wait::Seconds(kCountStep);
    }
    if (CurrentLevel() == 2) ChangeGuideToLeft();
    if (digit) digit->gameObject().SetActive(false);
    MapCreater* map = Map(GameContrl());
    // The endless mode is released by its own map streamer and returns early, as it needs no total
    // length.
    if (gameModel == GameModel::Infinite) {
        if (EndLessMapCreater* streamer = EndLessMapCreater::Instance()) streamer->SureCarStart();
        isGameStart = true;
        co_return;
    }
    if (map) {
        if (gameModel == GameModel::Multiplayer) {
            map->MultiSureStart();
        } else {
            map->SureCarStart();
        }
    }
    // Nothing is awaited from here to the end, so Update first sees the raised flag together with
    // the total of this race.
    isGameStart = true;
    // Measured in the same way as Driven, so a car standing at the finish has a share of exactly
    // 1. A start at (0, 0) and a finish at x 100, z 300 give 400.
    totalGrogress = std::abs(finishPos.x - startPos.x) + std::abs(finishPos.z - startPos.z);
}

// Can be called again for a later death: each call makes a fresh offer with a full countdown. The
// quit button and dialog go first, so that they do not compete with the offer.
void GamePanel::DisplayContinuePanel() {
    SetQuitButton(false);
    if (engine::Image* backdrop = multiPanelImg.get()) backdrop->gameObject().SetActive(false);
    // Left over from an earlier revive, a true value would make ContinueBtnClick ignore the player
    // and keep ContinueCountDown from ending the race.
    isContinue = false;
    isContinueTimer = true;
    UpDateFuHuoTimes();
    Show(continuePanel, true);
    StopCoroutine("ContinueCountDown");
    StartCoroutine("ContinueCountDown", ContinueCountDown());
}

// Looks at the HUD's own active flag as well as the offer's, so an ad that answers after the HUD
// has closed finds no offer to fulfil.
bool GamePanel::ContinueShown() const {
    const engine::GameObject* offer = continuePanel.get();
    return offer && offer->activeSelf() && gameObject().activeSelf();
}

engine::Routine GamePanel::ContinueCountDown() {
    // Stops Update from writing the percentage back over the label cleared on the next line.
    isGameStart = false;
    SetText(grogressTxt, "");
    if (engine::Image* fill = continueTimerImg.get()) {
        engine::Tween::Kill(*fill);
        fill->setFillAmount(1);
        // The fill runs down evenly with the digits.
        engine::Tween::Fill(*fill, 0, kOfferSeconds).SetEase(engine::Ease::Linear);
    }
    // Shows 3 at once, 2 after one second and 1 after two; the race is decided after the third.
    for (int i = kOfferSeconds; i > 0; --i) {
        if (engine::Text* digit = continueTimerTxt.get()) {
            digit->gameObject().SetActive(true);
            digit->setText(std::to_string(i));
        }
        co_await engine::wait::Seconds(1);
    }
    // Revive both stops this coroutine and sets the flag, and either is enough to keep a fail from
    // following a revive.
    if (isContinue) co_return;
    isContinueTimer = false;
    // Fetched before OnExit; once the HUD has closed, the rest of the coroutine works from this
    // local alone.
    GameController* hub = GameContrl();
    OnExit();
    if (!hub) co_return;
    if (hub->gameModel == GameModel::Multiplayer) {
        hub->MultiplayerGameOver();
    } else {
        hub->GameOver();
    }
}

void GamePanel::ContinueBtnClick() {
    // Ignores a release when no offer is open, or when this offer has already been taken, so one
    // offer cannot use up two free revives.
    if (!ContinueShown() || isContinue) return;
    // Freezes the race while the revive is settled. The free and the no-ad branch set the scale
    // back to 1 themselves; the ad branch leaves that to the second callback given to ShowIncent.
    engine::Time::setTimeScale(0);
    if (PlayerPrefs::GetInt(kFreeReviveKey, 0) > 0) {
        // A stock of 2 becomes 1, and the refresh at the end of this branch puts the new number on
        // the badge.
        PlayerPrefs::SetInt(kFreeReviveKey, PlayerPrefs::GetInt(kFreeReviveKey, 0) - 1);
        Revive();
        TipManager::Toast("免费复活成功!");
        AfterRevive();
        engine::Time::setTimeScale(1);
        UpDateFuHuoTimes();
        return;
    }
    QvAdManager* ads = QvAdManager::Instance();
    if (!ads || !ads->isOpenAd) {
        // No ad can answer: the game must not stay frozen, and the offer runs on.
        engine::Time::setTimeScale(1);
        return;
    }
    // The ad answers later, when the HUD may be gone, so the callback holds a Ref and tests it
    // rather than keeping a bare pointer.
    engine::Ref<GamePanel> self(this);
    ads->ShowIncent(
        [self] {
            GamePanel* hud = self.get();
            // Checked again because the offer may have closed or been taken while the ad ran; in
            // that case there is neither a revive nor a reward.
            if (!hud || !hud->ContinueShown() || hud->isContinue) return;
            hud->Revive();
            engine::Log::Info("继续游戏");
            hud->AfterRevive();
            popup_parts::AddDiamonds(engine::Decimal(kAdReviveDiamonds));
            popup_parts::AnnounceCoins();
            const engine::Button* from = hud->continueBtn.get();
            CurrencyEffect::PlayEffect(CurrencyEffect::CurrencyType::diamond, 100,
                                       from ? from->transform().position() : engine::Vector3(0), 0);
            // The delayed call captures nothing from the HUD, so it may run after the HUD is gone.
            // It opens its panel only when IsOpenVIP is set.
            TimerManager::AddDelayTimer("delayPayTryCarPanel", 0.1, [](const TimerArgs&) {
                HuaWeiVipController* vip = HuaWeiVipController::ins();
                if (!vip || !vip->IsOpenVIP) return;
                if (BasePanel* offer = UIManager::Instance().GetPanel(PanelType::PayTryCarPanel))
                    offer->OnEnter();
            });
            QvAdManager::Event("restart");
        },
        [] { engine::Time::setTimeScale(1); }, false);
}

// The revive itself, once per offer: stops the offer's countdown and puts the car back.
void GamePanel::Revive() {
    StopCoroutine("ContinueCountDown");
    if (engine::Image* fill = continueTimerImg.get()) engine::Tween::Kill(*fill);
    // Set before the map is looked up, so the offer counts as taken even when there is no map to
    // resume.
    isContinue = true;
    GameController* hub = GameContrl();
    MapCreater* map = Map(hub);
    // Map returns null for a null hub, so past this line the hub is known to exist and is used
    // unchecked.
    if (!map) return;
    if (hub->gameModel == GameModel::Multiplayer) {
        map->MultiContinueGame();
    } else {
        map->ContinueGame();
    }
}

// Gives back the quit button that DisplayContinuePanel took away; it is asked for only in
// Multiplayer.
void GamePanel::AfterRevive() {
    Show(continuePanel, false);
    GameController* hub = GameContrl();
    SetQuitButton(hub && hub->gameModel == GameModel::Multiplayer);
}

void GamePanel::UpDateFuHuoTimes() {
    // A key never stored reads as 0. A stock of 2 shows the badge with "2" and no video mark; a
    // stock of 0 shows the mark alone.
    const int stock = PlayerPrefs::GetInt(kFreeReviveKey, 0);
    Show(fuHuo, stock != 0);
    SetText(fuHuoTimes, std::to_string(stock));
    // The video mark tells the revive that plays an ad: the one with no free revive left.
    Show(videoIcon, stock <= 0);
}

// Treats its argument as a request that can only be turned down: a finished car or a hub in
// another mode forces the button off, and nothing here turns a false into true.
void GamePanel::SetQuitButton(bool on) {
    // The quit button belongs to a race still being driven.
    GameController* hub = GameContrl();
    CarController* car = carScript.get();
    if (car && car->isFinish) on = false;
    if (hub && hub->gameModel != GameModel::Multiplayer) on = false;
    if (engine::Button* quit = multiCloseBtn.get()) quit->gameObject().SetActive(on);
}

void GamePanel::MultiCloseBtnClick() {
    engine::Image* backdrop = multiPanelImg.get();
    engine::GameObject* box = multiPanelPanel.get();
    if (!backdrop || !box) return;
    backdrop->gameObject().SetActive(true);
    // Transparent and scaled to zero first, so each opening plays the whole animation whatever
    // state the last closing left.
    backdrop->setColor(engine::Color(0, 0, 0, 0));
    box->transform().setLocalScale(engine::Vector3(0));
    engine::Tween::Fade(*backdrop, 0.9f, 0.2f);
    engine::Tween::Scale(box->transform(), 1.0f, 0.2f)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
}

// Runs `done` after the closing animation, or at once when the dialog's objects are missing, so
// quitting does not depend on them.
void GamePanel::CloseQuitDialog(std::function<void()> done) {
    engine::Image* backdrop = multiPanelImg.get();
    engine::GameObject* box = multiPanelPanel.get();
    if (!backdrop || !box) {
        if (done) done();
        return;
    }
    engine::Tween::Fade(*backdrop, 0, 0.2f);
    engine::Ref<engine::Image> hide(backdrop);
    engine::Tween::Scale(box->transform(), 0.0f, 0.2f)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([hide, done] {
            // The callback may leave the race and take the backdrop with it, which is why the Ref
            // is read only afterwards.
            if (done) done();
            if (engine::Image* b = hide.get()) b->gameObject().SetActive(false);
        });
}

// No callback: the dialog closes and the race goes on.
void GamePanel::MultiPanelCloseBtnClick() {
    CloseQuitDialog(nullptr);
}

void GamePanel::MultiPanelBackBtnCick() {
    CloseQuitDialog(nullptr);
}

void GamePanel::MultiPanelOkBtnClick() {
    engine::Ref<GamePanel> self(this);
    // Everything below happens once the box has shrunk, 0.2 s after the press, so the HUD and the
    // car's finish are tested then and not at the press.
    CloseQuitDialog([self] {
        GamePanel* hud = self.get();
        if (!hud) return;
        // A car that finished while the dialog was open has its win coming: it is no failure.
        if (CarController* car = hud->carScript.get(); car && car->isFinish) return;
        // The loss is counted and reported first, then the car and the map are shut down, and the
        // change of screen comes last.
        road::CountWallResult(false);
        QvAdManager::LevelFail(LevelId());
        if (CarController* car = hud->carScript.get()) car->GameOver();
        GameController* hub = hud->GameContrl();
        MapCreater* map = Map(hub);
        if (map) map->OnExit();
        race_exit::BackToMainScreen();
    });
}

// Text and arrows change together and the opposite arrow is hidden, so the player sees a single
// direction.
void GamePanel::ChangeGuideToLeft() {
    SetHint(gameTipTxt, "放开手指向左走");
    Show(leftTipImage, true);
    Show(rightTipImage, false);
}

// The hint stays until Update sees the car finish, the other direction replaces it, or the HUD
// opens anew.
void GamePanel::ChangeGuideToRight() {
    SetHint(gameTipTxt, "按住屏幕向右走");
    Show(rightTipImage, true);
    Show(leftTipImage, false);
}

std::string GamePanel::NumToString(float distance) {
    roadLength = distance;
    return MyExtension::DistanceToString(distance);
}

void GamePanel::ClearAll() {
    engine::Scene* s = scene();
    for (OpponentTip& tip : tips) {
        if (engine::GameObject* marker = tip.marker.get(); marker && s) s->Destroy(*marker);
    }
    tips.clear();
}

// The canvas is found by its object's name. Without it ReleasedOverButton answers false every
// time, and no release can take the offer.
void ContinueBtnPanel::Awake() {
    engine::Scene* s = scene();
    engine::GameObject* root = s ? s->Find("Canvas") : nullptr;
    RaycastInCanvas = root ? root->GetComponent<engine::Canvas>() : nullptr;
    if (!RaycastInCanvas) engine::Log::Warning("revive button: no canvas \"Canvas\" to cast into");
}

void ContinueBtnPanel::Update() {
    // The cheap test comes first, so the layout and ray cast below run only in a frame with a
    // release.
    if (!engine::Input::GetMouseButtonUp(0)) return;
    if (!ReleasedOverButton(engine::Input::mousePosition())) return;
    if (GamePanel* hud = gamePanel.get()) hud->ContinueBtnClick();
}

bool ContinueBtnPanel::ReleasedOverButton(engine::Vector2 screen) {
    engine::Canvas* canvas = RaycastInCanvas.get();
    if (!canvas) return false;
    engine::PointerEventData pointer;
    pointer.pressPosition = screen;
    pointer.position = screen;
    // The offer may have opened in this very frame; the layout is brought up to date so that the
    // cast meets the button where it now stands.
    canvas->UpdateLayout();
    std::vector<engine::Canvas::Hit> hits;
    canvas->Raycast(pointer.position, hits);
    for (const engine::Canvas::Hit& hit : hits) {
        const std::string& name = hit.graphic->gameObject().name();
        engine::Log::Info(name);
        // Matches by name, not by identity, so no other graphic in the canvas may share the
        // button's name. Hits with other names, such as the button's own label, are passed over
        // and the walk goes on behind them.
        if (name == gameObject().name()) return true;
    }
    return false;
}

// Starting the revive here too would repeat the call Update makes for the same release, and could
// ask for a second ad while the first has not answered.
void ContinueBtnPanel::OnPointerClick(engine::PointerEventData&) {
    engine::Log::Info("点击2");
}

void ContinueBtnPanel::OnPointerDown(engine::PointerEventData&) {
    engine::Log::Info("点击");
}

void ContinueBtnPanel::OnPointerEnter(engine::PointerEventData&) {
    engine::Log::Info("进入");
}

void ContinueBtnPanel::OnPointerUp(engine::PointerEventData&) {
    engine::Log::Info("抬起");
}

}  // namespace game
