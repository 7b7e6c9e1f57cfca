// The army window's facilities page (3) and strength page (4).
#include <algorithm>
#include <cmath>
#include <limits>

#include "army/MR_ExponentForm.h"
#include "army/MR_Form.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "widgets/ItemHooks.h"
#include "widgets/MR_ImgListBox.h"
#include "widgets/NineSlice.h"
#include "widgets/Se_Button.h"

namespace {

constexpr int kNoticeMs = 2000;
constexpr int32_t kRowHeight = 31;

// The goods' cost and the action points of raising a facility from Level.
int32_t GoodsCost(int32_t Level) { return 500 * Level + 500; }

// A facility or policy list inside its frame: level icon and digits on the right, the progress
// gauge under the text.
TMR_ImgListBox* FramedList(TSe_panel* Frame, int32_t Width) {
  auto* list = new TMR_ImgListBox(Frame);
  list->ImageRowHeight = kRowHeight;
  list->SetRowHeight(kRowHeight);
  list->SetBounds(0, 4, Width, 6 * kRowHeight);
  list->TextIndent = 8;
  list->TextColor = 9562356;
  list->OutlineColor = 1978176;
  list->MarkColor = (136u << 16) | (231u << 8) | 240u;
  list->OnLineClick = [list](int32_t line) { list->SetMarkedLine(line); };
  list->NumADigits = 2;
  list->NumAX = Width - 30;
  list->NumAY = 9;
  list->NumBDigits = 2;
  list->NumBX = 150;
  list->NumBY = 20;
  return list;
}

}  // namespace

const std::string& TMR_ArmyForm::FacilityName(int N) {
  static const char* const kNames[] = {"", "倉庫", "兵帳", "教場", "書院", "醫署", "金庫"};
  return B5(N >= 1 && N <= 6 ? kNames[N] : "");
}

int32_t TMR_ArmyForm::FacilityUpgradeCost(int N) {
  if (!CY_OrganManage || N < 1 || N > 6) return 0;
  static constexpr int32_t kStep[] = {0, 300000, 100000, 150000, 150000, 100000, 50000};
  static constexpr int32_t kBase[] = {0, 400000, 400000, 600000, 600000, 500000, 200000};
  return kStep[N] * CY_OrganManage->Facilities[size_t(N)] + kBase[N];
}

void TMR_ArmyForm::BuildFacilities() {
  FacilityPanel = new TSe_panel(this);
  SetupNineSlice(*FacilityPanel, "panel-a02", 28, 136, 220, 193, 10);
  FacilityList = FramedList(FacilityPanel, 220);
  FacilityList->OverlayPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("Icon_LV") : -1;
  FacilityList->OverlayX = 150;
  FacilityList->OverlayY = 11;
  FacilityList->GaugeBackPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("ArmyExp1") : -1;
  FacilityList->GaugeFillPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("ArmyExp2") : -1;
  FacilityList->GaugeX = 8;
  FacilityList->GaugeY = 24;
  FacilityList->GaugeFillWidth = 120;
  FacilityList->GaugeFillHeight = 4;
  const auto button = [this](const char* picture, int32_t x) {
    auto* b = new TSe_Button(this);
    b->SetupPicture(picture, x, 355, 72, 25, false);
    pageControls_.push_back(b);
    return b;
  };
  UpgradeButton = button("Btn_FacilitiesUp", 28);
  UpgradeButton->OnLeftUp = [this] { UpgradeClick(); };
  DismantleButton = button("Btn_Dismantle", 102);
  DismantleButton->OnLeftUp = [this] { DismantleClick(); };
  StopButton = button("btn_StopBuild", 176);
  StopButton->OnLeftUp = [this] { StopBuildClick(); };
  PolicyPanel = new TSe_panel(this);
  SetupNineSlice(*PolicyPanel, "panel-a02", 257, 136, 138, 193, 10);
  PolicyList = FramedList(PolicyPanel, 138);
  PolicyButton = button("btn_Exponent", 289);
  PolicyButton->OnLeftUp = [this] { PolicyClick(); };
  pageControls_.push_back(FacilityPanel);
  pageControls_.push_back(PolicyPanel);
}

