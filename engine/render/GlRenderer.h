#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/CanvasBatch.h"
#include "engine/render/EffectView.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/Viewport.h"

namespace engine {

class Scene;
class Camera;

// Draws a scene and a canvas with OpenGL 3.3 core into the current context's framebuffer.
// Meshes are uploaded once per version and kept while they are drawn; canvas pictures the same.
class GlRenderer {
  public:
    // Needs a current GL context; null (and a log line) when the shaders cannot be built.
    static std::unique_ptr<GlRenderer> Create();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Starts a frame on a framebuffer `width` x `height`: the bars outside `viewport` are black.
    void BeginFrame(int width, int height, const Viewport& viewport);
    // Every active camera of the scene, in depth order: the meshes in its view (opaque ones,
    // then additive ones), then trails and particles. Cameras that a later one clears over do not
    // draw.
    void DrawScene(Scene& scene);
    // The canvas over the 3D view, in the viewport.
    void DrawCanvas(const CanvasBatch& batch);
    // Ends the frame: answers the screen captures that wait for it (ScreenCapture), then
    // forgets GPU copies that were not drawn for a while.
    void EndFrame();
    // Waits until the GPU has drawn everything asked so far (timing).
    void Finish();
    // The framebuffer as drawn so far (rows top-down, opaque).
    Bitmap ReadPixels() const;

    struct Stats {
        int cameras = 0;  // cameras that drew this frame
        int culled = 0;   // meshes left out as outside a camera's view
        int drawCalls = 0;
        int triangles = 0;
        size_t cachedMeshes = 0;
        size_t cachedTextures = 0;
    };
    const Stats& stats() const { return stats_; }

  private:
    GlRenderer() = default;
    struct GpuMesh;
    struct GpuTexture;
    struct Programs;
    void CollectMeshes(Scene& scene, const Camera& camera);
    void DrawCamera(Scene& scene, Camera& camera);
    void DrawEffects(Scene& scene, Camera& camera);
    GpuMesh* Upload(const class Mesh& mesh);
    unsigned TextureFor(const CanvasTexture& texture);
    void ScissorCanvas(const CanvasRect* clip, float canvasW, float canvasH);

    EffectView::Holder effectsSeen_;  // particles and trails simulate while a renderer lives
    std::unique_ptr<Programs> programs_;
    std::unordered_map<uint64_t, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<uint64_t, std::unique_ptr<GpuTexture>> textures_;
    unsigned whiteTexture_ = 0;
    unsigned effectVao_ = 0, effectVbo_ = 0;
    unsigned canvasVao_ = 0, canvasVbo_ = 0, canvasEbo_ = 0;
    // The meshes of this frame: instances (matrix and tint) grouped by mesh.
    struct Batch {
        GpuMesh* mesh;
        bool additive;
        bool mirrored;
        size_t first, count;
    };
    std::vector<Batch> batches_;
    std::vector<float> instanceData_;
    unsigned instanceVbo_ = 0;
    std::vector<float> effectVertices_;
    std::vector<TrailRenderer::Point> trailPoints_;
    int width_ = 0, height_ = 0;
    Viewport viewport_;
    uint64_t frame_ = 0;
    Stats stats_;
};

}  // namespace engine
