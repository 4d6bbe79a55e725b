/*
 * Runs a list of distinct callbacks in the order they were added. Each run walks a copy of the
 * list, so callbacks may change it meanwhile: an addition is listed at once but missed by runs
 * already under way, while a removal is parked in removeCalls until the outermost run ends, so the
 * callback may still be called before then.
 */
#include "game/core/services/UserDelegate.h"

#include <algorithm>
#include <exception>
#include <string>

#include "game/core/services/LogSystem.h"

namespace game {
namespace {

void RemoveFrom(std::vector<UserDelegate::Call>& calls, const UserDelegate::Call& call) {
    const auto it = std::find(calls.begin(), calls.end(), call);
    if (it != calls.end()) calls.erase(it);
}

}  // namespace

void UserDelegate::AppendCalls(const Call& call) {
    if (!call || std::find(mCalls.begin(), mCalls.end(), call) != mCalls.end()) return;
    mCalls.push_back(call);
}

void UserDelegate::RemoveCalls(const Call& call) {
    if (bExecute) {
        removeCalls.push_back(call);
        return;
    }
    RemoveFrom(mCalls, call);
}

void UserDelegate::ExecuteCalls(const DelegateArgs& args) {
    // A run inside a run (a callback executing the list again) leaves the flag and the
    // waiting removals to the outer one.
    const bool outer = !bExecute;
    bExecute = true;
    const std::vector<Call> listed = mCalls;
    for (const Call& call : listed) {
        if (!call || !call.OwnerAlive()) continue;
        // Nothing thrown may leave the loop, or bExecute would stay true and later removals would
        // be parked without being applied.
        try {
            call(args);
        } catch (const std::exception& error) {
            LogSystem::LogError(std::string("UserDelegate call failed: ") + error.what());
        } catch (...) {
            LogSystem::LogError("UserDelegate call failed");
        }
    }
    if (!outer) return;
    bExecute = false;
    for (const Call& call : removeCalls)
        RemoveFrom(mCalls, call);
    removeCalls.clear();
}

}  // namespace game
