/*
 * Plays a dice round as a state machine driven by drawing: Draw paints the table and then calls
 * RunState, so a round advances only while frames are drawn. From reset the cup comes down and
 * betting waits for ChooseSide; the open state sends the bet once and waits for HandleResult,
 * which raises the cup. Announcement, verdict and countdown then lead back to reset, with Stake
 * kept for the next round. Prize is booked at the end of the verdict.
 */
#include "minigames/RE_BiDaXiao.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "characters/Light.h"
#include "minigames/RE_BiDaXiaoForms.h"
#include "minigames/SportManage.h"
#include "minigames/TableGameKit.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "render/Se_CachePicDB.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "text/PictureNumbers.h"
#include "widgets/Se_Button.h"

namespace {

// Pixels for each drawn frame, so the cup's speed follows the frame rate.
constexpr int32_t kCupStep = 15;
constexpr uint32_t kBoxMs = 1000;
constexpr int32_t kThrowLight = 10251;
constexpr int32_t kFaceLight = 10252;
constexpr uint8_t kThrowFrames = 20;  // the tumbling die's frames, stacked
constexpr uint32_t kVerdictMs = 1000;
constexpr uint32_t kCountStepMs = 30;
// Leaves room for 33 steps of 30 ms, 990 ms in all, and one more for the remainder of the division
// by 33.
constexpr uint32_t kCountDownMs = 1020;
constexpr size_t kResultSize = 9;  // sub-code, three dice, won, amount

// (frames after 6, frame delay) of the tumbles of steps 1 to 4.
constexpr std::pair<int32_t, uint32_t> kTumbles[5] = {{0, 0}, {8, 30}, {9, 40}, {10, 50}, {11, 60}};

// The first draw gives the distance, the second its sign.
int32_t PlusOrMinus(int32_t Range) {
  const int32_t r = rtl::Random(Range);
  return rtl::Random(2) == 0 ? r : -r;
}

}  // namespace

TRE_BiDaXiao::TRE_BiDaXiao() {
  // The sprites live as long as the table, so the other methods use them without a null test.
  for (auto& sprite : DieSprite) sprite = std::make_unique<TLight>();
  CupPic = table_game::Picture("BiDaXiao_Crust");
  CupX = kCupLeft;
  ChipPic = table_game::Picture("GdMoney3");
}

TRE_BiDaXiao::~TRE_BiDaXiao() {
  for (TSe_Form* window :
       {static_cast<TSe_Form*>(RE_BackGround.get()), static_cast<TSe_Form*>(RE_BiDaXiaoHelp.get()),
        static_cast<TSe_Form*>(RE_Bet.get())}) {
    // The windows are globals apart from this object and may not exist, so they are hidden here,
    // not destroyed.
    if (window) window->Hide();
  }
}

void TRE_BiDaXiao::Start() {
  Backdrop = table_game::Jpeg("BiDaXiao");
  Cash = static_cast<int32_t>(table_game::Money());
  // A stake of 0 fails CheckStake's minimum, so no side can be chosen until the dialog has set an
  // amount.
  Stake = 0;
  if (RE_BackGround) RE_BackGround->Show();
  SetState(kReset);
  Active = 1;
}

int32_t TRE_BiDaXiao::CupHeight() const {
  return Se_CachePicDB ? Se_CachePicDB->PictureHeight(CupPic) : 0;
}

void TRE_BiDaXiao::Tick() {
  Cash = static_cast<int32_t>(table_game::Money());
}

bool TRE_BiDaXiao::CheckStake(int64_t Amount) const {
  const char* refusal = nullptr;
  if (Amount < 10 || Amount > 1000) {
    refusal = "請重設定賭金";
  } else if (Amount > Cash) {
    // Amount is 64-bit, so the sum in the next test cannot overflow. With a stake of 1000 that
    // test refuses from 9999000 cash upwards.
    refusal = "現金不足!";
  } else if (Amount + Cash >= 10000000) {
    refusal = "賭金太多";
  }
  if (!refusal) return true;
  table_game::Say(refusal, kBoxMs, true);
  return false;
}

void TRE_BiDaXiao::ChooseSide(uint8_t NewSide) {
  // The stake is tested again because Cash may have changed since the dialog took it. Only Side is
  // set here; RunState sees it on the next frame and opens the round.
  if (State != kBetting || !CheckStake(Stake)) return;
  Side = NewSide;
}

