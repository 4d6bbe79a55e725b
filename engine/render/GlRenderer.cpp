/*
 * Draws a frame with OpenGL: a scene through its cameras, then canvas pieces over it, held to the
 * rectangles that need drawing anew. PrepareScene draws nothing: it uploads meshes, culls and
 * sorts them into instanced batches, builds effect quads and digests what each view shows, so that
 * a caller can tell what changed. DrawPreparedScene and DrawCanvas belong between BeginFrame,
 * which fills clips_, and EndFrame, which drops long unused meshes and textures. Both loop over
 * clips_ and set clip_, which Scissor cuts areas down to. Prepared views hold raw pointers to
 * cameras and cached meshes, so they last no longer than those do.
 */
#include "engine/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/gtc/type_ptr.hpp>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Digest.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// How many frames a mesh or texture may go unused before EndFrame deletes its GL objects. One last
// used in frame 100 is still there at the end of frame 220 and goes at the end of frame 221.
constexpr uint64_t kForgetAfterFrames = 120;

// The bound texture's filters and wrap from the picture's sampling.
void SetSampling(const Sampling& sampling) {
    // Bilinear and Clamp are the starting values, which is why their cases below change nothing.
    GLint minify = GL_LINEAR, magnify = GL_LINEAR;
    switch (sampling.filterMode) {
        case FilterMode::Point:
            minify = magnify = GL_NEAREST;
            break;
        case FilterMode::Bilinear:
            break;
        case FilterMode::Trilinear:
            // This filter reads the smaller copies, so the texture is incomplete until they exist;
            // TextureFor makes them after each upload. Magnifying has no smaller copy to read and
            // stays linear.
            minify = GL_LINEAR_MIPMAP_LINEAR;
            break;
    }
    GLint wrap = GL_CLAMP_TO_EDGE;
    switch (sampling.wrapMode) {
        case TextureWrapMode::Repeat:
            wrap = GL_REPEAT;
            break;
        case TextureWrapMode::Clamp:
            break;
        case TextureWrapMode::Mirror:
            wrap = GL_MIRRORED_REPEAT;
            break;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}
// 16 + 4 + 9 floats for each instance. CollectMeshes writes them in this order and DrawBatch
// points the vertex attributes at the same offsets, so the three must change together.
constexpr size_t kInstanceFloats = 29;  // a matrix, a colour and a normal matrix

// Create fills this by position from a braced list. The fields are all GLint, so a changed order
// here that is not made there too still compiles and sends values to the wrong uniforms.
struct MeshUniforms {
    GLint view, projection, lightDirection, lightColor, ambient;
    GLint fogMode, fogLinear, fogDensity, fogColor, glow;
};

// Filled by position in Create like MeshUniforms. The fog fields carry the same names as there,
// which lets SetFog take either struct.
struct EffectUniforms {
    GLint view, projection, fogMode, fogLinear, fogDensity, fogColor;
};

// Sets the fog of the program in use, so glUseProgram must have been called for the program that
// `u` belongs to.
template <typename U>
void SetFog(const U& u, const RenderSettings::ResolvedFog& fog) {
    // 0 stands for no fog, so the fog modes are shifted up by one: the mode numbered 0 reaches the
    // shader as 1.
    int mode = 0;
    if (fog.enabled) mode = 1 + static_cast<int>(fog.mode);
    glUniform1i(u.fogMode, mode);
    glUniform2f(u.fogLinear, fog.scale, fog.offset);
    glUniform1f(u.fogDensity, fog.density);
    glUniform3f(u.fogColor, fog.color.r, fog.color.g, fog.color.b);
}

// 3 + 4 + 3 floats for each vertex. The attribute pointers set up in Create and the stride in
// AddEffectsItem rest on this layout.
constexpr size_t kEffectFloats = 10;  // position, colour, corner and look

// How the effect shader shapes a quad's pixels; the numbers are the shader's.
enum class EffectShape { Solid = 0, Soft = 1, Streak = 2, Flake = 3 };

// Has to match the number of EffectShape values: a shape's number indexes the arrays of programs
// and uniforms, and is compiled into its program as EFFECT_SHAPE.
constexpr int kEffectShapes = 4;

// Pushes a quad of an effect, corners a b c d in turn, each with its colour. The shader reads
// the corners as (-1, -1), (-1, 1), (1, 1), (1, -1) of the shape. Quads of one shape in a row
// make one run, drawn with that shape's program.
void PushEffectQuad(std::vector<float>& out, std::vector<GlRenderer::EffectRun>& runs,
                    const std::array<Vector3, 4>& p, const std::array<Color, 4>& c,
                    EffectShape shape = EffectShape::Solid) {
    // In the same order as the corners `p`, so the shape's own axes follow the quad however it is
    // turned in the world.
    static constexpr float kCorner[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    const auto kind = static_cast<float>(shape);
    // Two triangles, a b c and a c d, sharing the diagonal from a to c. The quad is written as six
    // whole vertices, since effects are drawn without an index buffer.
    for (int i : {0, 1, 2, 0, 2, 3}) {
        out.insert(out.end(), {p[i].x, p[i].y, p[i].z, c[i].r, c[i].g, c[i].b, c[i].a,
                               kCorner[i][0], kCorner[i][1], kind});
    }
    const int shapeIndex = static_cast<int>(shape);
    if (runs.empty() || runs.back().shape != shapeIndex) {
        // The six vertices are already in `out`, so the run starts six before its end. With one
        // quad there before, `out` now holds 12 vertices and the new run starts at vertex 6.
        const auto first = static_cast<int>(out.size() / kEffectFloats) - 6;
        runs.push_back({shapeIndex, first, 0});
    }
    runs.back().vertexCount += 6;
}

// One particle as the camera sees it: `right` and `up` span the view's plane, `eye` is where
// it looks from.
void PushParticle(std::vector<float>& out, std::vector<GlRenderer::EffectRun>& runs,
                  const ParticleSystem& ps, const ParticleSystem::Particle& particle,
                  const Vector3& right, const Vector3& up, const Vector3& eye) {
    // The quad is built around `o` from two half extents, `across` and `along`. They start out
    // facing the camera, and the particle system's look may then replace them.
    Vector3 o = ps.WorldPositionOf(particle);
    const float distance = glm::distance(o, eye);
    const float fade = ps.CameraFade(distance);
    // Written as a negation so that a fade that is not a number is dropped as well as one of zero
    // or less.
    if (!(fade > 0)) return;
    float h = ps.SizeOf(particle) * 0.5f;
    Color col = ps.ColorOf(particle);
    col.a *= fade;
    const std::array<Color, 4> cols{col, col, col, col};
    EffectShape shape = EffectShape::Soft;
    // The distance test keeps the moved puff more than its own radius from the eye, and keeps the
    // division below from meeting a distance of zero.
    if (ps.look == ParticleSystem::Look::Soft && distance > 2 * h) {
        // A puff is round, not flat: drawn a radius nearer the eye, and as much smaller, it
        // looks the same but no longer cuts a straight edge into the ground it floats over.
        o += (eye - o) * (h / distance);
        // Size over distance stays the same. With a radius of 1 seen from 5 away, the puff moves
        // to 4 away and its radius becomes 0.8: 0.8 / 4 equals 1 / 5.
        h *= (distance - h) / distance;
    }
    Vector3 across = right * h, along = up * h;
    switch (ps.look) {
        case ParticleSystem::Look::Soft:
            break;
        case ParticleSystem::Look::Streak: {
            // Along its motion as seen from the eye; head-on it shows as a round drop.
            const Vector3 v = ps.WorldVelocityOf(particle);
            // Taken after `o` is final. The cross product with the velocity gives a direction
            // square to both the motion and the line of sight, along which the streak has its
            // width.
            const Vector3 toEye = eye - o;
            const Vector3 side = glm::cross(v, toEye);
            const float sideLength = glm::length(side);
            // When the motion points at the eye, or the particle stands still, the cross product
            // has no usable direction. The camera-facing square and the Soft shape set above then
            // stay.
            if (sideLength > 1e-6f && glm::length(toEye) > 1e-6f) {
                across = side / sideLength * h;
                const Vector3 axis = glm::normalize(glm::cross(toEye, across));
                // Half the way covered in streakSeconds, but no less than the half width, so a
                // slow drop does not become wider than long. At speed 10 and 0.1 seconds the half
                // length is 0.5, or 1 from end to end.
                const float half = std::max(glm::length(v) * ps.streakSeconds * 0.5f, h);
                along = axis * half;
                shape = EffectShape::Streak;
            }
            break;
        }
        case ParticleSystem::Look::Flake:
        case ParticleSystem::Look::Card: {
            const float turn = glm::radians(particle.spin);
            const float c = std::cos(turn), s = std::sin(turn);
            // Turns the view's own axes within its plane by the particle's spin; both come from
            // the unturned `right` and `up`, so they stay square to each other.
            Vector3 r = right * c + up * s, u = up * c - right * s;
            if (ps.look == ParticleSystem::Look::Flake) {
                shape = EffectShape::Flake;
            } else {
                // A card shows its face, then its edge, as it tumbles.
                const float tumble = std::abs(std::cos(turn * 1.7f)) * 0.8f + 0.2f;
                // A card is narrower than tall: 0.6 of the width, while its height swings between
                // 0.2 and 1 of the full size. The lower limit keeps it from vanishing when
                // edge-on.
                r *= 0.6f;
                u *= tumble;
                shape = EffectShape::Solid;
            }
            across = r * h;
            along = u * h;
            break;
        }
    }
    // The corners go in the order PushEffectQuad gives its shape coordinates: (-1, -1), (-1, 1),
    // (1, 1), (1, -1), with `across` as the first axis and `along` as the second.
    PushEffectQuad(out, runs,
                   {o - across - along, o - across + along, o + across + along, o + across - along},
                   cols, shape);
}

// A camera's part of the viewport in framebuffer pixels, (0, 0) at the top left as the viewport
// has it; its fractions are given with y up.
Viewport CameraPixels(const Viewport& v, const Rect& r) {
    // Rounds each edge and not the size, so two cameras that share an edge meet without a gap or
    // an overlap. In a viewport 101 wide, one ending at 0.5 and one starting there both get column
    // 51: widths 51 and 50.
    auto at = [](float f, int from, int size) {
        return from + static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * size));
    };
    const int left = at(r.xMin(), v.x, v.width), right = at(r.xMax(), v.x, v.width);
    // Turns y over: the top edge comes from yMax, so a part with y from 0.5 to 1 in a viewport 600
    // high takes rows 0 to 300.
    const int top = at(1 - r.yMax(), v.y, v.height), bottom = at(1 - r.yMin(), v.y, v.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The sides of the view a point in clip space lies beyond, a bit each: a shape whose points all
// lie beyond one side cannot show a single fragment.
unsigned OutsideOf(const Vector4& clip) {
    // A little slack, so rounding never drops a shape that touches the view.
    const float slack = 1e-5f * (std::abs(clip.w) + 1);
    // Two bits for each axis, the low one for the negative side and the high one for the positive:
    // 1 and 2 for x, 4 and 8 for y, 16 and 32 for z. All six together make 0x3F.
    unsigned out = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (clip[axis] < -clip.w - slack) out |= 1u << (2 * axis);
        if (clip[axis] > clip.w + slack) out |= 2u << (2 * axis);
    }
    return out;
}

// The pixels of a camera's part that points seen through it can touch: the bounds of the points
// in clip space (whatever lies between them does not reach beyond while they are all before the
// eye), or the whole part when one is behind it.
class ScreenBounds {
  public:
    // Takes a point before the divide by w. Its depth plays no part here; callers use OutsideOf to
    // drop shapes beyond the near or far side.
    void Add(const Vector4& clip) {
        // Dividing by a w that is zero or negative would throw the point to the wrong side or to
        // infinity, so one such point gives up on the bounds. The negation also catches a w that
        // is not a number.
        if (!(clip.w > 1e-6f)) {
            behind_ = true;
            return;
        }
        x0_ = std::min(x0_, clip.x / clip.w);
        x1_ = std::max(x1_, clip.x / clip.w);
        y0_ = std::min(y0_, clip.y / clip.w);
        y1_ = std::max(y1_, clip.y / clip.w);
    }
    // Clips the bounds to the view and turns them into pixels with y down. For a part 100 wide at
    // x 0, points from -0.5 to 0.5 give 25 to 75, and 24 to 76 with the extra pixels. Those extra
    // pixels can lie just outside the part.
    PixelRect In(const Viewport& part) const {
        if (behind_) return {part.x, part.y, part.width, part.height};
        const float x0 = std::max(x0_, -1.0f), x1 = std::min(x1_, 1.0f);
        const float y0 = std::max(y0_, -1.0f), y1 = std::min(y1_, 1.0f);
        if (!(x0 <= x1) || !(y0 <= y1)) return {};  // all beyond one side: no pixel
        // One more pixel on each side for rounding at the edges.
        const int px0 = static_cast<int>(std::floor(part.x + (x0 * 0.5f + 0.5f) * part.width)) - 1;
        const int px1 = static_cast<int>(std::ceil(part.x + (x1 * 0.5f + 0.5f) * part.width)) + 1;
        const int py0 = static_cast<int>(std::floor(part.y + (0.5f - y1 * 0.5f) * part.height)) - 1;
        const int py1 = static_cast<int>(std::ceil(part.y + (0.5f - y0 * 0.5f) * part.height)) + 1;
        return {px0, py0, px1 - px0, py1 - py0};
    }

  private:
    bool behind_ = false;
    // The minimum starts above the maximum, so when no point was added In() finds an inverted
    // range and gives an empty rectangle.
    float x0_ = 1, y0_ = 1, x1_ = -1, y1_ = -1;
};

}  // namespace

