/*
 * Reads typed values back out of a map from text names to variants. Each getter looks the name up
 * through Find and then tests which kind the variant holds, so a missing name and an unsuitable
 * kind end in the same default. Integers and floats convert into each other; colours and vectors
 * do not.
 */
#include "game/core/data/VarParamData.h"

#include <cmath>

namespace game {

// The pointer aims into the map, so it must not outlive the entry.
const VarParamData::Value* VarParamData::Find(std::string_view name) const {
    const auto it = varMap_.find(std::string(name));
    return it == varMap_.end() ? nullptr : &it->second;
}

// A name that holds another kind of value reads as the absent default.
int VarParamData::GetInt(std::string_view propertyName) const {
    const Value* value = Find(propertyName);
    if (value == nullptr) return 0;
    if (const int* i = std::get_if<int>(value)) return *i;
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    if (const float* f = std::get_if<float>(value)) return static_cast<int>(std::nearbyint(*f));
    return 0;
}

float VarParamData::GetFloat(std::string_view propertyName) const {
    const Value* value = Find(propertyName);
    if (value == nullptr) return 0;
    if (const float* f = std::get_if<float>(value)) return *f;
    if (const int* i = std::get_if<int>(value)) return static_cast<float>(*i);
    return 0;
}

engine::Color VarParamData::GetColor(std::string_view propertyName) const {
    const Value* value = Find(propertyName);
    if (value != nullptr) {
        if (const auto* color = std::get_if<engine::Color>(value)) return *color;
    }
    return {0, 0, 0, 1};
}

engine::Color VarParamData::GetVector(std::string_view propertyName) const {
    const Value* value = Find(propertyName);
    if (value != nullptr) {
        if (const auto* v = std::get_if<engine::Vector4>(value)) return {v->x, v->y, v->z, v->w};
    }
    return {0, 0, 0, 0};
}

}  // namespace game
