#pragma once

#include <memory>

#include "game/platform/sdk/CallbackInfo.h"
#include "game/platform/sdk/RuxIapApi.h"

namespace game {

// The game's purchases: requests whose handler table takes the game's event keys, log lines
// and the remote test price on top of Rux::IAP::Api. The log lines of the calls
// ("RuxIap.Purchase" and the others) are info lines, not warnings: on the desktop every
// purchase is a test purchase granted at once, so each would warn of nothing that wants a look.
class RuxIap {
  public:
    struct Param : Rux::IAP::Param {
        // The request's table for game code; made the first time it is read, the same after.
        CallbackInfo& cbi() {
            if (!gameTable_) {
                gameTable_ = std::make_shared<CallbackInfo>();
                Rux::IAP::Param::cbi = gameTable_;
            }
            return *gameTable_;
        }

      private:
        std::shared_ptr<CallbackInfo> gameTable_;
    };

    // A remote test price above 0 replaces the request's price before it is sent.
    static void Purchase(Rux::IAP::Param& request);
    static void QueryAll(Rux::IAP::Param& request);
    static void Consume(Rux::IAP::Param& request);
};

}  // namespace game
