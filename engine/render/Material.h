#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Math.h"
#include "engine/scene/VisibleChanges.h"

namespace engine {

class Shader;

// Surface values shared by the renderers that use it. The main colour ("_Color") tints the
// vertex colours; other named colours and floats are kept for the game to read back.
class Material {
  public:
    // Opaque surfaces are lit and hide what lies behind them. Additive ones are light itself
    // (a lamp's beam): unlit, they add their colour times its alpha to what lies behind,
    // fading out in the fog; they hide nothing.
    enum class Blend { Opaque, Additive };
    Blend blend = Blend::Opaque;

    explicit Material(std::string name = "Material", Color color = {})
        : name_(std::move(name)), color_(color) {}

    const std::string& name() const { return name_; }
    const Color& color() const { return color_; }
    void setColor(const Color& color) { VisibleChanges::AssignWorld(color_, color); }

    // "_Color" is the main colour; any other name is stored beside it.
    void SetColor(std::string_view property, const Color& color);
    Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    void SetFloat(std::string_view property, float value) {
        floats_[std::string(property)] = value;
    }
    float GetFloat(std::string_view property) const;

    // The program the material names: the mesh program (Shader::Default) unless one is set.
    // The renderer draws every MeshRenderer with its mesh program, whatever is named here.
    std::shared_ptr<const Shader> shader() const;
    void setShader(std::shared_ptr<const Shader> shader) { shader_ = std::move(shader); }

  private:
    std::string name_;
    Color color_;
    std::shared_ptr<const Shader> shader_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
