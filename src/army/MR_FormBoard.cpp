// The army window's board page (7).
#include "army/MR_Form.h"
#include "characters/HumManage.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "widgets/ItemHooks.h"
#include "widgets/LH_HumHead.h"
#include "widgets/MR_BoardList.h"
#include "widgets/NineSlice.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"

namespace {

constexpr uint32_t kPostColor = 2890751;
constexpr size_t kPostBytes = 60;

}  // namespace

void TMR_ArmyForm::BuildBoard() {
  // Heads first: children made first are drawn on top of the panel.
  for (int k = 0; k < 3; ++k) {
    auto* head = new TLH_HumHead(this);
    head->SetPosition(35, 140 + 60 * k);
    head->SetSize(50, 50);
    head->Visible = false;
    BoardHeads[size_t(k)] = head;
  }
  BoardPanel = new TSe_panel(this);
  SetupNineSlice(*BoardPanel, "panel-a02", 28, 136, 544, 184, 10);
  for (int k = 0; k < 3; ++k) {
    auto* memo = new TSe_Memo(BoardPanel);
    memo->SetBounds(60, 23 + 60 * k, 479, 23);
    memo->ReadOnly = true;
    memo->SetTextColor(kPostColor);
    memo->SetLineLength(60);
    BoardMemos[size_t(k)] = memo;
  }
  BoardList = new TMR_BoardList(BoardPanel);
  BoardList->ImageRowHeight = 60;
  BoardList->SetRowHeight(60);
  BoardList->SetBounds(0, 4, 544, 180);
  BoardList->TextIndent = 60;
  BoardList->ColumnX = 230 - 60;  // the time at x 230 of the list, past the text indent
  BoardList->ColumnColor = 8454055;
  BoardList->ThirdColumnColor = 9563124;
  BoardList->TextColor = kPostColor;
  BoardList->OutlineColor = kOutline;
  BoardList->MarkColor = (136u << 16) | (231u << 8) | 240u;
  BoardScroll = new TSe_ScrollButton(this);
  BoardScroll->SetupPicture("rail_H6", 572, 136, 13, 184, false);
  BoardScroll->SetThumbPicture("bar_H6", 0, 0, 13, 24);
  BoardList->SetScrollButton(BoardScroll);
  BoardList->OnLineClick = [this](int32_t line) {
    BoardList->SetMarkedLine(line);
    if (Se_HInputDevice) Se_HInputDevice->SetFocus(BoardScroll);
  };
  BoardList->OnTopLineChange = [this](int32_t) { ShowBoardPosters(); };
  BoardEditPanel = new TSe_panel(this);
  SetupNineSlice(*BoardEditPanel, "panel-a02", 88, 325, 290, 60, 10);
  BoardEditor = new TSe_Memo(BoardEditPanel);
  BoardEditor->SetBounds(8, 6, 274, 48);
  BoardEditor->MaxLength = int32_t(kPostBytes);
  BoardEditor->SetTextColor(kTextColor);
  PostButton = new TSe_Button(this);
  PostButton->SetupPicture("Btn_SenBulletin", 400, 365, 72, 25, false);
  PostButton->OnLeftUp = [this] { PostClick(); };
  DeletePostButton = new TSe_Button(this);
  DeletePostButton->SetupPicture("Btn_DelBulletin", 496, 365, 72, 25, false);
  DeletePostButton->OnLeftUp = [this] { DeletePostClick(); };
  for (TSe_GrBasic* c : std::initializer_list<TSe_GrBasic*>{BoardPanel, BoardScroll, BoardEditPanel,
                                                            PostButton, DeletePostButton})
    pageControls_.push_back(c);
  for (TLH_HumHead* h : BoardHeads) pageControls_.push_back(h);
}

