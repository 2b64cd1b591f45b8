// Customer: a walking figure that enters through a buyer zone, queues or sits at a customer
// point, holds or eats what it was handed, and leaves. Every movement is one timed sequence
// (`...Coro`); starting another movement, or leaving, stops the one running. The customer
// point drives the status (`Ready` customers are free to be called), the customer only walks
// and animates. Selling points use it as a plain figure (MoveTo, MoveForward, Hold, Leave).
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "customers/CustomerEnums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/present/Material.h"

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

namespace game {

class CustomerPoint;

class Customer : public engine::Component {
  HAYSTACK_COMPONENT(Customer)

 public:
  std::vector<engine::Handle<engine::GameObject>> Outfits;
  std::vector<engine::Material> SkinsMats;
  engine::Handle<engine::Renderer> _skinnedMeshRenderer;
  engine::Handle<engine::Animator> animator;
  CustomerStatus customerStatus = CustomerStatus::Entering;
  CustomerType customerType = CustomerType::KFC;
  engine::Vec3 doorPos{0.0f};

  template <class B>
  static void Reflect(B& b);

  void OnCreate() override;
  void OnEnable() override;

  void SetOutlook();
  void EnableObject(int index);
  void Hold();
  void Eating();
  void Leave();
  void MoveForward();
  void MoveTo(engine::Vec3 pos, float time);
  void MoveToByTime(engine::Vec3 pos, float time);
  void EnterFactory(engine::Vec3 pointA, engine::Vec3 pointB, CustomerType type);
  void AssignToCustomerPoint(engine::Vec3 tarPos, CustomerPoint& customerPoint);
  void LineUp(engine::Vec3 pointA);
  // Stops whichever movement or leaving walk is running.
  void StopMovement();
  [[nodiscard]] bool IsMoving() const { return IsRunning(movement_); }

  engine::Routine MoveForwardCoro();
  engine::Routine MoveToCoro(engine::Vec3 pos, float time);
  engine::Routine MoveToByTimeCoro(engine::Vec3 pos, float time);
  engine::Routine EnterFactoryCoro(engine::Vec3 pointA, engine::Vec3 pointB, CustomerType type);
  engine::Routine AssignToCustomerPointCoro(engine::Vec3 pointA, engine::Handle<CustomerPoint> point);
  engine::Routine LineUpCoro(engine::Vec3 pointA);
  engine::Routine LeavingCoro();

  // Walking speed, in units per second, of the moves paced by distance.
  static constexpr float kWalkSpeed = 2.0f;

 private:
  // How a walk's progress advances: at a speed on physics steps, at a speed once per frame,
  // or over a fixed time on frames.
  enum class Pace { SpeedOnSteps, SpeedOnFrames, Duration };
  engine::Routine Walk(engine::Vec3 target, Pace pace, float amount, bool worldSpace);
  // Runs the movement make() returns; it is made again if a switch off cuts it short.
  void StartMovement(std::function<engine::Routine()> make);
  engine::Routine Movement();
  void BeginWalking();
  void Trigger(std::string_view name);
  void TurnTowards(const engine::Vec3& worldTarget);

  engine::RoutineHandle movement_;
  std::function<engine::Routine()> resume_;
};

template <class B>
void Customer::Reflect(B& b) {
  b.Field("Outfits", &Customer::Outfits);
  b.Field("SkinsMats", &Customer::SkinsMats);
  b.Field("_skinnedMeshRenderer", &Customer::_skinnedMeshRenderer);
  b.Field("animator", &Customer::animator);
  b.Field("customerStatus", &Customer::customerStatus);
  b.Field("customerType", &Customer::customerType);
  b.Field("doorPos", &Customer::doorPos);
  b.Operation("SetOutlook", &Customer::SetOutlook);
  b.Operation("Hold", &Customer::Hold);
  b.Operation("Eating", &Customer::Eating);
  b.Operation("Leave", &Customer::Leave);
  b.Operation("MoveForward", &Customer::MoveForward);
}

}  // namespace game
