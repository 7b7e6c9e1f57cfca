#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "minigames/SportManage.h"

// One lottery ticket: five numbers 1..42.
using TLottoTicket = std::array<uint8_t, 5>;

// Draws a ticket list at the table's right: ticket k on y 34 + 20 k, number j at x 579 + 30 j in two
// picture digits; Strip gives each number's digit strip.
void DrawLottoTickets(const std::array<TLottoTicket, 20>& Tickets, int Count,
                      const std::function<int(uint8_t Number)>& Strip);

// The five-of-42 lottery (kind 4): the player picks five numbers on the ball grid and buys a ticket;
// the screen lists this period's tickets (61/1) and the jackpot (61/2).
class TLottoManager : public TBaseSport {
 public:
  static constexpr int kMaxTickets = 20;

  TLottoManager();
  ~TLottoManager() override;

  void MouseDown(uint8_t Button, uint32_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y) override;
  void Draw();

  void HitBall(int32_t X, int32_t Y);
  void TogglePick(int32_t N);
  void ClearPicks();
  void RandomPick();
  // Asks for the ticket of the five picks; the picks clear once a request went out.
  void BuyTicket();
  void RevDrawStep(std::string_view Payload);   // 61/1: one ticket of this period
  void RevPot(std::string_view Payload);        // 61/2: the jackpot
  void RevBetResult(std::string_view Payload);  // 61/3
  // The prize notices of 61/5, whatever screen runs.
  static void ShowNotice(uint8_t Case);
  // The ball grid's cell of number n (1..42): its left and top.
  static int32_t BallLeft(int32_t N) { return 120 + 40 * ((N - 1) % 10); }
  static int32_t BallTop(int32_t N) { return 180 + 40 * ((N - 1) / 10); }
  // The left edge of digit I (from 0) of a jackpot of Length digits, which ends at x 558.
  static int32_t JackpotDigitX(int32_t I, int32_t Length) { return 558 - 28 * (Length - I); }

  std::array<TLottoTicket, kMaxTickets> Tickets{};
  uint8_t TicketCount = 0;
  uint8_t TicketState = 0;
  std::array<uint8_t, 6> Picks{};  // 1..5, 0 = empty
  uint8_t PickCount = 0;
  int32_t TablePic = -1;
  std::array<int32_t, 43> BallPics{};  // 1..42
  std::array<int32_t, 10> DigitPics{};
  std::array<int32_t, 4> WordPics{};  // 1..3
  int32_t Backdrop = -1;
  uint32_t WordClock = 0;
  uint8_t Word = 2;
  int32_t Jackpot = 0;
  int32_t HoverCol = 0, HoverRow = 0;

 private:
  bool Picked(int32_t N) const;
  void DrawBalls() const;
  void DrawJackpot() const;
  void DrawTitle();
  void DrawPicks() const;
};

inline std::unique_ptr<TLottoManager> LottoManager;
