/*
 * Plays three stalls: a keeper who sells generals, a pedlar who sells items and the stall the
 * walker opens himself. At world entry the walker gets his permit, and then both sellers are
 * placed beside him. Later requests go through StallAnswer, which picks the stall by family, sub
 * and seller id, updates the shared StallState and builds its reply from the new values. The same
 * state is returned to the caller, so StallBuyer can sell from the stall that a request opened.
 */
#include "StallSteps.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "CrowdSteps.h"
#include "GameServer.h"
#include "NoticeSteps.h"
#include "SkillSteps.h"
#include "WorldSteps.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "support/PeerMessages.h"
#include "support/PeerReplies.h"

namespace testserver {
namespace {

using C = TPayloadCodec;

constexpr double kPermitUntil = 48000.5;  // 2031
constexpr uint16_t kZhangFei = 18, kHuangZhong = 19;
constexpr int32_t kZhangFeiPrice = 5000, kHuangZhongPrice = 8000;

std::string Head(uint8_t Family, uint8_t Sub) {
  return std::string{char(Family), char(Sub)};
}

std::string Money(int32_t Gold) {
  return Head(26, 4) + C::WriteI32(Gold) + C::WriteI32(0);
}

// Low byte first; bytes past the end count as 0. The shifts are done unsigned and the result is
// cast at the end, so a set top bit gives a negative number.
int32_t ReadI32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4 && at + i < s.size(); ++i) v |= uint32_t(uint8_t(s[at + i])) << (8 * i);
  return int32_t(v);
}

std::string KeeperTitle() {
  return B5("名將出售");
}

// A short general record of 15/4: slot, id (the NPC number), not ridden, ordinary, stars, aura,
// grade, name.
std::string ShortGeneral(uint8_t Slot, uint16_t Npc, const std::string& Name) {
  // The name's length is a single byte and counts encoded bytes, not characters, so a name must
  // stay below 256 bytes.
  return std::string(1, char(Slot)) + C::WriteI32(Npc) + std::string{0, 1, char(Slot + 1), 0, char(Slot)} +
         std::string(1, char(Name.size())) + Name;
}

// The keeper's stall entries of 15/33: general number, price, badges, fight-soul slot.
std::string StallGoods(bool WithZhangFei) {
  // The entries are built first because their count stands before them in the message. An entry
  // takes seven bytes: number, four bytes of price and two more.
  std::string entries;
  uint8_t count = 0;
  if (WithZhangFei)
    entries += std::string(1, char(1)) + C::WriteI32(kZhangFeiPrice) + std::string{1, 0}, ++count;
  // The second general keeps number 2 after the first is sold, because later requests name a
  // general by this number and not by its position in the list.
  entries += std::string(1, char(2)) + C::WriteI32(kHuangZhongPrice) + std::string{2, 0};
  ++count;
  return Head(15, 33) + C::WriteI32(kStallKeeper) + std::string(1, char(count)) + entries;
}

// The stall general record (15/34) of general 1 or 2: loyalty bases that leave 張飛 at 18 (asked
// before buying) and 黃忠 at 40 for a walker of level 30; 張飛 wears a sword.
std::string StallGeneral(uint8_t Number) {
  // Number 1 is 張飛; any other number gets the record of 黃忠.
  const bool zhang = Number == 1;
  std::string r = Head(15, 34) + C::WriteU16(zhang ? kZhangFei : kHuangZhong) + C::WriteU16(zhang ? 30 : 35);
  // 黃忠 gets 5 more in each of the six, so his run from 45 down to 20. The values for 張飛 are
  // written again in BoughtGeneral and must change together.
  for (uint16_t a : {40, 35, 30, 25, 20, 15}) r += C::WriteU16(zhang ? a : uint16_t(a + 5));
  r += C::WriteU16(900) + C::WriteU16(860) + C::WriteU16(300) + C::WriteU16(280);
  r += std::string(1, char(zhang ? 18 : 45)) + C::WriteU16(100) + C::WriteU16(95);
  r += std::string{char(zhang ? 3 : 2), char(zhang ? 1 : 2), 0, char(zhang ? 1 : 2),
                   0};  // stars, grade, aura, badges, soul
  r += C::WriteU16(0) + std::string(1, '\0');
  r += std::string(9, '\0');  // three more learned skills
  r += std::string{1, 0, 0};  // the first innate skill
  // The sword follows the same 40-byte layout as WireItem: the id in byte 0, the count in byte 2
  // and 100 in bytes 3 and 5. A byte of 1 goes before it, and a single 0 stands in its place for
  // 黃忠.
  std::string sword(40, '\0');
  sword[0] = char(32);
  sword[2] = char(1);
  sword[3] = sword[5] = char(100);
  r += zhang ? std::string(1, char(1)) + sword : std::string(1, '\0');
  return r + std::string(1, '\0') + C::WriteU32(0);
}

