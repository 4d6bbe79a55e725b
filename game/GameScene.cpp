#include "game/GameScene.h"

#include "game/SeamWiring.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/data/TableLoader.h"
#include "game/core/data/TextAssets.h"
#include "game/core/panels/NameCreater.h"
#include "game/core/panels/PanelTemplates.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/SoundControl.h"
#include "game/core/services/TimerManager.h"
#include "game/core/ui/RedPointManager.h"
#include "game/core/util/ScriptsInstance.h"
#include "game/economy/carchoice/SelectCarPanelTemplate.h"
#include "game/economy/carchoice/TryCarPanelTemplates.h"
#include "game/economy/daily/LotteryTemplates.h"
#include "game/economy/grid/GridTemplates.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/income/IncomePanelTemplates.h"
#include "game/economy/income/OfflineRewardManager.h"
#include "game/economy/main/CurrencyPanel.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/main/PromotionPlacement.h"
#include "game/economy/popups/RewardPanelTemplates.h"
#include "game/economy/rating/RateAndRedeemPanels.h"
#include "game/economy/shop/BuyCarManager.h"
#include "game/economy/shop/ShopTemplates.h"
#include "game/economy/store/HuaWeiVipController.h"
#include "game/economy/store/StoreTemplates.h"
#include "game/economy/tasks/TaskPanelTemplates.h"
#include "game/platform/ads/AdManager.h"
#include "game/platform/ads/CoinBurst.h"
#include "game/platform/ads/InsertAbtControl.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/sdk/PersistentObjects.h"
#include "game/racing/car/CarController.h"
#include "game/racing/car/Pickups.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hub/RaceWorld.h"
#include "game/racing/hub/RacingTemplates.h"
#include "game/racing/preview/PreviewCam.h"
#include "game/racing/preview/PreviewShowroom.h"
#include "game/racing/tutorial/GuideTemplates.h"
#include "game/racing/world/CameraRigManager.h"
#include "game/track/endless/EndLessMapCreater.h"
#include "game/track/road/MapCreater.h"
#include "game/track/road/RoadTableCheck.h"
#include "game/track/road/RoadTestView.h"
#include "game/track/scene/ColorHelper.h"
#include "game/track/scene/TrackScene.h"

namespace game {

void CreationPlan::Add(std::string name, std::vector<std::string> needs, Create create) {
    steps_.push_back({std::move(name), std::move(needs), std::move(create)});
}

std::vector<std::string> CreationPlan::Order(std::string* error) const {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return std::vector<std::string>{};
    };
    std::map<std::string, size_t, std::less<>> index;
    for (size_t i = 0; i < steps_.size(); ++i) {
        if (!index.emplace(steps_[i].name, i).second)
            return fail("step \"" + steps_[i].name + "\" is declared twice");
    }
    for (const Step& s : steps_) {
        for (const std::string& need : s.needs) {
            if (!index.count(need))
                return fail("step \"" + s.name + "\" needs the unknown step \"" + need + "\"");
        }
    }
    // Repeatedly take the first declared step whose needs are all placed: stable, and a step
    // that is never free lies on a circle.
    std::vector<bool> placed(steps_.size(), false);
    std::vector<std::string> order;
    while (order.size() < steps_.size()) {
        bool progressed = false;
        for (size_t i = 0; i < steps_.size(); ++i) {
            if (placed[i]) continue;
            bool ready = true;
            for (const std::string& need : steps_[i].needs)
                ready = ready && placed[index[need]];
            if (!ready) continue;
            placed[i] = true;
            order.push_back(steps_[i].name);
            progressed = true;
            break;
        }
        if (!progressed) {
            std::string circle;
            for (size_t i = 0; i < steps_.size(); ++i) {
                if (!placed[i]) circle += (circle.empty() ? "" : ", ") + steps_[i].name;
            }
            return fail("steps that need each other: " + circle);
        }
    }
    return order;
}

CreationPlan::Result CreationPlan::Run() {
    Result result;
    std::vector<std::string> order = Order(&result.error);
    if (order.empty() && !steps_.empty()) {
        engine::Log::Error("Scene creation refused: " + result.error);
        return result;
    }
    std::map<std::string, const Step*, std::less<>> byName;
    for (const Step& s : steps_)
        byName[s.name] = &s;
    for (const std::string& name : order) {
        const Step& step = *byName[name];
        bool ok = false;
        try {
            ok = !step.create || step.create();
        } catch (const std::exception& e) {
            engine::Log::Error("Scene creation step \"" + name + "\" threw: " + e.what());
        }
        if (!ok) {
            result.error = "step \"" + name + "\" failed";
            engine::Log::Error("Scene creation stopped: " + result.error);
            return result;
        }
        result.created.push_back(name);
    }
    result.ok = true;
    return result;
}

