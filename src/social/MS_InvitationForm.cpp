/*
 * Lets a player address, write and pay for wedding invitations, sent as 45/5. A server payload
 * supplies the date and partner and opens the form; the player then chooses among friends, army
 * members or typed names. For the two lists, Candidates holds the names and Marks the choices
 * across all pages, while the check boxes mirror just the page in view. The recipients are worked
 * out from this state twice, once for the price shown in the confirm box and again when sending,
 * so nothing is carried between the two.
 */
#include "social/MS_InvitationForm.h"

#include <algorithm>

#include "army/CY_Organ.h"
#include "characters/Player.h"
#include "hud/Se_MainStatus.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "social/MR_FriendForm.h"
#include "social/MS_isChkBtn.h"
#include "social/MarriageNotices.h"
#include "social/MarriagePayload.h"
#include "social/SocialButton.h"
#include "social/SocialSeams.h"
#include "text/DrawFont.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_SelectTextPlus.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/Se_panel.h"

namespace {

constexpr uint32_t kText = 9562356, kShade = 8421504;
const std::string kLineEnd("\x0A\x0D", 2);

TSe_Editor* NameEditor(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t MaxBytes) {
  auto* e = new TSe_Editor(Parent);
  e->SetupPicture("Editor", X, Y, 153, 24, true, 0, 0, 132, 24);
  e->SetMargins(5, 5, 5, 5);
  e->UpdateLayout();
  e->SetMaxLength(MaxBytes);
  return e;
}

std::string OwnName() {
  return Player ? Player->Name : std::string();
}

std::string ChannelName() {
  return MainStatus ? MainStatus->ServerLineText : std::string();
}

}  // namespace

