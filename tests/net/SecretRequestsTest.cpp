/*
 * Checks that secrets placed in requests stay out of the test server's log and that the requests
 * carrying them are flagged as secret. One table stages each such request with values that are
 * easy to search for. The first test sends the whole table over a local connection and searches
 * the log lines, matching line i with entry i, so the requests have to arrive in table order. The
 * second runs the same staging through the catalogue without a connection and compares the table
 * with the layouts that mark a secret.
 */
#include <gtest/gtest.h>

#include <set>

#include "CatalogueFixture.h"
#include "NetFixture.h"
#include "net/MessageCatalogue.h"
#include "net/MessageLayouts.h"
#include "support/GameServerPeer.h"
#include "support/RequestLog.h"

namespace {

using testsupport::GameServerPeer;
using testsupport::RequestLog;

// Every request that carries a secret, staged with marked secrets ("Qz" and two digits).
struct SecretRequest {
  uint8_t family;
  uint8_t subCode;
  // Puts in place what the request is built from. It must set everything the request needs by
  // itself, because before each call the state is new and the sources are back at their starting
  // values.
  std::function<void(TFConnect&)> stage;
  // Only the values listed here are searched for in the log, so each secret that stage sets must
  // be repeated here.
  std::vector<std::string> secrets;
};

// Puts a two-byte little-endian count before the text. The high byte is fixed at 0, so the text
// may have at most 255 characters.
std::string Str16(const std::string& text) {
  return std::string{char(text.size()), '\0'} + text;
}

// Each secret has a number of its own, so a hit in the log tells which request it came from. The
// eight-byte ticket of 1/52 is listed as two halves, so that a log showing just one half fails as
// well.
const SecretRequest kSecretRequests[] = {
    {1, 1, [](TFConnect& c) { c.Sources.ScrambledPassword = [] { return "Qz01"; }; }, {"Qz01"}},
    {1,
     2,
     [](TFConnect& c) {
       c.Sources.NewRole = [] {
         TNewRoleRecord r;
         r.Password = "Qz02", r.SecondCode = "Qz03", r.Name = "Hero";
         return r;
       };
     },
     {"Qz02", "Qz03"}},
    {1,
     52,
     [](TFConnect& c) {
       // 1/52 is built only while a line switch is pending.
       c.Sources.LineSwitchPending = [] { return true; };
       c.Sources.TransferTicket = [] { return "Qz04Qz05"; };
     },
     {"Qz04", "Qz05"}},
    {10, 1, [](TFConnect& c) { c.Sources.EnteredCode = [] { return "Qz06"; }; }, {"Qz06"}},
    {10, 2, [](TFConnect& c) { c.Sources.EnteredCode = [] { return "Qz07"; }; }, {"Qz07"}},
    {10, 3, [](TFConnect& c) { c.Sources.SecondCode = [] { return "Qz08"; }; }, {"Qz08"}},
    {10, 4, [](TFConnect& c) { c.Sources.SecondCode = [] { return "Qz09"; }; }, {"Qz09"}},
    {10, 7, [](TFConnect& c) { c.Sources.SecondCode = [] { return "Qz10"; }; }, {"Qz10"}},
    {35,
     1,
     [](TFConnect& c) {
       c.Sources.PasswordChange = [] { return std::array<std::string, 4>{"Qz11", "Qz12", "Qz13", "Qz14"}; };
     },
     {"Qz11", "Qz12", "Qz13", "Qz14"}},
    {35,
     2,
     [](TFConnect& c) { c.Sources.DeleteRole = [] {
                          return std::array<std::string, 2>{"Qz15", "Qz16"};
                        }; },
     {"Qz15", "Qz16"}},
    {35,
     3,
     [](TFConnect& c) {
       c.Sources.CardNumber = [] { return "Qz17"; };
       c.Sources.CardPassword = [] { return "Qz18"; };
       c.Sources.CardTreasure = [] { return uint8_t{2}; };
     },
     {"Qz17", "Qz18"}},
    {35,
     5,
     [](TFConnect& c) {
       c.Sources.CardNumber = [] { return "Qz19"; };
       c.Sources.CardPassword = [] { return "Qz20"; };
       c.Sources.CardFromTopUpWindow = [] { return true; };
     },
     {"Qz19", "Qz20"}},
    {35, 6, [](TFConnect& c) { c.Sources.GiftCode = [] { return "Qz21"; }; }, {"Qz21"}},
    {71,
     1,
     [](TFConnect& c) { c.Sources.LegalName = [] {
                          return TLegalNameData{"Qz22", 1990, 5, 6, "Qz23"};
                        }; },
     {"Qz22", "Qz23"}},
    {23,
     39,
     [](TFConnect& c) { c.State.Trade.CardNumber = "Qz24", c.State.Trade.CardPassword = "Qz25"; },
     {"Qz24", "Qz25"}},
    {82,
     1,
     [](TFConnect& c) { c.State.Social.RoomNumber = 7, c.State.Social.RoomPassword = "Qz26"; },
     {"Qz26"}},
    {82,
     5,
     [](TFConnect& c) { c.State.Social.RoomName = "room", c.State.Social.RoomPassword = "Qz27"; },
     {"Qz27"}},
    {82,
     8,
     [](TFConnect& c) { c.State.Social.RoomPassword = "Qz28", c.State.Social.RoomPassword2 = "Qz29"; },
     {"Qz28", "Qz29"}},
    {98, 3, [](TFConnect& c) { c.ExtraArgs = std::string("\x09\0\0\0\x01", 5) + Str16("Qz30"); }, {"Qz30"}},
};

class SecretRequests : public NetFixture {
 protected:
  // Must be declared before log, which is constructed from it; members are destroyed in reverse
  // order, so the log also goes first.
  GameServerPeer peer;
  RequestLog log{peer};
};

// The test server's log holds none of the marked secrets, as text or as hex, and every request
// reads back whole with its layout.
TEST_F(SecretRequests, TheServerLogShowsNoSecretOfAnyRequest) {
  link->Open("127.0.0.1", peer.Port());
  ASSERT_TRUE(PumpUntil([&] { return FCtrl->Connected == 1; }));
  // Kept so that each entry can start from the fixture's own sources; otherwise callbacks set by
  // one stage would still be there for the next.
  const TSendSources wired = FConnect->Sources;
  for (const SecretRequest& r : kSecretRequests) {
    FConnect->State = TSendState{};
    FConnect->Sources = wired;
    FConnect->ExtraArgs.clear();
    r.stage(*FConnect);
    const size_t queued = link->SedQueue.size();
    FConnect->SedMsg(r.family, r.subCode);
    // Exactly one payload per entry is needed, or the log lines checked below would no longer line
    // up with the table.
    EXPECT_EQ(link->SedQueue.size(), queued + 1) << int(r.family) << "/" << int(r.subCode);
  }
  // The queue empties against the test clock, which each pass moves on by one send interval. The
  // sixty seconds run on the real clock and only keep a stuck connection from hanging the test.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!link->SedQueue.empty() && std::chrono::steady_clock::now() < end) {
    clock.Advance(TGameLink::kSendIntervalMs);
    link->CY_DelSedQueue();
    platform::TcpSocket::PollAll();
  }
  ASSERT_TRUE(log.WaitForLines(std::size(kSecretRequests)));
  const auto lines = log.Lines();
  for (size_t i = 0; i < std::size(kSecretRequests); ++i) {
    const SecretRequest& r = kSecretRequests[i];
    // The space at the end keeps 1/5 from matching a line for 1/52, and rfind from position 0
    // accepts a match only at the very start of the line.
    const std::string head = std::to_string(r.family) + "/" + std::to_string(r.subCode) + " ";
    EXPECT_EQ(lines[i].rfind(head, 0), 0u) << lines[i];
    EXPECT_EQ(lines[i].find("does not fit"), std::string::npos) << lines[i];
    // Looks through all lines and not just the entry's own, so a secret that turns up in another
    // request's line is found too.
    for (const std::string& line : lines) {
      for (const std::string& secret : r.secrets) {
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
        EXPECT_EQ(line.find(HexOf(secret)), std::string::npos) << line;
      }
    }
  }
}

