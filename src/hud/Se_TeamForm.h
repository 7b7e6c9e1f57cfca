#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "widgets/LH_Form.h"
#include "widgets/Se_FixedButton.h"

class TCL_StarLight;
class TFollowNpc;
class TSe_Button;
class TSe_Editor;
class TSe_HInputDevice;
class TSe_panel;

// What the roster reaches beyond the HUD. Empty hooks: the window is not there (not visible, no
// souls, no text).
struct TTeamFormHooks {
  std::function<bool()> PartyRoomVisible;
  std::function<bool()> ExpSlotVisible;
  // The kill-count experience window: hides it when shown (true), else false.
  std::function<bool()> HideFosterWindow;
  std::function<void()> ShowMemoir;
  std::function<int32_t(int32_t GeneralId)> FightSoulCount;
  std::function<std::string(int32_t Number)> GameText;
  std::function<int32_t()> SceneKind;
  std::function<bool()> EventBusy;
  // 19/6: the general in the slot fell in the city war.
  std::function<bool(int32_t Slot)> FallenInCityWar;
  // The general is offered in a confirmed trade.
  std::function<bool(int32_t GeneralId)> InConfirmedTrade;
};
inline TTeamFormHooks TeamFormHooks;

// A roster row button: it takes the mouse only while input is enabled and stays pressed while
// latched.
class TSe_TeamBtn : public TSe_FixedButton {
 public:
  explicit TSe_TeamBtn(TSe_GrBasic* Parent = nullptr) : TSe_FixedButton(Parent) {}
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void Render(TSe_HInputDevice& Input) override;
  void SetPictureName(const std::string& Name);

  uint8_t InputEnabled = 1;
};

// The generals roster: the player's generals with fight, dismiss and rename (19/1, 19/2, 15/2,
// 15/6), the kill-count experience request (15/11), and the party with the leader's strategist,
// leader and kick actions (13/4, 13/5, 13/6, 13/9, 13/10).
class TSe_TeamForm : public TLH_Form {
 public:
  static constexpr int32_t kWidth = 411, kHeight = 539;
  static constexpr uint8_t kNoRename = 255;

  TSe_TeamForm();
  ~TSe_TeamForm() override;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;

  void RefreshRoster();
  void ToggleFighting(int32_t Pos);
  void EndOwnCommand();
  void DismissGeneral(int32_t J);
  void ConfirmDismiss();
  void StartRename(int32_t Row);
  void CommitRename();
  void SelectMember(int32_t Tag);
  void ToggleStrategist(int32_t Tag);
  void HandOverLeader();
  void ChangeLeaderConfirmed();
  void KickMember(int32_t J);
  void KickConfirmed();
  void LeaveParty();
  void FosterButton();
  static bool CheckCapacityItem(int32_t Slot);
  // The general capacity, at most 4.
  static int32_t Capacity();

  std::array<TSe_Editor*, 5> NameEditors{};  // 1..4
  TSe_Editor* PlayerName = nullptr;
  std::array<TSe_TeamBtn*, 13> RowButtons{};
  std::array<uint8_t, 9> RowLatches{};  // 1..8
  std::array<TCL_StarLight*, 5> Stars{};
  std::array<TSe_Button*, 5> KickButtons{};  // 1..4
  std::array<TSe_panel*, 9> BindIcons{};     // 5..8
  TSe_Button* LeaderButton = nullptr;
  TSe_Button* StrategistButton = nullptr;
  TSe_Button* MemberButton = nullptr;
  TSe_Button* Foster = nullptr;
  TSe_Button* Story = nullptr;
  int32_t TargetId = 0;
  uint8_t TargetSlot = 0;
  int32_t MemberId = 0;
  std::array<int32_t, 4> ShownMembers{};
  uint8_t RenameRow = kNoRename;
  std::string RenameText;
  int32_t SelectedMember = 0;
  int32_t NewLeaderId = 0;
  uint8_t FightingRow = 0;

 private:
  void RefreshGenerals();
  void RefreshParty();
  void LayOutActions(int32_t Row);
  void DrawGeneralRows(int32_t AX, int32_t AY);
  void DrawPartyRows(int32_t AX, int32_t AY, TSe_HInputDevice& Input);
  void DrawHoverHint(TSe_HInputDevice& Input);
  TFollowNpc* GeneralOfOrder(int32_t Order, int32_t* Slot = nullptr) const;
  void RestoreName();

  int32_t occupation_ = -1, fan_ = -1, leader_ = -1, shade_ = -1;
};

inline std::unique_ptr<TSe_TeamForm> Se_TeamForm;
