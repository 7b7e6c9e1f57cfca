// The treasure box, gifts, the trash can and the compensation notices.
#include "PurseFixture.h"
#include "items/ThingData.h"

namespace characters_test {
namespace {

// A 40-byte wire item of that id and count with its bind byte.
std::string Wire(uint16_t id, uint8_t count, uint8_t bind = 0) {
  // The explicit length keeps the zero bytes. The id goes low byte first, so 555 (0x022B) is
  // stored as 0x2B, 0x02.
  std::string w(40, '\0');
  w[0] = char(id);
  w[1] = char(id >> 8);
  w[2] = char(count);
  w[21] = char(bind);
  return w;
}

std::string BoxEntry(const std::string& sender, uint8_t place, uint16_t id, uint8_t count) {
  // The layout is a length byte, the sender, the place and the 40-byte item. "Amy" takes 1 + 3 + 1
  // + 40 = 45 bytes, while an empty sender leaves just a zero length byte.
  return std::string(1, char(sender.size())) + sender + std::string(1, char(place)) + Wire(id, count);
}

const std::string kMark = "mark 聚寶閣[CTRL+H]";

// The hooks append to the same list as the chat lines, so one comparison checks both which calls
// were made and their order.
class BoxesTest : public PurseTest {
 protected:
  void SetUp() override {
    PurseTest::SetUp();
    namespace ps = purse_seams;
    // The flag is read at call time, so a test can open the mall after SetUp.
    ps::MallHooks.Shown = [this] { return mallShown; };
    ps::MallHooks.ClearBoxViews = [this] { shown.push_back("clear views"); };
    ps::MallHooks.SelectBoxPage = [this](int page) { shown.push_back("page " + std::to_string(page)); };
    ps::MallHooks.RefreshBoxViews = [this] { shown.push_back("refresh views"); };
    ps::MallHooks.AddGiftSender = [this](const std::string& s) { shown.push_back("sender " + s); };
  }
  uint16_t BoxId(int place) const {
    const auto& b = Player->MallBoxes[size_t(place)].Bytes;
    return uint16_t(b[0] | b[1] << 8);
  }
  std::string Sender(int place) const {
    // The stored sender is a length at byte 50 with its text from byte 51, so no terminator is
    // needed.
    const auto& b = Player->MallBoxes[size_t(place)].Bytes;
    return std::string(reinterpret_cast<const char*>(&b[51]), b[50]);
  }
  bool mallShown = false;
};

TEST_F(BoxesTest, AGiftWithTheMallClosedTellsThePlayerAndMarksTheButton) {
  Send(66, "\x03" + BoxEntry("Amy", 30, 555, 9));
  EXPECT_EQ(shown, (std::vector<std::string>{kMark, "Amy" + B5(" 玩家送禮給您，快去聚寶閣看看吧") + "@1200",
                                             "sender Amy"}));
  // The entry carried item 555 with count 9, yet the box holds item 37033 with count 1, and byte
  // 49 is set to 1.
  EXPECT_EQ(BoxId(30), 37033) << "a gift shows as the gift item";
  EXPECT_EQ(Player->MallBoxes[30].Bytes[2], 1);
  EXPECT_EQ(Player->MallBoxes[30].Bytes[49], 1);
  EXPECT_EQ(Sender(30), "Amy");
  EXPECT_EQ(Player->FreeMallBoxSlots(), 49) << "a gift takes a place";
}

TEST_F(BoxesTest, AnItemWithTheMallOpenSwitchesToItsPage) {
  mallShown = true;
  // Places 25 and 26 sit on either side of the page break, and 1 and 50 are the outer limits.
  const struct {
    uint8_t place;
    std::string page;
  } cases[] = {{26, "page 2"}, {25, "page 1"}, {1, "page 1"}, {50, "page 2"}};
  for (const auto& c : cases) {
    shown.clear();
    // An empty sender makes this a plain item, so its id and count are kept and the page switch is
    // the one expected call.
    Send(66, "\x03" + BoxEntry("", c.place, 555, 3));
    EXPECT_EQ(shown, std::vector<std::string>{c.page}) << int(c.place);
    EXPECT_EQ(BoxId(c.place), 555);
    EXPECT_EQ(Player->MallBoxes[c.place].Bytes[2], 3);
  }
  shown.clear();
  Send(66, "\x03" + BoxEntry("", 51, 555, 3));
  Send(66, "\x03" + BoxEntry("", 0, 555, 3));
  EXPECT_TRUE(shown.empty()) << "a place outside 1..50 is dropped";
}

TEST_F(BoxesTest, TheWholeBoxReplacesWhatItHeld) {
  // A stale id is planted so that the empty list below has something to clear.
  Player->MallBoxes[7].Bytes[0] = 1;
  mallShown = true;
  // The length is given because the zero entry count would otherwise end the literal.
  Send(66, std::string("\x02\x00", 2));
  EXPECT_EQ(BoxId(7), 0);
  EXPECT_EQ(shown, (std::vector<std::string>{"clear views", kMark}));
  // The entry for place 60 is dropped but its bytes are still consumed, otherwise place 3 would be
  // misread. Two stored entries leave 50 - 2 = 48 free.
  Send(66, "\x02\x03" + BoxEntry("Bo", 2, 555, 1) + BoxEntry("", 60, 556, 1) + BoxEntry("", 3, 557, 4));
  EXPECT_EQ(BoxId(2), 37033);
  EXPECT_EQ(Sender(2), "Bo");
  EXPECT_EQ(BoxId(3), 557);
  EXPECT_EQ(Player->FreeMallBoxSlots(), 48) << "the entry for place 60 is dropped";
  // A short list stops where its entries end.
  Send(66, "\x02\x02" + BoxEntry("", 4, 558, 1) + std::string("\x00\x05", 2));
  EXPECT_EQ(BoxId(4), 558);
  EXPECT_EQ(BoxId(3), 0);
  shown.clear();
  // Code 4 empties one place. 0x33 is place 51, out of range, so the two messages together cause a
  // single refresh.
  Send(66, std::string("\x04\x04", 2));
  Send(66, std::string("\x04\x33", 2));
  EXPECT_EQ(BoxId(4), 0);
  EXPECT_EQ(shown, std::vector<std::string>{"refresh views"});
}

TEST_F(BoxesTest, TheTrashCanFollowsTheServer) {
  const auto record = [](uint8_t place, uint16_t id, uint8_t count) {
    return std::string(1, char(place)) + Wire(id, count);
  };
  // Place 9 is filled beforehand and is missing from the list, which shows that the list clears
  // what it does not name.
  Player->TrashItems[9].Record = Item(100, 1);
  // Code 0x81 carries a list of 41-byte records, each a place followed by an item, and place 0
  // ends it.
  Send(23, "\x81" + record(1, 100, 5) + record(2, 100, 0) + record(3, 200, 1) + record(0, 100, 1) +
               record(4, 100, 1));
  EXPECT_EQ(Player->TrashItems[1].Count(), 5);
  EXPECT_EQ(Player->TrashItems[2].ItemId(), 0) << "a record of count 0 is not stored";
  EXPECT_EQ(Player->TrashItems[3].ItemId(), 200);
  EXPECT_EQ(Player->TrashItems[4].ItemId(), 0) << "the list stops at place 0";
  EXPECT_EQ(Player->TrashItems[9].ItemId(), 0) << "the list replaces the can";
  EXPECT_EQ(Player->TrashItemCount(), 2);
  // Places 1 and 3 are taken, so the lowest gap is 2.
  EXPECT_EQ(Player->FirstFreeTrashSlot(), 2);

  Send(23, "\x7F" + record(1, 100, 2));
  EXPECT_EQ(Player->TrashItems[1].Count(), 2) << "one place replaces its content";
  // Place 26 is past the last place, 25, so this record changes nothing.
  Send(23, "\x7F" + record(26, 100, 2));
  Send(23, "\x7F" + record(5, 999, 2));  // unknown to the item table
  EXPECT_EQ(Player->TrashItemCount(), 2);
  // Code 0x80 empties one place. 0x1A is 26 and is ignored, which leaves just place 3 filled.
  Send(23, std::string("\x80\x01", 2));
  Send(23, std::string("\x80\x1A", 2));
  EXPECT_EQ(Player->TrashItems[1].ItemId(), 0);
  EXPECT_EQ(Player->TrashItemCount(), 1);
  // With all 25 places filled the answer is 0, which cannot be mistaken for a place because they
  // start at 1.
  for (int i = 1; i <= 25; ++i) Player->TrashItems[size_t(i)].Record = Item(100, 1);
  EXPECT_EQ(Player->FirstFreeTrashSlot(), 0);
}

TEST_F(BoxesTest, CompensationNoticesGoToTheAnnouncementChannel) {
  Send(99, "\x01" + Wire(100, 3));
  Send(99, "\x02" + Wire(100, 4));
  // Code 3 adds no line, so two notices are expected from three messages.
  Send(99, "\x03" + Wire(100, 4));
  EXPECT_EQ(
      shown,
      (std::vector<std::string>{
          "chat0:" + B5("物品 wine X 3個,已補發到您的聚寶閣百寶箱,請查收!"),
          "chat0:" +
              B5("因您的聚寶閣百寶箱已滿,物品 wine X 4個,將在您空出聚寶閣百寶箱後的第一次維護時補發")}));
}

TEST(WireItem, FieldsMoveToTheirRecordPlaces) {
  std::string w(40, '\0');
  // Each byte holds its wire offset plus 1, so a record value tells where it came from: the 8 at
  // record byte 12 was wire byte 7.
  for (size_t i = 0; i < w.size(); ++i) w[i] = char(i + 1);
  TItemBytes r{};
  size_t cursor = 0;
  // The leading "x" makes the read start at 1, which proves that the cursor is honoured and ends
  // at 1 + 40 = 41.
  TThingManage::ReadWireItem(r, "x" + w, ++cursor);
  EXPECT_EQ(cursor, 41u);
  const struct {
    size_t record;
    uint8_t value;
  } cases[] = {{0, 1},   {2, 3},   {6, 7},  {7, 0},  {11, 0}, {12, 8}, {19, 15}, {25, 21},
               {26, 22}, {28, 24}, {29, 0}, {37, 0}, {44, 0}, {45, 0}, {48, 0}};
  for (const auto& c : cases) EXPECT_EQ(r[c.record], c.value) << c.record << ": the pattern's dates are none";
  // Dates move whole.
  std::string dated = w;
  const double expire = 46000.5, usable = 46001.25;
  // The two dates fill wire bytes 24 to 31 and 32 to 39, up to the end of the item.
  std::memcpy(dated.data() + 24, &expire, sizeof expire);
  std::memcpy(dated.data() + 32, &usable, sizeof usable);
  cursor = 0;
  TThingManage::ReadWireItem(r, dated, cursor);
  EXPECT_EQ(thing_data::DateAt(r, thing_data::kExpireDate), expire);
  EXPECT_EQ(thing_data::DateAt(r, thing_data::kUsableDate), usable);
  // Starting at 30 leaves ten bytes. The first of them is 31, and the fields beyond them must come
  // out as 0.
  cursor = 30;
  TThingManage::ReadWireItem(r, w, cursor);
  EXPECT_EQ(r[0], 31);
  EXPECT_EQ(r[37], 0) << "bytes past the end read as 0";
}

}  // namespace
}  // namespace characters_test
