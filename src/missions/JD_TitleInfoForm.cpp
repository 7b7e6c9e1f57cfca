/*
 * Runs the window in which the player wears, clears or deletes titles, and the smaller window that
 * congratulates on a new one. Show resets the choice, FillLists sorts titles into a list of single
 * titles and two drop-down boxes for the halves of a pair, and SelectWornTitle then marks what is
 * worn, so it needs filled lists. Mode decides whether UseClick takes the list's title or the two
 * halves. Requests go out by writing ids to FConnect->State and then calling SedMsg. TitleChanged
 * refills the lists after a gain or loss while trying to keep the selection in place.
 */
#include "missions/JD_TitleInfoForm.h"

#include <algorithm>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "characters/WorldPlayerSeams.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FEffortData.h"
#include "tables/FTitleData.h"
#include "text/DrawFont.h"
#include "widgets/CL_ListBox.h"
#include "widgets/LH_CheckBox.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_panel.h"

namespace cs = character_seams;

namespace {

// Bounds the scan of the title table and also caps the number of achievement titles collected.
constexpr int kTitles = 500;
constexpr uint32_t kLabel = 0x91E8F4, kOutline = 0x1E2F40;
// Fields of the title record.
constexpr uint32_t kNameAt = 2, kNameLength = 16, kFlagsAt = 19, kKindAt = 20, kGroupAt = 21, kLimitAt = 22;
// An effect is a code byte followed by a four-byte value: the first has its code at 24 and value
// at 25, the second at 29 and 30.
constexpr uint32_t kEffectAt[2] = {24, 29};

TSe_Button* MakeButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture(Picture, X, Y, W, H, true);
  return b;
}

void Box(const char* Utf8) {
  cs::Call(cs::HudHooks.MessageBox, B5(Utf8), 2000u);
}

uint32_t TitleRecord(uint16_t Id) {
  return FTitleData && Id != 0 ? FTitleData->RecordIndex(Id) : 0;
}

// Record must come from a nonzero TitleRecord result or a loop that has checked FTitleData,
// because the table pointer is not tested here.
uint8_t TitleByte(uint32_t Record, uint32_t At) {
  return FTitleData->Records.Byte(Record, At);
}

// Titles 493 and 494 are built from the player's own names instead of the stored text, but they
// still need a record in the table. Without one the result is empty.
std::string TitleName(uint16_t Id) {
  const uint32_t r = TitleRecord(Id);
  if (r == 0) return {};
  const std::string sworn = Player ? Player->CustomTitle : std::string();
  const std::string master = Player ? Player->MasterName : std::string();
  if (Id == 493 || Id == 494) return TitleShownName(Id, sworn, master);
  return FTitleData->Records.ShortString(r, kNameAt, kNameLength);
}

// 0 means the title has no time limit; Paint then shows it as permanent.
int16_t TimeLimit(uint32_t Record) {
  return int16_t(FTitleData->Records.Word(Record, kLimitAt));
}

std::string AttrName(int Code) {
  return cs::WorldPlayerHooks.AttrName ? cs::WorldPlayerHooks.AttrName(Code) : std::string();
}

// Effect n (0, 1) of a title record: its attribute code and value.
std::pair<uint8_t, int32_t> Effect(uint32_t Record, int n) {
  // Code 0 marks an unused effect, which callers skip. The value is signed, so an effect can also
  // lower an attribute.
  return {TitleByte(Record, kEffectAt[n]), int32_t(FTitleData->Records.Long(Record, kEffectAt[n] + 1))};
}

std::string CutChars(const std::string& Big5, size_t Chars) {
  // Double-byte characters count one each.
  size_t at = 0, n = 0;
  while (at < Big5.size() && n < Chars) {
    // A lead byte takes its second byte along, so a double-byte character is not cut in half. For
    // one plain letter followed by two double-byte characters, a limit of 2 keeps 3 bytes. A lead
    // byte at the very end counts as one character alone.
    at += (uint8_t(Big5[at]) >= 0x81 && at + 1 < Big5.size()) ? 2 : 1;
    ++n;
  }
  return Big5.substr(0, at);
}

bool Owns(uint16_t Id) {
  return Player && Player->HasTitle(Id);
}

}  // namespace

