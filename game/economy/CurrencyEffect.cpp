/*
 * Works out how many icons a reward shows and how an amount reads in short form. The functions
 * keep no state apart from the constant Decimal thresholds, and the two text versions use the same
 * limits and suffixes.
 */
#include "game/economy/CurrencyEffect.h"

#include <algorithm>

#include "engine/base/NumberText.h"

namespace game {

int CurrencyEffect::IconCount(CurrencyType type, int count) {
    int n = 0;
    switch (type) {
        case CurrencyType::coin:
            // Single precision on purpose: the count is a float division truncated to an int.
            n = static_cast<int>(static_cast<float>(count) / 3.0f);
            break;
        case CurrencyType::diamond:
            n = count;
            break;
        default:
            return 0;
    }
    // Negative counts end at 0 here. For coins, 2 gives 0, 10 gives 3, and 30 or more gives 10.
    return std::clamp(n, 0, kMaxIcons);
}

std::string CurrencyEffect::NumToString(double v) {
    // Negative amounts of any size stop here and get no suffix. Each later test relies on the
    // earlier ones having failed: 1500 reaches the second and reads "1.50k".
    if (v < 1e3) return engine::FormatFixed(v, 0);
    if (v < 1e6) return engine::FormatFixed(v / 1e3, 2) + "k";
    if (v < 1e9) return engine::FormatFixed(v / 1e6, 2) + "m";
    if (v < 1e12) return engine::FormatFixed(v / 1e9, 2) + "b";
    if (v < 1e15) return engine::FormatFixed(v / 1e12, 2) + "t";
    return engine::FormatFixed(999.0, 2) + "t";
}

std::string CurrencyEffect::NumToString(const engine::Decimal& v) {
    using engine::Decimal;
    // Built on the first call and reused afterwards.
    static const Decimal k3 = Decimal::PowerOfTen(3), k6 = Decimal::PowerOfTen(6),
                         k9 = Decimal::PowerOfTen(9), k12 = Decimal::PowerOfTen(12),
                         k15 = Decimal::PowerOfTen(15);
    if (v < k3) return v.ToFixedString(0);
    if (v < k6) return (v / k3).ToFixedString(2) + "k";
    if (v < k9) return (v / k6).ToFixedString(2) + "m";
    if (v < k12) return (v / k9).ToFixedString(2) + "b";
    if (v < k15) return (v / k12).ToFixedString(2) + "t";
    return Decimal(999).ToFixedString(2) + "t";
}

}  // namespace game