void TRE_BiDaXiao::Leave() {
  // From the moment the round opens until the countdown ends the request is ignored, so a bet is
  // always played out before the player can go.
  switch (State) {
    case kOpen:
    case kCupUp:
    case kAnnounce:
    case kVerdict:
    case kCountDown:
      return;
    default:
      SetState(kLeaving);
  }
}

void TRE_BiDaXiao::OpenStakeDialog() {
  if (State == kBetting && RE_Bet) RE_Bet->Show();
}

void TRE_BiDaXiao::SetState(uint8_t NewState) {
  State = NewState;
  FirstFrame = 1;
}

void TRE_BiDaXiao::HandleResult(std::string_view Payload) {
  if (Payload.size() < kResultSize) {
    Memo1.Add("58/1: " + std::to_string(Payload.size()) + " bytes, dropped");
    return;
  }
  // Must come before the loop below, which starts each face at its die's present position.
  SpreadDice();
  DiceSum = 0;
  for (size_t i = 0; i < 3; ++i) {
    const uint8_t value = TPayloadCodec::ByteAt(Payload, i + 1);
    Dice[i] = value;
    DiceSum += value;
    // Stops RollDice from throwing this die again, even when Number stays 0 for a value outside 1
    // to 6.
    FaceShown[i] = true;
    TLight& die = *DieSprite[i];
    const int32_t x = die.X, y = die.Y;
    die.Number = 0;  // a value that is no face shows nothing
    if (value >= 1 && value <= 6)
      die.StartNumbered(kFaceLight, 100, value, value, 6, 0, x, y, 255, true, 0, x, y, 0, 1, 1.0);
  }
  Won = TPayloadCodec::ByteAt(Payload, 4) != 0 ? 1 : 0;
  Prize = TPayloadCodec::I32At(Payload, 5);
  SetState(kCupUp);
}

void TRE_BiDaXiao::SpreadDice() {
  // Dice that would cover each other are pulled apart before they show their faces: first by 15
  // pixels, then, where one die would still cover another, side by side around the same middle.
  for (size_t i = 0; i < DieSprite.size(); ++i)
    for (size_t j = i + 1; j < DieSprite.size(); ++j) {
      TLight& a = *DieSprite[i];
      TLight& b = *DieSprite[j];
      // Equal X counts as right: dice at 400 and 405 become 400 and 420, while 400 and 395 become
      // 400 and 380.
      if (std::abs(a.X - b.X) < 15 && std::abs(a.Y - b.Y) < 15) b.X += b.X >= a.X ? 15 : -15;
    }
  int32_t width = 0, height = 0, middleBefore = 0;
  // Sorts a copy of the pointers, so DieSprite keeps its drawing order and its match with Dice.
  std::array<TLight*, 3> byX{};
  for (size_t i = 0; i < DieSprite.size(); ++i) {
    byX[i] = DieSprite[i].get();
    width = std::max(width, byX[i]->FrameWidth);
    height = std::max(height, byX[i]->FrameHeight);
    middleBefore += byX[i]->X;
  }
  if (width <= 0 || height <= 0) return;
  std::stable_sort(byX.begin(), byX.end(), [](const TLight* a, const TLight* b) { return a->X < b->X; });
  // Left to right, each die steps right of every die it would cover: no die moves back.
  for (size_t k = 1; k < byX.size(); ++k)
    for (size_t m = 0; m < k; ++m)
      if (std::abs(byX[k]->Y - byX[m]->Y) < height && byX[k]->X - byX[m]->X < width)
        byX[k]->X = byX[m]->X + width;
  // Moving right shifted the group, so it is brought back to its old middle. With 40-pixel dice in
  // one row at 400, 420 and 440, the loop gives 400, 440 and 480; the sums 1260 and 1320 give a
  // shift of -20, so they end at 380, 420 and 460.
  int32_t middleAfter = 0;
  for (const TLight* die : byX) middleAfter += die->X;
  const int32_t shift = (middleBefore - middleAfter) / static_cast<int32_t>(byX.size());
  for (TLight* die : byX) die->X += shift;
}

