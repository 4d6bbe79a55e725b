/*
 * Plays one race through the game's own panels. Start only checks and records the request; Feed,
 * called once a frame, does the rest: it looks for picture moments, presses start, builds the
 * driver once the car is off, checks whether the race has ended and last sets the space key. The
 * picture and result steps run ahead of the check for a known outcome, so Feed has to be called on
 * after the finish for the result to be collected. In the fields that end in Since_ and in
 * finishTime_, -1 stands for not seen yet.
 */
#include "game/racing/BotRace.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Input.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/MainPanel.h"
#include "game/economy/SlotManager.h"
#include "game/racing/CarController.h"
#include "game/racing/GameController.h"
#include "game/racing/GamePanel.h"
#include "game/racing/MultiResultPanel.h"
#include "game/racing/ResultPanel.h"
#include "game/track/MapCreater.h"

namespace game {
namespace {

CarController* PlayerCar() {
    GameController* hub = GameController::Instance();
    engine::GameObject* root = hub ? hub->gameCarParent.get() : nullptr;
    return root ? root->GetComponent<CarController>() : nullptr;
}

// A new player's consent screen lies over the start button until it is accepted.
bool ConsentShows() {
    engine::Scene* scene = engine::Scene::Current();
    engine::GameObject* consent = scene ? scene->Find("Canvas/Panel/FirstStart(Clone)") : nullptr;
    return consent && consent->activeInHierarchy();
}

}  // namespace

// A false return changes nothing, so the state and result of an earlier run stay as they were.
bool BotRace::Start(int level, int carLevel) {
    if (!GameData::Instance() || !GameController::Instance() || !SlotManager::Instance() ||
        carLevel < 1 || carLevel > 50) {
        return false;
    }
    level_ = level;
    carLevel_ = carLevel;
    pendingStart_ = true;
    result_ = {};
    started_ = false;
    drifts_ = 0;
    driftSince_ = finishTime_ = -1;
    driftShot_ = finishShot_ = false;
    hudSince_ = offerSince_ = resultSince_ = mainSince_ = -1;
    countdownShot_ = reviveShot_ = resultShot_ = mainShot_ = false;
    crashed_ = false;
    collected_ = 0;
    held_ = false;
    // The old driver holds the corners of the previous road; Feed builds a new one when the car
    // starts.
    bot_.reset();
    return true;
}

// The scene's first frames (the road builder's templates among them) come before the start,
// as they do before a player can press the start button.
bool BotRace::PressStart() {
    GameData* profile = GameData::Instance();
    GameController* hub = GameController::Instance();
    SlotManager* tables = SlotManager::Instance();
    auto* main = UIManager::Instance().GetPanel<MainPanel>(PanelType::MainPanel);
    if (!profile || !hub || !tables || !main) return false;
    // Level and car go in before the start call, which takes no arguments.
    profile->currentLevelID = level_;
    hub->currentCarItem = tables->GetCarItemById(carLevel_);
    hub->normalTryTimes = 0;
    if (multiplayer) {
        main->MultiplayerGameStart();
    } else {
        main->StartGame();
    }
    return true;
}

// Also runs after the race has ended, because the finish picture is due a second after the outcome
// is set.
void BotRace::Moments(const CarController& car, double now) {
    auto* hud = UIManager::Instance().GetPanel<GamePanel>(PanelType::GamePanel);
    const bool hudOpen = hud && hud->gameObject().activeSelf();
    if (hudOpen && hudSince_ < 0) hudSince_ = now;
    // The digits change every 0.55 s, so 0.7 s after the HUD opens falls within the second one
    // (0.55 to 1.1 s).
    if (onMoment && !countdownShot_ && hudSince_ >= 0 && now - hudSince_ >= 0.7) {
        countdownShot_ = true;
        onMoment("countdown");
    }
    // Stands before the onMoment check, since the result is collected even when nobody asks for
    // pictures.
    AfterRace(now);
    if (!onMoment) return;
    const bool drifting =
        car.carState == CarState::DriftLeft || car.carState == CarState::DriftRight;
    // Counts a drift in its first frame only. The time is cleared when the drift ends, so the
    // quarter second below is measured within a single drift: one that begins at 12.0 s has its
    // picture from 12.25 s.
    if (drifting && driftSince_ < 0) driftSince_ = now, ++drifts_;
    if (!drifting) driftSince_ = -1;
    if (!driftShot_ && drifts_ >= 2 && driftSince_ >= 0 && now - driftSince_ >= 0.25) {
        driftShot_ = true;
        onMoment("drift");
    }
    if (car.isFinish && finishTime_ < 0) finishTime_ = now;
    if (!finishShot_ && finishTime_ >= 0 && now - finishTime_ >= 1) {
        finishShot_ = true;
        onMoment("finish");
    }
}

void BotRace::Feed() {
    CarController* car = PlayerCar();
    GameController* hub = GameController::Instance();
    if (!car || !hub) return;
    const double now = engine::Time::time();
    Moments(*car, now);
    if (Done()) return;
    ++result_.frames;
    if (pendingStart_) {
        // The count was raised just above, so frames 1 and 2 return here and frame 3 is the first
        // that can press start. A consent screen holds the start back for as long as it shows,
        // while the frames go on counting.
        if (result_.frames < 3 || (afterConsent && ConsentShows())) return;
        pendingStart_ = false;
        if (!PressStart()) {
            result_.outcome = Outcome::Dead;
            return;
        }
    }
    if (car->isStart && !started_) {
        started_ = true;
        startTime_ = now;
        if (MapCreater* map = hub->mapCreater.get()) {
            // Made only now and not in Start, because the corner list belongs to the map of the
            // race being run.
            bot_ = std::make_unique<RaceBot>(map->roadCornerList);
        }
    }
    // Stays at its last value once an outcome is set, since Feed then returns before this line.
    // Time spent on revive offers counts.
    if (started_) result_.raceTime = now - startTime_;
    // Tested before the time limit, so a car that finishes in the frame that passes the limit
    // still counts as finished.
    if (car->isFinish) {
        result_.outcome = Outcome::Finished;
        return;
    }
    if (Revive(now)) {
        crashed_ = true;
        ++result_.revives;
        // The revive may put the car down elsewhere on the road, so the driver looks for its next
        // corner again from the car's new x.
        if (bot_) bot_->ResumeAt(car->transform().position().x);
    }
    // An offer that is not taken does not end the race by itself; the outcome is set once the fail
    // result shows.
    if (auto* results = UIManager::Instance().GetPanel<ResultPanel>(PanelType::ResultPanel);
        results && results->shown() == ResultPanel::Shown::Fail) {
        result_.outcome = Outcome::Dead;
        return;
    }
    if (auto* results =
            UIManager::Instance().GetPanel<MultiResultPanel>(PanelType::MultiResultPanel);
        multiplayer && results && results->shown() == MultiResultPanel::Shown::Fail) {
        result_.outcome = Outcome::Dead;
        return;
    }
    if (started_ && result_.raceTime > limit) {
        result_.outcome = Outcome::TimedOut;
        return;
    }
    if (!bot_ || !drive || (crashFirst && !crashed_)) return;
    const bool want = bot_->Held(*car);
    // The key is fed only when the wanted state changes, with held_ as the last state sent.
    // ResumeAt sets the driver back to released, so a key still down from before a crash can be
    // let go here.
    if (want != held_) engine::Input::FeedKey(engine::KeyCode::Space, want);
    held_ = want;
}

// An offer shows for half a second (its picture) before the bot takes it.
bool BotRace::Revive(double now) {
    // Works over several frames: it notes when the offer appeared, waits, asks for the picture
    // once, and clicks in a later frame. True comes back only in the frame whose click closed the
    // offer, so Feed counts each revive once.
    auto* hud = UIManager::Instance().GetPanel<GamePanel>(PanelType::GamePanel);
    if (!hud || !hud->ContinueShown()) {
        offerSince_ = -1;
        return false;
    }
    // A car left to itself lets its offers run out, unless it is only waiting for its first crash.
    if (!takeRevives || (!drive && !crashFirst)) return false;
    if (offerSince_ < 0) offerSince_ = now;
    if (now - offerSince_ < 0.5) return false;
    if (!reviveShot_ && onMoment) {
        reviveShot_ = true;
        onMoment("revive");
        return false;  // taken in the next frame, after the picture
    }
    hud->ContinueBtnClick();
    // If the click did not close the offer, the half second starts anew before the next try.
    offerSince_ = -1;
    return !hud->ContinueShown();
}

// A chain of steps, each waiting for the time or flag the one before it set: result seen, picture,
// button, main screen picture. For a level race whose result shows at 50 s they fall at about 51,
// 51.5 and 54 s.
void BotRace::AfterRace(double now) {
    auto* results = UIManager::Instance().GetPanel<ResultPanel>(PanelType::ResultPanel);
    auto* multi = UIManager::Instance().GetPanel<MultiResultPanel>(PanelType::MultiResultPanel);
    // With collect off, neither the "result" nor the "main" moment is reported.
    if (!collect || !results || (multiplayer && !multi)) return;
    const bool shown = multiplayer ? multi->shown() != MultiResultPanel::Shown::None
                                   : results->shown() != ResultPanel::Shown::None;
    const bool won = multiplayer ? multi->shown() == MultiResultPanel::Shown::Win
                                 : results->shown() == ResultPanel::Shown::Win;
    if (resultSince_ < 0) {
        if (shown) resultSince_ = now;
        return;
    }
    // The AI race's list slides in row by row: its picture waits for the rows.
    const double shotAfter = multiplayer ? 3.6 : 1;
    if (!resultShot_ && now - resultSince_ >= shotAfter) {
        resultShot_ = true;
        if (onMoment) onMoment("result");
        return;  // taken in a later frame, after the picture
    }
    if (resultShot_ && mainSince_ < 0 && now - resultSince_ >= shotAfter + 0.5) {
        GameData* profile = GameData::Instance();
        // The balance is read on both sides of the click, so collected_ holds just what changes
        // within that call.
        const double before = profile ? profile->diamondsNum.ToDouble() : 0;
        if (multiplayer) {
            if (won) {
                multi->RewardBtnClick();
            } else {
                multi->MainBtnClick();
            }
        } else if (won) {
            results->RewardBtnClick();
        } else {
            results->MainBtnClick();
        }
        collected_ = profile ? profile->diamondsNum.ToDouble() - before : 0;
        // Besides timing the last picture, this keeps the button from being pressed again in later
        // frames.
        mainSince_ = now;
        engine::Log::Info("bot: back on the main screen, " + std::to_string(collected_) +
                          " diamonds collected");
    }
    // Once the diamonds have flown to the counter.
    if (!mainShot_ && mainSince_ >= 0 && now - mainSince_ >= 2.5) {
        mainShot_ = true;
        if (onMoment) onMoment("main");
    }
}

std::string BotRace::Line(const Result& r, double wallSeconds) {
    const char* outcome = r.outcome == Outcome::Finished   ? "finish"
                          : r.outcome == Outcome::Dead     ? "dead"
                          : r.outcome == Outcome::TimedOut ? "timeout"
                                                           : "running";
    // Without a measured wall time the rate is given as 0 instead of dividing by zero; 2400 frames
    // in 2 s give 1200.
    const double fps = wallSeconds > 0 ? static_cast<double>(r.frames) / wallSeconds : 0;
    char line[128];
    std::snprintf(line, sizeof line, "%s time %.2f s revives %d fps %.0f", outcome, r.raceTime,
                  r.revives, fps);
    return line;
}

}  // namespace game
