/*
 * Runs a game in which a light circles a ring of twenty prize slots and stops on the one won.
 * State leads through it: 0 after a reset, 1 or 2 with one or two coins staked, 3 while the light
 * runs, 4 when it has stopped. PutIn or DoubleIn sets the stake, Start sends the request,
 * SetResult stores the stop slot and hides the prize in the bag, and Render drives StepLight until
 * StopLight puts the prize back and shows the texts. The stop slot is what lets the light slow
 * down, so until SetResult gives one it keeps running.
 */
#include "minigames/CC_Slot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "minigames/MiniGameKit.h"
#include "net/PayloadCodec.h"
#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "trade/SM_GSFillForm.h"
#include "trade/SM_MallForm.h"
#include "widgets/CL_Font.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr uint32_t kRefuseMs = 2000, kLevelMs = 1500;
constexpr const char* kCoinSound = "sound\\WA0117.ogg";
constexpr const char* kBagFull = "請清理一下您的物品欄後再玩霜垣轉轉樂，會有意想不到的收穫喔!";

void Message(const std::string& Text, uint32_t Ms) {
  if (SlotHooks.Message) SlotHooks.Message(Text, Ms);
}
// Family 84; the one message of another family, 34, is sent straight from Show.
void Send(uint8_t Sub, const std::string& Body = {}) {
  if (SlotHooks.Send) SlotHooks.Send(84, Sub, Body);
}
void Play(const char* Sound) {
  if (SlotHooks.Play) SlotHooks.Play(Sound);
}
// Both ends are included, and Low must not be above High.
int32_t RandomIn(int32_t Low, int32_t High) {
  static std::minstd_rand gen{std::random_device{}()};
  return std::uniform_int_distribution<int32_t>(Low, High)(gen);
}

// The shortest decimal form of a value, as a general float format writes it.
std::string GeneralFloat(double Value) {
  // Drops trailing zeros, so 2.5 stays 2.5 and 5.0 becomes 5, but a value such as a third is
  // written with 15 digits.
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", Value);
  return text;
}

TSe_Button* SlotButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture(Picture, X, Y, 115, 26, false);
  return b;
}

// A read-only, right-aligned editor that shows a number.
TSe_Editor* ShowingEditor(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t Width) {
  auto* e = new TSe_Editor(Parent);
  e->SetPosition(X, Y);
  e->SetSize(Width, 18);
  e->ReadOnly = true;
  e->SetAlignment(2);
  e->SetTextColor(0xFFFFFF);
  e->UpdateLayout();
  return e;
}

}  // namespace

TCC_SlotForm::TCC_SlotForm() {
  Name = "TCC_SlotForm";
  SetupPicture("Form_Slot", 120, 100, 800, 544, false);
  // Closing goes through RequestClose, which refuses while the light runs.
  EscClosable = false;
  using minigame_kit::MakeButton;
  MakeButton(this, "btn_system1", 28, 544 - 40)->OnLeftUp = [] {
    if (CC_SlotHelp) CC_SlotHelp->ToggleVisible();
  };
  auto* close = new TSe_Button(this);
  close->SetupPicture("btn_close_s", 800 - 38, 14, 17, 17, false);
  close->OnLeftUp = [this] { RequestClose(); };
  MakeButton(this, "btn_Leave_Blue", 700, 503)->OnLeftUp = [this] { RequestClose(); };
  MakeButton(this, "btn_system6", 615, 503)->OnLeftUp = [] {
    if (SM_GSFillForm) SM_GSFillForm->ToggleVisible();
  };
  BuyCoinButton = SlotButton(this, "btn_BuyCoin", 636, 53);
  BuyCoinButton->OnLeftUp = [this] { OpenCoinShop(); };
  StartButton = SlotButton(this, "btn_SlotStart", 309, 453);
  StartButton->OnLeftUp = [this] { Start(); };
  // Lies exactly on the start button; ShowStartButton decides which of the two is seen.
  PutInButton = SlotButton(this, "btn_PutIn", 309, 453);
  PutInButton->OnLeftUp = [this] { PutIn(); };
  SlotButton(this, "btn_DoubleIn", 185, 453)->OnLeftUp = [this] { DoubleIn(); };
  SlotButton(this, "btn_Exchange", 63, 453)->OnLeftUp = [this] { ChangeBoard(); };
  SilverEditor = ShowingEditor(this, 501, 507, 94);
  CoinsEditor = ShowingEditor(this, 561, 59, 68);
  // ResetGame only sets fields; Reset would also hide the form.
  ResetGame();
  ShowStartButton(false);
  Visible = false;
}

