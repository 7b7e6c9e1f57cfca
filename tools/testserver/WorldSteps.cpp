/*
 * Takes a test client from login into the world and keeps it running there. The login handler
 * looks the account up, then sends the character's records, items and general, ending with 5/4. It
 * also notes who logged in, because the later 6/1 and 6/2 reports are checked against that
 * character's id and level. A process-wide gate can hold back the 5/4 answers to 12/1 until a
 * console command releases them, so a slow scene change can be tried out.
 */
#include "WorldSteps.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

#include "CrowdSteps.h"
#include "GameServer.h"
#include "ItemSteps.h"
#include "OptionSteps.h"
#include "SkillSteps.h"
#include "StatusSteps.h"
#include "UpgradeSteps.h"
#include "net/PayloadCodec.h"
#include "net/ProtocolKeys.h"
#include "runtime/Big5Text.h"
#include "support/PeerMessages.h"
#include "support/PeerReplies.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

std::string Byte(int v) {
  return std::string(1, static_cast<char>(v));
}

std::string HexByte(uint8_t b) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", b);
  return text;
}

}  // namespace

// Fields are packed without tags, so their order and widths must stay as they are; a field of the
// wrong size shifts all that follow. The name's length is a single byte, which limits it to 255
// bytes.
std::string GeneralRecord(uint8_t Slot, uint16_t Npc, const std::string& Name, uint16_t Level, bool Bound,
                          uint8_t Talent) {
  std::string r = Byte(Slot) + C::WriteU16(Npc) + C::WriteI64(1200) + C::WriteU16(Level);
  r += C::WriteU16(320) + C::WriteU16(90);             // HP, SP
  for (int k = 0; k < 6; ++k) r += C::WriteU16(12);    // six attributes
  r += Byte(0) + Byte(80) + Byte(1) + C::WriteU16(0);  // new, loyalty, state, attribute 37
  r += Byte(int(Name.size())) + Name;
  r += Byte(0) + std::string(6, '\0') + std::string(12, '\0');      // strengthening, bytes, skills
  r += std::string(13 * 40, '\0');                                  // no equipment
  r += C::WriteU16(100) + C::WriteU16(100) + std::string(3, '\0');  // vitality, skill slots
  r += Byte(1) + Byte(0) + Byte(Talent);                            // star, aura, talent
  r += C::WriteU32(0) + Byte(0) + Byte(Bound ? 1 : 0);              // timer, retired, bound
  r += C::WriteU32(0);                                              // no unbind countdown
  r += C::WriteU16(0) + Byte(2) + std::string(8, '\0');             // attribute 38, soul slots, date
  return Byte(15) + Byte(8) + r;
}

std::string GeneralRecords() {
  return GeneralRecord(1, kGeneralNpc, B5("關平"), 18, true);
}

int64_t StatsExperience(uint16_t Level) {
  // A little past the level's start on the sample curve (50 n^2 per level).
  int64_t exp = 0;
  for (int64_t n = 2; n <= Level; ++n) exp += 50 * n * n;
  // Adds three fifths of the next level's cost. Level 3 starts at 200 + 450 = 650 and the next
  // level costs 800, so the result is 650 + 480 = 1130. Multiplying before dividing keeps the
  // result exact.
  return exp + 50 * int64_t(Level + 1) * (Level + 1) * 3 / 5;
}

std::string StatsRecord(uint16_t Level) {
  // Offsets below count from the start of this zero-filled block, not from the start of the
  // message. Its size is also written in front of it, so the two 74s must change together.
  std::string block(74, '\0');
  const auto put16 = [&](size_t at, uint16_t v) {
    // Low byte first, as in the other numbers of the block.
    block[at] = static_cast<char>(v);
    block[at + 1] = static_cast<char>(v >> 8);
  };
  put16(1, 500);  // HP
  put16(3, 120);  // SP
  for (size_t i = 0; i < 6; ++i) put16(5 + 2 * i, 10);
  put16(32, 5);    // free attribute points
  block[18] = 5;   // birth sign: the dragon
  block[19] = 5;   // birth month
  block[20] = 20;  // birth day
  put16(22, Level);
  const int64_t exp = StatsExperience(Level);
  // The 64-bit experience takes bytes 24 to 31, directly before the free points at 32.
  for (size_t i = 0; i < 8; ++i) block[24 + i] = static_cast<char>(uint64_t(exp) >> (8 * i));
  put16(34, 500);  // max HP
  put16(36, 120);  // max SP
  // This count must equal the number of skill records appended after the block.
  put16(38, 4);    // four learned skills: attack, the inspect command, passive, assist
  for (size_t i = 0; i < 4; ++i)
    block[41 + i] = static_cast<char>(uint32_t(SkillSteps::kMartialPoints) >> (8 * i));
  block[53] = 10;  // the skill cap
  std::string r = Byte(5) + Byte(3) + C::WriteU16(74) + block;
  r += C::WriteU16(1) + C::WriteU16(1001) + Byte(1) + C::WriteI32(0);  // slot, skill, level, experience
  r += C::WriteU16(2) + C::WriteU16(11002) + Byte(1) + C::WriteI32(0);
  r += C::WriteU16(3) + C::WriteU16(1002) + Byte(2) + C::WriteI32(0);
  r += C::WriteU16(4) + C::WriteU16(1003) + Byte(1) + C::WriteI32(0);
  return r;
}

