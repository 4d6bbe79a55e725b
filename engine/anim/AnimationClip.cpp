/*
 * Turns a track's keys into a value at a given time, relying on the time order that Track sets up
 * when it adds keys.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

Vector4 AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return Vector4(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Past the two checks above, time lies strictly between the first and last key, so next has a
    // neighbour before it and is never the end.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    if (property == Property::Active) return a.value;
    const float span = b.time - a.time;
    // Keys 10 at 1 s and 20 at 3 s, read at 1.5 s, give t = 0.25 and the value 12.5.
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * t;
}

AnimationTrack& AnimationClip::Track(std::string path, AnimationTrack::Property property,
                                     std::vector<AnimationTrack::Key> keys) {
    // Stable, so keys sharing a time keep the order given: the value runs up to the first and
    // jumps to the last.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    tracks.push_back({std::move(path), property, std::move(keys)});
    return tracks.back();
}

}  // namespace engine
