/*
 * Runs a board game of numbered boxes, each with a grid of holes the player pokes for prizes by
 * spending fingers. HoleStates remembers the holes of all boxes, while the one set of hole buttons
 * mirrors only the box on view. Poke checks a click, marks the hole as sent and sends the request;
 * PokeResult opens the hole, and ServerNotice can close it again. Changing boxes starts a short
 * move that Render times, and pokes are refused until it ends. Sounds, messages, sending and the
 * player's stock are reached through SlotHooks, whose entries may be unset.
 */
#include "minigames/JD_Poke.h"

#include <random>

#include "minigames/CC_Slot.h"
#include "minigames/JD_PokeWindows.h"
#include "minigames/MiniGameKit.h"
#include "net/PayloadCodec.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "trade/SM_GSFillForm.h"
#include "trade/SM_MallForm.h"
#include "widgets/CL_Font.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_panel.h"

namespace {

// Message passes this time along for every text, not just for refusals.
constexpr uint32_t kRefuseMs = 2000;
constexpr const char* kRefuseSound = "sound\\WA0119.ogg";
constexpr const char* kBusy = "換盒中請稍候!";
constexpr const char* kPrizeUpdated = "大獎更新,請重開介面!";
// A format string: Poke fills in the slots it worked out itself, ServerNotice the number from the
// message.
constexpr const char* kNeedRoom = "請先整理%d格物品欄空間再開始遊戲!";

void Message(const std::string& Text) {
  if (SlotHooks.Message) SlotHooks.Message(Text, kRefuseMs);
}
void Play(const char* Sound) {
  if (SlotHooks.Play) SlotHooks.Play(Sound);
}
// A refusal of a poke: its sound and its text.
void Refuse(const std::string& Text) {
  Play(kRefuseSound);
  Message(Text);
}
// The generator is seeded once and kept between calls. Both ends of the range are included, so the
// result is a valid box number.
int32_t RandomBoxNumber() {
  static std::minstd_rand gen{std::random_device{}()};
  return std::uniform_int_distribution<int32_t>(1, TJD_PokeForm::kBoxes)(gen);
}

}  // namespace

// The hole picture goes over the button's own, so the base class has to paint first.
void TJD_PokeButton::Paint() {
  TSe_FixedButton::Paint();
  if (!Opened) return;
  const TPoint at = GetAbsolutePos();
  minigame_kit::Draw("PokeHole", at.X + 14, at.Y + 4);
}

