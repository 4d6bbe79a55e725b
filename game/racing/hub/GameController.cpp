/*
 * Passes bus events on to the profile and the panels, swaps car models, and answers whether ads
 * and income boosts are on. Awake adds the listeners and OnDestroy takes them away; between the
 * two, each handler looks up its panel when an event arrives. UpdataCarPreView turns a car row
 * into a template path through LoadCarItem and replaces the garage and race models from it. The
 * boosts keep no state in the object: grants and queries both go to the end instants stored in
 * PlayerPrefs.
 */
#include "game/racing/hub/GameController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Input.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/services/EventNames.h"
#include "game/core/services/TimerManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/ScriptsInstance.h"
#include "game/economy/carchoice/TryCarPanel.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/popups/LevelUpPanel.h"
#include "game/economy/shop/BuyCarManager.h"
#include "game/economy/tasks/TaskPanel.h"
#include "game/platform/ads/AdManager.h"
#include "game/platform/sdk/RuxAds.h"
#include "game/platform/sdk/RuxApp.h"
#include "game/platform/sdk/RuxCfg.h"
#include "game/racing/car/CarController.h"

namespace game {
namespace {

constexpr int64_t kTicksPerSecond = engine::TimeSpan::kTicksPerSecond;

int64_t NowTicks() {
    return GameData::NowTicks();
}

// The five listeners, made the same way for adding and removing.
EventListener<GameEvent<double>> CoinListener(GameController* hub) {
    return {hub, &GameController::UpdateCoin};
}
EventListener<GameEvent<engine::Decimal>> SpeedListener(GameController* hub) {
    return {hub, &GameController::UpdateOutputSpeed};
}
EventListener<GameEvent<int>> ExpListener(GameController* hub) {
    return {hub, &GameController::GetExp};
}
EventListener<GameEvent<int>> MissionListener(GameController* hub) {
    return {hub, &GameController::UpdataMission};
}
EventListener<GameEvent<>> TryCarListener(GameController* hub) {
    return {hub, &GameController::TriggerTryCar};
}

}  // namespace

engine::Ref<GameController> GameController::instance_;

GameController* GameController::Instance() {
    return FindOnScripts(instance_);
}

GameEventDispatcher& GameController::EventDispatcher() {
    return ProcessEventBus();
}

UIManager& GameController::UIMng() {
    if (!uiManager) uiManager = &UIManager::Instance();
    return *uiManager;
}

void GameController::DiaplayLevelUpPanel() {
    if (BasePanel* levelUp = UIMng().GetPanel(PanelType::LevelUpPanel)) levelUp->OnEnter();
}

std::string GameController::LoadCarItem(const CarItem& carItem) {
    std::string path = "Cars/" + carItem.car_path + "/" + carItem.car_path;
    if (engine::Templates::Has(path)) return path;
    engine::Log::Error("car " + std::to_string(carItem.ID) + ": no model template at " + path);
    // The empty path is the failure signal: UpdataCarPreView tests for it before it removes a
    // model.
    return {};
}

void GameController::Awake() {
    UIManager& ui = UIMng();
    if (BasePanel* main = ui.GetPanel(PanelType::MainPanel)) main->OnEnter();
    // Loaded now so that it exists, hidden, before the main screen's first frame.
    ui.GetPanel(PanelType::TaskPanel);

    GameEventDispatcher& bus = EventDispatcher();
    bus.AddEventListener(events::kUpdateCoin, CoinListener(this));
    bus.AddEventListener(events::kOutputSpeed, SpeedListener(this));
    bus.AddEventListener(events::kGetExp, ExpListener(this));
    bus.AddEventListener(events::kUpdateMission, MissionListener(this));
    bus.AddEventListener(events::kTriggerTryCar, TryCarListener(this));

    // A missing key reads as 0, which stands for a tutorial not yet done.
    isGuide = engine::PlayerPrefs::GetInt(profile_keys::kIsGuide, 0);
}

void GameController::OnDestroy() {
    GameEventDispatcher& bus = EventDispatcher();
    // No listener object is kept from Awake, so each is built again from the same hub and method.
    // A listener added there needs its counterpart here, or the bus would keep a pointer to a
    // destroyed hub.
    bus.RemoveEventListener(events::kUpdateCoin, CoinListener(this));
    bus.RemoveEventListener(events::kOutputSpeed, SpeedListener(this));
    bus.RemoveEventListener(events::kGetExp, ExpListener(this));
    bus.RemoveEventListener(events::kUpdateMission, MissionListener(this));
    bus.RemoveEventListener(events::kTriggerTryCar, TryCarListener(this));
}

void GameController::UpdateCoin(const GameEvent<double>& evt) {
    UIManager& ui = UIManager::Instance();
    if (BasePanel* main = ui.GetPanel(PanelType::MainPanel)) main->UpdateCoin(evt.data());
    if (BasePanel* levelUp = ui.GetPanel(PanelType::LevelUpPanel)) levelUp->UpdateCoin(evt.data());
    // GetPanel loads a panel that does not exist yet, which Awake relies on, so the result panel
    // is fetched only once IsGetPanel confirms it. A coin change outside a race result then does
    // not bring it up.
    if (ui.IsGetPanel(PanelType::ResultPanel)) {
        if (BasePanel* result = ui.GetPanel(PanelType::ResultPanel)) result->UpdateCoin(evt.data());
    }
}

void GameController::UpdateOutputSpeed(const GameEvent<engine::Decimal>& evt) {
    if (auto* main = UIManager::Instance().GetPanel<MainPanel>(PanelType::MainPanel)) {
        main->UpdateOutputSpeed(evt.data());
    }
}

void GameController::GetExp(const GameEvent<int>& evt) {
    GameData* profile = GameData::Instance();
    if (!profile) return;
    profile->GetExp(evt.data());
    engine::Log::Info("钻石：" + profile->diamondsNum.ToString());
    // Read after the profile has taken the experience, so that the main screen shows the level and
    // the threshold that hold after the gain.
    const LevelData* row = profile->currentUserData;
    auto* main = UIManager::Instance().GetPanel<MainPanel>(PanelType::MainPanel);
    if (main && row) {
        main->UpdateUserInfo(row->user_level, profile->currentUserHadExp, row->levelup_exp);
    }
}

void GameController::UpdataMission(const GameEvent<int>& evt) {
    if (auto* tasks = UIManager::Instance().GetPanel<TaskPanel>(PanelType::TaskPanel)) {
        tasks->UpdateMissionState(evt.data());
    }
}

void GameController::TriggerTryCar(const GameEvent<>&) {
    // Losses 0 to 2 end here. The count is left as it is, so each further event at 3 or more
    // triggers the offer again.
    if (normalFailTimes < kTryCarFailTimes) return;
    if (auto* offer = UIManager::Instance().GetPanel<TryCarPanel>(PanelType::TryCarPanel)) {
        offer->TriggerTryCar();
    }
}

// Works in two halves: the chosen car and garage preview, skipped for `OnlyGameCar`, and then the
// race car, which is replaced either way. With no current scene neither half runs and the chosen
// car stays as it was.
void GameController::UpdataCarPreView(const CarItem& caritem, bool OnlyGameCar) {
    CarItem car = caritem;
    // The row is copied because it may be swapped here: an ID of 52 becomes the row of ID 50.
    // Without a SlotManager the row stays as given.
    if (car.ID > profile_text::kMaxCarLevel) {
        if (SlotManager* tables = SlotManager::Instance()) {
            car = tables->GetCarItemById(profile_text::kMaxCarLevel);
        }
    }
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return;
    // Without a model template the car is still chosen; the models on show stay.
    const std::string path = LoadCarItem(car);

    if (!OnlyGameCar) {
        currentCarId = car.ID;
        currentCarItem = car;
        PreviewCam* holder = previewCarParent.get();
        if (holder && !path.empty()) {
            engine::Transform& root = holder->transform();
            // The preview nests one level deeper than the race car: the holder's first child is
            // the car root, and the model is the first child of that.
            if (root.childCount() > 0) {
                engine::Transform* carRoot = root.GetChild(0);
                if (carRoot->childCount() > 0) {
                    scene->DestroyImmediate(carRoot->GetChild(0)->gameObject());
                }
                holder->ClearEffect();
            }
            if (engine::GameObject* model = engine::Instantiate(*scene, path)) {
                holder->Init(car, *model);
            }
        }
    }

    engine::GameObject* carRoot = gameCarParent.get();
    if (!carRoot || path.empty()) return;
    if (carRoot->transform().childCount() > 0) {
        // Removed at once, so that the old model no longer takes the first child's place when the
        // new one is attached.
        scene->DestroyImmediate(carRoot->transform().GetChild(0)->gameObject());
    }
    engine::GameObject* model = engine::Instantiate(*scene, path, &carRoot->transform(), false);
    if (!model) return;
    CarController* controller = carRoot->GetComponent<CarController>();
    if (!controller) return;
    // The controller gets the row after the cap, so its data matches the model on show.
    controller->TakeModel(car, *model);
    engine::Ref<engine::GameObject> modelRef(model);
    // The starting rotation is read when the timer fires, not now. Another car choice may have
    // destroyed this model by then, so the handler tests the Ref and leaves `startRotate` alone if
    // it is gone.
    TimerManager::AddDelayTimer(
        "startRotate", 0.1,
        TimerManagerHandler(*controller, [controller, modelRef](const TimerArgs&) {
            if (modelRef) controller->startRotate = modelRef->transform().localEulerAngles();
        }));
}

namespace {

// Absent or unreadable ad tags count as a list without the channel's own ads.
bool HasChannelAds() {
    const std::vector<RuxAds::Tag> tags = RuxAds::tags();
    return std::find(tags.begin(), tags.end(), RuxAds::Tag::channel) != tags.end();
}

}  // namespace

bool GameController::AdObjActive(engine::GameObject& adObj) const {
    // The package type 评测包 hides the object whatever the other conditions say; otherwise any one
    // of the three is enough. The channel name counts here but not in GetAdBtnState, so on that
    // channel an object can show while GetAdBtnState returns false.
    const bool show = packageType != PackageType::评测包 &&
                      (RuxCfg::adOpen() || HasChannelAds() || RuxApp::channel() == "vedovazo");
    adObj.SetActive(show);
    return !show;
}

bool GameController::GetAdBtnState() const {
    return packageType != PackageType::评测包 && (RuxCfg::adOpen() || HasChannelAds());
}

void GameController::AddFreeCar(int count, int boxType) {
    // Raised before the grid is told, so the new cars already count when its check starts. With no
    // grid present they stay owed.
    freeCarCount += count;
    if (SlotPanel* grid = SlotPanel::Instance()) grid->StartCheckADCar(boxType);
}

bool GameController::BoostRuns(std::string_view stored, int64_t nowTicks) {
    if (stored.empty()) return false;
    // Unreadable text counts as 0, which lies before now, so the boost is off rather than endless.
    // An end equal to now is already over.
    return profile_text::ParseTicks(stored).value_or(0) > nowTicks;
}

int64_t GameController::ExtendBoost(std::string_view stored, int64_t nowTicks, int seconds) {
    // Grants add up to a day ahead of now (what a load accepts as a boost's end).
    const int64_t limit = GameData::kMaxBoostAheadSeconds * kTicksPerSecond;
    const int64_t end = profile_text::ExtendBoostEnd(stored, nowTicks, seconds, limit);
    // An end exactly at the limit is taken as a capped grant. With 100 s left, a grant of 150 s
    // ends 250 s ahead, far below the day, and nothing is logged.
    if (end - nowTicks == limit)
        engine::Log::Info("Boost grant: the boost runs a day ahead at most");
    return end;
}

void GameController::ExtendBoostKey(std::string_view key, int seconds) {
    const int64_t end = ExtendBoost(engine::PlayerPrefs::GetString(key), NowTicks(), seconds);
    engine::PlayerPrefs::SetString(key, profile_text::FormatTicks(end));
    // Called after the new end is stored, so up2RateSpeed or up5RateSpeed already gives the new
    // answer if asked during the sync.
    if (BuyCarManager* cars = BuyCarManager::Instance()) cars->SyncSpeed();
}

// Compares with the clock on every call, so a boost ends by itself with no timer, and one granted
// in an earlier run still counts until its end.
bool GameController::up2RateSpeed() const {
    return BoostRuns(engine::PlayerPrefs::GetString(profile_keys::kUp2RateSpeedTarget), NowTicks());
}

bool GameController::up5RateSpeed() const {
    return BoostRuns(engine::PlayerPrefs::GetString(profile_keys::kUp5RateSpeedTarget), NowTicks());
}

void GameController::AddupSpeedTime() {
    ExtendBoostKey(profile_keys::kUp2RateSpeedTarget, kUp2Seconds);
}

// The x5 end has a key of its own, so both boosts can run together and extending one leaves the
// other's end alone.
void GameController::Addup5SpeedTime() {
    ExtendBoostKey(profile_keys::kUp5RateSpeedTarget, kUp5Seconds);
}

}  // namespace game
