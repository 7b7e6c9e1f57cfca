#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "render/Rect.h"
#include "widgets/Se_Component.h"

struct RenderedText;

// One line of text that scrolls from right to left when it is wider than its rectangle: it enters
// from the right edge, scrolls out at the left and starts again at the right edge.
class TSM_MarQuee : public TSe_Component {
 public:
  explicit TSM_MarQuee(TSe_GrBasic* Parent);
  ~TSM_MarQuee() override;

  void SetText(const std::string& Text, const TRect& Rect, uint32_t Color);
  void SetSpeed(int32_t Interval, int32_t Step);
  // One frame's step of the scroll.
  void Advance();
  void Paint() override;

  TRect Area{};
  int32_t TextWidth = 0;
  int32_t TextHeight = 0;
  int32_t ScrollOffset = 0;
  int32_t LeadIn = 0;
  uint32_t LastStep = 0;
  int32_t Interval = 0;
  int32_t StepPixels = 2;

 private:
  std::unique_ptr<RenderedText> text_;
};