TJD_PokeForm::TJD_PokeForm() {
  Name = "TJD_PokeForm";
  SetupPicture("Form_Poke", (ScreenWidth - 787) / 2, (ScreenHeight - 542) / 2, 787, 542, false);
  EscClosable = false;
  using minigame_kit::MakeButton;
  MakeButton(this, "btn_system1", 28, 542 - 40)->OnLeftUp = [] {
    if (JD_PokeHelp) JD_PokeHelp->ToggleVisible();
  };
  MakeButton(this, "btn_system13", 110, 542 - 40)->OnLeftUp = [] {
    if (Sky_PokeAwardHelp) Sky_PokeAwardHelp->ToggleVisible();
  };
  auto* close = new TSe_Button(this);
  close->SetupPicture("btn_close_s", 787 - 26, 14, 17, 17, false);
  close->OnLeftUp = [this] { Hide(); };
  MakeButton(this, "btn_Leave_Blue", 700, 503)->OnLeftUp = [this] { Hide(); };
  MakeButton(this, "btn_system6", 615, 503)->OnLeftUp = [] {
    if (SM_GSFillForm) SM_GSFillForm->ToggleVisible();
  };
  auto* finger = new TSe_Button(this);
  finger->SetupPicture("btn_Finger", 636, 53, 115, 26, false);
  finger->OnLeftUp = [] {
    if (JD_BuyFingerForm) JD_BuyFingerForm->ToggleVisible();
  };
  DoubleButton = new TSe_FixedButton(this);
  DoubleButton->SetupPicture("btn_Double", 294, 457, 115, 26, false);
  DoubleButton->OnLeftUp = [this] { ToggleDouble(); };
  auto* change = new TSe_FixedButton(this);
  change->SetupPicture("btn_Exchange", 81, 457, 115, 26, false);
  change->OnLeftUp = [this] { RandomBox(); };
  const struct {
    const char* Picture;
    int32_t X, Y;
  } arrows[] = {{"btn_LeftUp", 45, 382},
                {"btn_RightUp", 77, 382},
                {"btn_RightDown", 77, 405},
                {"btn_LeftDown", 45, 405}};
  // The order of the table sets each arrow's Tag, and NextBox reads that Tag as the direction;
  // reordering the rows would turn the arrows around.
  for (int32_t kind = 1; kind <= 4; ++kind) {
    auto* arrow = new TSe_Button(this);
    arrow->SetupPicture(arrows[kind - 1].Picture, arrows[kind - 1].X, arrows[kind - 1].Y, 26, 20, false);
    arrow->Tag = kind;
    arrow->OnLeftUpTag = [this](int32_t Tag) { MoveBox(Tag); };
  }
  // The board comes after the arrows that lie over its corner: earlier children are drawn on top.
  Board = new TSe_panel(this);
  Board->SetupPicture(BoxPicture(1), 32, 93, 426, 352, false);
  for (int32_t h = 1; h <= kHoles; ++h) {
    // Lays the holes out as a slanted grid: m steps right and down, l steps right and up. Hole 7
    // has m = 1 and l = 1, so it sits at 28 + 38 + 38 = 104 and 147 + 19 - 19 = 147.
    const int32_t m = (h - 1) / 5, l = (h - 1) % 5;
    auto* hole = new TJD_PokeButton(Board);
    hole->SetupPicture("btn_Poke", 28 + 38 * m + 38 * l, 147 + 19 * m - 19 * l, 58, 30, false);
    hole->Tag = h;
    hole->OnLeftUpTag = [this](int32_t Tag) { Poke(Tag); };
    Holes[size_t(h)] = hole;
  }
  for (int32_t n = 1; n <= kPrizes; ++n) {
    auto* icon = new TLH_ItemImage(this);
    icon->SetPosition(497, 93 + 55 * n);
    icon->SetSize(32, 32);
    icon->Visible = false;
    PrizeIcons[size_t(n)] = icon;
  }
  // Has to come after the holes are made, because CloseAllBoxes goes through every hole button.
  FullReset();
  Visible = false;
}

// Box counts from 1. Box 6 is in row 1, column 1 and so orange; box 5 beside it is blue.
const char* TJD_PokeForm::BoxPicture(int32_t Box) {
  // Four colours in a grid four wide: rows alternate the pairs red/green and blue/orange.
  const int32_t row = (Box - 1) / 4, column = (Box - 1) % 4;
  const bool first = column % 2 == 0;
  if (row % 2 == 0) return first ? "Red_PokeImage" : "Green_PokeImage";
  return first ? "Blue_PokeImage" : "Orange_PokeImage";
}

// Clears the states of all boxes together with the buttons on view; doing only one would let
// picture and state disagree.
void TJD_PokeForm::CloseAllBoxes() {
  HoleStates = {};
  for (int32_t h = 1; h <= kHoles; ++h) Holes[size_t(h)]->Opened = false;
}

// Fingers and Prizes are not touched; they keep what the last messages set.
void TJD_PokeForm::FullReset() {
  CloseAllBoxes();
  DoubleOn = false;
  if (DoubleButton) DoubleButton->Latched = false;
  Moving = false;
  MoveStarted = false;
  PrizeUpdated = false;
  PokeBox = PokeHole = NeedSlots = 0;
  Box = 1;
  DoublePrizes = false;
  PokeStake = 1;
  PrizePending = false;
  PrizeItemsSeen = PrizeItemsExpected = 0;
}

void TJD_PokeForm::Reset() {
  FullReset();
  Hide();
}

