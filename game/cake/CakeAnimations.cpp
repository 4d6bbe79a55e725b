/*
 * Builds the mini-game's keyframe clips and hands them to the caller's engine::Animation. Each Add
 * function fills an AnimationClip with tracks, one per child path and property, then moves the
 * clip in. Key times are seconds from the clip's start. Nothing here plays a clip or keeps state.
 */
#include "game/cake/CakeAnimations.h"

#include <string>

#include "game/core/ui/LookPalette.h"

namespace game::cake {
namespace {

using engine::AnimationClip;
using engine::Vector4;
using P = engine::AnimationTrack::Property;

Vector4 Rgba(engine::Color c) {
    return {c.r, c.g, c.b, c.a};
}

// A scale from 0 that overshoots a little and settles at 1, starting at `at`.
std::vector<engine::AnimationTrack::Key> Pop(float at, float length, float from = 0) {
    // `from` holds until `at`, the scale peaks at 1.2 after 65 % of `length`, then settles. The
    // last result star starts at 0.35 + 0.3 = 0.65 s, peaks near 0.81 s and rests at 0.9 s.
    return {{0, Vector4(from)},
            {at, Vector4(from)},
            {at + length * 0.65f, Vector4(1.2f)},
            {at + length, Vector4(1)}};
}

}  // namespace

void AddPromptClips(engine::Animation& prompt, engine::Color textColor) {
    AnimationClip idle{kPromptIdle, 1.6f, true, {}};
    // The first and last keys both hold scale 1, so the loop restarts without a jump.
    idle.Track("", P::LocalScale, {{0, Vector4(1)}, {0.8f, Vector4(1.06f)}, {1.6f, Vector4(1)}});
    prompt.AddClip(std::move(idle));
    AnimationClip change{kPromptChange, 0.7f, false, {}};
    change.Track(
        "", P::LocalScale,
        {{0, Vector4(0.6f)}, {0.25f, Vector4(1.35f)}, {0.45f, Vector4(0.92f)}, {0.7f, Vector4(1)}});
    // The last key is the caller's text colour, so the flash ends on it.
    change.Track("", P::Color,
                 {{0, Rgba(look::kOrange)}, {0.45f, Rgba(look::kOrange)}, {0.7f, Rgba(textColor)}});
    prompt.AddClip(std::move(change));
}

void AddResultClips(engine::Animation& result, float dimAlpha) {
    AnimationClip win{kResultWin, 1.2f, false, {}};
    win.Track("Dim", P::Alpha, {{0, Vector4(0)}, {0.25f, Vector4(dimAlpha)}});
    win.Track("Panel", P::LocalScale,
              {{0, Vector4(0.5f)}, {0.25f, Vector4(1.06f)}, {0.4f, Vector4(1)}});
    for (int i = 0; i < 3; ++i)
        win.Track("Panel/Star" + std::to_string(i), P::LocalScale,
                  Pop(0.35f + 0.15f * static_cast<float>(i), 0.25f));
    win.Track("Panel/Appricate", P::LocalScale,
              {{0, Vector4(0)}, {0.85f, Vector4(0)}, {0.95f, Vector4(1.6f)}, {1.2f, Vector4(1)}});
    result.AddClip(std::move(win));
}

void AddBadgeClips(engine::Animation& badge) {
    AnimationClip show{kBadgeShow, 0.4f, false, {}};
    show.Track("", P::LocalScale, Pop(0, 0.4f));
    badge.AddClip(std::move(show));
}

void AddRowClips(engine::Animation& row, engine::Vector2 costAt, engine::Color costColor) {
    // Long enough to read: the price shakes once, then stays red beside the reason until it
    // fades back.
    constexpr float kHold = 1.6f, kFade = 0.4f;
    AnimationClip refuse{kRowNotEnough, kHold + kFade, false, {}};
    std::vector<engine::AnimationTrack::Key> shake;
    const float offsets[] = {0, -14, 12, -9, 6, -3, 0};
    // Seven keys 0.06 s apart end the shake at 0.36 s. The first and last offsets are 0, so the
    // price starts and ends at `costAt`.
    for (int i = 0; i < 7; ++i)
        shake.push_back(
            {0.06f * static_cast<float>(i), Vector4(costAt.x + offsets[i], costAt.y, 0, 0)});
    refuse.Track("Cost", P::AnchoredPosition, std::move(shake));
    refuse.Track(
        "Cost", P::Color,
        {{0, Rgba(look::kRed)}, {kHold, Rgba(look::kRed)}, {kHold + kFade, Rgba(costColor)}});
    refuse.Track("Star", P::LocalScale,
                 {{0, Vector4(1)}, {0.12f, Vector4(1.3f)}, {0.3f, Vector4(1)}});
    // Red with alpha 0: the fade changes only the alpha, and the text stays red as it vanishes.
    engine::Color clear = look::kRed;
    clear.a = 0;
    refuse.Track("Lack", P::Color,
                 {{0, Rgba(look::kRed)}, {kHold, Rgba(look::kRed)}, {kHold + kFade, Rgba(clear)}});
    row.AddClip(std::move(refuse));
}

}  // namespace game::cake
