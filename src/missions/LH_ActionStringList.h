#pragma once
#include "widgets/LH_SelectText.h"

// The activity list's rows: the weekday (the row text), the activity's name, its kind text and
// its entry time, each centred in its column. A row's tag is its activity record number.
class TLH_ActionStringList : public TLH_SelectText {
 public:
  explicit TLH_ActionStringList(TSe_GrBasic* Parent = nullptr) : TLH_SelectText(Parent) {
    Name = "TLH_ActionStringList";
  }
  void DrawItems() override;
};
