#pragma once

#include <string>

// Every analytics event id the game sends, with the keys and values its events carry. Each
// sender uses these names. Ids form funnels: "trigger_" an offer shown, "click_" its buy button,
// "pay_" its purchase answered (key kSuccess or kFail); "ad"/"adv" paid by a rewarded ad,
// "dia"/"dio" paid with diamonds, "all" a panel opened, "find" a feature became available.
namespace game::analytics {

// Level events (QvAdManager::LevelStart, LevelFinish, LevelFail): "level" + the level-race number.
inline std::string LevelId(int levelId) {
    return "level" + std::to_string(levelId);
}

// Keys and values.
inline constexpr char kSuccess[] = "success";
inline constexpr char kFail[] = "fail";
inline constexpr char kBought[] = "购买成功";
inline constexpr char kNotBought[] = "购买失败";
inline constexpr char kFromCard[] = "fromcard";
inline constexpr char kFromLevel[] = "fromlevel";
inline constexpr char kFromTurn[] = "fromturn";
inline constexpr char kBuyLevel[] = "buylevel";
inline constexpr char kOwnCarLevel[] = "owncarlevel";
inline constexpr char kBuyCar[] = "buycar";
inline constexpr char kDistance[] = "distance";
// The value of "gold_get" / kFromTurn: the lottery's 20-diamond prize.
inline constexpr char kTurnPrize[] = "20";

// Races.
inline constexpr char kGameStart[] = "game_start";  // the level race start button
inline constexpr char kChaStart[] = "cha_start";    // the challenge start button
inline constexpr char kMultiPlay[] = "multi_play";  // key: the AI difficulty
inline constexpr char kMultiEnd[] = "multi_end";    // key: "1" for place 1 or 2, else "0"
inline constexpr char kChaEnd[] = "cha_end";        // kDistance: the distance shown
inline constexpr char kRestart[] = "restart";       // a revive paid by an ad
inline constexpr char kReward1[] = "reward1";       // level result collected at x1
inline constexpr char kReward2[] = "reward2";       // level result's x3 ad paid
inline constexpr char kDiaGet[] = "dia_get";        // kFromCard or kFromLevel: diamonds paid
inline constexpr char kPayFive1[] = "pay_five1";    // level result's x5 purchase
inline constexpr char kPayFive2[] = "pay_five2";    // AI race result's x5 purchase
inline constexpr char kTriggerRevive[] = "trigger_revive";
inline constexpr char kClickRevive[] = "click_revive";
inline constexpr char kPayRevive[] = "pay_revive";
inline constexpr char kCoinTicket[] = "coin_ticket";  // challenge tickets for diamonds
inline constexpr char kAdTicket[] = "ad_ticket";      // challenge tickets for an ad
inline constexpr char kPlaytime1[] = "playtime1";     // key: 30 x n seconds

// Packages of the store.
inline constexpr char kTriggerValue[] = "trigger_value";
inline constexpr char kClickValue[] = "click_value";
inline constexpr char kPayValue[] = "pay_value";
inline constexpr char kTriggerTiro[] = "trigger_tiro";
inline constexpr char kClickTiro[] = "click_tiro";
inline constexpr char kPayTiro[] = "pay_tiro";
inline constexpr char kTriggerSummer[] = "trigger_summer";
inline constexpr char kClickSummer[] = "click_summer";
inline constexpr char kPaySummer[] = "pay_summer";

// The car shop; a paid unlock's key is kSuccess or kFail followed by the car level.
inline constexpr char kPayUnlock1[] = "pay_unlock1";
inline constexpr char kPayUnlock2[] = "pay_unlock2";
inline constexpr char kPayUnlock3[] = "pay_unlock3";
inline constexpr char kCarLevel[] = "car_level";  // kBuyLevel or kOwnCarLevel: the car level
inline constexpr char kDiaBuy[] = "dia_buy";      // kBuyCar: the diamond price
inline constexpr char kGetAdvCarz[] = "getadvcarz";
inline constexpr char kFindAdvCarz[] = "findadvcarz";

// Pop-ups and panels of the main screen.
inline constexpr char kUnlock1[] = "unlock1";  // new car collected
inline constexpr char kUnlock2[] = "unlock2";  // its free reward paid by an ad
inline constexpr char kLevelup1[] = "levelup1";
inline constexpr char kLevelup2[] = "levelup2";
inline constexpr char kGoldGet[] = "gold_get";          // kFromLevel or kFromTurn
inline constexpr char kPersonLevel[] = "person_level";  // key: the player level
inline constexpr char kAllTurnz[] = "allturnz";
inline constexpr char kDiaTurnz[] = "diaturnz";
inline constexpr char kAdvTurnz[] = "advturnz";
inline constexpr char kAllSpeedz[] = "allspeedz";
inline constexpr char kDiaSpeedz[] = "diaspeedz";
inline constexpr char kAdvSpeedz[] = "advspeedz";
inline constexpr char kFindAirz[] = "findairz";
inline constexpr char kAllAirz[] = "allairz";
inline constexpr char kDiaAirz[] = "diaairz";
inline constexpr char kAdvAirz[] = "advairz";
inline constexpr char kDioGift[] = "dio_gift";
inline constexpr char kAdGift[] = "ad_gift";
inline constexpr char kTriggerCrit[] = "trigger_crit";
inline constexpr char kDioCrit[] = "dio_crit";
inline constexpr char kAdCrit[] = "ad_crit";
inline constexpr char kTriggerTry[] = "trigger_try";
inline constexpr char kDioTry[] = "dio_try";
inline constexpr char kAdTry[] = "ad_try";
inline constexpr char kFindCarUpz[] = "findcarupz";
inline constexpr char kDiaUpz[] = "diaupz";
inline constexpr char kAdUpz[] = "adupz";
inline constexpr char kDownProfitOpen[] = "downprofit4";
inline constexpr char kDownProfitClose[] = "downprofit3";
inline constexpr char kDownProfitCollect[] = "downprofit1";
inline constexpr char kDownProfitAd[] = "downprofit2";
inline constexpr char kSign[] = "sign";
inline constexpr char kAdSign[] = "adsign";
inline constexpr char kTask[] = "task";
inline constexpr char kAchievementsTab[] = "success";
inline constexpr char kEverydTask1[] = "everydtask1";
inline constexpr char kEverydTask12[] = "everydtask12";

// The start funnel and the rating panel (AdManager::Event).
inline constexpr char kNewLoadStart[] = "NEW_LOAD_START";
inline constexpr char kNewMain[] = "NEW_MAIN";
inline constexpr char kOldLoadStart[] = "OLD_LOAD_START";
inline constexpr char kOldMain[] = "OLD_MAIN";
inline constexpr char kGoodRate[] = "goodRate";
inline constexpr char kCloseRate[] = "closeRate";

// The cake mini-game (AdManager::Event).
inline constexpr char kEndPage001[] = "END_PAGE_001";
inline constexpr char kEndPage002[] = "END_PAGE_002";
inline constexpr char kEndPage003[] = "END_PAGE_003";
inline constexpr char kAdvRdaClick001[] = "ADV_RDA_CLICK_001";
inline constexpr char kAdvRdaClick002[] = "ADV_RDA_CLICK_002";
inline constexpr char kAdSkip[] = "ad_skip";
inline constexpr char kAdPerfect[] = "ad_perfect";
inline constexpr char kGamePage001[] = "GAME_PAGE_001";
inline constexpr char kGamePage002[] = "GAME_PAGE_002";

}  // namespace game::analytics
