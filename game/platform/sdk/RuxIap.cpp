/*
 * Logs each purchase call and forwards it to Rux::IAP::Api, with the test price applied first.
 */
#include "game/platform/sdk/RuxIap.h"

#include "engine/base/Log.h"
#include "game/platform/sdk/RuxCfg.h"

namespace game {

void RuxIap::Purchase(Rux::IAP::Param& request) {
    engine::Log::Info("RuxIap.Purchase");
    // The request is the caller's own object, so the replaced price stays in it after the call.
    if (RuxCfg::testPrice > 0) request.product.price = RuxCfg::testPrice;
    Rux::IAP::Api::Purchase(request);
}

void RuxIap::QueryAll(Rux::IAP::Param& request) {
    engine::Log::Info("RuxIap.QueryAll");
    Rux::IAP::Api::QueryAll(request);
}

void RuxIap::Consume(Rux::IAP::Param& request) {
    engine::Log::Info("RuxIap.Consume");
    Rux::IAP::Api::Consume(request);
}

}  // namespace game