// Takes both names as arguments so that it serves the local player as well as another player's
// window. Ids other than 493 and 494 give an empty text.
std::string TitleShownName(uint16_t TitleId, const std::string& SwornTitle, const std::string& MasterName) {
  if (TitleId == 493) return SwornTitle;
  if (TitleId == 494) return rtl::Format(B5("%s之徒"), MasterName);
  return {};
}

// ---- Drop-down lists ---------------------------------------------------------------------------

void TJD_TitleComboBox::AddTitle(const std::string& Text, uint16_t TitleId) {
  // Skipping both additions keeps Ids parallel to the box's items; TitleAt and IndexOf depend on
  // equal positions.
  if (Text.empty()) return;
  AddItem(Text);
  Ids.push_back(TitleId);
}

void TJD_TitleComboBox::ClearTitles() {
  ClearItems();
  Ids.clear();
  SetText("");
}

// Gives 0, meaning no title, for an index outside the list, including -1 for no choice.
uint16_t TJD_TitleComboBox::TitleAt(int32_t Index) const {
  return Index >= 0 && Index < int32_t(Ids.size()) ? Ids[size_t(Index)] : 0;
}

int32_t TJD_TitleComboBox::IndexOf(uint16_t TitleId) const {
  const auto it = std::find(Ids.begin(), Ids.end(), TitleId);
  return it == Ids.end() ? -1 : int32_t(it - Ids.begin());
}

void TJD_TitleComboBox::ChooseScrolled(int32_t Index) {
  SetItemIndex(Index);
  const int32_t count = ItemCount();
  // Puts the chosen entry on top unless fewer than six would follow from there. With 10 entries
  // and index 7 the top becomes 10 - 6 = 4; with fewer than six entries it is 0.
  DropList->List->SetTopLine(count >= Index + 6 ? Index : count < 6 ? 0 : count - 6);
}

void TJD_TitleComboBox::DropDown() {
  // Saved and put back around the base call, so the list opens at the place ChooseScrolled gave
  // it, whatever the base call does to the top line.
  const int32_t top = DropList->List->TopLine;
  TCL_ComboBox::DropDown();
  DropList->List->SetTopLine(top);
}

// ---- Title list --------------------------------------------------------------------------------

TJD_TitleSelectText::TJD_TitleSelectText(TSe_GrBasic* Parent) : TLH_SelectText(Parent) {
  // The panel belongs to the list and the two memos to the panel, so their positions are relative
  // to their parent and they move along with it.
  HoverPanel = new TSe_panel(this);
  HoverPanel->SetupPicture("panel4-1", 90, 0, 150, 64, true, 0, 0, 50, 50);
  HoverPanel->SetMargins(10, 10, 10, 10);
  HoverPanel->Visible = false;
  NameMemo = new TSe_Memo(HoverPanel);
  NameMemo->SetBounds(5, 5, 140, 18);
  NameMemo->ReadOnly = true;
  NameMemo->SetFontSize(1);
  NameMemo->TextColor = 0x23DC68;
  NameMemo->OutlineColor = kOutline;
  EffectMemo = new TSe_Memo(HoverPanel);
  EffectMemo->SetBounds(10, 27, 135, 36);
  EffectMemo->ReadOnly = true;
  EffectMemo->TextColor = 0xFFFFFF;
  EffectMemo->OutlineColor = kOutline;
  EffectMemo->SetFontSize(0);
}

std::vector<std::string> TJD_TitleSelectText::EffectLines(uint32_t Record) {
  std::vector<std::string> lines;
  for (int n = 0; n < 2; ++n) {
    const auto [code, value] = Effect(Record, n);
    if (code == 0) continue;
    // The limit of 16 characters covers the name and the number together. Negative values bring
    // their own minus sign, so a sign is added just for zero and above.
    lines.push_back(CutChars(AttrName(code) + (value >= 0 ? "+" : "") + std::to_string(value), 16));
  }
  return lines;
}

// Starts by hiding the panel, so each early return leaves it hidden: no mouse over the list, a row
// past the last line, or a title the player does not own.
void TJD_TitleSelectText::UpdateHoverPanel() {
  HoverPanel->Visible = false;
  if (!MouseOver || HoverRow < 0 || TopLine + HoverRow >= LineCount()) return;
  const uint16_t id = uint16_t(ItemTag(TopLine + HoverRow));
  const uint32_t r = TitleRecord(id);
  if (r == 0 || !Owns(id)) return;
  NameMemo->Clear();
  NameMemo->AddLine("[" + TitleName(id) + "]");
  EffectMemo->Clear();
  std::vector<std::string> lines = EffectLines(r);
  if (lines.empty()) lines.push_back(B5("無附加效果"));
  for (const std::string& line : lines) EffectMemo->AddLine(line);
  // HoverRow counts from the top visible line, so the panel opens directly below the hovered row.
  HoverPanel->SetPosition(90, (HoverRow + 1) * RowHeight);
  // One line of effects gives (1 + 2) * 16 = 48 pixels, two give 64; the two extra rows make room
  // for the name.
  HoverPanel->SetSize(HoverPanel->Width, int32_t(lines.size() + 2) * 16);
  HoverPanel->Visible = true;
}

