#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "hud/CY_MoneyMenu.h"
#include "widgets/Se_Form.h"

class TSe_Button;
class TSe_Memo;

// The dice table: rules and leave buttons, the stake button over the second plate, the big and
// small areas, and three plates (the count-down amount, the stake, the money).
class TRE_BackGround : public TSe_Form {
 public:
  TRE_BackGround();
  void Paint() override;
  // The table stays where the game lays it out, however large it is.
  void Render(TSe_HInputDevice& Input) override;
  // The plates' left edges and top, from the surface size.
  int32_t PlateX(int Plate) const;
  int32_t PlateY() const;

  TSe_Button* ReadmeButton = nullptr;
  TSe_Button* LeaveButton = nullptr;
  TSe_Button* StakeButton = nullptr;
  TSe_Button* BigButton = nullptr;
  TSe_Button* SmallButton = nullptr;
  int32_t PlatePic = -1;
  std::array<int32_t, 5> IconPics{};  // 1..4
  bool PicturesLooked = false;
};

// The dice game's stake dialog: steps of 10, the last stake remembered.
class TRE_Bet : public TCY_ThrowMoenyMenu {
 public:
  TRE_Bet();
  virtual void Release();
  virtual void StepUp();
  virtual void StepDown();
  virtual void Confirm();
  virtual void Cancel();
  void Show() override;

  uint16_t Step = 10;
  int32_t LastStake = 0;
};

// A scrolling text window at the right of the surface.
class TRE_Readme : public TSe_Form {
 public:
  TRE_Readme();
  virtual void Release();

  TSe_Memo* Memo = nullptr;
};

// The dice game's rules.
class TRE_BiDaXiaoHelp : public TRE_Readme {
 public:
  TRE_BiDaXiaoHelp();
};

inline std::unique_ptr<TRE_BackGround> RE_BackGround;
inline std::unique_ptr<TRE_Bet> RE_Bet;
inline std::unique_ptr<TRE_BiDaXiaoHelp> RE_BiDaXiaoHelp;
