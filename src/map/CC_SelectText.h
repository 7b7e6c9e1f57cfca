#pragma once
#include <cstdint>

#include "widgets/LH_SelectText.h"

// A list shown one page at a time: arrows outside turn the pages, scrolling does nothing.
class TCC_SelectText : public TLH_SelectText {
 public:
  explicit TCC_SelectText(TSe_GrBasic* Parent = nullptr);

  int32_t PageCount() const;
  // The line under the mouse on the current page; -1 when none.
  int32_t PagedIndex() const;
  void ScrollUp() override {}
  void ScrollDown() override {}
  void Click() override;
  void DrawSelectionBar() override;
  void DrawItems() override;

  int32_t Page = 1;
};
