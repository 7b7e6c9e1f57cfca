#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "widgets/EnergyBar.h"
#include "widgets/Se_Form.h"

class TFollowNpc;
class TLH_HumHead;
class TSe_Button;
class TSe_Editor;
class TSe_Memo;
class TSe_panel;

// What the kill-count window reads beyond the player: the kills that fill a general's level, the
// fight state and the two notice channels. Empty hooks: no kills per level, not in a fight, no text.
struct TExtExpHooks {
  std::function<int64_t(int32_t Level)> LevelKills;
  std::function<bool()> InFight;
  std::function<void(const std::string& Text, int32_t Ms)> MessageBox;
  std::function<void(const std::string& Text)> RisingNotice;
  std::function<void(uint8_t Family, uint8_t Sub)> Send;
};
inline TExtExpHooks ExtExpHooks;

// Gives kills from the team kill count or the kill reserve to a companion general, where they turn
// into general experience; previews the level the general would reach.
class TCL_FNpcExtExpForm : public TSe_Form {
 public:
  static constexpr int32_t kWidth = 383, kHeight = 406;
  static constexpr int32_t kReserveCap = 9999999;

  TCL_FNpcExtExpForm();
  ~TCL_FNpcExtExpForm() override;

  void Show() override;
  void Paint() override;

  void SelectGeneral(int32_t Order);
  void PreviousGeneral();
  void NextGeneral();
  void GiveFromTeam();
  void GiveFromReserve();
  // The player's kill values changed: the two amount editors follow.
  void SetAmounts(uint32_t Team, bool WithReserve, uint32_t Reserve);

  // One level's step of kills into experience.
  void SpendOnLevel(int32_t Level, int64_t& Kills, int64_t& Experience) const;
  // The level the kills would bring the shown general to; 0 when none is finished with kills left.
  int32_t PreviewLevel(int64_t Kills) const;
  // "LV %d" with " => %d" when the typed amount (1..Store) finishes a level.
  std::string PreviewLine(const std::string& Typed, int64_t Store) const;

  uint8_t GeneralOrder = 0;
  TFollowNpc* General = nullptr;
  uint16_t TeamAmount = 0;
  int32_t ReserveAmount = 0;
  TEnergyBar ExpBar;
  TEnergyBar TeamBar;
  TLH_HumHead* Portrait = nullptr;
  TSe_panel* BindIcon = nullptr;
  TSe_Editor* TeamEditor = nullptr;
  TSe_Editor* ReserveDisplay = nullptr;
  TSe_Editor* ReserveEditor = nullptr;
  TSe_Button* TeamOk = nullptr;
  TSe_Button* ReserveOk = nullptr;
  TSe_Button* PreviousButton = nullptr;
  TSe_Button* NextButton = nullptr;
  TSe_Memo* Explanation = nullptr;

 private:
  bool CanGive() const;
  int64_t Kills(int32_t Level) const;
  void RefreshBars();
};

inline std::unique_ptr<TCL_FNpcExtExpForm> CL_FNpcExtExpForm;
