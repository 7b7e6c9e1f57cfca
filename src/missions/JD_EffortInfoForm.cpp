/*
 * Runs the achievement window: a column of kind buttons, a list of sub-kinds that unfolds under
 * the chosen one, and three pages of which one shows at a time. SelectKind fills the list, a click
 * on a line goes to SelectSubKind, and that has the sub-kind page collect its entries from
 * FEffortData. SelectKind has to run first, because SelectSubKind checks its index against the
 * list. While the sub-kind page is visible, each paint of the window reads the player's progress
 * again for the rows on screen.
 */
#include "missions/JD_EffortInfoForm.h"

#include <algorithm>

#include "characters/Player.h"
#include "missions/JD_TitleInfoForm.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FEffortData.h"
#include "tables/FTitleData.h"
#include "text/DrawFont.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"

namespace {

constexpr int kAchievements = 800;
constexpr uint32_t kLabel = 0x91E8F4, kOutline = 0x1E2F40, kWhite = 0xFFFFFF, kYellow = 0x00FFFF;
// The empty first element lets these tables be indexed directly by kind, which starts at 1.
constexpr const char* kKindButtons[6] = {"", "Btn_Break", "Btn_Undergo", "Btn_Legend", "Btn_Hegemony", "Btn_Title"};
constexpr const char* kKindNames[5] = {"", "突破", "經歷", "傳奇", "爭雄"};
constexpr const char* kSummaries[5] = {"", "個人成就:等級、數值、死亡次數、武將列傳等。", "任務成就:任務完成度、次數等。",
                                       "紀錄成就:武防強化、評價積分。", "活動成就:各類型活動成績。"};
constexpr int kSummaryAt[5][2] = {{0, 0}, {19, 98}, {73, 166}, {72, 234}, {87, 302}};

int32_t Pic(const char* Name) {
  return Se_CachePicDB ? Se_CachePicDB->FindPicture(Name) : -1;
}

int32_t PicWidth(int32_t Index) {
  return Index >= 0 && Se_CachePicDB ? Se_CachePicDB->PictureWidth(Index) : 0;
}

// The picture is cut at Width, not squeezed, so a bar keeps its pattern as it grows.
void DrawLeft(int32_t Index, int32_t X, int32_t Y, int32_t Width) {
  if (Index < 0 || !Se_CachePicDB || Width <= 0) return;
  Se_CachePicDB->DrawPart(Index, X, Y, TRect{0, 0, Width, Se_CachePicDB->PictureHeight(Index)});
}

// 0 means no record. Any other result also proves that FEffortData exists, which EByte relies on
// without checking.
uint32_t EffortRecord(int32_t Id) {
  return FEffortData && Id >= 1 && Id <= kAchievements ? FEffortData->RecordIndex(uint16_t(Id)) : 0;
}

uint8_t EByte(uint32_t R, uint32_t At) {
  return FEffortData->Records.Byte(R, At);
}

std::string TitleName(int32_t Id) {
  if (!FTitleData || Id <= 0) return {};
  const uint32_t r = FTitleData->RecordIndex(uint16_t(Id));
  return r ? FTitleData->Records.ShortString(r, 2, 16) : std::string();
}

std::string WornTitle() {
  return Player && Player->TitleId1 != 0 ? Player->TitleText : std::string();
}

TSe_Button* MakeButton(TSe_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture(Picture, X, Y, W, H, true);
  return b;
}

std::string Fraction(uint64_t A, uint64_t B) {
  // Padding both numbers to ten places on their outer sides keeps the slash in the same column
  // whatever their size.
  return rtl::Format("%10d / %-10d", int64_t(A), int64_t(B));
}

}  // namespace

// ---- Sub-kind list and its bar -------------------------------------------------------------------

void TJD_EffortSelectText::InsertLineWithColor(int32_t Index, const std::string& Text, uint32_t OthersColor,
                                               uint32_t LineColor) {
  InsertLine(Text, Index);
  // The sweep over all lines comes first, or it would overwrite the colour of the new line.
  for (auto& c : LineColors) c = OthersColor;
  if (Index >= 0 && Index < int32_t(LineColors.size())) LineColors[size_t(Index)] = LineColor;
}