void TCC_SlotForm::OpenCoinShop() {
  // CheckMinLevel shows the refusal itself, so nothing more is needed when it fails.
  if (CheckMinLevel() && CC_BuyCoinForm) CC_BuyCoinForm->ToggleVisible();
}

// Gives the place within the form for slots 1..20, clockwise from the top left corner: 1 to 6
// along the top, 7 to 11 down the right, 12 to 16 back along the bottom and 17 to 20 up the left.
// Slot 6 is at (380, 103), 11 at (380, 398), 16 at (80, 398) and 20 at (80, 162).
TPoint TCC_SlotForm::SlotPos(int32_t Slot) {
  if (Slot <= 6) return {80 + 60 * (Slot - 1), 103};
  if (Slot <= 11) return {380, 103 + 59 * (Slot - 6)};
  if (Slot <= 16) return {380 - 60 * (Slot - 11), 398};
  return {80, 398 - 59 * (Slot - 16)};
}

// The odds come in tenths of a percent for a whole grade and are shared equally among its prizes:
// one in the first grade, two in the second, three in the third. Without the hook they read 0.
void TCC_SlotForm::PaintPrizeTable(int32_t X, int32_t Y) const {
  if (!DrawFont) return;
  const auto odds = [](int32_t grade) { return SlotHooks.Odds ? SlotHooks.Odds(grade) : 0; };
  const auto line = [&](int32_t rank, int32_t dy, const char* label, const std::string& pct,
                        uint32_t colour) {
    DrawFont->TextOut16(X + 540, Y + dy, B5(label) + PrizeColumn[size_t(rank)].Name + "(" + pct + "%)",
                        colour, 1978176, 2, false);
  };
  line(1, 155, "頭獎：", rtl::FormatFloat("0.0", odds(1) / 10.0), 0xFF7BFF);
  // Odds of 50 are 5 percent, shown as 2.5 for each of the two prizes.
  const std::string second = GeneralFloat(odds(2) / 10.0 / 2);
  line(2, 210, "貳獎：", second, 0xFFF551);
  line(3, 265, "貳獎：", second, 0xFFF551);
  const std::string third = GeneralFloat(odds(3) / 10.0 / 3);
  for (int32_t rank = 4; rank <= 6; ++rank) line(rank, 320 + 55 * (rank - 4), "參獎：", third, 8454055);
}

void TCC_SlotForm::PaintLight(int32_t X, int32_t Y) const {
  const TPoint at = SlotPos(LightPos);
  if (Se_CachePicDB) {
    const int32_t roll = Se_CachePicDB->FindPicture("icon_BulbRoll");
    if (roll >= 0) Se_CachePicDB->DrawPart(roll, X + at.X - 15, Y + at.Y - 16, TRect{0, 0, 60, 61});
  }
  const rSurface16* target = UITargets.Main;
  if (!target || !target->Pixels) return;
  // Red 225, green 108 and blue 1, with red in the lowest byte.
  const uint32_t orange = ColorToARGB(255, 225 | 108 << 8 | 1 << 16);
  BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, X + at.X, Y + at.Y, 32, 32,
                   orange, false);
  // When the lit slot holds one of the first six ranks, its row in the prize column is tinted as
  // well. An empty slot has rank 0 and gets no second tint.
  const uint8_t rank = Board[size_t(LightPos)].Rank;
  if (rank >= 1 && rank <= 6)
    BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, X + 497,
                     Y + 92 + 55 * rank, 32, 32, orange, false);
}

void TCC_SlotForm::PaintBulbs(int32_t X, int32_t Y, uint32_t Now) {
  const int32_t picture = Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_Bulb") : -1;
  for (int32_t i = 0; i < kSlots; ++i) {
    TBulb& b = Bulbs[size_t(i)];
    // Each bulb keeps its own time. With a BulbRange of 500 the next wait is 100 to 599 ms; with 1
    // it is a steady 100 ms. The fallback to 0 keeps the random range from turning round.
    if (Now - b.LastChange >= b.Interval) {
      b.LastChange = Now;
      b.Interval = uint32_t(100 + RandomIn(0, BulbRange > 1 ? BulbRange - 1 : 0));
      b.Cell = RandomIn(1, 5);
    }
    // Four rows of five: top, bottom, right and left of the ring.
    const int32_t n = i % 5 + 1;
    // n is the place 1..5 within a row: bulb 12 is the third on the right side, at Y + 88 + 177.
    const TPoint at = i < 5    ? TPoint{X + 65 + 60 * n, Y + 88}
                      : i < 10 ? TPoint{X + 5 + 60 * n, Y + 383}
                      : i < 15 ? TPoint{X + 365, Y + 88 + 59 * n}
                               : TPoint{X + 65, Y + 29 + 59 * n};
    // The picture stacks its cells downwards, 61 pixels each, and Cell counts from 1.
    if (picture >= 0)
      Se_CachePicDB->DrawPart(picture, at.X, at.Y, TRect{0, (b.Cell - 1) * 61, 60, b.Cell * 61});
  }
}

