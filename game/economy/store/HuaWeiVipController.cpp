/*
 * Works out which cards and packages are active and pays their daily diamonds. Awake turns the
 * stored purchase times and switches into flags, and Start pays from those flags, so Awake has to
 * run first. Timed items go through WindowActive, while the value and vacation packs are plain
 * stored switches. With IsOpenVIP off, both methods leave early: no flag is read and nothing is
 * paid.
 */
#include "game/economy/store/HuaWeiVipController.h"

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/DayRule.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/TipManager.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/store/ProductCatalogue.h"
#include "game/economy/store/StoreGrants.h"
#include "game/platform/sdk/RuxAds.h"
#include "game/platform/sdk/RuxApp.h"

namespace game {

namespace {
using engine::PlayerPrefs;

// The flight of diamond icons of the daily diamonds, as of every diamond grant.
constexpr int kDailyDiamondIcons = 100;

// The text of a day never paid: the earliest date.
std::string NeverText() {
    return engine::DateTime::MinValue().ToString();
}
}  // namespace

void HuaWeiVipController::Awake() {
    // Set before the early return, so PaidUnlocksOpen can find this object and read its switch
    // even when the shop is closed.
    instance_ = this;
    const std::string channel = RuxApp::channel();
    if (channel == "huawei" || channel == "oppo") IsOpenVIP = true;
    if (!IsOpenVIP) return;
    // Must come before the card checks below, because it writes the purchase times they read.
    if (channel == "huawei") MigrateLegacyCard();
    // Unreadable text becomes the earliest date, which counts as long expired. CheckNewPackage
    // reads this field, so it has to be filled first.
    buyNewPackageTime = ReadInstant("BuyNewPackageTime").value_or(engine::DateTime::MinValue());
    IsDayCardUser = CheckIsDayCardUser();
    IsWeekCardUser = CheckIsWeekCardUser();
    IsMonthCardUser = CheckIsMonthCardUser();
    CheckSuperPackage();
    CheckNewPackage();
    CheckFuHuoPackageLevelTime();
    CheckHaveOnVacationPackage();
    CheckFirstBuyPackage();
    DoubleAdditionForever = PlayerPrefs::GetInt("DoubleAdditionForever", 0) == 1;
    // The starter and value packs do not mark the player as paying.
    if (IsDayCardUser || IsWeekCardUser || IsMonthCardUser || FuHuoPackage || IsOnVacationPackage ||
        IsFirstBuy)
        RuxAds::setFreeAd(false);
}

bool HuaWeiVipController::PaidUnlocksOpen() {
    // The record's switch (forced on for the two channels that sell them); without the record
    // only those channels.
    if (const HuaWeiVipController* vip = ins()) return vip->IsOpenVIP;
    const std::string channel = RuxApp::channel();
    return channel == "huawei" || channel == "oppo";
}

void HuaWeiVipController::Start() {
    if (!IsOpenVIP) return;
    // The call already marks the items as paid today. Calling it just to look up the amount would
    // lose the day's diamonds.
    const int due = FreeDiamonds();
    if (due == 0) return;
    // Diamonds and paid days are stored together: a crash cannot record a day as paid and
    // lose its diamonds.
    CurrencyEffect::PlayEffect(CurrencyEffect::CurrencyType::diamond, kDailyDiamondIcons, {0, 0, 0},
                               0);
    popup_parts::AddDiamonds(engine::Decimal(due));
    if (GameData* profile = GameData::Instance()) profile->SaveData();
    const std::string toast = catalogue::DailyDiamondsToast(due);
    engine::Log::Info("Daily diamonds of cards and packages: " + toast);
    TipManager::Toast(toast);
}

int HuaWeiVipController::FreeDiamonds() {
    struct Due {
        bool active;
        std::string_view paidKey;
        int amount;
    };
    using catalogue::Card;
    const Due items[] = {
        {IsMonthCardUser, catalogue::CardOf(Card::Month).paidKey,
         catalogue::CardOf(Card::Month).product.diamonds},
        {IsWeekCardUser, catalogue::CardOf(Card::Week).paidKey,
         catalogue::CardOf(Card::Week).product.diamonds},
        {IsDayCardUser, catalogue::CardOf(Card::Day).paidKey,
         catalogue::CardOf(Card::Day).product.diamonds},
        {NewPackage, "NewPackageGetDiamonds", catalogue::kStarterPack.diamonds},
        {SuperPackage, "SuperPackageGetDiamonds", catalogue::kValuePack.diamonds},
        {IsFirstBuy, "FirstBuyPackageGetDiamonds", catalogue::kFirstBuyPack.diamonds},
    };
    // Read once, so all items are compared with the same day even if midnight passes during the
    // loop.
    const day_rule::CalendarDate today = day_rule::Today();
    int sum = 0;
    for (const Due& item : items) {
        if (!item.active) continue;
        const day_rule::Turn turn =
            day_rule::Check(item.paidKey, store::PaidDay(item.paidKey), today);
        if (turn == day_rule::Turn::Paid) continue;
        // Whatever the check answers other than Paid, today is recorded, but the amount is added
        // just for NewDay. With a month card and a starter pack both on a new day, the sum is
        // their two amounts together.
        store::RecordPaidToday(item.paidKey);
        if (turn == day_rule::Turn::NewDay) sum += item.amount;
    }
    return sum;
}

bool HuaWeiVipController::FreeReward() const {
    // The value pack and the first-buy pack do not give this reward.
    if (!NewPackage && !IsDayCardUser && !IsWeekCardUser && !IsMonthCardUser) return false;
    // Without a stored date the earliest one is compared, which differs from today, so the first
    // reward is available. The method records nothing; the key has to be written where the reward
    // is used.
    return PlayerPrefs::GetString("FreeChouJiang", NeverText()) != store::TodayText();
}

void HuaWeiVipController::OnDestroy() {
    // If a newer controller has already taken the place, it is left registered.
    if (instance_.get() == this) instance_.reset();
}

void HuaWeiVipController::MigrateLegacyCard() {
    const int days = PlayerPrefs::GetInt("Buy_Vip_Days", 0);
    // Keeps the old number of days for this session, although the stored one is set to 0 below.
    vip_day = days;
    if (days <= 0) return;
    const std::string bought = PlayerPrefs::GetString("BuyVipTime", "");
    // The old record held a number of days and one purchase time. It becomes the card of the
    // nearest kind: 30 days a month card, 2 to 7 a week card, 1 a day card.
    const char* key = days >= 8   ? "BuyMonthCardTime"
                      : days >= 2 ? "BuyWeekCardTime"
                                  : "BuyDayCardTime";
    PlayerPrefs::SetString(key, bought);
    // Clears the old record so that the next start returns early. Otherwise the old time would
    // overwrite that of a card bought since.
    PlayerPrefs::SetInt("Buy_Vip_Days", 0);
}

std::optional<engine::DateTime> HuaWeiVipController::ReadInstant(std::string_view key) {
    // A missing key means not bought and gives the earliest date without a warning. Text that
    // cannot be parsed gives no value, so a caller can tell the two apart.
    if (!PlayerPrefs::HasKey(key)) return engine::DateTime::MinValue();
    const std::string text = PlayerPrefs::GetString(key, "");
    if (std::optional<engine::DateTime> at = engine::DateTime::Parse(text)) return at;
    engine::Log::Warning("Stored " + std::string(key) + " \"" + text +
                         "\" is not a date and time; the item counts as not active");
    return std::nullopt;
}

bool HuaWeiVipController::WindowActive(engine::DateTime bought, engine::DateTime now,
                                       double limitSeconds) {
    // A purchase that lies in the future, as after the clock was set back, counts as not active.
    if (now < bought) return false;
    const double elapsed = (now - bought).TotalSeconds();
    // The end is exclusive: with a limit of 100 seconds, 99.5 elapsed is still active and 100 is
    // not.
    return limitSeconds - elapsed > 0;
}

bool HuaWeiVipController::WindowOfKey(std::string_view key, double limitSeconds) const {
    std::optional<engine::DateTime> bought = ReadInstant(key);
    // Without a readable time the left side is false, so the empty value is not dereferenced.
    return bought && WindowActive(*bought, store::GameNow(), limitSeconds);
}

bool HuaWeiVipController::CheckIsDayCardUser() const {
    return WindowOfKey("BuyDayCardTime", kDaySeconds);
}

bool HuaWeiVipController::CheckIsWeekCardUser() const {
    return WindowOfKey("BuyWeekCardTime", kWeekSeconds);
}

bool HuaWeiVipController::CheckIsMonthCardUser() const {
    return WindowOfKey("BuyMonthCardTime", kMonthSeconds);
}

void HuaWeiVipController::CheckNewPackage() {
    // Uses the field, not the stored key, so a new purchase shows here once buyNewPackageTime
    // itself is updated.
    NewPackage = WindowActive(buyNewPackageTime, store::GameNow(), kWeekSeconds);
}

void HuaWeiVipController::CheckFuHuoPackageLevelTime() {
    FuHuoPackage = WindowOfKey("FuHuoPackageBuyTime", kWeekSeconds);
}

void HuaWeiVipController::CheckFirstBuyPackage() {
    IsFirstBuy = WindowOfKey("FirstBuyPackageBuyTime", kWeekSeconds);
}

void HuaWeiVipController::CheckSuperPackage() {
    // No time is compared, so the pack stays active for as long as the stored value is 1.
    SuperPackage = PlayerPrefs::GetInt("IsHaveSuperPackage", 0) == 1;
}

void HuaWeiVipController::CheckHaveOnVacationPackage() {
    IsOnVacationPackage = PlayerPrefs::GetInt("IsHaveOnVacationPackage", 0) == 1;
}

void HuaWeiVipController::VipChangeAdsState() {
    RuxAds::setFreeAd(false);
}

}  // namespace game