void TJD_EffortSelectText::RecolorLine(int32_t Index, uint32_t LineColor, uint32_t OthersColor) {
  if (Index < 0 || Index >= LineCount()) return;
  // The text is copied before DeleteLine, since the line is put back as a new one at the same
  // index.
  const std::string text = GetLine(Index);
  DeleteLine(Index);
  InsertLineWithColor(Index, text, OthersColor, LineColor);
}

// The row pictures go down before the base class paints, so that the text lies on top of them.
void TJD_EffortSelectText::Paint() {
  const TPoint at = GetAbsolutePos();
  for (int32_t row = 0; row < VisibleRows && TopLine + row < LineCount(); ++row) {
    const int32_t y = at.Y + row * RowHeight + PictureOffsetY - 2;
    if (RowPicture >= 0 && Se_CachePicDB)
      Se_CachePicDB->StretchDrawKeyed(RowPicture, TRect{at.X + PictureOffsetX, y, at.X + PictureOffsetX + Width,
                                                        y + RowHeight});
    if (row == HoverRow && HoverMark >= 0 && Se_CachePicDB && !GetLine(TopLine + row).empty())
      Se_CachePicDB->Draw(HoverMark, at.X + 55, y);
  }
  TSe_SelectText::Paint();
}

void TJD_EffortScrollButton::DrawBar() {
  if (!Se_CachePicDB || Picture < 0) return;
  const TPoint at = GetAbsolutePos();
  // The track is tiled from the picture's middle, without its two caps, and the last tile is cut
  // to fit. A 36 high source with caps of 5 gives cells of 26, so a bar 36 high takes one of 26
  // and one of 10.
  const int32_t cell = SrcHeight - 2 * TrackCap;
  if (cell > 0) {
    for (int32_t y = 0; y < Height; y += cell)
      Se_CachePicDB->DrawPart(Picture, at.X, at.Y + y,
                              TRect{SrcX, SrcY + TrackCap, SrcX + SrcWidth, SrcY + TrackCap + std::min(cell, Height - y)});
  }
  // Leaving when everything fits on one page also keeps the division below from having a divisor
  // of 0.
  if (ThumbPicture < 0 || Count <= PageSize) return;
  // The thumb travels the track height less its own. With 5 lines, 3 to a page, position 1, a
  // track of 36 and a thumb of 14, the offset is 1 / 2 * 22 = 11.
  const int32_t offset = int32_t(double(Position) / (Count - PageSize) * (Height - ThumbHeight));
  // The thumb's states lie side by side in the picture, one thumb width apart.
  const int32_t c = ThumbSrcX + ThumbState * ThumbWidth;
  Se_CachePicDB->DrawPart(ThumbPicture, at.X + (SrcWidth - ThumbWidth) / 2, at.Y + offset,
                          TRect{c, ThumbSrcY, c + ThumbWidth, ThumbSrcY + ThumbHeight});
}

// ---- Summary -----------------------------------------------------------------------------------

TJD_EffortKindPanel::TJD_EffortKindPanel(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  SetupPicture("Panel_Effort1", 216, 69, 348, 337, false);
  Visible = false;
}

void TJD_EffortKindPanel::Show() {
  TSe_panel::Show();
  // The counts are taken when the page is shown, not on each paint, as this walks all 800 ids.
  Recount();
}

void TJD_EffortKindPanel::Recount() {
  Total = {};
  Owned = {};
  for (int32_t id = 1; id <= kAchievements; ++id) {
    const uint32_t r = EffortRecord(id);
    if (r == 0) continue;
    const uint8_t kind = EByte(r, 35);
    // Records with 3 or more at offset 59 stay out of the totals. Those with 2 are counted even
    // while Fill still hides them from the list.
    if (kind < 1 || kind > 4 || EByte(r, 59) >= 3) continue;
    ++Total[kind];
    if (Player && Player->HasAchievement(id)) ++Owned[kind];
  }
}