std::string HotKeyBar() {
  std::string r = Byte(40) + Byte(1);
  // The two entries of kind 2 name skills 1001 and 11002, which StatsRecord teaches; replacing a
  // skill there means changing it here too.
  const struct {
    uint8_t kind;
    uint16_t number;
    uint8_t slot;
  } slots[] = {{2, 1001, 1}, {2, 11002, 2}, {3, 7, 3}, {4, 26, 4}, {1, 4, 5}};
  for (const auto& s : slots) r += Byte(s.kind) + C::WriteU16(s.number) + Byte(s.slot);
  return r;
}

// Five independent messages; Id is used only in the 24/8 one, and the others carry no player id.
std::vector<std::string> BuffStates(int32_t Id) {
  const auto u64 = [](uint64_t v) {
    std::string r;
    for (int i = 0; i < 8; ++i) r += Byte(int(v >> (8 * i) & 0xFF));
    return r;
  };
  return {Byte(5) + Byte(17) + Byte(1) + Byte(1) + C::WriteU16(34) + C::WriteI32(30),
          Byte(23) + Byte(73) + C::WriteI32(90) + C::WriteU16(35),
          Byte(24) + Byte(8) + C::WriteI32(Id) + C::WriteU16(1) + Byte(1),
          Byte(23) + Byte(118) + Byte(2) + C::WriteU16(5),
          Byte(23) + Byte(77) + u64(1200) + u64(5000) + C::WriteU16(20)};
}

std::string ServerTime() {
  const double seconds =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::string message = Byte(17);
  message += C::WriteDouble(25569.0 + seconds / 86400.0);  // days since 1899-12-30
  return message;
}

// The caller must pass at least the two header bytes, since they are read before the length is
// checked. The check byte at offset 7 is read only once the length is known to be 9.
std::string CheckLine(const std::string& Payload, const WorldCharacter& Character) {
  const std::string name = std::to_string(uint8_t(Payload[0])) + "/" + std::to_string(uint8_t(Payload[1]));
  if (Payload.size() != 9) return name + " has " + std::to_string(Payload.size()) + " bytes, not 9";
  const uint8_t expected = protocol_keys::MoveCheckByte(Character.Id, Character.Level);
  const uint8_t got = static_cast<uint8_t>(Payload[7]);
  return name + " check " + HexByte(got) + (got == expected ? " ok" : " expected " + HexByte(expected));
}

std::string SceneReady() {
  return Byte(5) + Byte(4);
}

// From here on Answer records a debt and sends nothing, until Release is called.
void SceneReadyGate::Hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

// Pays at most one 5/4, however many requests came during the hold, because owed_ is a flag and
// not a count. False means that nothing was owed or that the send failed.
bool SceneReadyGate::Release(GameServer& Server) {
  bool owed = false;
  {
    // The debt is copied and cleared under the lock, but the message is sent after it is released,
    // so the mutex is not held during network work.
    std::lock_guard lock(mutex_);
    owed = owed_;
    held_ = owed_ = false;
  }
  return owed && Server.Send(SceneReady());
}

void SceneReadyGate::Answer(GameServer& Server) {
  {
    std::lock_guard lock(mutex_);
    // Testing held_ and setting owed_ under one lock means a Release on another thread comes
    // either before both or after both, so no debt is lost.
    if (held_) {
      owed_ = true;
      return;
    }
  }
  Server.Send(SceneReady());
}

