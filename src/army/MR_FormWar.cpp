// The army window's war page (6).
#include "army/ArmySeams.h"
#include "army/MR_Form.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/ItemHooks.h"
#include "widgets/NineSlice.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_ScrollButton.h"

namespace {

namespace as = army_seams;

constexpr uint32_t kCountdownColor = 2890751;

// Lays the id out as four bytes, lowest first: 0x01020304 becomes 04 03 02 01. Small ids contain
// zero bytes, so the result must be handled by its length and not as a C string.
std::string ArmyBytes(uint32_t Id) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((Id >> (8 * i)) & 0xFF);
  return s;
}

}  // namespace

// Creates the page's controls and wires each button to its handler. The rows come from
// RefreshRelationList and the visibility from ShowWarControls.
void TMR_ArmyForm::BuildWar() {
  RelationPanel = new TSe_panel(this);
  SetupNineSlice(*RelationPanel, "panel-a02", 28, 153, 540, 168, 10);
  RelationList = new TBK_BiImgList(RelationPanel);
  RelationList->SetBounds(0, 4, 536, 160);
  RelationList->SetRowHeight(32);
  RelationList->ImageRowHeight = 32;
  RelationList->ColumnX = 20;
  RelationList->VerticalAlign = 2;
  RelationList->TextColor = kTextColor;
  RelationList->OutlineColor = kOutline;
  RelationList->MarkColor = (136u << 16) | (231u << 8) | 240u;
  RelationList->OnLineClick = [this](int32_t line) { RelationList->SetMarkedLine(line); };
  RelationScroll = new TSe_ScrollButton(this);
  RelationScroll->SetupPicture("rail_H6", 568, 153, 13, 168, false);
  RelationScroll->SetThumbPicture("bar_H6", 0, 0, 13, 24);
  RelationList->SetScrollButton(RelationScroll);
  // Gives the buttons their common row and size and registers each with the page, so only the
  // picture and x differ.
  const auto button = [this](const char* picture, int32_t x) {
    auto* b = new TSe_Button(this);
    b->SetupPicture(picture, x, 365, 72, 25, false);
    pageControls_.push_back(b);
    return b;
  };
  HostileButton = button("btn_Hostile", 28);
  HostileButton->OnLeftUp = [this] { HostileClick(); };
  DeclareButton = button("btn_Battle", 120);
  DeclareButton->OnLeftUp = [this] { DeclareWarClick(); };
  HostileBreakButton = button("btn_HostileBreak", 212);
  HostileBreakButton->OnLeftUp = [this] { EndHostilityClick(); };
  LeaveCampButton = button("btn_LeaveCamp", 304);
  LeaveCampButton->OnLeftUp = [this] { LeaveCampClick(); };
  TerritoryButton = button("btn_OrganGPSCity", 396);
  TerritoryButton->OnLeftUp = [] { as::Run(as::WindowHooks.ShowTerritory); };
  BattleInfoButton = button("btn_BattleInfo", 506);
  BattleInfoButton->OnLeftUp = [this] { BattleInfoClick(); };
  pageControls_.push_back(RelationPanel);
  pageControls_.push_back(RelationScroll);
}

// Three levels of access: every member sees the list, territory and battle buttons, leader and
// vice leader may turn hostile or declare war, and only the leader may end a hostility or leave
// the camp.
void TMR_ArmyForm::ShowWarControls() {
  const TCY_OrganManage* m = CY_OrganManage.get();
  if (!m) return;
  const bool leader = m->OwnDuty == kDutyLeader;
  const bool officer = leader || m->OwnDuty == kDutyVice;
  RelationPanel->Visible = RelationScroll->Visible = TerritoryButton->Visible = BattleInfoButton->Visible = true;
  HostileButton->Visible = DeclareButton->Visible = officer;
  HostileBreakButton->Visible = LeaveCampButton->Visible = leader;
}

