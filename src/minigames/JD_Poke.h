#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Form.h"

class TLH_ItemImage;
class TSe_panel;

// One hole of the poke board; an opened hole shows the hole picture over the button.
class TJD_PokeButton : public TSe_FixedButton {
 public:
  explicit TJD_PokeButton(TSe_GrBasic* Parent) : TSe_FixedButton(Parent) {}
  void Paint() override;
  bool Opened = false;
};

// The poke game "戳戳樂": 24 paper boxes of 25 holes. The player pokes a hole with lucky fingers and
// the server reveals the prize behind it; the client keeps which holes are open and moves between
// the boxes with a short animation. Talks to the server with family 88 and reuses the coin games'
// hooks (SlotHooks).
class TJD_PokeForm : public TSe_Form {
 public:
  static constexpr int32_t kBoxes = 24, kHoles = 25, kPrizes = 6;
  static constexpr uint32_t kMoveMs = 300;
  enum : uint8_t { kClosed = 0, kSent = 1, kOpen = 2 };
  struct TPrize {
    uint16_t Id = 0;
    uint8_t Count = 0;
  };

  TJD_PokeForm();

  void Show() override;
  void Hide() override;
  void Reset();
  void Render(TSe_HInputDevice& Input) override;

  void Poke(int32_t Hole);
  // Kind 0 is the change-box button, 1..4 the arrows left-up, right-up, right-down, left-down.
  void MoveBox(int32_t Kind);
  void RandomBox() { MoveBox(0); }
  void ToggleDouble();
  void CountPrizeItem();
  // The box an arrow leads to from Box; the grid is four wide and six high and wraps both ways.
  static int32_t NextBox(int32_t Box, int32_t Kind);
  static const char* BoxPicture(int32_t Box);
  // The box-change animation at the time Now (ms); the drawing is the render's.
  void StepMove(uint32_t Now);

  // Family 88, each from the sub-code byte on.
  void SetPrizes(std::string_view Payload);
  void PokeResult(std::string_view Payload);
  void ServerNotice(std::string_view Payload);
  void SetFingers(std::string_view Payload);
  void SetDoublePrizes(std::string_view Payload);
  void GrandPrizeReset(std::string_view Payload);

  uint8_t& HoleState(int32_t Box, int32_t Hole) { return HoleStates[size_t(Box - 1)][size_t(Hole - 1)]; }

  int32_t Box = 1;
  std::array<std::array<uint8_t, kHoles>, kBoxes> HoleStates{};
  uint16_t Fingers = 0;
  bool DoubleOn = false, DoublePrizes = false, Moving = false, PrizeUpdated = false;
  bool HelpOnShow = true;
  bool MoveStarted = false;
  uint32_t MoveStart = 0;
  uint8_t PokeBox = 0, PokeHole = 0, PokeStake = 1, NeedSlots = 0;
  bool PrizePending = false;
  uint8_t PrizeItemsSeen = 0, PrizeItemsExpected = 0;
  std::array<TPrize, kPrizes + 1> Prizes{};  // ranks 1..6
  std::array<TLH_ItemImage*, kPrizes + 1> PrizeIcons{};
  std::array<TJD_PokeButton*, kHoles + 1> Holes{};
  TSe_panel* Board = nullptr;
  TSe_FixedButton* DoubleButton = nullptr;

 private:
  void FullReset();
  void CloseAllBoxes();
  void ShowBox(int32_t NewBox);
  void PaintTexts(int32_t X, int32_t Y) const;
};

inline std::unique_ptr<TJD_PokeForm> JD_PokeForm;