// The console command and the 12/1 handler must reach the same gate, hence the single static
// object.
SceneReadyGate& WorldSceneReady() {
  static SceneReadyGate gate;
  return gate;
}

// The whole line has to match. For an unknown command Reply stays untouched and false lets the
// caller try other handlers.
bool SceneCommand(const std::string& Line, int32_t OwnId, GameServer& Server, std::string& Reply) {
  if (Line == "sceneready hold") {
    WorldSceneReady().Hold();
    Reply = "the next scene changes wait for \"sceneready release\"";
  } else if (Line == "sceneready release") {
    Reply = WorldSceneReady().Release(Server) ? "5/4 sent" : "nothing held";
  } else if (Line == "cityguests") {
    const std::string guests = Byte(41) + Byte(51) + C::WriteI32(OwnId) + C::WriteI32(2001);
    Reply = Server.Send(guests) ? "the walker and 2001 are city-war guests" : "not sent (no client)";
  } else {
    return false;
  }
  return true;
}

// Other steps add their characters here. The list has no lock, and the login handler holds a
// pointer into it while it answers, so characters should be added before clients log in.
std::vector<WorldCharacter>& MoreWorldCharacters() {
  static std::vector<WorldCharacter> more;
  return more;
}

void AddWorldSteps(GameServer& Server, const WorldCharacter& Character,
                   std::function<void(const std::string&)> Log) {
  // The character logged in last: the walk report's check byte is computed from its id and level.
  auto walking = std::make_shared<std::pair<std::mutex, WorldCharacter>>();
  // Gives the movement check a character to compare with even before a known account has logged
  // in.
  walking->second = Character;
  Server.On(1, 1, [Character, walking](GameServer& s, const std::string& payload) {
    const testsupport::LoginRequest login = testsupport::ReadLogin(payload);
    // An unreadable login or an empty account or password gets reply 6 and nothing more. With both
    // filled in, the password itself is not compared.
    if (!login.valid || login.account.empty() || login.password.empty()) {
      s.Send(testsupport::LoginReply(6));
      return;
    }
    // The main character takes precedence over the list, and within the list the first entry with
    // the account wins.
    const WorldCharacter* known = login.account == Character.Account ? &Character : nullptr;
    for (const WorldCharacter& c : MoreWorldCharacters())
      if (!known && login.account == c.Account) known = &c;
    if (known) {
      // The report handlers below read this character under the same mutex. The lock ends with
      // this block, before the sends.
      std::lock_guard lock(walking->first);
      walking->second = *known;
    }
    // The checked character stays the previous one here, since this account has none yet.
    if (!known) {  // no character yet: creation
      s.Send(testsupport::LoginAccepted(Character.Id, login.account));
      s.Send(std::string("\x01\x03", 2));
      return;
    }
    const WorldCharacter& c = *known;
    s.Send(testsupport::LoginAccepted(c.Id, login.account));
    s.Send(OwnRecord(c.Id, c.Map, c.X, c.Y, c.Name, c.Scene));
    s.Send(StatsRecord(c.Level));
    s.Send(HotKeyBar());
    for (const std::string& m : WalkerItems()) s.Send(m);
    for (const std::string& m : UpgradeItems()) s.Send(m);
    s.Send(GeneralRecords());
    // The maxima repeat the 320 HP and 90 SP that GeneralRecord writes for the general in slot 1.
    for (const std::string& m : GeneralMaxima(1, 320, 90)) s.Send(m);
    s.Send(OptionSwitches(true, true, 1));  // auto-reconnect on
    s.Send(FlyScrollItem());
    s.Send(WalkerLifeSkills());
    // Sent directly and not through the gate, so "sceneready hold" does not delay the first entry,
    // only the answers to 12/1.
    s.Send(SceneReady());
  });
  Server.On(12, 1, [](GameServer& s, const std::string&) { WorldSceneReady().Answer(s); });
  Server.On(17, 0, [](GameServer& s, const std::string&) { s.Send(ServerTime()); });
  // The casts make the list one of uint8_t, the type of sub.
  for (uint8_t sub : {uint8_t(1), uint8_t(2)}) {
    Server.On(6, sub, [walking, Log](GameServer&, const std::string& payload) {
      // Without a log there is nothing to report, so the handler leaves before taking the lock.
      if (!Log) return;
      std::lock_guard lock(walking->first);
      Log(CheckLine(payload, walking->second));
    });
  }
}

}  // namespace testserver
