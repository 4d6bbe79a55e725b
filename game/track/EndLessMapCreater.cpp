#include "game/track/EndLessMapCreater.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game {

EndLessMapCreater* EndLessMapCreater::Instance() {
    if (EndLessMapCreater* cached = instance_.get()) return cached;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* object = scene->FindIncludingInactive(kObjectName);
    instance_ = object ? object->GetComponent<EndLessMapCreater>() : nullptr;
    return instance_.get();
}

void EndLessMapCreater::TestCreate() {
    engine::Log::Info("EndLessMapCreater.TestCreate: no endless road yet, nothing streamed");
}

void EndLessMapCreater::DestroyCoinObj() {
    // No units are ever streamed yet, so there is nothing to destroy.
}

}  // namespace game
