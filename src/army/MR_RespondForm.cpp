/*
 * Lists the armies that wait for supporters and lets the player support one. ShowCandidates reads
 * the 39/65 payload into Candidates, and RefreshList turns the used slots into list lines while
 * noting which slot each line came from. Respond follows that note from the marked line back to
 * its candidate, checks the player and asks; ConfirmRespond then sends 39/56. ArmyFounded
 * announces a new army in the chat and may close the window.
 */
#include "army/MR_RespondForm.h"

#include "army/ArmyPayload.h"
#include "army/ArmySeams.h"
#include "army/ArmyText.h"
#include "army/ArmyWindowKit.h"
#include "characters/Player.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "social/TalkMsgForm.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/ItemHooks.h"
#include "widgets/MR_TitlePanel.h"
#include "widgets/NineSlice.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_ScrollButton.h"

namespace {

constexpr int kRowHeight = 32;

}  // namespace

TMR_RespondForm::TMR_RespondForm() {
  Name = "TMR_RespondForm";
  SetupNineSlice(*this, "form_module", 200, 0, 420, 400, 55);
  CanMinimise = false;
  // Children made first are drawn on top: the button sits over the panel's lower edge.
  RespondButton = new TSe_Button(this);
  SetupNineSlice(*RespondButton, "btn_Respond", 174, 325, 72, 25, 10);
  RespondButton->OnLeftUp = [this] { Respond(); };
  ListPanel = new TMR_TitlePanel(this);
  SetupNineSlice(*ListPanel, "panel-a02", 16, 40, 388, 317, 7);
  ListPanel->TitlePicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("Title_Respond") : -1;
  CandidateList = new TBK_BiImgList(ListPanel);
  // The row height first: the bounds work out the visible rows from it.
  CandidateList->SetRowHeight(kRowHeight);
  CandidateList->ImageRowHeight = kRowHeight;
  // 256 px at 32 px a row shows 8 lines, so a full list of ten needs the scroll bar.
  CandidateList->SetBounds(1, 23, 375, 256);
  CandidateList->TextIndent = 10;
  CandidateList->VerticalAlign = 2;
  CandidateList->MarkColor = (136u << 16) | (231u << 8) | 240u;
  CandidateList->HoverColor = 0x00FFFF;
  CandidateList->SetTextColor(9562356);
  CandidateList->OutlineColor = 1978176;
  // A click only marks the line; Respond reads the mark later.
  CandidateList->OnLineClick = [this](int32_t line) { CandidateList->SetMarkedLine(line); };
  ListScroll = new TSe_ScrollButton(ListPanel);
  ListScroll->SetupPicture("rail_H6", 375, 36, 13, 230, false);
  ListScroll->SetThumbPicture("bar_H6", 0, 0, 13, 24);
  CandidateList->SetScrollButton(ListScroll);
  auto* up = new TSe_Button(ListPanel);
  up->SetupPicture("btn_Bar2", 375, 23, 13, 13, false);
  up->OnLeftUp = [this] { ListScroll->LineUp(); };
  auto* down = new TSe_Button(ListPanel);
  down->SetupPicture("btn_Bar1", 375, 266, 13, 13, false);
  down->OnLeftUp = [this] { ListScroll->LineDown(); };
  CloseCross = army_kit::Button(this, "btn_close_s", 395, 4, 17, 17, [this] { Hide(); });
  CloseButton = army_kit::Button(this, "btn_Close", 174, 363, 72, 25, [this] { Hide(); });
  CloseButton->SetHintText("[ESC]");
  // Has to come after CandidateList is made, or its lines would not be cleared here.
  ClearCandidates();
  Visible = false;
}

// The hook runs on each call, even if the window was already hidden.
void TMR_RespondForm::Hide() {
  TSe_Form::Hide();
  army_seams::Run(army_seams::ShellHooks.GuardNpcClick);
}

void TMR_RespondForm::ClearCandidates() {
  Candidates.fill({});
  ChosenFounder = 0;
  lineCandidate_.clear();
  if (CandidateList) CandidateList->ClearAll();
}

