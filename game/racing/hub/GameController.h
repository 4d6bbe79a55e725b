#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Decimal.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/data/CarItem.h"
#include "game/core/data/GameModel.h"
#include "game/core/services/GameEvent.h"
#include "game/core/services/GameEventDispatcher.h"
#include "game/racing/preview/PreviewCam.h"

namespace game {

class ColorHelper;
class GuidePanel;
class GuidePanelB;
class MapCreater;
class UIManager;

// The race hub: one component on "Scripts", created after the profile. It owns the event bus
// and listens to its five events, holds the play state the main screen and the races share,
// keeps the x2 and x5 income boosts in the key-value store, decides whether an ad button may
// show, queues free gift cars for the grid and builds the preview and race car models.
class GameController : public engine::Component {
  public:
    // The boosts' end instants are stored as local-time tick counts in decimal text.
    static constexpr int kUp2Seconds = 150;
    static constexpr int kUp5Seconds = 60;
    // The level-race losses in a row from which the try-car offer opens.
    static constexpr int kTryCarFailTimes = 3;

    static GameController* Instance();
    // The one event bus of the process, made on first use; never replaced.
    static GameEventDispatcher& EventDispatcher();

    // Scene values.
    engine::Ref<MapCreater> mapCreater;
    engine::Ref<ColorHelper> colorHelper;
    engine::Ref<GuidePanel> guidePanel;
    engine::Ref<GuidePanelB> guidePanelB;
    engine::Ref<PreviewCam> previewCarParent;
    // The player's race car root: carries the CarController, holds the model as first child.
    engine::Ref<engine::GameObject> gameCarParent;
    PackageType packageType = PackageType::正常包;

    GameModel gameModel = GameModel::normal;
    // 1 once the merge tutorial is done ("IsGuide").
    int isGuide = 0;
    // The chosen race car; in memory only.
    int currentCarId = 0;
    CarItem currentCarItem;
    std::string playName;
    // Free gift boxes still owed to the grid.
    int freeCarCount = 0;
    // Level races lost in a row while no try car is in use.
    int normalFailTimes = 0;
    // Level races left with the try car.
    int normalTryTimes = 0;
    CarItem normalTryCarItem;

    // Play time: seconds in races (the HUD adds them), real seconds since the start, seconds
    // since the last report, and the number of the next report.
    float GameTimer = 0;
    float MainTimer = 0;
    float TotalTimer = 0;
    float calTimer = 0;
    int thirtySecondTimes = 1;
    static constexpr int kMaxPlayTimeReports = 60;

    // Races against AI cars: the next finishing place, the opponents' names, the names in
    // finishing order, whether the result is showing.
    int MultiRank = 0;
    std::vector<std::string> aiNames;
    std::vector<std::string> rankNameList;
    bool isDiaplayResult = false;

    // The panel manager, cached on first use.
    UIManager& UIMng();

    // Opens the main screen, loads the task panel, adds the five listeners, reads "IsGuide".
    void Awake() override;
    // Removes the five listeners.
    void OnDestroy() override;
    // Pays what a race result left owed in an earlier run (result_owed::PayOwed), then starts
    // the first-race tutorial for a new player.
    void Start() override;
    // The play-time report. The back key (Escape) quits the app through AdManager::BackKeyQuit:
    // the profile saved and flushed, then RuxApp::Quit, once however many components see the
    // key. An open pop-up does not change that.
    void Update() override;

    // The ends of a race, each opening the result of its mode.
    void GameSuccess();
    void MultiplayerSuccess(int rankresult);
    void GameOver();
    void MultiplayerGameOver();
    void ChallengeGameOver();
    // Opens the HUD's revive offer.
    void DiaplayContinuePanel();
    // The player's car finished: the race camera's finish shot, then the result.
    void FinishCamAnim(const engine::Vector3& endPos);

    // Listeners of the event bus.
    void UpdateCoin(const GameEvent<double>& evt);
    void UpdateOutputSpeed(const GameEvent<engine::Decimal>& evt);
    void GetExp(const GameEvent<int>& evt);
    void UpdataMission(const GameEvent<int>& evt);
    void TriggerTryCar(const GameEvent<>& evt);

    // Enters the level-up panel.
    void DiaplayLevelUpPanel();

    // The model template of a car row: the resource path "Cars/" + car_path + "/" + car_path;
    // empty (logged) when there is no such template.
    static std::string LoadCarItem(const CarItem& carItem);
    // Makes `caritem` (level 50 at most) the race car model; unless `OnlyGameCar`, also the
    // chosen car and the garage preview.
    void UpdataCarPreView(const CarItem& caritem, bool OnlyGameCar);
    // Has no effect.
    void UpdateGameCar() {}

    // Shows `adObj` and returns false when a rewarded ad may be offered; else hides it and
    // returns true.
    bool AdObjActive(engine::GameObject& adObj) const;
    // Whether rewarded ads (and the badges and revive offer that depend on them) are on.
    bool GetAdBtnState() const;

    // Queues `count` free cars that the grid drops as boxes of `boxType`.
    void AddFreeCar(int count, int boxType);

    // Whether the x2 (x5) income boost runs now.
    bool up2RateSpeed() const;
    bool up5RateSpeed() const;
    // 150 s more of the x2 boost (60 s of x5), counted from now when it is not running.
    void AddupSpeedTime();
    void Addup5SpeedTime();

    // The new end of a boost of `seconds` more, given its stored text and now (both ticks).
    static int64_t ExtendBoost(std::string_view stored, int64_t nowTicks, int seconds);
    // Whether a stored boost end lies after now.
    static bool BoostRuns(std::string_view stored, int64_t nowTicks);

  private:
    void ExtendBoostKey(std::string_view key, int seconds);

    UIManager* uiManager = nullptr;

    static engine::Ref<GameController> instance_;
};

}  // namespace game
