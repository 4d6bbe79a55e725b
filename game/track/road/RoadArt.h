#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Math.h"

namespace game::road_art {

// The race world's colours.
namespace palette {
inline const engine::Color kRoadTop = engine::Color::FromHex(0xDADDE3);
inline const engine::Color kRoadSide = engine::Color::FromHex(0x8D95A3);
inline const engine::Color kShoulder = engine::Color::FromHex(0xAEB5C0);
inline const engine::Color kCentreLine = engine::Color::FromHex(0xC9CED6);
inline const engine::Color kWhite = engine::Color::FromHex(0xFFFFFF);
inline const engine::Color kRed = engine::Color::FromHex(0xE63946);
inline const engine::Color kDark = engine::Color::FromHex(0x1D2A3A);
inline const engine::Color kOrange = engine::Color::FromHex(0xFF9F1C);
inline const engine::Color kYellow = engine::Color::FromHex(0xFFD60A);
inline const engine::Color kStripPlate = engine::Color::FromHex(0x2B2D42);
inline const engine::Color kTrunk = engine::Color::FromHex(0x7A5230);
inline const engine::Color kGrass = engine::Color::FromHex(0x86C66C);
inline const engine::Color kGrassSide = engine::Color::FromHex(0x5E9650);
}  // namespace palette

// Appends an axis-aligned block from `min` to `max` whose top face has `top` and whose other
// faces have `side`.
void AddBlock(engine::Mesh& mesh, const engine::Vector3& min, const engine::Vector3& max,
              const engine::Color& top, const engine::Color& side);
inline void AddBlock(engine::Mesh& mesh, const engine::Vector3& min, const engine::Vector3& max,
                     const engine::Color& color) {
    AddBlock(mesh, min, max, color, color);
}

// Appends a flat face at height `y` from (x0, z0) to (x1, z1), facing up: markings painted on
// a surface, which only show from above.
void AddTopQuad(engine::Mesh& mesh, float x0, float z0, float x1, float z1, float y,
                const engine::Color& color);

// Appends a face cut into `count` equal parts along x (axis 0) or z (axis 2) in alternating
// colours, `first` first: kerbs.
void AddStripedQuad(engine::Mesh& mesh, const engine::Vector3& min, const engine::Vector3& max,
                    int axis, int count, const engine::Color& first, const engine::Color& second);

// Appends a block cut into `count` equal parts along x (axis 0) or z (axis 2) in alternating
// colours, `first` first: kerbs and striped walls.
void AddStripedBlock(engine::Mesh& mesh, const engine::Vector3& min, const engine::Vector3& max,
                     int axis, int count, const engine::Color& first, const engine::Color& second);

// Appends `shape` moved by `offset` and turned by `yawDegrees` about Y.
void AddShape(engine::Mesh& mesh, const engine::Mesh& shape, const engine::Vector3& offset,
              float yawDegrees = 0);

}  // namespace game::road_art