void TRE_BiDaXiao::ThrowDie(size_t I) {
  const int32_t x = 400 + PlusOrMinus(30), y = 215 + PlusOrMinus(20);
  DieSprite[I]->StartNumbered(kThrowLight, 20, uint8_t(6 + rtl::Random(7)), 20, kThrowFrames,
                              TLight::kPlayOnce, x, y, 255, false, 0, x, y, 0, 1, 1.0);
}

void TRE_BiDaXiao::OrderDice() {
  // Dice lower on the screen come later and are drawn over the ones behind them. Only the sprites
  // move, not DieStep or FaceShown; that is harmless here because all three dice are thrown in the
  // same pass.
  std::sort(DieSprite.begin(), DieSprite.end(),
            [](const auto& a, const auto& b) { return a->Y != b->Y ? a->Y < b->Y : a->X < b->X; });
}

void TRE_BiDaXiao::RollDice() {
  for (size_t i = 0; i < DieSprite.size(); ++i) {
    TLight& die = *DieSprite[i];
    // Number 0 marks a die with no animation running, so each tumble starts only after the last
    // has ended.
    if (!FaceShown[i] && die.Number == 0) {
      const uint8_t step = DieStep[i];
      if (step == 0) {
        ThrowDie(i);
        if (i == DieSprite.size() - 1) OrderDice();
      } else if (step <= 4) {
        const auto [range, delay] = kTumbles[step];
        const int32_t x = die.X, y = die.Y;
        die.StartNumbered(kThrowLight, delay, uint8_t(6 + rtl::Random(range)), 20, kThrowFrames,
                          TLight::kPlayOnce, x, y, 255, false, 0, x, y, 0, 1, 1.0);
      }
      // Step 5 starts nothing and falls back to 4. The steps run 0, 1, 2, 3, 4, 5, 4, 5 and so on,
      // which keeps the dice tumbling at the slowest delay until a result or a reset.
      DieStep[i] = step < 5 ? uint8_t(step + 1) : uint8_t(step - 1);
    }
  }
  for (auto& die : DieSprite) die->Draw();
}

void TRE_BiDaXiao::DrawHighlight() const {
  if (!RE_BackGround || !Se_CachePicDB) return;
  for (const TSe_Button* area : {RE_BackGround->BigButton, RE_BackGround->SmallButton}) {
    if (area && area->ButtonState != 0) {
      // The cell the area shows now, lit.
      const TPoint at = area->GetAbsolutePos();
      // ButtonState picks the row of the picture: an area 188 high in state 1 shows rows 188 to
      // 376.
      const int32_t top = area->Height * area->ButtonState;
      Se_CachePicDB->DrawPartAdditive(area->Picture, at.X, at.Y,
                                      TRect{0, top, area->Width, top + area->Height}, 50, false);
    }
  }
}

int TRE_BiDaXiao::ChipCount(int64_t Amount) {
  // The sign is dropped because Shown is negative after a loss. Amounts under 10 or over 1000 get
  // no chips.
  const int64_t a = std::llabs(Amount);
  if (a >= 10 && a <= 99) return 1;
  if (a >= 100 && a <= 300) return 2;
  if (a >= 301 && a <= 500) return 3;
  if (a >= 501 && a <= 999) return 4;
  return a == 1000 ? 5 : 0;
}

void TRE_BiDaXiao::DrawChips() const {
  int count = 0;
  // Covers kOpen to kVerdict, after the chip places have been drawn by lot. In the countdown the
  // pile follows Shown instead, so a win of 500 starts with three chips and loses them as the
  // number falls.
  if (State >= 3 && State <= kVerdict) count = ChipCount(Stake);
  if (State == kCountDown) count = ChipCount(Shown);
  if (!Se_CachePicDB) return;
  for (int i = 1; i <= count; ++i) Se_CachePicDB->Draw(ChipPic, ChipX[size_t(i)], ChipY[size_t(i)]);
}

void TRE_BiDaXiao::BookPrize() {
  if (Prize != 0) table_game::BookMoney(Won != 0, Prize);
  // Cleared once booked, so a later call cannot book the same prize twice.
  Prize = 0;
}

void TRE_BiDaXiao::Draw() {
  if (!Active) return;
  table_game::DrawJpeg(Backdrop);
  // The dice are drawn before the cup so that it hides them, and RunState comes last so that the
  // verdict letters lie on top.
  RollDice();
  if (Se_CachePicDB) Se_CachePicDB->Draw(CupPic, CupX, CupY);
  DrawHighlight();
  DrawChips();
  RunState();
}

