#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Component.h"
#include "game/core/data/VarParamData.h"

namespace game {

// The base of the scene's post effects: a named parameter bag for saving and loading an
// effect's settings, the list of its parameters with their kinds (0 integer, 1 float,
// 2 colour), and the support checks of an image effect, answered for this renderer
// (engine::GraphicsCaps): effects here work through the renderer's global shader values, so
// the base check passes, while an effect that needs the frame's depth as a texture or a
// floating-point target cannot run and is switched off.
class PEBase : public engine::Component {
  public:
    bool supportHDRTextures = true;
    bool supportDX11 = false;
    bool isSupported = true;
    std::map<std::string, int> _matParams;
    // Shared with an effect that cloned this one: writes through either are seen by both.
    std::shared_ptr<VarParamData> varData = std::make_shared<VarParamData>();
    // Kept for the effects; nothing reads it.
    static inline int useDepthTick = 0;

    void Awake() override { Init(); }

    // The parameters and their kinds; none in the base.
    virtual const std::map<std::string, int>& matParams() { return _matParams; }
    // Reads the effect's settings from varData.
    virtual void LoadParams() {}
    // Writes the effect's settings into varData.
    virtual void SetVarData() {}
    virtual void Init() {}

    // Gives `other` this effect's bag (shared, not copied) and lets it read its settings.
    void Clone(PEBase& other) {
        other.varData = varData;
        other.LoadParams();
    }

    // CheckSupport(false).
    bool CheckSupport() { return CheckSupport(false); }
    // Sets isSupported, supportHDRTextures and supportDX11 from the renderer; an effect that
    // needs the frame's depth is then not supported (NotSupported) and false comes back.
    bool CheckSupport(bool needDepth);
    // As CheckSupport(needDepth); an effect that needs floating-point targets is not supported
    // either.
    bool CheckSupport(bool needDepth, bool needHdr);
    bool Dx11Support() const { return supportDX11; }
    // Whether `s` can run here: a missing shader is logged, one this renderer cannot run makes
    // the effect not supported (NotSupported).
    bool CheckShader(const std::shared_ptr<const engine::Shader>& s);
    // A material of `s`: `m2Create` when it already names `s`, else a new one. None for a
    // missing shader (the effect is switched off, with a log line) or one that cannot run here
    // (NotSupported, with a log line).
    std::shared_ptr<engine::Material> CheckShaderAndCreateMaterial(
        const std::shared_ptr<const engine::Shader>& s,
        const std::shared_ptr<engine::Material>& m2Create);
    // The same without switching anything off: none for a missing shader or one that cannot
    // run here.
    std::shared_ptr<engine::Material> CreateMaterial(
        const std::shared_ptr<const engine::Shader>& s,
        const std::shared_ptr<engine::Material>& m2Create);
    // Switches the component off and clears isSupported.
    void NotSupported();
    // Logs that the effect was switched off because this renderer cannot run it.
    void ReportAutoDisable();
    // Paints the outermost pixels of `dest` in the material's main colour. Effects draw on
    // pictures here: the renderer gives them no render targets.
    static void DrawBorder(engine::Bitmap& dest, const engine::Material& material);
};

}  // namespace game
