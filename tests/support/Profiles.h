#pragma once

#include <filesystem>
#include <functional>

#include "engine/store/KeyValueStore.h"
#include "tests/support/SignedInToday.h"

namespace zorvan_test {

// Makes the profile in `folder` a player's who has done the tutorial and signed in today (and,
// unless told otherwise, given consent): runs that test other things start where a returning
// player does.
inline bool PrepareReturningPlayer(const std::filesystem::path& folder, bool consent = true) {
    auto store = engine::KeyValueStore::Open(folder);
    if (!store) return false;
    if (consent) store->SetInt("FirstStart", 1);
    store->SetInt("IsGuide", 1);
    SignedInToday(*store);
    store->Save();
    return true;
}

// A returning player who gave consent, with the keys a run starts from set by `more`, in one
// save; `signedInToday` false leaves the sign-in calendar to open (or to `more`).
inline bool PrepareReturningPlayerWith(const std::filesystem::path& folder,
                                       const std::function<void(engine::KeyValueStore&)>& more,
                                       bool signedInToday = true) {
    auto store = engine::KeyValueStore::Open(folder);
    if (!store) return false;
    store->SetInt("FirstStart", 1);
    store->SetInt("IsGuide", 1);
    if (signedInToday) SignedInToday(*store);
    more(*store);
    store->Save();
    return true;
}

}  // namespace zorvan_test