// Each row is added together with one entry in ColumnStrings, and the two must stay in step, since
// MarkedRelationArmy uses the row number to find the army's name there.
void TMR_ArmyForm::RefreshRelationList() {
  const TCY_OrganManage* m = CY_OrganManage.get();
  if (!m) return;
  const int32_t marked = RelationList->MarkedLine;
  RelationList->ClearAll();
  static const char* const kRelations[] = {"和平", "同盟", "敵對"};
  const TWarDeclaration& war = m->WarDeclaration;
  for (const rAllyInfo& r : m->Relations) {
    // An army id of 0 is an empty entry and gets no row.
    if (r.ArmyId == 0) continue;
    std::string state = r.Relation <= 2 ? B5(kRelations[r.Relation]) : std::string();
    // For the declared rival the war state replaces the relation: 戰爭中 in phase 2, 宣戰中 before it.
    // The id is first tested against 0, which means that there is no rival.
    if (war.RivalArmyId != 0 && r.ArmyId == war.RivalArmyId) state = B5(war.DeclPhase == 2 ? "戰爭中" : "宣戰中");
    // The army name's column is left as 14 blanks, because the name itself goes into
    // ColumnStrings.
    RelationList->AddImageLine(
        rtl::Format("%2d %-14s %-14s %5s", int32_t{r.ArmyScale}, std::string(" "), r.LeaderName, state), "");
    RelationList->ColumnStrings.push_back(r.ArmyName);
  }
  RelationList->SetMarkedLine(marked);
}

// DeclState 1 gives the defender's wording and 2 the attacker's, each with the rival's name, its
// scale and the line to fight on. Any other state gives an empty string, which callers take as
// nothing to show.
std::string TMR_ArmyForm::DeclarationLine() const {
  const TCY_OrganManage* m = CY_OrganManage.get();
  if (!m) return {};
  const TWarDeclaration& w = m->WarDeclaration;
  const char* text = w.DeclState == 1   ? "軍團遭受 %s 軍團(規模%d )攻擊，請於分流 %d 參加防守"
                     : w.DeclState == 2 ? "軍團已向 %s 軍團(規模%d )攻擊，請於分流 %d 參加攻擊"
                                        : nullptr;
  if (!text) return {};
  return rtl::Format(B5(text), w.RivalArmyName, int32_t{w.RivalScale}, int32_t{w.WarLine});
}

// Time left of the eight hours after leaving a camp, or an empty string when none was left or the
// wait is over.
std::string TMR_ArmyForm::CampCountdown() const {
  const TCY_OrganManage* m = CY_OrganManage.get();
  if (!m || m->CampLeftAt == 0) return {};
  const double now = as::Ask(as::ShellHooks.ServerNow, 0.0);
  // Times are counted in days, hence 8/24 for the wait and 86400 to reach seconds. Left at 10:00
  // and now 16:30 gives 5400 seconds, printed as 01:30:00.
  const double left = (m->CampLeftAt + 8.0 / 24.0 - now) * 86400.0;
  // Written as a negation so that a NaN also ends here and never reaches the integer conversion.
  if (!(left > 0)) return {};
  const int64_t seconds = rtl::Floor(left);
  return rtl::Format(B5("重選陣營時間: %s"),
                     rtl::Format("%.2d:%.2d:%.2d", int32_t(seconds / 3600), int32_t(seconds / 60 % 60),
                                 int32_t(seconds % 60)));
}

// Both texts are worked out afresh on each paint, so the countdown moves on without a list
// rebuild.
void TMR_ArmyForm::PaintWar() {
  const TCY_OrganManage* m = CY_OrganManage.get();
  if (!m) return;
  PaintCamp();
  const std::string countdown = CampCountdown();
  if (!countdown.empty()) Text(400, 332, countdown, kCountdownColor);
  const std::string line = DeclarationLine();
  if (!line.empty()) Text(80, 127, line);
}

// Turns the marked row into an army id by way of its name. 0 means no valid row, no manager or no
// such army; Name is filled only once the row has proved valid.
uint32_t TMR_ArmyForm::MarkedRelationArmy(std::string& Name) const {
  const int32_t line = RelationList->MarkedLine;
  if (line < 0 || line >= int32_t(RelationList->ColumnStrings.size()) || !CY_OrganManage) return 0;
  Name = RelationList->ColumnStrings[size_t(line)];
  return CY_OrganManage->RelationArmyIdByName(Name);
}

