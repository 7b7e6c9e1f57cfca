/*
 * Runs the puzzle stages for the test server: fixed openings and answers for family 72, and a
 * timed food game played through family 76. AddPuzzleSteps notes at login whether the puzzler has
 * come in, and the handlers share that flag and one FoodTable. A 72/6 request from the puzzler
 * opens the food game after a delay. From there timers lead through round, pause, banner and
 * set-up until the closing. The table's mutex guards the game between requests and timers.
 */
#include "PuzzleSteps.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "FoodGame.h"
#include "GameServer.h"
#include "net/PayloadCodec.h"
#include "support/PeerMessages.h"

namespace testserver {

namespace {

using C = TPayloadCodec;
constexpr uint32_t kOpeningMs = 2000;

std::string Head(uint8_t Family, uint8_t Sub) {
  return std::string{char(Family), char(Sub)};
}

using SendStep = std::function<void(GameServer&, const std::string&)>;

// The puzzler's food game; its timers run on the server's thread, the requests on the line's.
struct FoodTable {
  // Not recursive: a function called with it held must not lock it again, and Later must not run
  // its callback within the call.
  std::mutex mutex;
  FoodGame game{Puzzler().Name};
};

// Each function below is called with the table's mutex held; a timer takes it itself and acts only
// while the game's serial is the one it was armed with.
void EndFoodRound(GameServer& Server, const std::shared_ptr<FoodTable>& Table, const SendStep& Send,
                  const std::vector<std::string>& End);

// The round's time runs out.
void ArmRoundEnd(GameServer& Server, const std::shared_ptr<FoodTable>& Table, const SendStep& Send) {
  // The serial is copied now and compared when the timer fires, so a timer left over from an
  // earlier state does nothing. The captured shared_ptr keeps the table alive until then.
  const uint32_t serial = Table->game.Serial();
  Server.Later(FoodGame::kRoundMs, [Table, Send, serial](GameServer& s) {
    std::lock_guard lock(Table->mutex);
    if (Table->game.Serial() == serial) EndFoodRound(s, Table, Send, Table->game.EndRound());
  });
}

// After the last round's closing notice: the top ten and the awards.
void ArmClosing(GameServer& Server, const std::shared_ptr<FoodTable>& Table, const SendStep& Send) {
  const uint32_t serial = Table->game.Serial();
  Server.Later(FoodGame::kClosingMs, [Table, Send, serial](GameServer& s) {
    std::lock_guard lock(Table->mutex);
    if (Table->game.Serial() != serial) return;
    for (const std::string& m : Table->game.Close()) Send(s, m);
  });
}

// Sends the round's end; after the pause the next round's banner, after the banner its set-up.
void EndFoodRound(GameServer& Server, const std::shared_ptr<FoodTable>& Table, const SendStep& Send,
                  const std::vector<std::string>& End) {
  for (const std::string& m : End) Send(Server, m);
  // No end messages means that no round was ended, so no next one is scheduled.
  if (End.empty()) return;
  // Read after the caller has ended the round, because the argument End is evaluated before this
  // body runs. Taken earlier, it could be a serial that is already out of date.
  const uint32_t serial = Table->game.Serial();
  Server.Later(FoodGame::kPauseSeconds * 1000u, [Table, Send, serial](GameServer& s) {
    std::lock_guard lock(Table->mutex);
    if (Table->game.Serial() != serial) return;
    Send(s, Table->game.NextRound());
    // NextRound has already moved the number on, so a value above kRounds means that the last
    // round is over and its message was the closing notice.
    if (Table->game.Round() > FoodGame::kRounds) return ArmClosing(s, Table, Send);
    // Checks the same serial as the pause before it, so a change during either wait ends the
    // chain.
    s.Later(FoodGame::kBannerMs, [Table, Send, serial](GameServer& later) {
      std::lock_guard lock(Table->mutex);
      if (Table->game.Serial() != serial) return;
      // The set-up comes before ArmRoundEnd, which reads the serial afresh and starts the round's
      // time from here.
      Send(later, Table->game.SetUp());
      ArmRoundEnd(later, Table, Send);
    });
  });
}

}  // namespace

// A default character with its own account, id and name. The login check compares the account, and
// the food game is created with the name.
WorldCharacter Puzzler() {
  WorldCharacter c;
  c.Account = "puzzler";
  c.Id = 1005;
  c.Name = "Puzzler";
  return c;
}

std::vector<std::string> PuzzleEntryMessages() {
  std::string stage = Head(72, 11) + std::string{3, 1, 1, 2, 3, 4, 5, 6, 7, 9, 8};
  // Appends the byte values 1 to 10, not digits.
  for (char slot = 1; slot <= 10; ++slot) stage += slot;
  return {stage, Head(72, 18)};
}

std::vector<std::string> PuzzleAnswer(const std::string& Payload) {
  if (Payload.size() < 2) return {};
  const uint8_t family = uint8_t(Payload[0]), sub = uint8_t(Payload[1]);
  if (family == 72 && sub == 6)
    return {Head(72, 12) + C::WriteU16(120) + std::string(1, char(1)),
            Head(72, 15) + C::WriteI64(5000) + C::WriteI64(30)};
  if (family == 72 && sub == 7) return {Head(72, 16)};
  if (family == 72 && sub == 11) return {Head(72, 27)};
  if (family == 72 && sub == 20 && Payload.size() >= 3 && uint8_t(Payload[2]) == kCircuitBreak)
    return {Head(72, 53) + C::WriteU16(150) + std::string(1, char(1)),
            Head(72, 56) + C::WriteI64(8000) + C::WriteI64(50)};
  return {};
}

// Starts the game through Begin and puts two messages in front of its own. It arms no timer: the
// caller holds the table's mutex and calls ArmRoundEnd afterwards.
std::vector<std::string> FoodGameOpening(FoodGame& Game) {
  std::vector<std::string> out{Head(80, 4) + C::WriteU16(6), Head(74, 1) + std::string(1, char(2))};
  for (std::string& m : Game.Begin()) out.push_back(std::move(m));
  return out;
}

std::vector<std::string> IrrigationOpening() {
  std::string levels = Head(72, 24);
  for (int level = 1; level <= 6; ++level) {
    // The six boards are 6, 6, 7, 7, 8 and 8 cells wide and follow each other without a length,
    // 298 bytes in all. A changed size would shift each board after it.
    const int n = level <= 2 ? 6 : level <= 4 ? 7 : 8;
    std::string sequence(size_t(n * n), char(5));
    sequence[1] = char(4), sequence[2] = char(11);
    levels += sequence;
  }
  return {levels, Head(72, 25) + std::string(1, char(1)), Head(72, 26)};
}

// Lays one path through a 9 by 9 board, row by row and turning back at each edge, then breaks it
// at one cell. Row 1 runs from the lamp at column 1 to a left-down bend at column 9; row 2 takes
// it up-left and runs back to a right-down bend at column 1. Row 9 is odd, so it ends at column 9
// with the second lamp.
std::vector<std::string> CircuitOpening() {
  // Kinds by their openings: 14 a lamp open to the right, 15 one open to the left, 11 and 10 the
  // straights, 3 left-down, 9 up-left, 1 right-down, 7 up-right.
  std::string board;
  for (int row = 1; row <= 9; ++row)
    for (int column = 1; column <= 9; ++column) {
      const bool right = row % 2 == 1;  // odd rows run left to right
      int kind = 11;
      if (column == 1) kind = row == 1 ? 14 : right ? 7 : 1;
      if (column == 9) kind = row == 9 ? 15 : right ? 3 : 9;
      board += char(kind);
    }
  // kCircuitBreak counts cells from 1, hence the - 1. Its straight is replaced by the other kind,
  // and PuzzleAnswer replies to the 72/20 that names this same number.
  board[kCircuitBreak - 1] = char(10);
  return {Head(80, 2) + C::WriteU16(11),
          Head(72, 51) + std::string(1, char(1)) + board + std::string(1, char(1)), Head(72, 52)};
}

// Shows the head and at most 22 bytes after it, in decimal: the bytes 74, 1, 2 become "74/1 2".
std::string PuzzleLine(const std::string& Message) {
  if (Message.size() < 2) return "?";
  std::string line = std::to_string(uint8_t(Message[0])) + "/" + std::to_string(uint8_t(Message[1]));
  for (size_t i = 2; i < Message.size() && i < 24; ++i) line += " " + std::to_string(uint8_t(Message[i]));
  return line;
}

void AddPuzzleSteps(GameServer& Server, std::function<void(const std::string&)> Log) {
  MoreWorldCharacters().push_back(Puzzler());
  // Shared pointers, because the handlers and timers go on using the flag and the table after this
  // function has returned.
  auto puzzler = std::make_shared<std::atomic<bool>>(false);
  auto table = std::make_shared<FoodTable>();
  const SendStep send = [Log](GameServer& s, const std::string& m) {
    s.Send(m);
    if (Log) Log("sent " + PuzzleLine(m));
  };
  Server.After(1, 1, [puzzler, table](GameServer&, const std::string& payload) {
    *puzzler = testsupport::ReadLogin(payload).account == Puzzler().Account;
    // A new login stops a game left from an earlier one.
    std::lock_guard lock(table->mutex);
    table->game.Stop();
  });
  Server.AfterWorldEntry([puzzler, send](GameServer& s, const std::string&) {
    if (!*puzzler) return;
    for (const std::string& m : PuzzleEntryMessages()) send(s, m);
  });
  const auto answer = [Log, send, puzzler, table](GameServer& s, const std::string& payload) {
    if (Log) Log("puzzle request " + PuzzleLine(payload));
    for (const std::string& m : PuzzleAnswer(payload)) send(s, m);
    if (payload.size() >= 2 && uint8_t(payload[0]) == 72 && uint8_t(payload[1]) == 6 && *puzzler) {
      // The answers to 72/6 have been sent by now; the food game follows two seconds later. The
      // timer takes the mutex itself, as FoodGameOpening and ArmRoundEnd expect it held.
      s.Later(kOpeningMs, [table, send](GameServer& s) {
        std::lock_guard lock(table->mutex);
        for (const std::string& m : FoodGameOpening(table->game)) send(s, m);
        ArmRoundEnd(s, table, send);
      });
    }
  };
  // Some of these have no case in PuzzleAnswer and are registered only so that the request is
  // logged.
  for (uint8_t sub : {5, 6, 7, 11, 12, 15, 16, 17, 18, 19, 20}) Server.On(72, sub, answer);
  // The food window hides: the player has left the game.
  Server.On(74, 2, [answer, table](GameServer& s, const std::string& payload) {
    // PuzzleAnswer has nothing for family 74, so this only logs.
    answer(s, payload);
    std::lock_guard lock(table->mutex);
    table->game.Stop();
  });
  Server.On(76, 2, [Log, send, table](GameServer& s, const std::string& payload) {
    if (Log) Log("puzzle request " + PuzzleLine(payload));
    std::lock_guard lock(table->mutex);
    // Playing is compared before and after Act to see whether this move ended the round. If it
    // did, the messages go through EndFoodRound, which sends them and also schedules the next
    // round; otherwise they are just sent.
    const bool playing = table->game.Playing();
    const std::vector<std::string> out = table->game.Act(payload);
    if (playing && !table->game.Playing()) return EndFoodRound(s, table, send, out);
    for (const std::string& m : out) send(s, m);
  });
  Server.On(76, 3, [Log, send, table](GameServer& s, const std::string& payload) {
    if (Log) Log("puzzle request " + PuzzleLine(payload));
    std::lock_guard lock(table->mutex);
    // Ends the round at the client's request, on the same way as the timer in ArmRoundEnd.
    EndFoodRound(s, table, send, table->game.EndRound());
  });
}

}  // namespace testserver
