/*
 * Drives the message builder through SedMsg and compares what reaches the send queue. The fixture
 * opens the global send gate and replaces the queue with a list, while the Sources callbacks
 * supply the field values. The tests cover the closed gate, codes without a case, the byte
 * layouts, unset sources, the payload size limit and the parsing of dotted addresses.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/FConnect.h"
#include "net/MessageBuilder.h"
#include "net/ProtocolKeys.h"

namespace {

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  // The bytes are read as unsigned because a plain char of 0x80 or more can be negative, and the
  // shift would then give an index outside the digit table.
  for (unsigned char b : bytes) {
    // The space goes in front of each byte but the first, so the text has no blank at either end
    // and matches the expected strings exactly.
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// A protocol object whose send queue is a list, with the gate open.
class Builder : public ::testing::Test {
 protected:
  void SetUp() override {
    SendGate = 1;
    connect.SendQueue = [this](const std::string& payload) { sent.push_back(payload); };
  }
  // The gate is global and outlives the fixture, so it is closed again to keep it from staying
  // open for later tests.
  void TearDown() override { SendGate = 0; }

  std::vector<std::string> Send(uint8_t family, uint8_t subCode) {
    // Emptied first, so the returned copy holds the payloads of this call alone.
    sent.clear();
    connect.SedMsg(family, subCode);
    return sent;
  }

  TFConnect connect;
  std::vector<std::string> sent;
};

TEST_F(Builder, GateFamiliesAndSubCodesWithoutACaseQueueNothing) {
  SendGate = 0;
  // 93/1 is sent again with the gate open at the end of the test, so the gate alone explains the
  // empty result.
  EXPECT_TRUE(Send(93, 1).empty()) << "before the first server pick";
  SendGate = 1;
  // 1/52 does have a layout, but it needs a pending line switch, which this test does not set up.
  const std::pair<int, int> none[] = {{200, 1}, {255, 0}, {4, 1},  {29, 1}, {38, 1}, {1, 99}, {12, 2},
                                      {10, 8},  {16, 51}, {33, 4}, {78, 4}, {93, 2}, {1, 52}};
  for (auto [family, sub] : none) {
    EXPECT_TRUE(Send(static_cast<uint8_t>(family), static_cast<uint8_t>(sub)).empty())
        << family << "/" << sub;
  }
  // Shows that the gate was still open during the loop.
  EXPECT_EQ(Send(93, 1), std::vector<std::string>{"\x5D\x01"});
}

TEST_F(Builder, MessagesComeOutInTheirLayout) {
  TSendSources& s = connect.Sources;
  // The expected version is worked out from the key header, so a changed mask does not break the
  // test.
  const uint16_t version = static_cast<uint16_t>(12345 ^ protocol_keys::kVersionMask);
  const uint8_t k = protocol_keys::kPasswordKey;
  std::string scrambled = "pass1234";
  // The source already hands over XORed text, and the builder must copy it unchanged behind its
  // count.
  for (char& c : scrambled) c = static_cast<char>(c ^ k);
  s.AccountText = [] { return std::string("account12345"); };
  s.ClientVersion = [] { return 12345u; };
  s.ScrambledPassword = [&] { return scrambled; };
  s.ItemCheckValue = [] { return -2; };
  s.NewRole = [] {
    TNewRoleRecord r;
    r.Gender = 2;
    r.Face = 3;
    r.Hair = 4;
    r.Look = 5;
    r.DyeHigh = 0x01020304;
    r.DyeLow = 0x0A0B0C0D;
    r.Element = 3;
    r.Stats = {11, 12, 13, 14, 15, 16};
    r.Birthplace = 2;
    r.Zodiac = 12;
    r.BirthMonth = 7;
    r.BirthDay = 31;
    r.Password = "pw";
    // An empty text still takes its count byte: in 1/2 it is the 00 between 02 70 77 and 02 42 6F.
    r.SecondCode = "";
    r.Name = "Bo";
    return r;
  };
  s.ChosenLine = [] { return uint8_t{3}; };
  // Captured by reference, so changing the variable later changes the source's answer without
  // setting it again.
  bool lineSwitch = true;
  s.LineSwitchPending = [&] { return lineSwitch; };
  s.TransferTicket = [] { return std::string("TICKET78"); };
  s.NewName = [] { return std::string("Al"); };
  s.EnteredCode = [] { return std::string("123456"); };
  s.SecondCode = [] { return std::string("abcdefghijkl"); };
  s.NumberQuizDigits = [] { return std::array<uint8_t, 2>{4, 9}; };
  s.GmTargetId = [] { return 0x11223344; };
  s.GmText = [] { return std::string("hi"); };
  s.PlayerStoredByte = [] { return uint8_t{6}; };
  s.OptionSwitch = [](int n) { return static_cast<uint8_t>(n == 7 ? 5 : n); };
  s.PasswordChange = [] { return std::array<std::string, 4>{"o", "n", "", "x"}; };
  s.DeleteRole = [] { return std::array<std::string, 2>{"p", "q"}; };
  s.CardNumber = [] { return std::string("C1"); };
  s.CardPassword = [] { return std::string("P2"); };
  bool topUp = true;
  s.CardFromTopUpWindow = [&] { return topUp; };
  s.CardTreasure = [] { return uint8_t{2}; };
  s.GiftCode = [] { return std::string("GIFT"); };
  s.ServerAddress = [] { return std::string("10.0.0.7"); };
  // The year takes two bytes, 1990 being 0x07C6 and so C6 07; month 12 and day 31 take one each,
  // 0C 1F.
  s.LegalName = [] { return TLegalNameData{"Li", 1990, 12, 31, "A123"}; };
  s.ConsignRecipient = [] { return std::string("Zed"); };
  s.ConsignSlots = [] { return std::string("\x01\x05", 2); };
  s.ConsignEntries = [] { return std::string("\x02", 1); };
  s.AntiBotCode = [] { return uint16_t{65535}; };
  s.AntiBotExCode = [] { return uint16_t{4660}; };
  // Five addresses of four bytes each are sent even when unset, so 78/2 has twelve zero bytes
  // between the first and the last.
  s.LockAddresses = [] {
    return std::array<int32_t, 5>{TMessageBuilder::DottedAddress("192.168.1.10"), 0, 0, 0,
                                  TMessageBuilder::DottedAddress("1.2.3.4")};
  };

  const std::string v = std::string{static_cast<char>(version & 0xFF), static_cast<char>(version >> 8)};
  struct Case {
    int family;
    int sub;
    std::string expected;  // hex
  };
  // Family 0 is the one row whose payload has no sub-code byte.
  const std::vector<Case> cases = {
      {0, 0, "00"},
      {1, 1,
       "01 01 0C " + Hex("account12345") + " 6B 76 " + Hex(v) + " 08 " + Hex(scrambled) + " FE FF FF FF"},
      {1, 2,
       "01 02 02 03 04 05 04 03 02 01 0D 0C 0B 0A 03 0B 0C 0D 0E 0F 10 02 0C 07 1F 02 70 77 00 02 42 6F"},
      {1, 3, "01 03 42 6F"},
      {1, 50, "01 32 03"},
      {1, 52, "01 34 0C " + Hex("account12345") + " " + Hex("TICKET78")},
      {1, 55, "01 37 01 41 6C"},
      {10, 1, "0A 01 " + Hex("123456")},
      {10, 2, "0A 02 " + Hex("123456")},
      {10, 3, "0A 03 0C " + Hex("abcdefghijkl")},
      {10, 4, "0A 04 0C " + Hex("abcdefghijkl")},
      {10, 5, "0A 05"},
      {10, 6, "0A 06"},
      {10, 7, "0A 07 0C " + Hex("abcdefghijkl")},
      {12, 1, "0C 01"},
      {16, 1, "10 01 04 09"},
      {16, 2, "10 02 44 33 22 11"},
      {16, 3, "10 03 44 33 22 11 00 00 00 00"},
      {16, 4, "10 04 44 33 22 11"},
      {16, 34, "10 22 68 69"},
      {16, 49, "10 31 06"},
      {16, 50, "10 32"},
      {16, 100, "10 64 68 69"},
      {17, 0, "11 00"},
      {17, 2, "11 02"},
      {33, 1, "21 01 01"},
      {33, 2, "21 02 02"},
      {33, 3, "21 03 01"},
      {34, 1, "22 01"},
      {34, 2, "22 02"},
      {35, 1, "23 01 01 6F 01 6E 00 01 78"},
      {35, 2, "23 02 01 70 01 71"},
      {35, 3, "23 03 02 43 31 02 50 32 02"},
      {35, 5, "23 05 06 43 31 20 20 20 20 06 50 32 20 20 20 20"},
      {35, 6, "23 06 04 " + Hex("GIFT")},
      {35, 10, "23 0A"},
      {37, 1, "25 01 " + Hex("10.0.0.7")},
      {71, 1, "47 01 02 4C 69 C6 07 0C 1F " + Hex("A123")},
      {73, 1, "49 01 03 5A 65 64 01 05"},
      {73, 2, "49 02 02"},
      {73, 3, "49 03"},
      {77, 1, "4D 01 FF FF"},
      {87, 1, "57 01 34 12"},
      {78, 1, "4E 01"},
      {78, 2, "4E 02 C0 A8 01 0A 00 00 00 00 00 00 00 00 00 00 00 00 01 02 03 04"},
      {78, 3, "4E 03"},
      {93, 1, "5D 01"},
  };
  for (const auto& c : cases) {
    const auto out = Send(static_cast<uint8_t>(c.family), static_cast<uint8_t>(c.sub));
    // Must abort on a wrong count, because the next line reads the first element.
    ASSERT_EQ(out.size(), 1u) << c.family << "/" << c.sub;
    EXPECT_EQ(Hex(out[0]), c.expected) << c.family << "/" << c.sub;
  }
  // 2 header bytes, 1 + 12 for the account, 2 fixed, 2 for the version, 1 + 8 for the password and
  // 4 for the check value make 32.
  EXPECT_EQ(Send(1, 1)[0].size(), 32u);

  // 1/52 only while a line switch is pending; the top-up window's blanks only from that window.
  lineSwitch = false;
  EXPECT_TRUE(Send(1, 52).empty());
  topUp = false;
  // The four blanks after each text are gone, and the counts fall from 06 to 02.
  EXPECT_EQ(Hex(Send(35, 5)[0]), "23 05 02 43 31 02 50 32");
}

// With no source set, the texts have count 0 and the version counts as 0, so 0 XOR the mask leaves
// the mask itself. The five closing zeros are the password's count and the four-byte check value.
TEST_F(Builder, EmptySourcesStillGiveTheLayout) {
  EXPECT_EQ(Hex(Send(1, 1)[0]), "01 01 00 6B 76 " +
                                    Hex(std::string{static_cast<char>(protocol_keys::kVersionMask & 0xFF),
                                                    static_cast<char>(protocol_keys::kVersionMask >> 8)}) +
                                    " 00 00 00 00 00");
}

TEST_F(Builder, NoPayloadOverTheFrameLimitIsBuilt) {
  connect.Sources.GmText = [] { return std::string(70000, 'x'); };
  EXPECT_TRUE(Send(16, 100).empty());
  // Family and sub-code take two bytes, so this text fills the payload to exactly kMaxPayload,
  // which is still accepted.
  connect.Sources.GmText = [] { return std::string(TMessageBuilder::kMaxPayload - 2, 'x'); };
  EXPECT_EQ(Send(16, 100).size(), 1u);
}

TEST(DottedAddress, ParsesOnlyFourNumbersUpTo255) {
  // The first number lands in the low byte: 192 is C0, 168 is A8, 1 is 01 and 10 is 0A. Written
  // low byte first, the address then appears in its text order.
  EXPECT_EQ(TMessageBuilder::DottedAddress("192.168.1.10"), 0x0A01A8C0);
  for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "1.2.3.x", "1..3.4", "1.2.3.4 "}) {
    EXPECT_EQ(TMessageBuilder::DottedAddress(bad), 0) << bad;
  }
}

}  // namespace