void TCC_SlotForm::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  // Keeps the mall form from staying open together with this one.
  if (SM_MallForm && SM_MallForm->Visible) SM_MallForm->Hide();
  // The editors are filled before the base class renders, so they show the current counts in the
  // same frame.
  CoinsEditor->SetText(std::to_string(Coins));
  SilverEditor->SetText(std::to_string(SlotHooks.Silver ? SlotHooks.Silver() : 0));
  TSe_Form::Render(Input);
  const TPoint at = GetAbsolutePos();
  using minigame_kit::Draw;
  const uint32_t now = minigame_kit::Now();
  Draw("icon_SlotGetAward", at.X + 94, at.Y + 115);
  if (State == 4 && Bursting) {
    // Seven frames of 60 ms: from 420 ms on the frame would be 8, which ends the burst and leaves
    // frame 0.
    const uint32_t frame = 1 + (now - BurstStart) / 60;
    if (frame > 7) Bursting = false;
    minigame_kit::DrawStripFrame("SlotGetAward", 7, Bursting ? int32_t(frame) : 0, at.X + 245, at.Y + 417);
  }
  Draw("Panel_Lantern", at.X + 65, at.Y + 88);
  for (int32_t slot = 1; slot <= kSlots; ++slot) {
    const TPoint p = SlotPos(slot);
    const TBoardSlot& b = Board[size_t(slot)];
    if (b.Id && SlotHooks.DrawItem)
      SlotHooks.DrawItem(b.Id, at.X + p.X, at.Y + p.Y);
    else
      Draw("ItemLocked", at.X + p.X, at.Y + p.Y);
    // From the first stake on, the six top prizes get a bulb whose cell tells the grade: 4 for
    // rank 1, 2 for ranks 2 and 3, 3 for ranks 4 to 6.
    if (State >= 1 && b.Rank >= 1 && b.Rank <= 6 && Se_CachePicDB) {
      const int32_t cell = b.Rank == 1 ? 4 : b.Rank <= 3 ? 2 : 3;
      const int32_t bulb = Se_CachePicDB->FindPicture("icon_Bulb");
      if (bulb >= 0)
        Se_CachePicDB->DrawPart(bulb, at.X + p.X - 15, at.Y + p.Y - 16,
                                TRect{0, (cell - 1) * 61, 60, cell * 61});
    }
  }
  for (int32_t rank = 1; rank <= 6; ++rank)
    if (PrizeColumn[size_t(rank)].Id && SlotHooks.DrawItem)
      SlotHooks.DrawItem(PrizeColumn[size_t(rank)].Id, at.X + 497, at.Y + 92 + 55 * rank);
  if (StripFont) StripFont->DrawNumber(at.X + 345, at.Y + 66, std::to_string(Stake), 8, 10);
  if (State == 4 && PrizeBox.Id) {
    // The grade counts upwards to the best prize: 4 is the first prize, 2 the third, and other
    // values the ordinary one.
    const char* label = PrizeGrade == 2   ? "參獎："
                        : PrizeGrade == 3 ? "貳獎："
                        : PrizeGrade == 4 ? "頭獎："
                                          : "普獎：";
    if (DrawFont)
      DrawFont->TextOut16(at.X + 175, at.Y + 350, B5(label) + PrizeBox.Name, 9562356, 1978176, 2, false);
  }
  if (State >= 1) PaintPrizeTable(at.X, at.Y);
  if (State == 4) PaintAward(at.X, at.Y, now);
  if (State == 0) PaintBulbs(at.X, at.Y, now);
  PaintLight(at.X, at.Y);
  // Stepped after the light is painted, so a new position shows from the next render. If this step
  // stops the light, the block below already sees State 4 and starts the glow in the same frame.
  StepLight(now);
  if (State == 4 && Se_CachePicDB) {
    // The glow grows round the prize box's icon, a tenth a frame.
    const int32_t glow = Se_CachePicDB->FindPicture("icon_SlotGetItem");
    if (glow >= 0) {
      const int32_t w = Se_CachePicDB->PictureWidth(glow), h = Se_CachePicDB->PictureHeight(glow);
      // Early in the growth a small picture can round down to nothing, 9 * 0.1 for one, hence the
      // size test before drawing.
      const int32_t sw = int32_t(w * GrowScale), sh = int32_t(h * GrowScale);
      const int32_t cx = at.X + 246, cy = at.Y + 316;
      if (sw > 0 && sh > 0)
        Se_CachePicDB->StretchDraw(glow, TRect{cx - sw / 2, cy - sh / 2, cx - sw / 2 + sw, cy - sh / 2 + sh},
                                   TRect{0, 0, w, h}, nullptr, 255);
    }
    // The cap keeps rounding in the repeated tenths from carrying the scale past 1.
    if (GrowScale < 1) GrowScale = std::min(1.0, GrowScale + 0.1);
  }
}

