#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "army/CY_Organ.h"
#include "widgets/Se_Form.h"

class TBK_BiImgList;
class TCL_ComboBox;
class TMR_BuffPanel;
class TMR_ImgListBox;
class TMR_BoardList;
class TMR_EnsignPage;
class TLH_HumHead;
class TMR_TitlePanel;
class TSe_Button;
class TSe_FixedButton;
class TSe_Memo;
class TSe_ScrollButton;
class TSe_panel;

// The army window: the frame with nine tab pages and the header, the overview page (0), the
// members page (1) and the offices page (2). The army manager keeps it current.
class TMR_ArmyForm : public TSe_Form, public TArmyWindowView {
 public:
  static constexpr int kTabs = 9;
  static constexpr int kSignals = 6;

  TMR_ArmyForm();
  ~TMR_ArmyForm() override;

  // ---- Frame ----
  void Show() override;
  void Hide() override;
  void Paint() override;
  void SelectTab(uint8_t Tab);
  void ResetWindow();
  static int32_t CountOnlineMembers();
  static int32_t ArmyScore();
  static int32_t MemberCapacity();

  // ---- The army manager's view ----
  bool IsShown() const override { return Visible; }
  uint8_t ShownTab() const override { return CurrentTab; }
  void ShowWindow() override { Show(); }
  void HideWindow() override;
  void RefreshPage() override;
  void RefreshMemberList() override;
  void RefreshOffices() override;
  void SetCharterText(const std::string& Text) override;
  void ClearRecommendShown() override { RecommendShown = false; }
  void SetSiegeReward(int32_t Bonus) override;
  void RefreshEnsigns() override;

  // ---- Page 0 ----
  void MissionClick();
  void DonateClick();
  void ChangeCharterClick();
  void AcceptWarClick();
  void ScaleUpClick();
  void ConfirmScaleUp();
  void ReturnToBaseClick();

  // ---- Pages 1 and 2 ----
  static uint8_t DutyCapacity(uint8_t Duty);
  static int32_t MemberIdByName(const std::string& Name);
  void UpdateMemberSignals();
  void InviteClick();
  void ArmyMailClick();
  void WriteMailClick();
  void BanishClick();
  void AbdicateClick();
  void MuteClick();
  void DissolveClick();
  void LeaveClick();
  void RecommendClick();
  void VetoClick();
  // Item 0..4 of the duty box (duties 2..6).
  void DutyChosen(int32_t Item);
  // The name of the marked row, empty without one.
  std::string MarkedName() const;

  // ---- Pages 3 and 4 ----
  // Gold for raising facility N (1..6) one level from where it stands; 0 for other N.
  static int32_t FacilityUpgradeCost(int N);
  static const std::string& FacilityName(int N);  // 1..6
  void RefreshFacilityList();
  void RefreshPolicyList();
  void UpgradeClick();
  void DismantleClick();
  void StopBuildClick();
  // OK of the three facility questions.
  void ConfirmFacility();
  void PolicyClick();

  // ---- Page 5 ----
  // Whether the army's scale and academy level allow skill slot Slot (1..20).
  static bool SkillAvailable(int Slot);
  void RefreshSkillList();
  void ResearchClick();
  // OK of the research question.
  void ConfirmResearch(int Slot);

  // ---- Page 6 ----
  void RefreshRelationList();
  void HostileClick();
  void DeclareWarClick();
  void EndHostilityClick();
  void LeaveCampClick();
  void BattleInfoClick();
  // The war notice of the declaration state, empty without one.
  std::string DeclarationLine() const;
  // The camp's wait text while the 8 hours after leaving run, else empty.
  std::string CampCountdown() const;

  // ---- Results and news (39/62, 39/63, 39/85), payload from the sub-code on ----
  void ShowArmyResult(std::string_view Payload);
  void ShowArmyNews(std::string_view Payload);
  void ShowRelationNews(std::string_view Payload);
  // A recommendation's date-time as "MM/DD hh:mm".
  static std::string RecommendTimeText(double When);

  // ---- Page 7 ----
  void RefreshBoard();
  void ShowBoardPosters();
  void PostClick();
  void DeletePostClick();

  uint8_t CurrentTab = 0;
  int32_t SelectedMemberId = 0;
  uint8_t NewDuty = 0;
  std::string FacilityRequest;
  std::string TargetArmyBytes;
  bool RecommendShown = false;
  int32_t PreviewX = 28, PreviewY = 69;
  std::vector<std::string> RewardLines;