// Adds all effects of a view as one ViewItem, so a change in a single particle redraws the bounds
// of them all. It must come after CollectMeshes, which clears the items, and after CollectEffects,
// which makes the quads.
void GlRenderer::AddEffectsItem(View& view) {
    if (view.effects.empty()) return;
    // Drawn after every mesh, as one.
    const Matrix4 viewProjection = view.projection * view.view;
    ScreenBounds bounds;
    const std::vector<float>& e = view.effects;
    constexpr size_t kTriangle = 3 * kEffectFloats;
    for (size_t at = 0; at + kTriangle <= e.size(); at += kTriangle) {
        std::array<Vector4, 3> clip;
        // Starts with all six sides and keeps those that every corner is beyond. Corners with 2, 2
        // and 10 leave 2, all to the right, and the triangle is skipped; corners with 1, 2 and 0
        // leave 0, as it may cross the view.
        unsigned outsideAll = 0x3F;
        for (size_t k = 0; k < 3; ++k) {
            const float* p = &e[at + k * kEffectFloats];
            clip[k] = viewProjection * Vector4(p[0], p[1], p[2], 1);
            outsideAll &= OutsideOf(clip[k]);
        }
        // Beyond one side of the view (behind the eye among them): it draws no pixel.
        if (outsideAll) continue;
        for (const Vector4& c : clip)
            bounds.Add(c);
    }
    // The digest covers the skipped triangles too. When none of them can show, the bounds stay
    // empty, so such a change costs no pixels of its own.
    Digest d;
    d.Bytes(view.effects.data(), view.effects.size() * sizeof(float));
    view.items.push_back({d.value(), bounds.In(view.part)});
}

