/*
 * Runs the achievement book: it reads the tag table, lays out the folding rows on the left and
 * switches between three panels on the right. A row click goes to TagClicked; main tags pass on to
 * SelectTag, which rebuilds the visible codes, while sub-tags load the achievements panel
 * directly. The two record panels keep copies made in Load, so a new group total or achievement
 * state appears only after RefreshPanels or another selection. Tags must be loaded before the form
 * is shown, since SelectTag lists only what TagEntries holds.
 */
#include "missions/ReelForm.h"

#include <algorithm>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "missions/AchievementMgr.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/PlainRecordFile.h"
#include "tables/RoleCountRd.h"
#include "tables/TableFile.h"
#include "tables/TableMessages.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "widgets/CY_ItemImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"

namespace {

constexpr const char* kTagReadError = "Read ACTag.dat Error";
constexpr uint32_t kOverview = 1000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kReached = 8565759;
// The bonuses the overview lists, in its order.
constexpr std::array<uint8_t, 17> kOverviewKinds = {205, 206, 28, 27, 31, 32, 30, 29, 74,
                                                    75,  76,  77, 70, 71, 72, 73, 80};

// -1 stands for no picture, also while there is no picture cache. The drawing helpers skip
// negative indices, so callers need no check of their own.
int32_t Pic(const char* Name) {
  return Se_CachePicDB ? Se_CachePicDB->FindPicture(Name) : -1;
}

void DrawPic(int32_t Index, int32_t X, int32_t Y) {
  if (Index >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(Index, X, Y);
}

// The left Width pixels of a picture.
void DrawLeft(int32_t Index, int32_t X, int32_t Y, int32_t Width) {
  // A width of zero or less draws nothing; an empty progress bar then shows only its gray picture.
  if (Index < 0 || !Se_CachePicDB || Width <= 0) return;
  Se_CachePicDB->DrawPart(Index, X, Y, TRect{0, 0, Width, Se_CachePicDB->PictureHeight(Index)});
}

int32_t PicWidth(int32_t Index) {
  return Index >= 0 && Se_CachePicDB ? Se_CachePicDB->PictureWidth(Index) : 0;
}

// Kind is cut to 8 bits here, so callers keep it below 256. Without the name hook the text is the
// value alone, such as "+15".
std::string EffectText(uint16_t Kind, int32_t Value) {
  const std::string name = RoleCountHooks.EffectKindName ? RoleCountHooks.EffectKindName(uint8_t(Kind)) : "";
  return rtl::Format("%s+%d", name, Value);
}

// Half the measured width is taken off CentreX: a 60 px wide text centred on 375 starts at 345.
void Centred(int Size, int32_t CentreX, int32_t Y, const std::string& Text, uint32_t Colour, uint32_t Outline,
             int Style) {
  if (!DrawFont) return;
  DrawFont->TextOutSized(Size, CentreX - TDrawFont::TextWidth(Text, Size) / 2, Y, Text, Colour, Outline, Style,
                         false);
}

TSe_ScrollButton* MakeBar(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t Height) {
  auto* bar = new TSe_ScrollButton(Parent);
  bar->SetupPicture("rail_H6", X, Y, 13, Height, true, 0, 0, 13, 101);
  bar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  bar->SetCapSizes(10, 50);
  return bar;
}

TSe_Button* MakeArrow(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture(Picture, X, Y, 13, 13, true);
  return b;
}

// Both input targets are set together; TReelForm::Hide clears them again.
void FocusBar(TSe_ScrollButton* Bar) {
  if (!Se_HInputDevice) return;
  Se_HInputDevice->FStopObject = Bar;
  Se_HInputDevice->FFocusedObject = Bar;
}

// An invisible area of a panel whose click lets the wheel scroll the panel's bar.
void FocusArea(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, int32_t H, TSe_ScrollButton* Bar) {
  auto* area = new TSe_Button(Parent);
  area->SetPosition(X, Y);
  area->SetSize(W, H);
  area->OnLeftUp = [Bar] { FocusBar(Bar); };
}

// The arrows are widgets of their own, so they must be switched with the bar or they would stay
// beside a hidden one.
void ShowBar(TSe_ScrollButton* Bar, std::array<TSe_Button*, 2> Arrows, bool On) {
  for (TSe_GrBasic* g : {static_cast<TSe_GrBasic*>(Bar), static_cast<TSe_GrBasic*>(Arrows[0]),
                         static_cast<TSe_GrBasic*>(Arrows[1])})
    g->Visible = On;
}

// Needs a bar that is already set up, as its position and height place the arrows: a bar at y 150
// and 250 high gets them at 137 and 400. The handlers hold the raw pointer, so the bar must live
// as long as the arrows can be clicked.
std::array<TSe_Button*, 2> BarArrows(TSe_GrBasic* Parent, TSe_ScrollButton* Bar) {
  TSe_Button* up = MakeArrow(Parent, "btn_Bar2", Bar->X, Bar->Y - 13);
  TSe_Button* down = MakeArrow(Parent, "btn_Bar1", Bar->X, Bar->Y + Bar->Height);
  up->OnLeftUp = [Bar] { Bar->LineUp(); };
  down->OnLeftUp = [Bar] { Bar->LineDown(); };
  return {up, down};
}

// The id is checked before it indexes the counters; an invalid id or a missing player counts as 0.
int32_t PlayerCounter(int64_t Id) {
  return Player && TRoleCountRd::IsValidId(Id) ? Player->RoleCountValues[size_t(Id)] : 0;
}

}  // namespace

// ---- Rows -----------------------------------------------------------------------------------------

void TReelTag::Paint() {
  const TPoint at = GetAbsolutePos();
  // Drawn before the base class, so the button's own painting comes over the line; the circle
  // follows it and lands on top.
  if (RowKind == 2) DrawPic(RedLine, at.X, at.Y + 7);
  TSe_FixedButton::Paint();
  if (RowKind == 2 && MouseOver) DrawPic(RedCircle, at.X + 70, at.Y + 7);
  if (!DrawFont) return;
  const std::string& name = GetGameText(NameText);
  // A main tag's text starts half its 16 px height and 5 px more above the middle: 12 px down in a
  // 50 px row.
  if (RowKind == 1)
    Centred(16, at.X + Width / 2, at.Y + Height / 2 - 8 - 5, name, kWhite, 0, 0);
  else
    DrawFont->TextOut12(at.X, at.Y + (Height - 12) / 2, name, kWhite, 0, 0, false);
}

// ---- Overview -------------------------------------------------------------------------------------

TReelShowInfo_1::TReelShowInfo_1(TSe_GrBasic* Parent) : TSe_GrBasic(Parent) {
  Visible = false;
}

void TReelShowInfo_1::Open() {
  // Only the total is stored on opening; the single bonuses are read from the player at every
  // paint.
  TotalValue = AchieveValueRd ? AchieveValueRd->TotalValue() : 0;
  Shown = true;
  Show();
}

void TReelShowInfo_1::Paint() {
  const TPoint at = GetAbsolutePos();
  DrawPic(Pic("Panel_Effort3"), at.X + 225, at.Y + 100);
  Centred(24, at.X + 375, at.Y + 120, rtl::Format(GetGameText(156), TotalValue), kWhite, 0, 0);
  const int32_t cell = Pic("Panel16");
  // Parity picks the column and half the index the line, so the 17th kind stands alone on the left
  // at y 160 + 28 * 8 = 384.
  for (size_t i = 0; i < kOverviewKinds.size(); ++i) {
    const int32_t x = at.X + 260 + 150 * int32_t(i % 2), y = at.Y + 160 + 28 * int32_t(i / 2);
    DrawPic(cell, x, y);
    const uint8_t kind = kOverviewKinds[i];
    if (DrawFont)
      DrawFont->TextOut12(x + 5, y + 5, EffectText(kind, Player ? Player->AchieveValueBlock[kind] : 0), kWhite, 0, 0,
                          false);
  }
}

// ---- Value steps ----------------------------------------------------------------------------------

TReelShowInfo_2::TReelShowInfo_2(TSe_GrBasic* Parent) : TSe_GrBasic(Parent) {
  Visible = false;
  ScrollBar = MakeBar(this, 552, 150, 250);
  BarArrows(this, ScrollBar);
  FocusArea(this, 220, 120, 325, 300, ScrollBar);
}

void TReelShowInfo_2::Load(uint32_t NewCode) {
  Code = NewCode;
  const uint32_t tag = CodeTag(Code);
  Records.clear();
  GroupValue = 0;
  // The group calls get an 8-bit tag, and 256 would wrap to group 0. A larger tag therefore leaves
  // an empty list and a value of 0.
  if (AchieveValueRd && tag <= 255) {
    GroupValue = AchieveValueRd->GroupValue(uint8_t(tag));
    Records = AchieveValueRd->GroupRecords(uint8_t(tag));
  }
  // The bar counts lines of two records, rounded up: 21 records make 11 lines, 9 of them in view.
  ScrollBar->SetRange(int32_t(Records.size() + 1) / 2, 9);
  ScrollBar->SetScrollPos(0);
  Shown = true;
}

void TReelShowInfo_2::Paint() {
  const TPoint at = GetAbsolutePos();
  if (!DrawFont) return;
  const uint32_t tag = CodeTag(Code);
  // Tags 2 to 13 take their headings from texts 160 to 171; other tags get none.
  if (tag >= 2 && tag <= 13)
    DrawFont->TextOut24(at.X + 310, at.Y + 85, rtl::Format(GetGameText(158 + tag), GroupValue), kWhite, 0, 0);
  for (int i = 0; i < 2; ++i) {
    DrawFont->TextOut12(at.X + 230 + 165 * i, at.Y + 130, GetGameText(158), kWhite, 0, 0, false);
    DrawFont->TextOut12(at.X + 290 + 165 * i, at.Y + 130, GetGameText(159), kWhite, 0, 0, false);
  }
  const int32_t cell = Pic("Panel17");
  // Scrolling moves by whole lines, so the first index is even and no record changes column:
  // position 3 starts at record 6.
  const size_t first = size_t(std::max(0, ScrollBar->Position)) * 2;
  for (size_t i = 0; i < 18 && first + i < Records.size(); ++i) {
    const rAchieveValue& r = Records[first + i];
    const int32_t x = at.X + 220 + 165 * int32_t(i % 2), y = at.Y + 150 + 30 * int32_t(i / 2);
    DrawPic(cell, x, y);
    Centred(12, x + 25, y + 6, std::to_string(r.Threshold), kWhite, 0, 0);
    // Percent counts from 100, so 115 shows as +15. Below 100, or with a kind that would not fit 8
    // bits, the cell shows only its threshold.
    if (r.EffectKind < 256 && r.Percent >= 100) {
      const bool reached = PlayerCounter(r.CounterId) >= int32_t(r.Threshold);
      DrawFont->TextOut12(x + 55, y + 6, EffectText(r.EffectKind, int32_t(r.Percent) - 100),
                          reached ? kReached : kWhite, 0, 0, false);
    }
  }
}

// ---- Achievements of a sub-tag ----------------------------------------------------------------------

TReelShowInfo_3::TReelShowInfo_3(TSe_GrBasic* Parent) : TSe_GrBasic(Parent) {
  Visible = false;
  const int32_t grid = Pic("icon_ItemGrid_01");
  for (int r = 1; r <= 3; ++r) {
    auto* icon = new TCY_ItemImage(this);
    icon->SetPosition(505, 25 + 110 * r);
    icon->SetSize(32, 32);
    icon->BackPicture = grid;
    icon->Visible = false;
    Icons[size_t(r - 1)] = icon;
    auto* take = new TSe_Button(this);
    take->SetupPicture("Btn_TakeOut", 500, 65 + 110 * r, 41, 21, true);
    take->Visible = false;
    // The Tag is read at the click, not captured, because FillRows gives the button a new index
    // when the rows change.
    take->OnLeftUp = [this, take] { TakeOut(take->Tag); };
    TakeOutButtons[size_t(r - 1)] = take;
  }
  ScrollBar = MakeBar(this, 557, 117, 310);
  Arrows = BarArrows(this, ScrollBar);
  ShowBar(ScrollBar, Arrows, false);
  FocusArea(this, 220, 120, 340, 300, ScrollBar);
}

int32_t TReelShowInfo_3::Total() const {
  return int32_t(Lists[0].size() + Lists[1].size() + Lists[2].size());
}

void TReelShowInfo_3::Load(uint32_t NewCode) {
  Code = NewCode;
  for (auto& list : Lists) list.clear();
  const std::vector<rAchievement>* records = AchievementManager ? AchievementManager->FindListByCode(Code) : nullptr;
  // Without records the panel hides and drops Shown, so RefreshPanels leaves it alone until a
  // sub-tag is loaded again.
  if (!records) {
    Rows = {};
    Shown = false;
    Hide();
    return;
  }
  for (const rAchievement& r : *records) {
    const bool reached = Player && Player->FlagBit(r.DoneFlag);
    const bool taken = Player && Player->FlagBit(r.TakenFlag);
    // Taken but not reached fits none of the three states, so such an achievement is left out.
    if (taken && !reached) continue;
    // Reached with the reward waiting goes to Lists[0], in progress to Lists[1], taken to
    // Lists[2]. Without a player everything counts as in progress.
    Lists[reached ? (taken ? 2 : 0) : 1].push_back(r);
  }
  // The stable sort keeps records of equal Order in table order, so they don't swap places between
  // loads.
  for (auto& list : Lists)
    std::stable_sort(list.begin(), list.end(), [](const rAchievement& a, const rAchievement& b) {
      return a.Order < b.Order;
    });
  if (Total() > 3) ScrollBar->SetRange(Total(), 3);
  ScrollBar->SetScrollPos(0);
  FillRows();
  Show();
}

void TReelShowInfo_3::FillRows() {
  Rows = {};
  for (int r = 0; r < 3; ++r) {
    Icons[size_t(r)]->Visible = false;
    TakeOutButtons[size_t(r)]->Visible = false;
  }
  const int32_t position = Total() > 3 ? std::max(0, ScrollBar->Position) : 0;
  for (int r = 0; r < 3; ++r) {
    // The three lists are walked as one. With 1, 4 and 2 entries, index 5 loses 1, then 4, and
    // becomes entry 0 of state 3; state 4 means the end was passed.
    int32_t index = position + r;
    int state = 1;
    for (const auto& list : Lists) {
      if (index < int32_t(list.size())) break;
      index -= int32_t(list.size());
      ++state;
    }
    if (state > 3) break;
    TRow& row = Rows[size_t(r)];
    row = {true, Lists[size_t(state - 1)][size_t(index)], state};
    // An achievement without a reward item gets neither icon nor button, whatever its state.
    if (row.Record.RewardItem == 0) continue;
    Icons[size_t(r)]->SetItemNumber(row.Record.RewardItem, row.Record.RewardCount);
    Icons[size_t(r)]->Visible = true;
    if (state == 1) {
      // In state 1 nothing has been subtracted yet, so this is the position in Lists[0] that
      // TakeOut expects.
      TakeOutButtons[size_t(r)]->Tag = index;
      TakeOutButtons[size_t(r)]->Visible = true;
    }
  }
  ShowBar(ScrollBar, Arrows, Total() > 3);
  filledFrom_ = ScrollBar->Position;
  Shown = true;
}

void TReelShowInfo_3::TakeOut(int32_t Index) {
  const auto box = [](const std::string& text) {
    character_seams::Call(character_seams::HudHooks.MessageBox, text, 2000u);
  };
  if (!Player) return;
  if (Player->InFight) return box(GetGameText(9398));
  if (Player->FreeBagSlots() == 0) return box(B5("身上空間不足"));
  // The index is tested again because a Load that finds no records empties the lists without
  // resetting the buttons' Tags.
  if (Index >= 0 && Index < int32_t(Lists[0].size()) && AchievementManager)
    AchievementManager->RequestReward(Lists[0][size_t(Index)].Id);
}

void TReelShowInfo_3::Paint() {
  // With three achievements or fewer FillRows starts at 0 wherever the bar stands, so a refill
  // would change nothing.
  if (filledFrom_ != ScrollBar->Position && Total() > 3) FillRows();
  const TPoint at = GetAbsolutePos();
  DrawPic(Pic("Panel_Effort2"), at.X + 220, at.Y + 105);
  if (!DrawFont) return;
  const int32_t blue = Pic("bar_Blue"), gray = Pic("bar_Gray"), reach = Pic("EffortReach");
  const int32_t full = PicWidth(blue);
  for (int r = 0; r < 3; ++r) {
    const TRow& row = Rows[size_t(r)];
    if (!row.Used) continue;
    const int32_t x = at.X + 220, y = at.Y + 105 + 110 * r;
    DrawFont->TextOut24(x + 5, y + 10, GetGameText(row.Record.NameText), kWhite, 0, 0);
    DrawFont->TextOut12(x + 17, y + 45, GetGameText(row.Record.DescText), kWhite, 0, 0, false);
    DrawFont->TextOut12(x + 260, y + 7, rtl::Format(GetGameText(172), int(row.Record.Points)), 0, 0, 0, false);
    rAchieveCond cond;
    BuildCondition(row.Record, cond);
    if (row.State != 2) {
      DrawPic(reach, x + 200, y + 25);
      DrawPic(blue, x + 7, y + 95);
      DrawFont->TextOut12(x + 280, y + 80, GetGameText(155), kWhite, 0, 0, false);
    } else {
      DrawPic(gray, x + 7, y + 95);
      int64_t width = full;
      // A target of 0 keeps the full width and avoids the division. With a 300 px picture, target
      // 40 and actual 10, the blue part is 75 px; the clamp holds counts beyond the target at the
      // full picture.
      if (cond.Target != 0) width = int64_t(double(full) / cond.Target * cond.Actual);
      DrawLeft(blue, x + 7, y + 95, int32_t(std::clamp<int64_t>(width, 0, full)));
    }
    Centred(12, x + 170, y + 95, rtl::Format(GetGameText(173), cond.Actual, cond.Target), kWhite, 0, 0);
  }
}

// ---- The book ------------------------------------------------------------------------------------

TReelForm::TReelForm() {
  Name = "TReelForm";
  SetupPicture("Form_Reel", (int32_t(ScreenWidth) - 665) / 2, (int32_t(ScreenHeight) - 480) / 2, 665, 510, false);
  CloseButton = new TSe_Button(this);
  CloseButton->SetupPicture("Btn_CloseEffort", 569, 281, 96, 57, true, 0, 0, 96, 57);
  CloseButton->OnLeftUp = [this] { Hide(); };
  ScrollBar = MakeBar(this, 90, 130, 290);
  Arrows = BarArrows(this, ScrollBar);
  ScrollBar->OnScroll = [this] { LayoutRows(ScrollBar->Position); };
  const int32_t redLine = Pic("EffortRedLine"), redCircle = Pic("Icon_RedCircle");
  for (auto& row : TagButtons) {
    row = new TReelTag(this);
    row->RedLine = redLine;
    row->RedCircle = redCircle;
    row->Visible = false;
    // The handler keeps the row but reads its Code at the click, since LayoutRows reuses the same
    // rows for other tags.
    row->OnLeftUp = [this, r = row] { TagClicked(r->Code); };
  }
  Overview = new TReelShowInfo_1(this);
  Steps = new TReelShowInfo_2(this);
  Achievements = new TReelShowInfo_3(this);
  ShowBar(ScrollBar, Arrows, false);
  Visible = false;
}

void TReelForm::LoadTags(const std::string& Folder) {
  // A failed read is reported and the earlier tags stay; any other status except Read is passed
  // over without a message.
  const TTableFile file = ReadTableFile(Folder, "Data\\ACTag_C.dat");
  if (file.status == TTableFile::Status::Failed) {
    ShowTableMessage(file.error + kTagReadError);
    return;
  }
  if (file.status == TTableFile::Status::Read) LoadTagsFromBytes(file.bytes);
}

void TReelForm::LoadTagsFromBytes(std::string_view File) {
  // More rows than 16-bit codes could tell apart are of no use to a list.
  TPlainRecordFile plain(6, 65535);
  plain.Read(File, kTagReadError);
  TagEntries.clear();
  for (uint32_t i = 0; i < plain.Count(); ++i) {
    const uint8_t* p = plain.Record(i);
    // A record is the tag, the sub-tag and a little-endian text number: bytes 2C 01 00 00 give
    // 300.
    rAchieveTag t{p[0], p[1], int32_t(uint32_t(p[2]) | uint32_t(p[3]) << 8 | uint32_t(p[4]) << 16 |
                                      uint32_t(p[5]) << 24),
                  0};
    if (t.Tag > 0) t.Height = t.SubTag == 0 ? 50 : 25;
    TagEntries.push_back(t);
  }
  // One slot per entry is enough, as SelectTag lists an entry at most once.
  VisibleCodes.assign(TagEntries.size(), 0);
}

// The first match wins, so of two entries with the same code the later one's name and height go
// unused.
const rAchieveTag* TReelForm::FindTag(uint32_t Code) const {
  for (const rAchieveTag& t : TagEntries)
    if (MakeCode(t.Tag, t.SubTag) == Code) return &t;
  return nullptr;
}

void TReelForm::Show() {
  TSe_Form::Show();
  SelectTag(kOverview);
  if (AchievementManager) AchievementManager->JudgeAll();
}

void TReelForm::Hide() {
  TSe_Form::Hide();
  // FocusBar may have left the input device pointing at one of the book's bars, which must not
  // keep the input once the book is hidden.
  if (Se_HInputDevice) {
    Se_HInputDevice->FStopObject = nullptr;
    Se_HInputDevice->FFocusedObject = nullptr;
  }
}

void TReelForm::Paint() {
  // The bar moves by drag, wheel and arrows alike: the rows follow wherever it stands.
  if (ScrollBar->Visible && laidOutFrom_ != ScrollBar->Position) LayoutRows(ScrollBar->Position);
  TSe_Form::Paint();
}

void TReelForm::SelectTag(uint32_t A) {
  std::fill(VisibleCodes.begin(), VisibleCodes.end(), 0);
  ShowBar(ScrollBar, Arrows, false);
  VisibleCount = 0;
  Overview->Hide();
  Overview->Shown = false;
  Steps->Hide();
  Steps->Shown = false;
  Achievements->Hide();
  Achievements->Shown = false;
  for (const rAchieveTag& t : TagEntries) {
    if (size_t(VisibleCount) >= VisibleCodes.size()) break;
    const int kind = CodeKind(MakeCode(t.Tag, t.SubTag));
    // Main tags are listed whatever A is; sub-tags only under A's own tag, and not when A was
    // already the last selection. A second click on a main tag thus folds its group.
    const bool listed = kind == 1 || (kind == 2 && A != LastCode && CodeTag(A) == t.Tag);
    if (listed) VisibleCodes[size_t(VisibleCount++)] = MakeCode(t.Tag, t.SubTag);
  }
  const int32_t maxStart = MaxStart();
  if (maxStart > 0) {
    ShowBar(ScrollBar, Arrows, true);
    // Eight main tags of 50 px give a maxStart of 2, so the range is 8 and the page 6: rows 2 to 7
    // fill the last page.
    ScrollBar->SetRange(VisibleCount, VisibleCount - maxStart);
    if (VisibleCount < ScrollBar->Position) ScrollBar->SetScrollPos(maxStart);
    LayoutRows(ScrollBar->Position);
  } else {
    LayoutRows(0);
  }
  if (A == kOverview) {
    Overview->Open();
  } else if (CodeTag(A) > 1 && CodeSubTag(A) == 0) {
    Steps->Load(A);
    Steps->Show();
  }
  // A folding click forgets the code, so the next click on the same tag unfolds it again. The
  // overview is exempt and stays the last selection.
  if (A == LastCode && A != kOverview) A = 0;
  LastCode = A;
}

// Finds the first row from which the rest fits into 300 px. 0 means the whole list fits, as an
// empty one does, and SelectTag then shows no bar.
int32_t TReelForm::MaxStart() const {
  for (int32_t start = 0; start < VisibleCount && start < 1000; ++start) {
    int32_t sum = 0;
    for (int32_t i = start; i < VisibleCount; ++i) {
      const rAchieveTag* t = FindTag(VisibleCodes[size_t(i)]);
      sum += t ? t->Height : 0;
    }
    if (sum <= 300) return start;
  }
  return 0;
}

void TReelForm::LayoutRows(int32_t Start) {
  laidOutFrom_ = Start;
  // Every row is cleared first, so rows left over by a shorter list neither show nor keep an old
  // code.
  for (TReelTag* row : TagButtons) {
    row->Visible = false;
    row->Code = 0;
    row->Tag = 0;
    row->RowKind = 0;
    row->NameText = 0;
  }
  int32_t sum = 0;
  int32_t index = std::max(0, Start);
  for (TReelTag* row : TagButtons) {
    if (index >= VisibleCount || VisibleCodes[size_t(index)] == 0) break;
    const uint32_t code = VisibleCodes[size_t(index++)];
    const rAchieveTag* t = FindTag(code);
    if (!t) break;
    // The sum already includes this row, so both kinds end at sum + 120: a main tag covers 120 to
    // 170 and a sub-tag after it 170 to 195.
    sum += t->Height;
    // Any tail MaxStart accepts, at most 300 px, stays under this limit and is laid out to its
    // end.
    if (sum >= 350) break;
    row->Code = code;
    row->Tag = int32_t(code);
    row->NameText = t->NameText;
    row->RowKind = CodeKind(code);
    if (row->RowKind == 1) {
      row->SetupPicture("btn_Reel", 110, sum + 70, 87, t->Height, true);
    } else {
      // The row may have served as a main tag before, so its button picture has to go.
      row->Picture = -1;
      row->SetPosition(120, sum + 75 + 20);
      row->SetSize(87, t->Height);
    }
    row->Visible = true;
  }
}

void TReelForm::TagClicked(uint32_t Code) {
  switch (CodeKind(Code)) {
    case 0:
      SelectTag(0);
      break;
    case 1:
      SelectTag(Code);
      break;
    default:
      // A sub-tag changes only the panels; the list and LastCode stay, so its group remains
      // unfolded.
      Overview->Hide();
      Overview->Shown = false;
      Steps->Hide();
      Steps->Shown = false;
      Achievements->Load(Code);
      break;
  }
  FocusBar(ScrollBar);
}

// Reloading also puts the value steps and the achievements back to the top of their scroll range.
void TReelForm::RefreshPanels() {
  if (Overview->Shown) Overview->TotalValue = AchieveValueRd ? AchieveValueRd->TotalValue() : 0;
  if (Steps->Shown) Steps->Load(Steps->Code);
  if (Achievements->Shown) Achievements->Load(Achievements->Code);
}
