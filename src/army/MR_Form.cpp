/*
 * Builds and drives the army window: its frame and tabs, the header, the overview page and the
 * question dialog the actions share. Controls are built once in the constructor and collected in
 * pageControls_; RefreshPage hides that list and then switches on what the current tab needs.
 * Paint picks its drawing by the same CurrentTab and reads the army manager's values anew each
 * time, so the overview's numbers need no refresh call. The overview's actions check their
 * conditions locally, then call a window hook, ask a question, send a 39/x message or start
 * navigation; none of them changes the army's values here.
 */
#include "army/MR_Form.h"

#include <algorithm>
#include <cmath>

#include "army/ArmySeams.h"
#include "army/Ensign.h"
#include "army/MR_EnsignPage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "hud/MR_BuffPanel.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "render/Surface16.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/FTaboo.h"
#include "text/DrawFont.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/ItemHooks.h"
#include "widgets/MR_TitlePanel.h"
#include "widgets/NineSlice.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WidgetHooks.h"

namespace {

namespace as = army_seams;

constexpr uint32_t kArmyNameColor = 3276666;
constexpr uint32_t kCharterColor = 9563124;

}  // namespace

// The order matters: ResetWindow clears the board editor and the emblem page, so it follows their
// construction, and HidePageControls can only hide what is already in pageControls_. The window
// registers itself with the army manager only if the manager exists by now.
TMR_ArmyForm::TMR_ArmyForm() {
  Name = "TMR_ArmyForm";
  BuildEnsignPalette();
  BuildFrame();
  BuildOverview();
  BuildMembers();
  BuildFacilities();
  BuildSkills();
  BuildWar();
  BuildBoard();
  EnsignPage = new TMR_EnsignPage(this);
  pageControls_.push_back(EnsignPage);
  ResetWindow();
  HidePageControls();
  Visible = false;
  if (CY_OrganManage) CY_OrganManage->Window = this;
}

TMR_ArmyForm::~TMR_ArmyForm() {
  // Clears the manager's pointer only while it still points here, so a window registered later
  // keeps its place.
  if (CY_OrganManage && CY_OrganManage->Window == this) CY_OrganManage->Window = nullptr;
}

void TMR_ArmyForm::SetupNineSlice(TSe_panel& Panel, const std::string& Picture, int32_t PX, int32_t PY,
                                  int32_t W, int32_t H, int32_t Margin) {
  ::SetupNineSlice(Panel, Picture, PX, PY, W, H, Margin);
}

void TMR_ArmyForm::BuildFrame() {
  SetupNineSlice(*this, "form_Army", 200, 100, 619, 453, 10);
  CloseCross = new TSe_Button(this);
  CloseCross->SetupPicture("btn_close_s", 594, 15, 17, 17, false);
  CloseCross->OnLeftUp = [this] { Hide(); };
  CloseButton = new TSe_Button(this);
  CloseButton->SetupPicture("btn_Close", 262, 418, 72, 25, false);
  CloseButton->SetHintText("[ESC]");
  CloseButton->OnLeftUp = [this] { Hide(); };
  CloseCross->ReleaseSound = CloseButton->ReleaseSound = true;
  // Tabs are 52 px wide and adjoin, so tab 0 starts at x = 133 and tab 8 at 549. The Tag carries
  // the page number to the shared handler.
  for (int k = 0; k < kTabs; ++k) {
    auto* tab = new TSe_FixedButton(this);
    tab->SetupPicture("ArmyTag" + std::to_string(k), 133 + 52 * k, 37, 52, 29, false);
    tab->Tag = k;
    tab->OnLeftUpTag = [this](int32_t t) { SelectTab(uint8_t(t)); };
    Tabs[size_t(k)] = tab;
  }
}

