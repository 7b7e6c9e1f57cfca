/*
 * Keeps the state of one four-seat chess table on the client, changes it from incoming messages,
 * and draws it step by step. HandlePhase moves the round along, while HandleOwn and HandleOthers
 * apply single moves. A move of the player goes out through SendAction and changes the hand only
 * when its answer comes back. Win messages must come before the closing phase message, because
 * ShowWinPage fills SeatChange and SeatWinCodes, which ShowSummary and RevealHands then read. Tick
 * opens the result window once EffectCount has dropped to 0, and Draw is what lowers that count,
 * so both have to keep running.
 */
#include "minigames/RE_ZMChessMain.h"

#include <algorithm>
#include <cstdio>

#include "characters/Player.h"
#include "hud/SM_GameListForm.h"
#include "hud/Se_MainStatus.h"
#include "minigames/RE_ZMChessBoard.h"
#include "minigames/RE_ZMChessForms.h"
#include "minigames/TableGameKit.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "social/Se_SendMailForm.h"
#include "text/PictureNumbers.h"
#include "widgets/LH_DirectionForm.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/Se_UIHandler.h"
#include "widgets/WidgetHooks.h"

namespace chess_table {

// A hook that nobody has set counts as switched off.
bool SwitchOn() {
  return GameListHooks.ChessSwitchOn && GameListHooks.ChessSwitchOn();
}

void Play(const char* Sound) {
  if (WidgetHooks.PlayEffect) WidgetHooks.PlayEffect(Sound);
}

// Walks the handler's window list and returns the first match. Null means that no handler exists
// or no window has that name, so callers must test the result.
static TSe_Component* Window(const char* Name) {
  if (!Se_UIHandler) return nullptr;
  for (TSe_Component* w : Se_UIHandler->Windows)
    if (w && w->Name == Name) return w;
  return nullptr;
}

void HideWindow(const char* Name) {
  if (TSe_Component* w = Window(Name); w && w->Visible) w->Hide();
}

bool WindowShown(const char* Name) {
  const TSe_Component* w = Window(Name);
  return w && w->Visible;
}

// The chess list is reached through its own pointer, the other two by window name.
void CloseSideWindows() {
  HideWindow("TCY_OptionForm");
  HideWindow("TSM_GameListForm");
  if (MS_ZMChessManage && MS_ZMChessManage->Visible) MS_ZMChessManage->Hide();
}

}  // namespace chess_table

namespace {

using C = TPayloadCodec;
using chess_table::Play;
// Indexed by room number, so entry 0 is only padding: room 1 plays for 100, room 6 for 50000.
constexpr int32_t kStakes[7] = {0, 100, 500, 1000, 5000, 10000, 50000};
constexpr const char* kDiscardSound = "Sound\\WB0007.ogg";

// StepDeal, DrawCountdown and Draw read a zero stamp as "not running", so a real time of 0 is
// moved to 1.
uint32_t Now() {
  // 0 stands for "unset"; the tick counter is 0 only at its very start.
  const uint32_t t = table_game::Ticks();
  return t ? t : 1;
}

bool Since(uint32_t Ms, uint32_t Stamp) {
  return table_game::Elapsed(Ms, Stamp);
}

std::string NameOf(int32_t Id) {
  return GetPlayerNameById(Id);
}

// A Big5 line in the message box for 1500 ms.
void Say(const std::string& Big5) {
  if (NoticeBox) NoticeBox->ShowText(Big5, 1500, false, false);
}

// With no player object the own money counts as 0.
int32_t OwnMoney() {
  return Player ? Player->Gold : 0;
}

}  // namespace

TRE_ZMChessMain::TRE_ZMChessMain() {
  // Has to come first: Reset sets Waiting to 0, and a new table must begin with Waiting at 1.
  Reset();
  Phase = kBefore;
  Waiting = 1;
  Continuing = 0;
  WaitShown = 0;
  if (LH_DirectionForm) {
    TLH_DirectionForm& rules = *LH_DirectionForm;
    rules.SetSize(300, 440);
    rules.TitleOn = true;
    rules.Caption = B5("霜垣自摸棋-遊戲規則");
    rules.Memo->Clear();
    rules.Memo->ParseCodes = true;
    rules.LoadTextFile("txt", "ZMChess.txt");
    rules.Show();
  }
  if (RE_ZMChessBackGrd) {
    // Hiding first makes the following Show a fresh opening even if the board was already visible.
    RE_ZMChessBackGrd->Hide();
    RE_ZMChessBackGrd->Show();
  }
  if (MainStatus) MainStatus->Hide();
}

// Undoes what the constructor did to the screen: the table's windows go and the main status bar,
// hidden for the table's lifetime, returns. A result window still on its win pages is switched to
// the summary before it is hidden.
TRE_ZMChessMain::~TRE_ZMChessMain() {
  if (RE_ZMChessResult) {
    if (RE_ZMChessResult->Visible && RE_ZMChessResult->ResultMode == TRE_ZMChessResult::kPages)
      RE_ZMChessResult->ToSummary();
    RE_ZMChessResult->Hide();
  }
  if (RE_ZMChessBackGrd) RE_ZMChessBackGrd->Hide();
  if (RE_ZMChessWait) RE_ZMChessWait->Hide();
  if (NoticeBox) NoticeBox->Hide();
  if (MainStatus) MainStatus->Show();
}

int32_t TRE_ZMChessMain::RoomStake(int32_t Room) {
  return Room >= 1 && Room <= 6 ? kStakes[Room] : 0;
}

// The kind is only checked; the room number alone picks the stake. Both are tested before anything
// is written, so a bad message keeps the old stake. Kind 7 with room 3 sets the stake to 1000.
void TRE_ZMChessMain::SetRoom(std::string_view Payload) {
  const uint8_t kind = C::ByteAt(Payload, 1), room = C::ByteAt(Payload, 2);
  if (!(kind == 3 || (kind >= 7 && kind <= 11)) || room < 1 || room > 6) return;
  Stake = RoomStake(room);
  if (MS_ZMChessManage) MS_ZMChessManage->MarkJoinedRoom(room);
}

