/*
 * Checks which purchases HuaWeiVipController counts as active, given the stored preferences and
 * the current time. Each test first writes purchase times or owned flags to PlayerPrefs, then
 * calls Make, then reads the flags from the component. That order matters, because the values have
 * to be in place before the controller is activated. The in-memory store and the fixed clock are
 * set up anew for each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/economy/store/HuaWeiVipController.h"

namespace game {
namespace {

using engine::DateTime;
using engine::PlayerPrefs;

// The entitlement record made on a scene with a store in memory and a fixed clock.
class Entitlements : public ::testing::Test {
  protected:
    Entitlements() {
        PlayerPrefs::Bind(store.get());
        DateTime::SetNowOverride(now);
    }
    // The scene goes first, while the store is still bound and the clock still fixed. PlayerPrefs
    // is unbound before the store member is destroyed, so it is not left pointing at a dead store.
    ~Entitlements() override {
        scene.Unload();
        DateTime::SetNowOverride(std::nullopt);
        PlayerPrefs::Bind(nullptr);
    }
    HuaWeiVipController& Make(bool open = true) {
        engine::GameObject& o = scene.CreateObject("HuaWeiVipController");
        // The object stays inactive until IsOpenVIP is set, so the component is activated with the
        // wanted value.
        o.SetActive(false);
        o.AddComponent<HuaWeiVipController>().IsOpenVIP = open;
        o.SetActive(true);
        return *HuaWeiVipController::ins();
    }
    static std::string Ago(double seconds) { return now.AddSeconds(-seconds).ToString(); }

    static inline const DateTime now{2026, 12, 18, 9, 5, 3};
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
    engine::Scene scene;
};

TEST_F(Entitlements, WindowsEndExactlyAtTheirLimit) {
    // 23 h 59 min is 86340 seconds, one minute short of a day; the week card sits exactly on its
    // limit and is already over.
    PlayerPrefs::SetString("BuyDayCardTime", Ago(23 * 3600 + 59 * 60));
    PlayerPrefs::SetString("BuyWeekCardTime", Ago(HuaWeiVipController::kWeekSeconds));
    PlayerPrefs::SetString("BuyMonthCardTime", Ago(29 * 86400));
    PlayerPrefs::SetString("BuyNewPackageTime", Ago(6 * 86400));
    PlayerPrefs::SetString("FuHuoPackageBuyTime", Ago(7 * 86400 + 1));
    // A buy instant after now (the clock set before the purchase) is not active now.
    PlayerPrefs::SetString("FirstBuyPackageBuyTime", now.AddHours(2).ToString());
    HuaWeiVipController& vip = Make();
    EXPECT_TRUE(vip.IsDayCardUser);
    EXPECT_FALSE(vip.IsWeekCardUser);
    EXPECT_TRUE(vip.IsMonthCardUser);
    EXPECT_TRUE(vip.NewPackage);
    EXPECT_FALSE(vip.FuHuoPackage);
    EXPECT_FALSE(vip.IsFirstBuy);
    EXPECT_EQ(PlayerPrefs::GetString("RuxAds.freeAd"), "False");

    // Active means 0 <= age < limit: for 86400 seconds, ages 0 and 86399.999 count, while 86400
    // and -0.001 do not.
    EXPECT_FALSE(HuaWeiVipController::WindowActive(now.AddSeconds(-86400), now, 86400));
    EXPECT_TRUE(HuaWeiVipController::WindowActive(now.AddSeconds(-86399.999), now, 86400));
    EXPECT_TRUE(HuaWeiVipController::WindowActive(now, now, 86400));
    EXPECT_FALSE(HuaWeiVipController::WindowActive(now.AddSeconds(0.001), now, 86400));
}

TEST_F(Entitlements, NeverBoughtOwnedFlagsAndDamagedInstants) {
    PlayerPrefs::SetInt("IsHaveSuperPackage", 1);
    PlayerPrefs::SetInt("IsHaveOnVacationPackage", 1);
    PlayerPrefs::SetInt("DoubleAdditionForever", 2);  // only 1 means owned
    PlayerPrefs::SetString("BuyDayCardTime", "yesterday");
    HuaWeiVipController& vip = Make();
    EXPECT_FALSE(vip.IsDayCardUser);
    EXPECT_FALSE(vip.IsWeekCardUser);  // missing: bought at the earliest date
    EXPECT_TRUE(vip.SuperPackage);
    EXPECT_TRUE(vip.IsOnVacationPackage);
    EXPECT_FALSE(vip.DoubleAdditionForever);
    EXPECT_EQ(vip.buyNewPackageTime, DateTime::MinValue());
    EXPECT_EQ(PlayerPrefs::GetString("BuyDayCardTime"), "yesterday");  // left as it was
}

TEST_F(Entitlements, SwitchedOffTheRecordSetsNothing) {
    PlayerPrefs::SetString("BuyDayCardTime", Ago(60));
    PlayerPrefs::SetInt("IsHaveSuperPackage", 1);
    HuaWeiVipController& vip = Make(false);
    EXPECT_FALSE(vip.IsOpenVIP);
    EXPECT_FALSE(vip.IsDayCardUser);
    EXPECT_FALSE(vip.SuperPackage);
    EXPECT_FALSE(PlayerPrefs::HasKey("RuxAds.freeAd"));
    // Creation with the switch off left the ad key unwritten, but a direct call still writes it.
    vip.VipChangeAdsState();
    EXPECT_EQ(PlayerPrefs::GetString("RuxAds.freeAd"), "False");
}

}  // namespace
}  // namespace game
