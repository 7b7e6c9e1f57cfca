#pragma once
#include <memory>

// The fight field.
class TFightField {
 public:
  bool Shaking() const { return false; }
  void SetShakeOffset(int, int) {}
  void Update() {}
  void StepPlayback() {}
  void DrawEntry(int) {}
  void Draw() {}
  void DrawFighters() {}
  void DrawOverlays() {}
};

inline std::unique_ptr<TFightField> FightField;
