#include "game/racing/bot/BotRace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/Toggle.h"
#include "game/core/panels/FirstStart.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/TextForm.h"
#include "game/economy/carchoice/PayTryCarPanel.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/main/MainPanelRules.h"
#include "game/racing/car/CarController.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hud/GamePanel.h"
#include "game/racing/results/ClgResultPanel.h"
#include "game/racing/results/MultiResultPanel.h"
#include "game/racing/results/ResultPanel.h"
#include "game/racing/tutorial/GuidePanel.h"
#include "game/track/endless/EndLessMapCreater.h"
#include "game/track/road/MapCreater.h"

namespace game {
namespace {

CarController* PlayerCar() {
    GameController* hub = GameController::Instance();
    engine::GameObject* root = hub ? hub->gameCarParent.get() : nullptr;
    return root ? root->GetComponent<CarController>() : nullptr;
}

// A new player's consent screen, while it lies over the start button (until it is accepted).
FirstStart* ShownConsent() {
    engine::Scene* scene = engine::Scene::Current();
    engine::GameObject* consent = scene ? scene->Find("Canvas/Panel/FirstStart(Clone)") : nullptr;
    return consent && consent->activeInHierarchy() ? consent->GetComponent<FirstStart>() : nullptr;
}

// As a player who accepts it: the box ticked, then the enter button.
void AcceptConsent(FirstStart& consent) {
    if (engine::Toggle* box = consent.hasRead.get()) box->setIsOn(true);
    consent.FirstStartGame();
}

// FNV-1a over the bits of the pose's seven floats.
void HashPose(const engine::Transform& t, uint64_t& hash) {
    const engine::Vector3 p = t.position();
    const engine::Quaternion q = t.rotation();
    const float values[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    unsigned char bytes[sizeof values];
    std::memcpy(bytes, values, sizeof values);
    for (unsigned char b : bytes)
        hash = (hash ^ b) * 1099511628211ull;
}

}  // namespace

bool BotRace::Start(int level, int carLevel) {
    if (!GameData::Instance() || !GameController::Instance() || !SlotManager::Instance() ||
        carLevel < 1 || carLevel > 50) {
        return false;
    }
    level_ = level;
    carLevel_ = carLevel;
    raceNumber_ = 1;
    Begin();
    return true;
}

void BotRace::Begin() {
    pendingStart_ = true;
    result_ = {};
    result_.level = endless ? 0 : level_;
    started_ = running_ = false;
    furthest_ = 0;
    furthestSince_ = -1;
    drifts_ = 0;
    driftSince_ = finishTime_ = -1;
    driftShot_ = finishShot_ = false;
    hudSince_ = offerSince_ = resultSince_ = mainSince_ = -1;
    countdownShot_ = reviveShot_ = resultShot_ = mainShot_ = false;
    crashed_ = false;
    collected_ = 0;
    // A race that ended with the button down would swallow the next race's first press.
    if (held_) engine::Input::FeedKey(engine::KeyCode::Space, false);
    held_ = false;
    hinted_ = false;
    hintSince_ = -1;
    lateChanges_.clear();
    lateWanted_ = false;
    bot_.reset();
    samples_.clear();
}

void BotRace::Moment(const std::string& moment) {
    if (onMoment) onMoment(raceNumber_ > 1 ? moment + std::to_string(raceNumber_) : moment);
}

// The scene's first frames (the road builder's templates among them) come before the start,
// as they do before a player can press the start button.
bool BotRace::PressStart() {
    GameData* profile = GameData::Instance();
    GameController* hub = GameController::Instance();
    SlotManager* tables = SlotManager::Instance();
    auto* main = UIManager::Instance().GetPanel<MainPanel>(PanelType::MainPanel);
    if (!profile || !hub || !tables || !main) return false;
    hub->currentCarItem = tables->GetCarItemById(carLevel_);
    hub->normalTryTimes = 0;
    // A new player's first-race tutorial greets them over the main screen until its own race
    // starts; the bot races a race of its own, so it puts the greeting away as that start does.
    if (GuidePanel* guide = hub->guidePanel.get(); guide && !guide->isGameStart)
        guide->gameObject().SetActive(false);
    if (endless) {
        // The challenge opens at level race 30 and takes a ticket; a profile past it keeps its
        // level race.
        profile->currentLevelID = std::max(profile->currentLevelID, main_screen::kModesUnlockLevel);
        profile->challengTimes = std::max(profile->challengTimes, 1);
        main->InfiniteStartGame();
        const EndLessMapCreater* streamer = EndLessMapCreater::Instance();
        return hub->gameModel == GameModel::Infinite && streamer && streamer->HasStreamedRoad();
    }
    profile->currentLevelID = level_;
    if (multiplayer) {
        main->MultiplayerGameStart();
    } else {
        main->StartGame();
    }
    // A road that cannot be built leaves the main screen up, and nothing would ever start.
    const MapCreater* map = hub->mapCreater.get();
    return map && map->HasPlayableRoad();
}

void BotRace::Moments(const CarController& car, double now) {
    auto* hud = UIManager::Instance().LoadedPanel<GamePanel>(PanelType::GamePanel);
    const bool hudOpen = hud && hud->gameObject().activeSelf();
    if (hudOpen && hudSince_ < 0) hudSince_ = now;
    if (onMoment && !countdownShot_ && hudSince_ >= 0 && now - hudSince_ >= 0.7) {
        countdownShot_ = true;
        Moment("countdown");
    }
    AfterRace(now);
    if (!onMoment) return;
    const bool drifting =
        car.carState == CarState::DriftLeft || car.carState == CarState::DriftRight;
    if (drifting && driftSince_ < 0) driftSince_ = now, ++drifts_;
    if (!drifting) driftSince_ = -1;
    if (!driftShot_ && drifts_ >= 2 && driftSince_ >= 0 && now - driftSince_ >= 0.25) {
        driftShot_ = true;
        Moment("drift");
    }
    // The car keeps the last race's finish until the next one starts it.
    if (car.isFinish && started_ && finishTime_ < 0) finishTime_ = now;
    if (!finishShot_ && finishTime_ >= 0 && now - finishTime_ >= 1) {
        finishShot_ = true;
        Moment("finish");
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
    HashPose(car->transform(), result_.path);
    if (pendingStart_) {
        if (result_.frames < 3) return;
        if (FirstStart* consent = ShownConsent()) {
            if (afterConsent) return;  // the script accepts it
            AcceptConsent(*consent);
        }
        pendingStart_ = false;
        if (!PressStart()) {
            result_.outcome = Outcome::NoRace;
            return;
        }
    }
    if (car->isStart && !started_) {
        started_ = true;
        startTime_ = now;
        MapCreater* map = hub->mapCreater.get();
        if (!endless && map) bot_ = std::make_unique<RaceBot>(map->roadCornerList);
    }
    if (started_) result_.raceTime = now - startTime_;
    if (endless && started_) {
        FollowEndlessRoad();
        SampleEndless();
        auto* end = UIManager::Instance().LoadedPanel<ClgResultPanel>(PanelType::ClgResultPanel);
        if (car->isDie || (end && end->rewardOpen())) {
            result_.outcome = Outcome::Dead;
            return;
        }
    }
    if (started_ && car->isFinish) {
        result_.outcome = Outcome::Finished;
        return;
    }
    DeclinePaidTryCar();
    // Up to level race 5 a dead car of an AI race is put back at once, with no offer: it stops
    // running with neither a death nor a finish left to show for it.
    const bool putBack = running_ && !car->isStart && !car->isDie && !car->isFinish;
    running_ = car->isStart;
    if (running_) GainHeadway(*car, now);
    if (Revive(now) || putBack) LetGo(*car);
    // Those put-backs come without end: a car that they bring back short of its furthest point
    // for as long as the driver gives a stuck car has lost the race (a player would quit it).
    if (putBack && now - furthestSince_ >= RaceBot::kGiveUpSeconds) {
        engine::Log::Info("bot: the car is put back again after " +
                          std::to_string(static_cast<int>(now - furthestSince_)) +
                          " s without headway; the race is lost");
        result_.outcome = Outcome::Dead;
        return;
    }
    // A death in level race 1 brings back the tutorial's second screen, never an offer or a
    // result.
    if (!endless && !multiplayer && car->isDie && GameData::Instance() &&
        GameData::Instance()->currentLevelID == 1) {
        result_.outcome = Outcome::Dead;
        return;
    }
    if (auto* results = UIManager::Instance().LoadedPanel<ResultPanel>(PanelType::ResultPanel);
        results && results->shown() == ResultPanel::Shown::Fail) {
        result_.outcome = Outcome::Dead;
        return;
    }
    if (auto* results =
            UIManager::Instance().LoadedPanel<MultiResultPanel>(PanelType::MultiResultPanel);
        multiplayer && results && results->shown() == MultiResultPanel::Shown::Fail) {
        result_.outcome = Outcome::Dead;
        return;
    }
    if (started_ && result_.raceTime > limit) {
        result_.outcome = Outcome::TimedOut;
        return;
    }
    if (!bot_ || !drive) return;
    bool want = false;
    if (crashFirst && !crashed_) {
        // Held from the start the car turns off the first leg, which runs along +X, by its side:
        // left to itself it would run on into a corner, whose walls may hold it for good.
        want = car->isStart;
    } else {
        // A late button still to come keeps the car waiting: no stall.
        if (!lateChanges_.empty()) bot_->Waiting();
        want = followHints ? HintedButton(now) : LateButton(bot_->Held(*car), now);
    }
    if (want != held_) engine::Input::FeedKey(engine::KeyCode::Space, want);
    held_ = want;
}

void BotRace::GainHeadway(const CarController& car, double now) {
    const engine::Vector3 p = car.transform().position();
    // The road runs only along +X and -Z.
    const float progress = p.x - p.z;
    if (furthestSince_ < 0 || progress >= furthest_ + 1) furthest_ = progress, furthestSince_ = now;
}

void BotRace::LetGo(const CarController& car) {
    crashed_ = true;
    ++result_.revives;
    if (bot_) bot_->ResumeAt(car.transform().position().x);
    lateChanges_.clear();
    lateWanted_ = false;
    // The revived car starts with the button up (it heads along +X): a button left down would
    // swallow the next press, and the car would run on into the next corner's wall.
    if (held_) engine::Input::FeedKey(engine::KeyCode::Space, false);
    held_ = false;
}

bool BotRace::LateButton(bool want, double now) {
    if (want != lateWanted_) {
        lateWanted_ = want;
        lateChanges_.push_back({now + cornerDelay, want});
    }
    bool held = held_;
    while (!lateChanges_.empty() && now >= lateChanges_.front().at - 1e-9) {
        held = lateChanges_.front().held;
        lateChanges_.pop_front();
    }
    return held;
}

bool BotRace::HintedButton(double now) {
    auto* hud = UIManager::Instance().LoadedPanel<GamePanel>(PanelType::GamePanel);
    auto shows = [](const engine::Ref<engine::GameObject>& picture) {
        return picture && picture->activeSelf();
    };
    bool hold = false, release = false;
    if (hud) hold = shows(hud->rightTipImage), release = shows(hud->leftTipImage);
    // The tutorial race's hint is its text; its state says which of the two it shows.
    GameController* hub = GameController::Instance();
    const GuidePanel* guide = hub ? hub->guidePanel.get() : nullptr;
    const GameData* profile = GameData::Instance();
    if (guide && guide->isGameStart && profile && profile->currentLevelID == 1 &&
        guide->gameTipTxt && guide->gameTipTxt->gameObject().activeInHierarchy()) {
        hold = guide->guideState == GuidePanel::GuideState::Right;
        release = !hold;
    }
    if ((hold || release) && hold != hinted_) {
        hinted_ = hold;
        hintSince_ = now;
        engine::Log::Info(std::string("bot: hint ") + (hold ? "hold" : "release"));
    }
    if (hintSince_ < 0 || now - hintSince_ < hintDelay - 1e-9) return held_;
    return hinted_;
}

// The paid try-car offer that follows an ad revive pauses the race: declined, to drive on.
void BotRace::DeclinePaidTryCar() {
    auto* offer = UIManager::Instance().LoadedPanel<PayTryCarPanel>(PanelType::PayTryCarPanel);
    if (offer && offer->gameObject().activeSelf() && !offer->Closing()) offer->OnExit();
}

// An offer shows for half a second (its picture) before the bot takes it.
bool BotRace::Revive(double now) {
    auto* hud = UIManager::Instance().LoadedPanel<GamePanel>(PanelType::GamePanel);
    if (!hud || !hud->ContinueShown()) {
        offerSince_ = -1;
        return false;
    }
    if (!takeRevives || (!drive && !crashFirst)) return false;
    if (offerSince_ < 0) offerSince_ = now;
    if (now - offerSince_ < 0.5) return false;
    if (!reviveShot_ && onMoment) {
        reviveShot_ = true;
        Moment("revive");
        return false;  // taken in the next frame, after the picture
    }
    hud->ContinueBtnClick();
    offerSince_ = -1;
    return !hud->ContinueShown();
}

// The result of the race's mode: whether it shows, and its way back to the main screen.
void BotRace::AfterRace(double now) {
    if (!collect) return;
    bool shown = false;
    std::function<void()> leave;
    if (endless) {
        auto* result = UIManager::Instance().LoadedPanel<ClgResultPanel>(PanelType::ClgResultPanel);
        if (!result) return;
        shown = result->rewardOpen();
        leave = [result] { result->RewardBtnClick(); };
    } else if (multiplayer) {
        auto* multi =
            UIManager::Instance().LoadedPanel<MultiResultPanel>(PanelType::MultiResultPanel);
        if (!multi) return;
        shown = multi->shown() != MultiResultPanel::Shown::None;
        leave = [multi] {
            if (multi->shown() == MultiResultPanel::Shown::Win) {
                multi->RewardBtnClick();
            } else {
                multi->MainBtnClick();
            }
        };
    } else {
        auto* results = UIManager::Instance().LoadedPanel<ResultPanel>(PanelType::ResultPanel);
        if (!results) return;
        shown = results->shown() != ResultPanel::Shown::None;
        leave = [results] {
            if (results->shown() == ResultPanel::Shown::Win) {
                results->RewardBtnClick();
            } else {
                results->MainBtnClick();
            }
        };
    }
    if (resultSince_ < 0) {
        if (shown) resultSince_ = now;
        return;
    }
    // The AI race's list slides in row by row: its picture waits for the rows.
    const double shotAfter = multiplayer ? 3.6 : 1;
    if (!resultShot_ && now - resultSince_ >= shotAfter) {
        resultShot_ = true;
        Moment("result");
        return;  // taken in a later frame, after the picture
    }
    if (resultShot_ && mainSince_ < 0 && now - resultSince_ >= shotAfter + 0.1) {
        GameData* profile = GameData::Instance();
        const double before = profile ? profile->diamondsNum.ToDouble() : 0;
        leave();
        collected_ = profile ? profile->diamondsNum.ToDouble() - before : 0;
        mainSince_ = now;
        engine::Log::Info("bot: back on the main screen, " + ToText(collected_) +
                          " diamonds collected");
    }
    // Once the diamonds have flown to the counter.
    if (!mainShot_ && mainSince_ >= 0 && now - mainSince_ >= 1.5) {
        mainShot_ = true;
        Moment("main");
        if (raceNumber_ < races) {
            ++raceNumber_;
            Begin();
        }
    }
}

std::string BotRace::Line(const Result& r, double wallSeconds) {
    if (r.outcome == Outcome::NoRace) {
        return r.level > 0
                   ? "no race: the road of level " + std::to_string(r.level) + " cannot be raced"
                   : std::string("no race: the endless road cannot be raced");
    }
    const char* outcome = r.outcome == Outcome::Finished   ? "finish"
                          : r.outcome == Outcome::Dead     ? "dead"
                          : r.outcome == Outcome::TimedOut ? "timeout"
                                                           : "running";
    const double fps = wallSeconds > 0 ? static_cast<double>(r.frames) / wallSeconds : 0;
    char line[160];
    std::snprintf(line, sizeof line, "%s time %.2f s revives %d fps %.0f path %016llx", outcome,
                  r.raceTime, r.revives, fps, static_cast<unsigned long long>(r.path));
    return line;
}

}  // namespace game
