/*
 * Holds one constant table that ties key texts of the key-value store to the feature that owns
 * them, and answers lookups against it. A stored key is compared with the table in two passes,
 * first with the rows that name a whole key, then with those that give only a fixed beginning or
 * end; the first row that fits is the answer. The full table can also be read as a view, and an
 * owner can be turned into a short text. Nothing here reads or writes the store or changes after
 * compilation, so the functions may be called in any order.
 */
#include "game/core/profile/ProfileKeys.h"

#include <array>

namespace game {
namespace {

using O = ProfileKeyOwner;
using M = ProfileKeyMatch;
namespace k = profile_keys;

// The array's length and element type are deduced from the rows, so each row spells out
// ProfileKeyEntry and a new one needs no count changed. A row without a third value gets the
// struct's default, Exact: "BuyCarItemId_4" fits that text alone, and "BuyCarItemId_5" finds
// nothing. Comparison is case-sensitive, which keeps "hasRate" (Settings) and "HasRate" (Platform)
// apart. Row order matters only between rows that could fit the same key, where the earlier one
// wins within a pass.
constexpr std::array kEntries = {
    // The profile's own keys.
    ProfileKeyEntry{k::kCoin, O::Profile},
    ProfileKeyEntry{k::kUserData, O::Profile},
    ProfileKeyEntry{k::kPlaneInfo, O::Profile},
    ProfileKeyEntry{k::kLastTime, O::Profile},
    ProfileKeyEntry{k::kLastTimeBefore, O::Profile},
    ProfileKeyEntry{k::kMaxCarLevel, O::Profile},
    ProfileKeyEntry{k::kLevelId, O::Profile},
    ProfileKeyEntry{k::kMultiLevelId, O::Profile},
    ProfileKeyEntry{k::kActiveItem, O::Profile},
    ProfileKeyEntry{k::kChallengDistance, O::Profile},
    ProfileKeyEntry{k::kChallengDayTime, O::Profile},
    // Beside each daily feature's key, the day paid before the latest
    // (game/core/profile/DayRule.h).
    ProfileKeyEntry{"ChallengDayTime.before", O::Profile},
    ProfileKeyEntry{k::kChallengTimes, O::Profile},
    ProfileKeyEntry{k::kFreeLotteryCount, O::Profile},
    ProfileKeyEntry{k::kRestoreFreeTime, O::Profile},
    ProfileKeyEntry{k::kSoundOpen, O::Profile},
    ProfileKeyEntry{k::kMusicOpen, O::Profile},
    // The damaged texts of the records, kept aside as they were read.
    ProfileKeyEntry{"Zorvan_Coin.damaged", O::Profile},
    ProfileKeyEntry{"lastTime.damaged", O::Profile},
    ProfileKeyEntry{"lastTime.before.damaged", O::Profile},
    ProfileKeyEntry{"Zorvan_UserData.damaged", O::Profile},
    ProfileKeyEntry{"planeInfo.damaged", O::Profile},
    ProfileKeyEntry{"activeItem.damaged", O::Profile},
    // A value of another kind than its key's that did not read, kept aside likewise.
    ProfileKeyEntry{"maxCarLevel.damaged", O::Profile},
    ProfileKeyEntry{"levelId.damaged", O::Profile},
    ProfileKeyEntry{"multiLevelId.damaged", O::Profile},
    ProfileKeyEntry{"ChallengDistance.damaged", O::Profile},
    ProfileKeyEntry{"ChallengDayTime.damaged", O::Profile},
    ProfileKeyEntry{"ChallengTimes.damaged", O::Profile},
    ProfileKeyEntry{"FreeLotteryCount.damaged", O::Profile},
    ProfileKeyEntry{"restorefreeTime.damaged", O::Profile},
    ProfileKeyEntry{"FuHuoPackage.damaged", O::Profile},
    // Settings, name, consent and rating panels.
    ProfileKeyEntry{"FirstStart", O::Settings},
    ProfileKeyEntry{"FirstStart.damaged", O::Settings},
    ProfileKeyEntry{"PlayerName", O::Settings},
    ProfileKeyEntry{"PlayerNew", O::Settings},
    ProfileKeyEntry{"PlayerNew.damaged", O::Settings},
    ProfileKeyEntry{"hasRate", O::Settings},
    // Car purchase.
    ProfileKeyEntry{"CarBuyCount", O::CarPurchase, M::Prefix},
    ProfileKeyEntry{"BuyCarItemId", O::CarPurchase},
    ProfileKeyEntry{"BuyCarItemId_4", O::CarPurchase},
    ProfileKeyEntry{"BuyCarItemId_6", O::CarPurchase},
    // Paid car unlocks whose car waits for a free cell.
    ProfileKeyEntry{"PaidCarsOwed", O::CarPurchase},
    ProfileKeyEntry{"PaidCarsOwed.damaged", O::CarPurchase},
    // The offline income offered and not yet collected.
    ProfileKeyEntry{"OfflineRewardOwed", O::OfflineIncome},
    ProfileKeyEntry{"OfflineRewardOwed.damaged", O::OfflineIncome},
    // Income boosts.
    ProfileKeyEntry{k::kUp2RateSpeedTarget, O::IncomeBoost},
    ProfileKeyEntry{k::kUp5RateSpeedTarget, O::IncomeBoost},
    // The merge grid's boxes, owed free cars and crit charges, kept across restarts.
    ProfileKeyEntry{"GridBoxes", O::MergeGrid},
    ProfileKeyEntry{"GridBoxes.damaged", O::MergeGrid},
    ProfileKeyEntry{"FreeCarBoxes", O::MergeGrid},
    ProfileKeyEntry{"FreeCarBoxes.damaged", O::MergeGrid},
    ProfileKeyEntry{"CritCharges", O::MergeGrid},
    ProfileKeyEntry{"CritCharges.damaged", O::MergeGrid},
    // The level-up and new-car pop-ups' rewards shown and not yet collected.
    ProfileKeyEntry{"PendingLevelUpReward", O::RewardPopUps},
    ProfileKeyEntry{"PendingLevelUpReward.damaged", O::RewardPopUps},
    ProfileKeyEntry{"PendingNewCar", O::RewardPopUps},
    ProfileKeyEntry{"PendingNewCar.damaged", O::RewardPopUps},
    // Tasks.
    ProfileKeyEntry{"missionData", O::Tasks, M::Prefix},
    ProfileKeyEntry{"missionDataSingle", O::Tasks},
    ProfileKeyEntry{"missionDataSingle.before", O::Tasks},
    // The lottery's draw paid or drawn and not yet collected.
    ProfileKeyEntry{"LotteryOwed", O::Lottery},
    ProfileKeyEntry{"LotteryOwed.damaged", O::Lottery},
    // Sign-in.
    ProfileKeyEntry{"QianDao", O::SignIn},
    ProfileKeyEntry{"QianDao.damaged", O::SignIn},
    ProfileKeyEntry{"QianDaoTime", O::SignIn},
    ProfileKeyEntry{"QianDaoTime.before", O::SignIn},
    ProfileKeyEntry{"QianDaoTime.damaged", O::SignIn},
    // Try-car offer.
    ProfileKeyEntry{"PayTryCarTenTimes", O::TryCar},
    // The paid try car's races not yet used, and its level.
    ProfileKeyEntry{"PayTryCarRaces", O::TryCar},
    ProfileKeyEntry{"PayTryCarLevel", O::TryCar},
    ProfileKeyEntry{"PayTryCarRaces.damaged", O::TryCar},
    ProfileKeyEntry{"PayTryCarLevel.damaged", O::TryCar},
    // Store, cards and packages.
    ProfileKeyEntry{"BuyDayCardTime", O::Store},
    ProfileKeyEntry{"BuyWeekCardTime", O::Store},
    ProfileKeyEntry{"BuyMonthCardTime", O::Store},
    ProfileKeyEntry{"DayCardUserGetDiamondsRewardTimes", O::Store},
    ProfileKeyEntry{"DayCardUserGetDiamondsRewardTimes.before", O::Store},
    ProfileKeyEntry{"DayCardUserGetDiamondsRewardTimes.damaged", O::Store},
    ProfileKeyEntry{"WeekCardUserGetDiamondsRewardTimes", O::Store},
    ProfileKeyEntry{"WeekCardUserGetDiamondsRewardTimes.before", O::Store},
    ProfileKeyEntry{"WeekCardUserGetDiamondsRewardTimes.damaged", O::Store},
    ProfileKeyEntry{"MonthCardUserGetDiamondsRewardTimes", O::Store},
    ProfileKeyEntry{"MonthCardUserGetDiamondsRewardTimes.before", O::Store},
    ProfileKeyEntry{"MonthCardUserGetDiamondsRewardTimes.damaged", O::Store},
    ProfileKeyEntry{"BuyNewPackageTime", O::Store},
    ProfileKeyEntry{"NewPackageGetDiamonds", O::Store},
    ProfileKeyEntry{"NewPackageGetDiamonds.before", O::Store},
    ProfileKeyEntry{"NewPackageGetDiamonds.damaged", O::Store},
    ProfileKeyEntry{"NewPackageIsBuy", O::Store},
    ProfileKeyEntry{"IsHaveSuperPackage", O::Store},
    ProfileKeyEntry{"SuperPackageGetDiamonds", O::Store},
    ProfileKeyEntry{"SuperPackageGetDiamonds.before", O::Store},
    ProfileKeyEntry{"SuperPackageGetDiamonds.damaged", O::Store},
    ProfileKeyEntry{"DoubleAdditionForever", O::Store},
    // Also written by the revive offer of the race.
    ProfileKeyEntry{"FuHuoPackage", O::Store},
    ProfileKeyEntry{"FuHuoPackageBuyTime", O::Store},
    ProfileKeyEntry{"IsHaveOnVacationPackage", O::Store},
    ProfileKeyEntry{"FirstBuyPackageBuyTime", O::Store},
    ProfileKeyEntry{"FirstBuyPackageGetDiamonds", O::Store},
    ProfileKeyEntry{"FirstBuyPackageGetDiamonds.before", O::Store},
    ProfileKeyEntry{"FirstBuyPackageGetDiamonds.damaged", O::Store},
    ProfileKeyEntry{"HaveBuyFirstBuyPackage", O::Store},
    ProfileKeyEntry{"Buy_Vip_Days", O::Store},
    ProfileKeyEntry{"BuyVipTime", O::Store},
    // Order ids of restored purchases already granted.
    ProfileKeyEntry{"RestoredOrders", O::Store},
    ProfileKeyEntry{"FreeChouJiang", O::Store},
    ProfileKeyEntry{"UnLockedDistanceRace", O::Store},
    // Racing and track building.
    ProfileKeyEntry{k::kIsGuide, O::Racing},
    ProfileKeyEntry{"SuccessCount", O::Racing},
    ProfileKeyEntry{"FailCount", O::Racing},
    ProfileKeyEntry{"SuccessCount.damaged", O::Racing},
    ProfileKeyEntry{"FailCount.damaged", O::Racing},
    // A race result's reward not yet collected, or the ticket of an endless run under way.
    ProfileKeyEntry{"PendingResultReward", O::Racing},
    ProfileKeyEntry{"PendingResultReward.damaged", O::Racing},
    // Platform services.
    ProfileKeyEntry{"CommentTime", O::Platform},
    ProfileKeyEntry{"CommentTime.before", O::Platform},
    ProfileKeyEntry{"TodayIsComment", O::Platform},
    ProfileKeyEntry{"HasRate", O::Platform},
    ProfileKeyEntry{"OriginTime", O::Platform},
    ProfileKeyEntry{"REDEEM", O::Platform},
    ProfileKeyEntry{"REDEEM.damaged", O::Platform},
    ProfileKeyEntry{"PromoAds.showTime", O::Platform},
    ProfileKeyEntry{"RuxAds.freeAd", O::Platform},
    ProfileKeyEntry{"InsertAbtcount", O::Platform},
    ProfileKeyEntry{"NewDay", O::Platform},
    ProfileKeyEntry{"NewDay.damaged", O::Platform},
    ProfileKeyEntry{"GuideState", O::Platform},
    // The cake-icing mini-game ("<cake name>isUnlocked").
    ProfileKeyEntry{"Level", O::Cake},
    ProfileKeyEntry{"Stars", O::Cake},
    ProfileKeyEntry{"Level.damaged", O::Cake},
    ProfileKeyEntry{"Stars.damaged", O::Cake},
    ProfileKeyEntry{"isUnlocked", O::Cake, M::Suffix},
    ProfileKeyEntry{"isUnlocked.damaged", O::Cake, M::Suffix},
};

// Tests one key against one row by that row's own match kind. The row's text is the fixed part;
// whatever identifier stands before or after it is not checked for form, so letters pass where a
// number is expected.
bool Matches(const ProfileKeyEntry& entry, std::string_view key) {
    switch (entry.match) {
        case M::Exact:
            return key == entry.key;
        case M::Prefix:
            // The strict size comparison demands at least one character after the fixed text.
            // "CarBuyCount12" has 13 characters against 11 and fits, while the bare "CarBuyCount"
            // has 11 and does not, as it names no car level.
            return key.size() > entry.key.size() && key.starts_with(entry.key);
        case M::Suffix:
            // Same demand at the front: some name must precede the fixed text. A key ending in
            // "isUnlocked.damaged" does not end in "isUnlocked", which is why the damaged form has
            // a suffix row of its own. Prefix rows need no such twin, since
            // "CarBuyCount12.damaged" still begins with "CarBuyCount".
            return key.size() > entry.key.size() && key.ends_with(entry.key);
    }
    // Reached only by a value outside the three enumerators. With no default in the switch, a
    // compiler that warns about unhandled enumerators can point here when a match kind is added.
    return false;
}

}  // namespace

// The span refers to the table itself, not to a copy. As the table and the literals behind its
// texts have static storage, the view stays valid for the whole run and callers own nothing.
std::span<const ProfileKeyEntry> ProfileKeyOwners() {
    return kEntries;
}

// Returns a pointer into the static table, so it stays valid after the call and must not be freed.
// The cost is linear: a key that fits no row is compared in both passes. An empty key ends in
// null, because no row has an empty text and the size tests turn it away.
const ProfileKeyEntry* FindProfileKey(std::string_view storedKey) {
    // Exact names first: "missionDataSingle" is its own key, not a task id after "missionData".
    for (const ProfileKeyEntry& entry : kEntries) {
        // Prefix and suffix rows are skipped here even when their text equals the key, so a bare
        // "missionData" is not taken as a whole key. For "missionDataSingle" both passes would
        // give Tasks as owner, but only this one returns the row whose text and match kind are its
        // own.
        if (entry.match == M::Exact && entry.key == storedKey) return &entry;
    }
    for (const ProfileKeyEntry& entry : kEntries) {
        // Table order decides when two patterns fit: a key that began with "CarBuyCount" and ended
        // in "isUnlocked" would go to car purchase, whose row comes first. A new pattern that
        // overlaps another therefore has to stand before the more general one.
        if (entry.match != M::Exact && Matches(entry, storedKey)) return &entry;
    }
    // Null is an ordinary result, so callers have to test the pointer before reading the owner.
    return nullptr;
}

// The returned views point at string literals and remain valid for the whole run. A new enumerator
// needs its own case here, or it is shown as the fallback text.
std::string_view ToString(ProfileKeyOwner owner) {
    switch (owner) {
        case O::Profile:
            return "profile";
        case O::Settings:
            return "settings";
        case O::CarPurchase:
            return "car purchase";
        case O::IncomeBoost:
            return "income boost";
        case O::OfflineIncome:
            return "offline income";
        case O::MergeGrid:
            return "merge grid";
        case O::RewardPopUps:
            return "reward pop-ups";
        case O::Tasks:
            return "tasks";
        case O::Lottery:
            return "lottery";
        case O::SignIn:
            return "sign-in";
        case O::TryCar:
            return "try car";
        case O::Store:
            return "store";
        case O::Racing:
            return "racing";
        case O::Platform:
            return "platform";
        case O::Cake:
            return "cake";
    }
    // Covers a value that is no named owner, such as one cast from an integer, so the function
    // still returns a printable text.
    return "?";
}

}  // namespace game