  TSe_Button* CloseCross = nullptr;
  TSe_Button* CloseButton = nullptr;
  std::array<TSe_FixedButton*, kTabs> Tabs{};
  // Page 0.
  TSe_panel* CharterPanel = nullptr;
  TSe_Memo* CharterMemo = nullptr;
  TSe_ScrollButton* CharterScroll = nullptr;
  TSe_Button* MissionButton = nullptr;
  TSe_FixedButton* DonateButton = nullptr;
  TSe_Button* ChangeCharterButton = nullptr;
  TSe_Button* AcceptWarButton = nullptr;
  TSe_FixedButton* ScaleUpButton = nullptr;
  TSe_FixedButton* ReturnButton = nullptr;
  TMR_BuffPanel* RewardBadge = nullptr;
  // Page 1.
  TMR_TitlePanel* MemberPanel = nullptr;
  TBK_BiImgList* MemberList = nullptr;
  TSe_ScrollButton* MemberScroll = nullptr;
  TSe_Button* MemberUp = nullptr;
  TSe_Button* MemberDown = nullptr;
  std::array<TSe_panel*, kSignals> Signals{};
  TSe_Button* InviteButton = nullptr;
  TSe_FixedButton* ArmyMailButton = nullptr;
  TSe_Button* BanishButton = nullptr;
  TSe_FixedButton* WriteMailButton = nullptr;
  TSe_Button* DissolveButton = nullptr;
  TSe_Button* LeaveButton = nullptr;
  TSe_Button* MuteButton = nullptr;
  TSe_Button* AbdicateButton = nullptr;
  TCL_ComboBox* DutyBox = nullptr;
  TSe_Button* RecommendButton = nullptr;
  TSe_Button* VetoButton = nullptr;
  // Page 3.
  TSe_panel* FacilityPanel = nullptr;
  TMR_ImgListBox* FacilityList = nullptr;
  TSe_Button* UpgradeButton = nullptr;
  TSe_Button* DismantleButton = nullptr;
  TSe_Button* StopButton = nullptr;
  TSe_panel* PolicyPanel = nullptr;
  TMR_ImgListBox* PolicyList = nullptr;
  TSe_Button* PolicyButton = nullptr;
  // Page 5.
  TSe_panel* SkillPanel = nullptr;
  TMR_ImgListBox* SkillList = nullptr;
  TSe_ScrollButton* SkillScroll = nullptr;
  TSe_Button* ResearchButton = nullptr;
  // Page 6.
  TSe_panel* RelationPanel = nullptr;
  TBK_BiImgList* RelationList = nullptr;
  TSe_ScrollButton* RelationScroll = nullptr;
  TSe_Button* HostileButton = nullptr;
  TSe_Button* DeclareButton = nullptr;
  TSe_Button* HostileBreakButton = nullptr;
  TSe_Button* LeaveCampButton = nullptr;
  TSe_Button* TerritoryButton = nullptr;
  TSe_Button* BattleInfoButton = nullptr;
  // Page 7.
  TSe_panel* BoardPanel = nullptr;
  TMR_BoardList* BoardList = nullptr;
  TSe_ScrollButton* BoardScroll = nullptr;
  std::array<TLH_HumHead*, 3> BoardHeads{};
  std::array<TSe_Memo*, 3> BoardMemos{};
  TSe_panel* BoardEditPanel = nullptr;
  TSe_Memo* BoardEditor = nullptr;
  TSe_Button* PostButton = nullptr;
  TSe_Button* DeletePostButton = nullptr;
  // Page 8: the emblem editor.
  TMR_EnsignPage* EnsignPage = nullptr;
  // Page 2: the office holders' names.
  std::string LeaderName, ViceName;
  std::array<std::string, 2> GuardNames;
  std::array<std::string, 4> AdviserNames, MerchantNames;

 private:
  // A nine-slice picture cut from the whole picture at the given margins, stretched to W x H.
  static void SetupNineSlice(TSe_panel& Panel, const std::string& Picture, int32_t X, int32_t Y, int32_t W,
                             int32_t H, int32_t Margin);
  void BuildFrame();
  void BuildOverview();
  void BuildMembers();
  void BuildFacilities();
  void ShowFacilityControls();
  void PaintFacilities();
  void PaintStrength();
  // The facility of the marked row (1..6), 0 without one.
  int MarkedFacility() const;
  void BuildSkills();
  void ShowSkillControls();
  void PaintSkills();
  // The slot of the marked row's skill, 0 without one.
  int MarkedSkillSlot() const;
  void BuildWar();
  void ShowWarControls();
  void PaintWar();
  // The army of the marked relation row and its name; 0 without one.
  uint32_t MarkedRelationArmy(std::string& Name) const;
  void BuildBoard();
  void WarNews(uint8_t K, const std::string& Other);
  void ConditionWarning(uint8_t K, const std::string& Ally);
  void RecommendAnnounced(int32_t Recommender, double When);
  void RecommendOutcome(int32_t Vetoer);
  void ClearRecommendation();
  void ShowBoardControls();
  void HidePageControls();
  void ShowOverviewControls();
  void ShowMemberControls();
  void PaintHeader();
  void PaintOverview();
  void PaintCamp();
  void PaintOffices();
  // Text at a point of the window in the army windows' colours.
  void Text(int32_t X, int32_t Y, const std::string& Big5, uint32_t Color = kTextColor);
  // A number right-aligned by 8 px per character to the left of X.
  void Number(int32_t X, int32_t Y, int64_t Value);
  // The member of the marked row into SelectedMemberId; false (nothing to do) for none, 0 or the
  // local player.
  bool TakeMarkedMember();
  void Confirm(const std::string& Text, std::function<void()> OnOk, bool PlayerSpeaks = false);

  static constexpr uint32_t kTextColor = 9562356;
  static constexpr uint32_t kOutline = 1978176;
  std::vector<TSe_GrBasic*> pageControls_;
};

inline std::unique_ptr<TMR_ArmyForm> MR_ArmyForm;
