// The sign-in, an order restored from the payment service and the back key's save and quit
// reach the disk at the end of their own frame, and kills within that frame pay nothing twice
// and lose nothing.

#include <signal.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Decimal.h"
#include "engine/base/Log.h"
#include "engine/java/FakeJavaSdk.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/profile/ProfileText.h"
#include "game/economy/daily/QvQianDao.h"
#include "game/economy/store/PurchaseRestore.h"
#include "game/platform/ads/AdManager.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/sdk/JsonText.h"
#include "game/platform/sdk/RuxCallbackManager.h"
#include "tests/game/scene/GameWorld.h"
#include "tests/game/scene/kills/KillHarness.h"
#include "tests/support/FileText.h"

namespace game_test::kills {
namespace {

using engine::KeyValueStore;
namespace text = game::profile_text;

// The profile as a kill at this moment would leave it: what the disk holds under `keys`.
std::map<std::string, std::string> OnDisk(const std::filesystem::path& folder,
                                          const std::vector<std::string>& keys) {
    std::map<std::string, std::string> out;
    std::unique_ptr<KeyValueStore> disk = KeyValueStore::Open(folder);
    for (const std::string& key : keys)
        out[key] = disk ? disk->GetString(key, "<none>") : "<no store>";
    return out;
}

// A sign-in writes its day and its diamonds in the frame of the tap and commits nothing before
// that frame's end: a kill in between finds the day still open and the diamonds not paid.
TEST(ValueMoves, ASignInReachesTheDiskWithItsDiamondsAtTheEndOfItsFrame) {
    struct Clock {
        Clock() { engine::DateTime::SetNowOverride(engine::DateTime(2026, 5, 4, 10, 0, 0)); }
        ~Clock() { engine::DateTime::SetNowOverride(std::nullopt); }
    } clock;
    const std::vector<std::string> keys = {"QianDao", "QianDaoTime",
                                           std::string(game::profile_keys::kUserData)};
    for (const auto& [button, diamonds] : {std::pair{"RewardBtn", 20}, {"DoubleBtn", 40}}) {
        SCOPED_TRACE(button);
        GameWorld w;
        SeedProfile(w.profileFolder(), "1000");
        ASSERT_TRUE(w.Start());
        w.Run(1.5);  // the calendar opens by itself
        const auto before = OnDisk(w.profileFolder(), keys);
        ASSERT_TRUE(w.events().Click(std::string("Canvas/Panel/QianDao(Clone)/Body/") + button));
        EXPECT_EQ(game::GameData::Instance()->diamondsNum, engine::Decimal(diamonds));
        EXPECT_EQ(OnDisk(w.profileFolder(), keys), before);
        w.Frame();
        const auto after = OnDisk(w.profileFolder(), keys);
        EXPECT_EQ(after.at("QianDao"), "1,0,0,0,0,0,0");
        EXPECT_EQ(after.at("QianDaoTime"), "2026,5,4");
        EXPECT_EQ(text::ParseUserRecord(after.at(keys[2])).diamonds, engine::Decimal(diamonds));
    }
}

// The flows that end in a flush of the store or in the end of the process, each killed at a
// chosen moment of its own frame: right after the tap (the middle of the frame), at the end of
// the frame just before its commit, just after the frame, or at a random moment. The child
// keeps the flow and the moment in a file of the profile's folder; each life is a calendar day
// later than the one before, so that every life may sign in.
namespace frame_kill {

enum Flow { kSignIn, kAdSignIn, kRestore, kBackKey, kFlows };
enum Aim { kAfterTheTap, kBeforeTheCommit, kAfterTheFrame, kAnywhere, kAims };
const char* const kFlowNames[] = {"sign-in", "ad sign-in", "restored order", "back key"};
const char* const kAimNames[] = {"after the tap", "before the commit", "after the frame",
                                 "anywhere"};

// Written by the parent's check for the next life: its number, the aim's offset of this folder,
// the diamonds and the day flags the life starts from.
constexpr const char* kLife = "KillTest.life";
constexpr const char* kAimOffset = "KillTest.aimOffset";
constexpr const char* kBaseDiamonds = "KillTest.baseDiamonds";
constexpr const char* kBaseFlags = "KillTest.baseFlags";
// Files of the child beside the store: its flow and aim, the payment service told to forget
// the restored order, and the coins and diamonds held at the quit.
constexpr const char* kLifeFile = "life.txt";
constexpr const char* kConsumedFile = "consumed.txt";
constexpr const char* kQuitFile = "quit.txt";
constexpr const char* kPack = "钻石30";
constexpr int kPackDiamonds = 30;
const engine::DateTime kFirstDay{2026, 7, 1, 12, 0, 0};

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    if (FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
}

std::string Order(int life) {
    return "R" + std::to_string(life);
}

std::string DateOf(int life) {
    const engine::DateTime day = kFirstDay.AddDays(life);
    return text::FormatDate({day.Year(), day.Month(), day.Day()});
}

// The payment service's answer to the last query: one unfinished order of a diamond pack.
void AnswerQuery(engine::FakeJavaSdk& sdk, engine::Scene& scene, int life) {
    const auto queries = sdk.CallsTo("rux.IAP.ExApi", "QueryAll");
    if (queries.empty()) return;
    const std::string cbi =
        game::platform::ParseJson(queries.back().json()).at("cbi").get<std::string>();
    game::platform::Json order = {{"product", {{"name", kPack}, {"price", 6}}},
                                  {"order", {{"id", Order(life)}, {"date", "0"}}}};
    engine::FakeJavaSdk::Send(
        std::string(game::Rux::CallbackManager::kObjectName),
        std::string(game::Rux::CallbackManager::kMethod),
        cbi + "|Complete|" + game::platform::WriteJson(game::platform::Json::array({order})));
    engine::JavaBridge::Pump(scene);
}

[[noreturn]] void Play(const std::filesystem::path& folder, int ready, unsigned seed) {
    engine::Log::SetSink([](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error)
            std::fprintf(stderr, "child: %.*s\n", static_cast<int>(message.size()), message.data());
    });
    int life = 0, offset = 0;
    if (auto store = KeyValueStore::Open(folder)) {
        life = store->GetInt(kLife, 0);
        offset = store->GetInt(kAimOffset, 0);
    }
    const int flow = life % kFlows;
    const int aim = (life / kFlows + offset) % kAims;
    WriteFile(folder / kLifeFile,
              std::to_string(flow) + " " + std::to_string(aim) + " " + std::to_string(life));
    engine::DateTime::SetNowOverride(kFirstDay.AddDays(life));
    std::unique_ptr<engine::FakeJavaSdk> sdk;
    if (flow == kRestore) {
        sdk = std::make_unique<engine::FakeJavaSdk>(std::vector<std::string>{
            "rux.ADS.ExApi", "rux.GSA.ExApi", "rux.IAP.ExApi", "rux.APP.ExApi", "rux.CFG.ExApi",
            "rux.CFG.Api", "rux.sdk.reyun.Api", "rux.tools.hostkit.AppHelper",
            "rux.sdk.zazirudar.launch"});
        sdk->SetStaticField("rux.CFG.Api", "shield", "false");
        sdk->Returns("rux.ADS.ExApi", "ADTags", "[]");
        // Once asked, the service forgets the order at once.
        sdk->On("rux.IAP.ExApi", "Consume", [folder](const engine::FakeJavaSdk::Call&) {
            WriteFile(folder / kConsumedFile, "1");
            return std::optional<std::string>();
        });
    }
    game::GameSceneOptions options;
    // As on the phone, the quit ends the process at once.
    options.quit = [folder] {
        game::GameData* profile = game::GameData::Instance();
        WriteFile(folder / kQuitFile,
                  text::FormatCoin(profile->coinNum) + " " + profile->diamondsNum.ToString());
        raise(SIGKILL);
    };
    GameWorld w(folder);
    bool tapped = false;
    w.beforeCommit = [&] {
        if (tapped && aim == kBeforeTheCommit) raise(SIGKILL);
    };
    if (!w.Start(options)) _exit(3);
    w.Run(1.2);  // the sign-in calendar is open
    ChildPace pace(ready, seed);
    pace.Frames(0, 600, [&] { w.Frame(); });
    auto* calendar =
        dynamic_cast<game::QvQianDao*>(game::QvAdManager::Instance()->qiandaoScript.get());
    switch (flow) {
        case kSignIn:
            calendar->QianDaoSingleBtnClick();
            break;
        case kAdSignIn:
            calendar->QianDaoDoubleBtnClick();  // the desktop's ad pays at once
            break;
        case kRestore:
            game::restore::QueryUnfinished();
            AnswerQuery(*sdk, w.scene(), life);
            break;
        default:
            game::AdManager::BackKeyQuit();
            break;
    }
    tapped = true;
    if (aim == kAfterTheTap) raise(SIGKILL);
    w.Frame();
    if (aim == kAfterTheFrame) raise(SIGKILL);
    for (;;) {
        w.Frame();
        ChildPace::Pause();
    }
}

// The day a sign-in of this life flagged, from the flags the life started with: -1 for none.
int SignedDay(const std::string& baseText, const std::string& storedText) {
    std::array<int, game::sign_in::kDays> base = game::sign_in::ParseFlags(baseText);
    const std::array<int, game::sign_in::kDays> stored = game::sign_in::ParseFlags(storedText);
    // A full cycle starts again with the next sign-in.
    if (std::count(base.begin(), base.end(), 1) == game::sign_in::kDays) base = {};
    for (int i = 0; i < game::sign_in::kDays; ++i)
        if (stored[static_cast<size_t>(i)] != base[static_cast<size_t>(i)]) return i;
    return -1;
}

KillOutcome Check(const std::filesystem::path& folder) {
    KillOutcome o;
    int flow = -1, aim = -1, life = 0;
    std::sscanf(zorvan_test::ReadFile(folder / kLifeFile).c_str(), "%d %d %d", &flow, &aim, &life);
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(folder);
    if (!store || flow < 0) {
        o.lost = !store;
        o.where = "before the start";
        return o;
    }
    o.where = std::string(kFlowNames[flow]) + ", " + kAimNames[aim];
    const engine::Decimal base =
        engine::Decimal::Parse(store->GetString(kBaseDiamonds, "")).value_or(kSeedDiamonds);
    const engine::Decimal diamonds =
        text::ParseUserRecord(store->GetString("Zorvan_UserData", "1-0-0-0-4")).diamonds;
    const int64_t paid = (diamonds - base).ToInt64();
    auto expect = [&](bool ok, bool lost, const std::string& detail) {
        if (ok) return;
        (lost ? o.lost : o.duplicated) = true;
        o.detail = detail + "; " + std::to_string(paid) + " diamonds paid";
    };
    if (flow == kSignIn || flow == kAdSignIn) {
        const std::string flags = store->GetString("QianDao", "0,0,0,0,0,0,0");
        const bool signedToday = store->GetString("QianDaoTime", "-") == DateOf(life);
        const int day = SignedDay(store->GetString(kBaseFlags, "0,0,0,0,0,0,0"), flags);
        const int64_t owed = signedToday ? game::sign_in::DayReward(day, flow == kAdSignIn) : 0;
        expect(paid >= owed, true, signedToday ? "the day signed" : "no day signed");
        expect(paid <= owed, false, signedToday ? "the day signed" : "no day signed");
        store->SetString(kBaseFlags, flags);
    } else if (flow == kRestore) {
        const bool consumed = std::filesystem::exists(folder / kConsumedFile);
        const std::string remembered = store->GetString(game::restore::kRestoredOrdersKey, "");
        const bool known = remembered.find("\"" + Order(life) + "\"") != std::string::npos;
        const bool granted = paid == kPackDiamonds;
        // Consumed, the order is forgotten by the service: it must have been granted.
        expect(!consumed || granted, true, "consumed");
        // Not consumed, it comes again at the next start: a remembered id is consumed there
        // without a grant, any other order granted.
        expect(consumed || granted == known, known, known ? "remembered" : "not remembered");
        expect(paid == 0 || granted, paid < 0, "one pack");
    } else {
        const std::string quit = zorvan_test::ReadFile(folder / kQuitFile);
        if (!quit.empty()) {
            const std::string coins = quit.substr(0, quit.find(' '));
            const std::string stored = store->GetString("Zorvan_Coin", "");
            const double held = text::ParseCoin(coins).value_or(0);
            const double kept = text::ParseCoin(stored).value_or(0);
            expect(kept >= held, true, "coins " + stored + " kept of " + coins + " at the quit");
        }
        expect(paid == 0, paid < 0, "the back key");
    }
    store->SetString(kBaseDiamonds, diamonds.ToString());
    store->SetInt(kLife, life + 1);
    for (const char* file : {kLifeFile, kConsumedFile, kQuitFile})
        std::filesystem::remove(folder / file);
    return o;
}

}  // namespace frame_kill

// The sign-in, an order restored from the payment service and the back key's save and quit,
// killed within their own frames and at random: every restart finds each diamond of them paid
// once and the coins of the quit kept.
TEST(GameKill, SignInRestoreAndBackKeyKilledWithinTheirFrameLoseAndDoubleNothing) {
    int folders = 0;
    ExpectKillsLoseAndDuplicateNothing(
        "within the sign-in, restore and back-key frames", frame_kill::Play,
        [&](const std::filesystem::path& folder) {
            SeedPlayerWithDiamonds(folder)->SetInt(frame_kill::kAimOffset, folders++);
        },
        frame_kill::Check);
}

}  // namespace
}  // namespace game_test::kills