// Moves in a straight line from FlyFrom to the prize box at a speed per millisecond. From slot 1
// at (80, 103) the way is 150 across and 197 down, about 248 pixels. Arrival clears Flying, after
// which PaintAward draws the item at the same fixed point.
TPoint TCC_SlotForm::FlyingItemPos(uint32_t Now) {
  const TPoint to{230, 300};
  const double dx = to.X - FlyFrom.X, dy = to.Y - FlyFrom.Y, distance = std::hypot(dx, dy);
  const double travelled = kFlySpeed * double(Now - FlyStart);
  // Also catches a distance of 0, which would otherwise be divided by below.
  if (travelled >= distance) {
    Flying = false;
    return to;
  }
  const double f = travelled / distance;
  return {FlyFrom.X + int32_t(dx * f), FlyFrom.Y + int32_t(dy * f)};
}

void TCC_SlotForm::PaintAward(int32_t X, int32_t Y, uint32_t Now) {
  minigame_kit::Draw("icon_ItemGrid_01", X + 226, Y + 296);
  if (!PrizeBox.Id || !SlotHooks.DrawItem) return;
  // The prize box shows the item once the flying one has arrived.
  const TPoint at = Flying ? FlyingItemPos(Now) : TPoint{230, 300};
  SlotHooks.DrawItem(PrizeBox.Id, X + at.X, Y + at.Y);
}

// A level of 0 from the hook counts as not set and gives the default.
uint32_t TCC_SlotForm::MinLevel() const {
  const uint32_t level = SlotHooks.MinLevel ? SlotHooks.MinLevel() : 0;
  return level ? level : kDefaultMinLevel;
}

bool TCC_SlotForm::CheckMinLevel() {
  const uint32_t level = SlotHooks.PlayerLevel ? SlotHooks.PlayerLevel() : 0;
  if (level >= MinLevel()) return true;
  Message(rtl::Format(B5("此功能需滿%d級才可使用"), MinLevel()), kLevelMs);
  return false;
}

// The plain need is one free slot per coin staked. For a stake of 2, kind 1 with a factor of 3
// needs 6 slots, and kind 2 needs 3. Without the hook no slot counts as free, so any stake above 0
// is refused.
bool TCC_SlotForm::HasBagRoom(uint8_t StakeToCheck) const {
  // The whole product counts: a low byte alone lets 2 x 128 pass with no free slot.
  int64_t need = StakeToCheck;
  if (BagRuleOn && BagRuleKind == 1) need = int64_t(StakeToCheck) * BagRuleFactor;
  if (BagRuleOn && BagRuleKind == 2) need = StakeToCheck + 1;
  const int32_t free = SlotHooks.FreeSlots ? SlotHooks.FreeSlots() : 0;
  return free >= need;
}

void TCC_SlotForm::Show() {
  if (!CheckMinLevel()) return;
  // Goes out only once the level check has passed, and before the form appears.
  if (SlotHooks.Send) SlotHooks.Send(34, 1, {});
  TSe_Form::Show();
}

// Takes the coin shop and the rules along. It does not look at State; the buttons use RequestClose
// for that.
void TCC_SlotForm::Hide() {
  TSe_Form::Hide();
  if (CC_BuyCoinForm) CC_BuyCoinForm->Hide();
  if (CC_SlotHelp) CC_SlotHelp->Hide();
}

void TCC_SlotForm::RequestClose() {
  if (State == 3) return Message(B5("轉轉樂尚未結束"), kRefuseMs);
  Hide();
}