void TMR_ArmyForm::BuildOverview() {
  CharterPanel = new TSe_panel(this);
  SetupNineSlice(*CharterPanel, "panel-a02", 29, 135, 248, 239, 8);
  CharterScroll = new TSe_ScrollButton(CharterPanel);
  CharterScroll->SetupPicture("rail_H6", 232, 8, 13, 223, false);
  CharterScroll->SetThumbPicture("bar_H6", 0, 0, 13, 24);
  CharterMemo = new TSe_Memo(CharterPanel);
  CharterMemo->SetBounds(8, 8, 222, 223);
  CharterMemo->ReadOnly = true;
  CharterMemo->SetTextColor(kCharterColor);
  CharterMemo->SetScrollButton(CharterScroll);
  // Places a button on the bottom row and lists it for HidePageControls. It is generic so that it
  // returns the concrete button type, which the typed members need.
  const auto button = [this](auto* b, const char* picture, int32_t x) {
    b->SetupPicture(picture, x, 377, 72, 25, false);
    pageControls_.push_back(b);
    return b;
  };
  MissionButton = button(new TSe_Button(this), "Btn_ArmyMission", 31);
  MissionButton->OnLeftUp = [this] { MissionClick(); };
  DonateButton = button(new TSe_FixedButton(this), "btn_Donate", 116);
  DonateButton->OnLeftUp = [this] { DonateClick(); };
  ChangeCharterButton = button(new TSe_Button(this), "Btn_ChangMemo", 201);
  ChangeCharterButton->OnLeftUp = [this] { ChangeCharterClick(); };
  AcceptWarButton = button(new TSe_Button(this), "btn_NeetBattle", 286);
  AcceptWarButton->OnLeftUp = [this] { AcceptWarClick(); };
  ScaleUpButton = button(new TSe_FixedButton(this), "Btn_ScaleUP", 390);
  ScaleUpButton->OnLeftUp = [this] { ScaleUpClick(); };
  ReturnButton = button(new TSe_FixedButton(this), "Btn_BackStation", 520);
  ReturnButton->SetHintText(B5("回軍團根據地(軍團管理員)"));
  ReturnButton->OnLeftUp = [this] { ReturnToBaseClick(); };
  // The badge's frame is the whole nine-slice picture; the animation plays inside it.
  const int panel = Se_CachePicDB ? Se_CachePicDB->FindPicture("panel5") : -1;
  // Without the picture cache or the picture, the source size falls back to 32 x 32.
  RewardBadge = new TMR_BuffPanel(this);
  RewardBadge->SetupPicture("panel5", 555, 88, 32, 32, true, 0, 0,
                            panel >= 0 ? Se_CachePicDB->PictureWidth(panel) : 32,
                            panel >= 0 ? Se_CachePicDB->PictureHeight(panel) : 32);
  RewardBadge->PixelHit = false;
  RewardBadge->SetAnimation("buff5", 4, 300);
  // Only the panel is listed, not its memo and scroll bar: they are its children, and
  // ShowOverviewControls switches the panel alone.
  pageControls_.push_back(CharterPanel);
  pageControls_.push_back(RewardBadge);
}

// Drops choices left from earlier use: the selected member, the new duty, and the pending facility
// and target army. The shown page and the army's data stay as they are.
void TMR_ArmyForm::ResetWindow() {
  SelectedMemberId = 0;
  NewDuty = 0;
  FacilityRequest.clear();
  TargetArmyBytes.clear();
  RecommendShown = false;
  if (EnsignPage) EnsignPage->ResetWindow();
  if (BoardEditor) BoardEditor->Clear();
}

void TMR_ArmyForm::Show() {
  // A leader id of 0 counts as having no army, and the window then does not open at all.
  if (!Player || Player->ArmyLeaderId == 0) return ShowNotice(B5("無軍團身分無法使用"), 1200);
  TSe_Form::Show();
  // The window always opens on the overview, whichever page was shown last.
  SelectTab(0);
  EnsignPage->ReloadSampleEnsigns();
  RefreshMemberList();
  as::Run(as::ShellHooks.MarkArmyButton, false);
  if (FConnect) FConnect->SedMsg(39, 64);
}

void TMR_ArmyForm::RefreshEnsigns() {
  if (EnsignPage) EnsignPage->ReloadSampleEnsigns();
}

