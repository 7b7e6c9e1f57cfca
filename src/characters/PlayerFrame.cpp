/*
 * Runs the player's own step for each frame: timed light effects, automatic play and navigation,
 * the figure, two walking escorts and a waiting quiz. The Start methods set up the state, and
 * UpdateAndDraw advances it until it ends by time or by arrival. The bean effect is spread over
 * StartBean, UpdateBean and DrawPhase, which share BeanRise, BeanTick and the saved screen height;
 * EndBean resets it. The automatic pills and the countdown keep small states of their own, the
 * latter drawn along with the name.
 */
#include <algorithm>
#include <cstdlib>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/FigureCanvas.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "characters/PlayerSeams.h"
#include "map/Map.h"
#include "runtime/Big5Text.h"
#include "text/PictureNumbers.h"

namespace cs = character_seams;
namespace ps = player_seams;

namespace {

constexpr int32_t kGlowStepMs = 60000;
constexpr int32_t kBeanStandMs = 5000;
constexpr int32_t kBeanLiftMs = 200;
constexpr int32_t kBeanLiftPx = 6;
constexpr double kEscortSpeed = 0.36;

// Draws the light; true once its animation has ended. A play-once light never says so from Draw:
// it is over when it has dropped its number.
bool DrawnToEnd(TLight& Light) {
  const bool running = Light.Draw();
  return !running || Light.Number == 0;
}

// The subtraction is done in 32 unsigned bits, so it stays right when the tick counter wraps: from
// 0xFFFFFFF0 to 0x10 is 32 ms.
bool Elapsed(uint32_t Since, int64_t Ms) {
  return int64_t(uint32_t(cs::Ticks() - Since)) >= Ms;
}

int32_t ViewX() {
  return Map ? Map->ViewX : 0;
}
int32_t ViewY() {
  return Map ? Map->ViewY : 0;
}

// The hook has precedence over the loaded map; with neither the width is 0.
int32_t MapWidth() {
  if (ps::FrameHooks.MapWidth) return ps::FrameHooks.MapWidth();
  return Map ? Map->MapWidth : 0;
}

// Reads four bytes, lowest first, and gives 0 when they are not all there. The value is put
// together unsigned because the top byte may reach the sign bit.
int32_t ReadI32(std::string_view P, size_t At) {
  if (P.size() < At + 4) return 0;
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= uint32_t(uint8_t(P[At + i])) << (8 * i);
  return int32_t(v);
}

}  // namespace

void TPlayer::UpdateAndDraw() {
  // Glow and bean lights are drawn before the figure, the escorts after it.
  UpdateGlow();
  UpdateBean();
  // Automatic play pauses during a fight; the navigation step below does not.
  if (ps::FrameHooks.AutoPlayOn && ps::FrameHooks.AutoPlayOn() && !InFight)
    ps::Call(ps::FrameHooks.AutoPlayStep);
  ps::Call(ps::FrameHooks.NavigationStep);
  // A party member in a fight stands in the fight field, not on the map.
  const bool hidden = FightState != 0 && PartyRole == 2;
  if (!hidden && !CityWarOut) DrawOnMap();
  UpdateEscort1();
  UpdateEscort2();
  if (QuizAskAgain) {
    ps::Call(ps::FrameHooks.ShowPendingQuiz);
    QuizAskAgain = 0;
  }
}

void TPlayer::DrawNameOverlay() {
  TBasePlayer::DrawNameOverlay();
  DrawCountdown();
}

void TPlayer::StartGlowLight() {
  GlowLight->StartNumbered(10016, 60, 1, 15, 15, TLight::kPlayOnce, ScreenX - 10, ScreenY + 40, 30, false, 25,
                           0, 0, 0.36, 1, 1.0);
}

// A call during a running glow adds a minute and keeps the start time: two calls give 120000 ms
// counted from the first. The light is created before StartGlowLight, which uses it without a
// test.
void TPlayer::StartGlow() {
  if (GlowState == 0) {
    GlowState = 1;
    GlowStart = cs::Ticks();
    GlowDuration = kGlowStepMs;
  } else {
    GlowDuration += kGlowStepMs;
  }
  if (!GlowLight) GlowLight = std::make_unique<TLight>();
  StartGlowLight();
}

void TPlayer::UpdateGlow() {
  if (GlowState != 1) return;
  if (GlowLight) {
    // The light follows the player's place on the screen.
    GlowLight->X = ScreenX - 10;
    GlowLight->Y = ScreenY + 40;
    // The light plays once and is started again each time it ends; how long the glow lasts is
    // decided by the clock below.
    if (DrawnToEnd(*GlowLight)) StartGlowLight();
  }
  if (Elapsed(GlowStart, GlowDuration)) {
    GlowState = 0;
    GlowLight.reset();
  }
}

