#pragma once

#include <span>
#include <string_view>

namespace game {

// The keys of the player profile in the key-value store that the profile itself reads and
// writes. The keys of other features are listed, with their owners, in ProfileKeyOwners().
namespace profile_keys {
inline constexpr std::string_view kCoin = "Zorvan_Coin";
inline constexpr std::string_view kUserData = "Zorvan_UserData";
inline constexpr std::string_view kPlaneInfo = "planeInfo";
inline constexpr std::string_view kLastTime = "lastTime";
// While the device clock stands before "lastTime", the reading the game's time counts on from
// (GameClock): the furthest a start saw, run on with the runs since.
inline constexpr std::string_view kLastTimeBefore = "lastTime.before";
inline constexpr std::string_view kMaxCarLevel = "maxCarLevel";
inline constexpr std::string_view kLevelId = "levelId";
inline constexpr std::string_view kMultiLevelId = "multiLevelId";
inline constexpr std::string_view kActiveItem = "activeItem";
inline constexpr std::string_view kChallengDistance = "ChallengDistance";
inline constexpr std::string_view kChallengDayTime = "ChallengDayTime";
inline constexpr std::string_view kChallengTimes = "ChallengTimes";
inline constexpr std::string_view kFreeLotteryCount = "FreeLotteryCount";
inline constexpr std::string_view kRestoreFreeTime = "restorefreeTime";
inline constexpr std::string_view kSoundOpen = "SoundOpen";
inline constexpr std::string_view kMusicOpen = "MusicOpen";
// Owned by the race hub and the merge tutorial; the profile reads it through the hub.
inline constexpr std::string_view kIsGuide = "IsGuide";
inline constexpr std::string_view kUp2RateSpeedTarget = "up2RateSpeedTarget";
inline constexpr std::string_view kUp5RateSpeedTarget = "up5RateSpeedTarget";
// The store's free revives; the profile bounds the stock at load.
inline constexpr std::string_view kFuHuoPackage = "FuHuoPackage";
// A damaged record's text as it was read ("Zorvan_UserData.damaged"), kept beside the key.
inline constexpr std::string_view kDamagedSuffix = ".damaged";
}  // namespace profile_keys

// The feature that defines a key's content and writes it.
enum class ProfileKeyOwner {
    Profile,        // GameData
    Settings,       // settings, name, consent and rating panels
    CarPurchase,    // BuyCarManager and the car shop
    IncomeBoost,    // the race hub's x2 and x5 boosts, shown by the main screen
    OfflineIncome,  // the offline income's offer owed across a restart
    MergeGrid,      // the merge grid's gift boxes, owed free cars and crit charges
    RewardPopUps,   // the level-up and new-car pop-ups (their rewards owed across a restart)
    Tasks,          // tasks and achievements
    Lottery,        // the lottery (its prize owed across a restart)
    SignIn,         // the daily sign-in calendar
    TryCar,         // the try-car offers
    Store,          // diamond store, cards, packages and their entitlements
    Racing,         // race hub, tutorials, race results
    Platform,       // SDK bridge, ads, remote config, promotions, rating
    Cake,           // the cake-icing mini-game
};

// How a stored key is matched against an entry: the whole key, or a fixed text followed
// (Prefix) or preceded (Suffix) by an identifier such as a car level or a task id.
enum class ProfileKeyMatch { Exact, Prefix, Suffix };

struct ProfileKeyEntry {
    std::string_view key;
    ProfileKeyOwner owner;
    ProfileKeyMatch match = ProfileKeyMatch::Exact;
};

// Every fixed key of the profile with its owner. Keys whose names are chosen at run time (the
// mini-game's settings toggles) cannot be listed and are not.
std::span<const ProfileKeyEntry> ProfileKeyOwners();

// The entry a stored key belongs to, or null for a key no feature owns.
const ProfileKeyEntry* FindProfileKey(std::string_view storedKey);

std::string_view ToString(ProfileKeyOwner owner);

}  // namespace game
