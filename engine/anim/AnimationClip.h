#pragma once

#include <string>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

// A keyframed clip: each track moves one property of one object below the player's object.
// Keys are (time, value) pairs in time order; numbers and colours blend linearly between keys,
// the active flag takes the value of the last key reached.
struct AnimationTrack {
    enum class Property {
        AnchoredPosition,  // x, y of a RectTransform (the local position without one)
        LocalScale,        // x, y, z
        Color,             // r, g, b, a of the object's Graphic
        Alpha,             // x: the alpha of the object's Graphic
        Active,            // x: shown when above 0.5
    };
    struct Key {
        float time = 0;
        Vector4 value;
    };

    std::string path;  // below the player's object, "A/B"; empty: the object itself
    Property property = Property::LocalScale;
    std::vector<Key> keys;

    // The track's value at `time` (before the first key: the first; after the last: the last).
    Vector4 Evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 0;   // seconds; a clip of length 0 poses its first keys and ends
    bool loop = false;  // a looping clip restarts from 0 at its end and plays until stopped
    std::vector<AnimationTrack> tracks;

    // Adds a track and returns it, for building clips in code.
    AnimationTrack& Track(std::string path, AnimationTrack::Property property,
                          std::vector<AnimationTrack::Key> keys);
};

}  // namespace engine
