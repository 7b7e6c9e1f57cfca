#include "QuizSteps.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "CrowdSteps.h"
#include "GameServer.h"
#include "PuzzleSteps.h"
#include "net/PayloadCodec.h"
#include "platform/AnsiText.h"
#include "support/PeerMessages.h"
#include "support/PeerReplies.h"

namespace testserver {

namespace {

using C = TPayloadCodec;
constexpr auto kPause = std::chrono::seconds(3);
constexpr int kRightScore = 10;
// The circuit's intro count (5 s), its stage time (90 s) and the close count after the result (3 s).
constexpr uint32_t kCircuitIntroMs = 5000, kCircuitStageMs = 90000, kCircuitCloseMs = 3000;

// One connect-the-paths game at a time: each opening starts a new round, so a timer of an earlier
// round finds its round over.
class CircuitSession {
 public:
  int Open() {
    std::lock_guard lock(mutex_);
    open_ = playing_ = true;
    return ++round_;
  }
  int Round() {
    std::lock_guard lock(mutex_);
    return round_;
  }
  bool Playing(int round) {
    std::lock_guard lock(mutex_);
    return round == round_ && playing_;
  }
  void Solved() {
    std::lock_guard lock(mutex_);
    playing_ = false;
  }
  // True once, for the round still open.
  bool Close(int round) {
    std::lock_guard lock(mutex_);
    if (round != round_ || !open_) return false;
    open_ = playing_ = false;
    return true;
  }

