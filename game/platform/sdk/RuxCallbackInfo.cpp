/*
 * Holds the parts of the handler table that need no template arguments: copying a table and
 * writing the error lines for Run and Add.
 */
#include "game/platform/sdk/RuxCallbackInfo.h"

#include "engine/base/Log.h"

namespace game::Rux {

std::shared_ptr<CallbackInfo> CallbackInfo::Clone() const {
    auto copy = std::make_shared<CallbackInfo>();
    // Copies the five maps but shares the chains they point to, which works because Add and Set
    // replace a chain and do not change it.
    copy->tables_ = tables_;
    return copy;
}

void CallbackInfo::LogThrow(const std::string& what) {
    engine::Log::Error("Callback handler threw: " + what);
}

void CallbackInfo::LogSignatureClash() {
    engine::Log::Error("Callback handler refused: its key holds handlers of another signature");
}

}  // namespace game::Rux