// Every request whose layout marks a secret is in the table above, and its payload is wiped once
// queued: the builder of the login and account messages names it, the catalogue marks it.
TEST_F(SecretRequests, EveryRequestWithASecretIsWipedOnceQueued) {
  std::set<std::pair<int, int>> marked;
  for (const TMessageLayout& l : RequestLayouts()) {
    // An asterisk in a layout's field text is what marks a secret field.
    if (std::string_view(l.Fields).find('*') != std::string_view::npos) marked.insert({l.Family, l.SubCode});
  }
  std::set<std::pair<int, int>> staged;
  for (const SecretRequest& r : kSecretRequests) {
    staged.insert({r.family, r.subCode});
    TFConnect connect;
    r.stage(connect);
    TBuildResult built;
    const TPreparedArgs args{connect.ExtraArgs, {}, {}, {}};
    // Build reports whether the catalogue makes this request. If it does, the result carries the
    // Secret flag; if it does not, the request has to be one that CarriesCode names.
    if (TMessageCatalogue::Build(connect.State, args, r.family, r.subCode, built)) {
      EXPECT_TRUE(built.Secret) << int(r.family) << "/" << int(r.subCode);
    } else {
      EXPECT_TRUE(TMessageBuilder::CarriesCode(r.family, r.subCode))
          << int(r.family) << "/" << int(r.subCode);
    }
  }
  // Fails in both directions: for a marked layout that has no entry in the table, and for an entry
  // whose layout marks no secret.
  EXPECT_EQ(staged, marked);
}

}  // namespace