void TMR_ArmyForm::ShowBoardControls() {
  const TCY_OrganManage* m = CY_OrganManage.get();
  if (!m) return;
  BoardPanel->Visible = BoardScroll->Visible = true;
  const bool writer = m->OwnDuty == kDutyLeader || m->OwnDuty == kDutyVice || m->OwnDuty == kDutyAdviser;
  BoardEditPanel->Visible = PostButton->Visible = DeletePostButton->Visible = writer;
}

void TMR_ArmyForm::RefreshBoard() {
  const TCY_OrganManage* m = CY_OrganManage.get();
  if (!m) return;
  BoardList->Clear();
  for (int i = 1; i <= TCY_OrganManage::kBoardSlots; ++i) {
    const rAmryBoardRd& post = m->BoardByTime[size_t(i)];
    if (post.PosterId == 0) continue;
    BoardList->AddBoardLine("  ", "");
    BoardList->ColumnStrings.push_back(B5("公告時間:") +
                                       rtl::FormatKnownDate("yyyy/m/d ampmhh:mm:ss", post.PostedAt));
    BoardList->ThirdColumn.push_back(B5("公告者:") + post.PosterName);
  }
}

void TMR_ArmyForm::ShowBoardPosters() {
  for (TLH_HumHead* h : BoardHeads) h->Visible = false;
  for (TSe_Memo* memo : BoardMemos) memo->Clear();
  const TCY_OrganManage* m = CY_OrganManage.get();
  if (!m || BoardList->LineCount() == 0) return;
  for (int k = 0; k < 3; ++k) {
    const int32_t j = BoardList->TopLine + k;
    if (j < 0 || j >= TCY_OrganManage::kBoardSlots) break;
    const rAmryBoardRd& post = m->BoardByTime[size_t(j + 1)];
    const int32_t member = post.PosterId != 0 ? m->MemberIndexOf(post.PosterId) : 0;
    if (member > 0) {
      const rOrgMember& who = OrgMembers[size_t(member)];
      THumanLook& figure = BoardHeads[size_t(k)]->Figure();
      figure.SetId(who.PlayerId);
      figure.BodySet = who.BodySet;
      figure.HairId = who.HairId;
      figure.FaceId = who.FaceId;
      figure.LookBytes[0] = who.LookByte;
      const uint32_t dye1 = uint32_t(who.DyeCode1), dye2 = uint32_t(who.DyeCode2);
      THumManage::UnpackDyeCode(figure.DyeDigits, dye1, 255, 1);
      THumManage::UnpackDyeCode(figure.DyeDigits, dye2, 255, 2);
      BoardHeads[size_t(k)]->Visible = true;
    }
    if (post.PosterId != 0) BoardMemos[size_t(k)]->AddLine((B5("公告內容:") + post.Text).substr(0, 69));
  }
}

void TMR_ArmyForm::PostClick() {
  const std::string text = BoardEditor->MemoText;
  if (text.empty() || !CY_OrganManage) return;
  if (text.size() > kPostBytes) return ShowNotice(B5("公告訊息過長"), 1200);
  if (CY_OrganManage->Resources[1] < 1000)
    return ShowNotice(rtl::Format(B5("資源-%s不足"), TCY_OrganManage::ResourceName(1)), 1200);
  if (!FConnect) return;
  FConnect->State.Army.MemoText = text;
  FConnect->SedMsg(39, 59);
}

void TMR_ArmyForm::DeletePostClick() {
  if (BoardList->MarkedLine < 0) return;
  Confirm(B5("你確定要刪除該公告?"), [this] {
    const int32_t row = BoardList->MarkedLine;
    // Only a row that stands for a post of the list.
    if (row < 0 || row >= BoardList->LineCount() || row >= TCY_OrganManage::kBoardSlots || !CY_OrganManage ||
        !FConnect)
      return;
    const rAmryBoardRd& post = CY_OrganManage->BoardByTime[size_t(row + 1)];
    if (post.PosterId == 0) return;
    FConnect->State.Army.FacilityValue = uint8_t(post.Index & 0xFF);
    FConnect->SedMsg(39, 60);
  });
}