// Needs 50 action points. An army already hostile is passed over silently, and an ally must first
// be released from the alliance.
void TMR_ArmyForm::HostileClick() {
  std::string name;
  const uint32_t army = MarkedRelationArmy(name);
  if (army == 0) return;
  const TCY_OrganManage& m = *CY_OrganManage;
  if (m.Attributes[1] < 50) return ShowNotice(B5("行動力不足"), 1200);
  const uint8_t relation = m.RelationKindOf(army);
  if (relation == 2) return;
  if (relation == 1) return ShowNotice(B5("請先解除結盟狀態"), 1200);
  // The id is captured instead of the row, since the list may be rebuilt while the question is
  // open. The relation is checked again on agreement, as news may have made the army hostile in
  // the meantime.
  Confirm(rtl::Format(B5("確定改變對 %s 軍團狀態? (需扣除行動力 %d)"), name, 50), [this, army] {
    if (!CY_OrganManage || CY_OrganManage->RelationKindOf(army) == 2 || !FConnect) return;
    TargetArmyBytes = ArmyBytes(army);
    FConnect->State.Army.SecondText = TargetArmyBytes;
    FConnect->SedMsg(39, 65);
  });
}

// Works only on an army already hostile, so HostileClick has to come first. Action points and gold
// are checked before the relation and the scales.
void TMR_ArmyForm::DeclareWarClick() {
  std::string name;
  const uint32_t army = MarkedRelationArmy(name);
  if (army == 0) return;
  const TCY_OrganManage& m = *CY_OrganManage;
  if (m.Attributes[1] < 100) return ShowNotice(B5("行動力不足"), 1200);
  if (m.Resources[1] < 10000)
    return ShowNotice(rtl::Format(B5("資源-%s不足"), TCY_OrganManage::ResourceName(1)), 2000);
  if (m.RelationKindOf(army) != 2) return ShowNotice(B5("需將對方軍團設為敵對才可宣戰"), 2000);
  const int32_t theirs = m.ScaleOf(army), own = m.Scale;
  // The rival may be at most one scale above and two below: an army of scale 5 can declare on
  // scales 3 to 6.
  if (theirs > own + 1) return ShowNotice(B5("對方規模太高"), 2000);
  if (own > theirs + 2) return ShowNotice(B5("對方規模太低"), 2000);
  Confirm(rtl::Format(B5("確定向 %s 軍團宣戰?(需扣除 %d 金資源與行動力 %d)"), name, 10000, 100), [this, army] {
    if (!FConnect) return;
    TargetArmyBytes = ArmyBytes(army);
    // The target travels in the shared state, as SedMsg takes only the message numbers, so it must
    // be stored before the send.
    FConnect->State.Army.SecondText = TargetArmyBytes;
    FConnect->SedMsg(39, 66);
  });
}

// Checks for 20 action points and a hostile relation, then hands the name and id to the hook;
// nothing is sent from here.
void TMR_ArmyForm::EndHostilityClick() {
  std::string name;
  const uint32_t army = MarkedRelationArmy(name);
  if (army == 0) return;
  const TCY_OrganManage& m = *CY_OrganManage;
  if (m.Attributes[1] < 20) return ShowNotice(B5("行動力不足"), 1200);
  if (m.RelationKindOf(army) != 2) return ShowNotice(B5("非敵對狀態無法使用此功能！"), 1200);
  as::Run(as::WindowHooks.ShowHostileBreak, name, army);
}

// Camp 0 is the base camp and cannot be left. The fee of 300000 is compared with the gold before
// the question, while the agreement itself tests only the connection.
void TMR_ArmyForm::LeaveCampClick() {
  if (!CY_OrganManage) return;
  const TCY_OrganManage& m = *CY_OrganManage;
  if (m.Camp == 0)
    return ShowNotice(B5("東漢陣營為基本陣營無法再脫離，如果要投靠其它陣營，請找各陣營使者。"), 2000);
  if (m.Resources[1] < 300000) return ShowNotice(B5("軍團金錢不足，無法繳納脫離金！"), 2000);
  Confirm(B5("要脫離陣營需繳納資金三十萬元，並且在八小時內無法加入其他陣營，你確定要脫離嗎？"), [] {
    if (FConnect) FConnect->SedMsg(39, 73);
  });
}

// The battle window is toggled in every case. During a war the notice is set first, so that it is
// in place when the window opens.
void TMR_ArmyForm::BattleInfoClick() {
  if (CY_OrganManage && CY_OrganManage->WarDeclaration.DeclPhase == 2) {
    const std::string line = DeclarationLine();
    if (!line.empty()) as::Run(as::WindowHooks.SetBattleNotice, line);
  }
  as::Run(as::WindowHooks.ToggleOrganBattle);
}