void TPlayer::StartBean() {
  const bool stall = ps::FrameHooks.ItemStallOpen && ps::FrameHooks.ItemStallOpen();
  // HideOverlay is set for the whole effect, so this also keeps a second start from interrupting a
  // running one.
  if (stall || Riding || HideOverlay) return;
  BeanLight = std::make_unique<TLight>();
  ShowShadow = 0;
  BeanRising = 0;
  HideOverlay = 1;
  // Set to done at first, so the frame test in UpdateBean stays off until the second light has
  // begun.
  BeanBurstDone = 1;
  BeanBurst = 0;
  BeanLight->Start("MagicBean1", 1000, 1, 4, 4, TLight::kPlayOnce, ScreenX + 10, ScreenY - 20, 255, false, 25,
                   0, 0, 0.36, 1, 1.0);
  BeanTick = cs::Ticks();
  // Takes the height afresh from the map position and saves the same value for DrawPhase to return
  // to.
  ScreenY = SavedScreenY = MapY - ViewY();
  BeanRise = 0;
}

void TPlayer::UpdateBean() {
  if (!HideOverlay || !BeanLight) return;
  const bool ended = DrawnToEnd(*BeanLight);
  if (BeanRising == 0) {
    // Set again on each frame of the standing phase. After 5000 ms action 0 follows and the rise
    // begins.
    SetAction(8);
    SpriteRow = 8;
    if (Elapsed(BeanTick, kBeanStandMs)) {
      BeanRising = 1;
      BeanTick = cs::Ticks();
      SetAction(0);
      SpriteRow = 0;
    }
  }
  if (ended) {
    BeanLight->Start("MagicBean2", 1000, 1, 10, 10, 1, BeanLight->X, BeanLight->Y, 255, false, 25, 0, 0, 0.36,
                     1, 1.0);
    // The second light is running now, so its frame 9 may trigger the burst.
    BeanBurstDone = 0;
  }
  // Frame 9 can last for several drawn frames; BeanBurstDone makes it count once.
  if (BeanBurstDone == 0 && BeanLight->CurrentFrame() == 9) {
    BeanBurst = 1;
    BeanBurstDone = 1;
  }
  if (BeanBurst == 1) {
    BeanLight->Start("MagicBean2", 100, 9, 10, 10, 1, BeanLight->X, BeanLight->Y, 255, true, 25, 0, 0, 0.36,
                     1, 1.0);
    BeanBurst = 0;
  }
  // The rise ends when it has used up the height on the screen: from 300, 50 lifts of 6 px at 200
  // ms each take at least ten seconds. The message goes out before the state is reset.
  if (ScreenY - BeanRise <= 0) {
    ps::Call(ps::FrameHooks.SendBeanEnded);
    EndBean();
  }
}

void TPlayer::DrawPhase(bool Before) {
  if (BeanRising == 1) {
    // Only the Before phase can lift, at most once in 200 ms. The rise is collected in BeanRise,
    // while ScreenY is put back to the saved height in the other calls.
    if (Before && Elapsed(BeanTick, kBeanLiftMs)) {
      SavedScreenY = ScreenY;
      BeanRise += kBeanLiftPx;
      BeanTick = cs::Ticks();
    } else {
      ScreenY = SavedScreenY;
    }
  }
  TBasePlayer::DrawPhase(Before);
}

void TPlayer::EndBean() {
  BeanLight.reset();
  BeanRising = HideOverlay = BeanBurstDone = BeanBurst = 0;
  // Has to come before BeanRise is cleared, as the collected rise is taken into the real screen
  // height here.
  ScreenY -= BeanRise;
  BeanRise = 0;
  ShowShadow = 1;
}

// Puts an escort at the start of a walk and sends it off. Clearing Idle matters: the update
// methods take a set Idle as arrival.
void TPlayer::SendEscort(THuman& Escort, int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) {
  Escort.MapX = FromX;
  Escort.MapY = FromY;
  Escort.ScreenX = FromX - ViewX();
  Escort.ScreenY = FromY - ViewY();
  Escort.TargetX = ToX;
  Escort.TargetY = ToY;
  Escort.MoveTick = cs::Ticks();
  Escort.Idle = 0;
  Escort.SpriteRow = Escort.DirectionTo(FromX, FromY, ToX, ToY);
}

// Needs 7 bytes: the id in four bytes from 2 and the mode at 6. An escort already there is reused
// with the new look.
void TPlayer::StartEscort1(std::string_view Payload) {
  if (Payload.size() < 7) return;
  const int32_t npc = ReadI32(Payload, 2);
  const uint8_t mode = uint8_t(Payload[6]);
  if (!Escort1) Escort1 = std::make_unique<THuman>(-1);
  ps::Call(ps::FrameHooks.LoadNpcLook, *Escort1, uint16_t(npc));
  Escort1->Speed = kEscortSpeed;
  Escort1Mode = mode;
  if (mode == 1) {
    const int32_t slot = FindGeneralById(npc);
    TFollowNpc* general = slot != 0 ? General(slot) : nullptr;
    if (!general) return;
    // The general's name is hidden while its escort walks from the player to the right edge of the
    // map.
    general->ShowName = 0;
    SendEscort(*Escort1, MapX, MapY, MapWidth(), MapY);
  } else if (mode >= 2 && mode <= 4) {
    // These modes walk in from 400 px to the right and stop where the player was at this moment.
    SendEscort(*Escort1, MapX + 400, MapY, MapX, MapY);
  }
}

