/*
 * Shows one general at a time and turns a double click on a worn soul into a request to take it
 * off. The arrows and Refresh all go through SelectGeneral, which maps Order to a slot and the
 * slot to a general, then fills the figure, the name and the cells. Each filled cell carries its
 * soul's key in Tag, and that key comes back to Unequip. Order survives Deactivate, so the view
 * reopens on the same general if he is still there.
 */
#include "items/FightSoul_Equip.h"

#include <algorithm>
#include <vector>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "items/FightSoulImage.h"
#include "items/FightSoulParts.h"
#include "items/FightSoulUI.h"
#include "render/Se_CachePicDB.h"
#include "text/DrawFont.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_FixedButton.h"

namespace fs = fight_soul;

namespace {

constexpr uint8_t kFigureAction = 8;

}  // namespace

TFightSoul_Equip::TFightSoul_Equip(TFightSoulUI& Window) : window_(Window) {
  Figure = new TLH_RoleImage(&Window);
  Figure->SetPosition(135, 140);
  Figure->SetSize(66, 120);
  Figure->SetAction(kFigureAction);
  TurnLeft = fs::Button(Window, "Btn_RL", 117, 259, 17, 21);
  TurnLeft->OnLeftUp = [this] { Figure->TurnLeft(); };
  TurnRight = fs::Button(Window, "Btn_RR", 195, 259, 17, 21);
  TurnRight->OnLeftUp = [this] { Figure->TurnRight(); };
  PreviousArrow = fs::Button(Window, "FNpcArrowLeft", 91, 185, 14, 26);
  PreviousArrow->OnLeftUp = [this] { PreviousGeneral(); };
  NextArrow = fs::Button(Window, "FNpcArrowRight", 225, 185, 14, 26);
  NextArrow->OnLeftUp = [this] { NextGeneral(); };
  for (int i = 1; i <= kWornCells; ++i) {
    auto* cell = new TFightSoulImage(&Window);
    // The three cells sit 80 pixels apart, at x 45, 125 and 205.
    cell->SetPosition(45 + 80 * (i - 1), kWornTop);
    cell->OnDblClickTag = [this](int32_t key) { Unequip(uint16_t(key)); };
    WornCells[size_t(i)] = cell;
  }
  ShowControls(false);
}

// Hiding also clears the name, so Paint has nothing stale to write. The flag lets SelectGeneral
// bring the controls back once a general is found again.
void TFightSoul_Equip::ShowControls(bool Show) {
  controlsShown_ = Show;
  for (TSe_GrBasic* c :
       std::initializer_list<TSe_GrBasic*>{Figure, TurnLeft, TurnRight, PreviousArrow, NextArrow})
    c->Visible = Show;
  for (int i = 1; i <= kWornCells; ++i) WornCells[size_t(i)]->Visible = Show;
  if (!Show) GeneralName.clear();
}

void TFightSoul_Equip::Activate() {
  Active = true;
  ShowControls(true);
  Refresh();
}

void TFightSoul_Equip::Deactivate() {
  Active = false;
  ShowControls(false);
}

void TFightSoul_Equip::Refresh() {
  SelectGeneral(Order);
}

// Order 0 means the first general. Orders of 5 and up hide the controls and leave the remembered
// Order alone.
void TFightSoul_Equip::SelectGeneral(int NewOrder) {
  if (NewOrder >= 5) return ShowControls(false);
  Order = NewOrder == 0 ? 1 : NewOrder;
  const int32_t slot = Player ? Player->FindGeneralByOrder(Order) : 0;
  const TFollowNpc* general = slot != 0 ? Player->General(slot) : nullptr;
  if (!general) {
    const int32_t first = Player && Player->PresentGeneralCount() > 0 ? Player->FirstGeneralOrder() : 0;
    // Falls back to the first general present: if order 3 is empty and the first is 1, it starts
    // again with 1. The test against Order ends the recursion, since a second failure on the same
    // order hides the controls instead.
    if (first >= 1 && first <= 4 && first != Order) return SelectGeneral(first);
    return ShowControls(false);
  }
  // An inactive view can still be refreshed, but its controls must stay hidden.
  if (Active && !controlsShown_) ShowControls(true);
  THumanLook look(0);
  ReadLook(*general, look);
  Figure->SetHuman(&look);
  Figure->SetAction(kFigureAction);
  GeneralName = general->Name;
  ShowGeneralSouls(slot);
}