GameScene::GameScene(engine::Scene& scene) : scene_(scene) {}

GameScene::~GameScene() = default;

std::unique_ptr<GameScene> GameScene::Build(engine::Scene& scene, const GameSceneOptions& options) {
    scene.MakeCurrent();
    std::unique_ptr<GameScene> game(new GameScene(scene));
    engine::GameObject* scripts = nullptr;
    TrackSceneObjects track;
    CreationPlan plan;

    // Process-wide settings and the templates every later step may instantiate.
    plan.Add("settings", {}, [&] {
        if (!options.dataDir.empty()) TextAssets::SetRoot(options.dataDir);
        engine::Time::setFixedDeltaTime(0.02f);
        engine::TweenManager::Instance().setDefaultEase(engine::Ease::OutQuad);
        WireSeams(options.openUrl, options.quit);
        return true;
    });
    plan.Add("templates", {"settings"}, [] {
        RegisterPanelTemplates();
        RegisterMergeGridTemplates();
        RegisterMainPanelTemplate();
        RegisterRacingTemplates();
        RegisterRewardPanelTemplates();
        RegisterIncomePanelTemplates();
        RegisterShopTemplates();
        RegisterTaskPanelTemplates();
        RegisterSelectCarPanelTemplate();
        RegisterTryCarPanelTemplates();
        RegisterStoreTemplates();
        RegisterLotteryTemplates();
        RegisterCurrencyPanelTemplate();
        RegisterPromotionTemplates();
        return true;
    });
    // The SDK's persistent objects exist before anything else of the scene.
    plan.Add("sdk objects", {"settings"}, [&] {
        platform::CreatePersistentObjects(scene);
        return true;
    });
    plan.Add("canvas", {"templates"}, [&] {
        BuildCanvas(scene);
        return true;
    });
    plan.Add("timer service", {"settings"}, [&] {
        scene.CreateObject("TimerManager").AddComponent<TimerManager>();
        return true;
    });
    plan.Add("ad service", {"sdk objects", "timer service"}, [&] {
        QvAdManager& ads = scene.CreateObject("QvAdManager").AddComponent<QvAdManager>();
        // Without the SDK a rewarded action pays at once; with the switch off it would never pay.
        ads.isOpenAd = true;
        ads.coinEffect = &AddCoinBurst(ads.gameObject());
        return true;
    });
    // The older ad component: the banner loop, the back key, the mini-game's ads.
    plan.Add("ad layer", {"sdk objects", "canvas"}, [&] {
        scene.CreateObject(std::string(AdManager::kObjectName)).AddComponent<AdManager>();
        return AdManager::Instance() != nullptr;
    });
    // Both road builders start active: their first frames prepare data; the race starts
    // switch them per race. The race world lays the first races' hint triggers out along
    // their roads, so it follows the tables.
    plan.Add("road builders", {"tables", "car roots"}, [&] {
        track = BuildTrackScene(scene);
        MapCreater* map = track.mapCreater.get();
        engine::GameObject* car = scene.FindIncludingInactive(kCarRootName);
        if (!map || !car || !track.camera) return false;
        map->carRoot = car;
        // The scene camera is the race camera: it follows the car and carries the weather.
        BuildRaceWorld(*map, *car, track.camera->gameObject());
        BuildEndlessStreamer(scene, *car, RegisterPickupTemplates());
        WireRaceSeams(track.camera->gameObject());
        return true;
    });
    plan.Add("car roots", {}, [&] {
        BuildGaragePreview(scene);
        BuildRaceCar(scene);
        return true;
    });
    plan.Add("tables", {"settings"}, [&] {
        scene.CreateObject("TableLoader").AddComponent<TableLoader>();
        if (!TableLoader::LastProblems().empty()) return false;
        road::ReportMissingRoadLinks();
        return true;
    });
    // The entitlement record; on the desktop every paid offer is reachable (purchases are
    // granted at once, as test purchases). Its windows count on the game's time, which the
    // profile on "Scripts" holds: it is created after it, before the scripts' first frame.
    plan.Add("entitlements", {"scripts"}, [&] {
        engine::GameObject& record = scene.CreateObject("HuaWeiVipController");
        record.SetActive(false);  // its creation step reads the scene value
        record.AddComponent<HuaWeiVipController>().IsOpenVIP = true;
        record.SetActive(true);
        return HuaWeiVipController::ins() != nullptr;
    });
    // The name service reads the opponents' names and the sensitive words once for the run.
    plan.Add("name service", {"settings"}, [&] {
        scene.CreateObject("NameCreater").AddComponent<NameCreater>();
        return true;
    });
    // "Scripts" is made inactive, its managers added in order and their scene values set, then
    // it is switched on: their creation steps run in that order with the values in place.
    plan.Add("scripts",
             {"tables", "canvas", "timer service", "ad service", "ad layer", "road builders",
              "car roots"},
             [&] {
                 scripts = &scene.CreateObject(std::string(kScriptsObject));
                 scripts->SetActive(false);
                 scripts->AddComponent<SlotManager>();
                 scripts->AddComponent<SoundControl>();
                 scripts->AddComponent<RedPointManager>();
                 scripts->AddComponent<InsertAbtControl>();
                 scripts->AddComponent<GameData>();
                 scripts->AddComponent<BuyCarManager>();
                 ColorHelper& colors = scripts->AddComponent<ColorHelper>();
                 SetColorHelperValues(colors, track);
                 scripts->AddComponent<OfflineRewardManager>();
                 GameController& hub = scripts->AddComponent<GameController>();
                 if (engine::GameObject* preview = scene.Find("PreviewCar"))
                     hub.previewCarParent = preview->GetComponent<PreviewCam>();
                 hub.gameCarParent = scene.FindIncludingInactive(kCarRootName);
                 hub.mapCreater = track.mapCreater;
                 hub.colorHelper = &colors;
                 CameraRigManager& rigs = scripts->AddComponent<CameraRigManager>();
                 rigs.gamePanelCam = track.camera;
                 scripts->SetActive(true);
                 if (!SlotManager::Instance() || !SlotManager::Instance()->Loaded()) {
                     engine::Log::Error("The car and player-level tables did not load");
                     return false;
                 }
                 GameData* profile = GameData::Instance();
                 // Refused (and logged) by the profile itself: nothing was saved.
                 if (profile && !profile->StartRefusal().empty()) return false;
                 return profile && GameController::Instance();
             });

    // The tutorials' overlays lie over the panels opened so far; the hub's first frame opens the
    // first one for a new player.
    plan.Add("tutorials", {"scripts"}, [&] {
        GameController* hub = GameController::Instance();
        if (!hub) return false;
        BuildGuides(scene, *hub, track.firstRaceGuides, options.testerPanel);
        return hub->guidePanel.get() != nullptr;
    });

    // The grid's developer keys hand out slots, cars and boxes: on only with the tester panel.
    plan.Add("developer keys", {"scripts"}, [&] {
        if (SlotPanel* grid = SlotPanel::Instance()) grid->developerKeys = options.testerPanel;
        return true;
    });

    // The sign-in calendar: its own window over the main screen, checked 1 s after creation.
    plan.Add("sign-in", {"scripts"}, [&] {
        engine::GameObject* canvas = scene.Find("Canvas");
        if (!canvas) return false;
        CreateSignInCalendar(*canvas);
        return true;
    });

    // The ad service's rating prompt and gift-code dialog, over the main screen.
    plan.Add("rating and gift codes", {"scripts", "ad service"},
             [&] { return PlaceRateAndRedeem(scene); });

    // The console promotions on the main screen.
    plan.Add("promotions", {"scripts", "sdk objects"}, [&] { return PlacePromotions(scene); });

    // The road builder's test mode: the road in view from above, the panels out of sight.
    if (options.roadTest > 0) {
        plan.Add("road test", {"road builders", "consent"}, [&] {
            MapCreater* map = track.mapCreater.get();
            engine::GameObject* panels = scene.Find("Canvas/Panel");
            if (!map || !panels) return false;
            map->AutioNext = true;
            map->RoadID = options.roadTest;
            auto& hidden = panels->AddComponent<engine::CanvasGroup>();
            hidden.setAlpha(0);
            hidden.setBlocksRaycasts(false);
            auto& view = scene.CreateObject("RoadTestView").AddComponent<RoadTestView>();
            view.map = track.mapCreater;
            view.camera = track.camera;
            view.fog = track.fog;
            return true;
        });
    }

    // The consent screen lies over the main screen until its box is ticked (it hides itself
    // on every later start).
    plan.Add("consent", {"tutorials", "rating and gift codes", "promotions"}, [&] {
        engine::GameObject* panels = scene.Find("Canvas/Panel");
        return panels && engine::Instantiate(scene, "UI/FirstStart", &panels->transform(), false);
    });

    CreationPlan::Result result = plan.Run();
    if (!result.ok) {
        engine::Log::Error("The game cannot start: " + result.error);
        return nullptr;
    }
    game->created_ = result.created;
    // A reload builds the game again, with the same options.
    scene.SetBuilder([options](engine::Scene& again) {
        if (!Build(again, options))
            engine::Log::Error("The game did not start again after the reload");
    });
    return game;
}

void GameScene::Quit() {
    if (quit_) return;
    quit_ = true;
    if (GameData* profile = GameData::Instance()) {
        profile->OnApplicationQuit();
    } else {
        engine::PlayerPrefs::Save();
    }
}

}  // namespace game
