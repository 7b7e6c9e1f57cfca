#pragma once
#include <array>
#include <cstdint>

// The local player at the chess-piece table: seat, the last action, the hand and what the hand
// evaluation found. Pieces are colour × 10 + kind: colours 1 and 2; kinds 1 general, 2 advisor,
// 3 elephant, 4 chariot, 5 horse, 6 cannon, 7 soldier; 0 an empty slot.
class TRE_ZMChessPlayer {
 public:
  enum : uint8_t { kTake = 1, kWin = 2, kDraw = 3, kPass = 4, kDiscard = 5 };
  enum : uint8_t { kOffered = 1, kNotOffered = 2 };

  TRE_ZMChessPlayer();
  virtual ~TRE_ZMChessPlayer() = default;

  int32_t Seat = 0;
  uint8_t Action = 0;
  uint8_t DiscardSlot = 0;
  uint8_t Count = 0;
  uint8_t Acted = 0;
  std::array<uint8_t, 3> WinCodes{};     // the first non-zero: the hand wins
  std::array<uint8_t, 6> Hand{};         // 1..5
  std::array<uint8_t, 6> ActionState{};  // 1..5
};

// Fills Player's win codes for its hand (with four pieces the last discard is the fifth); all 0
// when the hand does not win. With four pieces and no discard the codes stay as they are.
void EvaluateHand(TRE_ZMChessPlayer& Player, uint8_t DiscardCount, uint8_t Seat, uint8_t WallCount,
                  uint8_t Dealer, uint8_t TurnSeat, uint8_t LastDiscard);
// The points of a win's codes: summed in order up to the first code 0 (or above 6).
int32_t CountPoints(const std::array<uint8_t, 3>& Codes);
// The seats that pay: 0 without a win, 3 for a self-drawn win, else the one discarder.
int32_t CountPayers(const std::array<uint8_t, 3>& Codes);
// Bubble sort of Data[First..Last].
void SortBytes(uint8_t* Data, int First, bool Ascending, int Last);
