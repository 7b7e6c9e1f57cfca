#include "shell/SysTemBarMarksWiring.h"

#include <algorithm>
#include <cstdint>

#include "army/MR_Form.h"
#include "characters/Player.h"
#include "fight/CL_Cheat.h"
#include "hud/CY_OptionForm.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_EmotiomForm.h"
#include "hud/Se_StatusInfoForm.h"
#include "hud/Se_TeamForm.h"
#include "items/SM_EquipForm.h"
#include "missions/LH_MissionForm.h"
#include "social/MR_FriendForm.h"
#include "trade/SM_MallForm.h"

namespace {

template <class Window>
bool Up(const Window& w) {
  return w && w->Visible;
}

// Button 7 watches the emote window, not the skill window it opens.
bool WindowShown(int32_t Tag) {
  switch (Tag) {
    case 1:
      return Up(Se_StatusInfoForm);
    case 2:
      return Up(SM_EquipForm);
    case 3:
      return Up(LH_MissionForm);
    case 4:
      return Up(MR_FriendForm);
    case 5:
      return Up(MR_ArmyForm);
    case 6:
      return Up(Se_TeamForm);
    case 7:
      return Up(Se_EmotiomForm);
    case 8:
      return Up(SM_MallForm);
    case 9:
      return Up(CL_Cheat);
    case 10:
      return Up(CY_OptionForm);
    default:
      return false;
  }
}

// The own record's martial points against the capacity of its capacity level; another level has
// no known capacity and draws no gauge.
bool MartialPoints(int32_t& Points, int32_t& Capacity) {
  if (!Player) return false;
  if (Player->MartialCapStep == 1)
    Capacity = 20000;
  else if (Player->MartialCapStep == 2)
    Capacity = 30000;
  else
    return false;
  Points = int32_t(std::min<uint32_t>(Player->Attr37, INT32_MAX));
  return true;
}

}  // namespace

void WireSysTemBarMarks() {
  SysTemBarHooks.WindowShown = WindowShown;
  SysTemBarHooks.MartialPoints = MartialPoints;
}
