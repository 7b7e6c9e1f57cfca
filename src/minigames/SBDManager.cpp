/*
 * Plays the dice duel against the house on the client's side, with dice and result coming from the
 * server. Throw checks the stake and sends the request; SetTurn says whose dice come next,
 * HandleThrow stores them under that side and starts three sprites, and HandleResult ends the
 * round. Turn must therefore be set before the dice it belongs to arrive. Busy spans the time from
 * the first dice to the result and blocks the stake dialog's toggle. The dice move on only inside
 * Draw, which steps each sprite from tumbling to its final face.
 */
#include "minigames/SBDManager.h"

#include <algorithm>
#include <string>

#include "characters/Light.h"
#include "minigames/ShiBaDoForms.h"
#include "minigames/TableGameKit.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "render/Se_CachePicDB.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "text/PictureNumbers.h"
#include "widgets/Se_Button.h"

namespace {

constexpr uint32_t kSayMs = 1200;
constexpr int32_t kThrowLight = 10251;
constexpr int32_t kFaceLight = 10252;
constexpr uint8_t kThrowFrames = 20;  // the tumbling die's frames, stacked
constexpr int32_t kFaceWidth = 74, kFaceHeight = 59;
constexpr size_t kThrowSize = 5;  // sub-code, three dice, point

struct TTumble {
  int32_t Range;
  uint32_t Delay;
  uint8_t Spread;
};
// Steps 0 to 3 of a die: the tumble's first frames, its frame delay and the spread after it.
constexpr TTumble kTumbles[4] = {{5, 20, 40}, {8, 40, 30}, {11, 60, 20}, {10, 80, 10}};

int32_t Offset(int32_t Range) {
  const int32_t r = rtl::Random(std::max(Range, 1));
  return rtl::Random(2) == 0 ? r : -r;
}

bool IsFace(int32_t Value) {
  return Value >= 1 && Value <= 6;
}

}  // namespace

TSBDManager::TSBDManager() {
  Backdrop = table_game::Jpeg("ShiBaDo");
  if (ShiBaDoMain) ShiBaDoMain->Show();
  for (int i = 1; i <= 3; ++i) ChipPics[size_t(i)] = table_game::Picture("GdMoney" + std::to_string(i + 2));
  FacePic = table_game::Picture("L10252");
}

TSBDManager::~TSBDManager() {
  if (MR_ShiBaDouHelp) MR_ShiBaDouHelp->Hide();
  if (StakesMoeny) StakesMoeny->Hide();
  if (ShiBaDoMain) ShiBaDoMain->Hide();
}

void TSBDManager::Tick() {
  Cash = static_cast<int32_t>(table_game::Money());
}

void TSBDManager::ShowThrowButton(bool Shown) const {
  if (ShiBaDoMain) ShiBaDoMain->ThrowButton->Visible = Shown;
}

void TSBDManager::Throw() {
  if (Turn != kPlayer) return;
  const int64_t money = table_game::Money();
  // The money checks apply to the opening throw alone: while a round runs, a repeat throw goes
  // past them, but the stake limits below still hold.
  if (!Busy) {
    if (money < 100) return table_game::Say("你身上金錢不足喔!", kSayMs);
    if (money < Stake) return table_game::Say("賭金不夠喔！少下點吧！", kSayMs);
    // Leaves room for the largest win, four times the stake as in HandleResult: a stake of 10000
    // needs 9959998 or less in hand. The 64-bit product cannot overflow.
    if (money + 4 * int64_t(Stake) > 9999998) return table_game::Say("金錢超過最大上限", kSayMs);
  }
  if (Stake < 100 || Stake > 10000) return table_game::Say("請從新下注", kSayMs);
  if (FConnect) FConnect->State.Game.TableValue = Stake;
  table_game::Send(59, 1);
  ShowPlayerDice = 0;
  if (StakesMoeny) StakesMoeny->Hide();
}

void TSBDManager::Leave() {
  table_game::Send(57, 1);
  table_game::Say("謝謝光臨!", kSayMs);
}

void TSBDManager::ToggleStakeDialog() {
  if (Busy || !StakesMoeny) return;
  if (StakesMoeny->Visible) return StakesMoeny->Hide();
  StakesMoeny->Show();
}

void TSBDManager::SetTurn(std::string_view Payload) {
  const uint8_t side = TPayloadCodec::ByteAt(Payload, 1);
  // Turn indexes Throws, so any other value is ignored and the side stays as it was.
  if (side == kHouse || side == kPlayer) Turn = side;
}

TSBDManager::TPoint2 TSBDManager::Around(size_t I) const {
  return {DieBase[I].X + Offset(Spread), DieBase[I].Y + Offset(Spread)};
}

