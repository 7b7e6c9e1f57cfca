// The army window's members page (1) and offices page (2).
#include <algorithm>

#include "army/ArmySeams.h"
#include "army/ArmyText.h"
#include "army/MR_Form.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/ItemHooks.h"
#include "widgets/MR_TitlePanel.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_ScrollButton.h"

namespace {

namespace as = army_seams;

constexpr int32_t kListX = 30, kListY = 165, kListWidth = 545, kRowHeight = 30;

TSe_Button* PageButton(TSe_GrBasic* parent, const char* picture, int32_t x, int32_t y) {
  auto* b = new TSe_Button(parent);
  b->SetupPicture(picture, x, y, 72, 25, false);
  return b;
}

}  // namespace

void TMR_ArmyForm::BuildMembers() {
  // Children made first are drawn on top: the status icons over the list, the frame last.
  for (int r = 0; r < kSignals; ++r) {
    auto* s = new TSe_panel(this);
    s->SetupPicture("icon_ArmyMemberSignal", kListX + kListWidth - 24, kListY + r * kRowHeight + 6, 18, 18,
                    true, 0, 0, 18, 18);
    Signals[size_t(r)] = s;
  }
  MemberList = new TBK_BiImgList(this);
  MemberList->SetBounds(kListX, kListY, kListWidth, 180);
  MemberList->SetRowHeight(kRowHeight);
  MemberList->ImageRowHeight = kRowHeight;
  MemberList->ColumnX = 60;
  MemberList->VerticalAlign = 2;
  MemberList->MarkColor = (136u << 16) | (231u << 8) | 240u;
  MemberList->HoverColor = 0x00FFFF;
  MemberList->OnLineClick = [this](int32_t line) { MemberList->SetMarkedLine(line); };
  MemberList->OnTopLineChange = [this](int32_t) { UpdateMemberSignals(); };
  MemberScroll = new TSe_ScrollButton(this);
  MemberScroll->SetupPicture("rail_H6", 575, 153, 13, 178, false);
  MemberScroll->SetThumbPicture("bar_H6", 0, 0, 13, 24);
  MemberList->SetScrollButton(MemberScroll);
  MemberUp = new TSe_Button(this);
  MemberUp->SetupPicture("btn_Bar2", 575, 140, 13, 13, false);
  MemberUp->OnLeftUp = [this] { MemberScroll->LineUp(); };
  MemberDown = new TSe_Button(this);
  MemberDown->SetupPicture("btn_Bar1", 575, 331, 13, 13, false);
  MemberDown->OnLeftUp = [this] { MemberScroll->LineDown(); };
  InviteButton = PageButton(this, "Btn_InviteOrgan", 28, 350);
  InviteButton->OnLeftUp = [this] { InviteClick(); };
  ArmyMailButton = new TSe_FixedButton(this);
  ArmyMailButton->SetupPicture("btn_OrgMailWrite", 105, 350, 72, 25, false);
  ArmyMailButton->OnLeftUp = [this] { ArmyMailClick(); };
  BanishButton = PageButton(this, "Btn_Banish", 182, 350);
  BanishButton->OnLeftUp = [this] { BanishClick(); };
  WriteMailButton = new TSe_FixedButton(this);
  WriteMailButton->SetupPicture("btn_MailWrite_L", 28, 380, 72, 25, false);
  WriteMailButton->OnLeftUp = [this] { WriteMailClick(); };
  DissolveButton = PageButton(this, "btn_DisMissArmy", 105, 380);
  DissolveButton->OnLeftUp = [this] { DissolveClick(); };
  LeaveButton = PageButton(this, "Btn_LeaveArmy", 105, 380);
  LeaveButton->OnLeftUp = [this] { LeaveClick(); };
  MuteButton = PageButton(this, "Btn_ForbidSpeak", 182, 380);
  MuteButton->OnLeftUp = [this] { MuteClick(); };
  AbdicateButton = PageButton(this, "Btn_Abdicate", 418, 350);
  AbdicateButton->OnLeftUp = [this] { AbdicateClick(); };
  DutyBox = new TCL_ComboBox(this);
  SetupNineSlice(*DutyBox, "Editor_S", 495, 350, 80, 26, 5);
  DutyBox->ReadOnly = true;
  for (const char* duty : {"副軍團長", "護軍", "參軍", "商人", "團員"}) DutyBox->AddItem(B5(duty));
  DutyBox->SetText(B5("職務調整"));
  DutyBox->OnItemChange = [this](int32_t item) { DutyChosen(item); };
  RecommendButton = PageButton(this, "Btn_Recommend", 516, 381);
  RecommendButton->OnLeftUp = [this] { RecommendClick(); };
  VetoButton = PageButton(this, "Btn_VetoPower", 516, 381);
  VetoButton->OnLeftUp = [this] { VetoClick(); };
  MemberPanel = new TMR_TitlePanel(this);
  SetupNineSlice(*MemberPanel, "panel-a02", 28, 136, 562, 210, 8);
  if (Se_CachePicDB) MemberPanel->TitlePicture = Se_CachePicDB->FindPicture("Title_Member");
  MemberPanel->TitleOffsetX = 4;
  MemberPanel->TitleOffsetY = 4;
  for (TSe_GrBasic* c : std::initializer_list<TSe_GrBasic*>{
           MemberPanel, MemberList, MemberScroll, MemberUp, MemberDown, InviteButton, ArmyMailButton,
           BanishButton, WriteMailButton, DissolveButton, LeaveButton, MuteButton, AbdicateButton, DutyBox,
           RecommendButton, VetoButton})
    pageControls_.push_back(c);
  for (TSe_panel* s : Signals) pageControls_.push_back(s);
}

