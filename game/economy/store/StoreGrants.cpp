/*
 * Carries out the paid grants and keeps the record of the days on which daily diamonds were paid.
 * Buy sends the request with the caller's callbacks; the grant functions do not check for a
 * payment themselves, so they belong behind a reported purchase or a restored order. A grant
 * combines writes to the key-value store, flags on the controller if there is one, and added
 * diamonds, and closes with the profile save. PaidDay and RecordPaidToday share the paid-day keys,
 * and day_rule decides which day is written.
 */
#include "game/economy/store/StoreGrants.h"

#include <algorithm>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/StoredRecord.h"
#include "game/core/ui/TipManager.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/shop/BuyCarManager.h"
#include "game/economy/store/HuaWeiVipController.h"
#include "game/platform/sdk/RuxAds.h"
#include "game/platform/sdk/RuxIap.h"

namespace game {

std::string catalogue::DailyDiamondsToast(int amount) {
    return "今日会员奖励" + std::to_string(amount) + "钻石已到账";
}

namespace store {
namespace {

using engine::PlayerPrefs;
constexpr int kDiamondIcons = 100;

HuaWeiVipController* Record() {
    return HuaWeiVipController::ins();
}

void MarkPaying() {
    // With a controller the change goes through it; without one the ad setting is made directly.
    if (HuaWeiVipController* vip = Record()) {
        vip->VipChangeAdsState();
    } else {
        RuxAds::setFreeAd(false);
    }
}

void Key(std::string_view key, const std::string& value) {
    PlayerPrefs::SetString(key, value);
}

}  // namespace

engine::DateTime GameNow() {
    return engine::DateTime(GameData::NowTicks());
}

std::string NowText() {
    return GameNow().ToString();
}

std::string TodayText() {
    // Taken from DateTime::Today() and not from GameNow(), so neither text should be derived from
    // the other.
    return engine::DateTime::Today().ToString();
}

std::optional<day_rule::CalendarDate> PaidDay(std::string_view paidKey) {
    // Nothing inside for never: the earliest date, or no key.
    const auto paid = stored_record::Read(
        paidKey, stored_record::Holds::Text,
        [](std::string_view text) -> std::optional<std::optional<day_rule::CalendarDate>> {
            // The two optionals mean different things. An empty outer one reports that the text is
            // no date, which marks the value as damaged; a filled outer one around an empty inner
            // one is a good value that stands for never.
            const std::optional<engine::DateTime> at = engine::DateTime::Parse(text);
            if (!at) return std::nullopt;
            if (*at == engine::DateTime::MinValue()) return std::optional<day_rule::CalendarDate>();
            return day_rule::CalendarDate{at->Year(), at->Month(), at->Day()};
        },
        "not a date", "counted as paid today");
    // The value_or call flattens the two levels, so a missing key and the earliest date both come
    // out as an empty day.
    if (!paid.damaged) return paid.value.value_or(std::nullopt);
    // Counted as never paid, it would pay its diamonds once more today (the record of today
    // then replaces it); as paid today, it pays from the next day on, as that record does.
    const day_rule::CalendarDate today = day_rule::Today();
    // Storing the replacement makes the next read find a good date instead of the damaged value
    // again.
    Key(paidKey, engine::DateTime(today.year, today.month, today.day).ToString());
    return today;
}

void RecordPaidToday(std::string_view paidKey) {
    // PaidDay may itself write: on a damaged value it has stored today before day_rule::Record
    // sees the result. The day written below is the one Record answers, which need not be today: a
    // stored 12 May stays when today is 10 May.
    const day_rule::CalendarDate day =
        day_rule::Record(paidKey, PaidDay(paidKey), day_rule::Today());
    Key(paidKey, engine::DateTime(day.year, day.month, day.day).ToString());
}

void Buy(const catalogue::Product& product, std::function<void()> paid,
         std::function<void()> notPaid) {
    RuxIap::Param request;
    // HandleOrders passes an order's product name to GrantRestored, so renaming a product in the
    // catalogue leaves orders placed under the old name without a rule.
    request.product.name = std::string(product.name);
    request.product.description = std::string(product.name);
    request.product.price = product.price;
    // An empty callback is not registered, because calling an empty std::function throws.
    if (paid) request.cbi().Add(Rux::DevKit::EventType::发放奖励, std::move(paid));
    if (notPaid) request.cbi().Add(Rux::DevKit::EventType::不发奖励, std::move(notPaid));
    RuxIap::Purchase(request);
}

// SaveData is left to the caller, which calls it after its other changes; a new caller has to do
// the same. The number of icons does not depend on the amount.
void GrantDiamonds(int amount, const engine::Vector3& from) {
    CurrencyEffect::PlayEffect(CurrencyEffect::CurrencyType::diamond, kDiamondIcons, from, 0);
    popup_parts::AddDiamonds(engine::Decimal(amount));
}

void GrantDiamondPack(int index, const engine::Vector3& from) {
    // The at() call throws on an index outside the table. A negative index is caught too, since
    // the cast turns it into a huge number.
    GrantDiamonds(catalogue::kDiamondPacks.at(static_cast<size_t>(index)).diamonds, from);
    if (GameData* profile = GameData::Instance()) profile->SaveData();
}

void GrantCard(catalogue::Card card, bool toast) {
    const catalogue::CardProduct& row = catalogue::CardOf(card);
    Key(row.buyKey, NowText());
    GrantDiamonds(row.product.diamonds);
    if (toast) TipManager::Toast(catalogue::DailyDiamondsToast(row.product.diamonds));
    // Today's share was handed out just above, so today is recorded as paid and the daily diamonds
    // go on from the next day.
    RecordPaidToday(row.paidKey);
    // Without a controller just the flag is skipped; the buy instant and the paid day are stored
    // either way.
    if (HuaWeiVipController* vip = Record()) {
        switch (card) {
            case catalogue::Card::Day:
                vip->IsDayCardUser = true;
                break;
            case catalogue::Card::Week:
                vip->IsWeekCardUser = true;
                break;
            case catalogue::Card::Month:
                vip->IsMonthCardUser = true;
                break;
        }
    }
    MarkPaying();
    if (GameData* profile = GameData::Instance()) profile->SaveData();
}

void GrantStarterPack() {
    Key("BuyNewPackageTime", NowText());
    if (HuaWeiVipController* vip = Record()) vip->NewPackage = true;
    GrantDiamonds(catalogue::kStarterPack.diamonds);
    RecordPaidToday("NewPackageGetDiamonds");
    PlayerPrefs::SetInt("NewPackageIsBuy", 1);
    if (GameData* profile = GameData::Instance()) profile->SaveData();
}

// Stores no buy instant, because this pack pays its daily diamonds for good and has no window to
// measure.
void GrantValuePack() {
    PlayerPrefs::SetInt("IsHaveSuperPackage", 1);
    if (HuaWeiVipController* vip = Record()) vip->SuperPackage = true;
    GrantDiamonds(catalogue::kValuePack.diamonds);
    RecordPaidToday("SuperPackageGetDiamonds");
    if (GameData* profile = GameData::Instance()) profile->SaveData();
}

void GrantRevivePack(bool setFlag) {
    // The new revives are added to those left: 4 become 14. A negative stored count is taken as 0,
    // so -3 becomes 10 and not 7.
    const int revives = std::max(0, PlayerPrefs::GetInt("FuHuoPackage", 0));
    PlayerPrefs::SetInt("FuHuoPackage", revives + catalogue::kRevivesPerPack);
    GrantDiamonds(catalogue::kRevivePack.diamonds);
    Key("FuHuoPackageBuyTime", NowText());
    MarkPaying();
    if (setFlag) {
        if (HuaWeiVipController* vip = Record()) vip->FuHuoPackage = true;
    }
    if (GameData* profile = GameData::Instance()) profile->SaveData();
}

void GrantSummerPack() {
    GrantDiamonds(catalogue::kSummerPack.diamonds);
    PlayerPrefs::SetInt("IsHaveOnVacationPackage", 1);
    MarkPaying();
    if (GameData* profile = GameData::Instance()) profile->SaveData();
}

void GrantFirstBuyPack() {
    Key("FirstBuyPackageBuyTime", NowText());
    GrantDiamonds(catalogue::kFirstBuyPack.diamonds);
    MarkPaying();
    RecordPaidToday("FirstBuyPackageGetDiamonds");
    PlayerPrefs::SetInt("HaveBuyFirstBuyPackage", 1);
    if (GameData* profile = GameData::Instance()) profile->SaveData();
}

void GrantDoubleIncome() {
    PlayerPrefs::SetInt("DoubleAdditionForever", 1);
    if (HuaWeiVipController* vip = Record()) vip->DoubleAdditionForever = true;
    // The key and the flag are set first, so a speed worked out in SyncSpeed can already see the
    // doubling.
    if (BuyCarManager* cars = BuyCarManager::Instance()) cars->SyncSpeed();
    if (GameData* profile = GameData::Instance()) profile->SaveData();
}

}  // namespace store
}  // namespace game
