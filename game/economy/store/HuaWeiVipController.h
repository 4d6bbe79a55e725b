#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// The entitlement record of cards and packages: whether the paid offers are on at all
// (IsOpenVIP) and which cards and packages are active, computed once at creation from the buy
// instants in the key-value store. A card or package that ends while the game runs stays
// flagged until the next start; sellers set the flags of what they sell for the rest of the
// run. A buy instant is the default date-time text ("2026/12/18 9:05:03"); a missing key counts
// as bought at the earliest date and is never active. Buy instants and windows count on the
// game's time (store::GameNow), so the scene creates the record after the profile.
class HuaWeiVipController : public engine::Component {
  public:
    static constexpr double kDaySeconds = 86400;
    static constexpr double kWeekSeconds = 604800;
    static constexpr double kMonthSeconds = 2592000;

    // The one record, set at creation; null without one.
    static HuaWeiVipController* ins() { return instance_.get(); }
    // Whether the paid car unlocks (and every paid offer) are switched on.
    static bool PaidUnlocksOpen();

    bool NewPackage = false;
    bool SuperPackage = false;
    // Bought permanent double income; nothing decides on it.
    bool DoubleAdditionForever = false;
    bool IsFirstBuy = false;
    bool FuHuoPackage = false;
    bool IsOnVacationPackage = false;
    bool IsDayCardUser = false;
    bool IsWeekCardUser = false;
    bool IsMonthCardUser = false;
    engine::DateTime buyNewPackageTime;
    // The legacy card value read at creation on channel "huawei".
    int vip_day = 0;
    // Scene value: the paid offers and entitlements are switched on. Forced on for the channels
    // "huawei" and "oppo".
    bool IsOpenVIP = false;

    // Reads the record (see the class comment).
    void Awake() override;
    // The daily diamonds of active cards and packages, once per start: when any are due they
    // fly to the counter, are added and saved with their paid days at once, and the toast
    // "今日会员奖励<n>钻石已到账" shows. Nothing while the paid offers are off.
    void Start() override;
    void OnDestroy() override;

    bool CheckIsDayCardUser() const;
    bool CheckIsWeekCardUser() const;
    bool CheckIsMonthCardUser() const;
    void CheckNewPackage();
    void CheckFuHuoPackageLevelTime();
    void CheckFirstBuyPackage();
    void CheckSuperPackage();
    void CheckHaveOnVacationPackage();
    // Marks the player as paying: the ad layer's free-ad flag is written false.
    void VipChangeAdsState();
    // The diamonds due today: for each active card or package (month, week and day card,
    // starter, value and first-purchase pack) whose day is due by the day rule
    // (game/core/profile/DayRule.h), today is recorded as paid and its amount counted once,
    // however many days have passed. A second call on the same day gives 0, and a clock set
    // back pays no day twice.
    int FreeDiamonds();
    // Whether a card or the starter pack is active and "FreeChouJiang" is not today. Nothing
    // calls it; it writes nothing.
    bool FreeReward() const;

    // The buy instant stored under `key`: the earliest date when the key is missing; nullopt
    // (after a log line) when its text is not a date-time.
    static std::optional<engine::DateTime> ReadInstant(std::string_view key);
    // Whether an item bought at `bought` is active at `now` for `limitSeconds`: bought <= now
    // and the seconds left are above 0, so it has ended exactly at the limit. On the game's time
    // a purchase never lies ahead of now; one that does (a clock record lost since) is not active
    // now, and the item is kept: it is active once the game's time has passed the purchase.
    static bool WindowActive(engine::DateTime bought, engine::DateTime now, double limitSeconds);

  private:
    bool WindowOfKey(std::string_view key, double limitSeconds) const;
    void MigrateLegacyCard();

    static inline engine::Ref<HuaWeiVipController> instance_;
};

}  // namespace game