void TJD_EffortKindPanel::Paint() {
  TSe_panel::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut24(at.X + 32, at.Y + 10, B5("目前稱號"), 0, 0, 0);
  const std::string worn = WornTitle();
  if (!worn.empty())
    DrawFont->TextOut24(at.X + 133, at.Y + 10, worn, 0x0000FF, 0, 0);
  else
    DrawFont->TextOut24(at.X + 143, at.Y + 10, B5("無"), 0x0000FF, 0, 0);
  DrawFont->TextOut12(at.X + 107, at.Y + 42, B5("累積成就積分"), 0, 0, 0, false);
  DrawFont->TextOut12(at.X + 200, at.Y + 42, std::to_string(Points ? Points() : 0), 0, 0, 0, false);
  const int32_t bar = Pic("bar_Orange");
  const int32_t full = PicWidth(bar);
  for (int k = 1; k <= 4; ++k) {
    const int32_t y0 = 118 + 68 * (k - 1);
    // The bar is the owned share of the full picture: 10 of 40 with a picture 200 wide gives 50. A
    // kind with no achievements gets 0 and avoids dividing by zero.
    const int32_t width = Total[size_t(k)] == 0 ? 0 : std::min(full, int32_t(double(full) / Total[size_t(k)] * Owned[size_t(k)]));
    DrawLeft(bar, at.X + 6, at.Y + y0, width);
    DrawFont->TextOut12(at.X + 87, at.Y + y0, Fraction(std::min(Owned[size_t(k)], Total[size_t(k)]), Total[size_t(k)]),
                        kLabel, 0, 2, false);
    DrawFont->TextOut24(at.X + 145, at.Y + 73 + 68 * (k - 1), B5(kKindNames[k]), 0, 0, 0);
    DrawFont->TextOut12(at.X + kSummaryAt[k][0], at.Y + kSummaryAt[k][1], B5(kSummaries[k]), 0, 0, 0, false);
  }
}

// ---- Sub-kind page ------------------------------------------------------------------------------

TJD_EffortSubKindPanel::TJD_EffortSubKindPanel(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  SetupPicture("Panel_Effort2", 217, 73, 350, 334, false);
  ScrollBar = new TSe_ScrollButton(this);
  ScrollBar->SetupPicture("rail_H6", 336, 13, 13, 308, true, 0, 0, 13, 101);
  ScrollBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  ScrollBar->SetCapSizes(10, 50);
  MakeButton(this, "btn_Bar2", 336, 0, 13, 13)->OnLeftUp = [this] { ScrollBar->LineUp(); };
  MakeButton(this, "btn_Bar1", 336, 321, 13, 13)->OnLeftUp = [this] { ScrollBar->LineDown(); };
  for (int i = 1; i <= 3; ++i) {
    auto* memo = new TSe_Memo(this);
    // The tops are 35, 147 and 259, the same 112 step that Paint uses for its rows.
    memo->SetBounds(12, 112 * i - 77, 272, 52);
    memo->ReadOnly = true;
    memo->SetFontSize(0);
    memo->TextColor = 0x4080;
    memo->OutlineColor = kOutline;
    // A click on the text hands the focus to the scroll bar, as a click on the bare panel does
    // below.
    memo->OnLeftUp = [this] {
      if (Se_HInputDevice) Se_HInputDevice->FFocusedObject = ScrollBar;
    };
    Memos[size_t(i - 1)] = memo;
  }
  OnLeftUp = [this] {
    if (Se_HInputDevice) Se_HInputDevice->FFocusedObject = ScrollBar;
  };
  Visible = false;
}

// Adds up the player's values for a record's conditions. R must be a valid record and FEffortData
// must be loaded, as neither is checked here. Without a player the result is 0.
uint64_t TJD_EffortSubKindPanel::Progress(uint32_t R) {
  uint64_t sum = 0;
  for (uint32_t j = 1; j <= 10; ++j) {
    // Up to ten conditions lie seven bytes apart, the first with its code at 263 and its target at
    // 266. A code of 0 ends the list.
    const uint16_t code = FEffortData->Records.Word(R, 256 + 7 * j);
    if (code == 0) break;
    const uint32_t target = FEffortData->Records.Long(R, 259 + 7 * j);
    if (!Player) continue;
    // Here the target is itself an achievement id. Adding the whole target once it is earned
    // matches the sum that Fill builds in Target, so the condition counts as fully met.
    if (code == 78)
      sum += Player->HasAchievement(int32_t(target & 0xFFFF)) ? target : 0;
    else if (code > 9999)
      sum += Player->QuestDone(code) ? 1 : 0;
    else
      sum += uint64_t(std::max<int64_t>(0, Player->EffortStatValue(code)));
  }
  return sum;
}