void TMR_ArmyForm::ShowMemberControls() {
  const TCY_OrganManage* m = CY_OrganManage.get();
  if (!m) return;
  for (TSe_GrBasic* c : std::initializer_list<TSe_GrBasic*>{MemberPanel, MemberList, MemberScroll, MemberUp,
                                                            MemberDown, WriteMailButton})
    c->Visible = true;
  const uint8_t duty = m->OwnDuty;
  const bool recommended = m->RecommendId != 0;
  const bool otherRecommends = recommended && (!Player || m->RecommendId != Player->Id);
  RecommendButton->Visible = !recommended && duty != kDutyLeader;
  switch (duty) {
    case kDutyLeader:
      for (TSe_GrBasic* c :
           std::initializer_list<TSe_GrBasic*>{InviteButton, AbdicateButton, BanishButton, MuteButton,
                                               DissolveButton, DutyBox, ArmyMailButton})
        c->Visible = true;
      VetoButton->Visible = recommended;
      break;
    case kDutyVice:
      for (TSe_GrBasic* c : std::initializer_list<TSe_GrBasic*>{InviteButton, BanishButton, MuteButton,
                                                                LeaveButton, DutyBox, ArmyMailButton})
        c->Visible = true;
      break;
    case kDutyGuard:
      MuteButton->Visible = LeaveButton->Visible = true;
      break;
    case kDutyAdviser:
      InviteButton->Visible = LeaveButton->Visible = true;
      break;
    default:
      LeaveButton->Visible = true;
      break;
  }
  if (duty >= kDutyVice && duty <= kDutyAdviser) VetoButton->Visible = otherRecommends;
}

uint8_t TMR_ArmyForm::DutyCapacity(uint8_t Duty) {
  switch (Duty) {
    case 1:
    case 2:
      return 1;
    case 3:
      return 2;
    case 4:
    case 5:
      return 4;
    case 6:
      return 241;
    default:
      return 0;
  }
}

int32_t TMR_ArmyForm::MemberIdByName(const std::string& MemberName) {
  for (int i = 1; i <= kOrgMembers; ++i)
    if (OrgMembers[size_t(i)].PlayerId != 0 && OrgMembers[size_t(i)].Name.Str() == MemberName)
      return OrgMembers[size_t(i)].PlayerId;
  return 0;
}

void TMR_ArmyForm::RefreshMemberList() {
  MemberList->ClearAll();
  for (TSe_panel* s : Signals) s->Visible = false;
  int32_t lines = 0;
  for (int j = 1; j <= kOrgMembers && lines < OrgMemberCount; ++j) {
    const rOrgMember& m = OrgMembers[size_t(j)];
    if (m.PlayerId == 0) continue;
    uint16_t level = m.Level;
    uint8_t job = m.Job;
    if (const TWorldPlayer* w = WHumManage ? WHumManage->WorldPlayerById(m.PlayerId) : nullptr)
      level = w->Level;
    if (Player && m.PlayerId == Player->Id) {
      level = Player->Level;
      job = Player->Profession;
    }
    MemberList->AddImageLine(rtl::Format("%4d  %25s %13d %6s %8s %3d ", int32_t{level},
                                         army_text::DutyText(m.Duty, m.Contribution), int32_t{m.Contribution},
                                         army_text::JobName(job), std::string(), int32_t{m.Line}),
                             "");
    MemberList->ColumnStrings.push_back(m.Name.Str());
    ++lines;
  }
  if (MemberScroll) MemberScroll->SetRange(lines, MemberList->VisibleRows);
  UpdateMemberSignals();
}