// Owns the GL programs. Deleting the name 0 does nothing in GL, so a partly filled one, dropped
// when Create gives up halfway, is cleaned up by the same destructor.
struct GlRenderer::Programs {
    GLuint mesh = 0, depth = 0;
    MeshUniforms m{};
    GLint depthView = -1, depthProjection = -1;
    std::array<GLuint, kEffectShapes> effect{};  // by shape
    std::array<EffectUniforms, kEffectShapes> e{};
    // The canvas, for textured pieces and for pieces of one colour.
    struct Canvas {
        GLuint program = 0;
        GLint size = -1, texture = -1, uvScale = -1;
    };
    Canvas canvas, plainCanvas;
    ~Programs() {
        glDeleteProgram(mesh);
        glDeleteProgram(depth);
        for (GLuint program : effect)
            glDeleteProgram(program);
        glDeleteProgram(canvas.program);
        glDeleteProgram(plainCanvas.program);
    }
};

// A mesh's copy on the GPU, found by the mesh's id. It owns its GL names and deletes them when it
// goes, so it is held by pointer in meshes_ and is not to be copied.
struct GlRenderer::GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    uint64_t version = 0;
    // Counts one of the two orders the triangles are kept in; the index buffer holds twice as
    // many. The second order starts at this index.
    GLsizei indexCount = 0;
    uint64_t lastUsed = 0;
    uint64_t id = 0;  // the mesh's
    // The mesh's box in its own space, taken at the last upload, so culling goes by the same
    // vertices the GPU holds.
    Vector3 boundsMin{0}, boundsMax{0};
    ~GpuMesh() {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ebo);
        glDeleteVertexArrays(1, &vao);
    }
};

// A canvas picture on the GPU, found by its texture key. Version and size tell TextureFor whether
// the pixels have to be sent again.
struct GlRenderer::GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
    bool mipmapped = false;  // trilinear: the smaller copies are made at every upload
    ~GpuTexture() { glDeleteTextures(1, &id); }
};

// Builds all programs first and gives back null as soon as one fails, before any of the buffers
// are made. A GL context must be current.
std::unique_ptr<GlRenderer> GlRenderer::Create() {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    auto p = std::make_unique<Programs>();
    p->mesh = gl::BuildProgram("mesh", gl::kMeshVertex, gl::kMeshFragment);
    p->depth = gl::BuildProgram("depth", gl::kDepthVertex, gl::kDepthFragment);
    if (!p->mesh || !p->depth) return nullptr;
    auto u = [](GLuint prog, const char* name) { return glGetUniformLocation(prog, name); };
    // Both canvas programs come from the same sources; the define alone tells them apart.
    for (bool textured : {true, false}) {
        Programs::Canvas& c = textured ? p->canvas : p->plainCanvas;
        c.program = gl::BuildProgram("canvas", gl::kCanvasVertex, gl::kCanvasFragment,
                                     textured ? "#define CANVAS_TEXTURED 1\n" : "");
        if (!c.program) return nullptr;
        c.size = u(c.program, "uCanvasSize");
        c.texture = u(c.program, "uTexture");
        c.uvScale = u(c.program, "uUvScale");
    }
    // One program for each shape, so the shape is chosen at compile time and not for each pixel.
    for (int shape = 0; shape < kEffectShapes; ++shape) {
        const GLuint e = gl::BuildProgram("effect", gl::kEffectVertex, gl::kEffectFragment,
                                          "#define EFFECT_SHAPE " + std::to_string(shape) + "\n");
        if (!e) return nullptr;
        p->effect[shape] = e;
        p->e[shape] = {u(e, "uView"),      u(e, "uProjection"), u(e, "uFogMode"),
                       u(e, "uFogLinear"), u(e, "uFogDensity"), u(e, "uFogColor")};
    }
    p->m = {u(p->mesh, "uView"),       u(p->mesh, "uProjection"), u(p->mesh, "uLightDirection"),
            u(p->mesh, "uLightColor"), u(p->mesh, "uAmbient"),    u(p->mesh, "uFogMode"),
            u(p->mesh, "uFogLinear"),  u(p->mesh, "uFogDensity"), u(p->mesh, "uFogColor"),
            u(p->mesh, "uGlow")};
    p->depthView = u(p->depth, "uView");
    p->depthProjection = u(p->depth, "uProjection");
    r->programs_ = std::move(p);

    // A single white pixel. It also serves as the marker for "no picture": DrawCanvasPieces
    // compares against it to choose the plain program.
    glGenTextures(1, &r->whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, r->whiteTexture_);
    const uint8_t white[4] = {255, 255, 255, 255};
    // Just the full-size level is given, while GL's default minifying filter expects smaller
    // copies as well; the filters set below are what make this texture complete.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // What pieces of one colour bind: the plain canvas program draws them without sampling it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenBuffers(1, &r->instanceVbo_);
    glGenVertexArrays(1, &r->effectVao_);
    glGenBuffers(1, &r->effectVbo_);
    glBindVertexArray(r->effectVao_);
    // An attribute pointer remembers the buffer bound at the time of the call, so the buffer must
    // be bound before the pointers are set. DrawView later refills the same buffer and the
    // pointers stay good.
    glBindBuffer(GL_ARRAY_BUFFER, r->effectVbo_);
    constexpr GLsizei effectStride = kEffectFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, effectStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, effectStride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, effectStride,
                          reinterpret_cast<void*>(7 * sizeof(float)));

    glGenVertexArrays(1, &r->canvasVao_);
    glGenBuffers(1, &r->canvasVbo_);
    glGenBuffers(1, &r->canvasEbo_);
    glBindVertexArray(r->canvasVao_);
    glBindBuffer(GL_ARRAY_BUFFER, r->canvasVbo_);
    // The element buffer binding is part of the vertex array, so this has to follow the bind of
    // canvasVao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r->canvasEbo_);
    // The offsets below count floats: 2 for the position, 2 for the texture coordinates, 4 for the
    // colour. A field added to CanvasVertex or padding in it would shift them, and stops the build
    // here.
    static_assert(sizeof(CanvasVertex) == 8 * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    // Leaves no vertex array bound, so that a later bind of an element buffer does not change the
    // canvas's.
    glBindVertexArray(0);
    return r;
}
GlRenderer::~GlRenderer() {
    // The entries delete their own GL objects, so the context must still be current when the
    // renderer goes.
    meshes_.clear();
    textures_.clear();
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &effectVbo_);
    glDeleteVertexArrays(1, &effectVao_);
    glDeleteBuffers(1, &canvasVbo_);
    glDeleteBuffers(1, &canvasEbo_);
    glDeleteVertexArrays(1, &canvasVao_);
}