// Sets the fields back to the state before any coin was staked, the coin count included; the
// widgets are left to Reset.
void TCC_SlotForm::ResetGame() {
  HiddenSlots = {};
  HiddenItems = {};
  LightPos = RandomIn(1, kSlots);
  StopSlot = 0;
  StepInterval = 420;
  MarkPasses = 0;
  SilentPickup = true;
  BulbRange = 500;
  Stake = 0;
  State = 0;
  GrowScale = 0.1;
  Coins = 0;
  Board = {};
  PrizeColumn = {};
  PrizeBox = {};
  const uint32_t now = minigame_kit::Now();
  // Each bulb starts on cell 1, with a first wait of 60 ms counted from now.
  for (TBulb& b : Bulbs) b = {1, 60, now};
}

void TCC_SlotForm::Reset() {
  ResetGame();
  CoinsEditor->SetText("");
  PrizeGrade = 0;
  ShowStartButton(false);
  // Calls Hide directly, so a running light does not keep the form open here.
  Hide();
}

// Returns the condition itself, so callers can chain calls with ||: the first reason that holds
// shows its message and the later ones are not even evaluated.
bool TCC_SlotForm::Refuse(bool When, const char* Text) {
  if (When) Message(B5(Text), kRefuseMs);
  return When;
}

void TCC_SlotForm::ShowStartButton(bool StartShown) {
  // Start and put in share one place: exactly one of them shows.
  if (StartButton) StartButton->SetVisible(StartShown);
  if (PutInButton) PutInButton->SetVisible(!StartShown);
}

void TCC_SlotForm::PutIn() {
  const uint32_t level = SlotHooks.PlayerLevel ? SlotHooks.PlayerLevel() : 0;
  if (level < MinLevel()) return Message(rtl::Format(B5("此功能需滿%d級才可使用"), MinLevel()), kRefuseMs);
  if (Refuse(State == 3, "轉動中請稍候") || Refuse(Coins == 0, "請兌換霜垣歡樂幣") ||
      Refuse(!HasBagRoom(1), kBagFull))
    return;
  // A coin is taken only when nothing is staked yet. The count goes down here at once, without
  // waiting for SetCoins.
  if (Stake == 0) {
    --Coins;
    Play(kCoinSound);
    Send(6);
  }
  // State and Stake move together: 1 and 1 here, 2 and 2 in DoubleIn. The old prize is cleared so
  // that it isn't taken for a new one.
  State = 1;
  Stake = 1;
  PrizeBox = {};
  ShowStartButton(true);
}

// Brings the stake to two from either none or one, so it costs two coins or one. A player with a
// single coin and no stake is refused here, though PutIn would take it.
void TCC_SlotForm::DoubleIn() {
  if (Refuse(State == 3, "轉動中請稍候") ||
      Refuse((Stake == 0 && Coins <= 1) || (Stake == 1 && Coins == 0), "請兌換霜垣歡樂幣") ||
      Refuse(Stake >= 2, "目前已經雙倍加碼") || Refuse(!HasBagRoom(2), kBagFull))
    return;
  Play(kCoinSound);
  Send(6);
  // The checks above guarantee enough coins, so the unsigned count cannot wrap.
  Coins = uint16_t(Coins - (Stake == 0 ? 2 : 1));
  State = 2;
  Stake = 2;
  PrizeBox = {};
  ShowStartButton(true);
}

void TCC_SlotForm::Start() {
  if (Refuse(State == 3, "轉動中請稍候") || Refuse(!HasBagRoom(Stake), kBagFull)) return;
  // Nothing staked: returns without a message.
  if (Stake != 1 && Stake != 2) return;
  // Sub-code 2 starts a single game and 3 a doubled one.
  Send(Stake == 1 ? 2 : 3);
  // Kept so that SetBagRule can take the spin back to the stake as it was.
  SavedState = State;
  State = 3;
}

// Only asks for another board; the slots change when SetBoard runs.
void TCC_SlotForm::ChangeBoard() {
  if (Refuse(State == 3, "轉動中請稍候") || Refuse(Stake == 0, "請投歡樂幣才可換盤")) return;
  Send(1);
}

