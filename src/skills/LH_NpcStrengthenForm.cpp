/*
 * Lets a team general spend a summon item to break through and gain points on six counters.
 * OpenFor ties the window to one general by team slot and id, collects its summon items and shows
 * it; the arrows choose an item, and the button counts it, asks for consent and sends the request.
 * The reply enters through BreakthroughDone, which leaves the rolled points in NewPoints beside
 * ShownPoints. The two are added together before the next request or on reset, when SavePoints
 * also writes them to the general. Slot and id must be set first, since General() gives null
 * without them.
 */
#include "skills/LH_NpcStrengthenForm.h"

#include <algorithm>
#include <cstring>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "skills/NpcStrengthenFile.h"
#include "skills/SkillSeams.h"
#include "skills/SkillTalk.h"
#include "skills/SkillWindowParts.h"
#include "tables/FItem.h"
#include "tables/TableRows.h"
#include "text/DrawFont.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"

namespace {

constexpr int32_t kWidth = 299, kHeight = 540;
constexpr uint8_t kIconContainer = 33;
constexpr uint32_t kCounterColour = 0x91EBF4, kOutline = 0x1E2F40, kNewColour = 0x2C1BFF;

// Where counter k (the general's order) is drawn.
struct CounterPlace {
  int k, x, y;
};
// k indexes both point arrays, so it must stay below 6. The top line, at y 354, holds counters 1
// and 0.
constexpr CounterPlace kCounters[] = {{1, 95, 354},  {4, 95, 375},  {3, 95, 396},
                                      {0, 205, 354}, {5, 205, 375}, {2, 205, 396}};

// Without the hook the time is 0, and a stack dated 0 or later then counts as locked.
double ServerNow() {
  return GrowthHooks.ServerNow ? GrowthHooks.ServerNow() : 0.0;
}

double UsableDate(const TThing& Slot) {
  return thing_data::DateAt(Slot.Record, thing_data::kUsableDate);
}

}  // namespace

TLH_NpcStrengthenForm::TLH_NpcStrengthenForm(const std::string& ProgramFolder)
    : Table(std::make_unique<TNpcStrengthenFile>()) {
  Name = "TLH_NpcStrengthenForm";
  SetupPicture("Form_NpcStrengthen", 0, 0, kWidth, kHeight, false);
  Visible = false;
  CloseButtonBottom =
      skill_parts::Button(this, "btn_close", (kWidth - 72) / 2, kHeight - 37, 72, 25, "[ESC]");
  CloseButtonBottom->OnLeftUp = [this] { Hide(); };
  StrengthenButton = skill_parts::Button(this, "Btn_NpcStrengthen", 190, 450, 72, 25);
  StrengthenButton->OnLeftUp = [this] { AskStrengthen(); };
  NameEdit = new TSe_Editor(this);
  NameEdit->SetPosition(82, 62);
  NameEdit->SetSize(137, 15);
  NameEdit->ReadOnly = true;
  NameEdit->SetAlignment(1);
  NameEdit->SetTextColor(0xF6F6F6);
  NameEdit->OutlineColor = int32_t(kOutline);
  Preview = new TLH_RoleImage(this);
  Preview->SetSize(66, 105);
  // The figure's box is centred on x 151 (299 / 4 = 74, plus 77) and ends at y 280; 33 is half its
  // width.
  Preview->SetPosition(kWidth / 4 + 77 - 33, 280 - 105);
  ItemIcon = new TLH_ItemImage(this);
  ItemIcon->SetPosition(73, 448);
  ItemIcon->SetSize(32, 32);
  ItemIcon->SetSlotKind(kIconContainer, 0);
  // The arrows stand 17 pixels from the icon on both sides: 42 to 56 on the left, 122 to 136 on
  // the right.
  PrevItemButton = skill_parts::Button(this, "FNPCArrowLeft", 73 - 31, 451, 14, 26);
  PrevItemButton->OnLeftUp = [this] { PrevItem(); };
  NextItemButton = skill_parts::Button(this, "FNpcArrowRight", 73 + 32 + 17, 451, 14, 26);
  NextItemButton->OnLeftUp = [this] { NextItem(); };
  if (Se_CachePicDB)
    stars_ = {Se_CachePicDB->FindPicture("icon_Star_0"), Se_CachePicDB->FindPicture("icon_Star_1")};
  if (!ProgramFolder.empty()) Table->LoadDataFile(ProgramFolder);
}