void TMR_ArmyForm::ShowFacilityControls() {
  const TCY_OrganManage* m = CY_OrganManage.get();
  if (!m) return;
  FacilityPanel->Visible = PolicyPanel->Visible = true;
  const bool officer = m->OwnDuty == kDutyLeader || m->OwnDuty == kDutyVice;
  for (TSe_Button* b : {UpgradeButton, DismantleButton, StopButton, PolicyButton}) b->Visible = officer;
}

void TMR_ArmyForm::RefreshFacilityList() {
  const TCY_OrganManage* m = CY_OrganManage.get();
  if (!m) return;
  const int32_t marked = FacilityList->MarkedLine;
  FacilityList->Clear();
  for (int i = 1; i <= 6; ++i) {
    const int32_t level = m->Facilities[size_t(i)];
    int32_t building = -1;
    if (i == m->BuildingFacility) {
      building = level + 1;
      // Levels come from the server: the total is kept within the gauge's range.
      const double total = 10.0 * std::nearbyint(std::pow(4.0, level + 1)) + 200.0;
      const double cap = std::numeric_limits<int32_t>::max();
      FacilityList->GaugeMax = int32_t(std::min(total, cap));
      FacilityList->GaugeValue = int32_t(std::clamp(total - m->BuildRemaining, -cap, cap));
    }
    FacilityList->AddSkillLine(FacilityName(i), "", level, building, 1, 0, 0);
  }
  FacilityList->SetMarkedLine(marked);
}

void TMR_ArmyForm::RefreshPolicyList() {
  const TCY_OrganManage* m = CY_OrganManage.get();
  if (!m) return;
  PolicyList->Clear();
  for (int i = 1; i <= 6; ++i)
    PolicyList->AddSkillLine(TCY_OrganManage::PolicyName(i), "", m->Policies[size_t(i)], -1, 1, 0, 0);
}

int TMR_ArmyForm::MarkedFacility() const {
  const int32_t line = FacilityList->MarkedLine;
  return line >= 0 && line < 6 && line < FacilityList->LineCount() ? line + 1 : 0;
}

void TMR_ArmyForm::UpgradeClick() {
  const int n = MarkedFacility();
  if (n == 0 || !CY_OrganManage) return;
  const TCY_OrganManage& m = *CY_OrganManage;
  const int32_t level = m.Facilities[size_t(n)];
  if (m.BuildingFacility != 0) return ShowNotice(B5("請停止建設中設施的再進行設定"), kNoticeMs);
  if (m.Attributes[1] < 5 * level) return ShowNotice(B5("行動力不足"), kNoticeMs);
  if (m.FacilityLevelCap() < level + 1) return ShowNotice(B5("已達目前規模可提升等級"), kNoticeMs);
  FacilityRequest = {char(n), char(1)};
  Confirm(rtl::Format(B5("%s升級需要%d金，與各%d的糧礦木布皮，中途終止升級資源無法歸還，你確定要將%s升級嗎?"),
                      FacilityName(n), FacilityUpgradeCost(n), GoodsCost(level), FacilityName(n)),
          [this] { ConfirmFacility(); });
}

void TMR_ArmyForm::DismantleClick() {
  const int n = MarkedFacility();
  if (n == 0 || !CY_OrganManage) return;
  if (CY_OrganManage->BuildingFacility != 0) return ShowNotice(B5("請停止建設中設施的再進行設定"), kNoticeMs);
  FacilityRequest = {char(n), char(2)};
  Confirm(rtl::Format(B5("你確定要將%s拆除一級嗎?"), FacilityName(n)), [this] { ConfirmFacility(); });
}

void TMR_ArmyForm::StopBuildClick() {
  const int n = MarkedFacility();
  if (n == 0 || !CY_OrganManage) return;
  if (n != CY_OrganManage->BuildingFacility) return ShowNotice(rtl::Format(B5("%s非升級中"), FacilityName(n)), kNoticeMs);
  FacilityRequest = {char(n), char(3)};
  Confirm(rtl::Format(B5("終止升級資源無法歸還，你確定要%s終止升級嗎?"), FacilityName(n)),
          [this] { ConfirmFacility(); });
}

