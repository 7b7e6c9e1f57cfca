/*
 * Collects a lottery draw's tickets, prizes and numbers from messages and plays the draw as an
 * animation driven by Draw. RevNumbers launches the first ball; FlyBall moves it through its steps
 * and raises Landed, and Draw launches the following balls after a pause until six have landed.
 * Landed also decides which balls are shown and when ticket numbers get their result colours.
 */
#include "minigames/MachineManager.h"

#include <algorithm>
#include <string>

#include "characters/Light.h"
#include "minigames/LottoForms.h"
#include "minigames/TableGameKit.h"
#include "net/PayloadCodec.h"
#include "render/Se_CachePicDB.h"
#include "runtime/MemoLines.h"
#include "text/PictureNumbers.h"

namespace {

constexpr int32_t kDrumWidth = 462, kDrumHeight = 228;
// Delays between drum frames, so the smaller value turns the drum faster.
constexpr int32_t kFastest = 30, kSlowest = 100;
constexpr uint32_t kNextBallMs = 3000;
constexpr double kBallSpeed = 0.2;
constexpr int32_t kFlashLight = 10000;

using C = TPayloadCodec;

bool Short(std::string_view Payload, size_t Size, const char* Name) {
  if (Payload.size() >= Size) return false;
  Memo1.Add(std::string(Name) + ": " + std::to_string(Payload.size()) + " bytes, dropped");
  return true;
}

// Right-aligned picture digits, 10 pixels each, ending at Right.
void DrawRight(int32_t Right, int32_t Y, int32_t Value, int Strip) {
  // Widened before negating, because the lowest int32_t has no positive counterpart. Value 1234
  // with Right 395 starts at 355.
  const int32_t digits = int32_t(std::to_string(Value < 0 ? -int64_t(Value) : int64_t(Value)).size());
  DrawPictureNumber(Right - 10 * digits, Y, Value, Strip, 9, false, true);
}

}  // namespace

TMachineManager::TMachineManager() {
  if (LottoMachineMain) LottoMachineMain->Show();
  DrumPic = table_game::Picture("machine");
  DrumClock = table_game::Ticks();
  for (int t = 1; t <= 2; ++t) TablePics[size_t(t)] = table_game::Picture("LTable0" + std::to_string(t));
  // The "Ball0" prefix is fixed, so ball 12 is looked up as "Ball012".
  for (int n = 1; n <= 42; ++n) BallPics[size_t(n)] = table_game::Picture("Ball0" + std::to_string(n));
  Backdrop = table_game::Jpeg("LOGround02");
}

TMachineManager::~TMachineManager() {
  if (LottoMachineMain) LottoMachineMain->Hide();
}

void TMachineManager::RevStep(std::string_view Payload) {
  if (Short(Payload, 7, "61/7")) return;
  // Stopping at 255 keeps the byte from wrapping to 0 and overwriting the first tickets. Tickets
  // after the 20th are counted but not stored.
  if (TicketCount < 255) ++TicketCount;
  if (TicketCount > 20) return;
  for (size_t j = 0; j < 5; ++j) Tickets[size_t(TicketCount - 1)][j] = C::ByteAt(Payload, j + 2);
}

void TMachineManager::RevValue(std::string_view Payload) {
  if (Short(Payload, 10, "61/8")) return;
  const uint8_t kind = C::ByteAt(Payload, 1);
  if (kind < 1 || kind > 5) return;
  TPrize& p = Prizes[kind];
  p.Winners = C::I32At(Payload, 2);
  p.Total = C::I32At(Payload, 6);
  PrizeSum += p.Total;
  // Whole division drops the remainder: 1000 among 3 winners gives 333. No winners gives 0.
  p.PerWinner = p.Winners > 0 ? p.Total / p.Winners : 0;
}

void TMachineManager::RevNumbers(std::string_view Payload) {
  if (Short(Payload, 7, "61/9")) return;
  for (size_t i = 1; i <= 6; ++i) {
    const uint8_t n = C::ByteAt(Payload, i);
    // A number outside 1..42 leaves its slot unchanged.
    if (n >= 1 && n <= 42) Drawn[i] = n;
  }
  LaunchBall();
}

// One sprite serves every ball. Each launch restarts the step sequence and slows the drum, which
// DrawDrum then speeds up again.
void TMachineManager::LaunchBall() {
  if (!BallSprite) BallSprite = std::make_unique<TLight>();
  BallSprite->Start("Lottosball", 100, 1, 1, 1, TLight::kArcAndEnd, 200, 190, 255, false, 0, 415, 275,
                    kBallSpeed, 1, 1.0);
  BallStep = 1;
  Drawing = 1;
  DrumDelay = kSlowest;
}

