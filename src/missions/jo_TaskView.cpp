/*
 * Fills a list with the player's finished missions, then the ones in progress, and pages through
 * it ten lines at a time. Refresh rebuilds the names and Codes together, so a line number in the
 * list is also an index into Codes; ShowTask and UpdatePage both rely on that match. Paint calls
 * UpdatePage first, which works out the marks and page number for the lines now at the top, and
 * then draws the marks over the form.
 */
#include "missions/jo_TaskView.h"

#include <algorithm>

#include "characters/Player.h"
#include "missions/MissionRecord.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "tables/FMark.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_SelectTextPlus.h"

// With WheelOn false the event is dropped here and Handled stays as the caller set it.
void Tjo_SelectText::MouseWheelDown(uint32_t Shift, TPoint MousePos, bool& Handled) {
  if (WheelOn) TSe_SelectText::MouseWheelDown(Shift, MousePos, Handled);
}

void Tjo_SelectText::MouseWheelUp(uint32_t Shift, TPoint MousePos, bool& Handled) {
  if (WheelOn) TSe_SelectText::MouseWheelUp(Shift, MousePos, Handled);
}

Tjo_TaskView::Tjo_TaskView() {
  Name = "Tjo_TaskView";
  SetupPicture("form_task", 80, 60, 605, 354, false);
  Names = new Tjo_SelectText(this);
  Names->SetBounds(65, 58, 185, 230);
  Names->SetRowHeight(23);
  Names->TextColor = 0x0000FC00;
  // The list moves by whole pages through the arrows; wheel steps would leave TopLine between
  // tens, and the page number and mark rows are computed from tens.
  Names->WheelOn = false;
  Names->OnLineChoose = [this](int32_t index) { ShowTask(index); };
  auto* bar = new TSe_ScrollButton(this);
  bar->SetupPicture("rail_H4", 255, 55, 9, 230, true, 0, 0, 9, 101);
  bar->SetThumbPicture("bar_H4", 0, 0, 9, 101);
  bar->Visible = false;
  Names->SetScrollButton(bar);
  auto* up = new TSe_Button(this);
  up->SetupPicture("Arrow_L2", 94, 291, 27, 19, true);
  // Clamped at 0, so the first page stays put.
  up->OnLeftUp = [this] { Names->SetTopLine(std::max(Names->TopLine - 10, 0)); };
  auto* down = new TSe_Button(this);
  down->SetupPicture("Arrow_R2", 189, 291, 27, 19, true);
  // Moves on only if the next page would hold a line: with 20 lines and TopLine 10, 20 < 20 fails
  // and the last page stays.
  down->OnLeftUp = [this] {
    if (Names->TopLine + 10 < Names->LineCount()) Names->SetTopLine(Names->TopLine + 10);
  };
  NameMemo = new TSe_Memo(this);
  NameMemo->SetBounds(362, 63, 190, 20);
  NameMemo->ReadOnly = true;
  Text = new TSe_SelectTextPlus(this);
  Text->SetBounds(360, 84, 190, 200);
  PageLine = new TSe_Memo(this);
  PageLine->SetBounds(10, 294, 70, 20);
  PageLine->ReadOnly = true;
  auto* close = new TSe_Button(this);
  close->SetupPicture("btn_Close", 426, 289, 72, 25, true);
  close->OnLeftUp = [this] { Hide(); };
  // Looked up once here; -1 stands for no picture, and Paint skips negative marks.
  pass_ = Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_pass") : -1;
  noPass_ = Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_nopass") : -1;
  Marks.fill(-1);
  Visible = false;
}

Tjo_TaskView::~Tjo_TaskView() = default;

// Adds one list line and one code together, which keeps both in step. Id 10005 with state '4' is
// stored as "100054"; an empty name becomes a space, so the line is still added.
void Tjo_TaskView::AddTask(const std::string& Name, uint32_t Colour, uint16_t Id, char State) {
  Names->AddColoredLine(Name.empty() ? " " : Name, Colour);
  Codes.push_back(std::to_string(Id) + State);
}