void TMR_ArmyForm::ConfirmFacility() {
  if (FacilityRequest.size() != 2 || !CY_OrganManage) return;
  const TCY_OrganManage& m = *CY_OrganManage;
  const int n = uint8_t(FacilityRequest[0]);
  if (FacilityRequest[1] == 1 && n >= 1 && n <= 6) {
    const int32_t goods = GoodsCost(m.Facilities[size_t(n)]);
    if (m.Resources[1] < FacilityUpgradeCost(n))
      return ShowNotice(rtl::Format(B5("資源-%s不足"), TCY_OrganManage::ResourceName(1)), kNoticeMs);
    for (int k = 2; k <= 6; ++k)
      if (m.Resources[size_t(k)] < goods)
        return ShowNotice(rtl::Format(B5("資源-%s不足"), TCY_OrganManage::ResourceName(k)), kNoticeMs);
  }
  if (!FConnect) return;
  FConnect->State.Army.FirstText = FacilityRequest;
  FConnect->SedMsg(39, 57);
  FacilityRequest.clear();
}

void TMR_ArmyForm::PolicyClick() {
  if (MR_ExponentForm) MR_ExponentForm->ToggleVisible();
}

void TMR_ArmyForm::PaintFacilities() {
  const TCY_OrganManage* m = CY_OrganManage.get();
  if (!m) return;
  const TPoint at = GetAbsolutePos();
  for (int k = 1; k <= 6; ++k) {
    const int32_t y = 102 + 34 * k;
    if (Se_CachePicDB) {
      Se_CachePicDB->Draw(Se_CachePicDB->FindPicture("panel17"), at.X + 406, at.Y + y);
      Se_CachePicDB->Draw(Se_CachePicDB->FindPicture("icon_Resource" + std::to_string(k)), at.X + 406, at.Y + y);
    }
    Number(565, 105 + 34 * k, m->Resources[size_t(k)]);
  }
}

void TMR_ArmyForm::PaintStrength() {
  const TCY_OrganManage* m = CY_OrganManage.get();
  if (!m) return;
  const TPoint at = GetAbsolutePos();
  const int level = Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_LV") : -1;
  if (Se_CachePicDB) Se_CachePicDB->Draw(Se_CachePicDB->FindPicture("icon_ArmyStrength"), at.X + 34, at.Y + 136);
  for (int k = 1; k <= 5; ++k) {
    if (Se_CachePicDB) Se_CachePicDB->Draw(level, at.X + 94, at.Y + 144 + 38 * (k - 1));
    Number(170, 143 + 38 * (k - 1), m->Facilities[size_t(k)]);
  }
  Text(34, 336, B5("總兵力："));
  Text(100, 336, std::to_string(m->TroopTotal()));
  Text(34, 370, B5("器械量："));
  Text(100, 370, std::to_string(m->WeaponTotal()));
  const auto count = [this](int32_t x, int32_t y, int32_t value, int32_t capacity) {
    const std::string text = rtl::Format("%d/%d", value, capacity);
    Text(x - 8 * int32_t(text.size()), y, text);
  };
  const int32_t troopCap = m->Facilities[2] * 500, weaponCap = m->Facilities[1] * 10;
  static constexpr int32_t kTroopY[] = {144, 170, 196, 231, 257, 283, 318, 344, 370};
  for (int k = 1; k <= 9; ++k) count(360, kTroopY[k - 1], m->Troops[size_t(k)], troopCap);
  count(552, 144, m->Troops[10], troopCap);
  count(552, 170, m->Troops[11], troopCap);
  static constexpr int kWeaponOrder[] = {1, 4, 7, 2, 3, 5, 6};
  for (int i = 0; i < 7; ++i) count(552, 202 + 27 * i, m->Weapons[size_t(kWeaponOrder[i])], weaponCap);
}