// Brings the round state to its starting values. Stake and SeatName are not touched, and Waiting
// ends at 0, so a caller that needs it set must do so afterwards.
void TRE_ZMChessMain::Reset() {
  Phase = kBefore;
  TurnClock = 0;
  // A negative value means that no countdown is running; DrawCountdown then draws nothing.
  TurnSeconds = -1;
  // StepDeal takes one off for each of the 16 dealt pieces, which leaves the 16 that the kDeal
  // phase sets.
  WallCount = 32;
  DiscardCount = 0;
  TurnSeat = 0;
  // The new object forgets the own seat, which is why SoftReset saves it beforehand.
  Me = std::make_unique<TRE_ZMChessPlayer>();
  Dealer = 0;
  WaveClock = 0;
  WaveStep = 0;
  PrevTurnSeat = 0;
  ActionText.clear();
  ResultPending = 0;
  DealClock = 0;
  MouseHeld = 0;
  SeatedCount = 0;
  ResultSound = 0;
  DealSeat = 0;
  DealtCount = 0;
  Discards = {};
  SeatId = {};
  SeatCash = {};
  HandCount = {};
  SeatState = {};
  SeatChange = {};
  SeatHand = {};
  SeatWinCodes = {};
  SeatTurnStamp = {};
  EffectCount = 0;
  Effects = {};
  Waiting = 0;
  WaitShown = 0;
  Continuing = 0;
}

// Prepares another round with the same people: seat data is copied out, Reset runs, and the copies
// go back. SeatChange is not among them, so amounts not booked by then are gone. Stake needs no
// copy because Reset leaves it alone.
void TRE_ZMChessMain::SoftReset() {
  const int32_t seat = Me ? Me->Seat : 0;
  const uint8_t seated = SeatedCount, waiting = Waiting;
  const auto ids = SeatId;
  const auto cash = SeatCash;
  const auto names = SeatName;
  const auto states = SeatState;
  Reset();
  Me->Seat = seat;
  SeatedCount = seated;
  Waiting = waiting;
  SeatId = ids;
  SeatCash = cash;
  SeatName = names;
  SeatState = states;
}

// Turns the table so that the own seat is position 1. With own seat 3, seat 4 gives 2, seat 1
// gives 3 and seat 2 gives 4. The added 4 is needed because % keeps the minus sign: seat 1 gives
// -2 before it and 2 after it.
uint8_t TRE_ZMChessMain::ScreenPosition(int Seat) const {
  return uint8_t(((Seat - OwnSeat()) % 4 + 4) % 4 + 1);
}

// A percentage that is 100 at row 460 and falls by about 4 for each 100 rows on either side. Row
// 360 gives 96 and row 560 gives 95, since the lower side takes one more off.
int32_t TRE_ZMChessMain::PerspectiveScale(int32_t Y) {
  if (Y <= 460) return 100 - ((460 - Y) * 4) / 100;
  return 100 - ((Y - 460) * 4 + 100) / 100;
}

// Only writes a log line. The handlers call it before they change the table, so a rejected message
// leaves the state as it was.
void TRE_ZMChessMain::Drop(const char* What) {
  Memo1.Add(std::string("chess table: ") + What + ", dropped");
}

// Takes the first free slot; when all are in use the request is ignored. An effect that is not
// started keeps Start at 0, so Draw passes over it until GameEnd stamps it. It is still counted in
// EffectCount, which holds back the result window in Tick.
void TRE_ZMChessMain::AddEffect(uint8_t Kind, uint8_t Seat, bool Started) {
  for (int i = 1; i <= kEffects; ++i) {
    TEffect& e = Effects[size_t(i)];
    if (e.Kind != 0) continue;
    e = TEffect{Kind, Seat, Started ? Now() : 0u, 1000};
    ++EffectCount;
    return;
  }
}

// Copies the hand into the per-seat table first, so that both agree when the board refreshes.
void TRE_ZMChessMain::ShowOwnHand() {
  if (SeatValid(OwnSeat())) SeatHand[size_t(OwnSeat())] = Me->Hand;
  if (RE_ZMChessBackGrd) RE_ZMChessBackGrd->RefreshHand(*this);
}

// Sorts ascending with empty slots at the end: 7, 0, 3, 9, 2 becomes 2, 3, 7, 9, 0. After a
// discard this closes the gap, so the next piece can go into the slot numbered by the new hand
// count.
void TRE_ZMChessMain::SortHand() {
  for (int pass = 1; pass < kHand; ++pass)
    for (int i = 1; i < kHand; ++i) {
      uint8_t& a = Me->Hand[size_t(i)];
      uint8_t& b = Me->Hand[size_t(i + 1)];
      if (b != 0 && (a == 0 || a > b)) std::swap(a, b);
    }
}

// A message that names the same seat again leaves stamps, wave and countdown running. The player's
// last choice is cleared in both cases.
void TRE_ZMChessMain::TurnChanged(uint8_t Seat) {
  PrevTurnSeat = TurnSeat;
  TurnSeat = Seat;
  if (TurnSeat != PrevTurnSeat) {
    const uint32_t now = Now();
    if (SeatValid(PrevTurnSeat)) SeatTurnStamp[PrevTurnSeat] = now;
    if (SeatValid(TurnSeat)) SeatTurnStamp[TurnSeat] = now;
    WaveStep = 1;
    if (TurnSeat == OwnSeat()) {
      TurnClock = now;
      TurnSeconds = 5;
    }
  }
  Me->Action = 0;
  Me->DiscardSlot = 0;
}

