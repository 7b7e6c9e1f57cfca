/*
 * Keeps the waiting room of a battlefield: who stands at which place on the two sides, shown as
 * two lists. Server messages are read in full and checked for length before they change anything;
 * then the records in Sides are updated and RefillLists rebuilds the rows from them. The player's
 * own record is mirrored in ZW_WarRoomListForm, and WarId() reads it from there. Started decides
 * whether hiding the window also tells the server that the player leaves.
 */
#include "minigames/ZW_WarFieldForm.h"

#include <algorithm>

#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPayload.h"
#include "characters/WorldPlayer.h"
#include "minigames/MiniGameKit.h"
#include "minigames/ZW_TimeCountDownForm.h"
#include "missions/LH_ActionRule.h"
#include "platform/Paths.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FBattleFieldData.h"
#include "text/DrawFont.h"
#include "widgets/LH_DirectionForm.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr uint32_t kOwnText = 0xFFF551, kOwnOutline = 0x1E2F40, kGrey = 8421504, kOutline = 1978176;

// Guards the array indexes that come from messages; sides and places count from 1.
bool ValidPlace(int32_t Side, int32_t Position) {
  return Side >= 1 && Side <= 2 && Position >= 1 && Position <= TZW_WarFieldForm::kPlaces;
}

}  // namespace

// Finds the visible row that carries the player's name, relative to TopLine, or -1. The name
// starts at offset 1 because RefillLists puts a blank before it.
int32_t TZW_SelectTextPlus::OwnRow() const {
  if (!Player || Player->Name.empty()) return -1;
  const std::string& name = Player->Name;
  for (int32_t row = 0; row < VisibleRows; ++row) {
    const std::string line = GetLine(TopLine + row);
    if (line.size() > name.size() && line.compare(1, name.size(), name) == 0) return row;
  }
  return -1;
}

// The base class draws all rows first; the player's own row is then drawn over them in its own
// colours.
void TZW_SelectTextPlus::Paint() {
  TMS_SelectTextPlus::Paint();
  if (!ZW_WarFieldForm || !ZW_WarFieldForm->Visible || !DrawFont) return;
  const int32_t row = OwnRow();
  if (row < 0) return;
  const TPoint origin = GetParentOrigin();
  DrawFont->TextOut16(origin.X + X + 2, origin.Y + Y + row * RowHeight, GetLine(TopLine + row), kOwnText,
                      kOwnOutline, 2, false);
}

TZW_WarFieldForm::TZW_WarFieldForm() {
  Name = "TZW_WarFieldForm";
  SetupPicture("Form_WarField", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth, kHeight,
               false);
  CanMinimise = false;
  StartButton = minigame_kit::MakeButton(this, "btn_GameStart", 685, 440);
  StartButton->OnLeftUp = [this] { StartWar(); };
  LeaveButton = minigame_kit::MakeButton(this, "btn_Leave_Blue", 685, 470);
  LeaveButton->OnLeftUp = [this] { AskLeave(); };
  RulesButton = minigame_kit::MakeButton(this, "Btn_Doc_B", 685, 500);
  RulesButton->OnLeftUp = [this] { ShowRules(); };
  SmallClose = new TSe_Button(this);
  SmallClose->SetupPicture("btn_close_s", 740, 14, 17, 17, false);
  SmallClose->OnLeftUp = [this] { AskLeave(); };
  NameField = new TSe_Editor(this);
  NameField->SetupPicture("Editor", 339, 82, 120, 25, false);
  NameField->SetMargins(5, 5, 5, 5);
  NameField->ReadOnly = true;
  Description = new TSe_Memo(this);
  Description->SetBounds(35, 461, 600, 60);
  Description->SetTextColor(0xFFFF);
  Description->ReadOnly = true;
  Description->CursorKind = 0;
  for (int side = 1; side <= 2; ++side) {
    auto* list = new TZW_SelectTextPlus(this);
    list->SetRowHeight(kRowHeight);
    list->SetBounds(side == 1 ? 25 : 475, 95, 300, kRowHeight * kPlaces);
    list->SetVisibleRows(kPlaces);
    list->FrameOn = false;
    // Only slots 1 and 2 are filled, so ClearRoom tests each slot before using it.
    Lists[size_t(side)] = list;
  }
  Visible = false;
}

