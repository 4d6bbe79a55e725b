#pragma once

#include <functional>
#include <vector>

namespace game::Rux::CFG {

// The configuration sync of the SDK (Java classes rux.CFG.ExApi and rux.CFG.Api). Where the SDK
// is absent, a local wait list holds actions until the configuration is marked synced.
class Api {
  public:
    static constexpr const char* kJavaClass = "rux.CFG.ExApi";
    static constexpr const char* kJavaFlags = "rux.CFG.Api";
    using Action = std::function<void()>;

    // Runs the action once the configuration is synced.
    static void WaitSync(Action action);
    // The local wait: adds the action (unless null); once synced, runs every waiting action in
    // order, each guarded, and empties the list.
    static void _WaitSync(Action action);

    // The SDK's flags on the phone, the local ones elsewhere; the setters write the local ones.
    static bool synced();
    static bool shield();
    static void setSynced(bool value) { _synced = value; }
    static void setShield(bool value) { _shield = value; }

    static inline bool _synced = true;
    static inline bool _shield = true;
    static inline std::vector<Action> waitList;
};

}  // namespace game::Rux::CFG
