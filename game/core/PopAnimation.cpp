/*
 * Opens and closes pop-ups with a pair of tweens, one for the fade and one for the scale of the
 * content. The end of the scale tween is the end of an exit: it deactivates the panel and runs
 * `done`. Enter and Exit first kill the tweens still running, so two directions never drive the
 * same value, and a cancelled exit does not reach its `done`. The tween callbacks hold Refs and
 * test them, so an object destroyed midway is skipped.
 */
#include "game/core/PopAnimation.h"

#include "engine/scene/Transform.h"
#include "game/core/Tweening.h"

namespace game {
namespace {

void SetScale(engine::GameObject& o, float s) {
    o.transform().setLocalScale({s, s, s});
}

// Tweens the uniform scale of `o` on the unscaled clock.
void TweenScale(engine::GameObject& o, float to, Ease ease, std::function<void()> done) {
    engine::Ref<engine::GameObject> ref(&o);
    // Starts from the present scale, so an exit begun halfway through an entry shrinks from there
    // instead of jumping to full size. Reading x is enough because SetScale keeps the three axes
    // equal.
    StartTween(o, {.target = &o.transform(),
                   .from = o.transform().localScale().x,
                   .to = to,
                   .duration = kPopSeconds,
                   .ease = ease,
                   .unscaled = true,
                   .apply =
                       [ref](float s) {
                           if (ref) SetScale(*ref, s);
                       },
                   .onComplete = std::move(done)});
}

}  // namespace

// Names the same object and target pairs that Enter and Exit pass to StartTween; a tween started
// with another target would survive.
void FadePop::KillAll() {
    if (CG) KillTweens(CG->gameObject(), CG.get());
    // The exit's scale tween carries the deactivation; a reopen must end it too, or the panel
    // would close itself 0.2 s after it was opened again.
    if (panelRoot) KillTweens(*panelRoot, &panelRoot->transform());
}

void FadePop::Enter() {
    if (!panel_ || !panelRoot) return;
    panel_->SetActive(true);
    // Has to come before TweenScale, which takes the present scale as its starting value.
    SetScale(*panelRoot, 0);
    // The group is fetched before KillAll, which skips the fade when CG is unset.
    CG = &panel_->GetOrAddComponent<OpacityGroup>();
    KillAll();
    CG->alpha = 0;
    engine::Ref<OpacityGroup> cg = CG;
    StartTween(*panel_, {.target = CG.get(),
                         .from = 0,
                         .to = 1,
                         .duration = kPopSeconds,
                         .ease = Ease::Linear,
                         .unscaled = true,
                         .apply =
                             [cg](float a) {
                                 if (cg) cg->alpha = a;
                             },
                         .onComplete = {}});
    // OutBack overshoots, so the content grows slightly past 1 and settles back.
    TweenScale(*panelRoot, 1, Ease::OutBack, {});
    // Reopening during an exit cancels the callback that would clear this flag. Left set, it would
    // make the guard refuse the next Exit.
    Closing = false;
}

// A false return also means that `done` will not run, whether an exit is already under way or the
// panel or content is gone. Without the guard, a second call replaces the first exit and drops its
// `done`.
bool FadePop::Exit(std::function<void()> done) {
    if (!panel_ || !panelRoot) return false;
    if (closingGuard_ && Closing) return false;
    Closing = true;
    CG = &panel_->GetOrAddComponent<OpacityGroup>();
    KillAll();
    engine::Ref<OpacityGroup> cg = CG;
    StartTween(*panel_, {.target = CG.get(),
                         .from = CG->alpha,
                         .to = 0,
                         .duration = kPopSeconds,
                         .ease = Ease::InBack,
                         .unscaled = true,
                         .apply =
                             [cg](float a) {
                                 if (cg) cg->alpha = a;
                             },
                         .onComplete = {}});
    engine::Ref<engine::GameObject> panel = panel_;
    // The callback uses `this`, so the FadePop has to stay alive and at the same address until the
    // exit ends. The panel is deactivated and the flag cleared before `done`, which may therefore
    // open or close the panel again.
    TweenScale(*panelRoot, 0, Ease::InBack, [this, panel, done = std::move(done)] {
        if (panel) panel->SetActive(false);
        Closing = false;
        if (done) done();
    });
    return true;
}

void BackdropPop::KillAll() {
    if (backdrop_) KillTweens(backdrop_->gameObject(), backdrop_.get());
    if (body_) KillTweens(*body_, &body_->transform());
}

void BackdropPop::Enter() {
    if (!panel_ || !backdrop_ || !body_) return;
    panel_->SetActive(true);
    KillAll();
    // Only the alpha is dropped: the fade writes nothing but alpha, so the colour has to be set
    // here.
    Rgba c = color_;
    c.a = 0;
    backdrop_->color = c;
    SetScale(*body_, 0);
    engine::Ref<Box> backdrop = backdrop_;
    // The backdrop fades on the game clock: while paused it stays clear.
    StartTween(backdrop_->gameObject(), {.target = backdrop_.get(),
                                         .from = 0,
                                         .to = 0.9f,
                                         .duration = kPopSeconds,
                                         .ease = Ease::OutQuad,
                                         .unscaled = false,
                                         .apply =
                                             [backdrop](float a) {
                                                 if (backdrop) backdrop->color.a = a;
                                             },
                                         .onComplete = {}});
    TweenScale(*body_, 1, Ease::OutBack, {});
}

// There is no closing guard: a second call restarts both tweens from where they stand, and only
// the latest `done` runs. With the panel, backdrop or body gone, nothing happens and `done` is not
// called.
void BackdropPop::Exit(std::function<void()> done) {
    if (!panel_ || !backdrop_ || !body_) return;
    KillAll();
    engine::Ref<Box> backdrop = backdrop_;
    StartTween(backdrop_->gameObject(), {.target = backdrop_.get(),
                                         .from = backdrop_->color.a,
                                         .to = 0,
                                         .duration = kPopSeconds,
                                         .ease = Ease::OutQuad,
                                         .unscaled = false,
                                         .apply =
                                             [backdrop](float a) {
                                                 if (backdrop) backdrop->color.a = a;
                                             },
                                         .onComplete = {}});
    engine::Ref<engine::GameObject> panel = panel_;
    // Captures the panel but not `this`, since no flag needs resetting; the callback does not need
    // the BackdropPop to be alive.
    TweenScale(*body_, 0, Ease::InBack, [panel, done = std::move(done)] {
        if (panel) panel->SetActive(false);
        if (done) done();
    });
}

}  // namespace game
