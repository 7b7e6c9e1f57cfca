/*
 * Acts as the wish tree for the test account "wisher" without storing wishes: a posted wish is
 * sent straight back and a deletion is simply confirmed. The message builders take the time as an
 * argument, which lets tests fix it, and only the server callbacks read the clock. After world
 * entry the wisher gets the gold, then the opening, then the board.
 */
#include "WishTreeSteps.h"

#include <chrono>
#include <memory>

#include "GameServer.h"
#include "WorldSteps.h"
#include "net/PayloadCodec.h"
#include "platform/AnsiText.h"
#include "support/PeerMessages.h"

namespace testserver {
namespace {

using C = TPayloadCodec;

// Slot 44, the first one past the board, so a posted wish does not replace a board entry; a second
// wish gets the same slot again.
constexpr uint16_t kOwnSlot = kWishBoard + 1;

std::string Entry(uint16_t Slot, int32_t Id, uint8_t Category, const std::string& Text,
                  const std::string& Name, uint8_t Sex, double Time) {
  return C::WriteU16(Slot) + C::WriteI32(Id) + char(Category) + C::WriteStr8(Text) + C::WriteStr8(Name) +
         char(Sex) + C::WriteDouble(Time);
}

double Now() {
  return 25569.0 +
         std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() / 86400.0;
}

}  // namespace

std::string WishTreeOpen() {
  return std::string{char(85), char(1)};
}

std::string WishBoard(double Now) {
  static const char* const kTexts[] = {"希望家人平安健康", "考試順利過關", "今年能找到好工作",
                                       "早日升到一百級",   "願天下太平",   "希望能遇到真愛"};
  std::string m = std::string{char(85), char(2)} + C::WriteU16(kWishBoard);
  // Slot 43 is the newest, written at Now, and slot 1 is 42 hours older. The other values follow
  // from n too: slot 1 has id 3001, category 2, sex 2 and the second text. The count sent above
  // and this loop share kWishBoard and so agree.
  for (uint16_t n = 1; n <= kWishBoard; ++n)
    m +=
        Entry(n, 3000 + n, uint8_t(1 + n % 6), platform::Utf8ToAnsi(kTexts[n % 6]) + " #" + std::to_string(n),
              "P" + std::to_string(3000 + n), uint8_t(1 + n % 2), Now - (kWishBoard - n) / 24.0);
  return m;
}

std::string WisherGold() {
  return std::string{char(26), char(4)} + C::WriteI32(1000) + C::WriteI32(0);
}

std::vector<std::string> WishTreeAnswer(const std::string& Request, double Now, int32_t PlayerId) {
  if (Request.size() < 2 || uint8_t(Request[0]) != 85) return {};
  switch (uint8_t(Request[1])) {
    case 1: {
      // The request holds two header bytes, the category, the text length and the text. The first
      // test makes sure the length byte exists before the second reads it; a length of 5 needs at
      // least 9 bytes.
      if (Request.size() < 4 || Request.size() < 4 + size_t(uint8_t(Request[3]))) return {};
      // The text goes back byte for byte as the client encoded it, unlike the board's texts, which
      // are converted from UTF-8.
      const std::string text = Request.substr(4, uint8_t(Request[3]));
      return {std::string{char(85), char(3)} +
              Entry(kOwnSlot, PlayerId, uint8_t(Request[2]), text, "wisher", 1, Now)};
    }
    case 2:
      // The two slot bytes are echoed as they came, with no check that the slot holds a wish.
      if (Request.size() < 4) return {};
      return {std::string{char(85), char(4)} + Request.substr(2, 2)};
    default:
      return {};
  }
}

std::string WishTreeLine(const std::string& Request) {
  std::string line = "85/" + std::to_string(Request.size() > 1 ? uint8_t(Request[1]) : 0);
  for (size_t i = 2; i < Request.size(); ++i) line += " " + std::to_string(uint8_t(Request[i]));
  return line;
}

void AddWishTreeSteps(GameServer& Server, std::function<void(const std::string&)> Log) {
  WorldCharacter wisher;
  wisher.Account = "wisher";
  wisher.Id = kWisherId;
  wisher.Name = "wisher";
  wisher.Level = 12;
  MoreWorldCharacters().push_back(wisher);
  // Shared by the login and world-entry callbacks, which both outlive this function.
  auto account = std::make_shared<std::string>();
  Server.After(1, 1, [account](GameServer&, const std::string& payload) {
    *account = testsupport::ReadLogin(payload).account;
  });
  Server.AfterWorldEntry([account](GameServer& s, const std::string&) {
    if (*account != "wisher") return;
    s.Send(WisherGold());
    s.Send(WishTreeOpen());
    s.Send(WishBoard(Now()));
  });
  for (uint8_t sub : {1, 2}) {
    Server.On(85, sub, [Log](GameServer& s, const std::string& payload) {
      if (Log) Log("wish tree request " + WishTreeLine(payload));
      for (const std::string& m : WishTreeAnswer(payload, Now())) s.Send(m);
    });
  }
}

}  // namespace testserver
