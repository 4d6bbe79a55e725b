#include "game/platform/net/WebRequestHelper.h"

#include "engine/base/Log.h"
#include "engine/net/Http.h"
#include "engine/scene/Scene.h"

namespace game {

WebRequestHelper* WebRequestHelper::ins() {
    if (ins_) return ins_.get();
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        engine::Log::Error("WebRequestHelper: no scene to live in");
        return nullptr;
    }
    if (engine::GameObject* found = scene->FindIncludingInactive(kObjectName)) {
        if (auto* helper = found->GetComponent<WebRequestHelper>()) {
            ins_ = helper;
            return helper;
        }
    }
    engine::GameObject& object = scene->CreateObject(std::string(kObjectName));
    ins_ = &object.AddComponent<WebRequestHelper>();
    object.setDontDestroyOnLoad(true);
    return ins_.get();
}

void WebRequestHelper::Get(const std::string& url, Callback callback) {
    if (url.empty()) return;
    if (WebRequestHelper* helper = ins())
        helper->StartCoroutine(helper->_Get(url, std::move(callback)));
}

engine::Routine WebRequestHelper::_Get(std::string url, Callback callback) {
    engine::HttpRequestRef request = engine::Http::Get(url);
    // The frame keeps the request; the wait only looks at it (a temporary holding a share of it
    // inside the co_await would be destroyed twice by this compiler).
    const engine::HttpRequest* watched = request.get();
    co_await engine::wait::Until([watched] { return watched->isDone(); });
    if (request->failed()) engine::Log::Error(request->error() + " (" + url + ")");
    if (callback) callback(*request);
}

}  // namespace game
