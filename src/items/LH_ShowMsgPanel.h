#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_panel.h"

class TLH_ItemImage;
class TResultAnimation;

// The small panel beside the strengthening and socket-clearing windows that tells what one answer
// changed: the item as it was before the request (the snapshot) against the item now in the icon.
class TLH_ShowMsgPanel : public TSe_panel {
 public:
  enum TKind : uint8_t { Strengthened = 1, Spiritualised = 3, Fused = 4, Cleared = 5, DrillFailed = 6 };

  // 212 x 100 at (X, Y) of Parent, hidden.
  TLH_ShowMsgPanel(TSe_GrBasic* Parent, int32_t X, int32_t Y);
  ~TLH_ShowMsgPanel() override;

  void TakeSnapshot(const TLH_ItemImage& Icon);
  // Compares the snapshot with Icon's record (Index: the socket 1..3 a fusion went into), takes the
  // new record and shows itself.
  void ShowResult(uint8_t Kind, const TLH_ItemImage& Icon, int Index = 0);
  void PlayEffect(bool Success);
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;

  TLH_ItemImage* Icon = nullptr;
  uint8_t Before[49] = {};
  std::string Line1, Line2;  // Big5
  bool Success = false;

 private:
  std::unique_ptr<TResultAnimation> animation_;
};
