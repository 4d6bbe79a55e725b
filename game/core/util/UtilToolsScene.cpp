/*
 * Helpers that work on the running scene: spawn positions, layers, shaders, particles and work
 * tied to the end of a frame. The position helpers share one fixed upward raise, and the random
 * ones draw from the generator the caller passes. The two frame routines follow one scheme: they
 * queue work with engine::FrameEnd, then wait on a flag which that work sets. The routine owns the
 * flag and the queued work refers to it weakly, so stopping the routine also cancels the callback.
 */
#include <memory>
#include <optional>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/FrameEnd.h"
#include "game/core/services/LogSystem.h"
#include "game/core/util/UtilTools.h"
#include "game/platform/services/Seams.h"

namespace game {
namespace {

// Added to y after any rotation, so it lifts along the world axis however the box is turned.
constexpr float kRaise = 0.3f;

const std::string& ProgramName(const engine::MeshRenderer& renderer) {
    // The function returns a reference, so the empty result has to be an object that outlives the
    // call.
    static const std::string none;
    // A renderer without a shared material is treated as using the default shader, so ChangeShader
    // can match it by that name.
    const std::shared_ptr<const engine::Shader> shader =
        renderer.sharedMaterial ? renderer.sharedMaterial->shader() : engine::Shader::Default();
    return shader ? shader->name() : none;
}

}  // namespace

// Calls back when no flag is false, which includes an empty list. Nothing records that it fired,
// so each further call with a complete list calls back again.
void UtilTools::OnStringFileLoaded(const std::function<void()>& callback, int /*iTotal*/,
                                   std::span<const bool> loaded) {
    for (bool done : loaded) {
        if (!done) return;
    }
    if (callback) callback();
}

void UtilTools::QuitGame() {
    platform::QuitApp();
}

// Picks a point on a ring around pos. The forward step is turned about the up axis and so stays
// level, which makes the drawn distance the horizontal distance from pos. Distance is drawn before
// angle; swapping the draws would change the positions a given generator state leads to.
engine::Vector3 UtilTools::GetRandomPos(const engine::Vector3& pos, float minDis, float maxDis,
                                        engine::Random& random) {
    const float distance = random.Range(minDis, maxDis);
    const int angle = random.Range(0, 359);
    const engine::Vector3 step =
        engine::math::AngleAxis(static_cast<float>(angle), engine::math::kUp) *
        (engine::math::kForward * distance);
    return pos + step + engine::Vector3(0, kRaise, 0);
}

// Note that z comes before x in the parameters. With no rotation and pos at the origin, z = 2 and
// x = 1 give (1, 0.3, 2).
engine::Vector3 UtilTools::GetBoxObjectPos(const engine::Vector3& pos,
                                           const engine::Quaternion& qua, int z, int x) {
    return pos + qua * engine::Vector3(static_cast<float>(x), 0, static_cast<float>(z)) +
           engine::Vector3(0, kRaise, 0);
}

engine::Vector3 UtilTools::GetBoxObjectRandomPos(const engine::Vector3& pos,
                                                 const engine::Quaternion& qua, float fminz,
                                                 float fmaxz, float fminx, float fmaxx,
                                                 engine::Random& random) {
    // x is drawn first although the z range comes first in the parameters; the order matters for
    // repeatable random sequences.
    const float x = random.Range(fminx, fmaxx);
    const float z = random.Range(fminz, fmaxz);
    return pos + qua * engine::Vector3(x, 0, z) + engine::Vector3(0, kRaise, 0);
}

engine::Vector3 UtilTools::GetScaleByParent(const engine::Transform* transform) {
    return transform ? transform->lossyScale() : engine::Vector3(1);
}

void UtilTools::SetLayer(engine::GameObject& go, int layer) {
    // Children are visited even when this object already has the layer, because theirs may differ.
    if (go.layer() != layer) go.setLayer(layer);
    for (engine::Transform* child : go.transform().children())
        SetLayer(child->gameObject(), layer);
}

void UtilTools::ChangeShader(engine::GameObject* go, std::shared_ptr<const engine::Shader> shader,
                             std::string_view strPrefix, std::string_view strPrefix2) {
    if (!go) return;
    // Naming no program would leave the materials without one: nothing is changed.
    if (!shader) {
        LogSystem::LogWarning("ChangeShader::LoadError");
        return;
    }
    for (engine::MeshRenderer* renderer : go->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const std::string& name = ProgramName(*renderer);
        // Despite the parameter names, the whole shader name must equal one of the two strings.
        // The name is read through sharedMaterial, and material() is called only for renderers
        // that match.
        if (name == strPrefix || name == strPrefix2) renderer->material().setShader(shader);
    }
}

void UtilTools::HideParticles(engine::GameObject* go) {
    if (!go) return;
    for (engine::ParticleSystem* particles :
         go->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles->Stop();
        particles->setEnabled(false);
    }
}

engine::Routine UtilTools::WaitForEndOfFrame(std::function<void()> onWaitFrame) {
    // The queued work holds the routine's state weakly: a routine stopped before the frame
    // ends takes its state along, and nothing is called.
    auto reached = std::make_shared<bool>(false);
    engine::FrameEnd::Queue(
        [state = std::weak_ptr<bool>(reached), onWaitFrame = std::move(onWaitFrame)] {
            // Locking keeps the flag alive through the callback, even if the callback stops the
            // routine.
            const std::shared_ptr<bool> r = state.lock();
            if (!r) return;
            *r = true;
            if (onWaitFrame) onWaitFrame();
        });
    // The wait is built before the co_await: a capturing lambda made inside the awaited
    // expression loses a reference to its state with this compiler.
    auto untilReached = engine::wait::Until([reached] { return *reached; });
    co_await untilReached;
}

engine::Routine UtilTools::CaptureScreenshot(engine::ScreenRect rt,
                                             std::function<void(const engine::Bitmap&)> onCapture) {
    // The end of the wait and the arrival of a picture are kept apart, so the routine also
    // finishes when no picture came.
    struct Capture {
        bool ended = false;
        std::optional<engine::Bitmap> picture;
    };
    auto capture = std::make_shared<Capture>();
    // Both callbacks below get only this weak pointer. A strong one would keep the capture alive
    // after the routine is stopped, and onCapture would still run.
    const std::weak_ptr<Capture> state = capture;
    // The screen answers once the frame is drawn, before the frame's end runs the work below.
    engine::ScreenCapture::Request(rt, [state](std::optional<engine::Bitmap> picture) {
        if (const std::shared_ptr<Capture> c = state.lock()) c->picture = std::move(picture);
    });
    engine::FrameEnd::Queue([state, onCapture = std::move(onCapture)] {
        const std::shared_ptr<Capture> c = state.lock();
        if (!c) return;
        c->ended = true;
        // Without a picture onCapture is not called at all, so a caller can't take its silence for
        // a routine still running.
        if (c->picture && onCapture) onCapture(*c->picture);
    });
    auto untilEnded = engine::wait::Until([capture] { return capture->ended; });
    co_await untilEnded;
}

bool UtilTools::SaveScreenShot(const std::string& path, const engine::Bitmap& texture) {
    return engine::WritePng(path, texture);
}

}  // namespace game
