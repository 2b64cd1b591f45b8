// BuiltLevel: what the frame's debug panel asks of a level furnished through build spots in
// sections. The section manager (one layer up) provides it for the scene it runs in.
#pragma once

namespace game {

class BuiltLevel {
 public:
  virtual ~BuiltLevel() = default;
  // Completes every open build spot and brings the following ones into view.
  virtual void SkipOpenSpots() = 0;
  // Completes every build spot of the current section and passes it.
  virtual void SkipSection() = 0;
  // Forgets what this level built: its section, its spots and its own unlock record.
  virtual void ForgetLevel() = 0;

 protected:
  BuiltLevel() = default;
  BuiltLevel(const BuiltLevel&) = default;
  BuiltLevel& operator=(const BuiltLevel&) = default;
};

}  // namespace game