// While one of the player's own flags stays set, each call rebuilds the list and returns to the
// first page, since only Changed is reset here.
void Tjo_TaskView::Refresh() {
  if (!Player || (!Changed && !Player->QuestListChanged && !Player->QuestDoneChanged)) return;
  Changed = false;
  Names->Clear();
  Codes.clear();
  Names->SetTopLine(0);
  for (uint32_t id = 10001; id <= 10800; ++id)
    if (Player->QuestDone(uint16_t(id)))
      AddTask(missions::ReadMission(uint16_t(id)).Name, 0x0000528A, uint16_t(id), '4');
  // Slots count from 1; entry 0 of QuestSlots is not read.
  for (int slot = 1; slot <= 30; ++slot) {
    const auto& q = Player->QuestSlots[size_t(slot)];
    if (q.QuestId == 0 || !FMark) continue;
    // From the mission's record on, the first record with a last step names it.
    uint16_t id = 0;
    // Record index 0 skips the loop, leaving id at 0, and the slot then gets no line.
    for (uint32_t r = FMark->RecordIndex(q.QuestId); r != 0 && r <= FMark->Count; ++r)
      if (FMark->Records.Byte(r, 258) != 0) {
        id = FMark->Records.Word(r, 256);
        break;
      }
    // Two slots that lead to the same mission give one line, with the first slot's step. The
    // search is for state 3 only, so a mission that is also finished can appear in both parts of
    // the list.
    if (id == 0 || std::find(Codes.begin(), Codes.end(), std::to_string(id) + "3") != Codes.end()) continue;
    std::string name = missions::ReadMission(id).Name;
    const uint8_t step = TPlayer::QuestStep(q);
    // This mission shows step minus one in its name: step 3 adds 2, while steps 0 and 1 add
    // nothing.
    if (id == 10715 && step >= 2) name += " " + std::to_string(step - 1) + B5("勝");
    AddTask(name, 0x00000015, id, '3');
  }
}

// Takes the id back out of the code by cutting the last character: "100054" gives 10005. An index
// outside Codes is ignored and the text already shown stays.
void Tjo_TaskView::ShowTask(int32_t Index) {
  if (Index < 0 || size_t(Index) >= Codes.size() || Codes[size_t(Index)].back() == '0') return;
  NameMemo->Clear();
  NameMemo->AddLine(Names->GetLine(Index));
  Text->Clear();
  const uint16_t id = uint16_t(std::stoi(Codes[size_t(Index)].substr(0, Codes[size_t(Index)].size() - 1)));
  Text->AddColoredLine(missions::ReadMission(id).Description, 0x00000841);
}

void Tjo_TaskView::UpdatePage() {
  Marks.fill(-1);
  const int32_t lines = Names->LineCount();
  for (int32_t line = Names->TopLine; line < std::min(Names->TopLine + 10, lines); ++line) {
    const char state = Codes[size_t(line)].back();
    Marks[size_t(line % 10)] = state == '3' ? noPass_ : state == '4' ? pass_ : -1;
  }
  // Rounds up, so 23 lines make 3 pages; TopLine 20 is then page 3.
  PageCount = (lines + 9) / 10;
  Page = Names->TopLine / 10 + 1;
  const std::string text = std::to_string(Page) + "/" + std::to_string(PageCount);
  PageLine->Clear();
  PageLine->AddLine(text);
  // The left edge moves 4 to the left per character: "1/3" starts at 143, "10/12" at 135.
  PageLine->SetPosition(155 - 4 * int32_t(text.size()), PageLine->Y);
}

// Opens on the last page, where the missions in progress end up because they are added last. With
// 23 lines TopLine goes 0, 10, 20 and stops. The list itself is not rebuilt here.
void Tjo_TaskView::Show() {
  TSe_Form::Show();
  while (Names->TopLine + 10 < Names->LineCount()) Names->SetTopLine(Names->TopLine + 10);
}

// UpdatePage has to come before the base Paint, or the page line would be painted with the
// previous page's text.
void Tjo_TaskView::Paint() {
  UpdatePage();
  TSe_Form::Paint();
  if (!Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  // The step of 23 equals the row height set in the constructor; the two must change together.
  for (size_t row = 0; row < Marks.size(); ++row)
    if (Marks[row] >= 0) Se_CachePicDB->Draw(Marks[row], at.X + 46, at.Y + 56 + 23 * int32_t(row));
}
