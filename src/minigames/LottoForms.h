#pragma once
#include <memory>

#include "minigames/RulesWindow.h"
#include "widgets/Se_Form.h"

class TSe_Button;

// The lottery's buttons: clear, random pick, buy, rules and leave.
class TLottoMain : public TSe_Form {
 public:
  TLottoMain();
  void Hide() override;
  void Paint() override;
  // The buy button's checks, then the ticket.
  void Bet();

  TSe_Button* ClearButton = nullptr;
  TSe_Button* RandomButton = nullptr;
  TSe_Button* BetButton = nullptr;
  TSe_Button* HelpButton = nullptr;
  TSe_Button* ExitButton = nullptr;
};

// The lottery's rules.
class TMR_LottoHelp : public TTableRulesForm {
 public:
  TMR_LottoHelp();
};

// The draw machine's window: its leave button.
class TLottoMachineMain : public TSe_Form {
 public:
  TLottoMachineMain();
  void Hide() override;
  void Paint() override;

  TSe_Button* ExitButton = nullptr;
};

inline std::unique_ptr<TLottoMain> LottoMain;
inline std::unique_ptr<TMR_LottoHelp> MR_LottoHelp;
inline std::unique_ptr<TLottoMachineMain> LottoMachineMain;
