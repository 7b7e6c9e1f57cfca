/*
 * Provides the shared ground for the fight tests: builders for the start and join messages, and a
 * fixture that sends them through the real dispatcher. SetUp creates the player and the managers
 * and wires the fight routes; Send then drives everything from raw bytes. What the fight asks of
 * the shell is recorded in plain members, and time stands still until a test changes ticks. A
 * transition does not finish by itself: its completion routine waits in onDone until EndTransition
 * runs it.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "fight/FightManage.h"
#include "fight/FightSeams.h"
#include "map/Map.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "shell/FightWiring.h"
#include "support/RecordingBox.h"

namespace fight_test {

using C = TPayloadCodec;

// One participant of 11/250 (34 bytes); 11/5 drops the state byte.
struct Rec {
  // In the tests, state 1 is a fighter and state 4 a watcher; kind 2 is a player.
  uint8_t State = 1, Kind = 6;
  int32_t Id = 0;
  uint16_t NpcSlot = 0;
  int32_t Owner = 0;
  uint8_t Column = 0, Row = 0;
  int32_t HP = 100;

  // The fields go out in wire order, and the lengths add up to 1 + 1 + 4 + 2 + 4 + 1 + 1 + 16 + 2
  // + 1 + 1 = 34. Of the four 32-bit values near the end only HP can be chosen; the rest are
  // fixed.
  std::string Bytes() const {
    std::string r(1, char(State));
    r += char(Kind);
    r += C::WriteI32(Id) + C::WriteU16(NpcSlot) + C::WriteI32(Owner);
    r += char(Column);
    r += char(Row);
    r += C::WriteI32(200) + C::WriteI32(50) + C::WriteI32(HP) + C::WriteI32(40) + C::WriteU16(12);
    r += char(3);
    r += char(2);
    return r;
  }
};

inline std::string StartMessage(uint8_t Field, const std::vector<Rec>& Records, uint8_t EventFight = 0) {
  std::string p = std::string(1, char(250)) + char(Field) + char(EventFight);
  for (const Rec& r : Records) p += r.Bytes();
  return p;
}

// One state at the head applies to all records, so each record loses its first byte and is 33
// bytes long. A State set in a Rec has no effect here.
inline std::string JoinMessage(uint8_t State, const std::vector<Rec>& Records) {
  std::string p = std::string(1, char(5)) + char(State);
  for (const Rec& r : Records) p += r.Bytes().substr(1);
  return p;
}

// The local player (id 7), the fight controller on a fake clock, the shell's fight hooks recorded,
// and the fight routes of the dispatcher.
class FightTest : public ::testing::Test {
 protected:
  static constexpr int32_t kOwnId = 7;

  void SetUp() override {
    namespace cs = character_seams;
    cs::Clocks.Ticks = [this] { return ticks; };
    // Now counts in days, so the milliseconds are divided by the 86400000 in one day.
    cs::Clocks.Now = [this] { return ticks / 86400000.0; };
    cs::Clocks.Random = [](int32_t) { return 0; };
    ScreenWidth = 800;
    ScreenHeight = 600;
    Memo1.Clear();
    Map = std::make_unique<TMap>("");
    Player = std::make_unique<TPlayer>();
    Player->Id = kOwnId;
    HumManage = std::make_unique<THumManage>();
    FightManage = std::make_unique<TFightManage>();
    NoticeBox = std::make_unique<testsupport::RecordingBox>();
    // The wiring comes before the assignments below, so the recording hooks replace whatever it
    // installed under the same names.
    WireFight(connect);
    namespace fs = fight_seams;
    fs::Shell.SetReceivePause = [this](uint8_t v) { pause = v; };
    fs::Shell.SuppressMap = [this] { suppressed = true; };
    fs::Shell.StartTransition = [this](int kind, std::function<void()> done) {
      transitions.push_back(kind);
      onDone = std::move(done);
    };
    fs::Shell.PlayBattleMusic = [this](const std::string& f) { music.push_back(f); };
    fs::Hud.SlideForFight = [this](uint8_t on) { slides.push_back(on); };
  }
  void TearDown() override {
    // The field goes first, while the managers and the player it works with still exist.
    FightField.reset();
    FightManage.reset();
    NoticeBox.reset();
    HumManage.reset();
    Player.reset();
    Map.reset();
    // The hooks are global and capture this fixture. Left in place, they would point to a
    // destroyed object in the next test.
    character_seams::Clocks = {};
    fight_seams::Shell = {};
    fight_seams::Hud = {};
    fight_seams::AutoPlay = {};
    fight_seams::Map = {};
  }
  void Send(const std::string& payload, uint8_t family = 11) { connect.RevMsg(family, payload); }
  // The completion routine of the transition that runs.
  void EndTransition() {
    // The routine is taken out before it runs, so that it can start another transition whose own
    // routine is then kept in onDone.
    auto done = std::move(onDone);
    onDone = nullptr;
    if (done) done();
  }
  // The cast holds because SetUp put a RecordingBox there.
  testsupport::RecordingBox& Box() { return static_cast<testsupport::RecordingBox&>(*NoticeBox); }
  bool MemoHas(const std::string& text) const {
    for (const std::string& l : Memo1.Lines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  TFConnect connect;
  uint32_t ticks = 1000;
  uint8_t pause = 0;
  bool suppressed = false;
  std::vector<int> transitions;
  std::function<void()> onDone;
  std::vector<std::string> music;
  std::vector<uint8_t> slides;
};

}  // namespace fight_test
