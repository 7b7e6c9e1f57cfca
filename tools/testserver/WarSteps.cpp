/*
 * Supplies fixed sample data for the war windows, the ladder and the city scores, and two console
 * commands that start war scenes. The builders compute names and numbers from the record index, so
 * repeated calls give the same bytes and tests can compare them. AddWarSteps sends the builders'
 * messages in answer to requests, while the two gift requests are only decoded into the log. Army
 * ids and army names are paired by hand in several places and have to be changed together.
 */
#include "WarSteps.h"

#include <sstream>

#include "ArmySteps.h"
#include "BankSteps.h"
#include "EventSteps.h"
#include "GameServer.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

std::string Head(uint8_t family, uint8_t sub) {
  return std::string{char(family), char(sub)};
}

constexpr uint16_t kCityScene = 1205;  // 許昌's main map (the field's block and scene set)

// Reads four bytes, lowest first; the caller must have checked that they exist. The casts to
// uint8_t stop bytes from 0x80 up being sign-extended over the others, and the top byte is shifted
// unsigned so that it cannot overflow an int.
int32_t I32At(const std::string& p, size_t at) {
  return int32_t(uint8_t(p[at]) | uint8_t(p[at + 1]) << 8 | uint8_t(p[at + 2]) << 16 |
                 uint32_t(uint8_t(p[at + 3])) << 24);
}

// "金 1000 糧 0 ..." of the six amounts from At.
std::string Amounts(const std::string& p, size_t at) {
  static const char* kNames[6] = {"金", "糧", "礦", "木", "布", "皮"};
  std::string out;
  // Stops at the first amount that is not there in full, so a short payload gives a shorter text
  // and no read past the end.
  for (size_t i = 0; i < 6 && at + 4 * i + 4 <= p.size(); ++i)
    out += std::string(i ? " " : "") + kNames[i] + " " + std::to_string(I32At(p, at + 4 * i));
  return out;
}

// A 24 x 24 emblem of palette nibbles in diagonal bands of two colours.
std::string BandEmblem(uint8_t A, uint8_t B) {
  // Two pixels share a byte, so 576 pixels take 288 bytes.
  std::string pixels(288, '\0');
  for (int p = 0; p < 576; ++p) {
    const int x = p % 24, y = p / 24;
    // Bands are four pixels wide and start with B: in row 0, x 0 to 3 give B and x 4 to 7 give A.
    // Each row shifts the pattern one pixel left, which makes it diagonal.
    const uint8_t v = ((x + y) / 4) % 2 ? A : B;
    char& b = pixels[size_t(p / 2)];
    // The even pixel fills the high half of the byte and the odd one the low half, each keeping
    // the other half. With A = 1 and B = 15, byte 0 becomes 0xFF and byte 2 becomes 0x11. Both
    // colours must fit in four bits.
    b = char(p % 2 == 0 ? (uint8_t(b) & 0x0F) | (v << 4) : (uint8_t(b) & 0xF0) | v);
  }
  return pixels;
}

std::string Name(const char* Prefix, int K) {
  return B5(Prefix) + std::to_string(K);
}

}  // namespace

std::string WarList() {
  const char* sides[][2] = {{"赤壁軍團", "測試軍團"}, {"同盟軍團", "虎豹騎"}, {"青州兵", "白馬義從"}};
  // The count byte has to match the number of records the loop writes.
  std::string m = Head(39, 83) + char(11);
  for (int k = 0; k < 11; ++k) {
    const auto& s = sides[k % 3];
    // The first three wars use the pairs above with the defender taken from the second column, so
    // war 0 has 測試軍團 defending against 赤壁軍團. Later wars get numbered names such as 守軍3.
    const std::string defender = k < 3 ? B5(s[1]) : Name("守軍", k),
                      attacker = k < 3 ? B5(s[0]) : Name("攻軍", k);
    m += C::WriteStr8(defender) + C::WriteStr8(attacker) + char(1 + k % 5);
  }
  return m;
}