// The buttons are shared by all boxes, so each one is set again from the new box's states.
void TJD_PokeForm::ShowBox(int32_t NewBox) {
  Box = NewBox;
  Board->SetupPicture(BoxPicture(Box), 32, 93, 426, 352, false);
  for (int32_t h = 1; h <= kHoles; ++h) {
    uint8_t& state = HoleState(Box, h);
    // A poke never answered falls back to closed when its box is shown again.
    if (state == kSent) state = kClosed;
    Holes[size_t(h)]->Opened = state == kOpen;
  }
}

void TJD_PokeForm::Show() {
  // A prize update blocks poking until the form is shown again; this is where the old holes are
  // dropped and the block is lifted.
  if (PrizeUpdated) {
    CloseAllBoxes();
    PrizeUpdated = false;
  }
  TSe_Form::Show();
  // This toggles, so it opens the help only if the help is closed; Hide closes it along with the
  // form.
  if (HelpOnShow && JD_PokeHelp) JD_PokeHelp->ToggleVisible();
  Box = 1;
  Board->SetupPicture(BoxPicture(1), 32, 93, 426, 352, false);
  for (int32_t h = 1; h <= kHoles; ++h) Holes[size_t(h)]->Opened = HoleState(1, h) == kOpen;
}

void TJD_PokeForm::Hide() {
  if (JD_BuyFingerForm) JD_BuyFingerForm->Hide();
  if (JD_PokeHelp) JD_PokeHelp->Hide();
  if (Sky_PokeAwardHelp) Sky_PokeAwardHelp->Hide();
  TSe_Form::Hide();
}

// The tests run in a fixed order and the first that fails gives the message. Fingers are not taken
// off here; the count changes when SetFingers gets a new one.
void TJD_PokeForm::Poke(int32_t Hole) {
  if (Hole < 1 || Hole > kHoles) return;
  if (PrizeUpdated) return Message(B5(kPrizeUpdated));
  if (Moving) return Refuse(B5(kBusy));
  if (HoleState(Box, Hole) != kClosed) return Refuse(B5("已被開獎過,請選擇其他格子!"));
  if (DoubleOn && Fingers < 2) return Refuse(B5("請確認幸運指是否足夠!"));
  PokeStake = DoubleOn ? 2 : 1;
  // Room is needed for the largest win: a double stake with double prizes on needs 2 * 2 = 4 free
  // slots. A missing FreeSlots hook counts as no room.
  NeedSlots = uint8_t(DoublePrizes ? PokeStake * 2 : PokeStake);
  const int32_t free = SlotHooks.FreeSlots ? SlotHooks.FreeSlots() : 0;
  if (free < NeedSlots) return Refuse(rtl::Format(B5(kNeedRoom), NeedSlots));
  if (Fingers < PokeStake) return Refuse(B5("請確認幸運指是否足夠!"));
  PokeBox = uint8_t(Box);
  PokeHole = uint8_t(Hole);
  // Marked before sending, so a second click on the hole is refused until a result, a notice of
  // kind 3 or a new showing of the box settles it.
  HoleState(Box, Hole) = kSent;
  if (SlotHooks.Send) SlotHooks.Send(88, 2, std::string{char(PokeBox), char(PokeHole), char(PokeStake)});
}

// Kinds 1 and 3 go a row up or down, 2 and 4 a column right or left, wrapping around at the edges:
// from box 4, kind 2 leads to 1, and from box 1, kind 4 leads to 4. The fixed 20 in kind 3 fits
// only a board of 24 boxes, where 21 leads to 1, so it has to change along with kBoxes.
int32_t TJD_PokeForm::NextBox(int32_t From, int32_t Kind) {
  switch (Kind) {
    case 1:
      return From - 4 < 1 ? From - 4 + kBoxes : From - 4;
    case 2:
      return From % 4 == 0 ? From - 3 : From + 1;
    case 3:
      return From + 4 > kBoxes ? From - 20 : From + 4;
    case 4:
      return (From - 1) % 4 == 0 ? From + 3 : From - 1;
    default:
      return From;
  }
}