// Starts a frame, clearing its rectangles to black. An empty `redraw` means the whole framebuffer,
// while a list whose rectangles all lie outside it leaves no clip, and then neither the scene nor
// the canvas is drawn.
void GlRenderer::BeginFrame(int width, int height, const Viewport& viewport,
                            const std::vector<PixelRect>& redraw) {
    // The clock for the lastUsed marks of meshes and textures. It moves on here and nowhere else,
    // so preparing a scene without beginning a frame ages nothing.
    ++frame_;
    stats_ = {};
    width_ = width;
    height_ = height;
    viewport_ = viewport;
    clips_.clear();
    for (const PixelRect& r : redraw) {
        // Cut to the framebuffer: a rectangle from -10 with width 30 becomes 0 with width 20. One
        // left without area is dropped.
        const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
        const int x1 = std::min(width, r.x + r.width), y1 = std::min(height, r.y + r.height);
        if (x1 > x0 && y1 > y0) clips_.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    if (redraw.empty()) clips_.push_back({0, 0, width, height});
    // Every draw of the frame stays in its rectangle: the scissor is on from here to the
    // frame's end.
    glEnable(GL_SCISSOR_TEST);
    // A clear ignores the viewport and obeys the scissor, so it is Scissor below that keeps the
    // clear to the rectangles. Everything outside them keeps its earlier pixels.
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    for (const PixelRect& c : clips_) {
        clip_ = c;
        Scissor({0, 0, width, height});
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // GL counts rows from the bottom.
    glViewport(viewport.x, height - viewport.y - viewport.height, viewport.width, viewport.height);
}

// Sets the scissor to the part of `r` inside clip_, so no caller can widen drawing beyond the
// current rectangle. clip_ must be set first, and a change of clip_ takes effect at the next call.
void GlRenderer::Scissor(const PixelRect& r) {
    const int x0 = std::max(r.x, clip_.x), y0 = std::max(r.y, clip_.y);
    const int x1 = std::min(r.x + r.width, clip_.x + clip_.width);
    const int y1 = std::min(r.y + r.height, clip_.y + clip_.height);
    // Rectangles that do not meet would give a negative size, which GL refuses as an error and so
    // keeps the old scissor. A size of 0 lets nothing through.
    const int w = std::max(0, x1 - x0), h = std::max(0, y1 - y0);
    glScissor(x0, height_ - y0 - h, w, h);  // GL counts rows from the bottom
}

// Gives the mesh's GPU copy, making it at first sight and refilling it when the mesh's version
// moved on. The pointer belongs to meshes_ and dies when EndFrame forgets the mesh.
GlRenderer::GpuMesh* GlRenderer::Upload(const Mesh& mesh) {
    auto& slot = meshes_[mesh.id()];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        slot->id = mesh.id();
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ebo);
        // The vertex array is bound first because it records the element buffer and the attribute
        // pointers that follow. Attributes 0 to 2 are position, normal and colour; DrawBatch sets
        // 3 to 10 for the instances.
        glBindVertexArray(slot->vao);
        glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ebo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 10 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 10 * sizeof(float),
                              reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 10 * sizeof(float),
                              reinterpret_cast<void*>(6 * sizeof(float)));
    }
    GpuMesh* g = slot.get();
    // Marked even when nothing is uploaded, since EndFrame goes by this to tell which meshes are
    // still in use.
    g->lastUsed = frame_;
    // Changed vertices or indices reach the GPU when the version changes with them; an edit under
    // the same version is not noticed.
    if (g->version != mesh.version()) {
        std::vector<float> data;
        data.reserve(mesh.vertices.size() * 10);
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            const Vector3& p = mesh.vertices[i];
            // Normals and colours may be fewer than the vertices: the rest get an upward normal
            // and the default colour, so each vertex still fills its 10 floats.
            Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : math::kUp;
            Color c = i < mesh.colors.size() ? mesh.colors[i] : Color{};
            data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
        }
        // Indices past the vertices would read out of bounds on the GPU: drop such triangles.
        std::vector<uint32_t> indices;
        indices.reserve(2 * mesh.indices.size());
        // Steps by whole triangles, so one or two indices left over at the end are ignored.
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            if (mesh.indices[t] < mesh.vertices.size() &&
                mesh.indices[t + 1] < mesh.vertices.size() &&
                mesh.indices[t + 2] < mesh.vertices.size()) {
                indices.insert(indices.end(), mesh.indices.begin() + static_cast<long>(t),
                               mesh.indices.begin() + static_cast<long>(t) + 3);
            }
        }
        glBindVertexArray(g->vao);
        glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                     data.data(), GL_STATIC_DRAW);
        const size_t count = indices.size();
        // May be 0 when no triangle was good; CollectMeshes then leaves the mesh out.
        g->indexCount = static_cast<GLsizei>(count);
        // Then the triangles again, last first: the colour pass draws them so (DrawView).
        indices.resize(2 * count);
        // Triangles A B C are stored as A B C C B A. The three corners within a triangle keep
        // their order, so the winding, and with it the culling of back faces, is the same in both
        // halves.
        for (size_t t = 0; t < count; t += 3)
            std::copy_n(indices.begin() + static_cast<long>(t), 3,
                        indices.end() - static_cast<long>(t) - 3);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
        g->boundsMin = mesh.boundsMin();
        g->boundsMax = mesh.boundsMax();
        g->version = mesh.version();
    }
    return g;
}

