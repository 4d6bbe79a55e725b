/*
 * Holds the parameters of the four collider kinds. Each setter stores its value as given and then
 * calls ShapeChanged, even if the value is the same; shape() hands the stored values on as a
 * ColliderShape. Negative sizes, tiny radii and odd axes are dealt with later, in BuildShape.
 */
#include "engine/physics/Colliders.h"

namespace engine {

void BoxCollider::setCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}
void BoxCollider::setSize(const Vector3& s) {
    size_ = s;
    ShapeChanged();
}
ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

void SphereCollider::setCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}
void SphereCollider::setRadius(float r) {
    radius_ = r;
    ShapeChanged();
}
ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

void CapsuleCollider::setCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}
void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    ShapeChanged();
}
void CapsuleCollider::setHeight(float h) {
    height_ = h;
    ShapeChanged();
}
// The axis is kept unclamped, so direction() returns what was set; 5 is treated as 2 (Z) when the
// shape is built.
void CapsuleCollider::setDirection(int axis) {
    direction_ = axis;
    ShapeChanged();
}
ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

void MeshCollider::setMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}
void MeshCollider::setMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = std::move(vertices);
    mesh->indices = std::move(indices);
    // Going through the other overload means one ShapeChanged, after both arrays are in place.
    setMesh(std::shared_ptr<const CollisionMesh>(std::move(mesh)));
}
ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    // The centre keeps its zero default, so a mesh gets no offset.
    s.mesh = mesh_;
    return s;
}

}  // namespace engine
