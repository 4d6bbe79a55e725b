#pragma once

#include <string>

namespace engine::gl {

// Compiles and links a vertex and a fragment shader, each after the version line and `defines`
// (lines of #define); 0 (and a log line) on failure.
unsigned BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                      const std::string& defines = {});

// Lit meshes with vertex colours, a material tint and fog.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The depth of the meshes alone: the same positions as the mesh program, no colour.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// Unlit coloured triangles in world space with fog: particles and trails, built for one shape
// (EFFECT_SHAPE).
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
// The canvas: tinted triangles in canvas pixels, textured with CANVAS_TEXTURED 1.
extern const char* const kCanvasVertex;
extern const char* const kCanvasFragment;

}  // namespace engine::gl