std::vector<std::string> LadderBlocks() {
  std::vector<std::string> out;
  // Appends one 81/1 message per kind. It holds the kind and the records but no record count, so
  // their number shows only in the message length. The index k starts at 0, while the names made
  // from it start at 1.
  const auto block = [&](uint8_t kind, int count, const std::function<std::string(int)>& record) {
    std::string m = Head(81, 1) + char(kind);
    for (int k = 0; k < count; ++k) m += record(k);
    out.push_back(m);
  };
  // The first byte of each record runs through 1, 2, 3, 4 and starts again.
  const auto change = [](int k) { return std::string(1, char(1 + k % 4)); };
  block(1, 100, [&](int k) {
    return change(k) + C::WriteU16(uint16_t(120 - k)) + char(k % 5) + C::WriteStr8(Name("英雄", k + 1));
  });
  block(2, 200, [&](int k) {
    // The value falls from 100 to 51 and starts over at record 50, so ranks 51 to 100 repeat the
    // values of ranks 1 to 50.
    return change(k) + C::WriteU16(uint16_t(100 - k % 50)) + char(k % 7) + char(k % 4) +
           C::WriteStr8(Name("戰將", k + 1));
  });
  block(3, 50, [&](int k) {
    const std::string name = k == 2 ? std::string("Walker") : Name("富豪", k + 1);
    // Integer division gives falling sums: 9876543 for the first, 4938271 for the second and
    // 3292181 for Walker in third place.
    return change(k) + C::WriteI32(9876543 / (k + 1)) + C::WriteStr8(name);
  });
  block(4, 100, [&](int k) {
    return change(k) + char(1 + k % 4) + C::WriteU16(uint16_t(5000 - 10 * k)) +
           C::WriteStr8(Name("兵器", k + 1));
  });
  block(5, 100, [&](int k) {
    return change(k) + C::WriteStr8(Name("主人", k + 1)) + C::WriteStr8(Name("武將", k + 1)) +
           C::WriteU16(uint16_t(4000 - 10 * k));
  });
  const char* armies[10] = {"赤壁軍團", "測試軍團", "同盟軍團", "虎豹騎",   "白馬義從",
                            "青州兵",   "陷陣營",   "解煩兵",   "無當飛軍", "丹陽兵"};
  for (uint8_t kind : {6, 7, 19})
    block(kind, 10, [&, kind](int k) {
      // The first three ids must stay in the order of the first three names in armies; the others
      // become 603 to 609.
      const uint32_t id = k == 0 ? kRivalArmy : k == 1 ? kOwnArmy : k == 2 ? kAllyArmy : 600 + uint32_t(k);
      // The colours run from 1 to 10 and from 15 down to 6, within the four bits BandEmblem can
      // store.
      std::string r = change(k) + C::WriteU32(id) + char(1) + BandEmblem(uint8_t(1 + k), uint8_t(15 - k)) +
                      C::WriteStr8(B5(armies[k])) + char(5 - k / 3) + char(40 - k);
      // Kind 19 ends in a single byte (3 for the first four armies, 1 for the last two), the other
      // two kinds in a 16-bit value from 90 down to 27.
      return r + (kind == 19 ? std::string(1, char(3 - k / 4)) : C::WriteU16(uint16_t(90 - 7 * k)));
    });
  for (uint8_t kind = 8; kind <= 18; ++kind) {
    const int count = kind <= 11 ? 20 : 50;
    block(kind, count, [&, kind](int k) {
      std::string r =
          change(k) + C::WriteU16(uint16_t(80 - k)) + char(kind == 9 || kind == 11 ? k % 5 : k % 4);
      // Kinds 9 and 11 have 20 records, so the byte falls from 20 to 1 and does not reach zero.
      // The 16-bit value of the other kinds ends at 353 when there are 50 records.
      r += kind == 9 || kind == 11 ? std::string(1, char(20 - k)) : C::WriteU16(uint16_t(500 - 3 * k));
      return r + C::WriteStr8(Name("好手", k + 1));
    });
  }
  return out;
}