void TMR_ArmyForm::Hide() {
  TSe_Form::Hide();
}

void TMR_ArmyForm::HideWindow() {
  if (Visible) Hide();
}

// Out-of-range tabs are ignored. CurrentTab must be set before RefreshPage, which chooses the page
// by it.
void TMR_ArmyForm::SelectTab(uint8_t Tab) {
  if (Tab >= kTabs) return;
  for (int k = 0; k < kTabs; ++k) Tabs[size_t(k)]->Latched = k == Tab;
  CurrentTab = Tab;
  RefreshPage();
}

void TMR_ArmyForm::HidePageControls() {
  for (TSe_GrBasic* c : pageControls_) c->Visible = false;
}

// Can be called again for the same tab to bring its controls up to date. Everything is hidden
// first, so a control that a builder leaves out of pageControls_ would stay visible on other
// pages. Page 4 has no branch because its content is only painted.
void TMR_ArmyForm::RefreshPage() {
  HidePageControls();
  // Restores the emblem preview's position on each refresh; otherwise the place set for page 8
  // would remain after leaving it, and PaintHeader draws the frame and emblem there.
  PreviewX = 28;
  PreviewY = 69;
  if (CurrentTab == 0) ShowOverviewControls();
  if (CurrentTab == 1) {
    ShowMemberControls();
    RefreshMemberList();
  }
  if (CurrentTab == 2) RefreshOffices();
  if (CurrentTab == 3) {
    ShowFacilityControls();
    RefreshFacilityList();
    RefreshPolicyList();
  }
  if (CurrentTab == 5) {
    ShowSkillControls();
    RefreshSkillList();
    if (Se_HInputDevice) Se_HInputDevice->SetFocus(SkillScroll);
  }
  if (CurrentTab == 6) {
    ShowWarControls();
    RefreshRelationList();
  }
  if (CurrentTab == 7) {
    ShowBoardControls();
    RefreshBoard();
    ShowBoardPosters();
  }
  if (CurrentTab == 8) {
    PreviewX = 278;
    PreviewY = 68;
    EnsignPage->Visible = true;
    EnsignPage->ShowPage();
  }
}

// Decides which overview controls the player's duty allows. Any member gets the charter, mission,
// donate and return controls; the leader alone gets the charter change and, when CanScaleUp
// agrees, the scale-up. Leader and vice see the war answer while a rival is named and the
// declaration state is 1. Without a manager the controls stay hidden.
void TMR_ArmyForm::ShowOverviewControls() {
  const TCY_OrganManage* m = CY_OrganManage.get();
  if (!m) return;
  const bool leader = m->OwnDuty == kDutyLeader;
  const bool officer = leader || m->OwnDuty == kDutyVice;
  for (TSe_GrBasic* c : {static_cast<TSe_GrBasic*>(CharterPanel), static_cast<TSe_GrBasic*>(MissionButton),
                         static_cast<TSe_GrBasic*>(DonateButton), static_cast<TSe_GrBasic*>(ReturnButton)})
    c->Visible = true;
  RewardBadge->Visible = m->SiegeExpBonus > 0;
  ChangeCharterButton->Visible = leader;
  ScaleUpButton->Visible = leader && m->CanScaleUp();
  AcceptWarButton->Visible =
      officer && m->WarDeclaration.RivalArmyId != 0 && m->WarDeclaration.DeclState == 1;
}

// Masks the whole text before splitting it into memo lines. A CR, an LF or a CR LF pair each ends
// one line. Empty text gives one empty line, and a break at the very end adds an empty last line,
// because the loop also runs when from equals the size.
void TMR_ArmyForm::SetCharterText(const std::string& Text) {
  const std::string masked = FTaboo ? FTaboo->MaskTabooWords(Text) : Text;
  CharterMemo->Clear();
  size_t from = 0;
  while (from <= masked.size()) {
    const size_t end = std::min(masked.find_first_of("\r\n", from), masked.size());
    CharterMemo->AddLine(masked.substr(from, end - from));
    from = end + 1;
    // Steps over the LF of a pair. For "A\r\nB", end is 1 and from becomes 2, then 3, so the lines
    // are "A" and "B" with no empty one between.
    if (end < masked.size() && masked[end] == '\r' && from < masked.size() && masked[from] == '\n') ++from;
  }
  CharterMemo->TopLine = 0;
}