void TPlayer::StartEscort2(std::string_view Payload) {
  if (Payload.size() < 7) return;
  const int32_t npc = ReadI32(Payload, 2);
  const uint8_t mode = uint8_t(Payload[6]);
  if (!Escort2) Escort2 = std::make_unique<THuman>(-1);
  ps::Call(ps::FrameHooks.LoadNpcLook, *Escort2, uint16_t(npc));
  Escort2->Speed = kEscortSpeed;
  Escort2->Zoom1Tenths = 5;
  Escort2Mode = mode;
  if (mode == 1)
    SendEscort(*Escort2, MapX, MapY, MapWidth(), MapY);
  else if (mode == 2)
    SendEscort(*Escort2, MapX + 400, MapY, MapX, MapY);
}

void TPlayer::UpdateEscort1() {
  if (!Escort1) return;
  Escort1->Tick();
  Escort1->Draw(1, 255, 0);
  if (!Escort1->Idle) return;
  // Modes 2 and 4 get a second walk, off to the map's edge. The mode is cleared first, so the next
  // arrival removes the escort. Modes 1 and 3 end at the first arrival.
  if (Escort1Mode == 2 || Escort1Mode == 4) {
    Escort1Mode = 0;
    SendEscort(*Escort1, MapX, MapY, MapWidth(), MapY);
  } else {
    Escort1.reset();
  }
}

void TPlayer::UpdateEscort2() {
  if (!Escort2) return;
  Escort2->Tick();
  Escort2->Draw(1, 255, 0);
  if (!Escort2->Idle) return;
  // Here both modes have two walks: mode 1 leaves and then comes back, mode 2 comes and then
  // leaves.
  if (Escort2Mode == 1) {
    SendEscort(*Escort2, MapX + 400, MapY, MapX, MapY);
  } else if (Escort2Mode == 2) {
    SendEscort(*Escort2, MapX, MapY, MapWidth(), MapY);
  } else {
    Escort2.reset();
    return;
  }
  // Marks the second walk as the last; the next arrival finds mode 0 and removes the escort.
  Escort2Mode = 0;
}

void TPlayer::AddAutoPill(uint8_t PillKind, uint8_t Count) {
  AutoPillKind = PillKind;
  // Added as int and capped: 250 and 10 give 255, where a byte would wrap to 4. The new kind also
  // applies to the uses still left.
  AutoPillCount = uint8_t(std::min(int(AutoPillCount) + Count, 255));
  const std::string count = std::to_string(AutoPillCount) + B5("次");
  if (PillKind == 1) cs::Call(cs::HudHooks.MessageBox, B5("使用自動攻擊丸") + count, 1500u);
  if (PillKind == 2) cs::Call(cs::HudHooks.MessageBox, B5("使用自動F1丸") + count, 1500u);
  if (ps::FrameHooks.FightFieldExists && ps::FrameHooks.FightFieldExists())
    ps::Call(ps::FrameHooks.ApplyPillToWaiting);
}

void TPlayer::UseAutoPill() {
  // A set skip flag lets one call pass without spending a use.
  if (AutoPillSkip) {
    AutoPillSkip = 0;
    return;
  }
  if (AutoPillCount > 0) --AutoPillCount;
  // With no uses left the kind is cleared as well.
  if (AutoPillCount == 0) AutoPillKind = 0;
}

// Taken only when byte 1 is 1 and all four value bytes are present.
void TPlayer::SetArmyDutyValue(std::string_view Payload) {
  if (Payload.size() < 6 || uint8_t(Payload[1]) != 1) return;
  ArmyDutyValue = uint32_t(ReadI32(Payload, 2));
}

void TPlayer::StartCountdown(uint8_t Seconds) {
  CountdownSeconds = Seconds;
  CountdownTick = std::max<uint32_t>(cs::Ticks(), 1);  // 0 means no countdown
}

void TPlayer::DrawCountdown() {
  if (CountdownTick == 0) return;
  const int32_t w = figure_canvas::ScreenWidth(), h = figure_canvas::ScreenHeight();
  // In the centre of the screen normally, near the top right corner when CityWarOut is set.
  const int32_t x = CityWarOut ? w - 65 : w / 2;
  const int32_t y = CityWarOut ? 8 : h / 2;
  if (ps::FrameHooks.DrawCountdownNumber)
    ps::FrameHooks.DrawCountdownNumber(x, y, CountdownSeconds);
  else
    DrawPictureNumber(x, y, CountdownSeconds, 8, 4, false, false);
  const uint32_t now = cs::Ticks();
  // Whole seconds since the last change, so a pause of three seconds takes off three at once.
  const int64_t d = std::abs(int64_t(now) - int64_t(CountdownTick)) / 1000;
  if (d < 1) return;
  // Zero is still shown for a second: a countdown from 2 shows 2, 1, 0 and then disappears.
  if (int64_t(CountdownSeconds) - d < 0) {
    CountdownTick = 0;
  } else {
    CountdownTick = std::max<uint32_t>(now, 1);
    CountdownSeconds = uint8_t(CountdownSeconds - d);
  }
}
