/*
 * Looks up single records in the PlayerPrefs store and deals with values that do not read as
 * expected. A lookup yields the raw value and the text a parser may see; whole numbers then also
 * pass a range rule. A refused value is logged and copied under a second key before the first is
 * overwritten, and that order must be kept.
 */
#include "game/core/profile/StoredRecord.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/ProfileKeys.h"

namespace game::stored_record {

using engine::PlayerPrefs;

// Each key has one such place, so a later damaged value replaces the one kept before.
void Keep(std::string_view key, std::string_view stored) {
    PlayerPrefs::SetString(std::string(key) + std::string(profile_keys::kDamagedSuffix), stored);
}

void SetAside(std::string_view key, std::string_view stored, std::string_view why,
              std::string_view instead) {
    engine::Log::Warning("Profile value " + std::string(key) + " \"" + engine::LogText(stored) +
                         "\" is damaged (" + std::string(why) + "); " + std::string(instead) +
                         ", the text is kept under " + std::string(key) +
                         std::string(profile_keys::kDamagedSuffix));
    Keep(key, stored);
}

void Discard(std::string_view key, std::string_view stored, std::string_view why) {
    SetAside(key, stored, why, kNothingOwed);
    detail::Clear(key);
}

void detail::Clear(std::string_view key) {
    PlayerPrefs::SetString(key, "");
}

detail::Found detail::Find(std::string_view key, Holds holds) {
    const engine::KeyValueStore& store = PlayerPrefs::Store();
    Found found;
    found.present = store.HasKey(key);
    if (!found.present) return found;
    // Filled even when no parser may see the value, because the log line and the kept copy need
    // it.
    found.stored = store.ValueText(key);
    // A text reads as it stands; a number only where the record is one number, by its text.
    if (holds == Holds::Number || store.FindString(key)) found.text = found.stored;
    return found;
}

namespace {

// The number read, and whether the stored value was used as it stands.
std::pair<int, bool> WholeOf(std::string_view key, const Whole& rule) {
    const std::string damaged = std::to_string(rule.damaged);
    const Reading<int> read =
        Read(key, Holds::Number, engine::ParseInt, "not a whole number", "using " + damaged);
    // A missing key counts as used as it stands, so ReadWhole does not write its default back.
    if (!read.value) return {read.damaged ? rule.damaged : rule.absent, !read.damaged};
    const int value = *read.value;
    if (value < rule.lowest) {
        SetAside(key, read.stored, "below " + std::to_string(rule.lowest), "using " + damaged);
        return {rule.damaged, false};
    }
    if (value > rule.highest) {
        // With damaged 1 and highest 30, a stored 45 reads as 30, or as 1 when aboveIsDamaged is
        // set.
        const int used = rule.aboveIsDamaged ? rule.damaged : rule.highest;
        SetAside(key, read.stored, "above " + std::to_string(rule.highest),
                 "using " + std::to_string(used));
        return {used, false};
    }
    return {value, true};
}

}  // namespace

int ReadWhole(std::string_view key, const Whole& rule) {
    const auto [value, asStored] = WholeOf(key, rule);
    if (rule.writeBack && !asStored) PlayerPrefs::SetInt(key, value);
    return value;
}

}  // namespace game::stored_record
