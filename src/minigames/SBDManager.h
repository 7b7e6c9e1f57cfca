#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "minigames/SportManage.h"

class TLight;

// The three-dice duel against the house (kind 2): the player throws (59/1), the server sends the
// turn (59/1), each side's dice with their point (59/2) and the result (59/3).
class TSBDManager : public TBaseSport {
 public:
  struct TThrow {
    std::array<int32_t, 3> Dice{};
    int32_t Point = 0;  // 1..6, 7 a triple, 0 none
  };
  enum : uint8_t { kHouse = 1, kPlayer = 2 };

  TSBDManager();
  ~TSBDManager() override;

  void Tick();
  void Draw();
  void SetTurn(std::string_view Payload);
  void HandleThrow(std::string_view Payload);
  void HandleResult(std::string_view Payload);
  // The throw button.
  void Throw();
  // The leave button.
  void Leave();
  void ToggleStakeDialog();

  int32_t Backdrop = -1;
  std::array<int32_t, 4> ChipPics{};  // 1..3
  int32_t FacePic = -1;
  uint8_t Result = 0;
  int32_t ResultAmount = 0;
  int32_t Stake = 0;
  int32_t Cash = 0;
  std::array<std::unique_ptr<TLight>, 3> DieSprite;
  std::array<uint8_t, 3> DieStep{};
  std::array<TThrow, 3> Throws{};  // 1 house, 2 player
  uint8_t Turn = kPlayer;
  uint8_t ShownSide = kPlayer;
  uint8_t Busy = 0;
  uint8_t ShowPlayerDice = 0;
  double LetterScale = 0;
  struct TPoint2 {
    int32_t X, Y;
  };
  std::array<TPoint2, 3> DieBase{{{415, 268}, {390, 303}, {440, 310}}};
  std::array<TPoint2, 3> DieTarget{};
  uint8_t Spread = 40;

 private:
  void AnimateDice();
  void DrawChips() const;
  void DrawPlayerDice() const;
  void DrawResultWords();
  void ShowThrowButton(bool Shown) const;
  TPoint2 Around(size_t I) const;
};

inline std::unique_ptr<TSBDManager> SBDManager;