// The new box is shown at once; Moving then only holds back further input while the animation
// runs. Kind 0 draws a random box, which can be the one already on view.
void TJD_PokeForm::MoveBox(int32_t Kind) {
  if (Moving) return Message(B5(kBusy));
  Moving = true;
  MoveStarted = false;
  Play("sound\\WA0168.ogg");
  ShowBox(Kind == 0 ? RandomBoxNumber() : NextBox(Box, Kind));
}

void TJD_PokeForm::ToggleDouble() {
  if (Moving) return Message(B5(kBusy));
  DoubleOn = !DoubleOn;
  if (DoubleButton) DoubleButton->Latched = DoubleOn;
}

void TJD_PokeForm::StepMove(uint32_t Now) {
  if (!Moving) return;
  // The start is taken at the first step, not at the click, so the move lasts its full time from
  // the first frame drawn.
  if (!MoveStarted) {
    MoveStarted = true;
    MoveStart = Now;
  }
  if (Now - MoveStart >= kMoveMs) Moving = false;
}

// Counts towards the total PokeResult set, and ends the wait when it is reached. A call with
// nothing expected just sets both counters back to 0.
void TJD_PokeForm::CountPrizeItem() {
  ++PrizeItemsSeen;
  if (PrizeItemsSeen < PrizeItemsExpected) return;
  PrizePending = false;
  PrizeItemsSeen = PrizeItemsExpected = 0;
}

void TJD_PokeForm::SetPrizes(std::string_view Payload) {
  for (int32_t n = 1; n <= kPrizes; ++n) {
    // Entries of three bytes follow the sub-code: prize 1 starts at 1, prize 2 at 4. A short
    // message leaves the remaining prizes as they were.
    const size_t at = 1 + size_t(n - 1) * 3;
    if (Payload.size() < at + 3) break;
    TPrize& p = Prizes[size_t(n)];
    p.Id = TPayloadCodec::U16At(Payload, at);
    p.Count = TPayloadCodec::ByteAt(Payload, at + 2);
    TLH_ItemImage* icon = PrizeIcons[size_t(n)];
    icon->SetItem(p.Id, 1);
    icon->Visible = p.Id != 0;
  }
}

void TJD_PokeForm::PokeResult(std::string_view Payload) {
  if (Payload.size() < 7) return;
  const uint8_t box = TPayloadCodec::ByteAt(Payload, 1), hole = TPayloadCodec::ByteAt(Payload, 2);
  // A box or hole off the board names no hole: the message is dropped.
  if (box < 1 || box > kBoxes || hole < 1 || hole > kHoles) return;
  const uint8_t count = TPayloadCodec::ByteAt(Payload, 5), multiplier = TPayloadCodec::ByteAt(Payload, 6);
  Play("sound\\WA0140.ogg");
  if (multiplier == 2 && SlotHooks.RisingNotice) SlotHooks.RisingNotice(B5("恭喜您獲得雙倍獎勵!"));
  // Three items with multiplier 2 make 6, and 12 while double prizes are on. The sum is held at
  // 255 so the narrowing to a byte cannot wrap it to a small number.
  int32_t expected = count * multiplier;
  if (DoublePrizes) expected *= 2;
  PrizeItemsSeen = 0;
  PrizeItemsExpected = uint8_t(expected > 255 ? 255 : expected);
  PrizePending = true;
  HoleState(box, hole) = kOpen;
  // The player may have moved to another box since the poke; its buttons must not change, and
  // ShowBox picks the open state up later.
  if (box == Box) Holes[hole]->Opened = true;
}

