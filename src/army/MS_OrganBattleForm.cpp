/*
 * Shows the list of army wars page by page, with two running notice lines. Show sends 39/68 when
 * the window opens, and RevList replaces the entries from a 39/83 payload. Paint draws the entries
 * of the current page, taking the words for both sides from StatusOf. TakeWarNews sends each news
 * line to the top or bottom notice, and Reset empties list and notices together.
 */
#include "army/MS_OrganBattleForm.h"

#include <algorithm>
#include <cstdio>

#include "characters/WorldPayload.h"
#include "hud/SM_MarQuee.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "text/DrawFont.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr uint32_t kHeadColor = 0x91E8F4;
constexpr uint32_t kHeadOutline = 0x808080;
constexpr uint32_t kAttackerColor = 0x2C1BFF;
constexpr uint32_t kDefenderColor = 0xFFF551;
constexpr uint32_t kRowOutline = 0x1E2F40;
constexpr uint32_t kTopColor = 0xFFFFFF;
constexpr uint32_t kBottomColor = 0x91E8F4;
constexpr TRect kTopRect{40, 62, 426, 79};
constexpr TRect kBottomRect{52, 342, 282, 360};

TSe_FixedButton* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W,
                        int32_t H) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  b->ReleaseSound = true;
  return b;
}

void SetLine(TSM_MarQuee* Line, std::string& Kept, const std::string& Text, bool Visible, const TRect& Rect,
             uint32_t Color) {
  // With no marquee the kept text isn't updated either.
  if (!Line) return;
  Kept = Text;
  Line->SetText(Text, Rect, Color);
  // Hidden first in both cases, so Visible false takes down a line that was showing, and a new
  // text goes through Hide and Show.
  Line->Hide();
  if (Visible) Line->Show();
}

}  // namespace

TMS_OrganBattleForm::TMS_OrganBattleForm() {
  Name = "TMS_OrganBattleForm";
  SetupPicture("Form_BattleInfo", 0, 0, 468, 409, false);
  SetPosition((ScreenWidth - Width) / 2, (ScreenHeight - Height) / 2);
  Button(this, "btn_close_s", Width - 25, 15, 17, 17)->OnLeftUp = [this] { Hide(); };
  auto* close = Button(this, "btn_close", 200, 372, 72, 25);
  close->OnLeftUp = [this] { Hide(); };
  close->SetHintText("[ESC]");
  auto* left = Button(this, "btn_Trigon_Left", Width - 134, 342, 15, 15);
  left->Tag = 1;
  // PageStep takes 1 for back and 2 for forward, matching the button's Tag.
  left->OnLeftUp = [this] { PageStep(1); };
  auto* right = Button(this, "btn_Trigon_Right", Width - 64, 342, 15, 15);
  right->Tag = 2;
  right->OnLeftUp = [this] { PageStep(2); };
  TopNotice = new TSM_MarQuee(this);
  BottomNotice = new TSM_MarQuee(this);
  TopNotice->Visible = false;
  BottomNotice->Visible = false;
  Visible = false;
}

TMS_OrganBattleForm::~TMS_OrganBattleForm() = default;

void TMS_OrganBattleForm::Show() {
  // Sent on each Show; until a new list arrives, the window paints the entries it already has.
  if (FConnect) FConnect->SedMsg(39, 68);
  TSe_Form::Show();
}

void TMS_OrganBattleForm::ClearList() {
  Entries.fill({});
  Count = 0;
  // An empty list still has one page, so the footer reads 01/01.
  PageCount = 1;
  Page = 1;
}

void TMS_OrganBattleForm::Reset() {
  ClearList();
  SetTopNotice("", false);
  SetBottomNotice("", false);
}

void TMS_OrganBattleForm::RevList(std::string_view Payload) {
  ClearList();
  TWorldPayload r(Payload, false);
  const uint8_t n = r.U8(2);
  // A count of 0 or above kMaxEntries leaves the list empty, as it was cleared before reading.
  if (n == 0 || n > kMaxEntries) return;
  // A list shorter than its count keeps the entries read whole.
  size_t at = 3;
  for (int k = 1; k <= n; ++k) {
    rOBInfo e;
    // The defender's name comes first in the payload, though the window draws the attacker on the
    // left.
    if (!r.ReadName(at, e.DefenderName) || !r.ReadName(at, e.AttackerName)) break;
    e.State = r.U8(at++);
    if (r.Failed()) break;
    // Entries are numbered from 1 and stored only once read whole, so Count never covers a
    // half-read one.
    Entries[size_t(k)] = std::move(e);
    Count = k;
  }
  if (Count < n) r.Short("39/83");
  // Rounds up: kPerPage + 1 entries make two pages. The lower bound of 1 covers the empty list.
  PageCount = uint8_t(std::max(1, (Count + kPerPage - 1) / kPerPage));
}