TMS_InvitationForm::TMS_InvitationForm() {
  Name = "TMS_InvitationForm";
  SetupPicture("Form_Invitation", (ScreenWidth - 633) / 2, (ScreenHeight - 334) / 2, 633, 334, false);
  SetMargins(22, 50, 50, 22);
  SetSize(633, 334);
  EscClosable = false;
  CanMinimise = false;
  if (Se_CachePicDB) {
    radioOn_ = Se_CachePicDB->FindPicture("Btn_Radio");
    radioOff_ = Se_CachePicDB->FindPicture("Btn_UnRadio");
    mailPicture_ = Se_CachePicDB->FindPicture("icon_MailAction3");
  }
  SocialButton(this, "btn_close_s", Width - 25, 20, 17, 17, [this] { Hide(); });
  CancelButton = SocialButton(this, "btn_Cancel_Red", Width - 102, Height - 45, 72, 25, [this] { Hide(); });
  SendButton =
      SocialButton(this, "btn_MailSend", Width - 184, Height - 45, 72, 25, [this] { ConfirmSend(); });
  for (uint8_t n = 0; n < Tabs.size(); ++n)
    Tabs[n] = SocialButton(this, ("Tab_Relation_" + std::to_string(n)).c_str(), 28 + 52 * n, 126, 52, 29,
                           [this, n] { SelectSource(n); });
  // Index 0 of the tabs, name editors, check boxes and radios is created but hidden, so the live
  // ones start at 1 and their indices serve directly as source, row and radio numbers.
  Tabs[0]->Hide();
  for (size_t i = 0; i < NameEditors.size(); ++i) {
    NameEditors[i] = NameEditor(this, 25, 136 + 28 * int32_t(i), 14);
    NameEditors[i]->Hide();
  }
  Subject = NameEditor(this, 327, 122, 16);
  Text = new TSe_Memo(this);
  Text->SetBounds(276, 181, 312, 90);
  Text->SetTextColor(kText);
  Text->OutlineColor = 1978176;
  Text->SetLineLength(36);
  Text->MaxLength = kTextBytes;
  TextBar = new TSe_ScrollButton(this);
  TextBar->SetupPicture("rail_H6", Text->GetRight() + 2, Text->Y + 13, 13, Text->Height - 26, true, 0, 0, 13,
                        101);
  TextBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  TextBar->SetCapSizes(10, 50);
  Text->SetScrollButton(TextBar);
  SocialButton(this, "btn_Bar2", TextBar->X, TextBar->Y - 13, 13, 13, [this] { Text->ScrollUp(); });
  SocialButton(this, "btn_Bar1", TextBar->X, TextBar->GetBottom(), 13, 13, [this] { Text->ScrollDown(); });
  List = new TMS_SelectTextPlus(this);
  List->SetBounds(52, 170, 143, 102);
  List->SetRowHeight(21);
  List->SetVisibleRows(kPageRows);
  List->SetTextStyle(2);
  List->SelectionColor = 0x88E7F0;  // RGB (240, 231, 136)
  List->HoverColor = 0xFFFF00;
  for (size_t i = 0; i < Boxes.size(); ++i) {
    Boxes[i] = new TMS_isChkBtn(this);
    // Box 1 lands at 149 + 21 = 170, the top of the list, and the step of 21 equals the list's row
    // height. Change these together or the boxes drift away from their names.
    Boxes[i]->SetupPicture("btn_UnCheck", 26, 149 + 21 * int32_t(i), 16, 16, false);
    Boxes[i]->OnLeftUp = [this, i] { ToggleRow(int32_t(i)); };
  }
  Boxes[0]->Hide();
  for (size_t i = 0; i < Radios.size(); ++i) {
    Radios[i] = new TSe_panel(this);
    // Gives x = 20 for radio 1 and 85 for radio 2; the hidden radio 0 falls at -45.
    Radios[i]->SetupPicture("Btn_UnRadio", 65 * int32_t(i) - 45, 296, 16, 16, false);
    Radios[i]->OnLeftUp = [this, i] { RadioChosen(uint8_t(i)); };
  }
  Radios[0]->Hide();
  pagePanel_ = new TSe_panel(this);
  pagePanel_->SetPosition(154, 292);
  pagePanel_->SetSize(83, 24);
  pagePanel_->PixelHit = false;
  PageLeft = SocialButton(pagePanel_, "btn_Trigon_Left", 0, 4, 15, 15, [this] { PageStep(1); });
  PageRight = SocialButton(pagePanel_, "btn_Trigon_Right", 83 - 15, 4, 15, 15, [this] { PageStep(2); });
  Visible = false;
}

void TMS_InvitationForm::Show() {
  TSe_Form::Show();
  SelectSource(kFriends);
}

void TMS_InvitationForm::Hide() {
  // Read before the base Hide, so that StepDone is told whether the form was open when the call
  // came.
  const bool shown = Visible;
  TSe_Form::Hide();
  ResetForm();
  marriage::StepDone(shown);
}

// Reads the date first and the name second, in payload order. A date of 0 leaves the form as it
// is.
void TMS_InvitationForm::RevWedding(std::string_view Payload) {
  TMarriagePayload p(Payload);
  const double time = p.Date();
  if (time == 0) return;
  // Must come before the new values are stored, because it clears PartnerName and TimeText.
  ResetForm();
  WeddingTime = time;
  PartnerName = p.Name();
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
  rtl::DecodeDate(time, year, month, day);
  rtl::DecodeTime(time, hour, minute, second, ms);
  // Only the hour is shown, with the minutes written as 00: 7 March, 20:15 becomes " 3/ 7 20:00".
  TimeText = rtl::Format("%2d/%2d %2d:00", month, day, hour);
  Show();
}

// Returns the form to the friends source with no text, marks or partner. Candidates is left alone;
// the SelectSource call in Show fills it again.
void TMS_InvitationForm::ResetForm() {
  Page = 1;
  SetTab(Source, false);
  Source = kFriends;
  Subject->Clear();
  Text->Clear();
  PartnerName.clear();
  TimeText.clear();
  Marks = {};
  for (TMS_isChkBtn* box : Boxes) box->Checked = 0;
  ClearRadios();
  for (uint8_t n = 1; n <= 3; ++n) SetTab(n, false);
}

