#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Scene;

// A perspective view from the object's pose: it looks along the object's forward (+Z) with its
// up (+Y). The view fills its part of the game's viewport (`rect`); `aspect` follows that part
// (width / height).
class Camera : public Component {
  public:
    enum class ClearFlags { SolidColor, Depth, Nothing };

    Color backgroundColor = Color::FromHex(0x314D79);
    ClearFlags clearFlags = ClearFlags::SolidColor;
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float aspect = 720.0f / 1280.0f;
    // The size in pixels of its part of the screen; the renderer keeps it (and the aspect) up
    // to date every frame. Headless runs keep the reference size.
    Vector2 pixelSize{720, 1280};
    // Cameras draw in ascending depth; later ones over earlier ones.
    float depth = 0;
    // The part of the game's viewport it clears and draws in, as fractions of the viewport:
    // (0, 0) at the lower left, the whole viewport by default.
    Rect rect{0, 0, 1, 1};

    // The light of a view lit apart from the world it looks into (a showroom beside the race
    // world): a directional light travelling along `direction` (world space) and an ambient
    // light, in place of the scene's light and the render settings' ambient.
    struct OwnLight {
        Vector3 direction{0, -1, 0};
        Color color{1, 1, 1, 1};
        Color ambient{0.2f, 0.2f, 0.2f, 1};
    };
    std::optional<OwnLight> ownLight;

    // Whether it draws over the whole viewport.
    bool FillsViewport() const { return rect == Rect{0, 0, 1, 1}; }

    // The camera tagged "MainCamera" that is active and enabled, else the first such camera.
    static Camera* main(Scene* scene = nullptr);

    // World to view space, GL convention (the view looks down -Z).
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;
    Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // Screen points are pixels of a screen `screenSize` big, (0, 0) at the bottom left.
    Vector3 WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const;
    Ray ScreenPointToRay(const Vector2& screenPoint, const Vector2& screenSize) const;
    // The same on the camera's own screen (pixelSize).
    Vector3 WorldToScreenPoint(const Vector3& world) const {
        return WorldToScreenPoint(world, pixelSize);
    }
    Ray ScreenPointToRay(const Vector2& screenPoint) const {
        return ScreenPointToRay(screenPoint, pixelSize);
    }
};

}  // namespace engine