// Each entry has four bytes after the sub-code: the id in two, then the count and the slot. The
// entry's place n is its rank, so the first six also fill the prize column whatever slot they lie
// in; the third entry starts at byte 9.
void TCC_SlotForm::SetBoard(std::string_view Payload) {
  Board = {};
  PrizeColumn = {};
  for (int32_t n = 1; n <= kSlots; ++n) {
    const size_t at = 1 + size_t(n - 1) * 4;
    // A short payload ends the list; the remaining slots stay empty, as both tables were cleared
    // above.
    if (Payload.size() < at + 4) break;
    const uint32_t id = TPayloadCodec::U16At(Payload, at);
    const uint8_t count = TPayloadCodec::ByteAt(Payload, at + 2);
    const uint8_t slot = TPayloadCodec::ByteAt(Payload, at + 3);
    // An entry for a slot outside the ring is skipped, and its row in the prize column stays empty
    // too.
    if (slot < 1 || slot > kSlots) continue;
    Board[slot] = {id, count, uint8_t(n)};
    if (n <= 6) PrizeColumn[size_t(n)] = {id, SlotHooks.ItemName ? SlotHooks.ItemName(id) : "", count};
  }
}

// Clears what belongs to one spin but leaves State and Stake alone. It empties Announcement too,
// so the player's own notice has to arrive after SetResult to be shown when the light stops.
void TCC_SlotForm::ResetSpin() {
  StopSlot = 0;
  SilentPickup = false;
  StepInterval = 420;
  MarkPasses = 0;
  BulbRange = 500;
  WinText.clear();
  Announcement.clear();
  HiddenSlots = {};
}

// Has to run before StopLight sets Stake to 0, or the mark for a doubled game would be lost. The
// count is written as given.
void TCC_SlotForm::BuildWinText(const std::string& Name, uint32_t Count) {
  WinText = B5("恭喜您獲得") + Name + std::to_string(Count) + B5(" 個");
  if (Stake == 2) WinText += B5("(雙倍)");
}

// Reads the stop slot at byte 1, the id at 2, the count at 4, the grade at 5, the number of
// carried slots at 6 and those slots from 7. StopSlot is set only when the prize agrees with what
// the board holds at the stop, because StepLight ends the spin there.
void TCC_SlotForm::SetResult(std::string_view Payload) {
  ResetSpin();
  const uint8_t stop = TPayloadCodec::ByteAt(Payload, 1);
  if (Payload.size() < 7 || stop == 0 || stop > kSlots) return;
  const uint32_t id = TPayloadCodec::U16At(Payload, 2);
  const uint8_t count = TPayloadCodec::ByteAt(Payload, 4);
  const uint8_t grade = TPayloadCodec::ByteAt(Payload, 5);
  const uint8_t listed = TPayloadCodec::ByteAt(Payload, 6);
  // At most four carried slots, each a real one, and no more than the payload holds.
  int32_t taken = 0;
  for (size_t i = 0; i < listed && taken < kMaxHidden && 7 + i < Payload.size(); ++i) {
    const uint8_t slot = TPayloadCodec::ByteAt(Payload, 7 + i);
    if (slot >= 1 && slot <= 25) HiddenSlots[size_t(taken++)] = slot;
  }
  const auto name = [](uint32_t Id) { return SlotHooks.ItemName ? SlotHooks.ItemName(Id) : std::string(); };
  bool matched = false;
  // The usual case: the named item lies on the stop slot. The test for 0 keeps an empty slot from
  // matching an empty id.
  if (id != 0 && Board[stop].Id == id) {
    PrizeBox = {id, name(id), count};
    StopSlot = stop;
    BuildWinText(PrizeBox.Name, count);
    PrizeGrade = grade;
    // Otherwise the prize is looked up in the first of the listed bag slots. It is read before the
    // loop below hides that slot.
    matched = true;
  } else if (HiddenSlots[0] != 0 && SlotHooks.CarriedItem) {
    const auto [carriedId, carriedCount] = SlotHooks.CarriedItem(HiddenSlots[0]);
    PrizeBox = {carriedId, name(carriedId), uint8_t(carriedCount)};
    BuildWinText(PrizeBox.Name, carriedCount);
    if (carriedId != 0 && Board[stop].Id == carriedId) {
      // Same item but another count: the spin ends without the burst. No slot has been hidden yet,
      // so ResetSpin may drop the list, and it also empties the text that StopLight would show.
      if (Board[stop].Count != carriedCount) {
        ResetSpin();
        if (State == 3) StopLight(false);
        return;
      }
      StopSlot = stop;
      matched = true;
    }
  }
  // The won items vanish from the bag until the light stops, so the bag does not tell the result
  // early. HiddenItems keeps what the hook returned, at the same index, for putting it back.
  for (int32_t i = 0; i < kMaxHidden; ++i) {
    if (!HiddenSlots[size_t(i)]) continue;
    HiddenItems[size_t(i)] = SlotHooks.HideCarried ? SlotHooks.HideCarried(HiddenSlots[size_t(i)]) : 0;
  }
  // A prize that is on no board slot would leave the light running for good: stop now, quietly.
  if (!matched && State == 3) StopLight(false);
}