// 張飛 as the walker's second general (15/8), as WorldSteps writes 關平.
std::string BoughtGeneral() {
  const std::string name = B5("張飛");
  // Npc, level 30, the 860 and 280, the six attributes, the 18 and the 100 and 95 repeat what
  // StallGeneral showed for general 1, so the general who joins matches the one inspected.
  std::string r = std::string(1, char(2)) + C::WriteU16(kZhangFei) + C::WriteI64(0) + C::WriteU16(30);
  r += C::WriteU16(860) + C::WriteU16(280);
  for (uint16_t a : {40, 35, 30, 25, 20, 15}) r += C::WriteU16(a);
  r += std::string{0, 18, 1} + C::WriteU16(0);
  r += std::string(1, char(name.size())) + name;
  r += std::string(1, char(1)) + std::string(6, '\0') + std::string(12, '\0');
  // Thirteen blocks of 40 bytes, the size of one WireItem. The fields have no markers, so a wrong
  // length here would shift everything after them.
  r += std::string(13 * 40, '\0');
  r += C::WriteU16(100) + C::WriteU16(95) + std::string(3, '\0');
  r += std::string{3, 0, 1};
  r += C::WriteU32(0) + std::string{0, 0} + C::WriteU32(0);
  r += C::WriteU16(0) + std::string(1, '\0') + std::string(8, '\0');
  return Head(15, 8) + r;
}

// The id takes bytes 0 and 1, low byte first, the count byte 2 and the bind flag byte 21.
std::string WireItem(uint16_t Id, uint8_t Count, uint8_t Bind) {
  std::string w(40, '\0');
  w[0] = char(Id);
  w[1] = char(Id >> 8);
  w[2] = char(Count);
  w[3] = w[5] = char(100);
  w[21] = char(Bind);
  return w;
}

constexpr int32_t kElixirPrice = 40, kSwordPrice = 900;

// The pedlar's goods (23/33): his carried slot, the item and its price per entry.
std::string PedlarGoods(const StallState& State) {
  std::string m = Head(23, 33) + C::WriteI32(kPedlar) + std::string(12, '\0');
  std::string entries;
  uint8_t count = 0;
  // The elixirs leave the list once the last is sold, while the sword stays in slot 7. With
  // elixirs left the count is 2, otherwise 1.
  if (State.PedlarElixirs > 0)
    entries += std::string(1, char(3)) + WireItem(31, State.PedlarElixirs, 0) + C::WriteI32(kElixirPrice),
        ++count;
  entries += std::string(1, char(7)) + WireItem(32, 1, 1) + C::WriteI32(kSwordPrice);
  ++count;
  return m + std::string(1, char(count)) + entries;
}