 private:
  std::mutex mutex_;
  int round_ = 0;
  bool open_ = false, playing_ = false;
};

std::string Head(uint8_t Family, uint8_t Sub) {
  return std::string{char(Family), char(Sub)};
}

std::string Text(const char* Utf8) {
  return C::WriteStr8(platform::Utf8ToAnsi(Utf8));
}

}  // namespace

WorldCharacter Scholar() {
  WorldCharacter c;
  c.Account = "scholar";
  c.Id = 1006;
  c.Name = "Scholar";
  return c;
}

std::vector<std::string> QuizEntryMessages() {
  const WorldCharacter me = Scholar();
  const uint16_t x = uint16_t(me.X + 250), y = uint16_t(me.Y + 100);  // below the quiz window
  return {Head(80, 2) + C::WriteU16(2), OtherRecord(kQuizNeighbour, 0, 1, 2, 3, me.Map, x, y, "Student"),
          testsupport::FigurePosition(kQuizNeighbour, me.Map, x, y), Head(75, 9),
          Head(75, 2) + std::string(1, char(3))};
}

std::string QuizQuestion(int Number) {
  if (Number == 1)
    return Head(75, 1) + Text("霜垣紀行中，劉備、關羽、張飛在哪裡結義？") + Text("桃園") + Text("赤壁") +
           Text("長江") + Text("五丈原");
  return Head(75, 1) + Text("「三顧茅廬」請出的是哪一位？") + Text("諸葛亮") + Text("司馬懿") + Text("周瑜") +
         Text("龐統");
}

std::vector<std::string> QuizResult(uint16_t Score) {
  std::string top = Head(75, 6) + std::string(1, char(3));
  top += Text("Scholar") + C::WriteU16(Score);
  top += Text("Student") + C::WriteU16(0);
  top += Text("Walker") + C::WriteU16(0);
  return {Head(75, 3) + C::WriteI32(kQuizNeighbour) + std::string(1, char(2)),
          Head(75, 4) + std::string(1, char(1)), Head(75, 5) + C::WriteU16(Score), top};
}

std::vector<std::string> QuizNext(uint16_t Score) {
  // The wait clears the score on the screen; the server's score goes on.
  return {Head(75, 8), QuizQuestion(2), Head(75, 5) + C::WriteU16(Score)};
}

std::string QuizEnd() {
  return Head(75, 7) + C::WriteI32(3000) + C::WriteI32(40) + C::WriteU16(36);
}

std::string QuizLeave() {
  return Head(80, 4) + C::WriteU16(2);
}

std::string CircuitLeave() {
  return Head(80, 4) + C::WriteU16(11);
}

std::string QuizLine(const std::string& Message) {
  return PuzzleLine(Message);
}

void AddQuizSteps(GameServer& Server, std::function<void(const std::string&)> Log) {
  MoreWorldCharacters().push_back(Scholar());
  auto scholar = std::make_shared<std::atomic<bool>>(false);
  auto answered = std::make_shared<std::atomic<int>>(0);
  auto score = std::make_shared<std::atomic<int>>(0);
  const auto send = [Log](GameServer& s, const std::string& m) {
    s.Send(m);
    if (Log) Log("sent " + QuizLine(m));
  };
  Server.After(1, 1, [scholar, answered, score](GameServer&, const std::string& payload) {
    *scholar = testsupport::ReadLogin(payload).account == Scholar().Account;
    *answered = 0;
    *score = 0;
  });
  Server.AfterWorldEntry([scholar, send](GameServer& s, const std::string&) {
    if (!*scholar) return;
    for (const std::string& m : QuizEntryMessages()) send(s, m);
    std::thread([&s, send] {
      std::this_thread::sleep_for(kPause);
      send(s, QuizQuestion(1));
    }).detach();
  });
  Server.On(75, 1, [Log, send, answered, score](GameServer& s, const std::string& payload) {
    if (Log) Log("quiz request " + QuizLine(payload));
    const int question = ++*answered;
    if (question > 2) return;
    // The answer comes masked with the low byte of the player's id; answer 1 is right.
    const bool right = payload.size() >= 3 && (uint8_t(payload[2]) ^ uint8_t(Scholar().Id & 255)) == 1;
    const uint16_t kept = uint16_t(*score += right ? kRightScore : 0);
    for (const std::string& m : QuizResult(kept)) send(s, m);
    std::thread([&s, send, question, kept] {
      std::this_thread::sleep_for(kPause);
      if (question == 1) {
        for (const std::string& m : QuizNext(kept)) send(s, m);
        return;
      }
      send(s, QuizEnd());
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      send(s, QuizLeave());
      for (const std::string& m : IrrigationOpening()) send(s, m);
    }).detach();
  });
  // Leaving the irrigation field (72/12) moves the scholar on to the connect-the-paths game. The
  // game ends as a server ends it: on the leave request (72/18) at once, three seconds after the
  // solving turn's result, or when the stage's time has run out with a result of nothing.
  auto circuit = std::make_shared<CircuitSession>();
  Server.After(72, 12, [scholar, send, circuit](GameServer& s, const std::string&) {
    if (!*scholar) return;
    send(s, Head(80, 4) + C::WriteU16(8));
    for (const std::string& m : CircuitOpening()) send(s, m);
    const int round = circuit->Open();
    s.Later(kCircuitIntroMs + kCircuitStageMs, [send, circuit, round](GameServer& s) {
      if (!circuit->Playing(round)) return;
      send(s, Head(72, 53) + C::WriteU16(0) + std::string(1, char(1)));
      send(s, Head(72, 56) + C::WriteI64(0) + C::WriteI64(0));
      s.Later(kCircuitCloseMs, [send, circuit, round](GameServer& s) {
        if (circuit->Close(round)) send(s, CircuitLeave());
      });
    });
  });
  Server.After(72, 18, [send, circuit](GameServer& s, const std::string&) {
    if (circuit->Close(circuit->Round())) send(s, CircuitLeave());
  });
  Server.After(72, 20, [send, circuit](GameServer& s, const std::string& payload) {
    if (payload.size() < 3 || uint8_t(payload[2]) != kCircuitBreak) return;
    const int round = circuit->Round();
    if (!circuit->Playing(round)) return;
    circuit->Solved();
    s.Later(kCircuitCloseMs, [send, circuit, round](GameServer& s) {
      if (circuit->Close(round)) send(s, CircuitLeave());
    });
  });
  Server.On(75, 2, [Log](GameServer&, const std::string& payload) {
    if (Log) Log("quiz request " + QuizLine(payload));
  });
}

}  // namespace testserver