void TMS_InvitationForm::SetTab(uint8_t Which, bool On) {
  if (Which < Tabs.size()) Tabs[Which]->Latched = On;
}

void TMS_InvitationForm::SelectSource(uint8_t NewSource) {
  if (NewSource < kFriends || NewSource > kTyped) return;
  // The old tab is released while Source still names it; ApplySource then latches the new one.
  SetTab(Source, false);
  Source = NewSource;
  Page = 1;
  ApplySource();
  ClearRadios();
}

void TMS_InvitationForm::ApplySource() {
  SetTab(Source, true);
  for (size_t i = 1; i < NameEditors.size(); ++i) NameEditors[i]->Hide();
  for (size_t i = 1; i < Boxes.size(); ++i) Boxes[i]->Show();
  if (Source == kFriends) FillFromFriends();
  if (Source == kArmy) FillFromArmy();
  if (Source == kTyped) {
    for (size_t i = 1; i < NameEditors.size(); ++i) NameEditors[i]->Show();
    for (size_t i = 1; i < Boxes.size(); ++i) Boxes[i]->Hide();
  }
  FillPage();
  // Marks are positions in Candidates, so those from the previous source would tick unrelated
  // names.
  Marks = {};
  for (TMS_isChkBtn* box : Boxes) box->Checked = 0;
}

void TMS_InvitationForm::FillFromFriends() {
  Candidates.clear();
  if (!MR_FriendForm) return;
  for (int i = 1; i <= TMR_FriendForm::kFriends; ++i) {
    const auto& f = MR_FriendForm->Friends[size_t(i)];
    // Empty slots are skipped, so a position in Candidates is not the friend's slot number. The
    // army list is packed the same way.
    if (f.Id != 0 && !f.Name.empty()) Candidates.push_back(f.Name);
  }
}

void TMS_InvitationForm::FillFromArmy() {
  Candidates.clear();
  for (int i = 1; i <= kOrgMembers; ++i) {
    const rOrgMember& m = OrgMembers[size_t(i)];
    if (m.PlayerId != 0 && m.Name.Length != 0) Candidates.push_back(m.Name.Str());
  }
}

void TMS_InvitationForm::FillPage() {
  List->Clear();
  // Typed names have no list behind them: the editors are emptied, and the single page keeps
  // paging idle.
  if (Source == kTyped) {
    for (size_t i = 1; i < NameEditors.size(); ++i) NameEditors[i]->Clear();
    PageCount = 1;
    Candidates.clear();
    return;
  }
  const int32_t count = int32_t(Candidates.size());
  // Page counts from 1 and Candidates from 0. If a page held 5 rows, 12 names would make 12 / 5 +
  // 1 = 3 pages, with page 3 showing indices 10 and 11.
  for (int32_t at = (Page - 1) * kPageRows; at < std::min(Page * kPageRows, count); ++at)
    List->AddLine(Candidates[size_t(at)]);
  // An empty list still counts as one page, which keeps Page = 1 within range.
  PageCount = std::max(1, count / kPageRows + (count % kPageRows > 0 ? 1 : 0));
}

void TMS_InvitationForm::BoxesFollowMarks() {
  for (int32_t i = 1; i < int32_t(Boxes.size()); ++i) {
    // Positions count from 1 across all pages: with 5 rows a page, box 2 on page 3 is position 12.
    // Positions beyond kMarks have no mark and show unticked.
    const int32_t position = (Page - 1) * kPageRows + i;
    Boxes[size_t(i)]->Checked = position <= kMarks ? Marks[size_t(position)] : 0;
  }
}

// Keeps Page within 1..PageCount. Marks survive the turn; just the names and boxes are loaded
// again for the new page.
void TMS_InvitationForm::PageStep(uint8_t Kind) {
  if (Source == kTyped) return;
  if (Kind == 1 && Page > 1) --Page;
  if (Kind == 2 && Page < PageCount) ++Page;
  FillPage();
  BoxesFollowMarks();
  ClearRadios();
}

