/*
 * Feeds hand-built messages to TConstIniMge::ApplyConstants and reads the level and the two
 * notices back. Record lays out the plain bytes, Deflate packs them, and Message puts the family,
 * sub-code and length in front. The first test sends one good message and then bad ones to the
 * same object, so the values left from the good one show that a rejected message changes nothing.
 */
#include <gtest/gtest.h>

#include "shell/ConstIniMge.h"
#include "support/Zlib.h"

namespace {

using testsupport::Deflate;

std::string Le32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
  return s;
}

// Family 23, sub-code 147, the length, then the zlib data.
std::string Message(const std::string& zdata, int32_t length) {
  return "\x17\x93" + Le32(length) + zdata;
}
std::string Message(const std::string& zdata) {
  return Message(zdata, static_cast<int32_t>(zdata.size()));
}

// The level goes low byte first into bytes 0 and 1. Each notice is a length byte followed by 30
// bytes of text: sale at 2 and 3 to 32, buy at 33 and 34 to 63.
std::string Record(uint16_t level, const std::string& sale, const std::string& buy, size_t size = 64) {
  std::string r(size, '\0');
  r[0] = static_cast<char>(level & 0xFF);
  r[1] = static_cast<char>(level >> 8);
  r[2] = static_cast<char>(sale.size());
  r.replace(3, sale.size(), sale);
  r[33] = static_cast<char>(buy.size());
  r.replace(34, buy.size(), buy);
  return r;
}

TEST(ConstIniMgeTest, TakesExactlyTheSixtyFourByteRecord) {
  TConstIniMge constants;
  constants.ApplyConstants(Message(Deflate(Record(0x0123, "sale", "buy"))));
  EXPECT_EQ(constants.AuctionMinLevel, 0x0123);
  EXPECT_EQ(constants.AuctionSaleNotice, "sale");
  EXPECT_EQ(constants.AuctionBuyNotice, "buy");

  const std::string good = Deflate(Record(9, "x", "y"));
  const std::string rejected[] = {
      Message(Deflate(Record(9, "x", "y", 63))),
      Message(Deflate(Record(9, "x", "y", 65))),
      Message("not zlib data at all"),
      Message(good, static_cast<int32_t>(good.size()) + 1),  // length beyond the payload
      Message(good, -1),
      Message(good, 0),
      Message(good.substr(0, good.size() - 4)),  // cut short
      std::string("\x17\x93\x01\x00", 4),
  };
  for (const auto& m : rejected) {
    constants.ApplyConstants(m);
    EXPECT_EQ(constants.AuctionMinLevel, 0x0123);
    EXPECT_EQ(constants.AuctionSaleNotice, "sale");
  }
}

TEST(ConstIniMgeTest, NoticeLengthIsBoundedByItsField) {
  TConstIniMge constants;
  std::string record = Record(1, std::string(30, 'a'), "b");
  // The length byte claims 200, so reading must stop after 30 characters, before the buy length at
  // byte 33.
  record[2] = static_cast<char>(200);
  constants.ApplyConstants(Message(Deflate(record)));
  EXPECT_EQ(constants.AuctionSaleNotice, std::string(30, 'a'));
  EXPECT_EQ(constants.AuctionBuyNotice, "b");
}

}  // namespace