// Defined here because the header only forward-declares TNpcStrengthenFile, and unique_ptr needs
// the full type to delete it.
TLH_NpcStrengthenForm::~TLH_NpcStrengthenForm() = default;

bool TLH_NpcStrengthenForm::CanStrengthen(uint16_t NpcNo) const {
  return Table->RecordIndex(NpcNo) != 0;
}

// The slot alone is not enough, as another general may have moved into it. With the id compared
// too, a stale slot gives null, and SavePoints cannot write one general's points into another.
TFollowNpc* TLH_NpcStrengthenForm::General() const {
  TFollowNpc* g = Player && TeamSlot >= 1 && TeamSlot <= 4 ? Player->General(TeamSlot) : nullptr;
  return g && g->Present && g->Id == GeneralId ? g : nullptr;
}

uint8_t TLH_NpcStrengthenForm::BreakCount() const {
  const TFollowNpc* g = General();
  return g ? g->StrengthenLevel : 0;
}

void TLH_NpcStrengthenForm::OpenFor(const TFollowNpc& Source) {
  // Opening the same general again changes nothing, so points still shown as new stay that way.
  if (GeneralId != 0 && GeneralId == Source.Id) return;
  // Stores the previous general's points while TeamSlot and GeneralId still point to it.
  if (Visible) ResetForm();
  TeamSlot = Player ? uint8_t(Player->FindGeneralById(Source.Id)) : 0;
  if (TeamSlot == 0) return;
  GeneralId = Source.Id;
  GeneralNpc = uint16_t(Source.Id);
  THumanLook look(0);
  ReadLook(Source, look);
  Preview->SetHuman(&look);
  if (!FItem || !FItem->ListSummonItems(GeneralNpc, &SummonItems)) {
    Hide();
    return;
  }
  NameEdit->SetText(Source.Name);
  Preview->SetAction(8);
  ShownPoints = Source.GeneralBytes;
  Show();
}

void TLH_NpcStrengthenForm::Show() {
  TLH_Form::Show();
  // Needs SummonItems, TeamSlot and GeneralId filled in: they decide the item, its count and
  // whether the button shows.
  SelectItem(0);
}

void TLH_NpcStrengthenForm::Hide() {
  ResetForm();
  TLH_Form::Hide();
}

void TLH_NpcStrengthenForm::ResetForm() {
  // Must come before the clearing below, because SavePoints finds the general through TeamSlot and
  // GeneralId.
  SavePoints();
  Preview->ResetLook();
  GeneralId = 0;
  GeneralNpc = 0;
  SummonItems.clear();
  ShownPoints.fill(0);
  NewPoints.fill(0);
  TeamSlot = 0;
}

void TLH_NpcStrengthenForm::SelectItem(int32_t Index) {
  ItemIndex = Index;
  // An index outside the list leaves item number 0, for which CountSummonItems finds nothing.
  ItemNumber = 0;
  if (Index >= 0 && size_t(Index) < SummonItems.size() && FItem)
    ItemNumber = FItem->Records.Word(SummonItems[size_t(Index)], table_rows::kItem.idOffset);
  ItemIcon->SetItem(ItemNumber, 0);
  CountSummonItems(false);
  StrengthenButton->Visible = BreakCount() < kMostBreaks;
}

void TLH_NpcStrengthenForm::NextItem() {
  if (SummonItems.empty()) return;
  // Wraps round: with three items, index 2 goes to 0, and PrevItem takes 0 back to 2.
  SelectItem(ItemIndex + 1 >= int32_t(SummonItems.size()) ? 0 : ItemIndex + 1);
}

void TLH_NpcStrengthenForm::PrevItem() {
  if (SummonItems.empty()) return;
  SelectItem(ItemIndex - 1 < 0 ? int32_t(SummonItems.size()) - 1 : ItemIndex - 1);
}

// Adds up the stacks whose usable date has passed; a later date only marks the item as locked.
// With 3 usable and 2 locked pieces ItemTotal is 3 and no message appears. Report adds a message
// when nothing is usable, naming the lock if that is the cause.
bool TLH_NpcStrengthenForm::CountSummonItems(bool Report) {
  int32_t first = 0, total = 0;
  bool locked = false;
  const double now = ServerNow();
  for (int s = 1; ThingManage && ItemNumber != 0 && s <= TThingManage::kCarriedSlots; ++s) {
    const TThing* t = ThingManage->Carried(s);
    if (!t || t->ItemId() != ItemNumber || t->Count() == 0) continue;
    if (first == 0) first = s;
    if (now > UsableDate(*t))
      total += t->Count();
    else
      locked = true;
  }
  ItemSlot = uint8_t(first);
  ItemTotal = uint8_t(total);
  if (ItemTotal == 0 && Report) skill_talk::Box(locked ? "物品目前鎖定中暫不可使用" : "物品不足", 2000);
  return ItemTotal > 0;
}