// Exact comparison with the player's and partner's names. It is applied when ticking a row, when
// marking all and once more when the recipients are gathered.
bool TMS_InvitationForm::Excluded(const std::string& Candidate) const {
  return Candidate == OwnName() || Candidate == PartnerName;
}

void TMS_InvitationForm::ToggleRow(int32_t Row) {
  if (Row < 1 || Row >= int32_t(Boxes.size())) return;
  const int32_t position = (Page - 1) * kPageRows + Row;
  // Ignores boxes beside blank rows on a page that is not full.
  if (position > int32_t(Candidates.size())) return;
  if (Excluded(Candidates[size_t(position - 1)])) return marriage::Notice("您不可以發送喜帖給自己或伴侶");
  TMS_isChkBtn& box = *Boxes[size_t(Row)];
  box.Checked = box.Checked ? 0 : 1;
  SetMark(position, box.Checked);
}

void TMS_InvitationForm::SetMark(int32_t Position, uint8_t Mark) {
  if (Position >= 1 && Position <= kMarks) Marks[size_t(Position)] = Mark;
  // Reloading the boxes from Marks also unticks a box whose position is above kMarks, since its
  // mark was not stored.
  BoxesFollowMarks();
}

void TMS_InvitationForm::ClearRadios() {
  // The picture is the radios' only state; nothing else records which one was chosen.
  for (TSe_panel* r : Radios) r->Picture = radioOff_;
}

void TMS_InvitationForm::SetRadio(uint8_t Kind) {
  Radios[Kind]->Picture = radioOn_;
}

// Radio 1 marks every eligible name of a list, and radio 2 unmarks them or, for typed names,
// empties the editors. Radio 1 with typed names leaves both radios off.
void TMS_InvitationForm::RadioChosen(uint8_t Kind) {
  ClearRadios();
  if (Kind == 1 && Source != kTyped) {
    SetRadio(1);
    MarkAll();
  } else if (Kind == 2 && Source == kTyped) {
    for (size_t i = 1; i < NameEditors.size(); ++i) NameEditors[i]->Clear();
    SetRadio(2);
  } else if (Kind == 2) {
    SetRadio(2);
    UnmarkAll();
  }
}

void TMS_InvitationForm::MarkAll() {
  // Covers all pages rather than the visible one, up to kMarks names. Names that may not be
  // invited get 0, which also removes an earlier mark.
  const int32_t count = std::min<int32_t>(kMarks, int32_t(Candidates.size()));
  for (int32_t position = 1; position <= count; ++position)
    Marks[size_t(position)] = Excluded(Candidates[size_t(position - 1)]) ? 0 : 1;
  BoxesFollowMarks();
}

void TMS_InvitationForm::UnmarkAll() {
  Marks = {};
  BoxesFollowMarks();
}

// Builds the list in editor or position order, leaving out empty typed names and excluded ones.
// Repeated names are kept, so a name typed twice counts and is charged twice.
std::vector<std::string> TMS_InvitationForm::Recipients() const {
  std::vector<std::string> out;
  if (Source == kTyped) {
    for (size_t i = 1; i < NameEditors.size(); ++i) {
      const std::string& name = NameEditors[i]->Text;
      if (!name.empty() && !Excluded(name)) out.push_back(name);
    }
    return out;
  }
  const int32_t count = std::min<int32_t>(kMarks, int32_t(Candidates.size()));
  for (int32_t position = 1; position <= count; ++position) {
    const std::string& name = Candidates[size_t(position - 1)];
    if (Marks[size_t(position)] == 1 && !Excluded(name)) out.push_back(name);
  }
  return out;
}

