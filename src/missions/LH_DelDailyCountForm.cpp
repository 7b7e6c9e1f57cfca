/*
 * Lists the missions whose limited daily count the player has already used, and asks for one of
 * those counts back in exchange for a bag item. Show rebuilds the list through RefreshList, which
 * stores each mission number as the tag of its row. Confirm reads that tag back, puts the bag slot
 * and the mission into FConnect's state and sends 23/77. The outcome is not applied here: sending
 * changes neither the player's counts nor the list, so RefreshList has to run again before the
 * rows show new counts.
 */
#include "missions/LH_DelDailyCountForm.h"

#include <utility>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "missions/MissionRecord.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "tables/FMark.h"
#include "tables/FSceneSet.h"
#include "text/DrawFont.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"

namespace {

void Box(const char* Utf8) {
  character_seams::Call(character_seams::HudHooks.MessageBox, B5(Utf8), 3000u);
}

TSe_Button* MakeButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y) {
  auto* button = new TSe_Button(Parent);
  button->SetupPicture(Picture, X, Y, 72, 25, true);
  return button;
}

}  // namespace

TLH_DelDailyCountForm::TLH_DelDailyCountForm() {
  Name = "TLH_DelDailyCountForm";
  SetupPicture("form_CarbonReset", 0, 0, 350, 290, true, 0, 0, 350, 290);
  SetCloseButtonPos(Width - 25, 4);
  Note = new TSe_Memo(this);
  Note->SetBounds(32, 43, 300, 40);
  Note->ReadOnly = true;
  Note->TextColor = 0x0011233B;
  Note->OutlineColor = 0x0079BCCA;
  Note->AddLine(B5("請選擇欲扣減次數的副本(限單人使用，每人一天可使用5次)"));
  List = new TLH_SelectText(this);
  List->SetBounds(32, 109, 284, 130);
  List->TextColor = 0x00FFFFFF;
  List->SelectionBarOn = true;
  ScrollBar = new TSe_ScrollButton(this);
  // The rail starts 11 below the list's top and is 24 shorter than the list, which leaves room for
  // the two 13-pixel arrows. With the list at 109 and 130 high, the rail covers 120 to 226, the up
  // arrow 107 to 120 and the down arrow 226 to 239, the list's bottom edge.
  ScrollBar->SetupPicture("rail_H6", 32 + 284 - 11, 109 + 11, 13, 130 - 24, true, 0, 0, 13, 101);
  ScrollBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  ScrollBar->SetCapSizes(10, 50);
  List->SetScrollButton(ScrollBar);
  auto* up = MakeButton(this, "btn_Bar2", ScrollBar->X, ScrollBar->Y - 13);
  up->SetSize(13, 13);
  up->OnLeftUp = [this] { ScrollBar->LineUp(); };
  auto* down = MakeButton(this, "btn_Bar1", ScrollBar->X, ScrollBar->Y + ScrollBar->Height);
  down->SetSize(13, 13);
  down->OnLeftUp = [this] { ScrollBar->LineDown(); };
  OkButton = MakeButton(this, "btn_OK_B", Width / 3 - 48, Height - 46);
  OkButton->OnLeftUp = [this] { Confirm(); };
  MakeButton(this, "btn_Cancel", 2 * (Width / 3) - 24, Height - 46)->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

TLH_DelDailyCountForm::~TLH_DelDailyCountForm() = default;

void TLH_DelDailyCountForm::Show() {
  TSe_Form::Show();
  RefreshList();
  if (Se_HInputDevice) Se_HInputDevice->FFocusedObject = this;
}

void TLH_DelDailyCountForm::RefreshList() {
  List->Clear();
  ItemSlot = 0;
  ResetMission = 0;
  if (!FMark || !Player) return;
  std::vector<missions::TMissionRecord> taken;
  // Records are read from 1, and the capacity bound ends the loop even if Count is larger.
  for (uint32_t r = 1; r <= FMark->Count && r < FMark->Records.Capacity(); ++r) {
    const uint16_t id = FMark->Records.Word(r, 256);
    if (id == 0) continue;
    const missions::TMissionRecord m = missions::ReadMission(id);
    if (!m.Known || (m.Kind != 2 && m.Kind != 18) || m.DailyLimit == 0) continue;
    if (Player->FindDailyCountSlot(id) == 0 || Player->DailyCount(id) == 0) continue;
    if (!missions::MissionOpen(id)) continue;
    taken.push_back(m);
  }
  // Each position takes, by exchange, every later mission of a strictly lower level.
  for (size_t i = 0; i < taken.size(); ++i)
    for (size_t j = i + 1; j < taken.size(); ++j)
      if (taken[j].Level < taken[i].Level) std::swap(taken[i], taken[j]);
  // Missions of equal level can change places in the exchanges above: levels 30a, 30b, 10 end as
  // 10, 30b, 30a. The tag carries the mission number, so a row can be resolved without this local
  // vector.
  for (const missions::TMissionRecord& m : taken)
    List->AddItem(rtl::Format(B5("%3d級 %s %d/%d"), int(m.Level), m.Name, int(Player->DailyCount(m.Id)),
                              int(m.DailyLimit)),
                  m.Id, 0x0000FFFF, 0, 2);
}

std::vector<uint16_t> TLH_DelDailyCountForm::ListedMissions() const {
  std::vector<uint16_t> ids;
  for (int32_t i = 0; i < List->LineCount(); ++i) ids.push_back(uint16_t(List->ItemTag(i)));
  return ids;
}

uint8_t TLH_DelDailyCountForm::FindResetItem() {
  if (!Player || !FItem) return 0;
  for (uint8_t slot = 1; slot <= 25; ++slot) {
    const auto& thing = Player->BagItems[slot];
    const uint16_t id = thing.ItemId();
    if (id == 0 || thing.Record[2] == 0) continue;
    const uint16_t record = FItem->RecordIndex(id);
    if (record != 0 && FItem->Records.Byte(record, 21) == 38 && FItem->Records.Byte(record, 22) == 32)
      return slot;
  }
  return 0;
}

void TLH_DelDailyCountForm::Confirm() {
  if (!Player) return;
  if (Player->ResetsToday >= 5) return Box("已達今日可使用上限次數");
  // The bag is searched anew on each confirmation, because its slots may have changed since the
  // list was built.
  ItemSlot = FindResetItem();
  if (ItemSlot == 0) return Box("您沒有可以讓副本重置的道具");
  if (List->LineCount() == 0) return Box("目前尚無任何副本可以重置");
  if (!FSceneSet || FSceneSet->RecordIndex(Player->SceneNumber) == 0) return;
  if (FSceneSet->SceneKind(Player->SceneNumber) == 2) return Box("副本內不可使用");
  const int32_t selected = List->SelectedItem;
  // With no row selected the first one is taken. Mission numbers above 32767 turn negative in the
  // int16_t and are restored by the cast below: 40000 becomes -25536, then 40000 again.
  ResetMission = int16_t(List->ItemTag(selected >= 0 ? selected : 0));
  if (FConnect) {
    // SedMsg receives only the two codes, so the slot and the mission must be in State before the
    // call.
    FConnect->State.Item.DailyItem = ItemSlot;
    FConnect->State.Item.DailyDungeon = uint16_t(ResetMission);
    FConnect->SedMsg(23, 77);
  }
}

void TLH_DelDailyCountForm::Paint() {
  TLH_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  // The limit 5 shown here is written separately from the one Confirm tests; change both together.
  DrawFont->TextOut16(at.X + 32, at.Y + 83,
                      rtl::Format(B5("已使用 %d/%d 次"), Player ? int(Player->ResetsToday) : 0, 5),
                      0x0011233B, 0x0079BCCA, 2, false);
  if (List->LineCount() == 0)
    DrawFont->TextOut16(at.X + 38, at.Y + 110, B5("目前尚無任何副本可以重置"), 0x0000FFFF, 0, 2, false);
}
