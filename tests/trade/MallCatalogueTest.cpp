/*
 * Tests the mall's goods catalogue and its table of discount offers by packing messages and
 * loading them back. The goods are found through an index by category and position, while the
 * count of a category depends on the order of the records, so the tests place goods at chosen
 * record numbers. A message that fails a check must leave nothing behind, not even the goods of an
 * earlier load. The offers are looked up by id in a separate table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "net/ProtocolKeys.h"
#include "trade/FDiscountItemData.h"
#include "trade/FGoodsSale.h"

namespace {

// Goods at record numbers: a list whose index is the record number.
std::vector<rGoodsSale> Records(std::initializer_list<std::pair<size_t, rGoodsSale>> at) {
  std::vector<rGoodsSale> r;
  for (const auto& [n, g] : at) {
    // Record numbers that are skipped stay as default goods; the list grows only as far as the
    // highest number used.
    if (r.size() <= n) r.resize(n + 1);
    r[n] = g;
  }
  return r;
}

rGoodsSale G(uint8_t category, uint8_t position, uint16_t item) {
  rGoodsSale g;
  g.Category = category;
  g.Position = position;
  g.ItemId = item;
  g.Quantity = 1;
  return g;
}

// The count is passed on its own and is not taken from the list, so RecordCount reads 7 even when
// ten records are packed.
TFGoodsSale Loaded(const std::vector<rGoodsSale>& records, uint16_t count = 7) {
  TFGoodsSale sale;
  sale.LoadCatalogue(TFGoodsSale::PackMessage(records, count));
  return sale;
}

TEST(MallCatalogue, IndexAndCountsFollowTheRecords) {
  rGoodsSale priced = G(2, 1, 502);
  priced.PriceSilver = 300;
  priced.PriceFiveZhu = 7;
  priced.Badge = 3;
  priced.EndDate = 46100.5;
  const TFGoodsSale sale = Loaded(Records({
      {0, G(1, 1, 501)},  // record 0 is never found
      {1, priced},        // category 2: positions 1, 2, then another category breaks it
      {2, G(2, 2, 503)},
      {3, G(3, 1, 504)},
      {4, G(2, 3, 505)},  // after the break: found, but not counted
      {5, G(4, 2, 506)},  // category 4 does not start at position 1
      {6, G(5, 1, 507)},  // two goods at (5, 1): the later record wins
      {7, G(5, 1, 508)},
      {8, G(14, 1, 509)},   // beyond category 13: skipped
      {9, G(6, 101, 510)},  // beyond position 100: skipped
  }));
  EXPECT_EQ(sale.RecordCount, 7);
  EXPECT_EQ(sale.FindRecord(1, 1), 0) << "record 0 reads as none";
  EXPECT_EQ(sale.CategoryCount(1), 0);
  EXPECT_EQ(sale.FindRecord(2, 1), 1);
  EXPECT_EQ(sale.CategoryCount(2), 2) << "counts only the goods before the interruption";
  EXPECT_EQ(sale.FindRecord(2, 3), 4);
  EXPECT_EQ(sale.CategoryCount(4), 0) << "a category not starting at position 1";
  EXPECT_EQ(sale.FindRecord(4, 2), 5);
  EXPECT_EQ(sale.FindRecord(5, 1), 7);
  EXPECT_EQ(sale.CategoryCount(6), 0);
  // Category 13 and position 100 are the last pair the index covers; with no goods there it reads
  // 0, the same value as for none.
  EXPECT_EQ(sale.FindRecord(13, 100), 0);
  const rGoodsSale r = sale.Record(1);
  EXPECT_EQ(r.PriceSilver, 300);
  EXPECT_EQ(r.PriceFiveZhu, 7);
  EXPECT_EQ(r.Badge, 3);
  EXPECT_DOUBLE_EQ(r.EndDate, 46100.5);
}

TEST(MallCatalogue, ACategoryCountsAtMost101Goods) {
  // Record 0 stays blank because a good there could not be found. The loop and the two extra goods
  // at position 100 make 102 in a row, one more than the count may reach.
  std::vector<rGoodsSale> records(1);
  for (int p = 1; p <= 100; ++p) records.push_back(G(7, uint8_t(p), uint16_t(600 + p)));
  records.push_back(G(7, 100, 999));
  records.push_back(G(7, 100, 998));
  EXPECT_EQ(Loaded(records).CategoryCount(7), 101);
}

TEST(MallCatalogue, DamagedMessagesLeaveAnEmptyCatalogue) {
  const std::string good = TFGoodsSale::PackMessage(Records({{1, G(2, 1, 502)}}), 3);
  std::string corrupt = good;
  // The XOR is sure to change the byte, whatever value it had.
  corrupt[9] = char(corrupt[9] ^ 0x55);
  std::string longer = good;
  // Byte 4 is the second byte of the length, so adding one raises the declared length by 256.
  longer[4] = char(longer[4] + 1);  // the declared length passes the payload
  const std::string cases[] = {corrupt, longer, good.substr(0, 5), good.substr(0, good.size() - 3)};
  for (const std::string& payload : cases) {
    TFGoodsSale sale;
    // A good catalogue is loaded first, so the zeros below show that the damaged message cleared
    // it and not that the object was empty from the start.
    sale.LoadCatalogue(good);
    ASSERT_EQ(sale.FindRecord(2, 1), 1);
    sale.LoadCatalogue(payload);
    EXPECT_EQ(sale.RecordCount, 0);
    EXPECT_EQ(sale.FindRecord(2, 1), 0);
    EXPECT_EQ(sale.Record(1).ItemId, 0);
  }
}

TEST(MallCatalogue, TheLengthsLowestByteIsScrambled) {
  const std::string m = TFGoodsSale::PackMessage(Records({{1, G(2, 1, 502)}}), 1);
  const uint32_t length = uint32_t(uint8_t(m[3]) ^ protocol_keys::kCatalogueKey) | uint32_t(uint8_t(m[4]))
                                                                                       << 8;
  // The declared length leaves out seven bytes of the message, so it is smaller than the whole by
  // that much.
  EXPECT_EQ(length, m.size() - 7);
}

TEST(MallCatalogue, StartUpDeletesAStaleCatalogueFile) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto root = std::filesystem::temp_directory_path() / ("mall_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "data");
  std::ofstream(root / "data" / "goodssale_tw.DAT") << "old";
  std::ofstream(root / "data" / "Other.dat") << "keep";
  // Constructing the object is what deletes the old catalogue; no other call is made before the
  // check.
  TFGoodsSale sale(root.string());
  EXPECT_FALSE(std::filesystem::exists(root / "data" / "goodssale_tw.DAT"));
  EXPECT_TRUE(std::filesystem::exists(root / "data" / "Other.dat"));
  std::filesystem::remove_all(root);
}

// One 23-byte discount record.
std::string Offer(int32_t id, uint16_t item, int32_t list, int32_t price) {
  std::string r(23, '\0');
  for (int i = 0; i < 4; ++i) {
    r[size_t(i)] = char(uint32_t(id) >> (8 * i));
    r[size_t(14 + i)] = char(uint32_t(list) >> (8 * i));
    r[size_t(18 + i)] = char(uint32_t(price) >> (8 * i));
  }
  r[12] = char(item);
  r[13] = char(item >> 8);
  return r;
}

TEST(DiscountTable, LooksOffersUpByTheirWholeId) {
  TFDiscountItemData table;
  // 65543 is 65536 + 7, so a lookup that kept only 16 bits of the id would confuse it with 7.
  table.Load(std::string("\x35\x02\x00\x01\x00", 5) + Offer(7, 501, 100, 80) + Offer(65543, 502, 200, 150) +
             Offer(7, 503, 1, 1) + "tail");
  EXPECT_EQ(table.OfferCount, 2);
  EXPECT_EQ(table.FindOffer(7), 0) << "of two records with one id the first wins";
  EXPECT_EQ(table.FindOffer(65543), 1) << "ids equal in their low 16 bits stay apart";
  EXPECT_EQ(table.FindOffer(8), -1);
  EXPECT_EQ(table.Offer(1).ItemNumber, 502);
  EXPECT_EQ(table.Offer(1).ListPrice, 200);
  EXPECT_EQ(table.Offer(1).OfferPrice, 150);
  // This message has no records at all, and loading it still removes the offers held before.
  table.Load(std::string("\x35\x01", 2));
  EXPECT_EQ(table.FindOffer(65543), -1) << "a new table replaces the old";
}

}  // namespace