// Rebuilds the offered actions from scratch. A win is offered together with pass and hides the
// ordinary moves. After a pass the hand is not evaluated again, so the ordinary moves appear, but
// without taking the table piece. On the own turn with four pieces, 10 in the wall and a piece on
// the table, draw and take are offered; after a pass, only draw.
void TRE_ZMChessMain::UpdateActions() {
  if (Phase != kPlaying) return;
  if (RE_ZMChessBackGrd) RE_ZMChessBackGrd->SetActionsEnabled(false);
  for (int a = 1; a <= 5; ++a) Me->ActionState[size_t(a)] = TRE_ZMChessPlayer::kNotOffered;
  bool win = false;
  if (Me->Action != TRE_ZMChessPlayer::kPass) {
    EvaluateHand(*Me, DiscardCount, uint8_t(OwnSeat()), WallCount, Dealer, TurnSeat, Discards[DiscardCount]);
    win = Me->WinCodes[0] != 0;
    if (win) {
      Me->ActionState[TRE_ZMChessPlayer::kWin] = TRE_ZMChessPlayer::kOffered;
      Me->ActionState[TRE_ZMChessPlayer::kPass] = TRE_ZMChessPlayer::kOffered;
      Play("Sound\\WA0044.ogg");
    }
  }
  if (!win) {
    // A hand of five always has to give one piece away, whoever's turn is recorded.
    if (Me->Count == 5) {
      Me->ActionState[TRE_ZMChessPlayer::kDiscard] = TRE_ZMChessPlayer::kOffered;
    } else if (Me->Count == 4 && TurnSeat == OwnSeat() && WallCount > 0) {
      Me->ActionState[TRE_ZMChessPlayer::kDraw] = TRE_ZMChessPlayer::kOffered;
      if (DiscardCount > 0 && Me->Action != TRE_ZMChessPlayer::kPass)
        Me->ActionState[TRE_ZMChessPlayer::kTake] = TRE_ZMChessPlayer::kOffered;
    } else {
      // Nothing to choose: the buttons stay disabled as set at the top.
      return;
    }
  }
  if (RE_ZMChessBackGrd) RE_ZMChessBackGrd->SetActionsEnabled(true);
}

void TRE_ZMChessMain::SendAction(uint8_t Action) {
  // Stops a second action, such as a double click, until HandleOwn gets an answer for cases 1 to 5
  // and clears the flag.
  if (Me->Acted) return;
  Me->Acted = 1;
  Me->Action = Action;
  ActionText = std::string(1, char(Action));
  // A discard is sent as two characters, the action and the slot; the other actions are one
  // character.
  if (Action == TRE_ZMChessPlayer::kDiscard) ActionText += char(Me->DiscardSlot);
  // Send is given only two numbers, so the move has to be stored here before the call.
  if (FConnect) FConnect->State.Game.ChessMove = ActionText;
  table_game::Send(60, 1);
  ActionText.clear();
}

// Only asks for the discard; the piece leaves the hand when case 5 of HandleOwn comes back. After
// a take, the new piece lies in slot 5. With 3, 3, 6, 8 and a taken 6, slots 3 and 5 are refused
// while 1, 2 and 4 are accepted.
void TRE_ZMChessMain::DiscardSlot(int Slot) {
  if (!RE_ZMChessBackGrd || !RE_ZMChessBackGrd->ActionButton[5].Enabled) return;
  if (Me->ActionState[TRE_ZMChessPlayer::kDiscard] == TRE_ZMChessPlayer::kNotOffered || Me->Count != 5)
    return;
  if (Slot < 1 || Slot > kHand) return;
  // The piece just taken from the table, and its twins, stay in the hand.
  if (Me->Action == TRE_ZMChessPlayer::kTake && (Slot == 5 || Me->Hand[size_t(Slot)] == Me->Hand[5])) return;
  Me->DiscardSlot = uint8_t(Slot);
  SendAction(TRE_ZMChessPlayer::kDiscard);
}

// Discard count at At, then the four hand counts.
void TRE_ZMChessMain::ReadCounts(std::string_view Payload, size_t At) {
  // The byte at At is left to the caller, which knows whether it is the discard or the wall count.
  // CountsFit must have passed before, since these counts are used as slot numbers.
  for (int s = 1; s <= kSeats; ++s) HandCount[size_t(s)] = C::ByteAt(Payload, At + size_t(s));
}

namespace {

// A count block (discard or wall count, then the four hand counts) that may index the tables.
bool CountsFit(std::string_view Payload, size_t At, bool Discards) {
  // The block is five bytes long, from At to At + 4.
  if (Payload.size() < At + 5) return false;
  // Only a discard count is limited, because it indexes Discards; a wall count indexes nothing.
  if (Discards && C::ByteAt(Payload, At) > TRE_ZMChessMain::kMaxDiscards) return false;
  for (size_t s = 1; s <= 4; ++s)
    if (C::ByteAt(Payload, At + s) > TRE_ZMChessMain::kHand) return false;
  return true;
}

}  // namespace

