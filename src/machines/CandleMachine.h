// CandleMachine: the candle boiler. It turns one item of its single input into one candle
// every interval, with its boiling effect on while it works. An idle boiler looks once a
// second; a working one stops at the first tick that finds the input empty or the output
// stack full, and the next idle look starts it again once there is room.
#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/present/ParticleEffect.h"
#include "machines/ClockedConverter.h"
#include "stations/FinishProduct.h"
#include "stations/Receiver.h"

namespace game {

class CandleMachine : public ClockedConverter {
  HAYSTACK_COMPONENT(CandleMachine)

 public:
  engine::Handle<Receiver> GrainFeed;
  engine::Handle<FinishProduct> CandleOutput;
  engine::Handle<engine::GameObject> CandleAppearPoint;
  engine::Handle<engine::GameObject> CandleObj;
  engine::Handle<engine::ParticleEffect> boilingEffect;

  template <class B>
  static void Reflect(B& b) {
    ClockedConverter::Reflect(b);
    b.Field("GrainFeed", &CandleMachine::GrainFeed);
    b.Field("CandleOutput", &CandleMachine::CandleOutput);
    b.Field("CandleAppearPoint", &CandleMachine::CandleAppearPoint);
    b.Field("CandleObj", &CandleMachine::CandleObj);
    b.Field("boilingEffect", &CandleMachine::boilingEffect);
  }

  void ProduceOutput() override;
  void StartProductionEffect() override;
  void StopProductionEffect() override;

 protected:
  void IdleCheck() override;
  void ProductionTick() override;
  [[nodiscard]] Receiver* Input() const override { return GrainFeed.Get(); }
  [[nodiscard]] int InputCount() const override { return 1; }

 private:
  [[nodiscard]] bool InputHolds() const { return GrainFeed && GrainFeed->CheckHaveNextEgg(); }
  [[nodiscard]] bool OutputHasRoom() const { return CandleOutput && !CandleOutput->IsFull(); }
  void Stop();
};

}  // namespace game