void TJD_PokeForm::ServerNotice(std::string_view Payload) {
  const uint8_t kind = TPayloadCodec::ByteAt(Payload, 1);
  if (kind == 1) {
    if (Payload.size() < 6) return;
    if (SlotHooks.ChatLine) SlotHooks.ChatLine(std::string(Payload.substr(6)));
  } else if (kind == 2) {
    PrizeUpdated = true;
    Message(B5(kPrizeUpdated));
  } else if (kind == 3) {
    if (Payload.size() < 3) return;
    // The notice names no hole, so every sent hole of the last poked box is freed to be poked
    // again.
    if (PokeBox >= 1 && PokeBox <= kBoxes)
      for (int32_t h = 1; h <= kHoles; ++h)
        if (HoleState(PokeBox, h) == kSent) HoleState(PokeBox, h) = kClosed;
    Play(kRefuseSound);
    if (SlotHooks.RisingNotice)
      SlotHooks.RisingNotice(rtl::Format(B5(kNeedRoom), int32_t(TPayloadCodec::ByteAt(Payload, 2))));
  }
}

void TJD_PokeForm::SetFingers(std::string_view Payload) {
  if (Payload.size() < 3) return;
  Fingers = TPayloadCodec::U16At(Payload, 1);
}

void TJD_PokeForm::SetDoublePrizes(std::string_view Payload) {
  if (Payload.size() < 2) return;
  const uint8_t value = TPayloadCodec::ByteAt(Payload, 1);
  // The values run backwards: 0 turns double prizes on and 1 turns them off. Others change
  // nothing.
  if (value == 0) DoublePrizes = true;
  if (value == 1) DoublePrizes = false;
}

void TJD_PokeForm::GrandPrizeReset(std::string_view) {
  Message(B5("恭喜你獲得大獎,所有盒面重置!"));
  CloseAllBoxes();
}

void TJD_PokeForm::PaintTexts(int32_t X, int32_t Y) const {
  if (StripFont) {
    // Draws two digits at fixed places, so box 7 shows as 0 and 7.
    StripFont->DrawNumber(X + 382, Y + 68, std::to_string(Box / 10), 8, 10);
    StripFont->DrawNumber(X + 401, Y + 68, std::to_string(Box % 10), 8, 10);
  }
  if (!DrawFont) return;
  const int32_t silver = SlotHooks.Silver ? SlotHooks.Silver() : 0;
  DrawFont->TextOut16(X + 519, Y + 507, rtl::Format("%9d", silver), 9563124, 1978176, 1, false);
  DrawFont->TextOut16(X + 587, Y + 59, rtl::Format("%4d", int32_t(Fingers)), 9563124, 1978176, 1, false);
  static constexpr const char* kLabels[] = {"頭獎：", "貳獎：", "參獎：", "肆獎："};
  static constexpr uint32_t kColours[] = {0xFF7BFF, 0xFFF551, 8454055, 9562356};
  for (int32_t n = 1; n <= kPrizes; ++n) {
    const TPrize& p = Prizes[size_t(n)];
    if (!p.Id) continue;
    // Prizes after the fourth share its label and colour, which keeps the index inside both
    // tables.
    const size_t label = size_t(n <= 4 ? n - 1 : 3);
    const std::string name = SlotHooks.ItemName ? SlotHooks.ItemName(p.Id) : std::string();
    DrawFont->TextOut16(X + 555, Y + 100 + 55 * n,
                        B5(kLabels[label]) + name + " X " + std::to_string(p.Count), kColours[label], 1978176,
                        2, false);
  }
}

void TJD_PokeForm::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  if (SM_MallForm && SM_MallForm->Visible) SM_MallForm->Hide();
  TSe_Form::Render(Input);
  const TPoint at = GetAbsolutePos();
  PaintTexts(at.X, at.Y);
  if (!Moving) return;
  // Must run before the elapsed time is taken, since on the first frame it sets MoveStart. The
  // frame on which the move ends is still drawn. Nothing advances while the form is hidden,
  // because Render returns early.
  StepMove(minigame_kit::Now());
  const uint32_t elapsed = minigame_kit::Now() - MoveStart;
  minigame_kit::Draw(elapsed >= 100 && elapsed < 200 ? "Move2" : "Move1", at.X + 246, at.Y + 445);
}