void TMR_ArmyForm::UpdateMemberSignals() {
  for (TSe_panel* s : Signals) s->Visible = false;
  if (!MemberList->Visible) return;
  const double now = as::Ask(as::ShellHooks.ServerNow, 0.0);
  for (int r = 0; r < kSignals; ++r) {
    const int32_t line = MemberList->TopLine + r;
    if (line >= MemberList->LineCount()) break;
    const int32_t id = MemberIdByName(MemberList->ColumnStrings[size_t(line)]);
    const int32_t i = CY_OrganManage ? CY_OrganManage->MemberIndexOf(id) : 0;
    if (i == 0) continue;
    const rOrgMember& m = OrgMembers[size_t(i)];
    const double days = now - m.OfflineSince;
    int32_t column = 0;
    std::string hint = B5("離線不超過 3 天");
    if (m.Presence == 1) {
      column = 18;
      hint = rtl::Format(B5("分流 %d"), int32_t{m.Line});
    } else if (days > 14) {
      column = 72;
      hint = B5("超過 14 天未上線");
    } else if (days > 7) {
      column = 54;
      hint = B5("超過 7 天未上線");
    } else if (days > 3) {
      column = 36;
      hint = B5("超過 3 天未上線");
    }
    TSe_panel* s = Signals[size_t(r)];
    s->SetupPicture("icon_ArmyMemberSignal", s->X, s->Y, 18, 18, true, column, 0, 18, 18);
    s->SetHintText(hint);
    s->Visible = true;
  }
}

std::string TMR_ArmyForm::MarkedName() const {
  const int32_t line = MemberList->MarkedLine;
  if (line < 0 || line >= int32_t(MemberList->ColumnStrings.size())) return {};
  return MemberList->ColumnStrings[size_t(line)];
}

bool TMR_ArmyForm::TakeMarkedMember() {
  const std::string marked = MarkedName();
  if (marked.empty()) return false;
  SelectedMemberId = MemberIdByName(marked);
  return SelectedMemberId != 0 && (!Player || SelectedMemberId != Player->Id);
}

void TMR_ArmyForm::InviteClick() {
  as::Run(as::ShellHooks.SetupMouse, uint8_t{18});
  if (MouseInfo) MouseInfo->SetGameCursor(2);
  Hide();
}

void TMR_ArmyForm::ArmyMailClick() {
  as::Run(as::WindowHooks.WriteArmyMail);
}

void TMR_ArmyForm::WriteMailClick() {
  if (CurrentTab != 1) return;
  const std::string marked = MarkedName();
  if (!marked.empty()) as::Run(as::WindowHooks.WriteMailTo, marked);
}

void TMR_ArmyForm::BanishClick() {
  if (!TakeMarkedMember()) return;
  Confirm(B5("確定要刪除此團員?"), [this] {
    if (CY_OrganManage) CY_OrganManage->RequestRemoveMember(SelectedMemberId);
    SelectedMemberId = 0;
  });
}

void TMR_ArmyForm::AbdicateClick() {
  if (!TakeMarkedMember() || !CY_OrganManage) return;
  if (CY_OrganManage->MemberDuty(SelectedMemberId) != kDutyVice)
    return ShowNotice(B5("只可讓位給副軍團長"), 2000);
  Confirm(B5("確定讓軍團長位給 ") + MarkedName() + B5(" 嗎?"), [this] {
    if (CY_OrganManage) CY_OrganManage->RequestHandOver(SelectedMemberId);
    SelectedMemberId = 0;
  });
}

void TMR_ArmyForm::MuteClick() {
  if (!TakeMarkedMember()) return;
  Confirm(rtl::Format(B5("確定將%s禁言"), MarkedName()), [this] {
    if (CY_OrganManage) CY_OrganManage->RequestMute(SelectedMemberId);
    SelectedMemberId = 0;
  });
}

void TMR_ArmyForm::DissolveClick() {
  Confirm(
      B5("確定要解散軍團嗎?"),
      [] {
        if (FConnect) FConnect->SedMsg(39, 8);
      },
      true);
}

