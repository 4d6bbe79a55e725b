/*
 * Destroys the button in Awake unless the channel name contains "oppo"; a click calls the static
 * Java method only if the lookup of `ins` reports done.
 */
#include "game/platform/promo/ChannelPromoOppo.h"

#include "engine/java/JavaBridge.h"
#include "engine/scene/Scene.h"
#include "game/platform/sdk/RuxApp.h"

namespace game {

void ChannelPromo_oppo::Awake() {
    if (RuxApp::channel().find("oppo") != std::string::npos) return;
    if (engine::Scene* scene = engine::Scene::Current()) scene->Destroy(gameObject());
}

void ChannelPromo_oppo::OnClick() {
    if (engine::JavaBridge::GetStaticField(kJavaClass, "ins").done())
        engine::JavaBridge::CallStatic(kJavaClass, "JumpGameRecommend");
}

}  // namespace game
