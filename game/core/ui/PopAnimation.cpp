/*
 * Plays a pop-up's entry and exit as two tweens, one for opacity or colour and one for scale; the
 * end of the exit's scale tween hides the panel. Enter and Exit kill what still runs on their
 * targets before starting anew: an entry restarts from 0, while an exit goes on from the current
 * values. The closing flag is raised by Exit and lowered by Enter or by the exit's completion.
 */
#include "game/core/ui/PopAnimation.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace game {
namespace {

using engine::Ease;
using engine::Tween;

void SetScale(engine::GameObject& o, float s) {
    o.transform().setLocalScale({s, s, s});
}

}  // namespace

void FadePop::KillAll() {
    if (CG) Tween::Kill(*CG);
    // The exit's scale tween carries the deactivation; a reopen must end it too, or the panel
    // would close itself 0.2 s after it was opened again.
    if (panelRoot) Tween::Kill(panelRoot->transform());
}

void FadePop::Enter() {
    if (!panel_ || !panelRoot) return;
    panel_->SetActive(true);
    SetScale(*panelRoot, 0);
    // Fetched before KillAll, which can end a fade only on the group CG points to.
    CG = &panel_->GetOrAddComponent<engine::CanvasGroup>();
    KillAll();
    CG->setAlpha(0);
    Tween::Fade(*CG, 1, kPopSeconds).SetEase(Ease::Linear).SetUpdate(true);
    Tween::Scale(panelRoot->transform(), 1, kPopSeconds).SetEase(Ease::OutBack).SetUpdate(true);
    // A killed exit never reaches its completion, so the flag is lowered here; left set, it would
    // make a guarded panel refuse its next Exit.
    closing_.Set(false);
}

bool FadePop::Exit(std::function<void()> done) {
    if (!panel_ || !panelRoot) return false;
    if (closingGuard_ && closing_.on()) return false;
    closing_.Set(true);
    CG = &panel_->GetOrAddComponent<engine::CanvasGroup>();
    KillAll();
    Tween::Fade(*CG, 0, kPopSeconds).SetEase(Ease::InBack).SetUpdate(true);
    engine::Ref<engine::GameObject> panel = panel_;
    Tween::Scale(panelRoot->transform(), 0, kPopSeconds)
        .SetEase(Ease::InBack)
        .SetUpdate(true)
        .OnComplete([panel, cleared = closing_.ClearLater(), done = std::move(done)] {
            // Hiding and clearing come before `done`, so a callback that reopens this pop-up is
            // not undone by them.
            if (panel) panel->SetActive(false);
            cleared();
            if (done) done();
        });
    return true;
}

void BackdropPop::KillAll() {
    if (backdrop_) Tween::Kill(static_cast<const engine::Component&>(*backdrop_));
    if (body_) Tween::Kill(body_->transform());
}

void BackdropPop::Enter() {
    if (!panel_ || !backdrop_ || !body_) return;
    panel_->SetActive(true);
    KillAll();
    engine::Color c = color_;
    c.a = 0;
    backdrop_->setColor(c);
    SetScale(*body_, 0);
    // The backdrop fades on the game clock: while paused it stays clear.
    Tween::Fade(*backdrop_, kBackdropAlpha, kPopSeconds);
    Tween::Scale(body_->transform(), 1, kPopSeconds).SetEase(Ease::OutBack).SetUpdate(true);
    closing_.Set(false);
}

// Unlike the guarded FadePop, a second call is accepted: it restarts the 0.2 s shrink from the
// current size, and the first call's `done` is dropped with its tween.
void BackdropPop::Exit(std::function<void()> done) {
    if (!panel_ || !backdrop_ || !body_) return;
    closing_.Set(true);
    KillAll();
    Tween::Fade(*backdrop_, 0, kPopSeconds);
    engine::Ref<engine::GameObject> panel = panel_;
    Tween::Scale(body_->transform(), 0, kPopSeconds)
        .SetEase(Ease::InBack)
        .SetUpdate(true)
        .OnComplete([panel, cleared = closing_.ClearLater(), done = std::move(done)] {
            if (panel) panel->SetActive(false);
            cleared();
            if (done) done();
        });
}

}  // namespace game
