#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/LH_Form.h"

class TLH_ItemImage;
class TLH_RoleImage;
class TSe_Button;
class TSe_FixedButton;
class TSe_Memo;
class TSe_ScrollButton;
class TSM_SkillBtn;
struct RD_PassMission;

// The running pass and its period as the server last told them (95/4); 0 = none.
inline uint32_t PassId = 0;
inline uint8_t PassPeriod = 0;

// 95/x from the server, from the sub-code byte on.
void RevRedeem(std::string_view Payload);
// The status panel's pass button.
void OpenPassWindow();
// The role-counter handler, for each changed counter.
void PassCounterChanged(uint16_t CounterId);
// The feature switches: the pass (byte 50) or the purchase (byte 49) turned off.
void ApplyPassSwitch(uint8_t Byte, bool On);

// One reward slot of a level track: the bought track above, the free track below.
struct TPassIcon {
  void Create(TSe_GrBasic* Parent, int32_t NewX, int32_t NewY, bool NewBoughtTrack);
  void Clear();
  void TakeOut();
  void PaintOverlay(int32_t WindowX, int32_t WindowY) const;

  int32_t X = 0, Y = 0;
  TLH_ItemImage* Icon = nullptr;
  TSe_Button* TakeOutButton = nullptr;
  bool Locked = false;
  uint16_t TakenFlag = 0;
  uint8_t RewardLevel = 0;
  bool BoughtTrack = false;
  int State = 0;  // 0 none, 1 claimable, 2 taken
  bool Used = false;
};

// The showcase reward: a general, a costume set on a copy of the player, or one item.
class TPassView {
 public:
  void Create(TSe_GrBasic* Parent);
  void Load();
  void HideAll();
  void Paint(int32_t WindowX, int32_t WindowY) const;
  void Turn(int Step);
  void ToggleRiding();
  // On: the copy mounts the showcase's mount (when it names a horse); off: it stands. The facing
  // stays.
  void Ride(bool On);

  uint8_t Kind = 0;
  TLH_RoleImage* Figure = nullptr;
  std::array<TLH_ItemImage*, 8> Items{};
  std::array<TSM_SkillBtn*, 7> Skills{};
  TLH_ItemImage* Single = nullptr;
  TSe_Button* RotateLeft = nullptr;
  TSe_Button* RotateRight = nullptr;
  TSe_Button* Riding = nullptr;
  bool Shown = false;
  bool Rides = false;
  uint16_t Mount = 0;

 private:
  void Face(uint8_t Action, uint8_t Facing);
};

// One mission row of page 2.
struct TPassMission {
  void Create(TSe_GrBasic* Parent, int32_t NewX, int32_t NewY);
  void Clear();
  void Fill(const RD_PassMission& Mission);
  void TakeOut();
  void Paint(int32_t WindowX, int32_t WindowY) const;

  int32_t X = 0, Y = 0;
  bool Filled = false;
  bool InUse = false;
  TSe_Memo* Memo = nullptr;
  std::array<TLH_ItemImage*, 3> Icons{};
  TSe_Button* TakeOutButton = nullptr;
  int State = 0;  // 0 in progress, 1 claimable, 2 taken
  std::string Title;
  int32_t MissionNo = 0;
  uint16_t DoneFlag = 0;
  int32_t CounterId = 0;
  int32_t Target = 0;
};

// One step of the period's score track.
struct TPMScoreObj {
  void Create(TSe_GrBasic* Parent, int32_t NewX);
  void Clear();
  void TakeOut();

  int32_t X = 0, Y = 105;
  bool Used = false;
  TLH_ItemImage* Icon = nullptr;
  TSe_Button* TakeOutButton = nullptr;
  int State = -1;
  int32_t Target = 0;
  int32_t CounterId = 0;
  int32_t MissionNo = 0;
  uint16_t DoneFlag = 0;
};

// The season pass window: page 1 the level tracks and the showcase, page 2 the period's missions
// and score track.
class TPassDocUI : public TLH_Form {
 public:
  static constexpr int kColumns = 5;
  static constexpr int kRows = 8;
  static constexpr int kSteps = 9;

  TPassDocUI();
  void Show() override;
  void Hide() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;

  void ShowPage(int NewPage);
  void TurnPage(int Direction);  // 1 back, 2 forward
  void RefreshRewards();
  // False (level 1, rest 0) while the points counter is unknown or no levels are loaded.
  bool PassLevel(uint8_t& Level, uint16_t& Rest) const;
  void LoadMissions();
  void FillMissionRows();
  void LoadScoreSteps();
  void ClearMissions();
  void ClearScoreSteps();
  // The bar segments of the score track for a score value.
  int32_t ScoreSegments(uint32_t Value) const;
  void LoadAdvertisement(const std::string& Folder);

  int Page = 1;
  int RewardPage = 1;
  int Pages = 0;
  bool Bought = false;
  uint16_t PointsCounter = 0;
  uint16_t ScoreCounter = 0;
  uint8_t ShowcaseNumber = 0;
  std::vector<const RD_PassMission*> MissionList;

  std::array<TSe_FixedButton*, 2> Tabs{};
  TSe_Button* BuyButton = nullptr;
  TSe_Button* RulesButton = nullptr;
  std::array<TSe_Button*, 2> PageArrows{};
  std::array<TPassIcon, kColumns> BoughtSlots{};
  std::array<TPassIcon, kColumns> FreeSlots{};
  std::array<TLH_ItemImage*, 2> Gifts{};
  std::array<TLH_ItemImage*, 2> Showcase{};
  TSe_Memo* Advert = nullptr;
  TPassView View;
  std::array<TPassMission, kRows> Rows{};
  std::array<TPMScoreObj, kSteps> Steps{};
  TSe_ScrollButton* MissionBar = nullptr;
  std::array<TSe_Button*, 2> MissionArrows{};
  std::string ProgramFolder;

 private:
  void HidePages();
  void PaintPage1(int32_t X, int32_t Y);
  void PaintPage2(int32_t X, int32_t Y);
  void PaintScoreTrack(int32_t X, int32_t Y);
  void PaintSeasonTime(int32_t X, int32_t Y);
  void PaintPeriodTime(int32_t X, int32_t Y);
  int32_t filledFrom_ = -1;
};

inline std::unique_ptr<TPassDocUI> PassDocUI;