void TMR_ArmyForm::LeaveClick() {
  Confirm(
      B5("確定要離開軍團嗎?"),
      [] {
        if (FConnect) FConnect->SedMsg(39, 6);
      },
      true);
}

void TMR_ArmyForm::RecommendClick() {
  if (!Player || !CY_OrganManage) return;
  if (Player->Level < 25) return ShowNotice(rtl::Format(B5("您的等級未達%d，無法自薦為軍團長！"), 25), 3000);
  if (Player->Gold < 500000)
    return ShowNotice(rtl::Format(B5("您的金錢不足%d萬，無法自薦為軍團長！"), 50), 3000);
  if (CY_OrganManage->RecommendId != 0) return ShowNotice(B5("目前軍團中已有自薦者，您無法再自薦！"), 3000);
  as::Run(as::WindowHooks.ToggleRecommendation, uint8_t{1});
}

void TMR_ArmyForm::VetoClick() {
  as::Run(as::WindowHooks.ToggleRecommendation, uint8_t{2});
}

void TMR_ArmyForm::DutyChosen(int32_t Item) {
  DutyBox->SetText(B5("職務調整"));
  const std::string marked = MarkedName();
  if (marked.empty()) return ShowNotice(B5("請選擇要變更對象"), 2000);
  SelectedMemberId = MemberIdByName(marked);
  if (SelectedMemberId == 0) return;
  if (Player && SelectedMemberId == Player->Id) return ShowNotice(B5("不可對自己職務調整"), 2000);
  if (Item < 0 || Item > 4 || !CY_OrganManage) return;
  const uint8_t duty = uint8_t(Item + 2);
  if (CY_OrganManage->MemberDuty(SelectedMemberId) == duty) return ShowNotice(B5("目前已是該職務"), 2000);
  NewDuty = duty;
  int32_t holders = 0;
  for (int i = 1; i <= kOrgMembers; ++i)
    if (OrgMembers[size_t(i)].PlayerId != 0 && OrgMembers[size_t(i)].Duty == duty) ++holders;
  if (holders >= DutyCapacity(NewDuty)) {
    NewDuty = kDutyMember;
    return ShowNotice(B5("該職務已滿"), 2000);
  }
  Confirm(rtl::Format(B5("確定將%s調整為"), marked) + army_text::DutyText(duty, 0), [this] {
    if (FConnect) {
      FConnect->State.Army.MemberId = SelectedMemberId;
      FConnect->State.Army.MemberValue = NewDuty;
      FConnect->SedMsg(39, 10);
    }
    SelectedMemberId = 0;
  });
}

// ---- Page 2 ------------------------------------------------------------------------------------

void TMR_ArmyForm::RefreshOffices() {
  LeaderName.clear();
  ViceName.clear();
  GuardNames = {};
  AdviserNames = {};
  MerchantNames = {};
  size_t guards = 0, advisers = 0, merchants = 0;
  for (int i = 1; i <= kOrgMembers; ++i) {
    const rOrgMember& m = OrgMembers[size_t(i)];
    if (m.PlayerId == 0) continue;
    if (m.Duty == kDutyLeader) LeaderName = m.Name.Str();
    if (m.Duty == kDutyVice) ViceName = m.Name.Str();
    if (m.Duty == kDutyGuard && guards < GuardNames.size()) GuardNames[guards++] = m.Name.Str();
    if (m.Duty == kDutyAdviser && advisers < AdviserNames.size()) AdviserNames[advisers++] = m.Name.Str();
    if (m.Duty == kDutyMerchant && merchants < MerchantNames.size())
      MerchantNames[merchants++] = m.Name.Str();
  }
}

void TMR_ArmyForm::PaintOffices() {
  const TPoint at = GetAbsolutePos();
  if (Se_CachePicDB)
    Se_CachePicDB->Draw(Se_CachePicDB->FindPicture("icon_ArmyPosition"), at.X + 26, at.Y + 136);
  const auto centred = [this](int32_t left, int32_t y, const std::string& name) {
    if (!name.empty()) Text(left + (100 - 8 * int32_t(name.size())) / 2, y, name);
  };
  centred(262, 179, LeaderName);
  centred(262, 241, ViceName);
  centred(123, 241, GuardNames[0]);
  centred(401, 241, GuardNames[1]);
  static constexpr int32_t kFour[] = {52, 191, 330, 469};
  for (size_t k = 0; k < 4; ++k) {
    centred(kFour[k], 303, AdviserNames[k]);
    centred(kFour[k], 366, MerchantNames[k]);
  }
}
