/*
 * Turns GLSL text into linked OpenGL programs and holds the shader sources for meshes, a
 * depth-only pass, effects and the canvas. BuildProgram compiles a vertex and a fragment source
 * through Compile, links them and hands the caller a program id, or 0 after logging the reason.
 * One source can yield several programs, because the caller's defines are placed ahead of it and
 * pick branches such as EFFECT_SHAPE or CANVAS_TEXTURED. Nothing is cached here, and a GL context
 * must be current for every build.
 */
#include "engine/render/GlShaders.h"

#include <epoxy/gl.h>

#include "engine/base/Log.h"

namespace engine::gl {
namespace {

GLuint Compile(const char* name, GLenum type, const char* source, const std::string& defines) {
    GLuint s = glCreateShader(type);
    // GLSL wants #version before anything else, and the defines must precede the source for its
    // #if lines to see them. The pieces are joined with nothing between them, so a non-empty
    // `defines` has to end in a newline, as in "#define EFFECT_SHAPE 2\n"; otherwise the source's
    // first line becomes part of the macro.
    const char* parts[] = {"#version 330 core\n", defines.c_str(), source};
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer driver message is cut to 2047 characters and its terminator.
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("Renderer: shader ") + name + " does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Fog shared by the mesh and effect shaders: mode 0 none, 1 linear, 2 exp, 3 exp squared.
#define ZORVAN_FOG_GLSL                                                           \
    "uniform int uFogMode;\n"                                                     \
    "uniform vec2 uFogLinear;\n"                                                  \
    "uniform float uFogDensity;\n"                                                \
    "uniform vec3 uFogColor;\n"                                                   \
    "float fogFactor(float d) {\n"                                                \
    "  float f = 1.0;\n"                                                          \
    "  if (uFogMode == 1) f = uFogLinear.x * d + uFogLinear.y;\n"                 \
    "  else if (uFogMode == 2) f = exp(-uFogDensity * d);\n"                      \
    "  else if (uFogMode == 3) { float e = uFogDensity * d; f = exp(-e * e); }\n" \
    "  return clamp(f, 0.0, 1.0);\n"                                              \
    "}\n"                                                                         \
    "vec3 applyFog(vec3 c, float d) { return mix(uFogColor, c, fogFactor(d)); }\n"

}  // namespace

// Returns a program the caller owns and must delete, or 0 when a stage fails to compile or the
// link fails. Both stages get the same defines and are compiled before either is checked, so one
// run logs the errors of both.
unsigned BuildProgram(const char* name, const char* vs, const char* fs,
                      const std::string& defines) {
    GLuint v = Compile(name, GL_VERTEX_SHADER, vs, defines);
    GLuint f = Compile(name, GL_FRAGMENT_SHADER, fs, defines);
    if (!v || !f) {
        // One stage may have compiled although the other failed; with no program to hold it, it
        // would leak.
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it: GL frees it together with the program, so this
    // covers the failed link below too.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(std::string("Renderer: shader ") + name + " does not link: " + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// A mat4 attribute takes four locations, so aModel fills 3 to 6 and aTint starts at 7. vDepth is
// positive in front of the camera, which looks down negative z in view space, and feeds the fog. A
// change to how gl_Position is worked out must be made in kDepthVertex as well.
const char* const kMeshVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
// Per instance: the object's matrix and its material colour.
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec3 aNormal0;  // columns of the normal matrix
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
uniform mat4 uView;
uniform mat4 uProjection;
out vec3 vNormal;
out vec4 vColor;
out float vDepth;
void main() {
  vec4 view = uView * (aModel * vec4(aPosition, 1.0));
  vDepth = -view.z;
  vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
  vColor = aColor * aTint;
  gl_Position = uProjection * view;
}
)";

// A fog factor of 1 leaves the colour clear and 0 gives pure fog colour: with uFogLinear (-0.01,
// 1.5), depth 50 gives 1, depth 100 gives 0.5 and depth 150 gives 0. Glow is scaled by the factor
// instead of mixed, since mixing would add the fog colour to what is already there. Interpolation
// shortens normals, hence the normalize; uLightDirection is used as given and must have unit
// length.
const char* const kMeshFragment = ZORVAN_FOG_GLSL R"(
in vec3 vNormal;
in vec4 vColor;
in float vDepth;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uGlow;  // additive light: unlit, its alpha scales what it adds, fading in the fog
out vec4 fragColor;
void main() {
  if (uGlow == 1) {
    fragColor = vec4(vColor.rgb * vColor.a * fogFactor(vDepth), 1.0);
    return;
  }
  vec4 albedo = vColor;
  float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
  vec3 lit = albedo.rgb * (uAmbient + uLightColor * diffuse);
  fragColor = vec4(applyFog(lit, vDepth), albedo.a);
}
)";

// Its positions are worked out exactly as kMeshVertex works them out, so that the depths match.
const char* const kDepthVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uView;
uniform mat4 uProjection;
void main() {
  vec4 view = uView * (aModel * vec4(aPosition, 1.0));
  gl_Position = uProjection * view;
}
)";

// No colour output is needed: depth comes from gl_Position alone.
const char* const kDepthFragment = R"(void main() {}
)";

