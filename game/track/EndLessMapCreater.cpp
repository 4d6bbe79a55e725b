#include "game/track/EndLessMapCreater.h"

#include "engine/base/Log.h"
#include "engine/scene/CachedLookup.h"
#include "engine/scene/GameObject.h"

namespace game {

EndLessMapCreater* EndLessMapCreater::Instance() {
    return engine::FindCached(instance_, kObjectName, engine::Lookup::IncludingInactive);
}

void EndLessMapCreater::TestCreate() {
    engine::Log::Info("EndLessMapCreater.TestCreate: no endless road yet, nothing streamed");
}

void EndLessMapCreater::DestroyCoinObj() {
    // No units are ever streamed yet, so there is nothing to destroy.
}

}  // namespace game
