#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "minigames/LottoManager.h"

class TLight;

// The lottery draw machine (kind 6): the player's tickets (61/7), the prize table (61/8) and the
// drawn numbers (61/9), shown with a spinning drum and six flying balls.
class TMachineManager {
 public:
  struct TPrize {
    int32_t Winners = 0;
    int32_t Total = 0;
    int32_t PerWinner = 0;
  };

  TMachineManager();
  ~TMachineManager();

  void Draw();
  void RevStep(std::string_view Payload);     // 61/7
  void RevValue(std::string_view Payload);    // 61/8
  void RevNumbers(std::string_view Payload);  // 61/9
  void LaunchBall();
  // The digit strip of a ticket number: 9 a drawn number, 10 the special one, 11 others.
  int StripOf(uint8_t Number) const;

  std::array<TLottoTicket, 20> Tickets{};
  uint8_t TicketCount = 0;
  std::array<uint8_t, 7> Drawn{};  // 1..6
  std::array<TPrize, 6> Prizes{};  // 1..5
  int32_t PrizeSum = 0;
  int32_t Backdrop = -1;
  int32_t DrumPic = -1;
  int32_t DrumFrame = 1;
  uint32_t DrumClock = 0;
  int32_t DrumDelay = 30;
  std::array<int32_t, 3> TablePics{};  // 1..2
  std::array<int32_t, 43> BallPics{};  // 1..42
  uint8_t Drawing = 0;
  uint8_t Landed = 0;
  std::unique_ptr<TLight> BallSprite;
  int32_t BallStep = 0;
  uint32_t LandClock = 0;

 private:
  void DrawDrum();
  void FlyBall();
  void Flash(int32_t X, int32_t Y);
  void DrawLanded() const;
  void DrawPrizes() const;
};

inline std::unique_ptr<TMachineManager> MachineManager;
