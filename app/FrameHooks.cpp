/*
 * Registers the work that surrounds the game on one FrameLoop. Hooks of the same phase depend on
 * the order of the calls here, so moving one changes what a frame sees.
 */
#include "app/FrameHooks.h"

#include "engine/audio/Audio.h"
#include "engine/java/JavaBridge.h"
#include "engine/net/Http.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

namespace app {

void AttachFrameHooks(engine::FrameLoop& loop, const FrameParts& parts) {
    // The closure copies `input`, so the caller's FrameParts may go once attaching is done; an
    // empty function is skipped.
    loop.AddHook(engine::FrameLoop::Phase::Input, [input = parts.input] {
        engine::Input::BeginFrame();
        if (input) input();
    });
    parts.events.Attach(loop);
    engine::JavaBridge::Attach(loop);
    engine::Http::Attach(loop);  // downloads move on without holding the frame
    parts.physics.Attach(loop);
    engine::Canvas::Attach(loop);
    engine::TweenManager::Instance().Attach(loop);
    // Only the pointer is copied: the store must outlive the loop's hooks.
    loop.AddHook(engine::FrameLoop::Phase::EndOfFrame, [store = parts.store] {
        engine::Audio::Advance(engine::Time::unscaledDeltaTime());
        // A frame's writes reach the disk together.
        if (store) store->CommitPending();
    });
}

}  // namespace app