// Applies messages about the own seat. Cases 1 to 5 match the own actions, and cases 7, 9 and 11
// bring the deal and the seating. Lengths, seats and slots are checked before anything is written.
void TRE_ZMChessMain::HandleOwn(std::string_view Payload) {
  const uint8_t kase = C::ByteAt(Payload, 1);
  const int own = OwnSeat();
  switch (kase) {
    case 1:
    case 3: {
      if (!CountsFit(Payload, 2, kase == 1) || Payload.size() < 8 || !SeatValid(own))
        return Drop("60/1 bad counts");
      // Bytes 3 to 6 hold the hand counts of seats 1 to 4, so own seat 3 reads byte 5.
      const uint8_t count = C::ByteAt(Payload, 2 + size_t(own));
      if (count < 1 || count > kHand) return Drop("60/1 bad own count");
      if (kase == 1)
        DiscardCount = C::ByteAt(Payload, 2);
      else
        WallCount = C::ByteAt(Payload, 2);
      ReadCounts(Payload, 2);
      Me->Count = count;
      // The new piece goes into the last slot, unsorted. DiscardSlot relies on this to recognise a
      // piece just taken.
      Me->Hand[count] = C::ByteAt(Payload, 7);
      // The case number is also the action code; DiscardSlot later compares it with kTake.
      Me->Action = kase;
      ShowOwnHand();
      TurnClock = Now();
      TurnSeconds = 5;
      break;
    }
    case 2: {
      const uint8_t loser = C::ByteAt(Payload, 2);
      // A loser of 0 is valid and means that the win was self-drawn.
      if (!SeatValid(own) || loser > kSeats) return Drop("60/1 bad loser");
      // No payload is needed: for the own seat ShowWinPage uses the codes that EvaluateHand left
      // in Me->WinCodes.
      ShowWinPage(uint8_t(own), loser, {}, 0);
      if (RE_ZMChessResult) RE_ZMChessResult->CurrentPage = 1;
      break;
    }
    case 4:
      // Action still holds the pass from SendAction, so the UpdateActions call below offers the
      // ordinary moves instead of the win.
      Me->WinCodes = {};
      break;
    case 5: {
      if (!CountsFit(Payload, 2, true) || Payload.size() < 10 || !SeatValid(own))
        return Drop("60/1 bad discard");
      const uint8_t count = C::ByteAt(Payload, 2 + size_t(own));
      const uint8_t next = C::ByteAt(Payload, 8), slot = C::ByteAt(Payload, 9);
      if (count < 1 || count > kHand || !SeatValid(next) || slot < 1 || slot > kHand)
        return Drop("60/1 bad discard");
      DiscardCount = C::ByteAt(Payload, 2);
      ReadCounts(Payload, 2);
      Me->Count = count;
      // DiscardCount must already be updated, as it is the index of the newest piece on the table.
      Discards[DiscardCount] = C::ByteAt(Payload, 7);
      Me->Action = TRE_ZMChessPlayer::kDiscard;
      Me->DiscardSlot = slot;
      Me->Hand[slot] = 0;
      SortHand();
      ShowOwnHand();
      TurnChanged(next);
      Play(kDiscardSound);
      break;
    }
    case 7: {
      const uint8_t seat = C::ByteAt(Payload, 2);
      if (!SeatValid(seat) || Payload.size() < 7) return Drop("60/1 bad deal");
      // The whole hand arrives at once but is not shown yet; StepDeal reveals it piece by piece
      // once DealClock is set below.
      for (size_t j = 1; j <= 4; ++j) Me->Hand[j] = C::ByteAt(Payload, 2 + j);
      TurnSeat = DealSeat = seat;
      DealClock = Now();
      break;
    }
    case 9: {
      const uint8_t seat = C::ByteAt(Payload, 2);
      if (!SeatValid(seat)) return Drop("60/1 bad seat");
      Me->Seat = seat;
      break;
    }
    case 11: {
      const uint8_t seat = C::ByteAt(Payload, 2);
      if (!SeatValid(seat)) return Drop("60/1 bad own seat");
      Me->Seat = seat;
      if (Player) {
        SeatId[seat] = Player->Id;
        SeatName[seat] = Player->Name;
      }
      SeatCash[seat] = OwnMoney();
      SeatState[seat] = 1;
      ++SeatedCount;
      int records = 0;
      // Each record is nine bytes: seat, four for the id and four for the cash. A 21-byte message
      // holds two, at 3 and 12. An incomplete tail is ignored, and an invalid seat ends the loop
      // but keeps the records already read.
      for (size_t at = 3; at + 9 <= Payload.size(); at += 9) {
        const uint8_t s = C::ByteAt(Payload, at);
        if (!SeatValid(s)) break;
        SeatId[s] = C::I32At(Payload, at + 1);
        SeatCash[s] = C::I32At(Payload, at + 5);
        SeatName[s] = NameOf(SeatId[s]);
        SeatState[s] = 1;
        ++SeatedCount;
        ++records;
      }
      // The seats were added to the earlier total, so the sum is held at four.
      SeatedCount = std::min<uint8_t>(SeatedCount, kSeats);
      if (records == 4) UpdateActions();
      return;
    }
    default:
      return;
  }
  // After the own discard there is nothing left to choose, so the buttons go off without a new
  // evaluation.
  if (kase == 5) {
    if (RE_ZMChessBackGrd) RE_ZMChessBackGrd->SetActionsEnabled(false);
  } else {
    UpdateActions();
  }
  // The answer has arrived, so the player may act again. The deal and seat cases leave the lock
  // alone.
  if (kase <= 5) Me->Acted = 0;
}

