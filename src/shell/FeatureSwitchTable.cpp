// What each byte of the server's feature switches changes, one entry a byte, so a byte nobody
// applies shows as a missing entry.
#include <memory>

#include "army/JD_GPSCityScoreForm.h"
#include "army/MR_Form.h"
#include "fight/CL_Cheat.h"
#include "hud/CL_FNpcUpGradeForm.h"
#include "hud/CY_MoneyMenu.h"
#include "hud/SM_GameListForm.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_MainStatus.h"
#include "items/CL_FittingRoom.h"
#include "items/CL_Register.h"
#include "items/LH_CarryOnBank.h"
#include "items/LH_EQUpgrade.h"
#include "items/MS_PersonTrashCan.h"
#include "items/SM_EquipForm.h"
#include "map/se_MapFrame.h"
#include "missions/PassDocUI.h"
#include "shell/FuncsManage.h"
#include "shell/FuncsWiring.h"
#include "trade/CC_QuickBuyForm.h"
#include "trade/ThingSaleForm.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"

namespace {

// Pairs a switch byte's index with the function that applies its new value. A plain function
// pointer is enough because the table's lambdas capture nothing, which also lets the table be
// constexpr.
struct TSwitchApplier {
  uint8_t Byte;
  void (*Apply)(bool On);
};

// Works in one direction only: switching off hides a visible window, while switching on never
// reopens it. A window that is not built is skipped.
template <class Window>
void HideWhenOff(const std::unique_ptr<Window>& Shown, bool On) {
  if (!On && Shown && Shown->Visible) Shown->Hide();
}

// Button is an index into the menu's Buttons and is not range-checked, so pass the TCY_MoneyMenu
// constants.
void MoneyMenuButton(size_t Button, bool On) {
  if (CY_MoneyMenu) CY_MoneyMenu->Buttons[Button]->Visible = On;
}

// The equipment window reads its bytes itself.
void EquipFormButtons() {
  // No value is passed on, so the new byte must already be stored when this runs, or the buttons
  // would follow the old one.
  if (SM_EquipForm) SM_EquipForm->ApplySwitches();
}

void TerritorySwitch(bool On) {
  // The minimap's territory button follows it, and its city panel closes with it.
  if (se_MapFrame) se_MapFrame->TerritoryButton->Visible = On;
  if (On) return;
  // This call is a toggle, so it is made only while the map frame is visible with its territory
  // view on; without the checks, switching off could open the panel instead.
  if (se_MapFrame && se_MapFrame->Visible && se_MapFrame->TerritoryView) se_MapFrame->ToggleWorldMap();
  HideWhenOff(JD_GPSCityScoreForm, On);
  HideWhenOff(JD_GPSCityGarForm, On);
}

// Each index may appear once, since a later entry would replace an earlier one when wired. Indexes
// left out, such as 4, 12 and 13, get no applier from here.
constexpr TSwitchApplier kAppliers[] = {
    {1,
     [](bool On) {
       // A window not yet built misses the change, and nothing here repeats it later.
       if (CY_MoneyMenu) CY_MoneyMenu->ApplyGatherSwitch(On);
     }},
    {2,
     [](bool On) {
       if (MainStatus) MainStatus->ApplyAutoPlaySwitch(On);
       if (SM_SysTemBar) SM_SysTemBar->ApplyAutoPlaySwitch(On);
       HideWhenOff(CL_Cheat, On);
     }},
    {3,
     [](bool On) {
       if (SM_SysTemBar) SM_SysTemBar->ApplyArmySwitch(On);
       HideWhenOff(MR_ArmyForm, On);
     }},
    {5,
     [](bool On) {
       if (LH_EQUpgrade) LH_EQUpgrade->ApplySpecialSwitch(On);
     }},
    {6,
     [](bool On) {
       if (CL_FNpcUpGradeForm) CL_FNpcUpGradeForm->ApplySeriesSwitch(On);
     }},
    {7,
     [](bool On) {
       HideWhenOff(LH_HireBankForm, On);
       EquipFormButtons();
     }},
    {8,
     [](bool On) {
       HideWhenOff(CL_Register, On);
       EquipFormButtons();
     }},
    {9,
     [](bool On) {
       HideWhenOff(MS_PersonTrashCan, On);
       EquipFormButtons();
     }},
    {10,
     [](bool On) {
       HideWhenOff(ThingSaleForm, On);
       EquipFormButtons();
     }},
    {11, [](bool On) { MoneyMenuButton(TCY_MoneyMenu::kSlot, On); }},
    {14, [](bool On) { MoneyMenuButton(TCY_MoneyMenu::kLotto, On); }},
    {15, [](bool) { EquipFormButtons(); }},
    {17,
     [](bool On) {
       // Only the window hiding uses On; the equipment buttons are refreshed for both values.
       EquipFormButtons();
       HideWhenOff(CC_QuickBuyForm, On);
     }},
    {23, [](bool On) { MoneyMenuButton(TCY_MoneyMenu::kPokeHole, On); }},
    {24, TerritorySwitch},
    {25,
     [](bool On) {
       if (MainStatus) MainStatus->ApplyTitleSwitch(On);
     }},
    {29,
     [](bool On) {
       // One byte drives two places, so both must change together.
       if (MainStatus) MainStatus->ApplyAuctionSwitch(On);
       MoneyMenuButton(TCY_MoneyMenu::kAuction, On);
     }},
    {30,
     [](bool On) {
       if (CL_FittingRoom) CL_FittingRoom->ApplyCollectSwitch(On);
     }},
    {31,
     [](bool On) {
       if (SM_GameListForm) SM_GameListForm->ApplyChessSwitch(On);
     }},
    {32, [](bool On) { MoneyMenuButton(TCY_MoneyMenu::kExpSlot, On); }},
    {49, [](bool On) { ApplyPassSwitch(49, On); }},
    {50, [](bool On) { ApplyPassSwitch(50, On); }},
};

}  // namespace

void WireFeatureSwitches(TFuncsManage& Funcs) {
  // Assigns by index, so ApplyByte must reach at least index 50, the highest in the table.
  for (const TSwitchApplier& a : kAppliers) Funcs.Windows.ApplyByte[a.Byte] = a.Apply;
}
