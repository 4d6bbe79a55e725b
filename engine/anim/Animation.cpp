/*
 * Keeps a list of named clips and poses objects from the one that plays. Play picks a clip and
 * applies its start, Update moves the clock and decides between wrapping and ending, and both hand
 * the resulting time to Sample, which writes the track values into the scene. The playing clip is
 * a pointer into the clip list, so whatever changes that list must keep the pointer valid.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Animation::AddClip(AnimationClip clip) {
    // Worked out before the clip is moved from, since the move may empty its name.
    const bool replacesPlaying = playing_ && playing_->name == clip.name;
    auto same = std::find_if(clips_.begin(), clips_.end(),
                             [&](const AnimationClip& c) { return c.name == clip.name; });
    // Overwriting in place keeps the address, so a pointer to the playing clip stays good and now
    // sees the new tracks.
    if (same != clips_.end()) {
        *same = std::move(clip);
    } else {
        // The vector may move its clips: keep the playing one by name.
        const std::string playingName = playing_ ? playing_->name : std::string();
        clips_.push_back(std::move(clip));
        if (playing_) {
            playing_ = &*std::find_if(clips_.begin(), clips_.end(), [&](const AnimationClip& c) {
                return c.name == playingName;
            });
        }
    }
    // A replaced clip goes on playing from its beginning; its new pose first shows at the next
    // Update.
    if (replacesPlaying) time_ = 0;
}

bool Animation::HasClip(std::string_view name) const {
    return std::any_of(clips_.begin(), clips_.end(),
                       [&](const AnimationClip& c) { return c.name == name; });
}

// An unknown name leaves the current clip playing. Naming the clip that already plays restarts it.
bool Animation::Play(std::string_view name) {
    auto clip = std::find_if(clips_.begin(), clips_.end(),
                             [&](const AnimationClip& c) { return c.name == name; });
    if (clip == clips_.end()) {
        Log::Warning("Animation on " + gameObject().name() + ": no clip \"" + std::string(name) +
                     "\"");
        return false;
    }
    playing_ = &*clip;
    time_ = 0;
    Sample(*playing_, 0);
    // A one-pose clip is over as soon as it is posed, so Play returns true while IsPlaying is
    // already false.
    if (playing_->length <= 0 && !playing_->loop) playing_ = nullptr;
    return true;
}

void Animation::Stop() {
    playing_ = nullptr;
    time_ = 0;
}

void Animation::Stop(std::string_view name) {
    if (IsPlaying(name)) Stop();
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ && playing_->name == name;
}

void Animation::Update() {
    if (!playing_) return;
    const AnimationClip& clip = *playing_;
    time_ += Time::deltaTime();
    // Leaves before the fmod below, which gives NaN for a length of 0.
    if (clip.length <= 0) {
        Sample(clip, 0);
        return;
    }
    if (time_ >= clip.length) {
        if (!clip.loop) {
            // Sampled at the exact length, because a frame usually oversteps it and the final pose
            // must still be reached.
            Sample(clip, clip.length);
            playing_ = nullptr;
            time_ = 0;
            return;
        }
        // Carries the overshoot into the next round so that loops don't drift: with length 2, a
        // time of 2.2 becomes 0.2.
        time_ = std::fmod(time_, clip.length);
    }
    Sample(clip, time_);
}

void Animation::Sample(const AnimationClip& clip, float time) {
    for (const AnimationTrack& track : clip.tracks) {
        // Looked up at every sample, so objects added, renamed or removed while the clip plays are
        // taken into account.
        Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
        if (!target) continue;
        GameObject& object = target->gameObject();
        const Vector4 v = track.Evaluate(time);
        switch (track.property) {
            case AnimationTrack::Property::AnchoredPosition:
                if (RectTransform* rt = RectTransform::Of(object)) {
                    rt->setAnchoredPosition({v.x, v.y});
                } else {
                    // Only x and y come from the track; the object keeps its depth.
                    target->setLocalPosition({v.x, v.y, target->localPosition().z});
                }
                break;
            case AnimationTrack::Property::LocalScale:
                target->setLocalScale({v.x, v.y, v.z});
                break;
            case AnimationTrack::Property::Color:
                if (Graphic* g = object.GetComponent<Graphic>()) g->setColor({v.x, v.y, v.z, v.w});
                break;
            case AnimationTrack::Property::Alpha:
                if (Graphic* g = object.GetComponent<Graphic>()) {
                    // Reads the current colour back so that red, green and blue survive. Tracks
                    // apply in list order, so of a Color and an Alpha track on one object the
                    // later one decides the alpha.
                    Color c = g->color();
                    c.a = v.x;
                    g->setColor(c);
                }
                break;
            case AnimationTrack::Property::Active:
                object.SetActive(v.x > 0.5f);
                break;
        }
    }
}

}  // namespace engine