// Applies moves of the other seats, using the same case numbers as HandleOwn. Their pieces are
// unknown here, so a 1 in SeatHand just marks a filled slot until RevealHands writes the real
// values.
void TRE_ZMChessMain::HandleOthers(std::string_view Payload) {
  const uint8_t kase = C::ByteAt(Payload, 1);
  switch (kase) {
    case 1:
    case 3: {
      if (!CountsFit(Payload, 2, kase == 1)) return Drop("60/2 bad counts");
      if (kase == 1)
        DiscardCount = C::ByteAt(Payload, 2);
      else
        WallCount = C::ByteAt(Payload, 2);
      ReadCounts(Payload, 2);
      if (SeatValid(TurnSeat)) SeatHand[TurnSeat][5] = 1;
      if (kase == 3) {
        for (int a = 1; a <= 5; ++a) Me->ActionState[size_t(a)] = TRE_ZMChessPlayer::kNotOffered;
        if (RE_ZMChessBackGrd) RE_ZMChessBackGrd->SetActionsEnabled(false);
      }
      return;
    }
    case 2: {
      const uint8_t winner = C::ByteAt(Payload, 2), loser = C::ByteAt(Payload, 3);
      if (!SeatValid(winner) || loser > kSeats) return Drop("60/2 bad winner");
      ShowWinPage(winner, loser, Payload, 4);
      return;
    }
    case 5: {
      if (!CountsFit(Payload, 2, true) || Payload.size() < 9) return Drop("60/2 bad discard");
      const uint8_t next = C::ByteAt(Payload, 8);
      if (!SeatValid(next)) return Drop("60/2 bad turn seat");
      DiscardCount = C::ByteAt(Payload, 2);
      ReadCounts(Payload, 2);
      Discards[DiscardCount] = C::ByteAt(Payload, 7);
      // The message does not say which slot was emptied, so the one the wave stands on is cleared.
      // This has to come before TurnChanged, which replaces TurnSeat and may set WaveStep back to
      // 1.
      if (SeatValid(TurnSeat) && WaveStep >= 1 && WaveStep <= kHand) SeatHand[TurnSeat][WaveStep] = 0;
      TurnChanged(next);
      Play(kDiscardSound);
      break;
    }
    case 7: {
      if (!CountsFit(Payload, 2, false)) return Drop("60/2 bad counts");
      WallCount = C::ByteAt(Payload, 2);
      ReadCounts(Payload, 2);
      // Each other seat gets a mark in its newest slot: a count of 3 fills slot 3. The own hand is
      // skipped because its real pieces are known.
      for (int s = 1; s <= kSeats; ++s)
        if (s != OwnSeat() && HandCount[size_t(s)] >= 1) SeatHand[size_t(s)][HandCount[size_t(s)]] = 1;
      Play("Sound\\WA0017.ogg");
      break;
    }
    case 9: {
      const uint8_t seat = C::ByteAt(Payload, 2);
      if (!SeatValid(seat) || Payload.size() < 11) return Drop("60/2 bad joiner");
      SeatId[seat] = C::I32At(Payload, 3);
      SeatCash[seat] = C::I32At(Payload, 7);
      SeatName[seat] = NameOf(SeatId[seat]);
      SeatState[seat] = 1;
      Say(SeatName[seat] + B5("加入棋局"));
      if (SeatedCount < kSeats) ++SeatedCount;
      return;
    }
    case 10: {
      const uint8_t seat = C::ByteAt(Payload, 2);
      if (!SeatValid(seat)) return Drop("60/2 bad leaver");
      // State 2 keeps the seat's name and cash in place, so ShowSummary can still list someone who
      // left.
      SeatState[seat] = 2;
      Say(SeatName[seat] + B5("離開棋局"));
      if (SeatedCount > 0) --SeatedCount;
      return;
    }
    default:
      return;
  }
  // Reached after a discard or a deal step; a piece newly on the table may complete the own hand.
  UpdateActions();
}

// Walks four records of varying length, each a count followed by that many pieces. Hands of 4, 4,
// 4 and 5 take 5 + 5 + 5 + 6 = 21 bytes. RevealHands repeats this walk without checks, so it may
// run only after this has returned true.
bool TRE_ZMChessMain::RecordsValid(std::string_view Payload, size_t At) const {
  for (int s = 1; s <= kSeats; ++s) {
    if (At >= Payload.size()) return false;
    const uint8_t count = C::ByteAt(Payload, At);
    if (count > kHand || At + 1 + count > Payload.size()) return false;
    At += 1 + count;
  }
  return true;
}

void TRE_ZMChessMain::RevealHands(std::string_view Payload, size_t At) {
  for (int s = 1; s <= kSeats; ++s) {
    const uint8_t count = C::ByteAt(Payload, At);
    auto& shown = SeatHand[size_t(s)];
    shown = {};
    HandCount[size_t(s)] = count;
    for (size_t j = 1; j <= count; ++j) shown[j] = C::ByteAt(Payload, At + j);
    // Copied before the table piece is added below, so the own hand keeps exactly what was sent.
    if (s == OwnSeat()) Me->Hand = shown;
    // For a first win code of 6, the newest table piece is put into slot 5 and the hand counts as
    // five. The codes come from ShowWinPage, which must have run earlier.
    if (SeatWinCodes[size_t(s)][0] == 6 && DiscardCount >= 1) {
      shown[5] = Discards[DiscardCount];
      HandCount[size_t(s)] = 5;
    }
    At += 1 + count;
  }
}

// Starts the waiting effects together by giving them one time stamp; any already running start
// again. Effects must therefore be added before this call.
void TRE_ZMChessMain::GameEnd(std::string_view Payload, size_t At) {
  const uint32_t now = Now();
  for (int i = 1; i <= kEffects; ++i)
    if (Effects[size_t(i)].Kind != 0) Effects[size_t(i)].Start = now;
  if (RE_ZMChessBackGrd) RE_ZMChessBackGrd->SetActionsEnabled(false);
  RevealHands(Payload, At);
}