void TSBDManager::HandleThrow(std::string_view Payload) {
  if (Payload.size() < kThrowSize) {
    Memo1.Add("59/2: " + std::to_string(Payload.size()) + " bytes, dropped");
    return;
  }
  // Has to run before ShownSide is overwritten: it spots the change from the player's dice to the
  // house's, when the player's throw moves to the small row.
  if (ShownSide == kPlayer && Turn == kHouse) ShowPlayerDice = 1;
  ShowThrowButton(false);
  ShownSide = Turn;
  TThrow& t = Throws[ShownSide];
  bool whole = true;
  for (size_t i = 0; i < 3 && whole; ++i) {
    const uint8_t value = TPayloadCodec::ByteAt(Payload, i + 1);
    whole = IsFace(value);
    if (whole) t.Dice[i] = value;
  }
  const uint8_t point = TPayloadCodec::ByteAt(Payload, 4);
  if (whole && point <= 7) t.Point = point;
  table_game::Say(ShownSide == kHouse ? "電腦擲骰!" : "玩家擲骰!", kSayMs);
  Busy = 1;
  Result = 0;
  ResultAmount = 0;
  LetterScale = 0;
  for (size_t i = 0; i < 3; ++i) {
    DieSprite[i] = std::make_unique<TLight>();
    DieStep[i] = 0;
    const TPoint2 at{DieBase[i].X + Offset(Spread - 1), DieBase[i].Y + Offset(Spread - 1)};
    DieTarget[i] = at;
    DieSprite[i]->StartNumbered(kThrowLight, 40, 1, 4, kThrowFrames, TLight::kPlayOnce, at.X, at.Y, 255,
                                false, 0, at.X, at.Y, 0, 1, 1.0);
  }
}

void TSBDManager::HandleResult(std::string_view Payload) {
  const uint8_t result = TPayloadCodec::ByteAt(Payload, 1);
  if (result < 1 || result > 3) return;
  Result = result;
  // The amount is worked out once per round, since Busy is cleared below: with a stake of 500,
  // result 1 gives -500, 2 gives 1000 and 3 gives 2000. A repeated result leaves the amount alone.
  if (Busy) {
    const int32_t factor[4] = {0, -1, 2, 4};
    ResultAmount = factor[result] * Stake;
  }
  Busy = 0;
  LetterScale = 0;
  ShowThrowButton(true);
}

void TSBDManager::AnimateDice() {
  for (size_t i = 0; i < 3; ++i) {
    if (!DieSprite[i]) break;
    TLight& die = *DieSprite[i];
    die.Draw();
    // A non-zero Number means the current animation is still playing; the next step starts once it
    // is 0.
    if (die.Number != 0) continue;
    const uint8_t step = DieStep[i];
    if (step <= 3) {
      // Step 3 keeps the place chosen in step 2, so the last tumble and the face lie at the same
      // spot.
      if (step <= 2) DieTarget[i] = Around(i);
      const TTumble& t = kTumbles[step];
      const TPoint2 at = DieTarget[i];
      die.StartNumbered(kThrowLight, t.Delay, uint8_t(5 + rtl::Random(t.Range)), 20, kThrowFrames,
                        TLight::kPlayOnce, at.X, at.Y, 255, false, 0, at.X, at.Y, 0, 1, 1.0);
      Spread = t.Spread;
    } else if (step == 4) {
      const int32_t value = Throws[ShownSide].Dice[i];
      if (IsFace(value))
        die.StartNumbered(kFaceLight, 100, uint8_t(value), uint8_t(value), 6, 0, DieTarget[i].X,
                          DieTarget[i].Y, 255, true, 0, DieTarget[i].X, DieTarget[i].Y, 0, 1, 1.0);
      // Without a player's point of 1 to 7, the throw button returns as soon as the face is shown,
      // without waiting for a result.
      const int32_t point = Throws[kPlayer].Point;
      if (point < 1 || point > 7) ShowThrowButton(true);
    } else {
      // A die at step 5 rests; skipping the increment keeps its step from running on.
      continue;
    }
    DieStep[i] = uint8_t(step + 1);
  }
}

void TSBDManager::DrawChips() const {
  if (!Se_CachePicDB) return;
  auto chip = [](int32_t picture, int32_t x, int32_t y) { Se_CachePicDB->Draw(picture, x, y); };
  if (Stake >= 100 && Stake <= 999) chip(ChipPics[1], 200, 400);
  if (Stake >= 1000 && Stake <= 3000) chip(ChipPics[2], 200, 400);
  if (Stake >= 3001 && Stake <= 5000) chip(ChipPics[3], 200, 400);
  if (Stake >= 5001 && Stake <= 9999) {
    chip(ChipPics[2], 200, 400);
    chip(ChipPics[2], 223, 405);
  }
  if (Stake == 10000) {
    chip(ChipPics[2], 221, 400);
    chip(ChipPics[3], 242, 400);
  }
}

void TSBDManager::DrawPlayerDice() const {
  const TThrow& own = Throws[kPlayer];
  if (!ShowPlayerDice || FacePic < 0 || own.Point < 1 || own.Point > 6 || !Se_CachePicDB) return;
  for (int i = 1; i <= 3; ++i) {
    const int32_t v = own.Dice[size_t(i - 1)];
    if (!IsFace(v)) continue;
    Se_CachePicDB->DrawPart(FacePic, 30 + 30 * i, 463,
                            TRect{0, (v - 1) * kFaceHeight, kFaceWidth, v * kFaceHeight});
  }
}

void TSBDManager::DrawResultWords() {
  if (Result == 0) return;
  // Grows by 0.2 a draw, reaching full size after about ten draws; a new throw or result sets it
  // back to 0.
  LetterScale = std::min(LetterScale + 0.2, 2.0);
  if (Result == 1) DrawPictureLetters(420, 100, "You Lose!", 2, LetterScale, 50, 0, true, false);
  if (Result == 2) DrawPictureLetters(420, 100, "You Win!", 0, LetterScale, 50, 0, true, false);
}

void TSBDManager::Draw() {
  table_game::DrawJpeg(Backdrop);
  DrawChips();
  AnimateDice();
  DrawPlayerDice();
  DrawResultWords();
}
