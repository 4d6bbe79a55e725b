#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// Runs HTTP GETs as routines on the persistent object "WebRequestHelper" (made on first use) and
// hands each finished request to its callback on the main loop, a frame or more later. The
// client bounds every request (time-outs, size cap, http and https only; engine::Http); a
// failure is logged and still called back, so the callback reads the request's outcome.
class WebRequestHelper : public engine::Component {
  public:
    static constexpr std::string_view kObjectName = "WebRequestHelper";
    using Callback = std::function<void(const engine::HttpRequest&)>;

    // The component of the scene object of that name (inactive ones included), else a new
    // persistent one in the current scene; null (logged) when there is no scene.
    static WebRequestHelper* ins();
    // An empty address does nothing at all: the callback never runs.
    static void Get(const std::string& url, Callback callback);

  private:
    engine::Routine _Get(std::string url, Callback callback);

    static inline engine::Ref<WebRequestHelper> ins_;
};

}  // namespace game