void TRE_ZMChessMain::HandlePhase(std::string_view Payload) {
  const uint8_t phase = C::ByteAt(Payload, 1);
  if (phase < 1 || phase > 9) return;
  // Seats and record counts index the tables: a message that breaks them is dropped whole.
  if ((phase == kStart || phase == kRestart || phase == kPlaying) && !SeatValid(C::ByteAt(Payload, 2)))
    return Drop("60/3 bad seat");
  // Hand records begin at byte 2, but at byte 3 for a violation, where byte 2 names the leaver.
  if ((phase == kWon || phase == kNoWinner) && !RecordsValid(Payload, 2)) return Drop("60/3 bad hands");
  if (phase == kViolation && !RecordsValid(Payload, 3)) return Drop("60/3 bad hands");
  Phase = phase;
  // Set for each accepted phase, but Tick uses it only in the three that end a round.
  ResultPending = 1;
  switch (phase) {
    case kStart:
    case kRestart: {
      const uint8_t dealer = C::ByteAt(Payload, 2);
      Waiting = 0;
      Continuing = 0;
      if (phase == kRestart) {
        SoftReset();
        // SoftReset has put Phase back to kBefore and cleared ResultPending, so both are set
        // again.
        Phase = phase;
        ResultPending = 1;
      }
      if (RE_ZMChessResult) RE_ZMChessResult->SetMode(TRE_ZMChessResult::kPages);
      // Must follow the reset, which clears Dealer.
      Dealer = dealer;
      AddEffect(kEffStart, 0, true);
      if (RE_ZMChessBackGrd) {
        RE_ZMChessBackGrd->Hide();
        RE_ZMChessBackGrd->Show();
      }
      for (auto& hand : SeatHand) hand = {};
      chess_table::CloseSideWindows();
      break;
    }
    case kPlaying: {
      TurnChanged(C::ByteAt(Payload, 2));
      // The deal has already set TurnSeat. If play opens with that seat, TurnChanged sees no
      // change and starts no countdown, so it is started here.
      if (TurnSeat == OwnSeat()) {
        TurnClock = Now();
        TurnSeconds = 5;
      }
      if (RE_ZMChessBackGrd) RE_ZMChessBackGrd->HandFaceDown = false;
      ShowOwnHand();
      UpdateActions();
      break;
    }
    case kWon:
    case kNoWinner:
      for (auto& hand : SeatHand) hand = {};
      if (phase == kWon) ShowSummary();
      if (phase == kNoWinner) {
        AddEffect(kEffNoWinner, 0, false);
        // Has no case of its own in the sound switch below and so plays the default sound.
        ResultSound = 7;
      }
      GameEnd(Payload, 2);
      break;
    case kViolation: {
      const uint8_t leaver = C::ByteAt(Payload, 2);
      if (!SeatValid(leaver) || leaver == OwnSeat()) break;
      const int page = RE_ZMChessResult ? RE_ZMChessResult->AddPage() : 0;
      if (RE_ZMChessResult) RE_ZMChessResult->CurrentPage = 1;
      // Must run before ShowSummary, which lists the amounts booked here. With page number 0 the
      // money still moves and only the text is left out.
      ChargeLeaver(leaver, page);
      GameEnd(Payload, 3);
      ShowSummary();
      break;
    }
    case kDeal: {
      // Sets the finished deal directly, however many pieces StepDeal has shown so far.
      for (int s = 1; s <= kSeats; ++s) {
        HandCount[size_t(s)] = 4;
        if (s != OwnSeat())
          for (size_t j = 1; j <= 4; ++j) SeatHand[size_t(s)][j] = 1;
      }
      Me->Count = 4;
      WallCount = 16;
      // The flag lets the sorting happen once per deal; a repeated message finds it set, and
      // kPlaying clears it.
      if (RE_ZMChessBackGrd && !RE_ZMChessBackGrd->HandFaceDown) {
        WaveClock = Now();
        SortHand();
        RE_ZMChessBackGrd->HandFaceDown = true;
        ShowOwnHand();
      }
      break;
    }
    default:
      break;
  }
  if (phase == kWon || phase == kNoWinner) {
    // The value comes from ShowWinPage or from the kNoWinner case above. A violation plays none of
    // these sounds.
    switch (ResultSound) {
      case 2:
        Play("Sound\\WA0126.ogg");
        break;
      case 3:
        Play("Sound\\WA0133.ogg");
        break;
      case 4:
        Play("Sound\\WA0127.ogg");
        break;
      case 5:
        Play("Sound\\WB0003.ogg");
        break;
      case 6:
        Play("Sound\\WB0015.ogg");
        break;
      default:
        Play("Sound\\WA0012.ogg");
        break;
    }
  }
}

void TRE_ZMChessMain::HandleSignUp(std::string_view Payload) {
  static constexpr struct {
    uint8_t Result;
    const char* Text;
  } kTexts[] = {
      {1, "報名成功"},
      {2, "已在報名清單中"},
      {3, "已在某棋局中"},
      {4, "現金不足，至少要底金30倍"},
      {5, "現金太多"},
      {6, "自摸棋暫停使用中"},
      {11, "組隊人數超過4人"},
      {12, "隊伍中有玩家已在報名清單中"},
      {13, "隊伍中有玩家已在某棋局中"},
      {14, "隊伍中有玩家現金不足，至少要底金30倍"},
      {15, "隊伍中有玩家現金太多"},
      {16, "組隊不能報名"},
      {255, "報名失敗"},
  };
  const uint8_t result = C::ByteAt(Payload, 1);
  // A code that is not in the table shows nothing. These texts are passed on unconverted, unlike
  // those for the local Say, which takes Big5.
  for (const auto& t : kTexts)
    if (t.Result == result) return table_game::Say(t.Text, 1500);
}

