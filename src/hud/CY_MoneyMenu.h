#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "widgets/LH_Form.h"

class TSe_Editor;
class TSe_FixedButton;

// What the money hub needs of windows and states other parts own; the shell wires them. An empty
// hook answers "no" (0) or does nothing.
struct TMoneyMenuHooks {
  std::function<uint16_t()> FeatureLevel;  // the services' minimum level
  std::function<bool()> InTableGame;
  std::function<bool()> Gathering;
  std::function<bool()> Riding;
  std::function<bool()> MagicBeanInUse;
  // Trade cursor: 9 item trade, 10 general trade.
  std::function<void(uint8_t Mode)> SetTradeCursor;
  // Shows or hides the window behind a hub button (its picture name).
  std::function<void(const std::string& Button)> ToggleService;
  std::function<void()> ClearHubAttention;
};
inline TMoneyMenuHooks MoneyMenuHooks;

// The hub "聚寶閣": the buttons of the money services and the player's money.
class TCY_MoneyMenu : public TLH_Form {
 public:
  enum Button : int {
    kTradeNpc, kTradeThing, kMall, kEqUpgrade, kStall, kLotto, kNpcUpgrade, kWardrobe, kStallFNpc,
    kGather, kSlot, kPokeHole, kAuction, kExpSlot, kButtons
  };

  TCY_MoneyMenu();

  void Show() override;
  void Paint() override;
  void OpenStall();
  static bool HasLifeSkill();
  // Feature switch 5: the gathering button shows and the slot machine sits below it.
  void ApplyGatherSwitch(bool on);
  void RunButton(int button);

  std::array<TSe_FixedButton*, kButtons> Buttons{};
  TSe_FixedButton* BottomCloseButton = nullptr;
  TSe_Editor* MoneyBox = nullptr;

 private:
  bool RefuseBelowLevel() const;
  void StartTradeCursor(uint8_t mode);
  int32_t titlePicture_ = -1;
};

inline std::unique_ptr<TCY_MoneyMenu> CY_MoneyMenu;

// The amount dialog: an amount box with up and down arrows, OK (drop money) and Cancel. The dice
// games' stake dialogs rebind OK.
class TCY_ThrowMoenyMenu : public TSe_Form {
 public:
  TCY_ThrowMoenyMenu();

  void Show() override;
  void Paint() override;
  void AmountUp();
  void AmountDown();
  void Toggle();
  // OK: an amount of at least 10 that the money covers is dropped (23/16) and the dialog hides.
  void DropMoney();

  TSe_Editor* AmountBox = nullptr;
  TSe_FixedButton* OkButton = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  TSe_FixedButton* UpButton = nullptr;
  TSe_FixedButton* DownButton = nullptr;
};

inline std::unique_ptr<TCY_ThrowMoenyMenu> CY_ThrowMoenyMenu;
