/*
 * Takes the window's waiting events once per call and replays them, in the order polled, into the
 * static engine::Input state. A request to close is returned to the caller instead of being acted
 * on here.
 */
#include "app/window/WindowInput.h"

#include "engine/render/Window.h"
#include "engine/ui/Input.h"

namespace app {

bool PumpWindowEvents(engine::Window& window) {
    bool closed = false;
    window.SetTextInput(engine::Input::textCaptured());
    for (const engine::WindowEvent& e : window.PollEvents()) {
        using T = engine::WindowEvent::Type;
        // Flips y about the drawable height: at a height of 720, an event at y 100 is fed as 620.
        engine::Vector2 p{e.position.x, static_cast<float>(window.drawableHeight()) - e.position.y};
        switch (e.type) {
            case T::Quit:
                // The loop goes on after a quit, so events queued behind it still reach the input.
                closed = true;
                break;
            case T::PointerDown:
                // The position goes in before the button, so the press already finds the pointer
                // in its place.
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
                if (e.repeat) {
                    engine::Input::FeedKeyRepeat(e.key);
                } else {
                    engine::Input::FeedKey(e.key, true);
                }
                break;
            case T::KeyUp:
                engine::Input::FeedKey(e.key, false);
                break;
            case T::Text:
            case T::Paste:  // as typed text: within the field's limits
                engine::Input::FeedText(e.text);
                break;
            case T::Wheel:
                engine::Input::FeedScroll(e.scroll);
                break;
            case T::Resized:
                break;
        }
    }
    return closed;
}

}  // namespace app
