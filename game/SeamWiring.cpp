/*
 * Fills the callback tables (seams) through which the core, economy, platform and track code reach
 * managers, panels and cars they do not include. A callback looks its target up at the moment it
 * is called, so wiring can be done before the managers exist, and a missing target gives a
 * fallback value or no action. The general seams need no scene. The race seams are bound to one
 * camera and its scene, so they are wired once the race world is built, and again after a reload.
 */
#include "game/SeamWiring.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/data/GameModel.h"
#include "game/core/data/TextAssets.h"
#include "game/core/panels/NameCreater.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/StoredRecord.h"
#include "game/core/services/GameEventDispatcher.h"
#include "game/core/services/Seams.h"
#include "game/core/services/SoundControl.h"
#include "game/core/services/TimerManager.h"
#include "game/core/services/UrlOpener.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/income/OfflineRewardManager.h"
#include "game/economy/popups/LevelUpPanel.h"
#include "game/economy/services/Seams.h"
#include "game/economy/shop/BuyCarManager.h"
#include "game/platform/services/Seams.h"
#include "game/racing/ai/CarControllerAI.h"
#include "game/racing/ai/OpponentCars.h"
#include "game/racing/car/CarController.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hub/RaceStarts.h"
#include "game/racing/hud/GamePanel.h"
#include "game/racing/tutorial/GuidePanel.h"
#include "game/racing/tutorial/GuidePanelB.h"
#include "game/racing/world/CarChallengeControl.h"
#include "game/racing/world/GameCameraFllow.h"
#include "game/track/services/Seams.h"