// Fills views_ and viewParts_ and returns a digest of the 3D view, without drawing.
// DrawPreparedScene draws what the last call left, so a scene that changed shows once this has run
// again.
uint64_t GlRenderer::PrepareScene(Scene& scene, const Viewport& viewport) {
    viewport_ = viewport;
    std::vector<Camera*> cameras;
    scene.ForEachOfType<Camera>([&](Camera& cam) {
        if (cam.isActiveAndEnabled()) cameras.push_back(&cam);
    });
    // Cameras draw from low depth to high, later ones over earlier ones. The sort is stable, so
    // cameras of equal depth keep the order the scene gives them from frame to frame.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    std::vector<Viewport> parts;
    for (Camera* cam : cameras) {
        const Viewport part = CameraPixels(viewport_, cam->rect);
        parts.push_back(part);
        // Set for every active camera before any projection is asked for below, and also for those
        // that end up not drawn. A part without height gets an aspect of 1 in place of a division
        // by zero.
        cam->pixelSize = {static_cast<float>(part.width), static_cast<float>(part.height)};
        cam->aspect = part.height > 0
                          ? static_cast<float>(part.width) / static_cast<float>(part.height)
                          : 1.0f;
    }
    // A camera over the whole viewport that clears to its colour paints over all the cameras
    // before it: those need not draw at all.
    size_t first = 0;
    // Searched from the last camera back, so the latest one that covers everything wins. If the
    // second of three cameras does, `first` is 1 and the first camera is neither collected nor
    // digested; if none does, it stays 0.
    for (size_t i = cameras.size(); i-- > 0;) {
        if (cameras[i]->clearFlags == Camera::ClearFlags::SolidColor &&
            cameras[i]->FillsViewport()) {
            first = i;
            break;
        }
    }
    // Gathered once for all cameras; CollectEffects then builds quads from the list for each view,
    // since they face the eye.
    FindEffects(scene);
    Light* light = nullptr;
    scene.ForEachOfType<Light>([&](Light& l) {
        // The first active light the scene gives is the one that counts. Without any, the colour
        // comes out black and the ambient light is all that is left.
        if (!light && l.isActiveAndEnabled()) light = &l;
    });
    const RenderSettings& rs = RenderSettings::Get();
    const RenderSettings::ResolvedFog fog = rs.Resolve();
    views_.clear();
    viewParts_.clear();
    Digest digest;
    for (size_t i = first; i < cameras.size(); ++i) {
        // A part without pixels makes no view, so views_ can be shorter than the camera list and
        // its indices do not match it.
        if (parts[i].width <= 0 || parts[i].height <= 0) continue;
        View& v = views_.emplace_back();
        Camera& camera = *cameras[i];
        v.camera = &camera;
        v.part = parts[i];
        v.clearFlags = static_cast<int>(camera.clearFlags);
        v.background = camera.backgroundColor;
        v.view = camera.worldToCameraMatrix();
        v.projection = camera.projectionMatrix();
        // A camera with its own light takes direction, colour and ambient from that and ignores
        // the scene's light. The fog is shared either way.
        if (const std::optional<Camera::OwnLight>& own = camera.ownLight) {
            v.lightDirection = glm::normalize(own->direction);
            v.lightColor = {own->color.r, own->color.g, own->color.b};
            v.ambient = {own->ambient.r, own->ambient.g, own->ambient.b};
        } else {
            v.lightDirection = light ? light->transform().forward() : Vector3(0, -1, 0);
            const Color lc = light ? light->color : Color{0, 0, 0, 1};
            const float li = light ? light->intensity : 0.0f;
            v.lightColor = {lc.r * li, lc.g * li, lc.b * li};
            v.ambient = {rs.ambientLight.r, rs.ambientLight.g, rs.ambientLight.b};
        }
        v.fog = fog;
        CollectMeshes(scene, v);
        CollectEffects(v);

        Digest vd;
        vd.Add(v.part.x);
        vd.Add(v.part.y);
        vd.Add(v.part.width);
        vd.Add(v.part.height);
        vd.Add(v.clearFlags);
        // The background counts where it is painted; with other clear flags a change of it alters
        // no pixel and should cause no redraw.
        if (camera.clearFlags == Camera::ClearFlags::SolidColor) vd.Add(v.background);
        vd.Add(v.view);
        vd.Add(v.projection);
        vd.Add(v.lightDirection);
        vd.Add(v.lightColor);
        vd.Add(v.ambient);
        vd.Add(v.fog.enabled);
        vd.Add(v.fog.mode);
        vd.Add(v.fog.scale);
        vd.Add(v.fog.offset);
        vd.Add(v.fog.density);
        vd.Add(v.fog.color);
        // A snapshot before any mesh goes in. If a later frame has the same setting but another
        // full digest, then just meshes or effects changed, and the damage can be narrowed to the
        // bounds of the items.
        const uint64_t setting = vd.value();
        AddEffectsItem(v);
        // The digest goes on from the setting over the batches and the raw floats of instances and
        // quads. A vertex edit shows through the mesh's version, a move or a new tint through the
        // instance data.
        for (const Batch& b : v.batches) {
            vd.Add(b.mesh->id);
            vd.Add(b.mesh->version);
            vd.Add(b.additive);
            vd.Add(b.mirrored);
            vd.Add(b.count);
        }
        vd.Bytes(v.instances.data(), v.instances.size() * sizeof(float));
        vd.Bytes(v.effects.data(), v.effects.size() * sizeof(float));
        viewParts_.push_back(
            {{v.part.x, v.part.y, v.part.width, v.part.height}, vd.value(), setting, v.items});
        digest.Add(vd.value());
    }
    digest.Add(views_.size());
    return digest.value();
}

// Turns the scene's meshes into the view's items, batches and instance floats. The steps build on
// one another: sort, group equal neighbours into batches, reverse the opaque batches, then write
// the floats in that final order.
void GlRenderer::CollectMeshes(Scene& scene, View& view) {
    struct Item {
        GpuMesh* mesh;
        bool additive;
        bool mirrored;
        float distance;
        Matrix4 model;
        Color tint;
        PixelRect bounds;
    };
    std::vector<Item> items;
    const Camera& camera = *view.camera;
    const Vector3 eye = camera.transform().position();
    const Matrix4 viewProjection = view.projection * view.view;
    scene.ForEachOfType<MeshRenderer>([&](MeshRenderer& r) {
        if (!r.isActiveAndEnabled()) return;
        auto* filter = r.gameObject().GetComponent<MeshFilter>();
        if (!filter || !filter->mesh || filter->mesh->indices.empty()) return;
        GpuMesh* g = Upload(*filter->mesh);
        if (g->indexCount == 0) return;
        Matrix4 model = r.transform().localToWorldMatrix();
        // The mesh's box in clip space: a box whose corners all lie beyond one side of the view
        // cannot show a single fragment.
        unsigned outsideAll = 0x3F;
        ScreenBounds bounds;
        for (int k = 0; k < 8; ++k) {
            // The three bits of `k` choose the larger or smaller end on each axis: k = 5 takes the
            // largest x, the smallest y and the largest z.
            Vector3 corner{k & 1 ? g->boundsMax.x : g->boundsMin.x,
                           k & 2 ? g->boundsMax.y : g->boundsMin.y,
                           k & 4 ? g->boundsMax.z : g->boundsMin.z};
            Vector4 clip = viewProjection * (model * Vector4(corner, 1));
            outsideAll &= OutsideOf(clip);
            bounds.Add(clip);
        }
        if (outsideAll) {
            ++stats_.culled;
            return;
        }
        // A negative determinant means the model matrix turns the mesh inside out, as a scale of
        // -1 on one axis does. Its triangles then wind the other way, and it needs a batch of its
        // own.
        bool mirrored = glm::determinant(glm::mat3(model)) < 0;
        Color tint = r.sharedMaterial ? r.sharedMaterial->color() : Color{};
        bool additive = r.sharedMaterial && r.sharedMaterial->blend == Material::Blend::Additive;
        // Measured to the object's origin and not to its nearest surface. It settles the order
        // within a batch, not which surface hides which; the depth test does that.
        float distance = glm::distance(Vector3(model[3]), eye);
        items.push_back({g, additive, mirrored, distance, model, tint, bounds.In(view.part)});
    });
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // Light adds itself over the opaque surfaces, so those come first.
        if (a.additive != b.additive) return a.additive < b.additive;
        // By mesh as made, so that where faces of two meshes are exactly coplanar the same one
        // wins every frame and every run: the one made first.
        if (a.mesh != b.mesh) return a.mesh->id < b.mesh->id;
        if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
        // Near to far: of exactly coplanar instances the nearest one wins.
        return a.distance < b.distance;
    });
    view.batches.clear();
    view.items.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        // What makes this mesh look as it does, apart from the camera and light. FrameDamage
        // compares the items of two frames, so anything new that affects a mesh's look has to go
        // in here and into the view's digest.
        Digest d;
        d.Add(it.mesh->id);
        d.Add(it.mesh->version);
        d.Add(it.additive);
        d.Add(it.model);
        d.Add(it.tint);
        view.items.push_back({d.value(), it.bounds});
        // The sort put equal mesh, blending and winding side by side, so comparing with the last
        // batch is enough. Each batch is a range of `items` and later of the instance data.
        if (view.batches.empty() || view.batches.back().mesh != it.mesh ||
            view.batches.back().additive != it.additive ||
            view.batches.back().mirrored != it.mirrored) {
            view.batches.push_back({it.mesh, it.additive, it.mirrored, i, 0});
        }
        ++view.batches.back().count;
    }
    // The opaque batches' colour is drawn in reverse, instances included (DrawView).
    for (const Batch& b : view.batches) {
        // Reverses within a batch, so its first and count stay right. Near to far a1, a2 is stored
        // as a2, a1, and a1 is then drawn last and wins at equal depth. This has to come before
        // the instances are written.
        if (!b.additive) {
            const auto first = items.begin() + static_cast<long>(b.first);
            std::reverse(first, first + static_cast<long>(b.count));
        }
    }
    view.instances.clear();
    for (const Item& it : items) {
        const float* m = glm::value_ptr(it.model);
        view.instances.insert(view.instances.end(), m, m + 16);
        view.instances.insert(view.instances.end(), {it.tint.r, it.tint.g, it.tint.b, it.tint.a});
        // The inverse transpose keeps normals square to their surface when the scale differs
        // between axes; the model matrix itself would tilt them.
        glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(it.model)));
        const float* n = glm::value_ptr(normal);
        view.instances.insert(view.instances.end(), n, n + 9);
    }
}