// Fills one result page and books the money of one win. The page is claimed first: if none is
// free, effects, sound and SeatChange also stay as they were.
void TRE_ZMChessMain::ShowWinPage(uint8_t Winner, uint8_t Loser, std::string_view Payload, size_t CodesAt) {
  TRE_ZMChessResult* result = RE_ZMChessResult.get();
  const int number = result ? result->AddPage() : 0;
  if (number == 0) return;
  TRE_Page& page = *result->Page(number);
  const auto bingo = [](int n) {
    return std::to_string(RE_ZMChessBackGrd ? RE_ZMChessBackGrd->BingoPic[size_t(n)] : -1);
  };
  // A picture cell keeps its picture index as decimal text; without the board window that index is
  // -1.
  const auto picture = [&](int line, int col, int n) {
    TRE_Col& c = page.At(line, col);
    c.Mode = TRE_Col::kPicture;
    c.Text = bingo(n);
  };
  page.At(1, 1).Text = SeatName[Winner];
  picture(1, 3, 6);
  AddEffect(Loser ? kEffWinOnDiscard : kEffSelfDrawn, Winner, false);
  int line = 2;
  if (Loser) {
    page.At(2, 1).Text = SeatName[Loser];
    picture(2, 3, 7);
    // The winner's effect is already counted. The first win on a discard makes 1 and adds this as
    // the second; a further win on the same piece makes 3, so the loser's effect is not repeated.
    if (EffectCount < 2) AddEffect(kEffLoser, Loser, false);
    line = 3;
  }
  std::array<uint8_t, 3> codes{};
  if (Winner == OwnSeat()) {
    codes = Me->WinCodes;
  } else {
    for (size_t i = 0; i < 3; ++i) codes[i] = C::ByteAt(Payload, CodesAt + i);
  }
  // An own win gives 4 on a discard and 3 when self-drawn. An own loss, or another seat's
  // self-drawn win, gives 2. A win between two other seats keeps the earlier value, and the second
  // or third page then turns anything but 2 into 5 or 6.
  if (Winner == OwnSeat())
    ResultSound = Loser ? 4 : 3;
  else if (Loser == OwnSeat() || Loser == 0)
    ResultSound = 2;
  if (ResultSound != 2 && number >= 2) ResultSound = uint8_t(number == 2 ? 5 : 6);
  SeatWinCodes[Winner] = codes;
  for (uint8_t code : codes) {
    // The first 0 ends the list, and the upper limit keeps the code inside the range of known
    // pictures.
    if (code == 0 || code > 6) break;
    if (code != 4 || line == (Loser ? 3 : 2)) ++line;
    if (line > 8) break;
    picture(line, 1, code);
    if (code == 5) picture(1, 3, 5);
  }
  const int64_t points = CountPoints(codes), payers = CountPayers(codes);
  const int64_t loss = points * Stake;
  // On a discard the loser pays alone; otherwise each of the three other seats pays the full loss.
  if (Loser) {
    SeatChange[Loser] = int32_t(SeatChange[Loser] - loss);
  } else {
    for (int s = 1; s <= kSeats; ++s)
      if (s != Winner) SeatChange[size_t(s)] = int32_t(SeatChange[size_t(s)] - loss);
  }
  const int64_t pot = loss * payers;
  // The fee is a tenth of the pot, rounded up. With 3 points, a stake of 1000 and 3 payers, each
  // loses 3000, the pot is 9000, the fee 900 and the winner gains 8100.
  const int64_t fee = (pot + 9) / 10;
  const int64_t gain = pot - fee;
  SeatChange[Winner] = int32_t(SeatChange[Winner] + gain);
  char text[64];
  std::snprintf(text, sizeof text, "%10lld", static_cast<long long>(gain));
  page.At(9, 1).Text = B5("共") + text + B5(" 金");
  std::snprintf(text, sizeof text, "%8lld", static_cast<long long>(fee));
  page.At(10, 1).Text = B5("東錢") + text + B5(" 金");
}

void TRE_ZMChessMain::ChargeLeaver(uint8_t Seat, int PageNumber) {
  if (RE_ZMChessResult && PageNumber > 0)
    RE_ZMChessResult->Page(PageNumber)->At(1, 1).Text = SeatName[Seat] + B5(" 違規離線");
  // The leaver pays one stake to each other seat and no fee is taken. At a stake of 500 that is
  // -1500 for the leaver and +500 for the others, which adds up to zero.
  for (int s = 1; s <= kSeats; ++s)
    if (s != Seat) SeatChange[size_t(s)] += Stake;
  SeatChange[Seat] -= 3 * Stake;
}

// Lists winners, then losers, an empty line, and the new balances. Four seats need at most 4 + 1 +
// 4 = 9 of the ten lines. A seat without a change appears only among the balances.
void TRE_ZMChessMain::ShowSummary() {
  if (!RE_ZMChessResult) return;
  TRE_Page& page = *RE_ZMChessResult->SummaryPage;
  // The page is reused from round to round, so old text and cell modes have to go first.
  page.Clear();
  int line = 1;
  const auto put = [&](int s, const std::string& middle, int64_t amount) {
    if (line > 10) return;
    page.At(line, 1).Text = SeatName[size_t(s)];
    page.At(line, 2).Text = middle;
    page.At(line, 2).HAlign = 3;
    page.At(line, 3).Text = std::to_string(amount);
    page.At(line, 3).HAlign = 3;
    page.At(line, 3).Mode = TRE_Col::kText2;
    ++line;
  };
  for (int s = 1; s <= kSeats; ++s)
    if (SeatChange[size_t(s)] > 0) put(s, B5("贏了"), SeatChange[size_t(s)]);
  for (int s = 1; s <= kSeats; ++s)
    if (SeatChange[size_t(s)] < 0) put(s, B5("輸了"), SeatChange[size_t(s)]);
  ++line;
  // Seats nobody ever took have no name and stay off the list.
  for (int s = 1; s <= kSeats; ++s)
    if (SeatCash[size_t(s)] >= 0 && SeatState[size_t(s)] != 0)
      put(s, ":", int64_t(SeatCash[size_t(s)]) + SeatChange[size_t(s)]);
}

void TRE_ZMChessMain::BookOwnChange() {
  if (SeatValid(OwnSeat())) {
    const int32_t change = SeatChange[size_t(OwnSeat())];
    if (change > 0) table_game::BookMoney(true, change);
    // The smallest 32-bit value has no positive counterpart, so it is booked as the largest one.
    if (change < 0) table_game::BookMoney(false, change == INT32_MIN ? INT32_MAX : -change);
  }
  // Clearing the amounts makes a second call book nothing.
  SeatChange = {};
}

