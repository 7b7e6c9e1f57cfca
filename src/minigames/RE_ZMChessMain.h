#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "minigames/RE_ZMChessPlayer.h"

// The chess-piece table game of one room (table kinds 3, 7..11): the table model the server's
// family-60 messages fill, the actions the own hand allows, the win pages and the money each seat
// wins or loses. The board, waiting panel and result window show it.
class TRE_ZMChessMain {
 public:
  enum : uint8_t {
    kBefore = 0,
    kStart = 1,
    kDealing = 2,
    kPlaying = 3,
    kWon = 5,
    kNoWinner = 6,
    kRestart = 7,
    kViolation = 8,
    kDeal = 9
  };
  enum : uint8_t { kEffStart = 1, kEffSelfDrawn = 2, kEffLoser = 3, kEffNoWinner = 4, kEffWinOnDiscard = 5 };
  static constexpr int kSeats = 4, kHand = 5, kMaxDiscards = 34, kEffects = 7;
  static constexpr uint8_t kBack = 5;  // the hand button's piece code for a face-down piece

  struct TEffect {
    uint8_t Kind = 0;  // 0 free
    uint8_t Seat = 0;
    uint32_t Start = 0;  // 0: not started
    int32_t Duration = 0;
  };

  TRE_ZMChessMain();
  ~TRE_ZMChessMain();

  // Base stake of room 1..6; 0 outside.
  static int32_t RoomStake(int32_t Room);
  // 57/1: kind byte then room byte.
  void SetRoom(std::string_view Payload);

  void Click();
  void MouseDown(uint8_t Button, uint32_t Shift, int32_t X, int32_t Y);
  void MouseUp(uint8_t Button, uint32_t Shift, int32_t X, int32_t Y);
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y);
  void Tick();
  void Draw();

  void SendAction(uint8_t Action);
  // A click on hand slot Slot while the discard gate is open.
  void DiscardSlot(int Slot);
  uint8_t ScreenPosition(int Seat) const;
  static int32_t PerspectiveScale(int32_t Y);

  // 60/1, 60/2, 60/3, 60/4; the payload starts with the sub-code.
  void HandleOwn(std::string_view Payload);
  void HandleOthers(std::string_view Payload);
  void HandlePhase(std::string_view Payload);
  // The answer to a sign-up comes before any table is made, so it needs none.
  static void HandleSignUp(std::string_view Payload);

  void UpdateActions();
  void TurnChanged(uint8_t Seat);
  void SortHand();
  // Adds and fills a result page; Codes are read from Payload at CodesAt (another seat's win).
  void ShowWinPage(uint8_t Winner, uint8_t Loser, std::string_view Payload, size_t CodesAt);
  void ChargeLeaver(uint8_t Seat, int Page);
  void ShowSummary();
  // Books the own non-zero change as 26/1 or 26/2, then zeroes every change.
  void BookOwnChange();
  void Reset();
  void SoftReset();
  // Copies the own hand to the shown hand and the hand buttons.
  void ShowOwnHand();
  int OwnSeat() const { return Me->Seat; }
  bool SeatValid(int Seat) const { return Seat >= 1 && Seat <= kSeats; }
  void AddEffect(uint8_t Kind, uint8_t Seat, bool Started);

  uint8_t Phase = kBefore;
  uint32_t TurnClock = 0;
  int32_t TurnSeconds = -1;
  uint8_t WallCount = 32;
  uint8_t DiscardCount = 0;
  uint8_t TurnSeat = 0;
  std::unique_ptr<TRE_ZMChessPlayer> Me;
  uint8_t Dealer = 0;
  uint32_t WaveClock = 0;
  uint8_t WaveStep = 0;
  uint8_t PrevTurnSeat = 0;
  std::string ActionText;
  int32_t Stake = 0;
  uint8_t ResultPending = 0;
  uint32_t DealClock = 0;
  uint8_t MouseHeld = 0;
  uint8_t SeatedCount = 0;
  uint8_t ResultSound = 0;
  uint8_t DealSeat = 0;
  uint8_t DealtCount = 0;
  std::array<uint8_t, kMaxDiscards + 1> Discards{};
  std::array<int32_t, kSeats + 1> SeatId{};
  std::array<int32_t, kSeats + 1> SeatCash{};
  std::array<std::string, kSeats + 1> SeatName;
  std::array<uint8_t, kSeats + 1> HandCount{};
  std::array<uint8_t, kSeats + 1> SeatState{};
  std::array<int32_t, kSeats + 1> SeatChange{};
  std::array<std::array<uint8_t, kHand + 1>, kSeats + 1> SeatHand{};
  std::array<std::array<uint8_t, 3>, kSeats + 1> SeatWinCodes{};
  std::array<uint32_t, kSeats + 1> SeatTurnStamp{};
  uint8_t EffectCount = 0;
  std::array<TEffect, kEffects + 1> Effects{};
  uint8_t Waiting = 0;
  uint8_t WaitShown = 0;
  uint8_t Continuing = 0;

 private:
  void ReadCounts(std::string_view Payload, size_t At);
  void GameEnd(std::string_view Payload, size_t At);
  bool RecordsValid(std::string_view Payload, size_t At) const;
  void RevealHands(std::string_view Payload, size_t At);
  void StepDeal();
  void DrawCountdown();
  void DrawWaitPanel();
  void Drop(const char* What);
};

// The chess slot of the table-game switchboard: filled while a chess room's table runs.
inline std::unique_ptr<TRE_ZMChessMain> RE_ZMChessMain;

namespace chess_table {
// The server's chess-table switch (feature byte 31).
bool SwitchOn();
void Play(const char* Sound);
// Hides the registered window of that class name when it shows.
void HideWindow(const char* Name);
bool WindowShown(const char* Name);
// The options window, the mini-game list and the chess list close when open.
void CloseSideWindows();
}  // namespace chess_table