// Draws the prepared views once for each rectangle of the frame, cutting the work down to the
// cameras that can show in it. It needs BeginFrame for clips_ and PrepareScene for views_.
void GlRenderer::DrawPreparedScene() {
    for (const PixelRect& c : clips_) {
        clip_ = c;
        auto touchesClip = [&](const Viewport& part) {
            return part.x < c.x + c.width && c.x < part.x + part.width && part.y < c.y + c.height &&
                   c.y < part.y + part.height;
        };
        // A camera that clears its part to its colour paints over every camera before it there:
        // when the rectangle lies in such a part, the cameras before it need not draw.
        size_t from = 0;
        // Like the search in PrepareScene, but for one small rectangle: a camera that fills half
        // the window hides the ones before it for a rectangle lying wholly in that half.
        for (size_t i = views_.size(); i-- > 0;) {
            const View& v = views_[i];
            const bool holdsClip = v.part.x <= c.x && v.part.y <= c.y &&
                                   c.x + c.width <= v.part.x + v.part.width &&
                                   c.y + c.height <= v.part.y + v.part.height;
            if (v.clearFlags == static_cast<int>(Camera::ClearFlags::SolidColor) && holdsClip) {
                from = i;
                break;
            }
        }
        for (size_t i = from; i < views_.size(); ++i) {
            if (touchesClip(views_[i].part)) DrawView(views_[i]);
        }
    }
    // The canvas draws over the whole viewport again.
    glViewport(viewport_.x, height_ - viewport_.y - viewport_.height, viewport_.width,
               viewport_.height);
}

// Draws one view into the current clip_. It runs again for each rectangle the view touches, so the
// camera and draw counts in stats_ go up each time.
void GlRenderer::DrawView(const View& v) {
    ++stats_.cameras;
    // Each camera draws in its part of the viewport; GL counts rows from the bottom.
    glViewport(v.part.x, height_ - v.part.y - v.part.height, v.part.width, v.part.height);
    // The clear is not held by the viewport, so the scissor has to keep it to this camera's part;
    // otherwise it would wipe the neighbouring cameras.
    Scissor({v.part.x, v.part.y, v.part.width, v.part.height});
    if (v.clearFlags == static_cast<int>(Camera::ClearFlags::SolidColor)) {
        const Color& bg = v.background;
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (v.clearFlags == static_cast<int>(Camera::ClearFlags::Depth)) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // Back to the clip rectangle alone: triangles are already cut to the camera's part by the
    // viewport.
    Scissor({0, 0, width_, height_});

    const Programs& p = *programs_;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.instances.size() * sizeof(float)),
                 v.instances.data(), GL_STREAM_DRAW);
    // CollectMeshes sorts additive batches last, so this splits the list in two: opaque before it,
    // additive from it on.
    const auto firstAdditive =
        std::find_if(v.batches.begin(), v.batches.end(), [](const Batch& b) { return b.additive; });

    // The opaque surfaces in two passes, so that each pixel is shaded once, by its nearest
    // surface, however the meshes overlap on the screen. First the depth alone: the nearest
    // depth of every pixel, whatever the order. Then the colour where a surface lies at that
    // depth, in the reverse of the order the batches and their instances were sorted in (they
    // are stored reversed, and each mesh's triangles are kept in both orders): of surfaces at
    // equal depths the one first in order is drawn last and shows, as in a single pass in order
    // that keeps the first of equal depths.
    glUseProgram(p.depth);
    glUniformMatrix4fv(p.depthView, 1, GL_FALSE, glm::value_ptr(v.view));
    glUniformMatrix4fv(p.depthProjection, 1, GL_FALSE, glm::value_ptr(v.projection));
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    for (auto b = v.batches.begin(); b != firstAdditive; ++b)
        DrawBatch(*b, Order::AsSorted);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    glUseProgram(p.mesh);
    glUniformMatrix4fv(p.m.view, 1, GL_FALSE, glm::value_ptr(v.view));
    glUniformMatrix4fv(p.m.projection, 1, GL_FALSE, glm::value_ptr(v.projection));
    glUniform3f(p.m.lightDirection, v.lightDirection.x, v.lightDirection.y, v.lightDirection.z);
    glUniform3f(p.m.lightColor, v.lightColor.x, v.lightColor.y, v.lightColor.z);
    glUniform3f(p.m.ambient, v.ambient.x, v.ambient.y, v.ambient.z);
    SetFog(p.m, v.fog);
    glUniform1i(p.m.glow, 0);
    // Lets a surface through at the depth already stored. Depth writes are off, as the nearest
    // depth is known, and among equal surfaces the last one drawn stays.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // With batches A and B sorted in that order, B is drawn first and A over it. Together with the
    // reversed instances and triangles, the whole sequence runs exactly backwards.
    for (auto b = std::make_reverse_iterator(firstAdditive); b != v.batches.rend(); ++b) {
        DrawBatch(*b, Order::Reversed);
        CountDraw(*b);
    }

    // Additive batches come last: light that adds and hides nothing.
    glDepthFunc(GL_LESS);
    glUniform1i(p.m.glow, 1);
    glEnable(GL_BLEND);
    // Adds the colour in full and leaves the framebuffer's alpha as it was.
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    for (auto b = firstAdditive; b != v.batches.end(); ++b) {
        DrawBatch(*b, Order::AsSorted);
        CountDraw(*b);
    }
    glFrontFace(GL_CCW);
    // Has to be on again before the next view: GL's depth clear obeys this mask and would
    // otherwise clear nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    if (v.effects.empty()) return;
    // Quads are drawn from both sides, as a trail's ribbon can turn its back to the camera. The
    // depth test stays on, so meshes still hide effects, but effects write no depth and blend over
    // one another.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.effects.size() * sizeof(float)),
                 v.effects.data(), GL_STREAM_DRAW);
    // In the order pushed, each run with its shape's program.
    std::array<bool, kEffectShapes> ready{};
    for (const EffectRun& run : v.effectRuns) {
        glUseProgram(p.effect[run.shape]);
        // Uniforms belong to a program and survive a switch to another, so each shape's are set
        // once for this view, even if its runs come up many times.
        if (!ready[run.shape]) {
            ready[run.shape] = true;
            const EffectUniforms& e = p.e[run.shape];
            glUniformMatrix4fv(e.view, 1, GL_FALSE, glm::value_ptr(v.view));
            glUniformMatrix4fv(e.projection, 1, GL_FALSE, glm::value_ptr(v.projection));
            SetFog(e, v.fog);
        }
        glDrawArrays(GL_TRIANGLES, run.firstVertex, run.vertexCount);
        ++stats_.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Lists the active effects, particles and trails, as one sequence. The pointers are borrowed from
// the scene and used by CollectEffects within the same PrepareScene.
void GlRenderer::FindEffects(Scene& scene) {
    // Each kind in the order made; both together in that order too, as they draw blended over
    // one another.
    effectSources_.clear();
    scene.ForEachOfType<ParticleSystem>([&](ParticleSystem& ps) {
        if (ps.isActiveAndEnabled()) effectSources_.push_back({&ps, nullptr});
    });
    const size_t particles = effectSources_.size();
    scene.ForEachOfType<TrailRenderer>([&](TrailRenderer& tr) {
        if (tr.isActiveAndEnabled()) effectSources_.push_back({nullptr, &tr});
    });
    auto made = [](const EffectSource& e) {
        return e.particles ? e.particles->creationOrder() : e.trail->creationOrder();
    };
    // Merging works because each half is already in creation order; the two halves would otherwise
    // need a full sort. With particles made 1st and 4th and a trail made 2nd, the result is
    // particles, trail, particles.
    std::inplace_merge(
        effectSources_.begin(), effectSources_.begin() + static_cast<long>(particles),
        effectSources_.end(),
        [&](const EffectSource& a, const EffectSource& b) { return made(a) < made(b); });
}

// Draws all instances of a batch in one call with whatever program, depth and blend state the
// caller set. The instance floats of the whole view must already be in instanceVbo_.
void GlRenderer::DrawBatch(const Batch& b, Order order) {
    glBindVertexArray(b.mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    constexpr GLsizei stride = kInstanceFloats * sizeof(float);
    for (GLuint col = 0; col < 8; ++col) {
        // Four columns of the matrix and the colour (4 floats), three of the normal matrix.
        GLint width = col < 5 ? 4 : 3;
        // In floats from the start of an instance: matrix columns at 0, 4, 8 and 12, the colour at
        // 16, the normal matrix at 20, 23 and 26, ending at 29.
        size_t offset = col < 5 ? col * 4 : 20 + (col - 5) * 3;
        glEnableVertexAttribArray(3 + col);
        // Starts the attributes at the batch's first instance, so the draw can count from 0. With
        // `first` at 2, they begin 2 * 29 * 4 = 232 bytes in. They are set at every draw because
        // the mesh's vertex array keeps those of its last batch.
        glVertexAttribPointer(
            3 + col, width, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>((b.first * kInstanceFloats + offset) * sizeof(float)));
        glVertexAttribDivisor(3 + col, 1);
    }
    // Mirrored objects wind the other way.
    glFrontFace(b.mirrored ? GL_CCW : GL_CW);
    // The second half of the index buffer holds the same triangles last first (Upload).
    const size_t firstIndex = order == Order::Reversed ? b.mesh->indexCount : 0;
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)),
                            static_cast<GLsizei>(b.count));
}