// Deals one piece each 200 ms, so 16 pieces take a little over three seconds. A DealClock of 0
// means that the deal message has not come yet.
void TRE_ZMChessMain::StepDeal() {
  if (Phase != kDealing || DealtCount >= 16 || DealClock == 0 || !Since(200, DealClock)) return;
  ++DealtCount;
  if (WallCount > 0) --WallCount;
  if (SeatValid(DealSeat)) {
    uint8_t& count = HandCount[DealSeat];
    if (count < 4) ++count;
    if (DealSeat == OwnSeat()) {
      Me->Count = count;
      // The own piece is already in Me->Hand and is only uncovered here; other seats get the mark
      // 1.
      SeatHand[DealSeat][count] = Me->Hand[count];
      if (RE_ZMChessBackGrd) RE_ZMChessBackGrd->RefreshHand(*this);
    } else {
      SeatHand[DealSeat][count] = 1;
    }
  }
  // Goes round the table: seat 3 leads to 4, and seat 4 back to 1.
  DealSeat = uint8_t(DealSeat % 4 + 1);
  DealClock = Now();
}

void TRE_ZMChessMain::Tick() {
  // The own cash follows the player's gold on each tick, while the other seats' cash changes only
  // through messages.
  if (SeatValid(OwnSeat())) SeatCash[size_t(OwnSeat())] = OwnMoney();
  // Waits until the effects have finished. ResultPending makes the window open once per result
  // instead of on each tick.
  if ((Phase == kWon || Phase == kNoWinner || Phase == kViolation) && EffectCount == 0 && ResultPending) {
    if (RE_ZMChessResult) {
      if (Phase == kNoWinner) {
        TRE_Col& c = RE_ZMChessResult->SummaryPage->At(2, 1);
        c.Mode = TRE_Col::kPicture;
        c.Text = std::to_string(RE_ZMChessBackGrd ? RE_ZMChessBackGrd->EffectPic[4] : -1);
        RE_ZMChessResult->ToSummary();
      }
      RE_ZMChessResult->Show();
    }
    ResultPending = 0;
  }
  StepDeal();
}

void TRE_ZMChessMain::DrawCountdown() {
  if (Phase != kPlaying || TurnSeat != OwnSeat() || !SeatValid(OwnSeat())) return;
  // Takes off at most one second per call and then restarts the clock. From 5, the sound plays at
  // 3, 2, 1 and 0; the next step gives -1, which ends the countdown without choosing an action.
  if (TurnClock != 0 && Since(1000, TurnClock) && TurnSeconds >= 0) {
    --TurnSeconds;
    if (TurnSeconds >= 0 && TurnSeconds <= 3) Play("Sound\\WA0045.ogg");
    TurnClock = Now();
  }
  if (TurnSeconds >= 0)
    DrawPictureNumber(390 + TRE_ZMChessBackGrd::OffX(), 290 + TRE_ZMChessBackGrd::OffY(), TurnSeconds, 4, 6,
                      true, true);
}

// Makes the panel follow Waiting. Testing Visible first means that Show and Hide run only on a
// change, though this is called with each drawn frame.
void TRE_ZMChessMain::DrawWaitPanel() {
  if (Waiting) {
    if (RE_ZMChessWait && !RE_ZMChessWait->Visible) RE_ZMChessWait->Show();
    WaitShown = 1;
    return;
  }
  if (RE_ZMChessWait && RE_ZMChessWait->Visible) RE_ZMChessWait->Hide();
  Continuing = 0;
  if (WaitShown) chess_table::CloseSideWindows();
}

void TRE_ZMChessMain::Draw() {
  // A waiting table draws nothing unless it is being continued; then the board stays visible under
  // the panel.
  if (Waiting && !Continuing) return;
  if (Phase == kPlaying) {
    if (WaveStep == 0) {
      WaveStep = 1;
      WaveClock = Now();
    } else if (Since(250, WaveClock)) {
      // Steps through 1, 2, 3, 4 and back to 1, once each 250 ms, while the round is in play.
      WaveStep = uint8_t(WaveStep % 4 + 1);
      WaveClock = Now();
    }
  } else {
    WaveStep = 0;
  }
  if (RE_ZMChessBackGrd) RE_ZMChessBackGrd->DrawBoard(*this);
  int drawn = 0;
  const int limit = EffectCount;
  for (int i = 1; i <= kEffects && drawn < limit; ++i) {
    TEffect& e = Effects[size_t(i)];
    // Free slots and effects that GameEnd has not started yet are passed over.
    if (e.Kind == 0 || e.Start == 0) continue;
    if (Since(uint32_t(e.Duration), e.Start)) {
      // Slot and counter must change together, because Tick opens the result window when the
      // counter reaches 0.
      e = TEffect{};
      if (EffectCount > 0) --EffectCount;
      continue;
    }
    if (RE_ZMChessBackGrd) RE_ZMChessBackGrd->DrawEffect(e.Kind, e.Seat, *this);
    ++drawn;
  }
  // Drawn after the board and effects so that the countdown lies on top of them.
  DrawCountdown();
  DrawWaitPanel();
}

void TRE_ZMChessMain::Click() {
  if (RE_ZMChessBackGrd) RE_ZMChessBackGrd->ClickButtons();
}

// Input is handed on to the board window together with this table; without that window it is
// ignored.
void TRE_ZMChessMain::MouseDown(uint8_t Button, uint32_t, int32_t X, int32_t Y) {
  if (RE_ZMChessBackGrd) RE_ZMChessBackGrd->MouseDown(Button, X, Y, *this);
}

void TRE_ZMChessMain::MouseUp(uint8_t Button, uint32_t, int32_t, int32_t) {
  if (RE_ZMChessBackGrd) RE_ZMChessBackGrd->MouseUp(Button, *this);
}

void TRE_ZMChessMain::MouseMove(uint32_t, int32_t X, int32_t Y) {
  if (RE_ZMChessBackGrd) RE_ZMChessBackGrd->MouseMove(X, Y, *this);
}