// Both lists are emptied at the end, so a second call has nothing to do.
void TCC_SlotForm::PutBackHidden() {
  for (int32_t i = 0; i < kMaxHidden; ++i) {
    const uint8_t slot = HiddenSlots[size_t(i)];
    if (slot && SlotHooks.ShowCarried) SlotHooks.ShowCarried(slot, HiddenItems[size_t(i)]);
  }
  HiddenItems = {};
  HiddenSlots = {};
}

// Ends the spin either way; Burst decides whether the flash and the flying item are played.
// Setting State to 4 and Stake to 0 makes the form ready for the next coin.
void TCC_SlotForm::StopLight(bool Burst, uint32_t Now) {
  PutBackHidden();
  Bursting = Flying = Burst;
  if (Burst) {
    GrowScale = 0.1;
    BurstStart = FlyStart = Now;
    // Must be read before StopSlot is cleared below.
    FlyFrom = SlotPos(StopSlot);
  }
  if (SlotHooks.ChatLine) {
    if (!WinText.empty()) SlotHooks.ChatLine(WinText);
    if (!Announcement.empty()) SlotHooks.ChatLine(Announcement);
  }
  StopSlot = 0;
  BulbRange = 1;
  Stake = 0;
  State = 4;
  ShowStartButton(false);
}

// Takes one step of the light per call at most. The wait falls from 420 by 80 a step to 20 ms and
// stays there until the light has passed the mark three times; then it grows by 80 a step until it
// is above 740.
void TCC_SlotForm::StepLight(uint32_t Now) {
  if (State != 3 || Now - LastStepTime < StepInterval) return;
  LastStepTime = Now;
  LightPos = LightPos % kSlots + 1;
  if (StopSlot && MarkPasses < 3) {
    // The mark lies opposite the stop, ten slots away: 13 for stop 3, 5 for stop 15. That fits the
    // slowing down: the step onto the mark for the third time makes the wait 100, nine steps later
    // it is 820, and the next step is the stop slot.
    const int32_t mark = StopSlot - 10 < 1 ? StopSlot + 10 : StopSlot - 10;
    if (LightPos == mark) ++MarkPasses;
  }
  // The second sound belongs to the final step alone, as the light first reaches the stop slot
  // after the third mark when it is about to stop.
  Play(MarkPasses == 3 && LightPos == StopSlot ? "sound\\WA0136.ogg" : "sound\\WA0115.ogg");
  if (MarkPasses < 3) {
    if (StepInterval > 99) StepInterval -= 80;
  } else if (StepInterval <= 740) {
    StepInterval += 80;
  }
  // Above 740 the slowing down is complete, so an earlier pass over the stop slot doesn't end the
  // spin.
  if (StopSlot && StepInterval > 740 && LightPos == StopSlot) StopLight(true, Now);
}

// Kind 3 carries a player's id at byte 2 and a text from byte 6.
void TCC_SlotForm::ServerNotice(std::string_view Payload) {
  const uint8_t kind = TPayloadCodec::ByteAt(Payload, 1);
  if (kind == 1) {
    SilentPickup = true;
  } else if (kind == 2) {
    Message(B5("已超過換盤次數"), kRefuseMs);
  } else if (kind == 3) {
    if (Payload.size() < 6) return;
    const uint32_t who = uint32_t(TPayloadCodec::I32At(Payload, 2));
    std::string text(Payload.substr(6));
    // The player's own text waits for StopLight, so that it doesn't come before the light stops;
    // other players' texts are shown at once.
    if (SlotHooks.OwnId && who == SlotHooks.OwnId()) {
      Announcement = std::move(text);
    } else if (SlotHooks.ChatLine) {
      SlotHooks.ChatLine(text);
    }
  }
}

void TCC_SlotForm::SetCoins(std::string_view Payload) {
  if (Payload.size() < 3) return;
  const uint16_t before = Coins;
  int32_t value = TPayloadCodec::U16At(Payload, 1);
  // The count received is taken to include coins staked but not yet played: 5 with a stake of 2
  // shows as 3. It stops at 0 so that the unsigned field cannot wrap.
  if (State == 1 || State == 2) value -= Stake;
  Coins = uint16_t(value < 0 ? 0 : value);
  // A rise counts as a purchase only while the coin shop is open; otherwise the count changes
  // without a notice.
  if (CC_BuyCoinForm && CC_BuyCoinForm->Visible && Coins > before) {
    if (SlotHooks.RisingNotice)
      SlotHooks.RisingNotice(rtl::Format(B5("購買歡樂幣 %d 枚成功"), Coins - before));
    Play(kCoinSound);
  }
}