// Kept apart from DrawBatch so that the depth pass is not counted: an opaque batch draws twice but
// shows up once. A mesh of 36 indices with 5 instances adds 60 triangles.
void GlRenderer::CountDraw(const Batch& b) {
    ++stats_.drawCalls;
    stats_.triangles += b.mesh->indexCount / 3 * static_cast<int>(b.count);
}

// Builds the view's quads anew for its own camera, in the order FindEffects set. That order is the
// blending order, so it must not be sorted by shape to get fewer runs.
void GlRenderer::CollectEffects(View& view) {
    std::vector<float>& out = view.effects;
    std::vector<EffectRun>& runs = view.effectRuns;
    out.clear();
    runs.clear();
    const Camera& camera = *view.camera;
    Vector3 right = camera.transform().right();
    Vector3 up = camera.transform().up();
    Vector3 eye = camera.transform().position();
    for (const EffectSource& source : effectSources_) {
        if (ParticleSystem* ps = source.particles) {
            for (const auto& particle : ps->particles()) {
                PushParticle(out, runs, *ps, particle, right, up, eye);
            }
        } else if (TrailRenderer* tr = source.trail) {
            // Points on top of each other (the head just left behind) make no segment.
            trailPoints_.clear();
            for (const auto& q : tr->points()) {
                if (trailPoints_.empty() ||
                    glm::distance(trailPoints_.back().position, q.position) > 1e-5f) {
                    trailPoints_.push_back(q);
                }
            }
            const auto& pts = trailPoints_;
            size_t n = pts.size();
            // A ribbon needs two points, and the division by n - 1 below relies on it.
            if (n < 2) continue;
            // Newest point last; t runs 0 (newest) to 1 (oldest).
            auto sideAt = [&](size_t i) {
                Vector3 dir =
                    pts[std::min(i + 1, n - 1)].position - pts[i == 0 ? 0 : i - 1].position;
                Vector3 normal = tr->alignment == TrailRenderer::Alignment::Flat
                                     ? math::kUp
                                     : eye - pts[i].position;
                Vector3 side = glm::cross(dir, normal);
                float len = glm::length(side);
                // A direction parallel to the normal gives no side; the camera's right is used
                // then, in place of a division by nearly zero.
                return len > 1e-6f ? side / len : right;
            };
            for (size_t i = 0; i + 1 < n; ++i) {
                // With 5 points the first segment runs from 1 to 0.75 and the last from 0.25 to 0,
                // so width and colour follow the point's place in the list, not its distance along
                // the trail.
                float t0 = 1.0f - static_cast<float>(i) / static_cast<float>(n - 1);
                float t1 = 1.0f - static_cast<float>(i + 1) / static_cast<float>(n - 1);
                Vector3 s0 = sideAt(i) * (tr->WidthAt(t0) * 0.5f);
                Vector3 s1 = sideAt(i + 1) * (tr->WidthAt(t1) * 0.5f);
                Vector3 a = pts[i].position, b = pts[i + 1].position;
                Color c0 = tr->ColorAt(t0), c1 = tr->ColorAt(t1);
                // Across the ribbon the colour is the same, and along it blends from c0 to c1.
                // Corners and colours must keep the same order.
                PushEffectQuad(out, runs, {a - s0, b - s1, b + s1, a + s0}, {c0, c1, c1, c0});
            }
        }
    }
}

// Finds or makes the texture for a picture and uploads its pixels if they are new. Without a key,
// pixels or size it gives the white texture, which it does not bind; the caller binds the result
// itself.
unsigned GlRenderer::TextureFor(const CanvasTexture& t) {
    if (t.key == 0 || !t.rgba || t.width <= 0 || t.height <= 0) return whiteTexture_;
    auto& slot = textures_[t.key];
    if (!slot) {
        slot = std::make_unique<GpuTexture>();
        glGenTextures(1, &slot->id);
        glBindTexture(GL_TEXTURE_2D, slot->id);
        // Sampling is set when the entry is made, so a key keeps the filters and wrap it was first
        // seen with for as long as it stays cached.
        SetSampling(t.sampling);
        slot->mipmapped = t.sampling.filterMode == FilterMode::Trilinear;
        slot->version = t.version + 1;  // forces the first upload
    }
    slot->lastUsed = frame_;
    glBindTexture(GL_TEXTURE_2D, slot->id);
    if (slot->version != t.version || slot->width != t.width || slot->height != t.height) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.rgba);
        // The smaller copies come from the full picture, so without this they would still show the
        // earlier one.
        if (slot->mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
        slot->version = t.version;
        slot->width = t.width;
        slot->height = t.height;
    }
    return slot->id;
}

