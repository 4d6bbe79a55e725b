#pragma once

#include <functional>
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game {

// The two 0.2 s entry and exit animations most pop-ups share. Their scale tweens run on the
// unscaled clock, so a pop-up opens and closes while the game is paused.
inline constexpr float kPopSeconds = 0.2f;

// Whether a pop-up's exit runs: set when the exit starts, cleared when the pop-up is hidden or
// opened again. A pop-up's buttons refuse their presses while it is set, so that a second tap on
// a reward button during the exit pays nothing. Copies share the flag: the exit's completion may
// outlive the helper that started it.
class ClosingFlag {
  public:
    bool on() const { return *on_; }
    void Set(bool on) { *on_ = on; }
    // Clears the flag when called, whatever became of this helper by then.
    std::function<void()> ClearLater() const {
        return [on = on_] { *on = false; };
    }

  private:
    std::shared_ptr<bool> on_ = std::make_shared<bool>(false);
};

// Fade-and-pop: the panel's group opacity 0 -> 1 (Linear) while its content root grows from
// 0 to 1 (OutBack); the exit fades and shrinks both to 0 (InBack) and then deactivates the
// panel. An entry during the exit cancels the exit, so a reopened panel stays open.
class FadePop {
  public:
    FadePop() = default;
    // `panel` is the panel's root object (it gets the opacity group), `content` what grows.
    // Without the closing guard a second close restarts the exit.
    FadePop(engine::GameObject& panel, engine::GameObject& content, bool closingGuard = true)
        : panelRoot(&content), panel_(&panel), closingGuard_(closingGuard) {}

    void Enter();
    // Ignored while an exit runs (with the guard); false then. `done` runs once the panel is
    // deactivated.
    bool Exit(std::function<void()> done = {});

    // True from the start of an exit until it completes or an entry cancels it.
    bool Closing() const { return closing_.on(); }

    engine::Ref<engine::CanvasGroup> CG;
    engine::Ref<engine::GameObject> panelRoot;

  private:
    void KillAll();

    engine::Ref<engine::GameObject> panel_;
    bool closingGuard_ = true;
    ClosingFlag closing_;
};

// Backdrop-and-pop: a dark backdrop fades to alpha 0.9 on the game clock while the body grows
// from 0 to 1 (OutBack, unscaled); the exit fades the backdrop out, shrinks the body (InBack,
// unscaled) and deactivates the panel when the body is gone.
class BackdropPop {
  public:
    BackdropPop() = default;
    // `backdropColor` gives the backdrop's colour; its alpha is replaced by the animation.
    BackdropPop(engine::GameObject& panel, engine::Image& backdrop, engine::GameObject& body,
                engine::Color backdropColor = {0, 0, 0, 0})
        : panel_(&panel), backdrop_(&backdrop), body_(&body), color_(backdropColor) {}

    void Enter();
    void Exit(std::function<void()> done = {});

    // True from the start of an exit until it completes or an entry cancels it.
    bool Closing() const { return closing_.on(); }

    static constexpr float kBackdropAlpha = 0.9f;

  private:
    void KillAll();

    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::Image> backdrop_;
    engine::Ref<engine::GameObject> body_;
    engine::Color color_;
    ClosingFlag closing_;
};

}  // namespace game
