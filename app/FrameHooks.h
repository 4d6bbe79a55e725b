#pragma once

#include <functional>

namespace engine {
class EventSystem;
class FrameLoop;
class KeyValueStore;
class PhysicsWorld;
}  // namespace engine

namespace app {

// What the program runs around the game every frame, and the one place that attaches it: the
// app's run and the test worlds that drive the real scene both call AttachFrameHooks, so the
// tests run the frame the player gets.
struct FrameParts {
    engine::EventSystem& events;
    engine::PhysicsWorld& physics;
    // The profile's store: every frame's writes are committed at the end of that frame, so a
    // crash loses at most the frame it happens in. Null: nothing to commit.
    engine::KeyValueStore* store = nullptr;
    // Runs after the frame's input has begun: the window's events, the script.
    std::function<void()> input;
};

// Hooks in frame order: input begins, then `parts.input`; the event system turns the pointer
// into UI events; the Java bridge's answers arrive (on a later frame than their call); HTTP
// transfers move on (never waiting); physics steps; canvases lay out late, tweens advance; at
// the end of the frame the sounds advance and the store commits.
void AttachFrameHooks(engine::FrameLoop& loop, const FrameParts& parts);

}  // namespace app