// Limits drawing to a draw's clip, given in canvas units, or to the whole viewport when there is
// none. The canvas sizes must not be zero, which DrawCanvas has checked.
void GlRenderer::ScissorCanvas(const CanvasRect* clip, float canvasW, float canvasH) {
    int x = viewport_.x, y = viewport_.y, w = viewport_.width, h = viewport_.height;
    if (clip) {
        float sx = static_cast<float>(viewport_.width) / canvasW;
        float sy = static_cast<float>(viewport_.height) / canvasH;
        // Rounded outward, so a pixel partly inside the clip is kept. With 2 pixels to a unit and
        // a viewport at 100, a clip from 10.25 to 30.25 covers pixels 120 to 161.
        int cx0 = viewport_.x + static_cast<int>(std::floor(clip->x * sx));
        int cy0 = viewport_.y + static_cast<int>(std::floor(clip->y * sy));
        int cx1 = viewport_.x + static_cast<int>(std::ceil((clip->x + clip->width) * sx));
        int cy1 = viewport_.y + static_cast<int>(std::ceil((clip->y + clip->height) * sy));
        int x0 = std::max(x, cx0), y0 = std::max(y, cy0);
        int x1 = std::min(x + w, cx1), y1 = std::min(y + h, cy1);
        x = x0;
        y = y0;
        w = std::max(0, x1 - x0);
        h = std::max(0, y1 - y0);
    }
    Scissor({x, y, w, h});
}

// Draws the pieces from `firstPiece` on over the scene, in batch order and without depth. The
// buffers are sent once and then drawn from for each rectangle.
void GlRenderer::DrawCanvas(const CanvasBatch& batch, size_t firstPiece) {
    if (batch.indices().empty() || batch.width <= 0 || batch.height <= 0) return;
    const auto& pieces = batch.pieces();
    if (firstPiece >= pieces.size()) return;
    const Programs& p = *programs_;
    // Both programs are set up ahead, since DrawCanvasPieces switches between them as pictured and
    // plain pieces alternate.
    for (const Programs::Canvas* c : {&p.plainCanvas, &p.canvas}) {
        glUseProgram(c->program);
        glUniform2f(c->size, batch.width, batch.height);
        glUniform1i(c->texture, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(canvasVao_);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(CanvasVertex)),
                 batch.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, canvasEbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batch.indices().size() * sizeof(uint32_t)),
                 batch.indices().data(), GL_STREAM_DRAW);
    // Whether a piece can touch a pixel of the frame's clip: its pixels lie in its bounds.
    const float sx = static_cast<float>(viewport_.width) / batch.width;
    const float sy = static_cast<float>(viewport_.height) / batch.height;
    // Reads clip_ at the time it is called, so this one test follows the loop below from rectangle
    // to rectangle. Bounds are rounded outward, and a piece that merely shares an edge with the
    // clip does not touch it.
    auto touchesClip = [&](const CanvasBatch::Piece& piece) {
        const CanvasRect b = batch.BoundsOf(piece);
        return std::floor(viewport_.x + b.x * sx) < clip_.x + clip_.width &&
               std::ceil(viewport_.x + (b.x + b.width) * sx) > clip_.x &&
               std::floor(viewport_.y + b.y * sy) < clip_.y + clip_.height &&
               std::ceil(viewport_.y + (b.y + b.height) * sy) > clip_.y;
    };
    for (const PixelRect& c : clips_) {
        clip_ = c;
        DrawCanvasPieces(batch, firstPiece, touchesClip);
    }
    Scissor({0, 0, width_, height_});
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

// Draws the pieces touching clip_, joining neighbours into runs to save calls. Batch order is kept
// throughout, as the pieces blend over one another.
void GlRenderer::DrawCanvasPieces(const CanvasBatch& batch, size_t firstPiece,
                                  const std::function<bool(const CanvasBatch::Piece&)>& touches) {
    const Programs& p = *programs_;
    const auto& pieces = batch.pieces();
    // One draw call for each run of pieces of one draw that can touch the clip, from
    // `firstPiece` on (the ones before it are hidden).
    int bound = -1;
    // Draws the indices from `start` up to `end`. An empty range does nothing, so the first run
    // can start out empty and needs no special case.
    auto flush = [&](uint32_t draw, uint32_t start, uint32_t end) {
        if (end <= start) return;
        const CanvasBatch::Draw& d = batch.draws()[draw];
        // Nothing is bound at the start of each call, so the first draw in every rectangle sets
        // the scissor again. Carrying the old one over would leave drawing held to the previous
        // rectangle.
        if (bound != static_cast<int>(draw)) {
            bound = static_cast<int>(draw);
            const unsigned texture = TextureFor(d.texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            const Programs::Canvas& c = texture == whiteTexture_ ? p.plainCanvas : p.canvas;
            glUseProgram(c.program);
            // Coordinates given in pixels are scaled to the 0 to 1 that GL samples with: 64 in a
            // picture 256 wide becomes 0.25. Others pass through unchanged.
            bool texels = d.texture.pixelUv && d.texture.width > 0 && d.texture.height > 0;
            glUniform2f(c.uvScale, texels ? 1.0f / static_cast<float>(d.texture.width) : 1.0f,
                        texels ? 1.0f / static_cast<float>(d.texture.height) : 1.0f);
            ScissorCanvas(d.clip ? &*d.clip : nullptr, batch.width, batch.height);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - start), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(start) * 4));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>((end - start) / 3);
    };
    uint32_t runDraw = pieces[firstPiece].draw, runStart = pieces[firstPiece].firstIndex;
    uint32_t runEnd = runStart;
    for (size_t i = firstPiece; i < pieces.size(); ++i) {
        const CanvasBatch::Piece& piece = pieces[i];
        if (!touches(piece)) continue;
        // A run goes on while the draw is the same and the indices follow on directly. Pieces at 0
        // to 6, 6 to 12 and 12 to 18 make one call; if the middle one misses the clip, they make
        // two.
        if (piece.draw != runDraw || piece.firstIndex != runEnd) {
            flush(runDraw, runStart, runEnd);
            runDraw = piece.draw;
            runStart = piece.firstIndex;
        }
        runEnd = piece.firstIndex + piece.indexCount;
    }
    // The loop draws a run when the next one starts, so the last is still waiting here.
    flush(runDraw, runStart, runEnd);
}

// Ends what BeginFrame started. It has to run before the window's buffers are swapped, as a
// capture reads the back buffer, which GL does not keep through a swap.
void GlRenderer::EndFrame() {
    ScreenCapture::FrameDrawn([this] { return ReadPixels(); });
    glDisable(GL_SCISSOR_TEST);
    // Erasing an entry deletes its GL objects. lastUsed is never ahead of frame_, so the unsigned
    // difference does not wrap around.
    std::erase_if(
        meshes_, [&](const auto& kv) { return frame_ - kv.second->lastUsed > kForgetAfterFrames; });
    std::erase_if(textures_, [&](const auto& kv) {
        return frame_ - kv.second->lastUsed > kForgetAfterFrames;
    });
    stats_.cachedMeshes = meshes_.size();
    stats_.cachedTextures = textures_.size();
}

// Waits until the GPU has done everything asked of it so far, which stalls the caller.
void GlRenderer::Finish() {
    glFinish();
}

// Copies the back buffer as it stands, all of it and not just the redrawn rectangles, since the
// scissor does not limit reading. It waits for the GPU to finish drawing.
Bitmap GlRenderer::ReadPixels() const {
    Bitmap img(width_, height_);
    if (img.empty()) return img;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // GL gives the bottom row first, while the bitmap has its top row first.
    img.FlipVertically();
    // Blending leaves varying alpha behind in the framebuffer, so each fourth byte, at 3, 7, 11
    // and on, is set to opaque.
    for (size_t i = 3; i < img.rgba.size(); i += 4)
        img.rgba[i] = 255;
    return img;
}

}  // namespace engine
