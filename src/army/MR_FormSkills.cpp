// The army window's skills page (5).
#include <algorithm>
#include <cmath>
#include <limits>

#include "army/MR_Form.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/FSkill.h"
#include "widgets/ItemHooks.h"
#include "widgets/MR_ImgListBox.h"
#include "widgets/NineSlice.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"

namespace {

constexpr int kNoticeMs = 2000;

// A skill with the army scale and academy level it needs at least. The slot number is the index
// into kSlots and also the index into the manager's Skills and the value sent to the server, so
// the order must stay.
struct SkillSlot {
  uint16_t Id;
  uint8_t Scale;
  uint8_t Academy;  // 書院 level
};

// Slots 1..20; slots 9..20 hold no skill.
constexpr SkillSlot kSlots[21] = {{0, 0, 0},     {17001, 1, 1}, {17002, 1, 1}, {17003, 1, 1}, {17004, 1, 1},
                                  {17007, 2, 5}, {17008, 3, 9}, {17009, 2, 5}, {17010, 3, 9}, {0, 1, 1},
                                  {0, 1, 1},     {0, 1, 1},     {0, 1, 1},     {0, 1, 1},     {0, 1, 1},
                                  {0, 1, 1},     {0, 1, 1},     {0, 1, 1},     {0, 1, 1},     {0, 1, 1},
                                  {0, 1, 1}};

// A record index of 0 counts as not found, so a skill absent from the loaded table, or an absent
// table, gives no row.
bool KnownSkill(uint16_t Id) { return Id != 0 && FSkill && FSkill->RecordIndex(Id) != 0; }

std::string SkillName(uint16_t Id) { return FSkill ? FSkill->GetName(Id) : std::string(); }

const std::string& Unavailable() { return B5("軍團規模或書院等級需求不足"); }

}  // namespace

// Both minimums must be met. Slot 6 needs scale 3 and academy 9, so an army of scale 3 with
// academy 8 is refused. Facilities[4] is the academy level.
bool TMR_ArmyForm::SkillAvailable(int Slot) {
  if (Slot < 1 || Slot > 20 || !CY_OrganManage) return false;
  const TCY_OrganManage& m = *CY_OrganManage;
  if (m.Scale < kSlots[Slot].Scale) return false;
  return m.Facilities[4] >= kSlots[Slot].Academy;
}

// Creates the page's controls once and wires their clicks. RefreshSkillList fills the rows and
// ShowSkillControls decides who sees what.
void TMR_ArmyForm::BuildSkills() {
  SkillPanel = new TSe_panel(this);
  SetupNineSlice(*SkillPanel, "panel-a02", 28, 153, 330, 188, 10);
  SkillList = new TMR_ImgListBox(SkillPanel);
  SkillList->ImageRowHeight = 36;
  SkillList->SetRowHeight(36);
  SkillList->SetBounds(0, 4, 326, 180);
  SkillList->TextIndent = 40;
  SkillList->TextColor = kTextColor;
  SkillList->OutlineColor = kOutline;
  SkillList->MarkColor = (136u << 16) | (231u << 8) | 240u;
  // The same text that ResearchClick shows when an unavailable skill is chosen.
  SkillList->DisabledLineHint = Unavailable();
  SkillList->PicOffsetX = 4;
  SkillList->PicOffsetY = 2;
  SkillList->OnLineClick = [this](int32_t line) { SkillList->SetMarkedLine(line); };
  // -1 stands for no picture when the picture cache does not exist.
  SkillList->OverlayPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("Icon_LV") : -1;
  SkillList->OverlayX = 240;
  SkillList->OverlayY = 11;
  SkillList->NumADigits = 2;
  SkillList->NumAX = 270;
  SkillList->NumAY = 9;
  SkillList->NumBDigits = 2;
  SkillList->NumBX = 200;
  SkillList->NumBY = 24;
  SkillList->GaugeBackPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("ArmyExp1") : -1;
  SkillList->GaugeFillPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("ArmyExp2") : -1;
  SkillList->GaugeX = 40;
  SkillList->GaugeY = 26;
  SkillList->GaugeFillWidth = 120;
  SkillList->GaugeFillHeight = 4;
  SkillScroll = new TSe_ScrollButton(this);
  SkillScroll->SetupPicture("rail_H6", 358, 153, 20, 188, false);
  SkillScroll->SetThumbPicture("bar_H6", 0, 0, 13, 24);
  SkillList->SetScrollButton(SkillScroll);
  ResearchButton = new TSe_Button(this);
  ResearchButton->SetupPicture("Btn_SkillUp", 28, 365, 72, 25, false);
  ResearchButton->OnLeftUp = [this] { ResearchClick(); };
  // The element type is spelled out because the three pointers have different classes and would
  // not deduce to one list. SkillList is left out, being a child of SkillPanel.
  for (TSe_GrBasic* c : std::initializer_list<TSe_GrBasic*>{SkillPanel, SkillScroll, ResearchButton})
    pageControls_.push_back(c);
}

// Everyone sees the list, but only the leader and vice leader get the research button.
void TMR_ArmyForm::ShowSkillControls() {
  const TCY_OrganManage* m = CY_OrganManage.get();
  if (!m) return;
  SkillPanel->Visible = SkillScroll->Visible = true;
  ResearchButton->Visible = m->OwnDuty == kDutyLeader || m->OwnDuty == kDutyVice;
}