void TMR_RespondForm::ShowCandidates(std::string_view Payload) {
  namespace ap = army_payload;
  Candidates.fill({});
  const int count = ap::U8(Payload, 1);
  // Byte 1 is the count and entries start at byte 2: id (4), name length (1), founder name, name
  // length (1), army name, supporters (1). Names of 4 and 6 bytes make an entry of 17 bytes.
  size_t at = 2;
  int read = 0;
  for (int k = 1; k <= count && k <= kCandidates; ++k) {
    // An entry whose names run past the payload ends the list.
    if (at + 5 > Payload.size()) break;
    const int32_t id = ap::I32(Payload, at);
    const size_t founderLength = ap::U8(Payload, at + 4);
    // The extra 1 is the army name's length byte, which is read next; in the check below it is the
    // supporters byte.
    if (at + 5 + founderLength + 1 > Payload.size()) break;
    const size_t armyAt = at + 5 + founderLength;
    const size_t armyLength = ap::U8(Payload, armyAt);
    if (armyAt + 1 + armyLength + 1 > Payload.size()) break;
    rRespondCandidate& c = Candidates[size_t(k)];
    c.FounderId = id;
    c.FounderName = ap::Bytes(Payload, at + 5, founderLength);
    c.ArmyName = army_text::CutBig5(Payload.substr(armyAt + 1, armyLength), 14);
    c.Supporters = ap::U8(Payload, armyAt + 1 + armyLength);
    at = armyAt + 2 + armyLength;
    ++read;
  }
  // Entries beyond the ten slots are dropped without a message. With a count of 12, reading 10 is
  // silent, but stopping after 3 reports 9 cut short.
  if (read < count && read < kCandidates) Memo1.Add("39/65: " + std::to_string(count - read) + " entries cut short");
  RefreshList();
}

void TMR_RespondForm::RefreshList() {
  CandidateList->ClearAll();
  lineCandidate_.clear();
  for (int k = 1; k <= kCandidates; ++k) {
    const rRespondCandidate& c = Candidates[size_t(k)];
    if (c.FounderId == 0) continue;
    CandidateList->AddImageLine(
        rtl::Format("%-16s  %-18s %3d", c.FounderName, c.ArmyName, int32_t{c.Supporters}), "");
    lineCandidate_.push_back(k);
  }
  if (ListScroll) ListScroll->SetRange(CandidateList->LineCount(), CandidateList->VisibleRows);
}

void TMR_RespondForm::Respond() {
  const int32_t line = CandidateList->MarkedLine;
  // MarkedLine may be negative or left over from a longer list, so it is checked before it is used
  // as an index.
  if (line < 0 || size_t(line) >= lineCandidate_.size()) return;
  const rRespondCandidate& c = Candidates[size_t(lineCandidate_[size_t(line)])];
  if (c.FounderId == 0 || !Player) return;
  if (c.FounderId == Player->Id) return ShowNotice(B5("不可響應自己的創立的軍團"), 2000);
  if (Player->Level <= 9) return ShowNotice(B5("等級不足無法響應"), 2000);
  // The founder's id is kept instead of the slot, so a new list arriving while the question is
  // open can't switch the choice to another army.
  ChosenFounder = c.FounderId;
  army_kit::AskConfirm(rtl::Format(B5("你確定要響應%s軍團嗎?"), c.ArmyName), [this] { ConfirmRespond(); });
}

void TMR_RespondForm::ConfirmRespond() {
  if (ChosenFounder == 0) return;
  if (FConnect) {
    FConnect->State.Army.SupportedArmyId = ChosenFounder;
    FConnect->SedMsg(39, 56);
  }
  // Back to 0 so that a second call sends nothing; ClearCandidates has the same effect on a
  // question still open.
  ChosenFounder = 0;
}

void TMR_RespondForm::ArmyFounded(std::string_view Payload) {
  const std::string name = army_payload::Rest(Payload, 1);
  if (TalkMsgForm) TalkMsgForm->AddChatLine(0, B5("恭喜\"") + name + B5("\"軍團創立"), 0);
  // The chat line is added whether or not the window is open; the window closes only if the
  // player's Title equals the new army's name.
  if (Visible && Player && Player->Title == name) Hide();
}
