#pragma once

#include <string>

#include "engine/base/DateTime.h"
#include "engine/store/KeyValueStore.h"

namespace zorvan_test {

// Marks today's sign-in as done in a prepared profile, so the sign-in calendar does not open by
// itself over a window run about something else.
inline void SignedInToday(engine::KeyValueStore& store) {
    const engine::DateTime today = engine::DateTime::Now();
    store.SetString("QianDao", "1,0,0,0,0,0,0");
    store.SetString("QianDaoTime", std::to_string(today.Year()) + "," +
                                       std::to_string(today.Month()) + "," +
                                       std::to_string(today.Day()));
}

}  // namespace zorvan_test
