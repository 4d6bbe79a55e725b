/*
 * Pays lottery prizes into the profile and settles a draw left unpaid by an earlier run.
 * GrantPrize turns a prize kind into coins, cars, a boost or diamonds, then overwrites the record
 * under kOwedKey and saves the profile. PayOwedPrize reads that same record, draws a kind if none
 * was fixed yet, and hands over to GrantPrize, so both paths clear the debt in one place.
 */
#include "game/economy/daily/LotteryPrizes.h"

#include <string>

#include "engine/base/Decimal.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/StoredRecord.h"
#include "game/core/services/SoundControl.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/income/IncomeRules.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/services/Seams.h"
#include "game/platform/ads/QvAdManager.h"

namespace game::lottery {

// The kind none grants nothing, but still plays the sound, clears the debt and saves.
void GrantPrize(LotteryGift gift) {
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("GetAward");
    switch (gift) {
        case LotteryGift::oneDayCoin:
        case LotteryGift::forHoursCoin: {
            SlotPanel* grid = SlotPanel::Instance();
            // The coin prizes scale with the grid's current output; without a grid the reward is
            // worked out from a default Decimal.
            const engine::Decimal output = grid ? grid->UpdateOutccputSpeed() : engine::Decimal();
            if (GameData* profile = GameData::Instance())
                profile->OutputCoin(income::PropReward(output, PrizeIncomeHours(gift)));
            CurrencyEffect::PlayEffect(CurrencyEffect::CurrencyType::coin, 100, {0, 0, 0}, 0);
            break;
        }
        case LotteryGift::CarX4:
            economy::AddFreeCar(kCarPrizeCount, kCarPrizeBoxType);
            break;
        case LotteryGift::SpeedUpX5:
            economy::GrantX5Boost();
            break;
        case LotteryGift::diamond20:
            CurrencyEffect::PlayEffect(CurrencyEffect::CurrencyType::diamond, kDiamondPrize,
                                       {0, 0, 0}, 0);
            popup_parts::AddDiamonds(engine::Decimal(kDiamondPrize));
            QvAdManager::Event("gold_get", "fromturn", std::to_string(kDiamondPrize));
            break;
        case LotteryGift::SpeedUpX2:
            economy::GrantX2Boost();
            break;
        case LotteryGift::none:
            break;
    }
    // The prize and the end of its debt reach the store in the same frame.
    engine::PlayerPrefs::SetString(kOwedKey, FormatOwed({}));
    if (GameData* profile = GameData::Instance()) profile->SaveData();
}

LotteryGift PayOwedPrize(const std::function<int(int lo, int hi)>& randomInt) {
    // "draw" or a prize kind, the kind stored as its text or as a number.
    Owed owed = stored_record::ReadOwed(
                    kOwedKey, stored_record::Holds::Number,
                    [](std::string_view stored) -> std::optional<Owed> {
                        const Owed read = ParseOwed(stored);
                        // The explicit optional is needed because nullopt and Owed have no common
                        // type for the conditional.
                        return read.damaged ? std::nullopt : std::optional<Owed>(read);
                    },
                    "no prize of the lottery")
                    .value.value_or(Owed{});
    if (!owed.owed) return LotteryGift::none;
    // Owed with no kind means the draw was paid but not rolled, so the roll happens now; a kind
    // already drawn is kept.
    if (owed.gift == LotteryGift::none) {
        const int roll =
            randomInt ? randomInt(0, kRollValues) : engine::Random::Shared().Range(0, kRollValues);
        owed.gift = PrizeForRoll(roll);
    }
    engine::Log::Info("Lottery: paying the prize " + std::to_string(static_cast<int>(owed.gift)) +
                      " owed from the last run");
    // GrantPrize also clears the stored debt, so a later call finds nothing owed.
    GrantPrize(owed.gift);
    return owed.gift;
}

}  // namespace game::lottery