std::vector<std::string> CityScoreAnswer() {
  std::vector<std::string> out;
  // Only the 41/5 messages are picked from the world-entry set, so the city states here agree with
  // those.
  for (const std::string& m : ArmyWorldMessages())
    if (m.size() >= 2 && uint8_t(m[0]) == 41 && uint8_t(m[1]) == 5) out.push_back(m);
  const auto line = [](const char* name, uint8_t camp, uint16_t score) {
    return C::WriteStr8(B5(name)) + char(camp) + C::WriteU16(score);
  };
  // Five numbered groups follow the first byte, each with its own line count: group 1 has three
  // lines, group 3 has one, and groups 2, 4 and 5 are empty. A line added to a group needs its
  // count raised as well.
  out.push_back(Head(41, 57) + char(1) + char(3) + line("赤壁軍團", 2, 320) + line("測試軍團", 0, 280) +
                line("同盟軍團", 3, 150) + char(2) + char(0) + char(3) + char(1) + line("虎豹騎", 1, 90) +
                char(4) + char(0) + char(5) + char(0));
  return out;
}

std::string LadderDetail() {
  return Head(81, 2) + C::WriteStr8(B5("兵器1")) + char(1) + char(1) + char(1) + char(1) + char(1) + char(0) +
         C::WriteI32(0) + C::WriteI32(0) + char(2) + char(1) + WireItem(1, 1) + char(2) + WireItem(3, 1);
}

void AddWarSteps(GameServer& Server, std::function<void(const std::string&)> Log) {
  Server.On(39, 68, [](GameServer& s, const std::string&) { s.Send(WarList()); });
  Server.On(39, 69, [Log](GameServer&, const std::string& p) {
    // The length covers the two header bytes, a four-byte army id and six four-byte amounts: 2 + 4
    // + 24 = 30. Shorter requests are not logged.
    if (p.size() >= 30) Log("39/69 gift to army " + std::to_string(I32At(p, 2)) + ": " + Amounts(p, 6));
  });
  Server.On(39, 70, [Log](GameServer&, const std::string& p) {
    // One answer byte sits between the id and the amounts, so they start at 7 and the smallest
    // length is 31.
    if (p.size() >= 31)
      Log("39/70 answer " + std::to_string(uint8_t(p[6])) + " to army " + std::to_string(I32At(p, 2)) + ": " +
          Amounts(p, 7));
  });
  Server.On(41, 5, [](GameServer& s, const std::string&) {
    for (const std::string& m : CityScoreAnswer()) s.Send(m);
  });
  Server.On(81, 1, [](GameServer& s, const std::string&) {
    for (const std::string& m : LadderBlocks()) s.Send(m);
  });
  Server.On(81, 2, [](GameServer& s, const std::string&) { s.Send(LadderDetail()); });
}

// Only the first word is compared and the rest of the line is ignored. Messages is replaced when a
// command matches and left alone otherwise.
bool WarCommand(const std::string& Line, int32_t OwnId, std::vector<std::string>& Messages) {
  std::istringstream words(Line);
  std::string verb;
  words >> verb;
  if (verb == "hostile") {
    // The six numbers are amounts in the order Amounts prints them, so this offer is 1000 金 and
    // nothing else.
    Messages = {Head(39, 86) + C::WriteI32(int32_t(kRivalArmy)) + C::WriteStr8(B5("赤壁軍團")) +
                C::WriteI32(1000) + C::WriteI32(0) + C::WriteI32(0) + C::WriteI32(0) + C::WriteI32(0) +
                C::WriteI32(0)};
    return true;
  }
  if (verb != "citywar") return false;
  const auto score = [](const char* name, uint16_t value) {
    return C::WriteStr8(B5(name)) + C::WriteU16(value);
  };
  // The scene change comes first, ahead of the war messages. The 280 in 41/56 repeats the score
  // that 41/54 gives 測試軍團, so the two must be changed together.
  Messages = {SceneChange(OwnId, kCityScene, 550, 590, 1002),
              Head(41, 4) + C::WriteI32(int32_t(kRivalArmy)) + char(2), Head(41, 55) + char(37),
              Head(41, 54) + score("赤壁軍團", 320) + score("測試軍團", 280) + score("同盟軍團", 150),
              Head(41, 56) + C::WriteU16(280)};
  return true;
}

}  // namespace testserver