std::string TZW_WarFieldForm::JobName(uint8_t Job) {
  static const char* const kJobs[] = {"百姓", "猛將", "豪傑", "鬼謀", "醫者"};
  return Job < 5 ? B5(kJobs[Job]) : std::string();
}

int32_t TZW_WarFieldForm::WarId() const {
  return ZW_WarRoomListForm ? ZW_WarRoomListForm->OwnEntry.WarId : 0;
}

// Takes the record by value, because it completes name, level and job before storing it. The
// player's own data come from Player, others' from the world slots. Someone found in neither is
// still stored with the id, but has no name and is not counted.
void TZW_WarFieldForm::FilePlayer(rWarPlayer Record) {
  if (!ValidPlace(Record.Side, Record.Position)) return;
  int32_t& count = SideCount[Record.Side];
  if (count >= kPlaces) return war_room::Box(B5("戰場人數已滿"), 2000);
  if (Player && Record.PlayerId == Player->Id) {
    Record.PlayerName = Player->Name;
    Record.Level = Player->Level;
    Record.Job = Player->Profession;
    if (ZW_WarRoomListForm) ZW_WarRoomListForm->OwnEntry = Record;
    ++count;
  } else if (const TWorldPlayer* w = WHumManage && WHumManage->FindWorldSlot(Record.PlayerId) > 0
                                         ? WHumManage->WorldPlayerById(Record.PlayerId)
                                         : nullptr) {
    Record.PlayerName = w->Name;
    Record.Level = w->Level;
    Record.Job = w->Profession;
    ++count;
  }
  Sides[Record.Side][size_t(Record.Position)] = Record;
}

void TZW_WarFieldForm::RefillLists() {
  for (int side = 1; side <= 2; ++side) {
    TZW_SelectTextPlus& list = *Lists[size_t(side)];
    list.ClearSelection();
    list.Clear();
    // Wiped first, since fewer rows than before would otherwise leave old ids behind the last one.
    RowIds[size_t(side)].fill(0);
    int32_t row = 0;
    for (int32_t pos = 1; pos <= kPlaces; ++pos) {
      const rWarPlayer& p = Sides[size_t(side)][size_t(pos)];
      if (p.PlayerId == 0) continue;
      list.AddLine(rtl::Format(" %-20s%-10d%-4s", p.PlayerName, p.Level, JobName(p.Job)));
      // Rows are packed while places may have gaps: with places 1 and 3 taken, place 3 becomes row
      // 1. RowIds keeps the player id for each row.
      RowIds[size_t(side)][size_t(row++)] = p.PlayerId;
    }
  }
}

void TZW_WarFieldForm::RevPlayer(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  rWarPlayer r;
  r.WarId = p.I32(2);
  const int32_t leader = p.I32(6);
  r.PlayerId = p.I32(10);
  r.Side = p.U8(14);
  r.Position = p.I32(15);
  if (p.Short("92/2")) return;
  // Stored before Show, which compares it with the player's id to decide on the start button.
  LeaderId = leader;
  FilePlayer(r);
  RefillLists();
  Show();
}

void TZW_WarFieldForm::RevPlayers(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  // Reads the farthest field first, so the length check covers the whole table before the room is
  // cleared. Its offset 86 is also what the loop below computes for side 2, place 10: 2 + 44 + 40.
  p.I32(2 + 4 * 21);  // the last id of side 2
  if (p.Short("92/3")) return;
  // Fetched once, because filing the player's own record replaces the OwnEntry that WarId() reads.
  const int32_t war = WarId();
  ClearRoom();
  for (uint8_t side = 1; side <= 2; ++side) {
    for (int32_t pos = 1; pos <= kPlaces; ++pos) {
      rWarPlayer r;
      r.PlayerId = p.I32(2 + 44 * size_t(side - 1) + 4 * size_t(pos));
      if (r.PlayerId == 0) continue;
      r.Side = side;
      r.Position = pos;
      r.WarId = war;
      FilePlayer(r);
    }
  }
  RefillLists();
}

