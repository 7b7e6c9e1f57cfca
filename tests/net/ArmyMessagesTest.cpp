/*
 * Checks the exact bytes of the army, city, alliance and war-room requests. Each row fills fields
 * of the connection's State, asks for a family and subcode, and gives the expected frames as hex.
 * A frame begins with family and subcode, so 39/1 starts 27 01, and numbers follow low byte first.
 * The emblem has a test of its own because its 288 bytes are checked by length and ends.
 */
#include "CatalogueFixture.h"

namespace {

using V = std::vector<std::string>;

// A row without a staging function sends the default state. An empty expected list means that no
// frame may come out, as for 39/11. The 41/1 and 41/2 rows set the same CityPick to show that just
// the first one carries it.
TEST_F(Catalogue, ArmyRequestsComeOutInTheirLayout) {
  RunCases({
      {"39/1", [](TFConnect& c) { c.State.Army.Payment = 2, c.State.Army.Name = "ab"; }, 39, 1,
       V{"27 01 02 61 62"}},
      {"39/3", [](TFConnect& c) { c.State.Army.TargetId = 1, c.State.Army.Action = 3; }, 39, 3,
       V{"27 03 01 00 00 00 03"}},
      {"39/4", [](TFConnect& c) { c.State.Army.MailRecipient = 2, c.State.Army.MailText = "m"; }, 39, 4,
       V{"27 04 02 00 00 00 6D"}},
      {"39/10", [](TFConnect& c) { c.State.Army.MemberId = 1, c.State.Army.MemberValue = 2; }, 39, 10,
       V{"27 0A 01 00 00 00 02"}},
      {"39/16",
       [](TFConnect& c) {
         // The target takes four bytes between two single ones, so a change of order or width
         // shows at once.
         auto& a = c.State.Army;
         a.Second = 1, a.TargetId = 2, a.Third = 3;
       },
       39, 16, V{"27 10 01 02 00 00 00 03"}},
      {"39/17", [](TFConnect& c) { c.State.Army.Action = 1; }, 39, 17, V{"27 11 01"}},
      {"39/20",
       [](TFConnect& c) {
         // Two different bytes in 0x0102 show the order: 02 goes out before 01.
         auto& p = c.State.Player;
         p.WorkshopValue = 0x0102, p.WorkshopByte1 = 3, p.WorkshopByte2 = 4;
       },
       39, 20, V{"27 14 02 01 03 04"}},
      {"39/53", [](TFConnect& c) { c.State.Player.StockValue1 = 5, c.State.Player.StockValue2 = 6; }, 39, 53,
       V{"27 35 05 06"}},
      {"39/62", [](TFConnect& c) { c.State.Army.SelectorEntry = 2; }, 39, 62, V{"27 3E 02"}},
      {"39/69 is thirty bytes",
       [](TFConnect& c) {
         // Two bytes of header and seven numbers of four bytes make the 30.
         c.State.Army.HostileArmy = 1;
         c.State.Army.Resources = {2, 3, 4, 5, 6, 7};
       },
       39, 69,
       V{"27 45 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00 07 00 00 00"}},
      {"39/70",
       [](TFConnect& c) {
         // The answer is a single byte between four-byte numbers. The first and last resources are
         // set and the middle ones left zero, so the 04 must land in the last four bytes.
         c.State.Army.HostileSecondId = 1, c.State.Army.HostileAnswer = 2;
         c.State.Army.Resources = {3, 0, 0, 0, 0, 4};
       },
       39, 70,
       V{"27 46 01 00 00 00 02 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 04 00 00 00"}},
      {"39/74",
       [](TFConnect& c) {
         c.State.Army.BuyResources = {1, 2, 3, 4, 5};
       },
       39, 74, V{"27 4A 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00"}},
      {"39/11 has no case", nullptr, 39, 11, V{}},
      {"41/1 one byte", [](TFConnect& c) { c.State.Army.CityPick = 9; }, 41, 1, V{"29 01 09"}},
      {"41/2 none", [](TFConnect& c) { c.State.Army.CityPick = 9; }, 41, 2, V{"29 02"}},
      {"43/2", [](TFConnect& c) { c.State.Army.Partner = 0x80000000u, c.State.Army.Action = 2; }, 43, 2,
       V{"2B 02 00 00 00 80 02"}},
      {"92/2 four-byte count before the text",
       [](TFConnect& c) { c.State.Army.RoomValue = 1, c.State.Army.RoomText = "ab"; }, 92, 2,
       V{"5C 02 01 00 00 00 02 00 00 00 61 62"}},
      {"92/2 with no text", nullptr, 92, 2, V{"5C 02 00 00 00 00 00 00 00 00"}},
      {"92/5",
       [](TFConnect& c) {
         // Side and place take one byte each after the four-byte room number.
         auto& a = c.State.Army;
         a.RoomNumber = 4, a.Side = 1, a.Place = 2;
       },
       92, 5, V{"5C 05 04 00 00 00 01 02"}},
      {"92/7", [](TFConnect& c) { c.State.Army.WarFieldValue = 1, c.State.Army.RoomNumber = 2; }, 92, 7,
       V{"5C 07 01 00 00 00 02 00 00 00"}},
      {"92/30", nullptr, 92, 30, V{"5C 1E"}},
  });
}

TEST_F(Catalogue, EmblemIsAlwaysTheWholePicture) {
  // Byte i holds the low byte of i, so the pattern starts again at 256.
  for (size_t i = 0; i < connect.State.Army.Emblem.size(); ++i) connect.State.Army.Emblem[i] = uint8_t(i);
  const auto sent = Send(39, 18);
  ASSERT_EQ(sent.size(), 1u);
  // Two header bytes and 288 of picture make 290. Each prints as two digits and a space, less the
  // last space: 869 characters.
  EXPECT_EQ(sent[0].size(), 290u * 3 - 1);
  EXPECT_EQ(sent[0].substr(0, 17), "27 12 00 01 02 03");
  EXPECT_EQ(sent[0].substr(sent[0].size() - 5), "1E 1F") << "byte 287 is 0x11F, its low byte 1F";
}

}  // namespace
