#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, both in local units; the object's scale stretches it,
// a different scale per axis included. (Under a parent scaled differently per axis, a turned
// box keeps its right angles: the combined scale is taken along the box's own axes.)
class BoxCollider : public Collider {
  public:
    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& c);
    const Vector3& size() const { return size_; }
    void setSize(const Vector3& s);
    ColliderShape shape() const override;

  private:
    Vector3 center_{0};
    Vector3 size_{1};
};

// A sphere; the largest axis of the object's scale scales the radius.
class SphereCollider : public Collider {
  public:
    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& c);
    float radius() const { return radius_; }
    void setRadius(float r);
    ColliderShape shape() const override;

  private:
    Vector3 center_{0};
    float radius_ = 0.5f;
};

// A capsule along local axis `direction` (0 X, 1 Y, 2 Z); `height` is end to end.
class CapsuleCollider : public Collider {
  public:
    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& c);
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    void setDirection(int axis);
    ColliderShape shape() const override;

  private:
    Vector3 center_{0};
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

// A triangle mesh in local units. On a static collider the triangles are used as they are;
// on a moving body the collider takes the convex hull of the vertices.
class MeshCollider : public Collider {
  public:
    const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const CollisionMesh> mesh);
    void setMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    ColliderShape shape() const override;

  private:
    std::shared_ptr<const CollisionMesh> mesh_;
};

}  // namespace engine
