#pragma once

#include <utility>

#include "game/platform/sdk/RuxCallbackInfo.h"

namespace game {

// The handler table game code fills: every key is first turned by E2E from the game's
// Rux::DevKit::EventType into the Rux::EventType of the same number, so handlers registered under
// the game's names meet the events the Java side reports in the same table.
class CallbackInfo : public Rux::CallbackInfo {
  public:
    template <typename... A>
    auto Get(const Key& key) const {
        return Rux::CallbackInfo::Get<A...>(E2E(key));
    }
    template <typename... A, typename F>
    void Set(const Key& key, F&& handler) {
        Rux::CallbackInfo::Set<A...>(E2E(key), std::forward<F>(handler));
    }
    template <typename... A, typename F>
    void Add(const Key& key, F&& handler) {
        Rux::CallbackInfo::Add<A...>(E2E(key), std::forward<F>(handler));
    }
    template <typename... A>
    void Run(const Key& key, const A&... args) const {
        Rux::CallbackInfo::Run<A...>(E2E(key), args...);
    }

  private:
    // A game key of a known event becomes the SDK's key of the same number; others pass as they
    // are.
    static Key E2E(const Key& key) {
        if (const auto* game = std::get_if<Rux::DevKit::EventType>(&key)) {
            int value = static_cast<int>(*game);
            if (value >= 0 && value <= 11) return static_cast<Rux::EventType>(value);
        }
        return key;
    }
};

}  // namespace game
