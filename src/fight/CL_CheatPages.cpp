/*
 * Builds the five pages of the auto-play window and copies values between their controls and the
 * shared Cheat.Settings. LoadToControls fills a page with Loading set, and StoreSettings returns
 * at once while Loading is set, so a half-filled page is never written back. In the other
 * direction a control's handler calls StoreSettings, which rewrites the page's whole part and
 * saves it; some handlers then call SendSettings. The fight and repair pages show two owners
 * through one set of controls, chosen by Role. The statistics page stores no settings and shows a
 * log.
 */
#include "fight/CL_CheatPages.h"

#include <cmath>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "fight/CL_Cheat.h"
#include "hud/HotKeyImage.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "runtime/SeamCall.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_CheckBox.h"
#include "widgets/LH_MyScrollButton.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_ScrollButton.h"

namespace {

// Halves to even, as the hint texts round.
int64_t RoundHalfEven(double Value) {
  return int64_t(std::nearbyint(Value));
}

// With a known maximum the hint gives the threshold in points and the percentage: a maximum of 250
// at position 61 is 152.5, rounded to 152, and reads "152(61%)". Otherwise Maximum is ignored and
// "(61%)" is left.
std::string SliderHint(int64_t Maximum, int32_t Position, bool Known) {
  if (!Known) return rtl::Format("(%d%%)", Position);
  return rtl::Format("%d(%d%%)", RoundHalfEven(double(Maximum) * Position / 100.0), Position);
}

// The list text as a number, 0 when it is none.
uint8_t CountOf(const std::string& Text) {
  if (Text.empty() || Text.size() > 3) return 0;
  int value = 0;
  for (const char c : Text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  // Three digits can exceed a byte, so the value is capped before the cast: "300" gives 255
  // instead of wrapping to 44.
  return uint8_t(std::min(value, 255));
}

// Makes a read-only list of the numbers 1 to 10. An item's index is one less than the number it
// shows, which matters to callers that store the index.
TCL_ComboBox* NumberList(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t W) {
  auto* list = new TCL_ComboBox(Parent);
  // Through the picture set-up, so the list gets its drop button and its drop-down frame.
  list->SetupPicture("", X, Y, W, 20, false);
  list->SetMargins(3, 3, 3, 3);
  list->ReadOnly = true;
  for (int i = 1; i <= 10; ++i) list->AddItem(std::to_string(i));
  return list;
}

}  // namespace

int32_t TCheatSlider::Value() const {
  return Bar ? Bar->Position : 0;
}

void TCheatSlider::Set(int32_t Value) {
  // Clamped because the value may be a stored byte, which can hold up to 255.
  if (Bar) Bar->SetScrollPos(std::clamp(Value, 0, 100));
}

void TCheatSlider::SetHint(const std::string& Text) {
  for (TSe_GrBasic* part :
       {static_cast<TSe_GrBasic*>(Bar), static_cast<TSe_GrBasic*>(Down), static_cast<TSe_GrBasic*>(Up)})
    if (part) part->SetHintText(Text);
}

TCL_CheatPage::TCL_CheatPage(TCL_Cheat& Owner, const char* Picture) : TSe_panel(&Owner), Cheat(Owner) {
  SetupPicture(Picture, 19, 59, 311, 397, true, 19, 59, 311, 397);
  StateRows = false;
}

TLH_CheckBox* TCL_CheatPage::Box(int32_t X, int32_t Y) {
  auto* box = new TLH_CheckBox(this);
  box->SetPosition(X, Y);
  return box;
}

// Builds a bar with its two arrows. The start position is set while OnScroll is still empty; the
// caller assigns the handler afterwards.
TCheatSlider TCL_CheatPage::Slider(int32_t X, int32_t Y, int32_t DownX, int32_t UpX, const char* Fill) {
  TCheatSlider s;
  s.Bar = new TLH_MyScrollButton(this);
  s.Bar->SetupPicture("icon_rail3", X, Y, 106, 16, false);
  s.Bar->SetThumbPicture("btn_Ball", 0, 0, 14, 14);
  s.Bar->SetFillPicture(Fill);
  s.Bar->SetVertical(false);
  s.Bar->SetRange(100, 0);
  s.Bar->SetScrollPos(60);
  s.Bar->InputEnabled = true;
  s.Down = new TSe_Button(this);
  s.Down->SetupPicture("btn_Trigon_Down", DownX, Y, 15, 15, false);
  s.Up = new TSe_Button(this);
  s.Up->SetupPicture("btn_Trigon_Up", UpX, Y, 15, 15, false);
  // The lambdas capture the bar's pointer and not s, because s is a local returned by value and is
  // gone by the time of a click.
  TLH_MyScrollButton* bar = s.Bar;
  // An arrow moves one step, stops at the end of the range and calls OnScroll itself. The handler
  // is looked up at the click, so one assigned later is found.
  s.Down->OnLeftUp = [bar] {
    bar->SetScrollPos(std::max(bar->Position - 1, 0));
    if (bar->OnScroll) bar->OnScroll();
  };
  s.Up->OnLeftUp = [bar] {
    bar->SetScrollPos(std::min(bar->Position + 1, 100));
    if (bar->OnScroll) bar->OnScroll();
  };
  return s;
}

// Tag is the owner index the tab selects. Tab 0 starts latched to agree with Role, which starts at
// 0.
TSe_Button* TCL_CheatPage::RoleTab(const char* Picture, int32_t X, int32_t Y, int32_t Tag) {
  auto* tab = new TSe_Button(this);
  tab->SetupPicture(Picture, X, Y, 52, 30, false);
  tab->Tag = Tag;
  tab->Latched = Tag == 0;
  tab->ButtonState = Tag == 0 ? 2 : 0;
  return tab;
}

// ---- Safety page ------------------------------------------------------------------------------

TCL_CheatSafe::TCL_CheatSafe(TCL_Cheat& Owner) : TCL_CheatPage(Owner, "Form_CheatSafe") {
  const int32_t places[6][2] = {{31, 86}, {161, 86}, {10, 171}, {10, 201}, {31, 112}, {10, 257}};
  for (size_t i = 0; i < Boxes.size(); ++i) {
    Boxes[i] = Box(places[i][0], places[i][1]);
    // Boxes 0 to 3 are also sent while auto-play runs. Boxes 4 and 5 are only stored; the repair
    // and flight decisions read them here in the client.
    const bool server = i <= 3;
    Boxes[i]->OnLeftUp = [this, server] { server ? OnServerSwitchChange() : StoreSettings(); };
  }
  GapList = NumberList(this, 121, 254, 37);
  GapList->SetItemIndex(0);
  GapList->OnItemChange = [this](int32_t) { StoreSettings(); };
  HpBox = Box(10, 292);
  HpBox->OnLeftUp = [this] { StoreSettings(); };
  HpSlider = Slider(108, 293, 90, 217, "icon_HP3");
  HpSlider.Bar->OnScroll = [this] { StoreSettings(); };
  GeneralHpBox = Box(10, 327);
  GeneralHpBox->OnLeftUp = [this] { StoreSettings(); };
  GeneralHpSlider = Slider(108, 328, 90, 217, "icon_HP3");
  GeneralHpSlider.Bar->OnScroll = [this] { StoreSettings(); };
  VitalityBox = Box(10, 362);
  VitalityBox->OnLeftUp = [this] { OnServerSwitchChange(); };
  VitalitySlider = Slider(101, 363, 83, 210, "icon_Exp3");
  VitalitySlider.Bar->OnScroll = [this] { OnServerSwitchChange(); };
}

// Loading is held throughout, so a change event fired by a setter cannot store the old state of
// controls that are not filled yet.
void TCL_CheatSafe::LoadToControls() {
  Loading = 1;
  TCheatSettings& s = Cheat.Settings;
  for (size_t i = 0; i < Boxes.size(); ++i) Boxes[i]->Checked = s.Safe(i) != 0;
  // The list has ten entries, so the index is capped at 9. It is not the level gap itself: a
  // stored 4 shows "5".
  GapList->SetItemIndex(std::min<int32_t>(s.Safe(6), 9));
  HpBox->Checked = s.Safe(7) != 0;
  HpSlider.Set(s.Safe(8));
  GeneralHpBox->Checked = s.Safe(9) != 0;
  GeneralHpSlider.Set(s.Safe(10));
  VitalityBox->Checked = s.Safe(11) != 0;
  VitalitySlider.Set(s.Safe(12));
  Loading = 0;
}

void TCL_CheatSafe::StoreSettings() {
  if (Loading) return;
  TCheatSettings& s = Cheat.Settings;
  for (size_t i = 0; i < Boxes.size(); ++i) s.Safe(i) = Boxes[i]->Checked ? 1 : 0;
  // A negative index, meaning no selection, would become 255 as a byte, so it is stored as 0.
  s.Safe(6) = uint8_t(std::max(GapList->GetItemIndex(), 0));
  s.Safe(7) = HpBox->Checked;
  s.Safe(8) = uint8_t(HpSlider.Value());
  s.Safe(9) = GeneralHpBox->Checked;
  s.Safe(10) = uint8_t(GeneralHpSlider.Value());
  s.Safe(11) = VitalityBox->Checked;
  s.Safe(12) = uint8_t(VitalitySlider.Value());
  Cheat.SaveSettings();
}

// Stores first, so that Settings holds the new values when they are sent. Without a running
// auto-play the change is only saved.
void TCL_CheatSafe::OnServerSwitchChange() {
  StoreSettings();
  if (Cheat.Running && !Loading) Cheat.SendSettings();
}

void TCL_CheatSafe::UpdateSliderTexts() {
  const TFollowNpc* general = Player ? Player->ActiveGeneral() : nullptr;
  HpSlider.SetHint(
      SliderHint(Player ? Player->GetAttr(kAttrMaxHP, 0) : 0, HpSlider.Value(), Player != nullptr));
  GeneralHpSlider.SetHint(
      SliderHint(general ? general->GetAttr(kAttrMaxHP, 0) : 0, GeneralHpSlider.Value(), general != nullptr));
  VitalitySlider.SetHint(
      SliderHint(general ? general->GetAttr(207, 0) : 0, VitalitySlider.Value(), general != nullptr));
}

void TCL_CheatSafe::Paint() {
  TSe_panel::Paint();
  // Refreshed on each paint because the maximums can change without any control being touched.
  if (Visible) UpdateSliderTexts();
}

// ---- Fight page -------------------------------------------------------------------------------

TCL_CheatFight::TCL_CheatFight(TCL_Cheat& Owner) : TCL_CheatPage(Owner, "Form_CheatFight") {
  WanderBox = Box(12, 19);
  // The new state comes from the stored mode and not from the box, so it does not matter whether
  // the box has already flipped itself. A click in mode 1 clears both boxes and gives 0; a click
  // in mode 2 gives 1. StoreSettings must come last, since it overwrites the mode being compared.
  WanderBox->OnLeftUp = [this] {
    WanderBox->Checked = Cheat.Settings.MapMode() != 1;
    HuntBox->Checked = false;
    StoreSettings();
  };
  HuntBox = Box(130, 19);
  HuntBox->OnLeftUp = [this] {
    WanderBox->Checked = false;
    HuntBox->Checked = Cheat.Settings.MapMode() != 2;
    StoreSettings();
  };
  AcceptPartyBox = Box(12, 46);
  AcceptPartyBox->OnLeftUp = [this] { StoreSettings(); };
  BoosterBox = Box(12, 73);
  BoosterBox->OnLeftUp = [this] { StoreSettings(); };
  RoleTabs = {RoleTab("btn_Player", 15, 108, 0), RoleTab("Btn_FNpc", 70, 108, 1)};
  for (TSe_Button* tab : RoleTabs) tab->OnLeftUpTag = [this](int32_t Tag) { SelectRoleTab(Tag); };
  HpBox = Box(12, 146);
  HpBox->OnLeftUp = [this] { OnSliderChange(); };
  HpSlider = Slider(79, 147, 60, 187, "icon_HP3");
  HpSlider.Bar->OnScroll = [this] { OnSliderChange(); };
  SpBox = Box(12, 173);
  SpBox->OnLeftUp = [this] { OnSliderChange(); };
  SpSlider = Slider(79, 174, 60, 187, "icon_SP1");
  SpSlider.Bar->OnScroll = [this] { OnSliderChange(); };
  AutoBox = Box(12, 208);
  // The same toggle as for the map mode, on the mode byte of the selected role: 1 is auto, 2 is
  // defend, and with 0 DecideAction gives no command.
  AutoBox->OnLeftUp = [this] {
    AutoBox->Checked = Cheat.Settings.Role(Role == 1, TCheatSettings::Mode) != 1;
    DefendBox->Checked = false;
    StoreSettings();
  };
  DefendBox = Box(130, 208);
  DefendBox->OnLeftUp = [this] {
    AutoBox->Checked = false;
    DefendBox->Checked = Cheat.Settings.Role(Role == 1, TCheatSettings::Mode) != 2;
    StoreSettings();
  };
  // Both tables run in the order A, B, C, but on screen C (y 287) stands between A (247) and B
  // (327). That matches the order in which DecideAction tries them.
  const int32_t boxes[3][2] = {{40, 247}, {40, 327}, {40, 287}};
  const int32_t slots[3][2] = {{185, 239}, {127, 319}, {262, 279}};
  for (size_t i = 0; i < 3; ++i) {
    SlotBoxes[i] = Box(boxes[i][0], boxes[i][1]);
    SlotBoxes[i]->OnLeftUp = [this] { StoreSettings(); };
    Slots[i] = new THotKeyImage(this);
    Slots[i]->SetupPicture("", slots[i][0], slots[i][1], 32, 32, false);
    Slots[i]->OnChange = [this](THotKeyImage& slot) {
      if (slot.ContentKind != THotKeyImage::kSkill) return slot.ClearQuiet();
      StoreSettings();
    };
  }
  CountCombo = NumberList(this, 142, 285, 33);
  CountCombo->OnItemChange = [this](int32_t) { StoreSettings(); };
  WeaponBox = Box(12, 374);
  WeaponBox->OnLeftUp = [this] { StoreSettings(); };
}

// Shows the selected role's record and the map settings shared by both roles. The slots are
// cleared first, since a record without content assigns nothing and would leave the other role's
// picture standing.
void TCL_CheatFight::LoadToControls() {
  Loading = 1;
  const TCheatSettings& s = Cheat.Settings;
  const bool general = Role == 1;
  for (THotKeyImage* slot : Slots) slot->ClearQuiet();
  WanderBox->Checked = s.MapMode() == 1;
  HuntBox->Checked = s.MapMode() == 2;
  AcceptPartyBox->Checked = s.Fight(1) != 0;
  BoosterBox->Checked = s.Fight(2) != 0;
  HpBox->Checked = s.Role(general, TCheatSettings::HpSwitch) != 0;
  HpSlider.Set(s.Role(general, TCheatSettings::HpPercent));
  SpBox->Checked = s.Role(general, TCheatSettings::SpSwitch) != 0;
  SpSlider.Set(s.Role(general, TCheatSettings::SpPercent));
  AutoBox->Checked = s.Role(general, TCheatSettings::Mode) == 1;
  DefendBox->Checked = s.Role(general, TCheatSettings::Mode) == 2;
  // Each slot record takes four bytes from its field offset: the switch, the content kind at +1
  // and the id word at +2.
  const size_t fields[3] = {TCheatSettings::SlotA, TCheatSettings::SlotB, TCheatSettings::SlotC};
  for (size_t i = 0; i < 3; ++i) {
    SlotBoxes[i]->Checked = s.Role(general, fields[i]) != 0;
    const uint8_t kind = s.Role(general, fields[i] + 1);
    const uint16_t id = s.RoleWord(general, fields[i] + 2);
    // Notify is off around the assignment because the OnChange handler clears content other than a
    // skill before Loading is tested, so Loading alone would not protect a stored item.
    Slots[i]->Notify = false;
    if (kind == THotKeyImage::kItem) Slots[i]->AssignItem(id);
    if (kind == THotKeyImage::kSkill) Slots[i]->AssignSkill(id);
    Slots[i]->Notify = true;
  }
  const uint8_t n = s.Role(general, TCheatSettings::CountN);
  // Number n sits at index n - 1. A value outside the list, such as 0, shows an empty text, which
  // CountOf turns into 0 on the next store.
  if (n >= 1 && n <= 10) {
    CountCombo->SetItemIndex(n - 1);
  } else {
    CountCombo->SetItemIndex(-1);
    CountCombo->SetText("");
  }
  WeaponBox->Checked = s.Role(general, TCheatSettings::ReplaceWeapon) != 0;
  Loading = 0;
}

void TCL_CheatFight::StoreSettings() {
  if (Loading) return;
  TCheatSettings& s = Cheat.Settings;
  const bool general = Role == 1;
  // Wander and hunt share one byte. If both boxes are checked, neither wins and the mode becomes
  // 0.
  if (WanderBox->Checked && HuntBox->Checked) WanderBox->Checked = HuntBox->Checked = false;
  s.Fight(0) = WanderBox->Checked ? 1 : HuntBox->Checked ? 2 : 0;
  s.Fight(1) = AcceptPartyBox->Checked;
  s.Fight(2) = BoosterBox->Checked;
  if (AutoBox->Checked && DefendBox->Checked) AutoBox->Checked = DefendBox->Checked = false;
  s.Role(general, TCheatSettings::Mode) = AutoBox->Checked ? 1 : DefendBox->Checked ? 2 : 0;
  s.Role(general, TCheatSettings::HpSwitch) = HpBox->Checked;
  s.Role(general, TCheatSettings::HpPercent) = uint8_t(HpSlider.Value());
  s.Role(general, TCheatSettings::SpSwitch) = SpBox->Checked;
  s.Role(general, TCheatSettings::SpPercent) = uint8_t(SpSlider.Value());
  const size_t fields[3] = {TCheatSettings::SlotA, TCheatSettings::SlotB, TCheatSettings::SlotC};
  for (size_t i = 0; i < 3; ++i) {
    s.Role(general, fields[i]) = SlotBoxes[i]->Checked;
    s.Role(general, fields[i] + 1) = Slots[i]->ContentKind;
    // A slot of kind 0 stores id 0, so an old number cannot outlive its content.
    s.SetRoleWord(general, fields[i] + 2, Slots[i]->ContentKind ? Slots[i]->Number() : 0);
  }
  const std::string n = CountCombo->GetText();
  s.Role(general, TCheatSettings::CountN) = CountOf(n);
  s.Role(general, TCheatSettings::ReplaceWeapon) = WeaponBox->Checked;
  Cheat.SaveSettings();
}

// Role has to change before LoadToControls reads the record. A store between the two steps would
// write the old role's values into the new role's record.
void TCL_CheatFight::SelectRoleTab(int32_t Index) {
  if (Index < 0 || Index > 1) return;
  Role = Index;
  for (TSe_Button* tab : RoleTabs) {
    tab->Latched = tab->Tag == Index;
    tab->ButtonState = tab->Latched ? 2 : 0;
  }
  LoadToControls();
}

void TCL_CheatFight::OnSliderChange() {
  StoreSettings();
  if (Cheat.Running && !Loading) Cheat.SendSettings();
}

void TCL_CheatFight::UpdateSliderTexts() {
  const THuman* owner = nullptr;
  if (Role == 0) owner = Player.get();
  if (Role == 1 && Player) owner = Player->ActiveGeneral();
  HpSlider.SetHint(SliderHint(owner ? owner->GetAttr(kAttrMaxHP, 0) : 0, HpSlider.Value(), owner != nullptr));
  SpSlider.SetHint(SliderHint(owner ? owner->GetAttr(kAttrMaxSP, 0) : 0, SpSlider.Value(), owner != nullptr));
}

void TCL_CheatFight::Paint() {
  TSe_panel::Paint();
  if (Visible) UpdateSliderTexts();
}

// ---- Repair page ------------------------------------------------------------------------------

TCL_CheatFix::TCL_CheatFix(TCL_Cheat& Owner) : TCL_CheatPage(Owner, "Form_CheatFix") {
  RoleTabs = {RoleTab("btn_Player", 18, 15, 0), RoleTab("Btn_FNpc", 73, 15, 1)};
  for (TSe_Button* tab : RoleTabs) tab->OnLeftUpTag = [this](int32_t Tag) { SelectRoleTab(Tag); };
  AutoRepairBox = Box(15, 55);
  AutoRepairBox->OnLeftUp = [this] { StoreSettings(); };
  PerPositionRadio = new TLH_CheckBox(this);
  PerPositionRadio->SetPosition(15, 91);
  OneItemRadio = new TLH_CheckBox(this);
  OneItemRadio->SetPosition(15, 365);
  // Both radios are check boxes with other pictures. The handlers below keep them exclusive by
  // giving the other box the opposite state of the clicked one.
  for (TLH_CheckBox* radio : {PerPositionRadio, OneItemRadio}) {
    radio->CheckedPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("Btn_Radio") : -1;
    radio->UncheckedPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("Btn_UnRadio") : -1;
  }
  PerPositionRadio->OnLeftUp = [this] {
    OneItemRadio->Checked = !PerPositionRadio->Checked;
    StoreSettings();
  };
  OneItemRadio->OnLeftUp = [this] {
    PerPositionRadio->Checked = !OneItemRadio->Checked;
    StoreSettings();
  };
  auto slot = [this](int32_t X, int32_t Y) {
    auto* s = new THotKeyImage(this);
    s->SetupPicture("", X, Y, 32, 32, false);
    s->OnChange = [this](THotKeyImage& changed) { OnSlotDrop(changed); };
    return s;
  };
  OneItemSlot = slot(134, 358);
  // The slots run down the left side, along the bottom and up the right side: position 1 is at
  // (36, 129), 5 at (36, 305), 6 at (101, 305), 9 at (244, 305) and 13 at (244, 129). Position 8
  // has no slot and its pointer stays null, which loops over PositionSlots must allow for.
  for (int32_t p = 1; p <= 13; ++p) {
    if (p == 8) continue;
    const int32_t x = p <= 5 ? 36 : p <= 7 ? 78 * p - 367 : 244;
    const int32_t y = p <= 5 ? 85 + 44 * p : p <= 7 ? 305 : 701 - 44 * p;
    PositionSlots[size_t(p)] = slot(x, y);
  }
}

// Accepts items of class 38, sub-class 10, the same pair that RepairAll counts in the bag. Without
// the item table nothing passes. An empty slot is stored too, which is how a choice is removed.
void TCL_CheatFix::OnSlotDrop(THotKeyImage& Slot) {
  const uint16_t id = Slot.Number();
  const bool repairItem = Slot.ContentKind == THotKeyImage::kItem && FItem && FItem->ItemClass(id) == 38 &&
                          FItem->ItemSubClass(id) == 10;
  if (!repairItem && Slot.ContentKind != THotKeyImage::kEmpty) Slot.ClearQuiet();
  StoreSettings();
}

void TCL_CheatFix::SelectRoleTab(int32_t Index) {
  if (Index < 0 || Index > 1) return;
  Role = Index;
  for (TSe_Button* tab : RoleTabs) {
    tab->Latched = tab->Tag == Index;
    tab->ButtonState = tab->Latched ? 2 : 0;
  }
  LoadToControls();
}

// This also edits the settings: an item no longer carried is removed from the record, not just
// from the view. Without a Player nothing counts as carried. SaveSettings is not called here, so
// the edit stays in memory for now.
void TCL_CheatFix::LoadToControls() {
  Loading = 1;
  TCheatSettings& s = Cheat.Settings;
  const bool general = Role == 1;
  AutoRepairBox->Checked = s.FixByte(general, 0) != 0;
  auto show = [&](THotKeyImage& slot, size_t offset) {
    const uint16_t id = s.FixWord(general, offset);
    slot.Notify = false;
    slot.ClearQuiet();
    if (id != 0 && Player && Player->CarriedCount(id) > 0) {
      slot.AssignItem(id);
    } else {
      s.SetFixWord(general, offset, 0);
    }
    slot.Notify = true;
  };
  // Position p has its word at 1 + 2p, so 1 is at byte 3 and 13 at byte 27, just before the
  // radio's byte at 29.
  for (int p = 1; p <= 13; ++p)
    if (PositionSlots[size_t(p)]) show(*PositionSlots[size_t(p)], 1 + 2 * size_t(p));
  show(*OneItemSlot, 30);
  OneItemRadio->Checked = s.FixByte(general, 29) != 0;
  PerPositionRadio->Checked = !OneItemRadio->Checked;
  Loading = 0;
}

void TCL_CheatFix::StoreSettings() {
  if (Loading) return;
  TCheatSettings& s = Cheat.Settings;
  const bool general = Role == 1;
  s.FixByte(general, 0) = AutoRepairBox->Checked;
  s.FixByte(general, 29) = OneItemRadio->Checked;
  // A null slot, as for position 8, and a slot without an item both give 0.
  auto id = [](const THotKeyImage* slot) {
    return slot && slot->ContentKind == THotKeyImage::kItem ? slot->Number() : uint16_t{0};
  };
  for (int p = 1; p <= 13; ++p) s.SetFixWord(general, 1 + 2 * size_t(p), id(PositionSlots[size_t(p)]));
  s.SetFixWord(general, 30, id(OneItemSlot));
  Cheat.SaveSettings();
}

// ---- VIP page ---------------------------------------------------------------------------------

TCL_CheatVIP::TCL_CheatVIP(TCL_Cheat& Owner) : TCL_CheatPage(Owner, "Form_CheatVIP") {
  const int32_t places[4][2] = {{10, 64}, {10, 99}, {40, 167}, {40, 216}};
  for (size_t i = 0; i < Boxes.size(); ++i) Boxes[i] = Box(places[i][0], places[i][1]);
  Boxes[0]->OnLeftUp = [this] { OnRefillClick(false); };
  Boxes[1]->OnLeftUp = [this] { OnRefillClick(true); };
  Boxes[2]->OnLeftUp = [this] { OnOptionClick(); };
  Boxes[3]->OnLeftUp = [this] { OnOptionClick(); };
}

void TCL_CheatVIP::LoadToControls() {
  Loading = 1;
  for (size_t i = 0; i < Boxes.size(); ++i) Boxes[i]->Checked = Cheat.Settings.Vip(i) != 0;
  Loading = 0;
}

void TCL_CheatVIP::StoreSettings() {
  if (Loading) return;
  for (size_t i = 0; i < Boxes.size(); ++i) Cheat.Settings.Vip(i) = Boxes[i]->Checked;
  Cheat.SaveSettings();
}

// The setting still holds the value from before the click, so nonzero means the refill is being
// switched off, and a user with VipUntil set is warned. The warning does not hold the change back.
// OnOptionClick must come after the test because it overwrites the setting.
void TCL_CheatVIP::OnRefillClick(bool Sp) {
  if (Cheat.Settings.Vip(Sp ? 1 : 0) && Player && Player->VipUntil != 0 && MsgFlash)
    MsgFlash->AddMessage(B5(Sp ? "取消此選項您將無法使用暢遊卡rurVIP魔力精華自動補滿功能！"
                               : "取消此選項您將無法使用暢遊卡rurVIP生命精華自動補滿功能！"),
                         16, 0xFFFFFF, 0);
  OnOptionClick();
}

// Unlike on the other pages, the change is sent even when auto-play is not running.
void TCL_CheatVIP::OnOptionClick() {
  StoreSettings();
  if (!Loading) Cheat.SendSettings();
}

void TCL_CheatVIP::Paint() {
  TSe_panel::Paint();
  if (!Visible) return;
  const TPoint at = GetAbsolutePos();
  for (const bool sp : {false, true}) {
    const int32_t amount = seam_call::Ask(CheatHooks.Reserve, int32_t{0}, sp);
    const int32_t y = sp ? 99 : 64;
    // The bar is one pixel wide per 1000 points, so 45000 gives 45 pixels. The product is taken in
    // 64 bits because amount * 100 overflows 32 bits from about 21.5 million on.
    if (amount != 0 && Se_CachePicDB) {
      const int picture = Se_CachePicDB->FindPicture(sp ? "icon_SP3" : "icon_HP3");
      if (picture >= 0)
        Se_CachePicDB->DrawPart(picture, at.X + 140, at.Y + y + 3,
                                TRect{0, 0, int32_t(int64_t(amount) * 100 / 100000), 10});
    }
    // The number is centred over 100 pixels at 8 pixels a character: "45000" is 40 wide and starts
    // 30 in.
    const std::string text = std::to_string(amount);
    if (DrawFont)
      DrawFont->TextOut16(at.X + 140 + (100 - 8 * int32_t(text.size())) / 2, at.Y + y, text, 0x00FFFF, 0, 2,
                          false);
  }
}

// ---- Statistics page --------------------------------------------------------------------------

void TStatisticsMemo::AppendLine(const std::string& Line) {
  // LogLines is the source for each rebuild and the memo is what is shown, so a line goes into
  // both. The log may run over the limit until TrimToLimit is called.
  LogLines.push_back(Line);
  AddLine(Line);
  ScrollToEnd();
}

void TStatisticsMemo::TrimToLimit() {
  if (LogLines.size() <= TCL_Cheat::kLogLimit) return;
  // At most ten of the oldest lines go per call: 13 lines too many take two calls, 10 and then 3.
  const size_t cut = std::min<size_t>(10, LogLines.size() - TCL_Cheat::kLogLimit);
  LogLines.erase(LogLines.begin(), LogLines.begin() + std::ptrdiff_t(cut));
  Rebuild();
}

void TStatisticsMemo::ClearLog() {
  // Both copies must go, or the next Rebuild would bring the old lines back.
  LogLines.clear();
  Clear();
}

void TStatisticsMemo::Rebuild() {
  // Joins the kept lines and wraps them anew. LineCount comes from Lines and not from LogLines,
  // since a long line can wrap into several.
  std::string text;
  for (const std::string& line : LogLines) text += line + '\r';
  Clear();
  MemoText = text;
  WrapText(MemoText, 0);
  LineCount = int32_t(Lines.size());
  ScrollToEnd();
}

TCL_CheatStatistics::TCL_CheatStatistics(TCL_Cheat& Owner) : TCL_CheatPage(Owner, "Form_CheatStatistics") {
  Log = new TStatisticsMemo(this);
  Log->SetBounds(19 + 2, 96 + 4, 269 - 2, 243 - 4);
  Log->SetFontSize(0);
  Log->SetTextColor(0x91EBF4);
  Log->ReadOnly = true;
  Log->SetLineLength(44);
  Bar = new TSe_ScrollButton(this);
  Bar->SetupPicture("rail_H6", 284, 96, 13, 247, false);
  Bar->SetThumbPicture("bar_H6", 0, 0, 13, 30);
  Log->SetScrollButton(Bar);
  auto* clear = new TSe_Button(this);
  clear->SetupPicture("btn_ClearMsg", 225, 350, 72, 25, false);
  clear->OnLeftUp = [this] { ClearLog(); };
}

void TCL_CheatStatistics::ClearLog() {
  Log->ClearLog();
}

void TCL_CheatStatistics::TrimLog() {
  Log->TrimToLimit();
}

void TCL_CheatStatistics::Paint() {
  TSe_panel::Paint();
  if (!Visible || !DrawFont) return;
  const TPoint at = GetAbsolutePos();
  // Experience of 5200 against a baseline of 5000 shows 200; without a Player it shows 0.
  const int64_t gained = Player ? Player->GetAttr(kAttrExperience, 0) - ExpBaseline : 0;
  DrawFont->TextOut16(at.X + 140, at.Y + 24, std::to_string(gained), 0x91EBF4, 0x1E2F40, 3, false);
}