std::vector<std::string> BuyFromPedlar(const std::string& Request, StallState& State) {
  // The request holds the pedlar's id in bytes 2 to 5, the slot in byte 6 and the pieces in byte
  // 7. Slot 3 must match the elixirs' slot in PedlarGoods; other slots get no answer.
  if (Request.size() < 8 || uint8_t(Request[6]) != 3) return {};
  // The pieces are capped by the stock: asking for 12 with 10 left sells 10 for 400, which takes
  // the money from 20000 to 19600.
  const uint8_t pieces = std::min<uint8_t>(uint8_t(Request[7]), State.PedlarElixirs);
  if (pieces == 0) return {};
  // Stock and money change before the reply is built, since two of its messages read them back
  // from the state.
  State.PedlarElixirs = uint8_t(State.PedlarElixirs - pieces);
  State.Money -= kElixirPrice * pieces;
  return {Head(23, 6) + WireItem(31, pieces, 0), Money(State.Money), PedlarGoods(State)};
}

std::vector<std::string> OpenStall(const std::string& Request, StallState& State) {
  if (Request.size() < 3) return {};
  const size_t length = uint8_t(Request[2]);
  // The 4 covers the two head bytes, the length byte and the logo byte, so the title and the logo
  // are present below. Both size tests come before any change, and a short request leaves the
  // stall as it was.
  if (Request.size() < 4 + length) return {};
  const std::string title = Request.substr(3, length);
  const uint8_t logo = uint8_t(Request[3 + length]);
  // Opening again replaces the former goods.
  State.Goods.clear();
  std::string entries;
  // Five bytes make one entry, the slot and then a four-byte price; a shorter rest at the end is
  // ignored.
  for (size_t at = 4 + length; at + 5 <= Request.size(); at += 5) {
    State.Goods.emplace_back(uint8_t(Request[at]), ReadI32(Request, at + 1));
    entries += Request.substr(at, 5);
  }
  State.Open = true;
  return {Head(23, 30) + std::string(1, char(title.size())) + title + std::string(1, char(logo)) + entries};
}

}  // namespace

StallState WalkerStall() {
  StallState state;
  state.Items[1] = 31;
  state.Counts[1] = 5;
  state.Items[2] = 32;
  state.Counts[2] = 1;
  return state;
}

std::vector<std::string> StallPermit() {
  return {StallLicence(kPermitUntil, kStallCapacity), SkillLevelMessage(kTradingSkill, 5, 1)};
}

std::vector<std::string> StallKeeperArrives(uint16_t Map, uint16_t X, uint16_t Y, const StallState& State) {
  // The slots 1 and 2 given here are the numbers that StallGoods lists and StallAnswer expects in
  // a request.
  const std::string generals =
      ShortGeneral(1, kZhangFei, B5("張飛")) + ShortGeneral(2, kHuangZhong, B5("黃忠"));
  const std::string title = KeeperTitle();
  // The braces in std::string{2, 0} give the two bytes 2 and 0, the first being the number of
  // generals; round brackets would make two zero bytes. The money message keeps its 26/4 head
  // because AddStallSteps filters it by those bytes.
  return {OtherRecord(kStallKeeper, 1, 1, 2, 3, Map, X, Y, B5("攤主")),
          testsupport::FigurePosition(kStallKeeper, Map, X, Y),
          Head(15, 4) + C::WriteI32(kStallKeeper) + std::string{2, 0} + generals,
          Head(15, 31) + C::WriteI32(kStallKeeper) + std::string(1, char(title.size())) + title +
              std::string(1, char(1)),
          Money(State.Money)};
}

std::vector<std::string> PedlarArrives(uint16_t Map, uint16_t X, uint16_t Y) {
  const std::string title = B5("便宜雜貨");
  return {OtherRecord(kPedlar, 1, 2, 1, 2, Map, X, Y, B5("貨郎")),
          testsupport::FigurePosition(kPedlar, Map, X, Y),
          Head(23, 31) + C::WriteI32(kPedlar) + std::string(1, char(title.size())) + title +
              std::string(1, char(2))};
}

