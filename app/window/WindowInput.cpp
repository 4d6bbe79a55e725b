#include "app/window/WindowInput.h"

#include "engine/render/Window.h"
#include "engine/ui/Input.h"

namespace app {

bool PumpWindowEvents(engine::Window& window) {
    bool closed = false;
    for (const engine::WindowEvent& e : window.PollEvents()) {
        using T = engine::WindowEvent::Type;
        engine::Vector2 p{e.position.x, static_cast<float>(window.drawableHeight()) - e.position.y};
        switch (e.type) {
            case T::Quit:
                closed = true;
                break;
            case T::PointerDown:
                engine::Input::FeedMousePosition(p);
                engine::Input::FeedMouseButton(0, true);
                break;
            case T::PointerUp:
                engine::Input::FeedMousePosition(p);
                engine::Input::FeedMouseButton(0, false);
                break;
            case T::PointerMove:
                engine::Input::FeedMousePosition(p);
                break;
            case T::KeyDown:
                if (!e.repeat) engine::Input::FeedKey(e.key, true);
                break;
            case T::KeyUp:
                engine::Input::FeedKey(e.key, false);
                break;
            case T::Resized:
                break;
        }
    }
    return closed;
}

}  // namespace app