// Sets only the badge's texts. Whether the badge is visible is decided by ShowOverviewControls
// from the manager's SiegeExpBonus.
void TMR_ArmyForm::SetSiegeReward(int32_t Bonus) {
  RewardLines = {B5("攻城獎勵"), rtl::Format(B5("經驗增加 %d%%\r"), Bonus)};
  RewardBadge->SetHintText(RewardLines[0] + "\r" + RewardLines[1]);
}

// ---- Header ------------------------------------------------------------------------------------

int32_t TMR_ArmyForm::MemberCapacity() {
  // 50 places plus 10 per level of facility 2: level 3 gives 80. Without a manager the base of 50
  // is returned.
  return CY_OrganManage ? CY_OrganManage->Facilities[2] * 10 + 50 : 50;
}

int32_t TMR_ArmyForm::CountOnlineMembers() {
  int32_t online = 0;
  // Scans every slot and skips those with id 0, so gaps in the list do no harm. A member counts
  // once if either the world lookup finds them or their presence is set.
  for (int i = 1; i <= kOrgMembers; ++i) {
    const rOrgMember& m = OrgMembers[size_t(i)];
    if (m.PlayerId == 0) continue;
    if ((WHumManage && WHumManage->FindWorldSlot(m.PlayerId) != 0) || m.Presence != 0) ++online;
  }
  return online;
}

// A weighted sum of the army's values. With scale 2, 40 members and all else zero it is 2 * 500 +
// 40 = 1040; one facility level adds 30 and 2,000,000 of a resource adds 20. The sum is formed in
// double, so small fractions add up before the result is clamped to 0..65000 and rounded once at
// the end.
int32_t TMR_ArmyForm::ArmyScore() {
  const TCY_OrganManage* m = CY_OrganManage.get();
  if (!m) return 0;
  double score = m->TroopTotal() * 0.01 + m->Attributes[2] * 0.06 + (m->Scale * 500.0 + OrgMemberCount) +
                 m->Attributes[3] * 0.3 + m->Attributes[4] * 0.01 + m->WeaponTotal() +
                 m->OwnedCityCount() * 500.0;
  for (int i = 1; i <= 6; ++i) score += m->Facilities[size_t(i)] * 30.0 + m->Resources[size_t(i)] * 0.00001;
  score = std::clamp(score, 0.0, 65000.0);
  return int32_t(std::nearbyint(score));
}

void TMR_ArmyForm::Text(int32_t X, int32_t Y, const std::string& Big5, uint32_t Color) {
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + X, at.Y + Y, Big5, Color, kOutline, 2, false);
}

void TMR_ArmyForm::Number(int32_t X, int32_t Y, int64_t Value) {
  const std::string digits = std::to_string(Value);
  // Right-aligns by counting characters: 1234 at X = 435 starts at 435 - 32 = 403. A minus sign
  // takes 8 px too.
  Text(X - 8 * int32_t(digits.size()), Y, digits);
}

void TMR_ArmyForm::Paint() {
  TSe_Form::Paint();
  // Page 8 gets no header, since the emblem editor covers that area. Pages 1 and 7 have nothing
  // further here because their content is in controls.
  if (CurrentTab <= 7) PaintHeader();
  if (CurrentTab == 0) PaintOverview();
  if (CurrentTab == 2) PaintOffices();
  if (CurrentTab == 3) PaintFacilities();
  if (CurrentTab == 4) PaintStrength();
  if (CurrentTab == 5) PaintSkills();
  if (CurrentTab == 6) PaintWar();
}