std::vector<std::string> StallAnswer(const std::string& Request, StallState& State) {
  if (Request.size() < 2) return {};
  const uint8_t family = uint8_t(Request[0]), sub = uint8_t(Request[1]);
  // The walker's own requests 23/30 and 23/31 are not tested for a seller id, so the comparison is
  // kept as a flag and used for 23/32 and 23/33.
  const bool pedlar = Request.size() >= 6 && ReadI32(Request, 2) == kPedlar;
  if (family == 23 && sub == 32 && pedlar) return {PedlarGoods(State)};
  if (family == 23 && sub == 33 && pedlar) return BuyFromPedlar(Request, State);
  if (family == 23 && sub == 30) return OpenStall(Request, State);
  if (family == 23 && sub == 31) {
    State.Open = false;
    State.Goods.clear();
    return {Head(23, 32) + C::WriteI32(State.WalkerId)};
  }
  // From here on a request must belong to family 15 and name the keeper.
  if (family != 15 || Request.size() < 6 || ReadI32(Request, 2) != kStallKeeper) return {};
  if (sub == 32) return {StallGoods(!State.GeneralSold)};
  if (sub == 33 && Request.size() >= 7) return {StallGeneral(uint8_t(Request[6]))};
  // General 1 can be bought once: the money goes from 20000 to 15000, and the flag makes a later
  // 15/32 list the second general alone. A second purchase, or one of general 2, gets no answer.
  if (sub == 34 && Request.size() >= 7 && uint8_t(Request[6]) == 1 && !State.GeneralSold) {
    State.GeneralSold = true;
    State.Money -= kZhangFeiPrice;
    return {BoughtGeneral(), Money(State.Money), StallGoods(false)};
  }
  return {};
}

std::vector<std::string> StallBuyer(StallState& State) {
  if (!State.Open || State.Goods.empty()) return {};
  const auto [slot, price] = State.Goods.front();
  // The slot came from the request that opened the stall, so it is checked before it is used as an
  // index. Items and Counts start with the same 26 places, so the one test serves both.
  if (slot >= State.Counts.size() || State.Counts[slot] == 0) return {};
  // The goods stay listed, so repeated calls sell the same entry: slot 1 with 5 pieces allows five
  // sales, then the result is empty.
  --State.Counts[slot];
  return {Head(23, 34) + std::string(1, char(1)) + C::WriteU16(State.Items[slot]) + std::string(1, char(1)) +
              C::WriteI32(price),
          Head(23, 9) + std::string{char(slot), char(1)}};
}

std::shared_ptr<StallState> AddStallSteps(GameServer& Server) {
  // The starting state is made once here, so purchases and sales carry over to a later world
  // entry.
  auto state = std::make_shared<StallState>(WalkerStall());
  // The money the state keeps is the walker's: another account's entry keeps its own.
  auto walkerIn = std::make_shared<std::atomic<bool>>(true);
  Server.After(1, 1, [walkerIn](GameServer&, const std::string& payload) {
    *walkerIn = testsupport::ReadLogin(payload).account == WorldCharacter().Account;
  });
  // The flag set at login is read here. The keeper's messages go to any account, except the one
  // that begins with the 26/4 head.
  Server.AfterWorldEntry([state, walkerIn](GameServer& s, const std::string&) {
    for (const std::string& m : StallPermit()) s.Send(m);
    const WorldCharacter w;
    const std::string money = Head(26, 4);
    // The keeper stands 80 to one side of the walker's default place and the pedlar 100 to the
    // other, so the two do not overlap.
    for (const std::string& m : StallKeeperArrives(w.Map, uint16_t(w.X - 80), w.Y, *state))
      if (*walkerIn || m.compare(0, money.size(), money) != 0) s.Send(m);
    for (const std::string& m : PedlarArrives(w.Map, uint16_t(w.X + 100), uint16_t(w.Y + 40))) s.Send(m);
  });
  for (const auto& [family, sub] :
       {std::pair<uint8_t, uint8_t>{23, 30}, {23, 31}, {23, 32}, {23, 33}, {15, 32}, {15, 33}, {15, 34}})
    Server.On(family, sub, [state](GameServer& s, const std::string& payload) {
      for (const std::string& m : StallAnswer(payload, *state)) s.Send(m);
    });
  return state;
}

}  // namespace testserver
