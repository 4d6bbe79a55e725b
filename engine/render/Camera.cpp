/*
 * Picks a scene's main camera and converts between world space and screen points. The view matrix
 * undoes the camera's position and rotation, leaving scale out, then mirrors z. WorldToScreenPoint
 * and ScreenPointToRay use the view-projection matrix in opposite directions, with screen y
 * growing upwards.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Camera* Camera::main(Scene* scene) {
    if (!scene) scene = Scene::Current();
    if (!scene) return nullptr;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    scene->ForEachOfType<Camera>([&](Camera& c) {
        Camera* cam = &c;
        if (!cam->isActiveAndEnabled()) return;
        // Only a fallback: a tagged camera wins wherever it comes in the walk.
        if (!first) first = cam;
        if (!tagged && cam->gameObject().CompareTag("MainCamera")) tagged = cam;
    });
    return tagged ? tagged : first;
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    Matrix4 world = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // Our view space looks along +Z; GL's looks along -Z.
    return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(world);
}

Matrix4 Camera::projectionMatrix() const {
    float a = aspect > 0 ? aspect : 1.0f;
    return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const {
    Vector4 clip = viewProjectionMatrix() * Vector4(world, 1.0f);
    Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    // With w at 0 there is nothing to divide by, so only the depth is returned.
    if (clip.w == 0) return Vector3(0, 0, -view.z);
    Vector3 ndc = Vector3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, -view.z};
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint, const Vector2& screenSize) const {
    // Maps the screen to -1..1: (400, 150) on 800 by 600 gives (0, -0.5). The ray starts on the
    // near plane, not at the camera.
    Vector2 ndc = screenPoint / screenSize * 2.0f - 1.0f;
    Matrix4 inv = glm::inverse(viewProjectionMatrix());
    Vector4 nearPoint = inv * Vector4(ndc, -1.0f, 1.0f);
    Vector4 farPoint = inv * Vector4(ndc, 1.0f, 1.0f);
    Vector3 a = Vector3(nearPoint) / nearPoint.w;
    Vector3 b = Vector3(farPoint) / farPoint.w;
    return {a, glm::normalize(b - a)};
}

}  // namespace engine
