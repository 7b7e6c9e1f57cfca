#pragma once
#include "widgets/Se_SelectText.h"

// The mission countdown's list: 46-pixel rows of white names over the hover-bar picture
// "Main_MissionCountDownSel", drawn behind the hovered row.
class TSM_SelectText : public TSe_SelectText {
 public:
  explicit TSM_SelectText(TSe_GrBasic* Parent = nullptr);
  bool HitTest(int32_t MouseX, int32_t MouseY) override;
  void Paint() override;

  int32_t HoverPicture = -1;
  bool Outlined = false;  // the names outlined (style 2) or plain
};
