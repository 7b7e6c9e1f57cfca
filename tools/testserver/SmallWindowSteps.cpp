/*
 * Builds the byte messages for two small game windows, the memoir book and the bliss bags. A
 * console line goes through SmallWindowCommand, which fills the caller's message list and does not
 * send it, while the login step sends the memoir set itself.
 */
#include "SmallWindowSteps.h"

#include <sstream>

#include "BankSteps.h"
#include "GameServer.h"
#include "net/PayloadCodec.h"
#include "support/PeerMessages.h"

namespace testserver {

std::string MemoirSet(const std::vector<int>& Entries) {
  std::string set(200, '\0');
  // Bits run from the top down within a byte: entries 1, 8 and 9 give byte 0 = 0x80 and byte 1 =
  // 0x81. Entries below 0 or from 1600 on are skipped.
  for (const int n : Entries)
    if (n >= 0 && n / 8 < 200) set[size_t(n / 8)] = char(uint8_t(set[size_t(n / 8)]) | 1 << (8 - n % 8) % 8);
  return std::string{char(5), char(6)} + set;
}

std::string MemoirChange(uint16_t Index, uint8_t Value) {
  return std::string{char(5), char(7), char(1)} + TPayloadCodec::WriteU16(Index) + char(Value);
}

std::vector<std::string> BlissBagsCarried() {
  return {std::string{char(23), char(6)} + WireItem(40, 5), std::string{char(23), char(6)} + WireItem(44, 3)};
}

bool SmallWindowCommand(const std::string& Line, std::vector<std::string>& Messages) {
  std::istringstream words(Line);
  std::string verb;
  words >> verb;
  if (verb == "memoir") {
    int index = 0, value = 0;
    // Both numbers are read as int and checked before the casts narrow them; reading straight into
    // a uint8_t would take one character instead of a number.
    if (!(words >> index >> value) || index < 0 || index > 0xFFFF || value < 0 || value > 255) return false;
    Messages = {MemoirChange(uint16_t(index), uint8_t(value))};
    return true;
  }
  if (verb == "blissbags") {
    Messages = BlissBagsCarried();
    return true;
  }
  return false;
}

void AddSmallWindowSteps(GameServer& Server) {
  Server.After(1, 1, [](GameServer& s, const std::string& payload) {
    const testsupport::LoginRequest login = testsupport::ReadLogin(payload);
    if (login.valid && login.account == "walker") s.Send(MemoirSet({1, 8, 9}));
  });
}

}  // namespace testserver
