#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/scene/Math.h"

namespace game {

// The adjustable parameters of a post effect under text names: integers, floats, colours and
// 4-vectors. Effects may share one record; a write through either is seen by both.
class VarParamData {
  public:
    using Value = std::variant<int, float, engine::Color, engine::Vector4>;

    void SetInt(std::string_view propertyName, int value) { Set(propertyName, value); }
    void SetFloat(std::string_view propertyName, float value) { Set(propertyName, value); }
    void SetColor(std::string_view propertyName, const engine::Color& color) {
        Set(propertyName, color);
    }
    void SetVector(std::string_view propertyName, const engine::Vector4& vector) {
        Set(propertyName, vector);
    }

    // 0 when absent; a float rounds to the nearest integer, halves to even.
    int GetInt(std::string_view propertyName) const;
    // 0 when absent.
    float GetFloat(std::string_view propertyName) const;
    // Opaque black when absent.
    engine::Color GetColor(std::string_view propertyName) const;
    // The 4-vector as a colour (x, y, z, w as red, green, blue, alpha); all zero when absent.
    engine::Color GetVector(std::string_view propertyName) const;

    const std::unordered_map<std::string, Value>& varMap() const { return varMap_; }

  private:
    void Set(std::string_view name, Value value) { varMap_[std::string(name)] = value; }
    const Value* Find(std::string_view name) const;

    std::unordered_map<std::string, Value> varMap_;
};

}  // namespace game
