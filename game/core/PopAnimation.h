#pragma once

#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/Widgets.h"

namespace game {

// The two 0.2 s entry and exit animations most pop-ups share. Their scale tweens run on the
// unscaled clock, so a pop-up opens and closes while the game is paused.
inline constexpr float kPopSeconds = 0.2f;

// Fade-and-pop: the panel's opacity 0 -> 1 (Linear) while its content root grows from 0 to 1
// (OutBack); the exit fades and shrinks both to 0 (InBack) and then deactivates the panel.
class FadePop {
  public:
    FadePop() = default;
    // `panel` is the panel's root object (it carries the opacity group), `panelRoot` its
    // content. Without the closing guard a second close restarts the exit.
    FadePop(engine::GameObject& panel, engine::GameObject& panelRoot, bool closingGuard = true)
        : panelRoot(&panelRoot), panel_(&panel), closingGuard_(closingGuard) {}

    void Enter();
    // Ignored while an exit runs (with the guard). `done` runs once the panel is deactivated.
    // False when the request was ignored.
    bool Exit(std::function<void()> done = {});

    engine::Ref<OpacityGroup> CG;
    engine::Ref<engine::GameObject> panelRoot;
    bool Closing = false;

  private:
    void KillAll();

    engine::Ref<engine::GameObject> panel_;
    bool closingGuard_ = true;
};

// Backdrop-and-pop: a dark backdrop fades to alpha 0.9 on the game clock while the body grows
// from 0 to 1 (OutBack, unscaled); the exit fades the backdrop out, shrinks the body (InBack,
// unscaled) and deactivates the panel when the body is gone.
class BackdropPop {
  public:
    BackdropPop() = default;
    // `backdropColor` gives the backdrop's colour; its alpha is replaced by the animation.
    BackdropPop(engine::GameObject& panel, Box& backdrop, engine::GameObject& body,
                Rgba backdropColor = {0, 0, 0, 0})
        : panel_(&panel), backdrop_(&backdrop), body_(&body), color_(backdropColor) {}

    void Enter();
    void Exit(std::function<void()> done = {});

  private:
    void KillAll();

    engine::Ref<engine::GameObject> panel_;
    engine::Ref<Box> backdrop_;
    engine::Ref<engine::GameObject> body_;
    Rgba color_;
};

}  // namespace game