// Positions are already in world space, so no model matrix is applied. vCorner is interpolated
// over the triangle and tells the fragment shader how far a pixel lies from the shape's centre:
// for the soft puff, (0.5, 0) gives 0.75 squared, about 0.56, while (1, 1) clamps to 0 and is
// discarded.
const char* const kEffectVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aShape;  // corner of the shape (-1..1) and its kind
uniform mat4 uView;
uniform mat4 uProjection;
out vec4 vColor;
out vec2 vCorner;
out float vDepth;
void main() {
  vec4 view = uView * vec4(aPosition, 1.0);
  vDepth = -view.z;
  vColor = aColor;
  vCorner = aShape.xy;
  gl_Position = uProjection * view;
}
)";

// EFFECT_SHAPE: 0 solid, 1 a soft round puff, 2 a streak (x across, y along), 3 a six-armed
// flake. One program for each, so that a pixel works out only its own shape.
const char* const kEffectFragment = ZORVAN_FOG_GLSL R"(
in vec4 vColor;
in vec2 vCorner;
in float vDepth;
out vec4 fragColor;
float coverage() {
#if EFFECT_SHAPE == 1
  float r = length(vCorner);
  float s = clamp(1.0 - r * r, 0.0, 1.0);
  return s * s;
#elif EFFECT_SHAPE == 2
  float across = clamp(1.0 - abs(vCorner.x), 0.0, 1.0);
  return across * (1.0 - smoothstep(0.4, 1.0, abs(vCorner.y)));
#elif EFFECT_SHAPE == 3
  float r = length(vCorner);
  const float sixth = 1.04719755;
  float sector = mod(atan(vCorner.y, vCorner.x) + sixth * 0.5, sixth) - sixth * 0.5;
  float arm = (1.0 - smoothstep(0.1, 0.22, r * abs(sin(sector)))) *
              (1.0 - smoothstep(0.8, 1.0, r));
  return max(arm, 1.0 - smoothstep(0.25, 0.42, r));
#else
  return 1.0;
#endif
}
void main() {
  float a = vColor.a * coverage();
  if (a < 0.004) discard;
  fragColor = vec4(applyFog(vColor.rgb, vDepth), a);
}
)";

// Maps canvas units, with y running down from the top left, to clip space, where y runs up. On an
// 800 x 600 canvas (0, 0) becomes (-1, 1) and (400, 150) becomes (0, 0.5). Every vertex gets depth
// 0, so depth cannot order overlapping pieces; the order of drawing does.
const char* const kCanvasVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uCanvasSize;
uniform vec2 uUvScale;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv * uUvScale;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uCanvasSize.x * 2.0 - 1.0,
                     1.0 - aPosition.y / uCanvasSize.y * 2.0, 0.0, 1.0);
}
)";

// CANVAS_TEXTURED 0 leaves out the sampling, for pieces of one colour: every sample of the
// plain white texture is exactly 1.
const char* const kCanvasFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#if CANVAS_TEXTURED
  fragColor = texture(uTexture, vUv) * vColor;
#else
  fragColor = vColor;
#endif
}
)";

}  // namespace engine::gl