void TLH_NpcStrengthenForm::AskStrengthen() {
  if (!CountSummonItems(true)) return;
  skill_talk::Confirm(
      B5("突破後會扣除此武將召喚道具且增加點數會按屬性點規則，點數會隨機分配且無法重置，請問您是否要進行突破"
         "?"),
      [this] { DoStrengthen(); }, nullptr);
}

void TLH_NpcStrengthenForm::DoStrengthen() {
  if (ItemSlot == 0) return;
  // Folds in the last roll before the reply overwrites NewPoints. A counter showing 10 and +3
  // becomes 13, and a new roll of 2 then shows as 13 and +2.
  AddNewPoints();
  if (!FConnect) return;
  // The braces make a string of two bytes, so slot 2 and item slot 7 give 02 07. Parentheses would
  // mean a repeat count and a fill character.
  FConnect->ExtraArgs = std::string{char(TeamSlot), char(ItemSlot)};
  FConnect->SedMsg(8, 5);
}

void TLH_NpcStrengthenForm::BreakthroughDone(std::string_view Data) {
  // Byte 0 is skipped and the six counters follow it, hence at least 7 bytes.
  if (Data.size() < 7) return Memo1.Add("8/9: short breakthrough points dropped");
  TFollowNpc* g = General();
  if (!g) return;
  if (g->StrengthenLevel < kMostBreaks) ++g->StrengthenLevel;
  for (size_t k = 0; k < NewPoints.size(); ++k) NewPoints[k] = uint8_t(Data[1 + k]);
  // Recounts the item and hides the button once the fifth break is reached.
  SelectItem(ItemIndex);
  if (MsgFlash) MsgFlash->AddMessage(B5("突破成功!"), 16, 0x00FFFF, 0);
}

void TLH_NpcStrengthenForm::AddNewPoints() {
  for (size_t k = 0; k < ShownPoints.size(); ++k) ShownPoints[k] = uint8_t(ShownPoints[k] + NewPoints[k]);
  NewPoints.fill(0);
}

void TLH_NpcStrengthenForm::SavePoints() {
  AddNewPoints();
  if (TFollowNpc* g = General()) g->GeneralBytes = ShownPoints;
}

void TLH_NpcStrengthenForm::Paint() {
  TLH_Form::Paint();
  if (!Se_CachePicDB || !DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const uint8_t breaks = BreakCount();
  for (int i = 1; i <= kMostBreaks; ++i) {
    // With two breaks, stars 1 and 2 use picture 1 and stars 3 to 5 use picture 0.
    const int32_t star = stars_[i <= breaks ? 1 : 0];
    if (star >= 0) Se_CachePicDB->Draw(star, at.X + 43 + 31 * i, at.Y + 90);
  }
  for (const CounterPlace& c : kCounters) {
    DrawFont->TextOut16(at.X + c.x, at.Y + c.y, rtl::Format("%2d", ShownPoints[size_t(c.k)]), kCounterColour,
                        kOutline, 2, false);
    if (NewPoints[size_t(c.k)] != 0)
      DrawFont->TextOut16(at.X + c.x + 20, at.Y + c.y, rtl::Format("+%d", NewPoints[size_t(c.k)]), kNewColour,
                          kOutline, 2, false);
  }
  // The table is asked for the coming break, so after two breaks it is read at 3. At the limit
  // there is no next one, and a notice takes its place.
  if (breaks < kMostBreaks)
    DrawFont->TextOut12(
        at.X + 30, at.Y + 418,
        rtl::Format(B5("扣除此召喚道具可額外增加隨機點數%2d"), Table->GetValue(GeneralNpc, breaks + 1)),
        0xB34611, kOutline, 2, false);
  else
    DrawFont->TextOut12(at.X + 90, at.Y + 418, B5("此武將突破已達上限"), 0xB34611, kOutline, 2, false);
  DrawFont->TextOut12(at.X + 142, at.Y + 455, rtl::Format("%d/1", ItemTotal), 0x11233B, 0x79BCCA, 2, false);
}
