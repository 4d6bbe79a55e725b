#include "game/SeamWiring.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/data/TextAssets.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/GameEventDispatcher.h"
#include "game/core/services/Seams.h"
#include "game/core/services/TimerManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/income/OfflineRewardManager.h"
#include "game/economy/popups/LevelUpPanel.h"
#include "game/economy/rating/RatingPrompt.h"
#include "game/economy/services/Seams.h"
#include "game/economy/shop/BuyCarManager.h"
#include "game/platform/ads/InsertAbtControl.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/ads/SignInCalendar.h"
#include "game/platform/services/PlatformServices.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hub/RacingSeams.h"
#include "game/racing/tutorial/GuidePanelB.h"
#include "game/track/endless/EndLessMapCreater.h"
#include "game/track/road/MapCreater.h"

namespace game {
namespace {

// The level road builder: its object is switched off outside level races, so it is looked up
// among inactive objects as well.
MapCreater* LevelRoadBuilder() {
    engine::Scene* scene = engine::Scene::Current();
    engine::GameObject* object = scene ? scene->FindIncludingInactive("MapCreater") : nullptr;
    return object ? object->GetComponent<MapCreater>() : nullptr;
}

void WirePlatform() {
    platform::CoreServices& core = platform::Core();
    core.addDelayTimer = [](const std::string& name, float seconds, std::function<void()> handler) {
        TimerManager::AddDelayTimer(name, seconds, [handler](const TimerArgs&) {
            if (handler) handler();
        });
    };
    core.dispatchEvent = [](const std::string& event, int value) {
        ProcessEventBus().DispatchEvent(event, value);
    };
    core.loadDataText = [](std::string_view name) { return TextAssets::Load(name); };
    core.saveProfile = [] {
        if (GameData* profile = GameData::Instance()) {
            profile->OnApplicationQuit();
        } else {
            engine::PlayerPrefs::Save();
        }
    };
}

void WireCore() {
    core::EconomyServices& economy = core::Economy();
    economy.levelRow = [](int level) -> const LevelData* {
        SlotManager* tables = SlotManager::Instance();
        return tables ? tables->GetLevelDataById(level) : nullptr;
    };
    economy.carRowCount = [] {
        SlotManager* tables = SlotManager::Instance();
        return tables ? static_cast<int>(tables->carItemList.size()) : 0;
    };
    economy.fillGridOnce = [](const std::vector<int>& levels) { SlotPanel::FillOnce(levels); };
    economy.storedSlotLevels = []() -> std::optional<std::vector<int>> {
        SlotPanel* grid = SlotPanel::Instance();
        if (!grid) return std::nullopt;
        return grid->StoredSlotLevels();
    };
    economy.addEmptySlots = [](int count) {
        if (SlotPanel* grid = SlotPanel::Instance()) {
            for (int i = 0; i < count; ++i)
                grid->SpawnNewSlotPro(0);
        }
    };
    economy.activeItemFlags = [] {
        BuyCarManager* cars = BuyCarManager::Instance();
        return cars ? cars->GetItemString() : std::string();
    };
    economy.setOfflineLastTime = [](const std::string& lastTime) {
        if (OfflineRewardManager* offline = OfflineRewardManager::Instance())
            offline->lastTime = lastTime;
    };
    economy.showLevelUp = [](int addedSlots, const engine::Decimal& coins, int diamonds) {
        if (auto* panel = UIManager::Instance().GetPanel<LevelUpPanel>(PanelType::LevelUpPanel)) {
            panel->OnEnter();
            panel->GetReward(addedSlots, coins, diamonds);
        }
    };
    economy.canBuyState = [](int level) {
        BuyCarManager* buy = BuyCarManager::Instance();
        return buy ? buy->GetCanBuyState(level) : CanBuyState::locked;
    };

    core::RaceHubServices& hub = core::RaceHub();
    hub.guideDone = [] {
        GameController* h = GameController::Instance();
        return h && h->isGuide == 1;
    };
    hub.showPreviewCar = [](int level) {
        GameController* h = GameController::Instance();
        SlotManager* tables = SlotManager::Instance();
        if (!h || !tables) return false;
        h->UpdataCarPreView(tables->GetCarItemById(level), false);
        return true;
    };
    hub.adButtonsAllowed = [] {
        GameController* h = GameController::Instance();
        return h && h->GetAdBtnState();
    };
    hub.setPlayName = [](const std::string& name) {
        if (GameController* h = GameController::Instance()) h->playName = name;
    };
}

void WireEconomy() {
    economy::RaceHubServices& hub = economy::RaceHub();
    hub.present = [] { return GameController::Instance() != nullptr; };
    hub.reviewBuild = [] {
        GameController* h = GameController::Instance();
        return h && h->packageType == PackageType::评测包;
    };
    hub.x2BoostRuns = [] {
        GameController* h = GameController::Instance();
        return h && h->up2RateSpeed();
    };
    hub.x5BoostRuns = [] {
        GameController* h = GameController::Instance();
        return h && h->up5RateSpeed();
    };
    hub.grantX2Boost = [] {
        if (GameController* h = GameController::Instance()) h->AddupSpeedTime();
    };
    hub.grantX5Boost = [] {
        if (GameController* h = GameController::Instance()) h->Addup5SpeedTime();
    };
    hub.mergeGuideDone = [] {
        GameController* h = GameController::Instance();
        return !h || h->isGuide != 0;
    };
    hub.endMergeGuide = [] {
        GameController* h = GameController::Instance();
        if (!h) return;
        if (GuidePanelB* guide = h->guidePanelB.get()) {
            guide->EndGuide();
        } else {
            h->isGuide = 1;
        }
    };
    hub.showMergeGuide = [] {
        GameController* h = GameController::Instance();
        if (GuidePanelB* guide = h ? h->guidePanelB.get() : nullptr) guide->PlayGuideBAnim();
    };
    hub.updateCarPreview = [](const CarItem& car, bool onlyGameCar) {
        if (GameController* h = GameController::Instance()) h->UpdataCarPreView(car, onlyGameCar);
    };
    hub.chosenCar = [] {
        GameController* h = GameController::Instance();
        return h ? h->currentCarItem : CarItem{};
    };
    hub.tryRacesLeft = [] {
        GameController* h = GameController::Instance();
        return h ? h->normalTryTimes : 0;
    };
    hub.tryCar = [] {
        GameController* h = GameController::Instance();
        return h ? h->normalTryCarItem : CarItem{};
    };
    hub.setTryCar = [](const CarItem& car) {
        if (GameController* h = GameController::Instance()) h->normalTryCarItem = car;
    };
    hub.takeTryCar = [](int races) {
        GameController* h = GameController::Instance();
        if (!h) return;
        h->normalTryTimes = races;
        h->normalFailTimes = 0;
    };
    hub.levelRaceUnfinished = [] {
        GameController* h = GameController::Instance();
        if (!h || h->gameModel != GameModel::normal) return false;
        UIManager& panels = UIManager::Instance();
        auto shown = [&panels](PanelType type) {
            if (!panels.IsGetPanel(type)) return false;
            BasePanel* p = panels.GetPanel(type);
            return p && p->gameObject().activeSelf();
        };
        return shown(PanelType::GamePanel) && !shown(PanelType::ResultPanel);
    };
    hub.setGameModel = [](GameModel mode) {
        if (GameController* h = GameController::Instance()) h->gameModel = mode;
    };
    hub.freeCarCount = [] {
        GameController* h = GameController::Instance();
        return h ? h->freeCarCount : 0;
    };
    hub.setFreeCarCount = [](int count) {
        if (GameController* h = GameController::Instance()) h->freeCarCount = count;
    };
    hub.addFreeCar = [](int count, int boxType) {
        if (GameController* h = GameController::Instance()) h->AddFreeCar(count, boxType);
    };
    hub.adObjActive = [](engine::GameObject& adObj) {
        if (GameController* h = GameController::Instance()) return h->AdObjActive(adObj);
        adObj.SetActive(false);
        return true;
    };

    economy::TrackServices& track = economy::Track();
    track.useRoadBuilder = [](bool levelRoad) {
        if (MapCreater* map = LevelRoadBuilder()) map->gameObject().SetActive(levelRoad);
        if (EndLessMapCreater* endless = EndLessMapCreater::Instance())
            endless->gameObject().SetActive(!levelRoad);
    };
    track.buildLevelRoad = [] {
        MapCreater* map = LevelRoadBuilder();
        if (map) map->StarGame();
        return map && map->HasPlayableRoad();
    };
    track.buildMultiplayerRoad = [] {
        MapCreater* map = LevelRoadBuilder();
        if (map) map->MultiPlayStarGame();
        return map && map->HasPlayableRoad();
    };
    track.startEndlessRun = [] {
        EndLessMapCreater* endless = EndLessMapCreater::Instance();
        if (endless) endless->TestCreate();
        return endless && endless->HasStreamedRoad();
    };
    track.clearEndlessRoad = [] {
        if (EndLessMapCreater* endless = EndLessMapCreater::Instance()) endless->DestroyCoinObj();
    };
}

void WireRacing() {
    racing::Later().enableComment = [] {
        if (RatingPrompt* prompt = RatingPrompt::Instance()) prompt->EnableCommentPanel();
    };
    racing::Later().checkInsert = [](int level) {
        if (InsertAbtControl* pacing = InsertAbtControl::Instance()) pacing->CheckAndShow(level);
    };
    racing::Later().openSignIn = [] {
        QvAdManager* ads = QvAdManager::Instance();
        if (SignInCalendar* calendar = ads ? ads->qiandaoScript.get() : nullptr)
            calendar->ActiveQianDaoPanel();
    };
    racing::Later().openPayTryCar = [] {
        if (BasePanel* offer = UIManager::Instance().GetPanel(PanelType::PayTryCarPanel))
            offer->OnEnter();
    };
}

}  // namespace

void WireSeams() {
    WirePlatform();
    WireCore();
    WireEconomy();
    WireRacing();
}

}  // namespace game
