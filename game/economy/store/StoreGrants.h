#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/base/DateTime.h"
#include "engine/scene/Math.h"
#include "game/core/profile/DayRule.h"
#include "game/economy/store/ProductCatalogue.h"

// What a paid product grants: the diamonds (with their flight to the counter), the product's
// keys in the key-value store and the entitlement flags for the rest of the run. Every grant
// saves the profile before it returns, so the diamonds and the keys of one purchase reach the
// store together; a payment is never lost to a later crash. Buy instants are written as
// DateTime::ToString() of the game's now, paid days as the same text of today at midnight.
namespace game::store {

// Asks the payment service for `product`; `paid` runs when it reports the purchase paid
// (where no service exists, at once, before Buy returns), `notPaid` when it reports a failure
// or cancel.
void Buy(const catalogue::Product& product, std::function<void()> paid,
         std::function<void()> notPaid = {});

// The flight of 100 diamond icons from `from`, then `amount` more diamonds in the profile.
void GrantDiamonds(int amount, const engine::Vector3& from = {0, 0, 0});

void GrantDiamondPack(int index, const engine::Vector3& from = {0, 0, 0});
// The card's buy instant, its diamonds, today recorded as paid, its flag and the paying-player
// mark; `toast` shows "今日会员奖励…钻石已到账".
void GrantCard(catalogue::Card card, bool toast);
void GrantStarterPack();
void GrantValuePack();
// 10 revives more, 30 diamonds and the buy instant (restarting its 7 days). The record's flag
// is set only when `setFlag` (the restore leaves it to the next start).
void GrantRevivePack(bool setFlag);
void GrantSummerPack();
void GrantFirstBuyPack();
// The permanent double income: the flag, and the income multiplier doubles from now on.
void GrantDoubleIncome();

// The game's now (GameData::NowTicks), the clock of the buy instants and of the windows of the
// cards and packages: a device clock set back neither ends nor revives one.
engine::DateTime GameNow();
// Date-time texts of the game's now and of today.
std::string NowText();
std::string TodayText();

// The last day whose daily diamonds of a card or package were paid, as stored under `paidKey`
// (a date-time text at time of day zero): nothing for never (a missing key reads as the
// earliest date). A damaged value (a text that is no date, or a number) counts as paid today:
// it is kept under `paidKey` + ".damaged" and today stored in its place, with a log line, so
// that it pays nothing today and the next day as usual.
std::optional<day_rule::CalendarDate> PaidDay(std::string_view paidKey);
// Today recorded as paid under `paidKey` by the day rule (game/core/profile/DayRule.h), which
// keeps the paid day before it beside the key; a later paid day stays the latest.
void RecordPaidToday(std::string_view paidKey);

}  // namespace game::store
