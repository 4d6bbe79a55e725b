// Every reward button pays once per offer: its first tap pays what the offer names, and the taps
// of a quick player on a button whose offer is already closing (a double tap, four taps) leave
// the profile exactly as one tap does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "game/core/data/CarItem.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/services/EventNames.h"
#include "game/core/services/GameEventDispatcher.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/carchoice/PayTryCarPanel.h"
#include "game/economy/carchoice/TryCarPanel.h"
#include "game/economy/daily/AirBagPanel.h"
#include "game/economy/daily/LotteryPanel.h"
#include "game/economy/grid/CritMechinePanel.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/income/OfflineRewardManager.h"
#include "game/economy/income/OfflineRewardPanel.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/popups/LevelUpPanel.h"
#include "game/economy/popups/NewCarPanel.h"
#include "game/economy/rating/RatingPrompt.h"
#include "game/economy/rating/RedeemPanel.h"
#include "game/economy/store/MoneyPanel.h"
#include "game/economy/store/OfferPanels.h"
#include "game/economy/tasks/MissionItem.h"
#include "game/economy/tasks/TaskPanel.h"
#include "game/platform/rating/GiftCodes.h"
#include "game/racing/bot/BotRace.h"
#include "game/racing/car/CarController.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hud/BuyClgTimesPanel.h"
#include "game/racing/hud/FuHuoPanel.h"
#include "game/racing/hud/GamePanel.h"
#include "game/racing/results/ClgResultPanel.h"
#include "game/racing/results/MultiResultPanel.h"
#include "game/racing/results/ResultPanel.h"
#include "game/track/endless/EndLessMapCreater.h"
#include "tests/game/scene/GameWorld.h"
#include "tests/support/Profiles.h"

