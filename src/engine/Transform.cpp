/*
 * Stores each pose as local position, rotation and scale and works out world values on demand by
 * climbing the parent chain. The world setters convert into the parent's space and write only
 * local fields, so moving a parent carries its descendants along without touching them. SetParent
 * and SetSiblingIndex edit the links that those climbs follow. The cached world_ stands apart:
 * RefreshWorld fills it from parent to child, and the getters here do not read it.
 */
#include "engine/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

Vec3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vec3& world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const {
  return parent_ ? parent_->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quat& world) {
  localRotation = parent_ ? glm::inverse(parent_->Rotation()) * world : world;
  // Repeated products drift from unit length, and mat4_cast would turn that drift into distortion.
  localRotation = glm::normalize(localRotation);
}

Vec3 Transform::LossyScale() const {
  // Multiplies axis by axis and ignores rotation: a parent of (2, 1, 1) and a local scale of 3
  // give (6, 3, 3).
  return parent_ ? parent_->LossyScale() * localScale : localScale;
}

Mat4 Transform::LocalMatrix() const {
  // A point is scaled first, then rotated, then moved: with scale 2, no rotation and position (5,
  // 0, 0), local (1, 0, 0) lands at (7, 0, 0).
  Mat4 m = glm::translate(Mat4(1.0f), localPosition);
  m = m * glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

Mat4 Transform::LocalToWorld() const {
  return parent_ ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

void Transform::RefreshWorld() {
  // The same product LocalToWorld makes, with the parent's part already known.
  world_ = parent_ ? parent_->world_ * LocalMatrix() : LocalMatrix();
  for (Transform* child : children_) {
    // An inactive child is skipped with its whole subtree, whose world_ keeps its earlier value.
    if (child->owner_->ActiveInHierarchy()) child->RefreshWorld();
  }
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

Vec3 Transform::TransformDirection(const Vec3& local) const { return Rotation() * local; }

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
  return glm::inverse(Rotation()) * world;
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
  const Vec3 d = worldTarget - Position();
  if (glm::length(d) < 1e-6f) return;
  SetRotation(LookRotation(d, up));
}

void Transform::RotateTowards(const Quat& target, float maxDegrees) {
  SetRotation(engine::RotateTowards(Rotation(), target, maxDegrees));
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // A transform can never become its own ancestor.
  for (Transform* p = parent; p != nullptr; p = p->parent_) {
    if (p == this) return;
  }
  // Read before the links change, because these getters climb through parent_.
  const Vec3 worldPos = Position();
  const Quat worldRot = Rotation();
  const Vec3 worldScale = LossyScale();
  if (parent_) parent_->DetachChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3(1.0f);
    // A world scale of 6 under a parent of 3 becomes 2 locally; a zero parent axis cannot be
    // divided by, so the world value is kept.
    localScale = Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                      ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                      ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
  }
  owner_->engine().OnParentChanged(*owner_);
}

void Transform::DetachChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

std::size_t Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& sib = parent_->children_;
  return static_cast<std::size_t>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // The index counts places among the other siblings: with three children, two remain here, so 9
  // becomes 2, the end.
  index = std::min(index, sib.size());
  sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(index), this);
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* c : at->children_) {
      // The first child of that name wins, and a later namesake is not tried if the rest of the
      // path fails. An empty path returns this transform.
      if (c->owner_->name == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* p = this; p != nullptr; p = p->parent_) {
    if (p == &ancestor) return true;
  }
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace engine