// Reuses the ball's sprite, so the ball is replaced by the flash; BallSprite must already exist,
// which FlyBall checks.
void TMachineManager::Flash(int32_t X, int32_t Y) {
  BallSprite->StartNumbered(kFlashLight, 40, 1, 2, 4, TLight::kPlayOnce, X, Y, 255, false, 0, X, Y, 0, 1,
                            1.0);
}

void TMachineManager::FlyBall() {
  if (!BallSprite || BallStep == 0) return;
  BallSprite->Update();
  BallSprite->Draw();
  // A nonzero Number means the current animation is still running, so the step waits. After it
  // ends, steps 2 to 5 play flash, second flight, flash and landing flash; step 6 is idle until
  // the next launch.
  if (BallSprite->Number != 0) return;
  switch (BallStep) {
    case 2:
      Flash(415, 320);
      break;
    case 3:
      BallSprite->Start("Lottosball", 100, 1, 1, 1, TLight::kArcAndEnd, 415, 320, 255, false, 0, 500, 278,
                        kBallSpeed, 1, 1.0);
      break;
    case 4:
      Flash(500, 323);
      break;
    case 5:
      // Landed is read before it is raised: the first ball flashes at x 260, the sixth at 510.
      Flash(260 + 50 * Landed, 125);
      ++Landed;
      LandClock = table_game::Ticks();
      break;
    default:
      break;
  }
  if (BallStep < 6) ++BallStep;
}

int TMachineManager::StripOf(uint8_t Number) const {
  // Every number keeps the plain strip until all six balls are down, so the tickets do not give
  // the result away early.
  if (Landed < 6) return 11;
  for (size_t i = 1; i <= 5; ++i)
    if (Drawn[i] == Number) return 9;
  return Drawn[6] == Number ? 10 : 11;
}

void TMachineManager::DrawDrum() {
  if (table_game::Elapsed(uint32_t(DrumDelay), DrumClock)) {
    DrumClock = table_game::Ticks();
    // From 100 the delay falls by 5 per frame and reaches 30 after 14 frames.
    DrumDelay = std::max(DrumDelay - 5, kFastest);
    DrumFrame = DrumFrame % 5 + 1;
  }
  if (Se_CachePicDB)
    Se_CachePicDB->DrawPart(DrumPic, 80, 160,
                            TRect{0, kDrumHeight * (DrumFrame - 1), kDrumWidth, kDrumHeight * DrumFrame});
}

void TMachineManager::DrawLanded() const {
  if (!Drawing || !Se_CachePicDB) return;
  for (int i = 0; i < std::min<int>(Landed, 6); ++i) {
    const uint8_t n = Drawn[size_t(i + 1)];
    if (n < 1 || n > 42) continue;
    // The sixth ball, the special number, uses the third 40-pixel row of its picture, the others
    // the first.
    const int row = i == 5 ? 2 : 0;
    Se_CachePicDB->DrawPart(BallPics[n], 245 + 50 * i, 50, TRect{0, 40 * row, 40, 40 * (row + 1)});
  }
}

void TMachineManager::DrawPrizes() const {
  for (int i = 1; i <= 5; ++i) {
    const TPrize& p = Prizes[size_t(i)];
    const int32_t y = 425 + 20 * i;
    DrawRight(395, y, p.Total, 2);
    DrawRight(450, y, p.Winners, 2);
    DrawRight(525, y, p.PerWinner, 0);
  }
  DrawRight(495, 402, PrizeSum, 0);
}

void TMachineManager::Draw() {
  table_game::DrawJpeg(Backdrop);
  if (Se_CachePicDB) {
    Se_CachePicDB->Draw(TablePics[1], 565, 30);
    Se_CachePicDB->Draw(TablePics[2], 250, 400);
  }
  DrawDrum();
  DrawLottoTickets(Tickets, TicketCount, [this](uint8_t n) { return StripOf(n); });
  FlyBall();
  if (Landed >= 1 && Landed <= 5 && table_game::Elapsed(kNextBallMs, LandClock)) {
    // Restarting the clock keeps the next frame from launching the same ball again.
    LandClock = table_game::Ticks();
    LaunchBall();
  }
  DrawLanded();
  DrawPrizes();
}
