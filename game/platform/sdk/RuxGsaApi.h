#pragma once

#include <map>
#include <optional>
#include <string>

namespace game::Rux::GSA {

// An analytics record. Senders fill `id` and at most one pair of `dic`.
struct Param {
    std::optional<std::string> id;
    std::map<std::string, std::string> dic;
    float cash = 0;
    float coin = 0;
    int amount = 0;
    float price = 0;
    int source = 0;
};

// The analytics of the SDK (Java class rux.GSA.ExApi): fire-and-forget; without the SDK the
// record's JSON goes to the log.
class Api {
  public:
    static constexpr const char* kJavaClass = "rux.GSA.ExApi";

    static void Event(const Param& record);
    static void EventBegin(const Param& record);
    static void EventEnd(const Param& record);
    static void PageBegin(const Param& record);
    static void PageEnd(const Param& record);
    static void LevelStart(const Param& record);
    static void LevelFinish(const Param& record);
    static void LevelFail(const Param& record);
    static void Pay(const Param& record);
    static void Buy(const Param& record);
    static void Use(const Param& record);
    static void Bonus(const Param& record);

    static std::string ToJson(const Param& record);
};

}  // namespace game::Rux::GSA
