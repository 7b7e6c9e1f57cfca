#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "widgets/LH_Form.h"

class TSe_Button;
class TSe_FixedButton;

// Whether team, friend, army and trade requests are put to the player as questions (flag set) or
// declined at once (flag clear).
class TSM_ConfirmForm : public TLH_Form {
 public:
  enum : int { kTeam = 1, kFriend = 2, kArmy = 3, kTrade = 4 };

  TSM_ConfirmForm();

  void Show() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void ToggleAsk(int tag);
  void LoadFromSettings(bool team, bool friends, bool army, bool trade);
  bool Asks(int kind) const { return kind >= 1 && kind <= 4 && Flags[size_t(kind)] != 0; }

  std::array<uint8_t, 5> Flags{0, 1, 1, 1, 1};  // 1..4
  std::array<TSe_FixedButton*, 5> Checks{};     // 1..4
  TSe_Button* BottomCloseButton = nullptr;
};

inline std::unique_ptr<TSM_ConfirmForm> SM_ConfirmForm;