void TFightSoul_Equip::NextGeneral() {
  const int count = Player ? Player->PresentGeneralCount() : 0;
  // Wraps past the end: with 3 generals, 3 leads to 1. With none the result is 1, which
  // SelectGeneral then handles as missing.
  SelectGeneral(Order + 1 > count ? 1 : Order + 1);
}

void TFightSoul_Equip::PreviousGeneral() {
  const int count = Player ? Player->PresentGeneralCount() : 0;
  // Wraps the other way: with 3 generals, 1 leads to 3. The max keeps the order at 1 or more when
  // the count is 0.
  SelectGeneral(Order <= 1 ? std::max(count, 1) : Order - 1);
}

void TFightSoul_Equip::ShowGeneralSouls(int32_t Slot) {
  const TFollowNpc* general = Player && Slot >= 1 && Slot <= 4 ? Player->General(Slot) : nullptr;
  if (!general) {
    for (int i = 1; i <= kWornCells; ++i) {
      WornCells[size_t(i)]->SetBackground("FightSoul_008");
      WornCells[size_t(i)]->Clear();
    }
    return;
  }
  std::vector<TFightSoulObj> worn = window_.SoulsOf(uint16_t(general->Id));
  // Sorting by soul id and then serial gives the same set of souls the same cells on every
  // refresh, whatever order the window returns them in.
  std::sort(worn.begin(), worn.end(), [](const TFightSoulObj& a, const TFightSoulObj& b) {
    return a.Record.SoulId != b.Record.SoulId ? a.Record.SoulId < b.Record.SoulId
                                              : a.Record.Serial < b.Record.Serial;
  });
  const int slots = fight_soul::SoulSlotCount(*general);
  // Cells beyond the general's slot count get the other background and no soul. With 2 slots and 1
  // worn soul, cell 1 holds it, cell 2 is open but empty and cell 3 is closed.
  for (int i = 1; i <= kWornCells; ++i) {
    TFightSoulImage& cell = *WornCells[size_t(i)];
    cell.Clear();
    // Tag 0 marks an empty cell; Unequip ignores key 0, so a double click there does nothing.
    cell.Tag = 0;
    if (i > slots) {
      cell.SetBackground("FightSoul_008");
      continue;
    }
    cell.SetBackground("FightSoul_001");
    if (size_t(i) <= worn.size()) {
      cell.SetSoul(worn[size_t(i - 1)].Record);
      cell.Tag = worn[size_t(i - 1)].Key;
    }
  }
}

// The request needs the window in equip mode, a key it still knows as equipped, and a general with
// a nonzero id.
void TFightSoul_Equip::Unequip(uint16_t Key) {
  if (window_.Mode != TFightSoulUI::kEquip || Key == 0 || !window_.FindEquippedSoul(Key)) return;
  const uint16_t id = GeneralId();
  if (id != 0) window_.SendEquip(Key, id, false);
}

// Returns 0 when there is no player, the order is outside 1 to 4, or the slot found is out of
// range. GeneralId passes that on as id 0.
int32_t TFightSoul_Equip::GeneralSlot() const {
  const int32_t slot = Player && Order >= 1 && Order <= 4 ? Player->FindGeneralByOrder(Order) : 0;
  return slot >= 1 && slot <= 4 ? slot : 0;
}

uint16_t TFightSoul_Equip::GeneralId() const {
  const int32_t slot = GeneralSlot();
  return slot != 0 && Player->General(slot) ? uint16_t(Player->General(slot)->Id) : 0;
}

void TFightSoul_Equip::Paint() {
  if (!Active) return;
  const TPoint at = window_.GetAbsolutePos();
  fs::DrawPicture("FightSoul_005", at.X + 23, at.Y + 65);
  fs::DrawPicture("FightSoul_007", at.X + 78, at.Y + 85);
  fs::DrawPicture("FightSoul_006", at.X + 83, at.Y + 120);
  // The name is centred on x 159 by moving left 4 pixels per byte: 6 bytes start at 135.
  if (DrawFont && controlsShown_ && !GeneralName.empty())
    DrawFont->TextOut16(at.X + 159 - 4 * int(GeneralName.size()), at.Y + 89, GeneralName, 0xFFFFFF, 0, 2,
                        false);
}
