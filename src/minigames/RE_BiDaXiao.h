#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class TLight;

// The big/small dice game (kind 1): the player stakes 10 to 1000 on big or small, the server rolls
// (58/1) and the cup, dice and chips play the round out; the money is booked as a server message.
class TRE_BiDaXiao {
 public:
  enum : uint8_t {
    kReset = 0,
    kBetting = 1,
    kOpen = 4,
    kCupUp = 5,
    kAnnounce = 6,
    kVerdict = 7,
    kCupDown = 9,
    kLeaving = 11,
    kCountDown = 12
  };
  static constexpr int32_t kCupLeft = 337;
  static constexpr int32_t kCupRest = 245;

  TRE_BiDaXiao();
  virtual ~TRE_BiDaXiao();
  virtual void Start();

  void Tick();
  void Draw();
  // A stake the table takes; otherwise the reason shows and the result is false.
  bool CheckStake(int64_t Amount) const;
  // The big (1) and small (2) buttons.
  void ChooseSide(uint8_t NewSide);
  void Leave();
  void OpenStakeDialog();
  void HandleResult(std::string_view Payload);
  // Chips drawn for an amount: 1 for 10..99 up to 5 for 1000.
  static int ChipCount(int64_t Amount);

  uint8_t Side = 0;
  uint8_t Won = 0;
  uint8_t Active = 0;
  int32_t Cash = 0;
  int32_t Stake = 0;
  int32_t Shown = 0;
  int32_t ShownStep = 0;
  int32_t Prize = 0;
  int32_t CupPic = -1, CupX = kCupLeft, CupY = 0;
  int32_t Backdrop = -1;
  int32_t ChipPic = -1;
  std::array<int32_t, 6> ChipX{}, ChipY{};  // 1..5
  uint8_t State = kReset;
  uint8_t FirstFrame = 1;
  uint8_t BetSent = 0;
  uint32_t StateClock = 0, StepClock = 0;
  std::array<uint8_t, 3> Dice{};
  int32_t DiceSum = 0;
  std::array<std::unique_ptr<TLight>, 3> DieSprite;
  std::array<uint8_t, 3> DieStep{};
  std::array<bool, 3> FaceShown{};  // the result's face holds the die still

 private:
  void SetState(uint8_t NewState);
  void RunState();
  void RollDice();
  void SpreadDice();
  void ThrowDie(size_t I);
  void OrderDice();
  void DrawChips() const;
  void DrawHighlight() const;
  void BookPrize();
  int32_t CupHeight() const;
};

inline std::unique_ptr<TRE_BiDaXiao> RE_BiDaXiao;
