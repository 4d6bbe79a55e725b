/*
 * Wraps a bare id in a record whose other fields keep their defaults and sends it as an Event.
 */
#include "game/platform/sdk/RuxGsa.h"

namespace game {

void RuxGsa::Event(const std::string& id) {
    Param record;
    record.id = id;
    Rux::GSA::Api::Event(record);
}

}  // namespace game
