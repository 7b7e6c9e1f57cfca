/*
 * Lets the player give gold to one of the candidates the server names. RevCandidates parses the
 * list, looks up each level and name among the world players, sorts the entries and opens the
 * window. A line click marks a row, and Assist checks the typed amount and sends it with the
 * chosen player's id through the connection's shared social state. RevResult shows a text for the
 * codes it knows and marks the map event's step as done, as does closing the window.
 */
#include "social/MR_AssistForm.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "social/SocialButton.h"
#include "text/DrawFont.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_panel.h"

namespace {

constexpr uint32_t kText = 0x91E8F4, kOutline = 0x1E2F40;
constexpr size_t kCandidateSize = 6;
constexpr int kNoticeMs = 1200;

void EndEventStep() {
  if (event_seams::Event.SetFlag) event_seams::Event.SetFlag(event_seams::EventFlag::Done, true);
}

}  // namespace

TMR_AssistForm::TMR_AssistForm() {
  Name = "TMR_AssistForm";
  SetupPicture("Form_Assist", 120, 200, 251, 430, false);
  SetMargins(100, 38, 14, 44);
  SetSize(251, 430);
  SocialButton(this, "btn_close_s", 226, 15, 17, 17, [this] { Hide(); });
  CloseButton = SocialButton(this, "btn_Close", 89, 390, 72, 25, [this] { Hide(); });
  CloseButton->SetHintText("[ESC]");
  AssistButton = SocialButton(this, "Btn_Assist", 89, 325, 72, 25, [this] { Assist(); });
  Amount = new TSe_Editor(this);
  Amount->SetPosition(36, 292);
  Amount->SetSize(124, 24);
  Amount->UpdateLayout();
  Amount->SetAlignment(2);
  Amount->SetInputFilter(1);
  Amount->SetMaxLength(10);
  Amount->SetTextColor(kText);
  Amount->OutlineColor = kOutline;
  Amount->SetText("5000");
  auto* panel = new TSe_panel(this);
  panel->SetPosition(24, 106);
  panel->SetSize(190, 156);
  panel->SetMargins(10, 10, 10, 10);
  panel->PixelHit = false;
  List = new TBK_BiImgList(panel);
  List->SetBounds(0, 0, 190, 156);
  List->SetTextColor(kText);
  List->OutlineColor = kOutline;
  List->ColumnX = 90;
  List->OnLineClick = [this](int32_t row) { List->SetMarkedLine(row); };
  ListBar = new TSe_ScrollButton(this);
  ListBar->SetupPicture("rail_H6", 218, 93, 9, 156, true, 0, 0, 13, 101);
  ListBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  ListBar->SetCapSizes(18, 50);
  List->SetScrollButton(ListBar);
  SocialButton(this, "btn_Bar2", 218, 80, 13, 13, [this] { ListBar->LineUp(); });
  SocialButton(this, "btn_Bar1", 218, 249, 13, 13, [this] { ListBar->LineDown(); });
  Visible = false;
}

bool TMR_AssistForm::CompareCandidates(const rMR_AssistData& A, const rMR_AssistData& B) {
  if (A.ServerValue != B.ServerValue) return A.ServerValue < B.ServerValue;
  return A.Level < B.Level;
}

// The old candidates and any earlier choice in NeedyId go first. With a 13-byte payload the loop
// reads entries at offsets 1 and 7, byte 0 being the sub-code.
void TMR_AssistForm::RevCandidates(std::string_view Payload) {
  Candidates.clear();
  if (FConnect) FConnect->State.Social.NeedyId = 0;
  // Whole 6-byte entries only; a short tail is dropped.
  for (size_t at = 1; at + kCandidateSize <= Payload.size(); at += kCandidateSize) {
    rMR_AssistData c;
    std::memcpy(&c.Id, Payload.data() + at, 4);
    std::memcpy(&c.ServerValue, Payload.data() + at + 4, 2);
    if (const TWorldPlayer* w = WHumManage ? WHumManage->WorldPlayerById(c.Id) : nullptr) {
      c.Level = w->Level;
      c.Name = w->Name;
    }
    Candidates.push_back(std::move(c));
  }
  std::stable_sort(Candidates.begin(), Candidates.end(), CompareCandidates);
  List->ClearAll();
  for (const rMR_AssistData& c : Candidates) {
    // An id missing from the world table has no name and gets no line, so a row is not an index
    // into Candidates. AddImageLine and ColumnStrings must grow together, as Assist finds the name
    // by row.
    if (c.Id == 0 || c.Name.empty()) continue;
    List->AddImageLine(std::to_string(c.Level) + "(" + std::to_string(c.ServerValue) + ")", "");
    List->ColumnStrings.push_back(c.Name);
  }
  Show();
}

void TMR_AssistForm::RevResult(std::string_view Payload) {
  // A payload without a code byte counts as code 0, which shows no text; the event step ends
  // whatever the code is.
  const uint8_t code = Payload.size() >= 2 ? uint8_t(Payload[1]) : 0;
  static const char* const kTexts[] = {"此分流沒有可資助的對象", "一天僅可資助一個人", "該玩家無法被資助"};
  if (code >= 1 && code <= 3) ShowNotice(B5(kTexts[code - 1]), kNoticeMs);
  EndEventStep();
}

void TMR_AssistForm::Assist() {
  const int32_t row = List->MarkedLine;
  if (row < 0 || size_t(row) >= List->ColumnStrings.size()) return;
  // Looked up again by name, because the player may have left the world table since the list
  // arrived.
  const TWorldPlayer* who =
      WHumManage ? WHumManage->WorldPlayerByName(List->ColumnStrings[size_t(row)]) : nullptr;
  if (!who) return ShowNotice(B5("此人已下線"), kNoticeMs);
  const std::string& text = Amount->Text;
  int64_t amount = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
  // The whole text must be one number that fits int64_t; otherwise the field is set to 0 and
  // nothing is sent.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return Amount->SetText("0");
  // Gold is compared first: 40000 typed with 35000 in hand reports too little money, not too large
  // a gift. An amount that passes all three checks is 5000 to 30000, so the cast to int32_t below
  // loses nothing.
  if (Player && amount > Player->Gold) return ShowNotice(B5("身上金錢不足夠"), kNoticeMs);
  if (amount > kMost) return ShowNotice(B5("資助金額過大!請將多的愛心分給其需要幫助的人"), kNoticeMs);
  if (amount < kLeast) return ShowNotice(B5("資助金額過小!請拿更多的愛心出來"), kNoticeMs);
  if (!FConnect) return;
  FConnect->State.Social.NeedyId = who->Id;
  FConnect->State.Social.AssistAmount = int32_t(amount);
  FConnect->SedMsg(68, 1);
}

// Only a shown window ends the step: a hidden one hidden again closed nothing.
void TMR_AssistForm::Hide() {
  // Taken before the base call, which may change the flag.
  const bool shown = Visible;
  TSe_Form::Hide();
  if (!shown) return;
  EndEventStep();
}

void TMR_AssistForm::Paint() {
  TSe_Form::Paint();
  if (!DrawFont || !Player) return;
  const TPoint at = GetAbsolutePos();
  const std::string money = std::to_string(Player->Gold);
  // Right-aligns the number at 8 pixels per character: 12345 starts 117 pixels from the form's
  // left edge and ends at 157.
  DrawFont->TextOut16(at.X + 157 - 8 * int32_t(money.size()), at.Y + 365, money, 0xF0CAA6, 0, 2, false);
}
