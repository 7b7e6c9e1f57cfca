/*
 * Answers the requests of three coin games and sets up the account that plays them. CoinGameAnswer
 * picks the game by family and returns the messages to send; coins, silver and fingers change in
 * the shared CoinGameState, while the prizes are fixed. AddSlotSteps adds the account, notes at
 * login whether it is the one coming in, sends LuckyEntry after its world entry and passes each
 * registered game request to the log and to CoinGameAnswer.
 */
#include "SlotSteps.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "BankSteps.h"
#include "GameServer.h"
#include "WorldSteps.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "support/PeerMessages.h"

namespace testserver {
namespace {

using C = TPayloadCodec;

// Used for the account in Lucky and again in the 91/4 result, so both name the same character.
constexpr int32_t kLuckyId = 1012;
constexpr uint16_t kGuanPing = 8, kHuangZhong = 19;

std::string Head(uint8_t Family, uint8_t Sub) {
  return {char(Family), char(Sub)};
}

// Twenty items of the sample folder; the first is the prize.
constexpr uint16_t kBoardItems[20] = {kSlotPrize, 2,  3,  4,  5,  11, 12, 13, 15, 21,
                                      22,         31, 32, 33, 34, 35, 36, 40, 41, 42};
// The position is the prize rank, so kPokePrize has to stay second.
constexpr uint16_t kPokePrizes[6] = {31, kPokePrize, 35, 4, 5, 40};

std::string Board() {
  std::string m = Head(84, 1);
  // Each slot from 1 to 20 is used exactly once: entry 1 goes to slot 5, entry 5 to slot 1, and
  // every other entry keeps its own number.
  for (uint8_t n = 1; n <= 20; ++n) {
    // Entry 1 and board slot 5 swap places so the prize sits in slot 5.
    const uint8_t slot = n == 1 ? kSlotPrizeBoardSlot : n == kSlotPrizeBoardSlot ? 1 : n;
    m += C::WriteU16(kBoardItems[n - 1]) + char(1) + char(slot);
  }
  return m;
}

std::string PokePrizes() {
  std::string m = Head(88, 1);
  for (uint16_t id : kPokePrizes) m += C::WriteU16(id) + char(1);
  return m;
}

// The feature switches (1/15): the slot machine, the poke board and the experience slot on (bytes
// 11, 23 and 32), the slot machine's odds of its three prize grades (bytes 37, 41, 45: 1%, 6% and
// 30%) and the season pass with its purchase (bytes 50 and 49): lucky is old enough to open it.
std::string FeatureSwitches() {
  std::string flags(51, '\0');
  flags[11] = flags[23] = flags[32] = 1;
  flags[49] = flags[50] = 1;
  // The odds are in thousandths, so 10 stands for 1%. The three 4-byte values fill bytes 37 to 48
  // and end right before the switch in byte 49; replacing four bytes by four keeps the length at
  // 51.
  const int32_t odds[3] = {10, 60, 300};
  for (int g = 0; g < 3; ++g) flags.replace(size_t(37 + 4 * g), 4, C::WriteI32(odds[g]));
  return Head(1, 15) + flags;
}

std::string GeneralName(uint8_t Slot) {
  return B5(Slot == 2 ? "黃忠" : "關平");
}

std::vector<std::string> SlotMachine(const std::string& Request, CoinGameState& State) {
  switch (uint8_t(Request[1])) {
    case 5:
      return {Head(84, 4), Board(), Head(84, 6) + C::WriteU16(State.Coins)};
    case 4: {
      if (Request.size() < 3) return {};
      const uint8_t count = uint8_t(Request[2]);
      const int32_t price = kSlotCoinPrice * count;
      // With 1000 silver, 111 coins cost 999 and are sold, leaving 1, while 112 would cost 1008
      // and are refused. A refusal still reports the coins.
      if (count == 0 || price > State.Silver) return {Head(84, 6) + C::WriteU16(State.Coins)};
      State.Coins = uint16_t(State.Coins + count);
      State.Silver -= price;
      return {Head(84, 6) + C::WriteU16(State.Coins),
              Head(35, 4) + C::WriteI32(State.Silver) + C::WriteI32(0)};
    }
    case 2:
    case 3:
      // Both requests win the same prize and leave coins and silver alone. The item is put into
      // the carried slot first, then the result refers to that slot.
      return {Head(84, 3) + char(1), Head(23, 5) + char(kSlotPrizeCarriedSlot) + WireItem(kSlotPrize, 1),
              Head(84, 2) + char(kSlotPrizeBoardSlot) + C::WriteU16(kSlotPrize) + char(1) + char(1) +
                  char(1) + char(kSlotPrizeCarriedSlot)};
    default:
      return {};
  }
}

std::vector<std::string> PokeBoard(const std::string& Request, CoinGameState& State) {
  switch (uint8_t(Request[1])) {
    case 1:
      return {Head(88, 5), PokePrizes(), Head(88, 4) + C::WriteU16(State.Fingers)};
    case 2: {
      if (Request.size() < 5) return {};
      // Any stake byte other than 2 counts as 1.
      const uint8_t stake = uint8_t(Request[4]) == 2 ? 2 : 1;
      // Has to come before the subtraction, because Fingers is unsigned and 1 - 2 would wrap to
      // 65535.
      if (State.Fingers < stake) return {};
      State.Fingers = uint16_t(State.Fingers - stake);
      return {Head(88, 2) + Request[2] + Request[3] + C::WriteU16(kPokePrize) + char(1) + char(stake),
              Head(88, 4) + C::WriteU16(State.Fingers)};
    }
    default:
      return {};
  }
}

std::vector<std::string> ExpSlot(const std::string& Request) {
  switch (uint8_t(Request[1])) {
    case 1:
      return {Head(91, 1)};
    case 2: {
      // A request without the slot byte is treated as naming general slot 1.
      const std::string name = GeneralName(Request.size() >= 3 ? uint8_t(Request[2]) : 1);
      return {Head(91, 3) + char(kExpSlotCode), Head(91, 4) + char(kExpSlotCode) + C::WriteI32(kLuckyId) +
                                                    C::WriteI32(int32_t(name.size())) + name};
    }
    default:
      return {};
  }
}

}  // namespace

WorldCharacter Lucky() {
  WorldCharacter c;
  c.Account = "lucky";
  c.Id = kLuckyId;
  c.Name = "Lucky";
  c.Level = 40;
  c.OwnSwitches = true;
  return c;
}

std::vector<std::string> LuckyEntry() {
  return {FeatureSwitches(),
          Head(26, 4) + C::WriteI32(50000) + C::WriteI32(0),
          Head(35, 4) + C::WriteI32(kLuckySilver) + C::WriteI32(0),
          Head(91, 2) + char(5),
          GeneralRecord(1, kGuanPing, GeneralName(1), 20, false),
          GeneralRecord(2, kHuangZhong, GeneralName(2), 20, false)};
}

std::vector<std::string> CoinGameAnswer(const std::string& Request, CoinGameState& State) {
  // The game functions read byte 1 without a check of their own and rely on this one.
  if (Request.size() < 2) return {};
  switch (uint8_t(Request[0])) {
    case 84:
      return SlotMachine(Request, State);
    case 88:
      return PokeBoard(Request, State);
    case 91:
      return ExpSlot(Request);
    default:
      return {};
  }
}

std::string CoinGameLine(const std::string& Request) {
  if (Request.size() < 2) return "?";
  const uint8_t family = uint8_t(Request[0]), sub = uint8_t(Request[1]);
  std::string line = std::to_string(family) + "/" + std::to_string(sub);
  const auto byte = [&Request](size_t at) {
    // A field the request is too short for prints as 0. The bytes 84, 4, 10 give the line "84/4
    // buy coins 10".
    return std::to_string(at < Request.size() ? uint8_t(Request[at]) : 0);
  };
  if (family == 84 && sub == 4) line += " buy coins " + byte(2);
  if (family == 88 && sub == 2) line += " poke box " + byte(2) + " hole " + byte(3) + " stake " + byte(4);
  if (family == 88 && sub == 3) line += " buy fingers " + byte(2);
  if (family == 91 && sub == 2) line += " pull for general slot " + byte(2);
  return line;
}

void AddSlotSteps(GameServer& Server, std::function<void(const std::string&)> Log) {
  MoreWorldCharacters().push_back(Lucky());
  // After the world entry (95/4): during the entry's transition the client drops the silver (35/4).
  auto luckyIn = std::make_shared<std::atomic<bool>>(false);
  // The flag links two events: the account name is in the login payload, while the sending waits
  // for the world entry. A login by another account sets it back to false.
  Server.After(1, 1, [luckyIn](GameServer&, const std::string& payload) {
    *luckyIn = testsupport::ReadLogin(payload).account == Lucky().Account;
  });
  Server.AfterWorldEntry([luckyIn](GameServer& s, const std::string&) {
    if (!*luckyIn) return;
    for (const std::string& m : LuckyEntry()) s.Send(m);
  });
  auto state = std::make_shared<CoinGameState>();
  auto mutex = std::make_shared<std::mutex>();
  // Each entry starts from the silver the entry's 35/4 gives.
  Server.After(1, 1, [state, mutex](GameServer&, const std::string& payload) {
    std::lock_guard lock(*mutex);
    // Only the silver is reset here; coins and fingers keep their counts.
    if (testsupport::ReadLogin(payload).account == Lucky().Account) state->Silver = kLuckySilver;
  });
  const auto step = [Log, state, mutex](GameServer& s, const std::string& payload) {
    // Taken before logging and held until the answers are sent, so log lines and answers keep the
    // same order.
    std::lock_guard lock(*mutex);
    if (Log) Log(CoinGameLine(payload));
    for (const std::string& m : CoinGameAnswer(payload, *state)) s.Send(m);
  };
  // Some of these sub-codes, such as 84/1 and 88/3, get no answer from CoinGameAnswer; registering
  // them still brings their requests to the log.
  for (uint8_t sub : {1, 2, 3, 4, 5, 6}) Server.On(84, sub, step);
  for (uint8_t sub : {1, 2, 3}) Server.On(88, sub, step);
  for (uint8_t sub : {1, 2, 3, 4}) Server.On(91, sub, step);
}

}  // namespace testserver
