#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "tests/support/SignedInToday.h"

namespace zorvan_test {

// The profile of the side buttons' tests: a player of level 20 with `slots` cars, the highest of
// level 12 (the income props' button is shown), past the consent screen and the merge tutorial.
inline void PrepareSideButtonsProfile(const std::filesystem::path& folder, int slots) {
    auto store = engine::KeyValueStore::Open(folder);
    ASSERT_TRUE(store);
    std::string cells;
    for (int i = 1; i <= slots; ++i)
        cells += (i > 1 ? "-" : "") + std::to_string(i);
    store->SetInt("FirstStart", 1);
    store->SetInt("IsGuide", 1);
    SignedInToday(*store);
    store->SetString("Zorvan_Coin", "1234567");
    store->SetString("Zorvan_UserData", "20-10-0-500-" + std::to_string(slots));
    store->SetString("planeInfo", cells);
    store->SetInt("maxCarLevel", 12);
    store->Save();
}

}  // namespace zorvan_test
