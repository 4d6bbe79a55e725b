#include "game/racing/BotRace.h"

#include <cstdio>

#include "engine/time/Time.h"
#include "engine/ui/Input.h"
#include "game/core/profile/GameData.h"
#include "game/economy/SlotManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/MainPanel.h"
#include "game/racing/CarController.h"
#include "game/racing/GameController.h"
#include "game/racing/GamePanel.h"
#include "game/racing/ResultPanel.h"
#include "game/track/MapCreater.h"

namespace game {
namespace {

CarController* PlayerCar() {
    GameController* hub = GameController::Instance();
    engine::GameObject* root = hub ? hub->gameCarParent.get() : nullptr;
    return root ? root->GetComponent<CarController>() : nullptr;
}

}  // namespace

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
    held_ = false;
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
    profile->currentLevelID = level_;
    hub->currentCarItem = tables->GetCarItemById(carLevel_);
    hub->normalTryTimes = 0;
    main->StartGame();
    return true;
}

void BotRace::Moments(const CarController& car, double now) {
    if (!onMoment) return;
    const bool drifting =
        car.carState == CarState::DriftLeft || car.carState == CarState::DriftRight;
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
        if (result_.frames < 3) return;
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
            bot_ = std::make_unique<RaceBot>(map->roadCornerList);
        }
    }
    if (started_) result_.raceTime = now - startTime_;
    if (car->isFinish) {
        result_.outcome = Outcome::Finished;
        return;
    }
    auto* hud = UIManager::Instance().GetPanel<GamePanel>(PanelType::GamePanel);
    if (hud && hud->continueShown && takeRevives && drive) {
        hud->Revive();
        ++result_.revives;
        if (bot_) bot_->ResumeAt(car->transform().position().x);
    }
    if (auto* results = UIManager::Instance().GetPanel<ResultPanel>(PanelType::ResultPanel);
        results && results->fails > 0) {
        result_.outcome = Outcome::Dead;
        return;
    }
    if (started_ && result_.raceTime > limit) {
        result_.outcome = Outcome::TimedOut;
        return;
    }
    if (!bot_ || !drive) return;
    const bool want = bot_->Held(*car);
    if (want != held_) engine::Input::FeedKey(engine::KeyCode::Space, want);
    held_ = want;
}

std::string BotRace::Line(const Result& r, double wallSeconds) {
    const char* outcome = r.outcome == Outcome::Finished   ? "finish"
                          : r.outcome == Outcome::Dead     ? "dead"
                          : r.outcome == Outcome::TimedOut ? "timeout"
                                                           : "running";
    const double fps = wallSeconds > 0 ? static_cast<double>(r.frames) / wallSeconds : 0;
    char line[128];
    std::snprintf(line, sizeof line, "%s time %.2f s revives %d fps %.0f", outcome, r.raceTime,
                  r.revives, fps);
    return line;
}

}  // namespace game