void TZW_WarFieldForm::CloseRoom() {
  Hide();
  war_room::Box(B5("戰場已關閉"), 2000);
}

void TZW_WarFieldForm::RemovePlayer(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const int32_t id = p.I32(2);
  const uint8_t side = p.U8(6);
  const int32_t pos = p.I32(7);
  if (p.Short("92/4")) return;
  // Before the start, the leader's departure closes the room for everybody; once started it is
  // handled like any other. The player's own removal closes it in both cases.
  if ((id == LeaderId && !Started) || (Player && id == Player->Id)) return CloseRoom();
  if (!ValidPlace(side, pos))
    return Memo1.Add("92/4: side " + std::to_string(side) + " place " + std::to_string(pos));
  rWarPlayer& place = Sides[side][size_t(pos)];
  // The place may hold somebody else by now, and that entry must stay.
  if (place.PlayerId != id) return;
  // An unknown player was filed without being counted.
  if (!place.PlayerName.empty() && SideCount[side] > 0) --SideCount[side];
  place = rWarPlayer{};
  RefillLists();
}

void TZW_WarFieldForm::MovePlayer(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const int32_t id = p.I32(2);
  const uint8_t from = p.U8(6), to = p.U8(7);
  const int32_t pos = p.I32(8);
  if (p.Short("92/5")) return;
  // The message names no old place, so the 1 only lets the side be checked; the loop below
  // searches for the place.
  if (!ValidPlace(from, 1) || !ValidPlace(to, pos))
    return Memo1.Add("92/5: sides " + std::to_string(from) + "/" + std::to_string(to) + " place " +
                     std::to_string(pos));
  for (int32_t old = 1; old <= kPlaces; ++old) {
    rWarPlayer& r = Sides[from][size_t(old)];
    if (r.PlayerId != id) continue;
    // Copied before the old place is cleared, since r refers to that place and the target may be
    // the same one.
    rWarPlayer moved = r;
    r = rWarPlayer{};
    moved.Side = to;
    moved.Position = pos;
    if (Player && id == Player->Id && ZW_WarRoomListForm) ZW_WarRoomListForm->OwnEntry = moved;
    Sides[to][size_t(pos)] = moved;
    if (SideCount[from] > 0) --SideCount[from];
    ++SideCount[to];
    RefillLists();
    return;
  }
}

void TZW_WarFieldForm::RevEntry(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t result = p.U8(2);
  if (p.Short("92/10")) return;
  switch (result) {
    case 1:
      // Must precede Hide, which would otherwise send the leave request for a war that has just
      // begun.
      Started = 1;
      Hide();
      if (ZW_WarRoomListForm) ZW_WarRoomListForm->Hide();
      break;
    case 2:
      war_room::Box(B5("休息不足,不可進戰場"), 5000);
      break;
    case 3:
      if (ZW_TimeCountDownForm) {
        // Cleared first, because the countdown's Hide returns early while it is set.
        ZW_TimeCountDownForm->KeepShown = 0;
        ZW_TimeCountDownForm->Hide();
      }
      if (ZW_WarRoomListForm) ZW_WarRoomListForm->ResetWar();
      break;
    default:
      break;
  }
}