namespace {

using game::PanelType;
using game_test::GameWorld;
using Keys = std::map<std::string, std::string>;

template <class T>
T& Panel(PanelType type) {
    return *game::UIManager::Instance().GetPanel<T>(type);
}

template <class T>
T& Opened(PanelType type) {
    T& panel = Panel<T>(type);
    panel.OnEnter();
    return panel;
}

engine::GameObject* Child(engine::GameObject& root, std::string_view path) {
    engine::Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

engine::GameObject* Of(const engine::Ref<engine::Button>& button) {
    return button ? &button->gameObject() : nullptr;
}

// Opens the panel of `type`; its button `member` (of the panel's class or a base) is the one to
// tap.
template <class T>
std::function<engine::GameObject*(GameWorld&)> OpenedButton(
    PanelType type, engine::Ref<engine::Button> T::*member) {
    return [type, member](GameWorld&) { return Of(Opened<T>(type).*member); };
}

// The path the event system finds a widget by.
std::string PathOf(const engine::GameObject& widget) {
    std::string path = widget.name();
    for (engine::Transform* t = widget.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

game::GameController& Hub() {
    return *game::GameController::Instance();
}

// The claim button of a task or achievement row by its id, its list shown.
engine::GameObject* ClaimOf(int id, bool achievement) {
    auto& tasks = Opened<game::TaskPanel>(PanelType::TaskPanel);
    if (achievement) tasks.achieveToggle->setIsOn(true);
    for (auto* list : {&tasks.missionItemList, &tasks.achieveItemList})
        for (const auto& row : *list)
            if (row && row->row.id == id) return Of(row->GetBtnObj);
    return nullptr;
}

using Stored = std::map<std::string, std::string>;

// One thing the first tap pays, read against the run with no tap: empty when it is paid as the
// offer says, else what the run holds instead.
using Paid = std::function<std::string(const Stored& none, const Stored& once)>;

struct RewardButton {
    const char* name;
    // Brings the offer up, on a started game; returns the button to tap.
    std::function<engine::GameObject*(GameWorld&)> open;
    // What its first tap pays.
    std::vector<Paid> paid;
    // Keys of the profile beside the common ones (a text of "-" deletes the key).
    Keys keys = {};
    // A tap on the button; unset: a click through the event system.
    std::function<void(GameWorld&, engine::GameObject&)> tap = {};
};

const engine::DateTime kNow{2026, 3, 5, 12, 0, 0};

// Beside a returning player's keys: diamonds and coins to spend and a grid of a level-5 and a
// level-10 car.
Keys CommonKeys() {
    return {
        {"Zorvan_UserData", "5-0-0-1000-4"}, {"Zorvan_Coin", "1000000"}, {"planeInfo", "5-10-0-0"}};
}

constexpr const char* kTryCarRaces = "(try car races)";

// What the profile holds, the races the try car is lent for (held by the race hub, never
// stored), and how many purchases and rewarded videos the run asked for.
Stored Outcome(const engine::KeyValueStore& store, const engine::LogCapture& log) {
    Stored out;
    for (const std::string& key : store.Keys())
        out[key] = store.ValueText(key);
    out[kTryCarRaces] = std::to_string(game::GameController::Instance()->normalTryTimes);
    size_t purchases = 0, videos = 0;
    for (const auto& line : log.Lines()) {
        purchases += line.text == "RuxIap.Purchase";
        videos += line.text == "RuxAds.ShowReward";
    }
    out["(purchases asked for)"] = std::to_string(purchases);
    out["(rewarded videos asked for)"] = std::to_string(videos);
    return out;
}

// The profile a run with `taps` taps on the offer's button leaves, up to kMostTaps.
constexpr int kMostTaps = 4;
Stored Play(const RewardButton& b, int taps) {
    engine::Random::Shared().Seed(20260305);
    engine::DateTime::SetNowOverride(kNow);
    engine::LogCapture log;
    GameWorld w;
    // A returning player who has signed in today, at level race 30 (the challenge open).
    const bool prepared = zorvan_test::PrepareReturningPlayerWith(
        w.profileFolder(), [&b](engine::KeyValueStore& store) {
            store.SetInt("maxCarLevel", 10);
            store.SetInt("levelId", 30);
            Keys keys = CommonKeys();
            for (const auto& [key, value] : b.keys)
                keys[key] = value;
            for (const auto& [key, value] : keys) {
                if (value == "-") {
                    store.DeleteKey(key);
                } else {
                    store.SetString(key, value);
                }
            }
        });
    Stored out;
    if (!prepared || !w.Start()) {
        ADD_FAILURE() << "the game did not start";
        return out;
    }
    w.Run(1.5);
    engine::GameObject* button = b.open(w);
    if (!button) {
        ADD_FAILURE() << "no button";
        return out;
    }
    w.Run(0.5);
    const std::string path = PathOf(*button);
    for (int i = 0; i < taps; ++i) {
        if (b.tap) {
            b.tap(w, *button);
        } else if (!w.events().Click(path) && i == 0) {
            ADD_FAILURE() << "the first tap did not reach " << path;
        }
        // A quick finger: four taps within the 0.2 to 0.3 s a pop-up takes to close.
        w.Run(3 * GameWorld::kFrame);
    }
    // Runs of any number of taps last as long, so that they save the same game's time.
    w.Run(1.5 + (kMostTaps - taps) * 3 * GameWorld::kFrame);
    game::GameData::Instance()->SaveData();
    out = Outcome(w.store(), log);
    w.Close();
    engine::Time::setTimeScale(1);
    engine::DateTime::SetNowOverride(std::nullopt);
    return out;
}

std::string Differences(const Stored& a, const Stored& b) {
    std::string out;
    for (const auto& [key, value] : a) {
        auto it = b.find(key);
        if (it == b.end()) {
            out += key + ": " + value + " / none; ";
        } else if (it->second != value) {
            out += key + ": " + value + " / " + it->second + "; ";
        }
    }
    for (const auto& [key, value] : b)
        if (!a.count(key)) out += key + ": none / " + value + "; ";
    return out;
}

std::string Read(const Stored& stored, const std::string& key) {
    auto it = stored.find(key);
    return it == stored.end() ? "" : it->second;
}

double Number(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

// A value of the profile and how it changed: "key: before -> after".
std::string Change(const std::string& key, const Stored& none, const Stored& once) {
    return key + ": " + Read(none, key) + " -> " + Read(once, key);
}

bool Near(double a, double b) {
    return std::abs(a - b) <= 0.01 + 1e-9 * std::abs(b);
}

Paid Reads(const std::string& key, const std::string& text) {
    return [=](const Stored& none, const Stored& once) {
        return Read(once, key) == text ? "" : Change(key, none, once) + ", not " + text;
    };
}

// A number (a count, the coins) goes up by `by`.
Paid Adds(const std::string& key, double by) {
    return [=](const Stored& none, const Stored& once) {
        return Near(Number(Read(once, key)) - Number(Read(none, key)), by)
                   ? ""
                   : Change(key, none, once) + ", not " + std::to_string(by) + " more";
    };
}

Paid Coins(double by) {
    return Adds("Zorvan_Coin", by);
}

// The fields of a record written "a-b-c".
std::vector<std::string> Fields(const std::string& record) {
    std::vector<std::string> out;
    std::stringstream in(record);
    for (std::string field; std::getline(in, field, '-');)
        out.push_back(field);
    return out;
}

// The diamonds, the fourth field of the player's record.
Paid Diamonds(int by) {
    return [=](const Stored& none, const Stored& once) {
        auto diamonds = [](const Stored& s) {
            return std::stoi(Fields(Read(s, "Zorvan_UserData")).at(3));
        };
        return diamonds(once) - diamonds(none) == by
                   ? ""
                   : Change("Zorvan_UserData", none, once) + ", not " + std::to_string(by) +
                         " diamonds more";
    };
}

// A record the tap writes (something owed, a first use) or clears (the owed paid out).
Paid Writes(const std::string& key) {
    return [=](const Stored& none, const Stored& once) {
        return Read(none, key).empty() && !Read(once, key).empty()
                   ? ""
                   : Change(key, none, once) + ", not written";
    };
}
Paid Clears(const std::string& key) {
    return [=](const Stored& none, const Stored& once) {
        return !Read(none, key).empty() && Read(once, key).empty()
                   ? ""
                   : Change(key, none, once) + ", not cleared";
    };
}

// A boost stored as its end in ticks runs `seconds` from about the tap.
Paid Boost(const std::string& key, double seconds) {
    return [=](const Stored& none, const Stored& once) {
        const std::string end = Read(once, key);
        const double from = end.empty() ? -1
                                        : (Number(end) - static_cast<double>(kNow.Ticks())) /
                                              static_cast<double>(game::GameData::kTicksPerSecond);
        return from >= seconds && from <= seconds + 10
                   ? ""
                   : Change(key, none, once) + ", not a boost of " + std::to_string(seconds) + " s";
    };
}

// The owed offline income moves to the coins, `times` over.
Paid OwedIncome(double times) {
    return [=](const Stored& none, const Stored& once) {
        const double owed = Number(Read(none, "OfflineRewardOwed"));
        const double got = Number(Read(once, "Zorvan_Coin")) - Number(Read(none, "Zorvan_Coin"));
        return owed > 0 && Near(got, owed * times) && Read(once, "OfflineRewardOwed").empty()
                   ? ""
                   : Change("OfflineRewardOwed", none, once) + ", " +
                         Change("Zorvan_Coin", none, once) + ": not " + std::to_string(times) +
                         " times the owed income";
    };
}

// Car gift boxes given: those on the grid and those owed until a cell is free.
Paid CarBoxes(int count) {
    return [=](const Stored& none, const Stored& once) {
        auto boxes = [](const Stored& s) {
            long n = 0;
            for (const char* key : {"GridBoxes", "FreeCarBoxes"}) {
                const std::vector<std::string> types = Fields(Read(s, key));
                n += std::count_if(types.begin(), types.end(),
                                   [](const std::string& t) { return t != "0"; });
            }
            return n;
        };
        return boxes(once) - boxes(none) == count
                   ? ""
                   : Change("GridBoxes", none, once) + ", " + Change("FreeCarBoxes", none, once) +
                         ": not " + std::to_string(count) + " boxes more";
    };
}

std::string GiftCode() {
    return game::GiftCodes::settings().prefixes.at(1) + "000123";
}

void Code(int code) {
    game::ProcessEventBus().DispatchEvent(game::events::kUpdateMission, code);
}

// A level race started as the main screen's button does, left to run off its first corner: the
// revive offer's button.
engine::GameObject* DieInARace(GameWorld& w) {
    auto bot = std::make_shared<game::BotRace>();
    bot->drive = false;
    w.onInput = [bot] { bot->Feed(); };
    if (!bot->Start(45, 10)) return nullptr;
    auto* car = Hub().gameCarParent->GetComponent<game::CarController>();
    for (int i = 0; i < 60 * 60 && !car->isDie; ++i)
        w.Frame();
    w.Frame();
    auto& hud = Panel<game::GamePanel>(PanelType::GamePanel);
    return hud.ContinueShown() ? Of(hud.continueBtn) : nullptr;
}

// The race's revive button answers the pointer as the frame's input sees it.
void TapThroughInput(GameWorld& w, engine::GameObject& button) {
    engine::Vector2 at{0, 0};
    if (!w.events().ScreenPointOf(PathOf(button), at)) return;
    std::function<void()> before = w.onInput;
    w.onInput = [at, before] {
        if (before) before();
        engine::Input::FeedTap(at);
    };
    w.Frame();
    w.onInput = before;
}

// Every reward button, each with the way to bring its offer up.
std::vector<RewardButton> Buttons() {
    using game::LevelUpPanel;
    using game::NewCarPanel;
    auto levelWin = [](GameWorld& w) -> game::ResultPanel& {
        w.Main().StartGame();
        w.Frame();
        Hub().GameSuccess();
        return Panel<game::ResultPanel>(PanelType::ResultPanel);
    };
    auto aiWin = [](GameWorld& w) -> game::MultiResultPanel& {
        w.Main().MultiplayerGameStart();
        w.Frame();
        Hub().MultiplayerSuccess(1);
        return Panel<game::MultiResultPanel>(PanelType::MultiResultPanel);
    };
    auto endlessEnd = [](GameWorld& w) -> game::ClgResultPanel& {
        w.Main().InfiniteStartGame();
        w.Frame();
        auto* streamer = game::EndLessMapCreater::Instance();
        streamer->getDiamond = engine::Decimal(4);
        streamer->getCoin = engine::Decimal(500);
        Hub().ChallengeGameOver();
        return Panel<game::ClgResultPanel>(PanelType::ClgResultPanel);
    };
    auto levelUp = [](GameWorld&) -> LevelUpPanel& {
        auto& pop = Opened<LevelUpPanel>(PanelType::LevelUpPanel);
        pop.GetReward(1, engine::Decimal(1000), 20);
        return pop;
    };
    // Below level 7 the pop-up pays diamonds on its collect, from 7 on only through its ad.
    auto newCar = [](int level) -> NewCarPanel& {
        auto& pop = Opened<NewCarPanel>(PanelType::NewCarPanel);
        pop.SetNewCar(game::SlotManager::Instance()->GetCarItemById(level));
        return pop;
    };
    auto lottery = [](GameWorld&) -> game::LotteryPanel& {
        return Opened<game::LotteryPanel>(PanelType::LotteryPanel);
    };
    auto offline = [](GameWorld&) -> game::OfflineRewardPanel& {
        game::GameData::Instance()->lastTime = game::profile_text::FormatTicks(
            kNow.Ticks() - int64_t{2} * 3600 * game::GameData::kTicksPerSecond);
        game::OfflineRewardManager::Instance()->CheckOffLine();
        return Panel<game::OfflineRewardPanel>(PanelType::OfflineRewardPanel);
    };
    auto store = [](GameWorld&) -> game::MoneyPanel& {
        auto& money = Opened<game::MoneyPanel>(PanelType::MoneyPanel);
        money.ShowSection(false);
        return money;
    };
    auto tryCar = [](GameWorld&) -> engine::GameObject& {
        auto& offer = Panel<game::TryCarPanel>(PanelType::TryCarPanel);
        offer.TriggerTryCar();
        return offer.gameObject();
    };
    const Keys signable = {{"QianDaoTime", "-"}};
    return {
        {"store: day card",
         [=](GameWorld& w) { return Of(store(w).vipBtns[0]); },
         {Diamonds(30), Writes("BuyDayCardTime")}},
        {"store: starter pack",
         [=](GameWorld& w) { return Of(store(w).newPackageBtn); },
         {Diamonds(30), Reads("NewPackageIsBuy", "1")}},
        {"offer: starter pack",
         OpenedButton(PanelType::NewPackagePanel, &game::OfferPanel::buyBtn),
         {Diamonds(30), Reads("NewPackageIsBuy", "1")}},
        {"offer: value pack",
         OpenedButton(PanelType::SuperPackage, &game::OfferPanel::buyBtn),
         {Diamonds(50), Reads("IsHaveSuperPackage", "1")}},
        {"offer: summer pack",
         OpenedButton(PanelType::OnVocationPackage, &game::OfferPanel::buyBtn),
         {Diamonds(6000), Reads("IsHaveOnVacationPackage", "1")}},
        {"offer: first-purchase pack",
         OpenedButton(PanelType::FirstBuyPanel, &game::OfferPanel::buyBtn),
         {Diamonds(50), Reads("HaveBuyFirstBuyPackage", "1")}},
        {"level race: collect",
         [=](GameWorld& w) { return Of(levelWin(w).rewardBtn); },
         {Diamonds(10)}},
        {"level race: ad", [=](GameWorld& w) { return Of(levelWin(w).tripleBtn); }, {Diamonds(30)}},
        {"AI race: collect", [=](GameWorld& w) { return Of(aiWin(w).rewardBtn); }, {Diamonds(5)}},
        {"AI race: ad", [=](GameWorld& w) { return Of(aiWin(w).doubleBtn); }, {Diamonds(15)}},
        {"AI race: five times, paid",
         [=](GameWorld& w) { return aiWin(w).payRewardBtn.get(); },
         {Diamonds(25)}},
        {"endless run: collect",
         [=](GameWorld& w) { return Of(endlessEnd(w).rewardBtn); },
         {Coins(500), Diamonds(4)}},
        {"endless run: ad",
         [=](GameWorld& w) { return Of(endlessEnd(w).doubleBtn); },
         {Coins(1000), Diamonds(8)}},
        {"lottery: diamond draw",
         [=](GameWorld& w) { return Of(lottery(w).rewardBtn); },
         {Diamonds(-5), Writes("LotteryOwed")}},
        {"lottery: free draw",
         [=](GameWorld& w) { return Of(lottery(w).doubleBtn); },
         {Adds("FreeLotteryCount", -1), Writes("LotteryOwed")}},
        {"lottery: collect",
         [=](GameWorld& w) {
             game::LotteryPanel& panel = lottery(w);
             w.Run(0.3);
             panel.StartLottery();
             w.Run(3.5);
             return Of(panel.getReward);
         },
         // The draw of this seed: the x5 boost.
         {Clears("LotteryOwed"), Boost("up5RateSpeedTarget", 60)}},
        // The prize of this seed: the x5 boost.
        {"air drop: diamonds",
         OpenedButton(PanelType::AirBagPanel, &game::AirBagPanel::rewardBtn),
         {Diamonds(-3), Boost("up5RateSpeedTarget", 60)}},
        {"air drop: ad",
         OpenedButton(PanelType::AirBagPanel, &game::AirBagPanel::freeBtn),
         {Boost("up5RateSpeedTarget", 60)}},
        {"super supply: ad",
         OpenedButton(PanelType::SuperAirPanel, &game::SuperAirPanel::freeBtn),
         {CarBoxes(game::SuperAirPanel::kCarCount)}},
        {"sign-in: single",
         [](GameWorld& w) { return w.scene().Find("Canvas/Panel/QianDao(Clone)/Body/RewardBtn"); },
         {Diamonds(30), Reads("QianDao", "1,1,0,0,0,0,0")},
         signable},
        {"sign-in: ad",
         [](GameWorld& w) { return w.scene().Find("Canvas/Panel/QianDao(Clone)/Body/DoubleBtn"); },
         {Diamonds(60), Reads("QianDao", "1,1,0,0,0,0,0")},
         signable},
        {"offline income: collect",
         [=](GameWorld& w) { return Of(offline(w).rewardBtn); },
         {OwedIncome(1)}},
        {"offline income: ad",
         [=](GameWorld& w) { return Of(offline(w).doubleBtn); },
         {OwedIncome(2)}},
        {"gift code",
         [](GameWorld& w) {
             game::RedeemPanel& dialog = *game::RedeemPanel::Instance();
             dialog.RedeemOpenBtnClick();
             dialog.redeemInput->setText(GiftCode());
             return w.scene().Find("Canvas/Panel/RedeemPanel(Clone)/Body/Redeem");
         },
         {Diamonds(10)}},
        {"try car: ad",
         [=](GameWorld& w) { return Child(tryCar(w), "Body/FreeBtn"); },
         {Reads(kTryCarRaces, "4")}},
        {"try car: diamonds",
         [=](GameWorld& w) { return Child(tryCar(w), "Body/BuyBtn"); },
         {Diamonds(-5), Reads(kTryCarRaces, "4")}},
        // The car ten levels above the highest (10) for ten races.
        {"paid try car",
         [](GameWorld&) {
             return Child(Opened<game::PayTryCarPanel>(PanelType::PayTryCarPanel).gameObject(),
                          "Body/PayBtn");
         },
         {Reads("PayTryCarLevel", "20"), Reads("PayTryCarRaces", "10")}},
        {"revive package",
         OpenedButton(PanelType::FuHuoPanel, &game::FuHuoPanel::buyBtn),
         {Diamonds(30), Reads("FuHuoPackage", "10")}},
        {"race revive: ad",
         [](GameWorld& w) { return DieInARace(w); },
         {Diamonds(3)},
         {},
         TapThroughInput},
        {"challenge ticket: diamonds",
         OpenedButton(PanelType::BuyClgTimesPanel, &game::BuyClgTimesPanel::buyBtn),
         {Diamonds(-10), Adds("ChallengTimes", 1)}},
        {"challenge ticket: ad",
         OpenedButton(PanelType::BuyClgTimesPanel, &game::BuyClgTimesPanel::freeBtn),
         {Adds("ChallengTimes", 1)}},
        {"crit machine: diamonds",
         [](GameWorld&) {
             return Child(Opened<game::CritMechinePanel>(PanelType::CritMechinePanel).gameObject(),
                          "Body/BuyBtn");
         },
         {Diamonds(-35), Reads("CritCharges", "20")}},
        {"crit machine: ad",
         [](GameWorld&) {
             return Child(Opened<game::CritMechinePanel>(PanelType::CritMechinePanel).gameObject(),
                          "Body/VideoBtn");
         },
         {Reads("CritCharges", "20")}},
        {"task: daily ads",
         [](GameWorld&) {
             for (int i = 0; i < 3; ++i)
                 Code(2);
             return ClaimOf(2, false);
         },
         {Diamonds(20)}},
        {"achievement: a level-3 car",
         [](GameWorld&) {
             Code(3);
             return ClaimOf(101, true);
         },
         {Coins(4100)}},
        {"level-up: collect",
         [=](GameWorld& w) { return Of(levelUp(w).rewardBtn); },
         {Coins(1000), Diamonds(20)}},
        {"level-up: ad",
         [=](GameWorld& w) { return Of(levelUp(w).doubleBtn); },
         {Coins(2000), Diamonds(40)}},
        {"new car: collect", [=](GameWorld&) { return Of(newCar(6).rewardBtn); }, {Diamonds(11)}},
        {"new car: ad", [=](GameWorld&) { return Of(newCar(7).freeBtn); }, {Diamonds(34)}},
        {"rating prompt: rate",
         [](GameWorld& w) {
             game::RatingPrompt::Instance()->CommitMainBtnClick();
             return w.scene().Find("Canvas/Panel/CommitPanel(Clone)/Body/Rate");
         },
         {Diamonds(5), Reads("TodayIsComment", "1")}},
    };
}

void PrintTo(const RewardButton& b, std::ostream* os) {
    *os << b.name;
}

// A button's name as a test's: "AI race: five times, paid" is AIRaceFiveTimesPaid.
std::string TestName(std::string_view name) {
    std::string out;
    bool word = true;
    for (char c : name) {
        const bool letter = std::isalnum(static_cast<unsigned char>(c));
        if (letter)
            out += word ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        word = !letter;
    }
    return out;
}

class RewardButtons : public ::testing::TestWithParam<RewardButton> {};

TEST_P(RewardButtons, PayOncePerOffer) {
    const RewardButton& b = GetParam();
    const Stored none = Play(b, 0);
    const Stored once = Play(b, 1);
    const Stored four = Play(b, 4);
    ASSERT_FALSE(b.paid.empty()) << "what the first tap pays is not named";
    for (const Paid& paid : b.paid) {
        const std::string wrong = paid(none, once);
        EXPECT_TRUE(wrong.empty()) << "the first tap: " << wrong;
    }
    EXPECT_TRUE(four == once) << "one tap / four taps: " << Differences(once, four);
}

INSTANTIATE_TEST_SUITE_P(Every, RewardButtons, ::testing::ValuesIn(Buttons()),
                         [](const ::testing::TestParamInfo<RewardButton>& info) {
                             return TestName(info.param.name);
                         });

}  // namespace
