#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/platform/sdk/RuxIapApi.h"

// The restore of purchases that were paid but never finished: the payment service is asked at
// start for every unconsumed order; each is granted by its product text and then consumed.
// A granted order's id is remembered with the grant, and the order is consumed only after the
// frame's commit has put both on the disk, so an order the service offers again — its consume
// lost, or the game stopped between the two — is consumed without a second grant. Orders without an
// id cannot be told apart and are granted each time they come.
namespace game::restore {

// The key of the remembered order ids (a JSON list of texts, the newest last).
inline constexpr const char* kRestoredOrdersKey = "RestoredOrders";
// How many order ids are remembered; the oldest are forgotten first.
inline constexpr size_t kRememberedOrders = 200;

enum class Outcome {
    Granted,  // granted: consume it
    Waiting,  // a car unlock with no empty cell: left with the service for a later start
    Unknown,  // no rule knows the product text: left unfinished
};

// Grants one restored product by its exact text.
Outcome GrantRestored(std::string_view product);

// Walks a query answer in order: logs each product text, grants what is due and consumes it.
void HandleOrders(Rux::IAP::ParamList& orders);

// Sends the query (the answer arrives later, on the main thread; where no payment service
// exists it never does) and saves the profile.
void QueryUnfinished();

// The ids remembered as granted; a damaged record reads as empty, with a log line.
std::vector<std::string> RememberedOrders();

// Opens the lottery and starts a draw (the restore of "1元购买"). Replaceable for tests.
std::function<void()>& LotteryDraw();

}  // namespace game::restore
