#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "tables/CalcCharacter.h"
#include "widgets/Se_Form.h"

class TCL_StarLight;
class TFollowNpc;
class THuman;
class TLH_AnimateButton;
class TLH_HumHead;
class TLight;
class TSe_Button;
class TSe_FixedButton;
class TSe_HInputDevice;

// The windows and facts the status window reaches beyond the HUD. Empty hooks: the window is not
// there (nothing opens), no army, the achievements button stays hidden.
struct TStatusFormHooks {
  // The equipment window and the skill book beside the status window, for the shown number.
  std::function<void(int32_t X, int32_t Y, uint8_t Shown)> ShowEquipWindow;
  std::function<void(int32_t X, int32_t Y, uint8_t Shown)> ShowSkillWindow;
  // The shown number of the visible equipment window, -1 when it is hidden.
  std::function<int32_t()> EquipWindowShown;
  std::function<void()> ToggleCouple;
  std::function<void()> ToggleAchievements;
  std::function<void(TFollowNpc& General)> ShowBreakthrough;
  std::function<void(int32_t X, int32_t Y)> ToggleAttributeSummary;
  // Feature switch 25 of the server's switch block.
  std::function<bool()> AchievementsOn;
  std::function<std::string()> OwnArmyName;
  // The general id of the fighter acting in a running fight, -1 when none acts.
  std::function<int32_t()> ActingFighterId;
};
inline TStatusFormHooks StatusFormHooks;

// The values one status-window row shows.
struct TStatusValue {
  std::string Text;
  bool Red = false;
};

// The effect tables the window shows for one character: equipment, bonus and the temporary table
// (buffs and fight statuses).
struct TShownTables {
  TEffectTable Equip{};
  TEffectTable Bonus{};
  TEffectTable Temporary{};
};

// The character status window: the player or one of his generals, six attributes with a point
// allocation on a working copy (8/3, 8/4), twelve derived values, vitals and a score.
class TSe_StatusInfoForm : public TSe_Form {
 public:
  static constexpr int32_t kWidth = 352, kHeight = 542;
  // Button i = 1..6 raises this attribute code.
  static constexpr std::array<uint8_t, 7> kButtonCodes{0, 28, 31, 30, 27, 32, 29};

  TSe_StatusInfoForm();
  ~TSe_StatusInfoForm() override;

  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void Show() override;
  void Hide() override;

  void SelectCharacter(uint8_t N);
  void SelectTab(int32_t Tab);
  void NextGeneral();
  void PrevGeneral();
  void AllocatePoint(int32_t I);
  void ConfirmPoints();
  void CancelPoints();
  void ShowEquipWindow();
  void ShowSkillWindow();
  void ShowUpgradeWindow();
  void UpdateBreakthroughButton(int32_t Slot);
  // 31/12: the inn's chosen general becomes the shown character.
  void ShowInnGeneral(int32_t Slot);
  // The status-button places of feature byte 25.
  void PlaceButton(const std::string& Picture, int32_t X, int32_t Y);

  // The score of one 49-byte item record.
  static uint16_t EquipScore(const uint8_t* Record);
  // Job + 1, birthplace and element of a character as the window reads them.
  static uint8_t JobOf(const THuman& Character);
  static uint8_t BirthplaceOf(const THuman& Character);
  static uint8_t ElementOf(const THuman& Character);
  // The tables shown for a character (the player's come from the local player object).
  static void FillShownTables(const THuman& Character, TShownTables& Tables);
  // The twelve derived values: [0..5] the physical column, [6..11] the magic column (the first
  // magic row, fatigue or feeding, is not among them and stays empty).
  static std::array<TStatusValue, 12> DerivedValues(const THuman& Character, const TShownTables& Tables);
  // "%3d(+%-3d)", or "%3d(%-4d)" with a negative equipment value.
  static std::string AttributeRow(int32_t Value, int32_t Equip);
  // The row as drawn: the padding before ")" dropped, so the bracket stays in its field left of the
  // plus button.
  static std::string AttributeText(int32_t Value, int32_t Equip);
  static int32_t Score(const THuman& Character);

  // A new local player replaced the one shown (the reset to the login): it shows the new one, and
  // no general of the old one is remembered.
  void ForgetCharacter();
  const THuman* ShownCharacter() const { return shown_; }
  bool Pending() const { return pending_; }
  THuman* WorkingCopy() const { return copy_.get(); }
  THuman& PreviewFigure() const { return *preview_; }

  uint8_t ShownNumber = 0;
  uint8_t RememberedGeneral = 1;
  std::string AllocationPayload;
  std::array<TSe_Button*, 2> Tabs{};
  TLH_HumHead* Portrait = nullptr;
  std::array<TSe_FixedButton*, 7> PlusButtons{};  // 1..6
  TSe_FixedButton* LeftArrow = nullptr;
  TSe_FixedButton* RightArrow = nullptr;
  TSe_FixedButton* SkillButton = nullptr;
  TSe_FixedButton* EquipButton = nullptr;
  TSe_FixedButton* CoupleButton = nullptr;
  TSe_FixedButton* EffortButton = nullptr;
  TSe_FixedButton* UpgradeButton = nullptr;
  TLH_AnimateButton* BreakthroughButton = nullptr;
  TSe_FixedButton* OkButton = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  TSe_FixedButton* SummaryButton = nullptr;
  TSe_panel* ElementIcon = nullptr;
  TSe_panel* PetPicture = nullptr;
  TSe_panel* BindIcon = nullptr;
  TCL_StarLight* Stars = nullptr;
  std::unique_ptr<TLight> GradeLight;
  TShownTables Shown;

 private:
  void ShowThePlayer();
  bool ShowGeneral(uint8_t N);
  void DrawTexts(const THuman& Character);
  void DrawVitals(const THuman& Character, int32_t X, int32_t Y);
  void DrawGeneralExtras(const TFollowNpc& General, int32_t X, int32_t Y);
  void DrawPicture(int32_t Picture, int32_t X, int32_t Y);

  const THuman* shown_ = nullptr;
  std::unique_ptr<THuman> preview_;
  std::unique_ptr<THuman> copy_;
  bool pending_ = false;
  uint8_t shownElement_ = 0;
  int32_t eatPicture_ = -1, upgradePanel_ = -1, armyPanel_ = -1, scoreIcon_ = -1, intensionPanel_ = -1,
          onlinePanel_ = -1;
};

inline std::unique_ptr<TSe_StatusInfoForm> Se_StatusInfoForm;