void TJD_EffortSubKindPanel::Fill(int Kind, int SubKind) {
  Entries.clear();
  if (!FEffortData) return;
  const auto& rec = FEffortData->Records;
  // The table's records in file order, up to the first without an id.
  for (uint32_t r = 1; r <= uint32_t(kAchievements) && r < rec.Capacity(); ++r) {
    const int32_t id = int16_t(rec.Word(r, 0));
    if (id == 0) break;
    const uint8_t display = EByte(r, 59);
    const bool done = Player && Player->HasAchievement(id);
    // An entry needs the lowest bit at offset 33 set, and 3 at offset 59 keeps it off the list for
    // good. With 2 there, it appears once the player has earned it.
    if (EByte(r, 35) != Kind || EByte(r, 45) != SubKind || (EByte(r, 33) & 1) == 0 || display == 3) continue;
    if (display == 2 && !done) continue;
    rEffortEntry e;
    e.Id = int16_t(id);
    e.Name = rec.ShortString(r, 2, 30);
    e.Display = display;
    e.Order = rec.Word(r, 57);
    e.Points = EByte(r, 60);
    e.HasBar = EByte(r, 61);
    e.Description = rec.ShortString(r, 62, 200);
    e.TitleId = int16_t(rec.Word(r, 333));
    e.Done = done;
    // This stops at the same zero code as Progress, so that both sums cover the same conditions.
    for (uint32_t j = 1; j <= 10; ++j) {
      if (rec.Word(r, 256 + 7 * j) == 0) break;
      e.Target += rec.Long(r, 259 + 7 * j);
    }
    e.Progress = Progress(r);
    Entries.push_back(e);
  }
  // Bubble passes by order key; a pass ends at a key of 0 or before one, so what follows an
  // entry without a key stays in file order.
  for (size_t pass = 1; pass < Entries.size(); ++pass) {
    for (size_t i = 0; i + 1 < Entries.size(); ++i) {
      if (Entries[i].Order == 0 || Entries[i + 1].Order == 0) break;
      if (Entries[i + 1].Order < Entries[i].Order) std::swap(Entries[i], Entries[i + 1]);
    }
  }
  ScrollBar->SetRange(int32_t(Entries.size()), 3);
}

void TJD_EffortSubKindPanel::Rebuild(int Kind, int SubKind) {
  // The position is read before Fill sets a new range and is put back afterwards, so the reader
  // stays at the same place.
  const int32_t position = ScrollBar->Position;
  Fill(Kind, SubKind);
  ScrollBar->SetScrollPos(position);
}

// Refreshes just the three rows from Top on. Targets come from the table and stay as Fill left
// them.
void TJD_EffortSubKindPanel::UpdateProgress(int32_t Top) {
  for (int32_t i = Top; i < Top + 3 && i < int32_t(Entries.size()); ++i) {
    rEffortEntry& e = Entries[size_t(std::max(0, i))];
    e.Done = Player && Player->HasAchievement(e.Id);
    const uint32_t r = EffortRecord(e.Id);
    if (r) e.Progress = Progress(r);
  }
}