void TRE_BiDaXiao::RunState() {
  const bool entering = FirstFrame != 0;
  // Cleared before the switch, so a SetState inside a case sets it again for the first frame of
  // the next state.
  FirstFrame = 0;
  const int32_t cupHeight = CupHeight();
  switch (State) {
    case kReset:
      Side = Won = BetSent = 0;
      Shown = Prize = 0;
      // Puts the cup's lower edge at the top of the screen, just out of sight.
      CupY = -cupHeight;
      for (size_t i = 0; i < DieSprite.size(); ++i) {
        DieSprite[i]->Number = 0;
        DieStep[i] = 0;
        FaceShown[i] = false;
      }
      SetState(kCupDown);
      break;
    case kCupDown:
      CupY += kCupStep;
      if (CupY + cupHeight >= kCupRest) {
        // Steps of 15 do not meet 245 exactly: the 17th brings the lower edge to 255, and it is
        // set back to 245.
        CupY = kCupRest - cupHeight;
        SetState(kBetting);
      }
      break;
    case kBetting:
      if (Side == 0) break;
      // The places are drawn once for the round, since new ones on every frame would make the pile
      // jump. Each chip lies 7 pixels below the one before.
      for (int i = 1; i <= 5; ++i) {
        ChipX[size_t(i)] = (Side == 1 ? 190 : 540) + rtl::Random(70);
        ChipY[size_t(i)] = (Side == 1 ? 370 : 380) + 7 * i;
      }
      SetState(kOpen);
      break;
    case kOpen:
      if (entering) table_game::Say("開！", kBoxMs, true);
      // Waits for the message to close; BetSent then keeps the later frames from sending the bet
      // again while the result is awaited.
      if (table_game::BoxIdle() && !BetSent) {
        if (FConnect) {
          FConnect->State.Game.DiceChoice = Side;
          FConnect->State.Game.DiceAmount = Stake;
        }
        table_game::Send(58, Side);
        BetSent = 1;
      }
      break;
    case kCupUp:
      CupY -= kCupStep;
      if (CupY <= -cupHeight) {
        BetSent = 0;
        SetState(kAnnounce);
      }
      break;
    case kAnnounce:
      if (entering)
        table_game::Say(std::to_string(DiceSum) + "點，" + (DiceSum <= 10 ? "小！" : "大！"), kBoxMs, true);
      // Testing entering as well keeps this state for at least one further frame, even if no box
      // came up.
      if (table_game::BoxIdle() && !entering) SetState(kVerdict);
      break;
    case kVerdict:
      if (entering) StateClock = table_game::Ticks();
      if (!table_game::BoxIdle()) break;
      if (!table_game::Elapsed(kVerdictMs, StateClock)) {
        DrawPictureLetters(400, 80, Won ? "You Win" : "You Lose", Won ? 0 : 2, 3, 50, 0, true, false);
      } else {
        BookPrize();
        Shown = Won ? Stake : -Stake;
        SetState(kCountDown);
      }
      break;
    case kCountDown:
      if (entering) {
        StateClock = StepClock = table_game::Ticks();
        // Whole division: a win of 100 falls by 3 a step, reaches 1 after 33 steps and 0 on the
        // next. A win under 33 has step 0 and stays until the time is up.
        ShownStep = Shown / 33;
      }
      if (table_game::Elapsed(kCountStepMs, StepClock)) {
        // Restarts from the present tick, so a slow frame costs one step and is not made up.
        StepClock = table_game::Ticks();
        Shown -= ShownStep;
        if (Shown < 0) Shown = 0;
      }
      if (table_game::Elapsed(kCountDownMs, StateClock)) {
        Shown = 0;
        SetState(kReset);
      }
      break;
    case kLeaving:
      if (BetSent) break;
      if (Prize != 0) {
        BookPrize();
      } else {
        table_game::Say("謝謝光臨!", kBoxMs, true);
      }
      if (SportManage) SportManage->RequestLeave();
      // Ends drawing, and with it RunState, so the leave request is made once.
      Active = 0;
      break;
    default:
      break;
  }
}
