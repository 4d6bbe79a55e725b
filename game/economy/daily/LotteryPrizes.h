#pragma once

#include <functional>

#include "game/economy/daily/LotteryGift.h"

// Paying the prizes of the lottery: into the profile, the boosts and the free-car queue, and the
// prize a paid draw still owes from an earlier run (the lottery panel stores what it owes from
// the moment it is paid).
namespace game::lottery {

// Pays a prize; the prize and the end of its debt reach the store in the same frame.
void GrantPrize(LotteryGift gift);

// Pays a prize owed from an earlier run (a draw paid or drawn but not collected): drawn now
// when it was not drawn yet, paid at once and stored as paid in the same frame. Answers the
// prize paid (none when nothing was owed). A damaged record owes nothing and is set aside.
LotteryGift PayOwedPrize(const std::function<int(int lo, int hi)>& randomInt = {});

}  // namespace game::lottery