void TJD_EffortSubKindPanel::Paint() {
  TSe_panel::Paint();
  // The memos are emptied on every paint, so a row past the last entry shows no text from an
  // earlier page.
  for (TSe_Memo* memo : Memos) memo->Clear();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const int32_t blue = Pic("bar_Blue"), gray = Pic("bar_Gray"), reach = Pic("EffortReach");
  const int32_t full = PicWidth(blue);
  for (int i = 1; i <= 3; ++i) {
    const size_t index = size_t(std::max(0, ScrollBar->Position)) + size_t(i - 1);
    if (index >= Entries.size() || Entries[index].Name.empty()) break;
    const rEffortEntry& e = Entries[index];
    const int32_t y0 = at.Y + 112 * (i - 1);
    const std::string title = e.TitleId ? B5("可獲得稱號 [") + TitleName(e.TitleId) + "]" : std::string();
    // Entries with 0, and earned ones with 2, show their description. Those with 1 show the name
    // and title without it.
    if (e.Display == 0 || (e.Display == 2 && e.Done)) {
      DrawFont->TextOut24(at.X + 9, y0 + 5, e.Name, 0, 0, 0);
      // The description has to be in the memo first, because the title line is placed 13 pixels
      // lower for each memo line: one line puts it at 58, two at 71.
      Memos[size_t(i - 1)]->AddLine(e.Description);
      if (!title.empty())
        DrawFont->TextOut12(at.X + 10, y0 + 45 + 13 * int32_t(Memos[size_t(i - 1)]->Lines.size()), title, 0x0000FF,
                            0, 0, false);
    } else if (e.Display == 1) {
      DrawFont->TextOut24(at.X + 9, y0 + 5, e.Name, 0, 0, 0);
      if (!title.empty()) DrawFont->TextOut12(at.X + 10, y0 + 58, title, 0x0000FF, 0, 0, false);
    }
    DrawFont->TextOut12(at.X + 289, y0 + 12, B5("積分") + std::to_string(e.Points), 0, 0, 0, false);
    int32_t width = full;
    // An earned entry, or one without a target, keeps the full bar. Otherwise 20 of 50 on a bar
    // 200 wide gives 80, and the cap is applied before the conversion to int so that a very large
    // progress cannot overflow it.
    if (e.Target != 0 && !e.Done) width = int32_t(std::min<double>(full, double(full) / double(e.Target) * double(e.Progress)));
    if (e.HasBar == 1) {
      if (gray >= 0) Se_CachePicDB->Draw(gray, at.X + 5, y0 + 96);
      DrawLeft(blue, at.X + 5, y0 + 96, width);
      // Progress beyond the target is shown as the target, 70 of 50 as 50 / 50. An earned entry
      // reads as complete even if the player's value is lower now.
      const bool whole = e.Progress > e.Target || e.Done;
      DrawFont->TextOut12(at.X + 75, y0 + 96, Fraction(whole ? e.Target : e.Progress, e.Target), kLabel, 0, 2, false);
    }
    if (e.Done && reach >= 0) Se_CachePicDB->Draw(reach, at.X + 255, y0 + 30);
  }
}

// ---- Title page --------------------------------------------------------------------------------

TJD_EffortTitlePanel::TJD_EffortTitlePanel(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  SetupPicture("Panel_Effort3", 220, 73, 344, 334, false);
  ChangeTitle = MakeButton(this, "Btn_ChangeTitle", 273, 27, 61, 39);
  Recent = new TLH_SelectText(this);
  Recent->SetBounds(24, 108, 148, 60);
  Visible = false;
}

// The list is rebuilt on every paint, from slot 3 down to 1. Slots without a record are skipped,
// so a row does not tell the slot; the id travels as the item's tag, which RecentClick reads back.
void TJD_EffortTitlePanel::FillRecent() {
  Recent->Clear();
  if (!Player || !FEffortData) return;
  for (int slot = 3; slot >= 1; --slot) {
    const uint16_t id = Player->RecentAchievements[size_t(slot)];
    const uint32_t r = EffortRecord(id);
    if (r) Recent->AddItem(FEffortData->Records.ShortString(r, 2, 30), id, kLabel, 0, 2);
  }
}

void TJD_EffortTitlePanel::Paint() {
  FillRecent();
  TSe_panel::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut24(at.X + 16, at.Y + 17, B5("目前稱號"), 0, kOutline, 0);
  const std::string worn = WornTitle();
  DrawFont->TextOut24(at.X + 26, at.Y + 47, worn.empty() ? B5("無") : worn, 0x0000FF, 0, 0);
  DrawFont->TextOut24(at.X + 16, at.Y + 77, B5("最近達成之成就"), 0, 0, 0);
  DrawFont->TextOut24(at.X + 16, at.Y + 172, B5("最近獲得之稱號"), 0, 0, 0);
  int n = 0;
  for (int slot = 3; Player && slot >= 1; --slot) {
    const uint16_t id = Player->RecentTitles[size_t(slot)];
    std::string name = TitleName(id);
    // This comes before the two special titles, so they too need a name in the title table before
    // the player's own text can replace it.
    if (name.empty()) continue;
    if (id == 494 && !Player->MasterName.empty()) name = TitleShownName(494, "", Player->MasterName);
    if (id == 493 && !Player->CustomTitle.empty()) name = Player->CustomTitle;
    // n moves on only when a title is drawn, which leaves no gap for a skipped slot.
    DrawFont->TextOut16(at.X + 26, at.Y + 202 + 20 * n++, name, kLabel, 0, 2, false);
  }
  DrawFont->TextOut24(at.X + 16, at.Y + 267, B5("累積成就積分"), 0, 0, 0);
  DrawFont->TextOut16(at.X + 31, at.Y + 297, std::to_string(Points ? Points() : 0), kLabel, 0, 2, false);
}

