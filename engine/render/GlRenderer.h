#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/CanvasBatch.h"
#include "engine/render/EffectView.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/Viewport.h"

namespace engine {

class Scene;
class Camera;
class ParticleSystem;

// Draws a scene and a canvas with OpenGL 3.3 core into the current context's framebuffer, whole
// or only a part of it. Meshes are uploaded once per version and kept while they are drawn;
// canvas pictures the same.
class GlRenderer {
  public:
    // Needs a current GL context; null (and a log line) when the shaders cannot be built.
    static std::unique_ptr<GlRenderer> Create();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Starts a frame on a framebuffer `width` x `height`: the bars outside `viewport` are black.
    // With `redraw` only those rectangles (pixels, top left origin, none overlapping another)
    // are drawn: the scene and the canvas are drawn in each in turn, clipped to it, with only the
    // cameras and canvas pieces that touch it, and the framebuffer keeps what it held around
    // them. Without, all of it is drawn.
    void BeginFrame(int width, int height, const Viewport& viewport,
                    const std::vector<PixelRect>& redraw = {});

    // Every active camera of the scene, in depth order, each in its part of the viewport: the
    // meshes in its view (opaque ones, then additive ones), then trails and particles. Cameras that
    // a later one clears over do not draw. PrepareScene works out what they draw in `viewport`
    // (uploading meshes), before the frame begins, and answers a digest of it: two frames with the
    // same digest draw the same 3D pixels. DrawPreparedScene draws in the frame what was prepared
    // last.
    void DrawScene(Scene& scene) {
        PrepareScene(scene, viewport_);
        DrawPreparedScene();
    }
    uint64_t PrepareScene(Scene& scene, const Viewport& viewport);
    // The cameras PrepareScene prepared last, in the order they draw: each one's part and a
    // digest of what it draws there (a frame can then redraw only the parts that changed).
    const std::vector<ViewPart>& PreparedViews() const { return viewParts_; }
    void DrawPreparedScene();
    // The canvas over the 3D view, in the viewport, from piece `firstPiece` of the batch on.
    void DrawCanvas(const CanvasBatch& batch, size_t firstPiece = 0);
    // Ends the frame: answers the screen captures that wait for it (ScreenCapture), then
    // forgets GPU copies that were not drawn for a while.
    void EndFrame();
    // Waits until the GPU has drawn everything asked so far (timing).
    void Finish();
    // The framebuffer as drawn so far (rows top-down, opaque).
    Bitmap ReadPixels() const;

    struct Stats {
        int cameras = 0;    // camera draws this frame (a camera draws once in each rectangle)
        int culled = 0;     // meshes left out as outside a camera's view
        int drawCalls = 0;  // draws that colour pixels (the depth pass of the meshes not counted)
        int triangles = 0;
        size_t cachedMeshes = 0;
        size_t cachedTextures = 0;
    };
    const Stats& stats() const { return stats_; }

    // Effect vertices of one shape in a row (one draw).
    struct EffectRun {
        int shape;
        int firstVertex, vertexCount;
    };

  private:
    GlRenderer() = default;
    struct GpuMesh;
    struct GpuTexture;
    struct Programs;
    // The meshes of a camera's view: instances (matrix, tint, normal matrix) grouped by mesh.
    struct Batch {
        GpuMesh* mesh;
        bool additive;
        bool mirrored;
        size_t first, count;
    };
    // What one camera draws, worked out before anything is drawn.
    struct View {
        Camera* camera = nullptr;
        Viewport part;  // the camera's part of the viewport
        int clearFlags = 0;
        Color background;
        Matrix4 view{1.0f}, projection{1.0f};
        Vector3 lightDirection{0, -1, 0}, lightColor{0}, ambient{0};
        RenderSettings::ResolvedFog fog;
        std::vector<Batch> batches;
        std::vector<float> instances;
        std::vector<float> effects;  // triangles of particles and trails: position, colour, shape
        std::vector<EffectRun> effectRuns;
        std::vector<ViewItem> items;  // the meshes drawn, then the effects, for FrameDamage
    };
    void CollectMeshes(Scene& scene, View& view);
    // The particle systems and trails that draw this frame, once for all cameras.
    void FindEffects(Scene& scene);
    void CollectEffects(View& view);
    // The effects' triangles as one more of the view's items, drawn last.
    static void AddEffectsItem(View& view);
    void DrawView(const View& view);
    // Draws the batch's instances with the program in use, its mesh's triangles in the order
    // made or last first.
    enum class Order { AsSorted, Reversed };
    void DrawBatch(const Batch& batch, Order order);
    void CountDraw(const Batch& batch);
    GpuMesh* Upload(const class Mesh& mesh);
    unsigned TextureFor(const CanvasTexture& texture);
    // Limits drawing to `rect` (framebuffer pixels, top left origin) within the frame's clip.
    void Scissor(const PixelRect& rect);

    void ScissorCanvas(const CanvasRect* clip, float canvasW, float canvasH);
    // The batch's pieces from `firstPiece` on that `touches` says reach the current rectangle.
    void DrawCanvasPieces(const CanvasBatch& batch, size_t firstPiece,
                          const std::function<bool(const CanvasBatch::Piece&)>& touches);

    EffectView::Holder effectsSeen_;  // particles and trails simulate while a renderer lives
    std::unique_ptr<Programs> programs_;
    std::unordered_map<uint64_t, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<uint64_t, std::unique_ptr<GpuTexture>> textures_;
    unsigned whiteTexture_ = 0;
    unsigned effectVao_ = 0, effectVbo_ = 0;
    unsigned canvasVao_ = 0, canvasVbo_ = 0, canvasEbo_ = 0;
    std::vector<View> views_;
    std::vector<ViewPart> viewParts_;
    unsigned instanceVbo_ = 0;
    std::vector<TrailRenderer::Point> trailPoints_;
    struct EffectSource {
        ParticleSystem* particles;
        TrailRenderer* trail;
    };
    std::vector<EffectSource> effectSources_;
    int width_ = 0, height_ = 0;
    Viewport viewport_;
    // This frame's rectangles (framebuffer pixels, top left origin): all of it, or the parts
    // redrawn; and the one being drawn in.
    std::vector<PixelRect> clips_;
    PixelRect clip_;
    uint64_t frame_ = 0;
    Stats stats_;
};

}  // namespace engine