void TJD_TitleSelectText::Paint() {
  UpdateHoverPanel();
  TLH_SelectText::Paint();
}

void TJD_TitleSelectText::DrawSelectionBar() {
  // Reset first, because the titles window shows its delete button only while the bar was really
  // drawn. A selected row scrolled out of view therefore hides the button too.
  SelectionDrawn = false;
  if (!SelectionBarOn || SelectionPicture < 0 || !Se_CachePicDB || !ScrollBar) return;
  const int32_t row = SelectedItem - TopLine;
  if (row < 0 || SelectedItem >= LineCount() || row >= ScrollBar->PageSize) return;
  const TPoint at = GetAbsolutePos();
  const int32_t top = at.Y + RowHeight * row + SelectionOffsetY - 2;
  Se_CachePicDB->StretchDrawKeyed(
      SelectionPicture,
      TRect{at.X + SelectionOffsetX, top, at.X + SelectionOffsetX + Width + 15, top + RowHeight + 5});
  SelectionDrawn = true;
}

// ---- Titles window -----------------------------------------------------------------------------

TJD_TitleInfoForm::TJD_TitleInfoForm() {
  Name = "TJD_TitleInfoForm";
  SetupPicture("Form_Title", int32_t(ScreenWidth) / 2 - 180, int32_t(ScreenHeight) / 2 - 236, 326, 430,
               false);
  DeleteButton = MakeButton(this, "btn_ClrMission", 236, 243, 39, 19);
  DeleteButton->Visible = false;
  DeleteButton->OnLeftUp = [this] { DeleteClick(); };
  PrefixBox = new TJD_TitleComboBox(this);
  SuffixBox = new TJD_TitleComboBox(this);
  for (TJD_TitleComboBox* box : {PrefixBox, SuffixBox}) {
    box->SetupPicture("Editor", box == PrefixBox ? 38 : 166, 182, 110, 22, true, 0, 0, 132, 24);
    box->SetMargins(3, 3, 3, 3);
  }
  // The box reports a position, which TitleAt turns into an id; UseClick works with the ids alone.
  PrefixBox->OnItemChange = [this](int32_t i) { PrefixId = PrefixBox->TitleAt(i); };
  SuffixBox->OnItemChange = [this](int32_t i) { SuffixId = SuffixBox->TitleAt(i); };
  List = new TJD_TitleSelectText(this);
  List->SetBounds(50, 242, 240, 100);
  List->SetSelectionPicture("Icon_Select01");
  List->OnLineClick = [this](int32_t row) { SelectRow(row); };
  ScrollBar = new TSe_ScrollButton(this);
  ScrollBar->SetupPicture("rail_H6", 288, 227, 13, 108, true, 0, 0, 13, 101);
  ScrollBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  ScrollBar->SetCapSizes(10, 50);
  List->SetScrollButton(ScrollBar);
  MakeButton(this, "btn_Bar2", 288, 214, 13, 13)->OnLeftUp = [this] { ScrollBar->LineUp(); };
  MakeButton(this, "btn_Bar1", 288, 335, 13, 13)->OnLeftUp = [this] { ScrollBar->LineDown(); };
  ModeButtons[0] = MakeButton(this, "Btn_Radio", 31, 218, 16, 16);
  ModeButtons[1] = MakeButton(this, "Btn_UnRadio", 31, 163, 16, 16);
  ModeButtons[0]->OnLeftUp = [this] { SetMode(1); };
  ModeButtons[1]->OnLeftUp = [this] { SetMode(2); };
  OwnedOnly = new TLH_CheckBox(this);
  OwnedOnly->SetPosition(155, 220);
  OwnedOnly->SetLabel(B5("只顯示擁有稱號"), kLabel, kOutline, 2);
  OwnedOnly->Checked = true;
  // Refilling empties the list and both boxes, so the worn title has to be selected again
  // afterwards.
  OwnedOnly->OnLeftUp = [this] {
    FillLists();
    SelectWornTitle();
  };
  EffortButton = MakeButton(this, "btn_Effort", 251, 55, 46, 25);
  EffortButton->OnLeftUp = [this] {
    if (ShowAchievementWindow) ShowAchievementWindow();
  };
  UseButton = MakeButton(this, "btn_UseTitle", 57, 354, 72, 25);
  UseButton->OnLeftUp = [this] { UseClick(); };
  ClearButton = MakeButton(this, "btn_Cancel_Red", 193, 354, 72, 25);
  ClearButton->OnLeftUp = [this] { ClearClick(); };
  MakeButton(this, "btn_Leave_Blue", (Width - 72) / 2, Height - 39, 72, 25)->OnLeftUp = [this] { Hide(); };
  MakeButton(this, "btn_close_s", Width - 26, 4, 17, 17)->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

void TJD_TitleInfoForm::Show() {
  if (!AchievementTitlesBuilt) BuildAchievementTitles();
  TSe_Form::Show();
  // The order matters: the reset would wipe a selection made earlier, and SelectWornTitle can only
  // find titles that FillLists has already added.
  ResetSelection();
  FillLists();
  SelectWornTitle();
}

void TJD_TitleInfoForm::ResetSelection() {
  PrefixId = SuffixId = SelectedTitle = 0;
  SelectedRow = 0;
  SelectedTimed = 0;
  PendingTitle1 = PendingTitle2 = 0;
  SetMode(1);
  PrefixBox->SetText("");
  SuffixBox->SetText("");
}

// Mode 1 wears one title from the list, mode 2 a pair from the boxes. Both button pictures are set
// together, so exactly one radio button looks chosen.
void TJD_TitleInfoForm::SetMode(int NewMode) {
  if (NewMode != 1 && NewMode != 2) return;
  Mode = NewMode;
  ModeButtons[0]->SetupPicture(Mode == 1 ? "Btn_Radio" : "Btn_UnRadio", 31, 218, 16, 16, true);
  ModeButtons[1]->SetupPicture(Mode == 2 ? "Btn_Radio" : "Btn_UnRadio", 31, 163, 16, 16, true);
}

void TJD_TitleInfoForm::SelectRow(int32_t Row) {
  if (Row < 0 || Row >= List->LineCount()) return;
  List->SelectItem(Row);
  SelectedTitle = uint16_t(List->ItemTag(Row));
  SelectedRow = Row;
  const uint32_t r = TitleRecord(SelectedTitle);
  // A nonzero limit marks the title as deletable; Paint shows the delete button on this value.
  SelectedTimed = r ? TimeLimit(r) : 0;
  DeleteButton->SetPosition(236, (Row - List->TopLine) * List->RowHeight + 243);
}

void TJD_TitleInfoForm::BuildAchievementTitles() {
  AchievementTitlesBuilt = true;
  AchievementTitles.clear();
  if (!FEffortData) return;
  const auto& rec = FEffortData->Records;
  // The table's records in file order, up to the first without an id.
  for (uint32_t r = 1; r <= 800 && r < rec.Capacity(); ++r) {
    const uint16_t id = rec.Word(r, 0);
    if (id == 0) break;
    const uint16_t title = rec.Word(r, 333);
    const uint8_t display = rec.Byte(r, 59);
    // Takes achievements that give a title, have the lowest bit of byte 33 clear and hold 2 or 3
    // in byte 59. FillLists uses the result to leave such titles out while they are not owned.
    if ((rec.Byte(r, 33) & 1) == 0 && title != 0 && (display == 2 || display == 3) &&
        AchievementTitles.size() < size_t(kTitles))
      AchievementTitles.emplace_back(title, id);
  }
}

bool TJD_TitleInfoForm::IsAchievementTitle(uint16_t TitleId) const {
  for (const auto& [title, achievement] : AchievementTitles) {
    if (title == 0 || achievement == 0) break;
    if (title == TitleId) return true;
  }
  return false;
}

void TJD_TitleInfoForm::FillLists() {
  List->Clear();
  PrefixBox->ClearTitles();
  SuffixBox->ClearTitles();
  // The lists are emptied before this check, so no old rows remain when the table or the player is
  // missing.
  if (!FTitleData || !Player) return;
  for (const auto& t : Player->TimedTitles) {
    // Cleared entries stay in the array with id 0 and are passed over here.
    if (t.TitleId == 0 || TitleRecord(t.TitleId) == 0) continue;
    List->AddItem(TitleName(t.TitleId), t.TitleId, 0xFF0000, kOutline, 2);
  }
  for (uint32_t r = 1; r <= uint32_t(kTitles) && r < FTitleData->Records.Capacity(); ++r) {
    const uint16_t id = FTitleData->Records.Word(r, 0);
    // A record whose lowest flag bit is clear is not offered anywhere in the table pass, even if
    // the player owns the title.
    if (id == 0 || (TitleByte(r, kFlagsAt) & 1) == 0) continue;
    const uint8_t kind = TitleByte(r, kKindAt);
    if (kind == 1 && Owns(id)) PrefixBox->AddTitle(TitleName(id), id);
    if (kind == 2 && Owns(id)) SuffixBox->AddTitle(TitleName(id), id);
    // Kinds 1 and 2 have gone to the boxes. Titles with a time limit came from TimedTitles above
    // and would be listed twice without this test.
    if (kind != 0 || TimeLimit(r) != 0) continue;
    if (Owns(id))
      List->AddItem(TitleName(id), id, 0xFFFFFF, kOutline, 2);
    else if (!OwnedOnly->Checked && !IsAchievementTitle(id))
      List->AddItem(TitleName(id), id, 0x808080, kOutline, 2);
  }
}

void TJD_TitleInfoForm::SelectWornTitle() {
  if (!Player) return;
  // The first row is the fallback when nothing is worn or the worn title is not in the list.
  if (List->LineCount() > 0) {
    ScrollBar->SetScrollPos(0);
    SelectRow(0);
  }
  const uint16_t first = uint16_t(Player->TitleId1), second = uint16_t(Player->TitleId2);
  if (first != 0 && second == 0) {
    for (int32_t row = 0; row < List->LineCount(); ++row) {
      if (List->ItemTag(row) != first) continue;
      SelectRow(row);
      // Assumes five visible rows and does not scroll past the end. With 12 lines, row 9 has 3
      // left, so the list starts at 12 - 5 = 7; row 3 has 9 left and becomes the top line itself.
      ScrollBar->SetScrollPos(List->LineCount() - row < 5 ? std::max(0, List->LineCount() - 5) : row);
      break;
    }
    return;
  }
  if (first != 0 && second != 0) {
    // A half missing from its box leaves that box and its id as they were.
    const auto choose = [](TJD_TitleComboBox* box, uint16_t id, uint16_t& chosen) {
      const int32_t i = box->IndexOf(id);
      if (i < 0) return;
      box->ChooseScrolled(i);
      chosen = id;
    };
    choose(PrefixBox, first, PrefixId);
    choose(SuffixBox, second, SuffixId);
    SetMode(2);
  }
}

// Asks the server to wear the chosen title or pair. A missing choice brings a message, while
// choosing what is already worn sends nothing. The player's titles are not changed here.
void TJD_TitleInfoForm::UseClick() {
  PendingTitle1 = PendingTitle2 = 0;
  if (!Player) return;
  const uint16_t first = uint16_t(Player->TitleId1), second = uint16_t(Player->TitleId2);
  if (Mode == 1) {
    if (SelectedTitle == 0) return Box("無選取一般稱號");
    if (SelectedTitle == first) return;
    PendingTitle1 = SelectedTitle;
  } else {
    if (PrefixId == 0) return Box("尚缺組合稱號字首");
    if (SuffixId == 0) return Box("尚缺組合稱號字尾");
    if (first == PrefixId && second == SuffixId) return;
    PendingTitle1 = PrefixId;
    PendingTitle2 = SuffixId;
  }
  // Ownership is tested again because the list can also show titles the player does not have.
  if (!Owns(PendingTitle1) || (Mode == 2 && !Owns(PendingTitle2)) || !FConnect) return;
  FConnect->State.Mission.PrefixTitle = PendingTitle1;
  FConnect->State.Mission.SuffixTitle = PendingTitle2;
  FConnect->SedMsg(89, 1);
}

void TJD_TitleInfoForm::ClearClick() {
  if (!Player || Player->TitleId1 == 0) return;
  if (FConnect) FConnect->SedMsg(89, 2);
  // Unlike UseClick, this changes the local player at once without waiting for an answer.
  Player->SetTitles(0, 0);
}

void TJD_TitleInfoForm::DeleteClick() {
  if (List->LineCount() == 0 || !Player) return;
  if (Player->InFight) return Box("戰鬥中不可刪除稱號");
  // The first callback runs on agreement; the empty second one makes refusal do nothing.
  purse_seams::Call(purse_seams::TalkHooks.Confirm, B5("你確定要清除這個稱號嗎?"),
                    std::function<void()>([this] { ConfirmDelete(); }), std::function<void()>());
}

void TJD_TitleInfoForm::ConfirmDelete() {
  // Kept in a member before TitleChanged refills the list, after which the same row may hold a
  // different title.
  PendingDelete = uint16_t(List->ItemTag(SelectedRow));
  if (FConnect) {
    FConnect->State.Mission.ClearedTitle = PendingDelete;
    FConnect->SedMsg(89, 4);
  }
  // The timed entry is blanked here as well, because TitleChanged returns early while the window
  // is hidden.
  if (Player)
    for (auto& t : Player->TimedTitles)
      if (t.TitleId == PendingDelete) t = {};
  TitleChanged(PendingDelete, false);
}

void TJD_TitleInfoForm::TitleChanged(uint16_t TitleId, bool Gained) {
  if (!Visible) return;
  const uint32_t r = TitleRecord(TitleId);
  if (r == 0) return;
  if (!Gained && TimeLimit(r) != 0 && Player)
    for (auto& t : Player->TimedTitles)
      if (t.TitleId == TitleId) t = {};
  // Remembered now, since FillLists empties both boxes.
  const int32_t prefix = PrefixBox->GetItemIndex(), suffix = SuffixBox->GetItemIndex();
  FillLists();
  if (SelectedRow < List->LineCount() || List->LineCount() == 0) {
    if (List->LineCount() == 0) {
      SelectedTitle = 0;
    } else {
      // Selects by row number, so after a deletion the title that moved up into the row becomes
      // the selected one.
      SelectRow(SelectedRow);
      const int32_t rows = std::max(1, ScrollBar->PageSize);
      ScrollBar->SetScrollPos(List->LineCount() - SelectedRow < rows ? std::max(0, List->LineCount() - rows)
                                                                     : SelectedRow);
    }
  }
  // The box is restored by position, and the id is read again because another title may now stand
  // there.
  if (prefix >= 0 && prefix < PrefixBox->ItemCount()) {
    PrefixBox->SetItemIndex(prefix);
    PrefixId = PrefixBox->TitleAt(prefix);
  }
  if (suffix >= 0 && suffix < SuffixBox->ItemCount()) {
    SuffixBox->SetItemIndex(suffix);
    SuffixId = SuffixBox->TitleAt(suffix);
  }
}

// Both times are in days, with the clock as the fraction. An expiry already in the past reads the
// same as less than a minute left.
std::string TJD_TitleInfoForm::FormatTimeLeft(double Expiry, double Now) {
  const double d = Expiry - Now;
  if (d < 0) return B5("小於一分鐘");
  // Whole minutes, so a day and five minutes does not read as four.
  const int64_t total = rtl::Floor(d * 1440 + 1e-6);
  // For 1565 minutes this gives 1 day, 125 / 60 = 2 hours and 1565 % 60 = 5 minutes. Parts that
  // are zero are left out of the text.
  const int64_t days = total / 1440, hours = total % 1440 / 60, minutes = total % 60;
  // Days and hours count from 1; a lone minute still reads as under a minute.
  if (days < 1 && hours < 1 && minutes <= 1) return B5("小於一分鐘");
  std::string s;
  if (days != 0) s += rtl::Format(B5("%d天"), days);
  if (hours != 0) s += rtl::Format(B5("%d小時 "), hours);
  if (minutes != 0) s += rtl::Format(B5("%d分"), minutes);
  return s;
}

void TJD_TitleInfoForm::Paint() {
  // Uses the flag the list left at its last drawing, and only a title with a time limit gets the
  // button.
  DeleteButton->Visible = List->SelectionDrawn && SelectedTimed != 0;
  TSe_Form::Paint();
  if (!Player || Player->TitleId1 == 0 || !DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const std::string& worn = Player->TitleText;
  DrawFont->TextOut16(at.X + 165 - TDrawFont::TextWidth(worn, 16) / 2, at.Y + 60, worn, kLabel, kOutline, 2,
                      false);
  const uint32_t first = TitleRecord(uint16_t(Player->TitleId1));
  if (first == 0) return;
  if (TimeLimit(first) != 0) {
    const std::string left =
        FormatTimeLeft(Player->TitleExpiry(uint16_t(Player->TitleId1)), ServerNow ? ServerNow() : cs::Now());
    DrawFont->TextOut12(at.X + 244 - TDrawFont::TextWidth(left, 12) / 2, at.Y + 104, left, 0x0000FF, kOutline,
                        2, false);
  } else {
    DrawFont->TextOut12(at.X + 225, at.Y + 104, B5("永久"), 0x0000FF, kOutline, 2, false);
  }
  // Two worn titles show their effects only if their group bytes match; a title worn alone needs
  // no partner.
  const uint32_t second = TitleRecord(uint16_t(Player->TitleId2));
  if (Player->TitleId2 != 0 && second != 0 && TitleByte(first, kGroupAt) != TitleByte(second, kGroupAt))
    return;
  // Runs on across both titles and counts just the effects drawn, so up to four lines stand
  // without gaps, at 104, 122, 140 and 158.
  int line = 1;
  for (const uint32_t r : {first, second}) {
    if (r == 0) continue;
    for (int n = 0; n < 2; ++n) {
      const auto [code, value] = Effect(r, n);
      if (code == 0) continue;
      const std::string text = AttrName(code) + (value >= 0 ? ":+" : ":") + std::to_string(value);
      DrawFont->TextOut12(at.X + 53, at.Y + 86 + 18 * line++, text, 0xFFF551, kOutline, 2, false);
    }
  }
}

// ---- Congratulation ----------------------------------------------------------------------------

TJD_GetTitleForm::TJD_GetTitleForm() {
  Name = "TJD_GetTitleForm";
  SetupPicture("Form_GetEffort", int32_t(ScreenWidth) / 2 - 140, int32_t(ScreenHeight) / 2 - 120, 280, 240,
               false);
  SetMargins(20, 55, 50, 20);
  QueryButton = MakeButton(this, "btn_QueryTitle", 42, 156, 72, 25);
  QueryButton->OnLeftUp = [this] {
    // Toggles rather than shows, so a titles window that is already open is closed by this button.
    if (JD_TitleInfoForm) JD_TitleInfoForm->ToggleVisible();
    Hide();
  };
  OkButton = MakeButton(this, "btn_OK", 164, 156, 72, 25);
  OkButton->OnLeftUp = [this] {
    // OK does nothing for the first 500 ticks, so a click already under way when the window pops
    // up does not dismiss it. The small close button has no such delay.
    if (cs::Ticks() - ShownAt >= 500) Hide();
  };
  MakeButton(this, "btn_close_s", Width - 25, 4, 17, 17)->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

void TJD_GetTitleForm::Show() {
  if (StartTitleEffect) StartTitleEffect();
  // Taken afresh at each showing, since the OK button measures its delay from it.
  ShownAt = cs::Ticks();
  TSe_Form::Show();
}

void TJD_GetTitleForm::Paint() {
  TSe_Form::Paint();
  if (DrawTitleEffect) DrawTitleEffect();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + 89, at.Y + 55, B5("恭喜獲得稱號!"), kLabel, kOutline, 2, false);
  const uint32_t r = TitleRecord(GainedTitle);
  // Without a record for the gained title, the heading stands alone.
  if (r == 0) return;
  const std::string name = "[" + TitleName(GainedTitle) + "]";
  DrawFont->TextOut16(at.X + 132 - TDrawFont::TextWidth(name, 16) / 2, at.Y + 82, name, 0xFFF551, kOutline, 2,
                      false);
  // For the halves of a pair only the name is shown, without their effects.
  if (TitleByte(r, kKindAt) != 0) return;
  for (int n = 0; n < 2; ++n) {
    const auto [code, value] = Effect(r, n);
    if (code == 0) continue;
    const std::string text = AttrName(code) + ":" + (value > 0 ? "+" : "") + std::to_string(value);
    // The height follows the effect's number, not the lines drawn: the first is at 106 and the
    // second at 128, even when the first is unused.
    DrawFont->TextOut12(at.X + 137 - TDrawFont::TextWidth(text, 12) / 2, at.Y + 84 + 22 * (n + 1), text,
                        0xFFFFFF, 0, 0, false);
  }
}