// ---- The window --------------------------------------------------------------------------------

std::vector<std::string> TJD_EffortInfoForm::SubKindNames(int K) {
  static const std::vector<std::vector<const char*>> kNames = {
      {}, {"榮耀", "能力", "戰鬥", "學習", "人生"}, {"霜垣紀行", "霜垣小品", "使命必達"},
      {"最終兵器", "天兵神將", "神手", "輝煌瞬間"}, {"傲人紀錄", "光榮時刻"}};
  std::vector<std::string> names;
  if (K >= 1 && K <= 4)
    for (const char* n : kNames[size_t(K)]) names.push_back(B5(n));
  return names;
}

TJD_EffortInfoForm::TJD_EffortInfoForm() {
  Name = "TJD_EffortInfoForm";
  SetupPicture("Form_Effort", (int32_t(ScreenWidth) - 665) / 2, int32_t(ScreenHeight) / 2 - 240, 665, 480, false);
  for (int k = 1; k <= 5; ++k) {
    KindButtons[size_t(k)] = MakeButton(this, kKindButtons[k], 102, 73 + 50 * k, 87, 49);
    KindButtons[size_t(k)]->Tag = k;
    // k is captured by value because the loop variable is gone by the time of the click.
    KindButtons[size_t(k)]->OnLeftUp = [this, k] { SelectKind(k); };
  }
  SubList = new TJD_EffortSelectText(this);
  SubList->SetBounds(124, 171, 60, 42);
  SubList->SetTextStyle(3);
  SubList->SetRowHeight(14);
  SubList->RowPicture = Pic("EffortRedLine");
  SubList->HoverMark = Pic("Icon_RedCircle");
  SubList->OnLineClick = [this](int32_t line) { SelectSubKind(line); };
  SubBar = new TJD_EffortScrollButton(this);
  SubBar->SetupPicture("bar_H7", 108, 176, 12, 36, true, 0, 0, 12, 36);
  SubBar->SetThumbPicture("bar_w4", 0, 0, 12, 14);
  SubBar->SetCapSizes(5, 9);
  SubList->SetScrollButton(SubBar);
  Arrows[0] = MakeButton(this, "btn_BarArrowUp", 109, 170, 10, 7);
  Arrows[1] = MakeButton(this, "btn_BarArrowDown", 109, 211, 10, 7);
  Arrows[0]->OnLeftUp = [this] { SubBar->LineUp(); };
  Arrows[1]->OnLeftUp = [this] { SubBar->LineDown(); };
  KindPanel = new TJD_EffortKindPanel(this);
  SubKindPanel = new TJD_EffortSubKindPanel(this);
  TitlePanel = new TJD_EffortTitlePanel(this);
  TitlePanel->ChangeTitle->OnLeftUp = [this] {
    // The hook is tested at the click, so it can be set after the window is built.
    if (ToggleTitles) ToggleTitles();
  };
  TitlePanel->Recent->OnLineClick = [this](int32_t row) { RecentClick(row); };
  MakeButton(this, "Btn_CloseEffort", 569, 281, 96, 57)->OnLeftUp = [this] { Hide(); };
  OnLeftUp = [this] {
    if (SubBar->Visible && Se_HInputDevice) Se_HInputDevice->FFocusedObject = SubBar;
  };
  Visible = false;
}

// Buttons below the opened kind move down 40 to make room for the list. With Opened 2, button 3
// goes from 223 to 263 while 1 and 2 stay; 0 puts them all back.
void TJD_EffortInfoForm::PlaceButtons(int Opened) {
  for (int k = 1; k <= 5; ++k) KindButtons[size_t(k)]->SetPosition(102, 73 + 50 * k + (Opened && k > Opened ? 40 : 0));
}

void TJD_EffortInfoForm::Show() {
  if (FConnect) FConnect->SedMsg(89, 3);
  Reset();
  // Reset hides the list but leaves the buttons where they were, so they are closed up separately.
  PlaceButtons(0);
  TSe_Form::Show();
}

