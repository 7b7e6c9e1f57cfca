#pragma once
#include <memory>

// The character manager.
class THumManage {
 public:
  void SetHoverPick(int) {}
  void SetClickPick(int) {}
  void TickAll() {}
  void BuildDrawList() {}
  void SortDrawList() {}
  void DrawScene() {}
  void DrawOverlays() {}
  void DrawEmblems() {}
  // Reacts to a processed inn answer.
  void InnAnswered() {}
};

inline std::unique_ptr<THumManage> HumManage;