void TZW_WarFieldForm::Show() {
  if (ZW_WarRoomListForm) ZW_WarRoomListForm->SetDropEnabled(false);
  Description->Clear();
  // Without a field record the capacities, name and start button keep their former state, and the
  // window still opens.
  if (const uint32_t r = war_room::FieldRecord(FieldId)) {
    SideCapacity[1] = FBattleFieldData->SideCapacity1(r);
    SideCapacity[2] = FBattleFieldData->SideCapacity2(r);
    NameField->SetText(FBattleFieldData->FieldName(r));
    Description->WrapText(FBattleFieldData->FieldDescription(r), 0);
    StartButton->Visible = Player && LeaderId == Player->Id;
  }
  TSe_Form::Show();
}

// Empties players, counts and rows but leaves LeaderId, SideCapacity and Started alone.
void TZW_WarFieldForm::ClearRoom() {
  for (auto& side : Sides) side.fill(rWarPlayer{});
  SideCount.fill(0);
  for (auto& rows : RowIds) rows.fill(0);
  for (TZW_SelectTextPlus* list : Lists) {
    if (!list) continue;
    list->ClearSelection();
    list->Clear();
  }
}

void TZW_WarFieldForm::Hide() {
  // A hidden window returns at once, so a second call neither clears the room nor sends another
  // leave request.
  if (!Visible) return;
  ClearRoom();
  if (ZW_WarRoomListForm) ZW_WarRoomListForm->SetDropEnabled(true);
  // Request 6 goes out only when the war has not started.
  if (!Started) war_room::Send(6, WarId());
  TSe_Form::Hide();
}

// Unlike Hide, this works on a hidden window too, sends no leave request and clears Started for
// the next war.
void TZW_WarFieldForm::Reset() {
  ClearRoom();
  if (ZW_WarRoomListForm) ZW_WarRoomListForm->SetDropEnabled(true);
  TSe_Form::Hide();
  Started = 0;
}

void TZW_WarFieldForm::AskLeave() {
  if (DialogBox)
    DialogBox->ShowConfirm(
        B5("確定是否離開戰場"), false, [this] { Hide(); }, {}, false);
}

void TZW_WarFieldForm::StartWar() {
  if (Player && LeaderId == Player->Id) war_room::Send(3, WarId());
}

void TZW_WarFieldForm::ShowRules() {
  const std::string root = HelpTextRoot.empty() ? platform::ExecutableFolder() : HelpTextRoot;
  // Without the text file the rules window is not opened at all.
  if (!LH_ActionRule || !platform::ResolveExisting(root, "txt\\WuChao.txt")) return;
  LH_ActionRule->ShowFile("txt", "WuChao.txt");
  LH_ActionRule->Show();
}

// Gives the area under the last usable place, in window coordinates. The top moves down with the
// capacity while the bottom stays at 87 + 290 = 377, so capacity 0 covers 87 to 377. A full side
// returns an empty rectangle, which Render skips.
TRect TZW_WarFieldForm::MaskArea(int Side) const {
  const int32_t capacity = std::clamp(SideCapacity[size_t(Side)], 0, kPlaces);
  if (capacity >= kPlaces) return {};
  const int32_t x = Side == 1 ? 31 : 481, y = 87 + capacity * kRowHeight;
  return {x, y, x + 286, y + 290 - capacity * kRowHeight};
}

void TZW_WarFieldForm::Render(TSe_HInputDevice& Input) {
  TSe_Form::Render(Input);
  // Over the side lists, which the children's pass has drawn.
  if (!Visible) return;
  const TPoint at = GetAbsolutePos();
  const int32_t mask = Se_CachePicDB ? Se_CachePicDB->FindPicture("Mask") : -1;
  // Without the mask picture the index is -1 and the loop does not run.
  for (int side = 1; side <= 2 && mask >= 0; ++side) {
    const TRect area = MaskArea(side);
    if (area.Bottom > area.Top)
      Se_CachePicDB->DrawPart(mask, at.X + area.Left, at.Y + area.Top,
                              TRect{0, 0, area.Right - area.Left, area.Bottom - area.Top});
  }
  if (!DrawFont) return;
  for (int32_t x : {149, 600}) DrawFont->TextOut16(at.X + x, at.Y + 392, "01/01", kGrey, kOutline, 0, false);
}