void TJD_EffortInfoForm::Reset() {
  Kind = SubKind = 0;
  SubList->Visible = SubBar->Visible = Arrows[0]->Visible = Arrows[1]->Visible = false;
  SubKindPanel->Visible = TitlePanel->Visible = false;
  KindPanel->Show();
}

void TJD_EffortInfoForm::SelectKind(int K) {
  // A second click on an open kind folds it and returns to the summary. Kind keeps its value, so
  // the list's visibility is what lets a third click open it again.
  if (K == Kind && SubList->Visible) {
    SubList->Visible = SubBar->Visible = Arrows[0]->Visible = Arrows[1]->Visible = false;
    PlaceButtons(0);
    SubKindPanel->Visible = TitlePanel->Visible = false;
    KindPanel->Show();
    return;
  }
  SubKind = 0;
  Kind = K;
  SubList->Visible = SubBar->Visible = Arrows[0]->Visible = Arrows[1]->Visible = false;
  // Every page is hidden before one is chosen, so a kind outside 1 to 5 leaves none showing.
  KindPanel->Visible = SubKindPanel->Visible = TitlePanel->Visible = false;
  if (K == 5) {
    TitlePanel->Show();
    PlaceButtons(0);
    return;
  }
  if (K < 1 || K > 4) return;
  // The summary stays up until a sub-kind is picked from the list.
  KindPanel->Show();
  SubList->Clear();
  for (const std::string& name : SubKindNames(K)) SubList->AddColoredLine(name, kWhite);
  SubBar->SetRange(SubList->LineCount(), 3);
  // The list and its bar follow their button by 50 a kind: for kind 3 the list sits at 171 + 100 =
  // 271.
  const int32_t dy = 50 * (K - 1);
  SubList->SetPosition(124, 171 + dy);
  Arrows[0]->SetPosition(109, 170 + dy);
  Arrows[1]->SetPosition(109, 211 + dy);
  SubBar->SetPosition(108, 176 + dy);
  PlaceButtons(K);
  SubList->Visible = true;
  // The list is 42 high with rows of 14, so three names fit. Kinds 1 and 3, with five and four
  // names, need the bar.
  const bool more = SubList->LineCount() > 3;
  SubBar->Visible = Arrows[0]->Visible = Arrows[1]->Visible = more;
}

void TJD_EffortInfoForm::SelectSubKind(int32_t Index) {
  // This also stops a sub-kind of 0 from RecentClick, which arrives here as -1.
  if (Index < 0 || Index >= SubList->LineCount()) return;
  KindPanel->Visible = TitlePanel->Visible = false;
  SubKindPanel->Visible = true;
  SubKind = Index + 1;
  for (int32_t i = 0; i < SubList->LineCount(); ++i)
    SubList->LineColors[size_t(i)] = i == Index ? kYellow : kWhite;
  SubKindPanel->Fill(Kind, SubKind);
  // Fill sets the range first, then the new sub-kind starts at its top.
  SubKindPanel->ScrollBar->SetScrollPos(0);
}

void TJD_EffortInfoForm::RecentClick(int32_t Row) {
  const uint16_t id = uint16_t(TitlePanel->Recent->ItemTag(Row));
  const uint32_t r = EffortRecord(id);
  if (r == 0) return;
  const uint16_t order = FEffortData->Records.Word(r, 57);
  // The title page is open only while the list is hidden, so a click there makes SelectKind open
  // the kind and not fold it.
  SelectKind(EByte(r, 35));
  SelectSubKind(EByte(r, 45) - 1);
  const auto& entries = SubKindPanel->Entries;
  int32_t n = 0;
  // Counts the entries ahead of the first one with the same order key. Without a match n becomes
  // the number of entries, and the limit below turns that into the last page.
  for (const rEffortEntry& e : entries) {
    if (e.Id == 0) continue;
    if (e.Order == order) break;
    ++n;
  }
  // Stopping three from the end keeps the last page full: with 8 entries, n = 7 scrolls to 5.
  // Fewer than three entries give 0.
  SubKindPanel->ScrollBar->SetScrollPos(std::max(0, std::min(n, int32_t(entries.size()) - 3)));
}

void TJD_EffortInfoForm::Paint() {
  // The refresh runs before the base class paints, so the rows show this frame's values.
  if (SubKindPanel->Visible) SubKindPanel->UpdateProgress(SubKindPanel->ScrollBar->Position);
  TSe_Form::Paint();
}
