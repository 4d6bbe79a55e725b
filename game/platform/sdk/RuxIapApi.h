#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/DateTime.h"
#include "game/platform/sdk/RuxCallbackInfo.h"

namespace game::Rux::IAP {

struct Product {
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::optional<std::string> description;
    float price = 0;  // yuan
    bool restore = false;
    bool subs = false;
};

struct Order {
    std::optional<std::string> id;
    engine::DateTime date;  // unset: tick count 0
};

// A purchase request, or an order record of a purchase query answer.
struct Param {
    std::shared_ptr<Rux::CallbackInfo> cbi = std::make_shared<Rux::CallbackInfo>();
    Product product;
    Order order;
};
using ParamList = std::vector<Param>;

// Purchases of the SDK (Java class rux.IAP.ExApi). Callers treat Reward as paid and NoReward,
// Cancel and Failure as not paid.
class Api {
  public:
    static constexpr const char* kJavaClass = "rux.IAP.ExApi";

    static void Purchase(Param& request);  // fallback: runs Reward at once
    // Asks for every paid and unfinished order; the answer runs the request's one-argument
    // Complete handlers that take a ParamList. Fallback: nothing, no handler ever runs.
    static void QueryAll(Param& request);
    static void Consume(Param& request);  // fallback: nothing
    static bool exist();                  // fallback: a coin toss

    static std::string ToJson(const Param& request, const std::string& cbi);
    // Reads a purchase query answer: a JSON list of records shaped like the request JSON, each
    // with `order.date` as decimal tick text. Throws platform::JsonError.
    static ParamList ReadPurchaseList(std::string_view text);
};

}  // namespace game::Rux::IAP