// Byte 1 switches the rule on, 2 is its kind and 3 its factor. The rule can arrive after Start, so
// a running spin is checked against it again.
void TCC_SlotForm::SetBagRule(std::string_view Payload) {
  if (Payload.size() < 5) return;
  BagRuleOn = TPayloadCodec::ByteAt(Payload, 1) == 1;
  BagRuleKind = TPayloadCodec::ByteAt(Payload, 2);
  BagRuleFactor = TPayloadCodec::U16At(Payload, 3);
  if (State == 3 && !HasBagRoom(Stake)) {
    // The spin is taken back: the prize it hid must show again.
    PutBackHidden();
    StopSlot = 0;
    // Back to 1 or 2, with Stake untouched, so the player can press start again once there is
    // room.
    State = SavedState;
    Message(B5(kBagFull), kRefuseMs);
  }
}

void TCC_BuyCoinForm::Paint() {
  TSe_Form::Paint();
  const TPoint at = GetAbsolutePos();
  minigame_kit::Draw("icon_ItemGrid_01", at.X + 20, at.Y + 41);
  minigame_kit::Draw("icon_SlotCoin", at.X + 24, at.Y + 45);
  if (!DrawFont) return;
  const auto label = [&](int32_t x, int32_t y, const std::string& text) {
    DrawFont->TextOut12(at.X + x, at.Y + y, text, 9563124, 1978176, 2, false);
  };
  label(14 + 40, 16, B5("購買霜垣歡樂幣"));
  label(66, 53, B5("官銀：") + std::to_string(kPrice));
  // Worked out from the typed number at each paint, so the total follows the typing.
  label(41, 123, rtl::Format(B5("總計 %4d兩"), TypedCount() * kPrice));
  DrawFont->TextOut12(at.X + 47, at.Y + 65, "1", 0xFFFFFF, 0, 2, false);
  DrawFont->TextOut16(at.X + 26, at.Y + 94, B5("歡樂幣"), 9563124, 1978176, 1, false);
}

// A staked coin has left Coins but still counts as held, so both are added.
int32_t TCC_BuyCoinForm::Held() const {
  return CC_SlotForm ? CC_SlotForm->Coins + CC_SlotForm->Stake : 0;
}

// The number travels as a single byte.
void TCC_BuyCoinForm::SendBuy(uint8_t Coins) {
  Send(4, std::string(1, char(Coins)));
}

TCC_SlotHelp::TCC_SlotHelp() {
  Name = "TCC_SlotHelp";
  SetupPicture("SlotHelp", 0, 0, 460, 473, false);
  SetCloseButtonPos(435, 4);
  minigame_kit::MakeButton(this, "btn_Leave_Blue", 263, 435)->OnLeftUp = [] {
    // Refused while the light runs, and the rules then stay open; otherwise Hide of the slot form
    // closes them as well.
    if (CC_SlotForm) CC_SlotForm->RequestClose();
  };
  minigame_kit::MakeButton(this, "Btn_Start_B", 120, 435)->OnLeftUp = [this] { Hide(); };
  const char* pictures[] = {"btn_PutIn", "btn_Exchange", "btn_DoubleIn", "btn_SlotStart"};
  const int32_t tops[] = {302, 332, 361, 390};
  for (size_t i = 0; i < 4; ++i) {
    // Pictures of the form's buttons beside the text that explains them; they get no click
    // handler.
    auto* panel = new TSe_Button(this);
    panel->SetupPicture(pictures[i], 20, tops[i], 115, 26, false);
  }
  Visible = false;
}

void TCC_SlotHelp::Paint() {
  TLH_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const std::string lines[] = {
      rtl::Format(B5("基本消費 1 個霜垣歡樂幣 (價值 %d 官銀)"), TCC_BuyCoinForm::kPrice),
      B5("1.按下[投幣]或[雙倍加碼]開始進行"),
      B5("2.按下[換盤]可以更換獎品一次"),
      B5("3.按下[雙倍加碼]消費歡樂幣加倍，獎勵也加倍"),
      B5("4.按下[開始遊戲]遊戲開始，紅燈開始轉動，"),
      B5("  當紅燈停住時，就表示獲得該獎品"),
  };
  // The bound must match the number of lines above.
  for (int32_t k = 0; k < 6; ++k)
    DrawFont->TextOut12(at.X + 142, at.Y + 302 + 20 * k, lines[k], 9562356, 1978176, 2, false);
}