void TMR_ArmyForm::PaintHeader() {
  const TCY_OrganManage* m = CY_OrganManage.get();
  if (!m) return;
  Text(80, 67, m->ArmyName, kArmyNameColor);
  Text(80, 87, rtl::Format(B5("軍團人數: %d/%d"), OrgMemberCount, MemberCapacity()));
  Text(280, 87, B5("規模:") + std::to_string(m->Scale));
  Text(80, 107, B5("成立時間:") + rtl::FormatKnownDate("yyyy/m/d", m->FoundedAt));
  Text(280, 107, B5("上線人數:") + std::to_string(CountOnlineMembers()));
  Text(430, 107, rtl::Format(B5("軍團積分:%d"), ArmyScore()));
  if (Se_CachePicDB) {
    const TPoint at = GetAbsolutePos();
    Se_CachePicDB->Draw(Se_CachePicDB->FindPicture("Icon_PreviewFrame"), at.X + PreviewX, at.Y + PreviewY);
  }
  // A TitleIcon of -1 means no emblem, so the frame stays empty.
  const rEnsign* own = Player && Player->TitleIcon != -1 ? m->EnsignAt(Player->TitleIcon) : nullptr;
  if (own && UITargets.Main) {
    const rSurface16& s = *UITargets.Main;
    const TPoint at = GetAbsolutePos();
    // The vertical position is passed before the horizontal one. Both are moved 10 px into the
    // frame.
    DrawEnsignToBuffer(s.Width, s.Height, own->Pixels, at.Y + PreviewY + 10, at.X + PreviewX + 10, s.Pitch,
                       s.Pixels);
  }
}

void TMR_ArmyForm::PaintCamp() {
  if (!CY_OrganManage) return;
  static const char* const kCamps[] = {"東漢", "魏", "蜀", "吳", "黃巾"};
  const uint8_t camp = CY_OrganManage->Camp;
  // A camp above 4 has no name in the table and prints as blank, which also keeps the index in
  // range.
  Text(430, 87, rtl::Format(B5("軍團陣營: %s"), B5(camp <= 4 ? kCamps[camp] : "")));
}

void TMR_ArmyForm::PaintOverview() {
  const TCY_OrganManage* m = CY_OrganManage.get();
  if (!m) return;
  PaintCamp();
  const TPoint at = GetAbsolutePos();
  if (Se_CachePicDB) Se_CachePicDB->Draw(Se_CachePicDB->FindPicture("ArmyResource"), at.X + 300, at.Y + 135);
  // Fills two columns of three, top to bottom: resource 3 ends at (435, 355) and resource 4 starts
  // the second column at (582, 309).
  for (int r = 1; r <= 6; ++r)
    Number(435 + 147 * ((r - 1) / 3), 309 + 23 * ((r - 1) % 3), m->Resources[size_t(r)]);
  const int level = Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_LV") : -1;
  // Each row pairs facility k's level on the left with attribute k on the right.
  for (int k = 1; k <= 6; ++k) {
    if (Se_CachePicDB) Se_CachePicDB->Draw(level, at.X + 365, at.Y + 143 + 27 * (k - 1));
    Number(435, 141 + 27 * (k - 1), m->Facilities[size_t(k)]);
    Number(582, 140 + 27 * (k - 1), m->Attributes[size_t(k)]);
  }
}

// ---- Page 0 actions ----------------------------------------------------------------------------

void TMR_ArmyForm::MissionClick() {
  as::Run(as::WindowHooks.ShowArmyActivities);
}

void TMR_ArmyForm::DonateClick() {
  if (as::Ask(as::ShellHooks.SportRunning, false)) return ShowNotice(B5("目前禁止此功能"), 1200);
  if (!Player || !CY_OrganManage) return;
  // The member count is capped at kOrgMembers so that the scan cannot index past the list. The
  // player's own row supplies the contribution for the donation window; if it is not found,
  // nothing opens.
  const int32_t last = std::min<int32_t>(OrgMemberCount, kOrgMembers);
  for (int i = 1; i <= last; ++i)
    if (OrgMembers[size_t(i)].PlayerId == Player->Id)
      return as::Run(as::WindowHooks.ToggleDonation, int32_t{OrgMembers[size_t(i)].Contribution});
}

