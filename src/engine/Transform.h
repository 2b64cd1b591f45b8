// A scene object's place in the world: local pose relative to its parent, and the world pose
// derived from the parent chain on demand. The hierarchy itself (parent, ordered children)
// lives here too; GameObject owns one Transform.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 localPosition{0.0f};
  Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale{1.0f};

  [[nodiscard]] GameObject& gameObject() const { return *owner_; }

  [[nodiscard]] Vec3 Position() const;
  void SetPosition(const Vec3& world);
  [[nodiscard]] Quat Rotation() const;
  void SetRotation(const Quat& world);
  [[nodiscard]] Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  [[nodiscard]] Vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation); }
  void SetLocalEulerAngles(const Vec3& degrees) { localRotation = QuatFromEuler(degrees); }
  [[nodiscard]] Vec3 LossyScale() const;

  [[nodiscard]] Mat4 LocalMatrix() const;
  [[nodiscard]] Mat4 LocalToWorld() const;
  // LocalToWorld as the engine's last RefreshWorldMatrices found it: read by the drawing,
  // which makes that pass once a frame instead of climbing the parent chain per object.
  [[nodiscard]] const Mat4& WorldMatrix() const { return world_; }
  [[nodiscard]] Mat4 WorldToLocal() const;
  [[nodiscard]] Vec3 TransformPoint(const Vec3& local) const;
  [[nodiscard]] Vec3 InverseTransformPoint(const Vec3& world) const;
  [[nodiscard]] Vec3 TransformDirection(const Vec3& local) const;
  [[nodiscard]] Vec3 InverseTransformDirection(const Vec3& world) const;

  [[nodiscard]] Vec3 Forward() const { return Rotation() * kForward; }
  [[nodiscard]] Vec3 Right() const { return Rotation() * kRight; }
  [[nodiscard]] Vec3 Up() const { return Rotation() * kUp; }
  void SetForward(const Vec3& direction) { SetRotation(LookRotation(direction)); }

  void LookAt(const Vec3& worldTarget, const Vec3& up = kUp);
  void LookAt(const Transform& target, const Vec3& up = kUp) { LookAt(target.Position(), up); }
  void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  void Rotate(const Vec3& localEulerDegrees) { localRotation = localRotation * QuatFromEuler(localEulerDegrees); }
  void RotateTowards(const Quat& target, float maxDegrees);

  // Hierarchy. Re-parenting keeps the world pose unless `keepWorldPose` is false, in which
  // case the local pose is kept and the world pose follows the new parent.
  [[nodiscard]] Transform* Parent() const { return parent_; }
  void SetParent(Transform* parent, bool keepWorldPose = true);
  [[nodiscard]] std::size_t ChildCount() const { return children_.size(); }
  [[nodiscard]] Transform& GetChild(std::size_t index) const { return *children_[index]; }
  [[nodiscard]] const std::vector<Transform*>& Children() const { return children_; }
  [[nodiscard]] std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  // Finds a descendant by a slash-separated path of names ("Body/Hand").
  [[nodiscard]] Transform* Find(std::string_view path) const;
  [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;
  [[nodiscard]] Transform& Root();

 private:
  friend class Engine;
  void DetachChild(Transform* child);
  void RefreshWorld();  // this and its active descendants, the parent's matrix being fresh

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Mat4 world_{1.0f};
};

}  // namespace engine
