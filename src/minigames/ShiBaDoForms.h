#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "hud/CY_MoneyMenu.h"
#include "minigames/RulesWindow.h"
#include "widgets/Se_Form.h"

class TSe_Button;

// The three-dice table: rules, leave, the throw button, the stake button and three plates (the
// result amount, the stake, the money).
class TShiBaDoMain : public TSe_Form {
 public:
  TShiBaDoMain();
  void Show() override;
  void Paint() override;
  // The table stays where the game lays it out, however large the surface is.
  void Render(TSe_HInputDevice& Input) override;

  TSe_Button* ReadmeButton = nullptr;
  TSe_Button* LeaveButton = nullptr;
  TSe_Button* ThrowButton = nullptr;
  TSe_Button* StakeButton = nullptr;
  std::array<int32_t, 5> PriceIcons{};  // 1..4
  int32_t PlatePic = -1;
  bool PicturesLooked = false;
};

// The three-dice stake dialog: 100 to 10000.
class TStakesMoeny : public TCY_ThrowMoenyMenu {
 public:
  TStakesMoeny();
  void Show() override;
  void Confirm();
};

// The three-dice game's rules.
class TMR_ShiBaDouHelp : public TTableRulesForm {
 public:
  TMR_ShiBaDouHelp();
  void ToggleVisible() override;
};

inline std::unique_ptr<TShiBaDoMain> ShiBaDoMain;
inline std::unique_ptr<TStakesMoeny> StakesMoeny;
inline std::unique_ptr<TMR_ShiBaDouHelp> MR_ShiBaDouHelp;
