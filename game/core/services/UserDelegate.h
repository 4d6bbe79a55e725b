#pragma once

#include <vector>

#include "game/core/services/DelegateCall.h"

namespace game {

// A list of callbacks run together, which callbacks may leave while the list runs.
class UserDelegate {
  public:
    using Call = DelegateCall<const DelegateArgs&>;

    // Adds a set callback that is not listed yet.
    void AppendCalls(const Call& call);
    // Removes a listed callback; while the list runs, the removal waits until it is done.
    void RemoveCalls(const Call& call);
    // Calls, in order, every callback listed when the run began that is set and whose owner
    // still lives, then makes the removals that waited. A callback that throws is logged and
    // the run goes on.
    void ExecuteCalls(const DelegateArgs& args);
    void ClearCalls() { mCalls.clear(); }

    const std::vector<Call>& calls() const { return mCalls; }
    bool executing() const { return bExecute; }

  private:
    std::vector<Call> mCalls;
    std::vector<Call> removeCalls;
    bool bExecute = false;
};

}  // namespace game