void TMS_InvitationForm::ConfirmSend() {
  if (Subject->Text.empty()) return marriage::Notice("尚未輸入信件主旨");
  if (Text->MemoText.empty()) return marriage::Notice("請輸入信件內容");
  // Counts through the same method that SendInvitations uses, so the price shown follows the same
  // rules as the final list.
  const int32_t count = int32_t(Recipients().size());
  if (count == 0) return marriage::Notice("請選擇或輸入您要發送喜帖的人。");
  if (!DialogBox) return;
  DialogBox->ShowConfirm(
      rtl::Format(B5("您這次將寄出 %d張喜帖，總金額為 %d金。"), count, count * kPrice), true,
      [this] { SendInvitations(); }, [] {}, false);
}

// Runs after the player confirms and derives everything afresh, which is why the count, money and
// text length are checked here.
void TMS_InvitationForm::SendInvitations() {
  const std::string own = OwnName();
  const bool bride = Player && Player->BodySet == 2;
  // BodySet 2 puts the player in the bride's line; any other value, or no player, puts them in the
  // groom's.
  const std::string groom = bride ? PartnerName : own, wife = bride ? own : PartnerName;
  const std::string colon = B5("%s：%s");
  std::string header;
  for (const auto& [label, value] : {std::pair{"時間", TimeText}, std::pair{"分流", ChannelName()},
                                     std::pair{"男方", groom}, std::pair{"女方", wife}})
    header += rtl::Format(colon, B5(label), value) + kLineEnd;
  const std::vector<std::string> names = Recipients();
  std::string recipients;
  for (const std::string& name : names) recipients += TPayloadCodec::WriteStr8(name);
  const int32_t count = int32_t(names.size());
  // Widening count before the multiplication makes the product 64-bit, so a large total cannot
  // overflow.
  if (marriage::Money() < int64_t{count} * kPrice) return marriage::Notice("身上金錢不足夠");
  if (count == 0) return;
  // The limit applies to the typed text alone; the header lines joined to it below are not
  // counted.
  if (Text->MemoText.size() > size_t(kTextBytes)) return marriage::Notice("信件內容長度過長");
  if (!FConnect) return;
  TSocialStage& s = FConnect->State.Social;
  // SedMsg receives just the two message codes, so the staged fields must be filled before the
  // call.
  s.InvitationFirst = Subject->Text;
  s.InvitationText = header + kLineEnd + Text->MemoText;
  // Staged as one byte, so the number of marks and name editors must keep the count within 255.
  s.InvitationCount = uint8_t(count);
  s.InvitationRecipients = recipients;
  FConnect->SedMsg(45, 5);
}

void TMS_InvitationForm::Paint() {
  TSe_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const TPoint page = pagePanel_->GetAbsolutePos();
  DrawFont->TextOut12(page.X + 22, page.Y + 5, rtl::Format("%2d/%2d", Page, PageCount), kText, kShade, 2,
                      false);
  auto text = [&](int32_t x, int32_t y, const std::string& s) {
    DrawFont->TextOut12(at.X + x, at.Y + y, s, kText, kShade, 2, false);
  };
  text(82, 67, TimeText);
  text(82, 96, ChannelName());
  const uint8_t sex = Player ? Player->BodySet : 0;
  // The groom's name goes on the upper line and the bride's on the lower, whichever of them is the
  // player. Any other BodySet draws neither name.
  if (sex == 1 || sex == 2) {
    text(333, 70, sex == 1 ? OwnName() : PartnerName);
    text(333, 99, sex == 1 ? PartnerName : OwnName());
  }
  if (mailPicture_ >= 0 && Se_CachePicDB)
    Se_CachePicDB->DrawPart(mailPicture_, at.X + 530, at.Y + 75, TRect{0, 0, 55, 55});
  // The clock is drawn only when the hook is set, and is read anew at each paint.
  if (social_seams::ShellHooks.ServerNow)
    DrawFont->TextOut12(at.X + 470, at.Y + 162,
                        rtl::FormatDateTime("yyyy/mm/dd hh:nn", social_seams::ShellHooks.ServerNow()), 0xFFFF,
                        kShade, 2, false);
}
