#pragma once
#include "widgets/LH_SelectText.h"

namespace lh_menu {

// The mission guide's rows: kind, mission name, level, today's count out of the daily limit and
// the giver (the row text), centred in the activity window's columns. A row's tag is the mission's
// record number in the mission table.
class TLH_MissionSelectText : public TLH_SelectText {
 public:
  explicit TLH_MissionSelectText(TSe_GrBasic* Parent = nullptr) : TLH_SelectText(Parent) {
    Name = "TLH_MissionSelectText";
  }
  void DrawItems() override;
};

}  // namespace lh_menu