void TMR_ArmyForm::ChangeCharterClick() {
  if (!CY_OrganManage) return;
  // Attribute 1 holds the action points; the editor opens only with at least 10 of them.
  if (CY_OrganManage->Attributes[1] < 10) return ShowNotice(B5("行動力不足"), 1200);
  as::Run(as::WindowHooks.ToggleCharterEditor, X, Y + 76);
}

void TMR_ArmyForm::AcceptWarClick() {
  if (CY_OrganManage && CY_OrganManage->WarDeclaration.RivalArmyId != 0)
    as::Run(as::WindowHooks.ShowDeclarationAnswer);
}

// Checks only the action points, then asks with the full price. At scale 2 the question names
// level 3, 2,000,000 gold, 1500 of each other resource, 1000 prosperity, 1000 popularity and 20
// action points. The remaining conditions are checked after OK.
void TMR_ArmyForm::ScaleUpClick() {
  if (!CY_OrganManage) return;
  const int32_t s = CY_OrganManage->Scale;
  if (CY_OrganManage->Attributes[1] < s * 10) return ShowNotice(B5("行動力不足"), 2000);
  Confirm(rtl::Format(
              B5("你確定要將軍團規模提升為%d級嗎?這需要消耗%d萬軍團資金、各%d資源、%d點軍團繁榮度%d點軍團人"
                 "氣度!並消耗%d點行動力"),
              s + 1, 200, s * 500 + 500, 1000, 1000, s * 10),
          [this] { ConfirmScaleUp(); });
}

// Runs on OK and reads the manager again, since its values may have changed while the question was
// open. The first failing condition gives the only notice. Nothing is deducted here; passing just
// sends 39/61.
void TMR_ArmyForm::ConfirmScaleUp() {
  if (!CY_OrganManage) return;
  const TCY_OrganManage& m = *CY_OrganManage;
  // Same formula as in the question's text, so both must change together. It covers resources
  // 2..6, while resource 1 is the gold with its fixed 2,000,000.
  const int32_t need = m.Scale * 500 + 500;
  const auto refuse = [](const std::string& text) { ShowNotice(text, 2000); };
  if (m.Resources[1] < 2000000)
    return refuse(rtl::Format(B5("資源-%s不足"), TCY_OrganManage::ResourceName(1)));
  for (int k = 2; k <= 6; ++k)
    if (m.Resources[size_t(k)] < need)
      return refuse(rtl::Format(B5("資源-%s不足"), TCY_OrganManage::ResourceName(k)));
  if (m.Attributes[2] < 1000) return refuse(B5("繁榮度不足"));
  if (m.Attributes[4] < 1000) return refuse(B5("人氣度不足"));
  if (!m.CanScaleUp()) return refuse(B5("設施不足"));
  if (FConnect) FConnect->SedMsg(39, 61);
}

void TMR_ArmyForm::ReturnToBaseClick() {
  if (!Player || as::Ask(as::ShellHooks.TeamState, uint8_t{0}) >= 2) return;
  Player->StartNavigation(12003, 2502, 2175, 0);
}

// Without a dialog box the question is dropped and OnOk never runs. OnOk is handed to the dialog,
// so it must not capture the caller's locals by reference.
void TMR_ArmyForm::Confirm(const std::string& Question, std::function<void()> OnOk, bool PlayerSpeaks) {
  if (!DialogBox) return;
  if (PlayerSpeaks && Player) {
    TSpeaker speaker;
    speaker.Id = Player->Id;
    speaker.Kind = 1;
    speaker.Name = Player->Name;
    DialogBox->SetSpeaker(&speaker, false, true);
  } else {
    // Clears the speaker explicitly, so one set by an earlier question is not shown with this one.
    DialogBox->SetSpeaker(nullptr, false, false);
  }
  DialogBox->ShowConfirm(
      Question, false, std::move(OnOk), [] {}, false);  // Cancel does nothing
}
