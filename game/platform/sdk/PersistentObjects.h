#pragma once

namespace engine {
class Scene;
}

namespace game::platform {

// Makes the SDK's persistent objects (each once per process, kept across scene loads):
// "CallbackManager", the receiver of the SDK's answers, "reyun", "zazirudar", which marks
// the configuration unsynced until it applies a record, and "PromoAds", the console promotions. The
// scene builder calls it before it builds the first scene. The SDK's answers reach
// "CallbackManager" through the Java bridge, which the frame loop pumps
// (engine::JavaBridge::Attach). Two more persistent objects are made on first use instead:
// "WebRequestHelper" (HTTP GETs) and "RuxReYunAPI" (ReYun reports); their requests move on as the
// frame loop polls HTTP (engine::Http::Attach).
void CreatePersistentObjects(engine::Scene& scene);

}  // namespace game::platform
