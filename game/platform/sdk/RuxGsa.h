/*
 * Gives game code one class for analytics. The overloads that take a record hand it unchanged to
 * the method of the same name in Rux::GSA::Api, which turns it into JSON for Java or the log. No
 * state is kept here, so nothing in this class ties a begin to its end.
 */
#pragma once

#include <string>

#include "game/platform/sdk/RuxGsaApi.h"

namespace game {

// The game's analytics: the records of Rux::GSA::Api.
class RuxGsa {
  public:
    // Must stay without fields of its own: the senders take the base by reference, and a field
    // added here would never reach the JSON.
    struct Param : Rux::GSA::Param {};

    // A record with only that id.
    static void Event(const std::string& id);
    static void Event(const Rux::GSA::Param& record) { Rux::GSA::Api::Event(record); }
    static void EventBegin(const Rux::GSA::Param& r) { Rux::GSA::Api::EventBegin(r); }
    static void EventEnd(const Rux::GSA::Param& r) { Rux::GSA::Api::EventEnd(r); }
    static void PageBegin(const Rux::GSA::Param& r) { Rux::GSA::Api::PageBegin(r); }
    static void PageEnd(const Rux::GSA::Param& r) { Rux::GSA::Api::PageEnd(r); }
    static void LevelStart(const Rux::GSA::Param& r) { Rux::GSA::Api::LevelStart(r); }
    static void LevelFinish(const Rux::GSA::Param& r) { Rux::GSA::Api::LevelFinish(r); }
    static void LevelFail(const Rux::GSA::Param& r) { Rux::GSA::Api::LevelFail(r); }
    static void Pay(const Rux::GSA::Param& r) { Rux::GSA::Api::Pay(r); }
    static void Buy(const Rux::GSA::Param& r) { Rux::GSA::Api::Buy(r); }
    static void Use(const Rux::GSA::Param& r) { Rux::GSA::Api::Use(r); }
    static void Bonus(const Rux::GSA::Param& r) { Rux::GSA::Api::Bonus(r); }
};

}  // namespace game