void TMR_ArmyForm::RefreshSkillList() {
  const TCY_OrganManage* m = CY_OrganManage.get();
  if (!m) return;
  // Saved before Clear and put back after the rows are added, so that a refresh does not lose the
  // player's selection or scroll position.
  const int32_t marked = SkillList->MarkedLine, top = SkillList->TopLine;
  SkillList->Clear();
  for (int i = 1; i <= 20; ++i) {
    const uint16_t id = kSlots[i].Id;
    // Skipped slots leave no blank row, so a row number is not a slot number. MarkedSkillSlot goes
    // back from row to slot by skill id.
    if (!KnownSkill(id)) continue;
    const int32_t level = m->Skills[size_t(i)];
    // -1 marks a row without research; otherwise it holds the level being worked towards.
    int32_t researching = -1;
    if (i == m->ResearchingSkill) {
      researching = level + 1;
      // Levels come from the server: the total is kept within the gauge's range.
      const double total = 10.0 * std::nearbyint(std::pow(4.0, level + 1)) + 200.0;
      // At level 3 the total is 10 * 256 + 200 = 2760, and with 760 remaining the gauge stands at
      // 2000. From level 13 the total passes the int32_t limit, so both figures are limited as
      // doubles first; casting an out-of-range double to an integer is undefined.
      const double cap = std::numeric_limits<int32_t>::max();
      SkillList->GaugeMax = int32_t(std::min(total, cap));
      SkillList->GaugeValue = int32_t(std::clamp(total - m->ResearchRemaining, -cap, cap));
    }
    SkillList->AddSkillLine(SkillName(id), "icon_sk" + std::to_string(id), level, researching,
                            SkillAvailable(i) ? 1 : 0, id, uint8_t(level));
  }
  SkillList->SetMarkedLine(marked);
  SkillList->SetTopLine(top);
}

// Returns 0 when no row is marked or its id matches no slot. Slot 0 is never a real skill, so
// callers can treat it as none.
int TMR_ArmyForm::MarkedSkillSlot() const {
  const TSkillLineRecord* record = SkillList->RecordOf(SkillList->MarkedLine);
  if (!record) return 0;
  for (int i = 1; i <= 20; ++i)
    if (kSlots[i].Id != 0 && kSlots[i].Id == record->SkillId) return i;
  return 0;
}

// Checks run from availability through action points and research in progress to the level limit,
// and the first failure is the one shown. Resources are not checked until the player has
// confirmed.
void TMR_ArmyForm::ResearchClick() {
  // The marked row's own skill, so that a skill missing from the table cannot shift the slot.
  const int slot = MarkedSkillSlot();
  if (slot == 0 || !CY_OrganManage) return;
  const TCY_OrganManage& m = *CY_OrganManage;
  const int32_t level = m.Skills[size_t(slot)];
  if (!SkillAvailable(slot)) return ShowNotice(Unavailable(), kNoticeMs);
  // Attributes[1] holds the action points. Level 3 needs 15, while level 0 needs none.
  if (m.Attributes[1] < 5 * level) return ShowNotice(B5("行動力不足"), kNoticeMs);
  if (m.ResearchingSkill != 0) return ShowNotice(B5("目前已有技能研發中"), kNoticeMs);
  const std::string name = SkillName(kSlots[slot].Id);
  if (level >= 20)
    return ShowNotice(rtl::Format(B5("%s技能"), name) + B5("已達最高等級") + "20", kNoticeMs);
  // The price follows the current level: at level 3 it is 1,300,000 gold and 2,000 of each other
  // resource. The slot is captured by value, so marking another row while the question is open
  // does not change what is researched.
  Confirm(rtl::Format(B5("%s技能升級需要%d金，與各%d的糧礦木布皮，並消耗%d點行動力，你確定要將%s技能升級嗎?"), name,
                      300000 * level + 400000, 500 * level + 500, 5 * level, name),
          [this, slot] { ConfirmResearch(slot); });
}

// Runs when the player agrees, so the manager is tested and the level read again. Gold is checked
// first, then resources 2 to 6, and only the first shortage is reported. The price formulas must
// match those quoted in ResearchClick.
void TMR_ArmyForm::ConfirmResearch(int Slot) {
  if (Slot < 1 || Slot > 20 || !CY_OrganManage) return;
  const TCY_OrganManage& m = *CY_OrganManage;
  const int32_t level = m.Skills[size_t(Slot)];
  if (m.Resources[1] < 300000 * level + 400000)
    return ShowNotice(rtl::Format(B5("資源-%s不足"), TCY_OrganManage::ResourceName(1)), kNoticeMs);
  for (int k = 2; k <= 6; ++k)
    if (m.Resources[size_t(k)] < 500 * level + 500)
      return ShowNotice(rtl::Format(B5("資源-%s不足"), TCY_OrganManage::ResourceName(k)), kNoticeMs);
  if (!FConnect) return;
  // SedMsg takes only the two message numbers, so the slot has to be in the shared state before
  // the call.
  FConnect->State.Army.SelectorEntry = uint8_t(Slot);
  FConnect->SedMsg(39, 62);
}

// Updates only each row's Kind, matching rows to slots by skill id as MarkedSkillSlot does. Names,
// levels and the gauge change only through RefreshSkillList.
void TMR_ArmyForm::PaintSkills() {
  if (!CY_OrganManage) return;
  Text(430, 87, B5("書院等級:") + std::to_string(CY_OrganManage->Facilities[4]));
  // Scale and academy changes reach the rows without a rebuild.
  for (TSkillLineRecord& record : SkillList->LineRecords)
    for (int i = 1; i <= 20; ++i)
      if (kSlots[i].Id != 0 && kSlots[i].Id == record.SkillId) record.Kind = SkillAvailable(i) ? 1 : 0;
}