namespace game {
namespace {

// Sets neither openUrl nor quit: those belong to the WireSeams overload that takes the program's
// handlers. Keeping them out of here lets that overload see whether a browser handler is wired
// already.
void WirePlatform() {
    platform::CoreSeam& core = platform::Core();
    core.addDelayTimer = [](const std::string& name, float seconds, std::function<void()> handler) {
        // TimerManager hands its handler a TimerArgs, which the seam's handler does not take, so a
        // small wrapper drops it. An empty handler still gets its timer; the wrapper just does
        // nothing when it fires.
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
            // With no profile alive there is no game state to write out, but values already put in
            // the store are still saved. GameScene::Quit falls back the same way.
            engine::PlayerPrefs::Save();
        }
    };
    core.playSoundUI = [](const std::string& clip) {
        if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI(clip);
    };
    core.setAside = stored_record::SetAside;
}

// GameScene runs this in its "settings" step, before "scripts" creates SlotManager, BuyCarManager
// and GameController. Hence no lambda here may capture an instance: a pointer taken now would be
// null, and one kept over a reload would be stale.
void WireCore() {
    core::EconomySeam& economy = core::Economy();
    economy.levelRow = [](int level) -> const LevelData* {
        // Null stands both for tables that do not exist yet and for whatever GetLevelDataById
        // gives as null, so callers must test the row before reading it.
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
        // No value means there is no grid to ask, which a caller can tell apart from a grid that
        // answers with an empty list.
        if (!grid) return std::nullopt;
        return grid->StoredSlotLevels();
    };
    economy.addEmptySlots = [](int count) {
        if (SlotPanel* grid = SlotPanel::Instance()) {
            // Slots are spawned one at a time; a count of zero or less adds none.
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
    economy.countStartAbsence = [] {
        OfflineRewardManager* offline = OfflineRewardManager::Instance();
        // Without the manager the answer is true, unlike the yes-or-no callbacks of the race hub
        // below, which say false.
        return offline ? offline->CountStartAbsence() : true;
    };
    economy.showLevelUp = [](int addedSlots, const engine::Decimal& coins, int diamonds) {
        if (auto* panel = UIManager::Instance().GetPanel<LevelUpPanel>(PanelType::LevelUpPanel)) {
            // The panel is entered first and given its reward afterwards, so GetReward works on a
            // panel that is already open.
            panel->OnEnter();
            panel->GetReward(addedSlots, coins, diamonds);
        }
    };
    economy.canBuyState = [](int level) {
        BuyCarManager* buy = BuyCarManager::Instance();
        // Without the manager a car counts as locked, so a missing shop is never taken for one
        // that can sell.
        return buy ? buy->GetCanBuyState(level) : CanBuyState::locked;
    };

    core::RaceHubSeam& hub = core::RaceHub();
    hub.guideDone = [] {
        GameController* h = GameController::Instance();
        // Only the value 1 counts as done here, while mergeGuideDone in WireEconomy accepts
        // anything but 0. With isGuide at 2 this says false and that says true; with no hub at all
        // they also differ, false here and true there.
        return h && h->isGuide == 1;
    };
    hub.showPreviewCar = [](int level) {
        GameController* h = GameController::Instance();
        SlotManager* tables = SlotManager::Instance();
        if (!h || !tables) return false;
        // The second argument is onlyGameCar, as the economy seam names it: false asks for more
        // than the car in the race. The callback returns true once the request is passed on, and
        // false if the hub or the tables are missing.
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
    economy::RaceHubSeam& hub = economy::RaceHub();
    // Lets economy code tell a missing hub from one whose real answer happens to equal a fallback,
    // such as 0 try races or a default CarItem.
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
        // A missing hub counts as done, so code that waits for the merge guide is not held up
        // where no hub exists to end it.
        return !h || h->isGuide != 0;
    };
    hub.endMergeGuide = [] {
        GameController* h = GameController::Instance();
        if (!h) return;
        if (GuidePanelB* guide = h->guidePanelB.get()) {
            guide->EndGuide();
        } else {
            // With no guide panel to run EndGuide, the flag is set directly. The value 1 satisfies
            // both guideDone and mergeGuideDone.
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
        // Only the race count is set here and the failure count restarted; the car itself comes
        // through setTryCar, so a caller needs both calls to hand out a try car.
        h->normalTryTimes = races;
        h->normalFailTimes = 0;
    };
    hub.levelRaceUnfinished = [] {
        GameController* h = GameController::Instance();
        if (!h || h->gameModel != GameModel::normal) return false;
        UIManager& panels = UIManager::Instance();
        auto shown = [&panels](PanelType type) {
            // Asking IsGetPanel first means GetPanel is not called for a panel the manager does
            // not report as there; such a panel counts as not shown.
            if (!panels.IsGetPanel(type)) return false;
            BasePanel* p = panels.GetPanel(type);
            return p && p->gameObject().activeSelf();
        };
        // In the normal mode, a visible race HUD without a visible result means the race is still
        // open. If both are active, or the HUD is inactive, the answer is false.
        return shown(PanelType::GamePanel) && !shown(PanelType::ResultPanel);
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
        // With no hub to decide, the ad object is hidden and true is returned; otherwise both the
        // object's state and the answer are left to AdObjActive.
        adObj.SetActive(false);
        return true;
    };
    hub.startLevelRace = racing::StartLevelRace;
    hub.startAiRace = racing::StartAiRace;
    hub.startEndlessRun = racing::StartEndlessRun;
}

// Null for a root without a CarController. The callbacks below test for that, so a call with
// another object's root changes nothing.
CarController* CarOn(engine::GameObject& root) {
    return root.GetComponent<CarController>();
}

// Any car of a race, the player's or an opponent's: what every car shares.
CarMotion* AnyCarOn(engine::GameObject& root) {
    return root.GetComponent<CarMotion>();
}

CarControllerAI* DriverOf(engine::GameObject& root) {
    return root.GetComponent<CarControllerAI>();
}

// Goes through GetPanel, whereas clearHudMarkers uses LoadedPanel so that it touches a HUD only if
// one is loaded already.
GamePanel* Hud() {
    return UIManager::Instance().GetPanel<GamePanel>(PanelType::GamePanel);
}

// Race set-up's needs in every mode: the player's car, the race camera, the HUD, the weather.
void WireRace(engine::GameObject& camera) {
    track::RaceSeam& race = track::Race();
    race.readyCar = [](engine::GameObject& root) {
        if (CarController* car = CarOn(root)) car->GameReady(GameModel::normal);
    };
    race.setRaceValues = [](engine::GameObject& root, int offers, float finishAngle) {
        if (CarController* car = CarOn(root)) {
            // Both values are written straight to the car's fields; playerFinishAngle in the AI
            // race seam later reads the same finishAngle back.
            car->continueTimes = offers;
            car->finishAngle = finishAngle;
        }
    };
    race.leavePoint = [](engine::GameObject& root) {
        CarMotion* car = AnyCarOn(root);
        return car ? car->lastLeavePos : engine::Vector3(0);
    };
    race.reviveCar = [](engine::GameObject& root) {
        CarController* car = CarOn(root);
        if (!car) return;
        car->ContinueGame();
        // A car that died mid-drift comes back with its body straight, in every race mode.
        car->CarBoxGetBack(false);
    };
    race.startCar = [](engine::GameObject& root) {
        if (CarController* car = CarOn(root)) car->CarStart();
    };
    // The callbacks outlive this call and are copied into the seam, so they hold a Ref to the
    // camera and test it before use. After a reload WireRaceSeams runs again and replaces them
    // with ones for the new camera.
    engine::Ref<engine::GameObject> cam(&camera);
    race.initCamera = [cam] {
        if (!cam) return;
        // The follow component is initialised before the view is enabled. The two are looked up
        // separately, so one missing does not stop the other.
        if (auto* follow = cam->GetComponent<GameCameraFllow>()) follow->Init();
        if (auto* view = cam->GetComponent<engine::Camera>()) view->setEnabled(true);
    };
    race.initProgress = [](const engine::Vector3& start, const engine::Vector3& finish,
                           engine::GameObject& root) {
        if (GamePanel* hud = Hud()) hud->InitGrogress(start, finish, root, GameModel::normal);
    };
    race.startCountdown = [] {
        if (GamePanel* hud = Hud()) hud->StartTimer();
    };
    race.weather = [cam](int level) {
        CarChallengeControl* weather = cam ? cam->GetComponent<CarChallengeControl>() : nullptr;
        // The level's weather is returned as a number, and 0 when the camera or its weather
        // component is missing.
        return weather ? weather->NormalModelWeather(level) : 0;
    };
    race.nightLights = [cam] {
        if (!cam) return;
        if (auto* weather = cam->GetComponent<CarChallengeControl>())
            weather->SetLightNoTweener(true);
    };
}

// A race against AI cars: the opponents with their driver and name, the player's car in that
// mode and the hub's ranking.
void WireAiRace(engine::Scene& scene) {
    track::AiRaceSeam& field = track::AiRace();
    // Kept as a plain pointer, without the test the camera gets, so the scene must live as long as
    // this callback can be called.
    engine::Scene* world = &scene;
    field.createOpponent = [world](const track::OpponentSpec& spec) {
        return CreateOpponentCar(*world, spec);
    };
    field.readyOpponent = [](engine::GameObject& root, const engine::Vector3& origin,
                             char16_t letter, float finishAngle) {
        CarControllerAI* ai = DriverOf(root);
        if (!ai) return;
        // The origin, level letter and finish angle must be in place before GameReady, which
        // starts from them. The HUD marker is added last, with carItem as it stands after
        // GameReady.
        ai->originPos = origin;
        ai->AILevel = letter;
        ai->finishAngle = finishAngle;
        ai->GameReady();
        if (GamePanel* hud = Hud()) hud->AddNPC(root, ai->carItem);
    };
    field.startOpponent = [](engine::GameObject& root) {
        if (CarControllerAI* ai = DriverOf(root)) ai->CarStart();
    };
    field.originPoint = [](engine::GameObject& root) {
        CarMotion* car = AnyCarOn(root);
        // Works for the player's car as well as an opponent's; a root that carries no car answers
        // with its present position.
        return car ? car->originPos : root.transform().position();
    };
    field.reviveOpponent = [](engine::GameObject& root) {
        if (CarControllerAI* ai = DriverOf(root)) {
            // The opponent resumes from where its root stands now, so a caller that wants another
            // place must move the root before this call.
            ai->continuePos = root.transform().position();
            ai->ContinueGame();
            ai->CarBoxGetBack(false);
        }
    };
    field.clearOpponent = [](engine::GameObject& root) {
        if (CarControllerAI* ai = DriverOf(root)) {
            ai->StopCarTurn();
            ai->ClearDriftTrail();
        }
    };
    field.resetRanking = [] {
        GameController* hub = GameController::Instance();
        if (!hub) return;
        hub->MultiRank = 1;
        hub->isDiaplayResult = false;
        hub->rankNameList.clear();
        // Opponent names are emptied here, so setOpponentNames has to come after resetRanking or
        // its names are lost.
        hub->aiNames.clear();
        // The player's row of the ranking needs a name even before the name panel gave one.
        if (hub->playName.empty()) hub->playName = NameCreater::GetPlayerName();
    };
    field.setOpponentNames = [](const std::vector<std::string>& names) {
        if (GameController* hub = GameController::Instance()) hub->aiNames = names;
    };
    field.readyPlayer = [](engine::GameObject& root) {
        if (CarController* car = CarOn(root)) car->GameReady(GameModel::Multiplayer);
    };
    field.playerFinishAngle = [](engine::GameObject& root) {
        CarController* car = CarOn(root);
        // A root without a player's car gets 90 degrees as its finish angle.
        return car ? car->finishAngle : 90.0f;
    };
    field.setPlayerOrigin = [](engine::GameObject& root, const engine::Vector3& origin) {
        if (CarController* car = CarOn(root)) car->originPos = origin;
    };
    field.initAiRaceProgress = [](const engine::Vector3& start, const engine::Vector3& finish,
                                  engine::GameObject& root) {
        if (GamePanel* hud = Hud()) hud->InitGrogress(start, finish, root, GameModel::Multiplayer);
    };
}

// The endless road streamer's needs: the player's car, the HUD, the weather on the camera.
void WireEndless(engine::GameObject& camera) {
    track::EndlessSeam& endless = track::Endless();
    endless.readyEndlessCar = [](engine::GameObject& root, const roadData& firstRoad) {
        if (CarController* car = CarOn(root)) car->InfiniteGameReady(firstRoad);
    };
    endless.initEndlessProgress = [](const engine::Vector3& start, engine::GameObject& root) {
        // The seam passes only a start for an endless run, so the zero vector fills the finish
        // argument and the Infinite mode tells the HUD which kind of run it is.
        if (GamePanel* hud = Hud())
            hud->InitGrogress(start, engine::Vector3(0), root, GameModel::Infinite);
    };
    endless.setTopSpeed = [](engine::GameObject& root, float topSpeed) {
        if (CarController* car = CarOn(root)) car->roadMaxSpeed = topSpeed;
    };
    engine::Ref<engine::GameObject> cam(&camera);
    endless.changeWeather = [cam](int weather) {
        // The number is cast without a range check, so the caller must pass a value that
        // WeatherType defines.
        if (auto* control = cam ? cam->GetComponent<CarChallengeControl>() : nullptr)
            control->ChangeWeather(static_cast<WeatherType>(weather));
    };
    endless.clearWeather = [cam] {
        auto* control = cam ? cam->GetComponent<CarChallengeControl>() : nullptr;
        if (!control) return;
        // The weather is switched to normal first and then updated with 0, so the update already
        // sees the normal type.
        control->ChangeWeather(WeatherType::normal);
        control->UpdateWeather(0, true);
    };
}

// The road's hint triggers: the race HUD's hint (level 2) or the first-race tutorial's (level 1).
// The road's teardown empties the race HUD's opponent markers; a HUD not loaded yet has none.
void WireHud() {
    track::Hud().clearHudMarkers = [] {
        if (auto* hud = UIManager::Instance().LoadedPanel<GamePanel>(PanelType::GamePanel))
            hud->ClearAll();
    };
    track::Hud().changeGuide = [](bool changeRight, bool onRaceHud) {
        if (onRaceHud) {
            GamePanel* hud = Hud();
            if (!hud) return;
            if (changeRight) {
                hud->ChangeGuideToRight();
            } else {
                hud->ChangeGuideToLeft();
            }
            // Returns even though the tutorial follows: a hint meant for the race HUD must not
            // reach the first-race guide as well.
            return;
        }
        GameController* hub = GameController::Instance();
        // The guide panel is set by the later "tutorials" creation step; until then, or without a
        // hub, the hint is dropped.
        GuidePanel* guide = hub ? hub->guidePanel.get() : nullptr;
        if (!guide) return;
        if (changeRight) {
            guide->ChangeGuideToRight();
        } else {
            guide->ChangeGuideToLeft();
        }
    };
}

}  // namespace

// Captures no scene object, so it can run before any exists, and running it again simply assigns
// the same callbacks anew.
void WireSeams() {
    WirePlatform();
    WireCore();
    WireEconomy();
}

void WireSeams(std::function<void(const std::string& url)> openUrl, std::function<void()> quit) {
    WireSeams();
    platform::CoreSeam& core = platform::Core();
    // What the program gave wins; otherwise links open in the desktop's browser and a quit
    // that the program did not provide stays a log line.
    if (openUrl) {
        // The handler given replaces any earlier one. With none given, an existing handler stays:
        // on a reload without openUrl, the browser handler from the first build is found here and
        // kept.
        core.openUrl = std::move(openUrl);
    } else if (!core.openUrl) {
        UseSystemBrowser();
    }
    // An empty quit leaves the seam as it was rather than clearing it.
    if (quit) core.quit = std::move(quit);
    UseShippedLegalPages();
}

// Replaces whatever openUrl held, without the check WireSeams makes, so calling it directly
// overrides a handler the program gave.
void UseSystemBrowser() {
    platform::Core().openUrl = [](const std::string& url) { OpenInBrowserOrSay(url); };
    UseShippedLegalPages();
}

// The camera must already belong to a scene, because that scene is dereferenced for creating
// opponents. GameScene calls this after BuildRaceWorld, on the camera that carries the weather.
void WireRaceSeams(engine::GameObject& raceCamera) {
    WireRace(raceCamera);
    WireAiRace(*raceCamera.scene());
    WireHud();
    WireEndless(raceCamera);
}

}  // namespace game
