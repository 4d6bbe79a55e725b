#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// What the renderer can do, for code that checks before relying on a feature. The renderer is
// OpenGL 3.3 core: GLSL 3.30 programs, drawing straight into the window's 8-bit framebuffer.
// Effects work through the global shader values of RenderSettings (fog, keywords, vectors); no
// pass draws a material over the finished frame, so no effect gets the frame's colour or depth
// as a texture, nor a floating-point target.
struct GraphicsCaps {
    int shaderLevel = 33;         // GLSL 3.30
    bool globalValues = true;     // RenderSettings' colours, vectors, floats and keywords
    bool hdrTargets = false;      // floating-point colour targets
    bool depthTextures = false;   // the frame's depth as a texture
    bool computeShaders = false;  // OpenGL 4.3 and later

    static const GraphicsCaps& Current();
};

// A program of the renderer, by name. The catalogue holds the renderer's own programs:
// "Zorvan/Mesh" (lit meshes with vertex colours, a material tint and fog: what every
// MeshRenderer draws with), "Zorvan/Effect" (unlit particles and trails in fog) and
// "Zorvan/Canvas" (the user interface).
class Shader {
  public:
    Shader(std::string name, int requiredLevel)
        : name_(std::move(name)), requiredLevel_(requiredLevel) {}

    const std::string& name() const { return name_; }
    // The shader level it needs.
    int requiredLevel() const { return requiredLevel_; }
    // Whether this renderer can run it.
    bool isSupported() const { return requiredLevel_ <= GraphicsCaps::Current().shaderLevel; }

    // The catalogue's program of that name; null for any other name.
    static std::shared_ptr<const Shader> Find(std::string_view name);
    // "Zorvan/Mesh".
    static std::shared_ptr<const Shader> Default();
    // Adds a program to the catalogue, or replaces the one of that name.
    static void Register(std::string name, int requiredLevel);

  private:
    std::string name_;
    int requiredLevel_;
};

}  // namespace engine