void TMS_OrganBattleForm::PageStep(int32_t Tag) {
  if (Tag == 1 && Page > 1) --Page;
  // Stepping stops at the last page and in no case goes past page 25.
  if (Tag == 2 && Page < PageCount && Page < 25) ++Page;
}

void TMS_OrganBattleForm::SetTopNotice(const std::string& Text, bool Visible) {
  SetLine(TopNotice, TopText, Text, Visible, kTopRect, kTopColor);
}

void TMS_OrganBattleForm::SetBottomNotice(const std::string& Text, bool Visible) {
  SetLine(BottomNotice, BottomText, Text, Visible, kBottomRect, kBottomColor);
}

// Kind 2 changes the bottom line and leaves the top as it is; 29 and 30 also clear the top. Other
// kinds go to the top and leave the bottom alone.
void TMS_OrganBattleForm::TakeWarNews(uint8_t Kind, const std::string& Line) {
  if (Kind == 2) return SetBottomNotice(Line, true);
  if (Kind == 29 || Kind == 30) {
    SetTopNotice("", false);
    return SetBottomNotice(Line, true);
  }
  SetTopNotice(Line, true);
}

// The attacker's word comes first, so state 4 is a loss for the attacker and a win for the
// defender. An unknown state gives two empty words and the row still shows both names.
rStatus TMS_OrganBattleForm::StatusOf(uint8_t State) {
  switch (State) {
    case 1:
      return {B5("宣戰中"), B5("宣戰中")};
    case 2:
      return {B5("宣戰"), B5("迎戰")};
    case 3:
      return {B5("宣戰"), B5("棄戰")};
    case 4:
      return {"Lose", "Win"};
    case 5:
      return {"Win", "Lose"};
    default:
      return {};
  }
}

std::string TMS_OrganBattleForm::Centred(const std::string& Text) {
  // Counts bytes, and a Big5 Chinese character takes two. "Win" gets 2 spaces, "Lose" 1 and a
  // three-character word of 6 bytes none; the clamp keeps longer texts from going negative.
  const int spaces = std::clamp((7 - int(Text.size())) / 2, 0, 2);
  return std::string(size_t(spaces), ' ') + Text;
}

void TMS_OrganBattleForm::Paint() {
  TSe_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const auto head = [&](int32_t x, const char* text) {
    DrawFont->TextOut16(at.X + x, at.Y + 97, B5(text), kHeadColor, kHeadOutline, 0, false);
  };
  head(54, "攻方軍團");
  head(160, "狀態");
  head(272, "狀態");
  head(346, "守方軍團");
  // The last page may be partly filled, so Count limits it; with no entries the loop doesn't run.
  const int32_t last = std::min(int32_t{Page} * kPerPage, Count);
  for (int32_t k = (Page - 1) * kPerPage + 1; k <= last; ++k) {
    const rOBInfo& e = Entries[size_t(k)];
    const rStatus s = StatusOf(e.State);
    // The row restarts at 0 on each page: its first entry is drawn at 123 and the second at 144.
    const int32_t y = at.Y + 123 + ((k - 1) % kPerPage) * 21;
    DrawFont->TextOut16(at.X + 29, y, e.AttackerName, kAttackerColor, kRowOutline, 2, false);
    DrawFont->TextOut16(at.X + 151, y, Centred(s.Attacker), kAttackerColor, kRowOutline, 2, false);
    DrawFont->TextOut16(at.X + 264, y, Centred(s.Defender), kDefenderColor, kRowOutline, 2, false);
    DrawFont->TextOut16(at.X + 320, y, e.DefenderName, kDefenderColor, kRowOutline, 2, false);
  }
  char pages[16];
  std::snprintf(pages, sizeof pages, "%.2d/%.2d", int{Page}, int{PageCount});
  DrawFont->TextOut12(at.X + 357, at.Y + 345, pages, kHeadColor, kHeadOutline, 0, false);
}
