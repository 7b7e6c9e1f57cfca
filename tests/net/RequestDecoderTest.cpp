/*
 * Checks that the request builder, the list of layouts and the decoder agree with one another. The
 * catalogue tests walk through RequestLayouts(), let SedMsg build each request from connect.State
 * and connect.Sources, and either decode the payload again or look at whether one was queued at
 * all; what a request needs must therefore be staged before it is sent. The last test skips the
 * builder and feeds hand-written payloads to Describe, whose line must hide secrets both in the
 * field text and in the hex dump behind it.
 */
#include <set>

#include "CatalogueFixture.h"
#include "net/MessageLayouts.h"
#include "net/RequestDecoder.h"
#include "runtime/MemoLines.h"

namespace {

using V = std::vector<std::string>;

// Expects two hex digits per byte with one space between them, hence the step of 3. The condition
// amounts to at < hex.size(): for "17 14", five characters long, at takes the values 0 and 3 and
// the loop ends at 6. Text that is not hex makes stoul throw.
std::string Bytes(const std::string& hex) {
  std::string out;
  for (size_t at = 0; at + 1 < hex.size() + 1; at += 3) {
    out.push_back(static_cast<char>(std::stoul(hex.substr(at, 2), nullptr, 16)));
  }
  return out;
}

// Families whose second byte is a value, or whose fields are the sender's prepared bytes.
bool SecondByteOrArgsVary(const TMessageLayout& l) {
  // These families are left out as a whole, while of families 8, 23 and 25 only the sub-codes
  // named below are; their other requests still take part in the round trip.
  const std::set<int> families = {3, 20, 22, 58, 62, 63, 95, 98};
  return families.count(l.Family) || (l.Family == 8 && l.SubCode == 5) ||
         (l.Family == 23 && l.SubCode == 90) || (l.Family == 25 && l.SubCode >= 61);
}

// Every listed request comes out of the builder in the layout the server reads it with.
TEST_F(Catalogue, EveryRequestReadsBackWithItsLayout) {
  connect.Sources.LineSwitchPending = [] { return true; };  // so 1/52 is built
  int checked = 0;
  for (const TMessageLayout& layout : RequestLayouts()) {
    if (layout.SubCode == TMessageLayout::kAnySubCode || SecondByteOrArgsVary(layout)) continue;
    // Each request starts from a fresh state, so nothing that an earlier message staged or changed
    // can shape the next one.
    connect.State = TSendState{};
    TGmStage& gm = connect.State.Gm;  // so the GM commands' number fields hold numbers
    gm.IdText = gm.Edit1Text = gm.Edit3Text = gm.Edit4Text = "1";
    const auto family = static_cast<uint8_t>(layout.Family);
    const auto sub = static_cast<uint8_t>(layout.SubCode);
    sent.clear();
    std::vector<std::string> payloads;
    // The callback refers to this pass's local vector, so it must be set anew in each pass before
    // SedMsg runs.
    connect.SendQueue = [&](const std::string& payload) { payloads.push_back(payload); };
    connect.SedMsg(family, sub);
    ASSERT_EQ(payloads.size(), 1u) << int(family) << "/" << int(sub);
    const TDecodedRequest request = TRequestDecoder::Decode(payloads[0]);
    // Exact must hold for the whole payload; if it does not, the described line is printed to show
    // where the bytes and the layout part ways.
    EXPECT_TRUE(request.Exact) << TRequestDecoder::Describe(payloads[0]);
    EXPECT_EQ(request.Name, layout.Name);
    ++checked;
  }
  // Keeps the test from passing on an almost empty run, for example if the list came back short or
  // the filter above skipped too much.
  EXPECT_GT(checked, 300);
}

// A sub-code the catalogue does not list queues nothing; families that take any sub-code take all.
TEST_F(Catalogue, OnlyListedSubCodesAreBuilt) {
  // families says what to ask for, listed holds the pairs that must give a payload, and anySub the
  // families that must give one for all 256 sub-codes.
  std::set<int> families;
  std::set<std::pair<int, int>> listed;
  std::set<int> anySub;
  for (const TMessageLayout& l : RequestLayouts()) {
    families.insert(l.Family);
    listed.insert({l.Family, l.SubCode});
    // A family sent as its byte alone is built whatever sub-code is asked for.
    if (l.SubCode == TMessageLayout::kAnySubCode || l.SubCode == TMessageLayout::kNoSubCode)
      anySub.insert(l.Family);
  }
  listed.erase({20, 8});                                    // the second zone list is asked for as 20/4
  connect.Sources.LineSwitchPending = [] { return true; };  // so 1/52 is built
  for (int family : families) {
    for (int sub = 0; sub < 256; ++sub) {
      connect.State = TSendState{};
      connect.State.Event.Figures = {{true, 20001, 1}};  // so 22/1 has a figure to report
      connect.State.Event.FigureCount = 1;
      TGmStage& gm = connect.State.Gm;  // so the GM commands' number fields hold numbers
      gm.IdText = gm.Edit1Text = gm.Edit3Text = gm.Edit4Text = "1";
      const bool expected = anySub.count(family) || listed.count({family, sub});
      // The comparison works in both directions: a listed pair that sends nothing fails just like
      // an unlisted pair that sends something.
      EXPECT_EQ(!Send(static_cast<uint8_t>(family), static_cast<uint8_t>(sub)).empty(), expected)
          << family << "/" << sub;
    }
  }
}

// The two code bytes count towards the size: a line of 70000 characters makes 70002 bytes, and one
// of 65533 makes 65535, the largest number 16 bits can hold. A payload over the limit queues
// nothing and leaves a line in the memo.
TEST_F(Catalogue, APayloadTooLongForItsFrameIsNotSent) {
  Memo1.Clear();
  connect.State.Social.Line = std::string(70000, 'x');
  EXPECT_TRUE(Send(2, 1).empty());
  EXPECT_TRUE(Memo1.Contains("message 2/1 not sent: 70002 bytes"));
  connect.State.Social.Line = std::string(65533, 'x');
  EXPECT_EQ(Send(2, 1).size(), 1u) << "65,535 bytes still fit";
}

TEST(RequestDecoder, ReadsFieldsAndMasksSecrets) {
  struct Case {
    const char* name;
    std::string hex;
    std::string line;
  };
  // Numbers are little-endian: 03 02 reads as 515, and the price 05 00 00 01 as 0x01000005, which
  // is 16777221. Masking covers a secret's count as well as its text, so 02 31 32 turns into three
  // masked bytes. Once a field does not fit, the remaining bytes are masked too, because a secret
  // may be among them. In 98/3 the password is there only when the answer byte is 1; with 0 the
  // payload ends after that byte.
  const Case cases[] = {
      {"numbers", "17 14 01 03 02 04 05 06 00 00 00",
       "23/20 hot-key use: kind=1 number=515 targetKind=4 targetIndex=5 targetId=6 | "
       "17 14 01 03 02 04 05 06 00 00 00"},
      {"texts with Big5 bytes", "02 03 FF FF FF FF 01 61 A4 40",
       "2/3 whisper: target=-1 name=a line=\\xA4@ | 02 03 FF FF FF FF 01 61 A4 40"},
      {"card and password masked", "17 27 02 31 32 02 61 62 05 00 00 01",
       "23/39 sell card: card=*** password=*** price=16777221 | 17 27 ** ** ** ** ** ** 05 00 00 01"},
      {"room password masked", "52 01 07 00 02 70 77",
       "82/1 join chat room: room=7 password=*** | 52 01 07 00 ** ** **"},
      {"party room answer without password", "62 03 09 00 00 00 00",
       "98/3 party room answer: room=9 answer=0 | 62 03 09 00 00 00 00"},
      {"party room answer with password", "62 03 09 00 00 00 01 02 00 70 77",
       "98/3 party room answer: room=9 answer=1 password=*** | 62 03 09 00 00 00 01 ** ** ** **"},
      {"a secret cut short stays hidden", "52 01 07 00 09 70 77",
       "82/1 join chat room: room=7 (does not fit its layout) | 52 01 07 00 ** ** **"},
      {"bytes left over are masked", "29 02 05", "41/2 city war 2: (does not fit its layout) | 29 02 **"},
      {"any sub-code", "3A 03 64 00 00 00", "58/3 dice: amount=100 | 3A 03 64 00 00 00"},
      {"creation record: password and code masked",
       "01 02 02 04 02 00 2B 36 7F 1A 1C AF 7D 1A 03 05 02 02 04 02 02 02 05 02 04 "
       "02 50 31 02 43 31 02 48 69",
       "1/2 create character: gender=2 face=4 hair=2 look=0 dye1=444544555 dye2=444444444 element=3 "
       "strength=5 constitution=2 agility=2 intelligence=4 energy=2 spirit=2 birthplace=2 zodiac=5 month=2 "
       "day=4 password=*** code=*** name=Hi | "
       "01 02 02 04 02 00 2B 36 7F 1A 1C AF 7D 1A 03 05 02 02 04 02 02 02 05 02 04 "
       "** ** ** ** ** ** 02 48 69"},
      {"legal name wholly masked", "47 01 02 4C 69 C6 07 01 02 31 32",
       "71/1 legal name: name=*** year=*** month=*** day=*** idNumber=*** | "
       "47 01 ** ** ** ** ** ** ** ** **"},
      {"an unknown request shows its codes only", "04 01 02 61 62", "4/1 unknown | 04 01 ** ** **"},
      {"the reconnect answer is one byte", "00", "0 reconnect answer: | 00"},
      {"another single byte", "05", "5 unknown, one byte | 05"},
      {"password change wholly masked", "23 01 01 61 01 62 01 63 01 64",
       "35/1 change password: oldPassword=*** newPassword=*** box4=*** box5=*** | "
       "23 01 ** ** ** ** ** ** ** **"},
      {"card and treasure", "23 03 01 61 01 62 02",
       "35/3 store value for a treasure: card=*** password=*** treasure=2 | 23 03 ** ** ** ** 02"},
      {"line transfer ticket masked", "01 34 01 61 01 02 03 04 05 06 07 08",
       "1/52 line transfer: account=a ticket=*** | 01 34 01 61 ** ** ** ** ** ** ** **"},
      {"a ticket cut short stays hidden", "01 34 01 61 01 02 03",
       "1/52 line transfer: account=a (does not fit its layout) | 01 34 01 61 ** ** **"},
      {"a raw block", "41 01 01 13 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13",
       "65/1 auto-play settings: on=true size=19 "
       "settings="
       "\\x01\\x02\\x03\\x04\\x05\\x06\\x07\\x08\\x09\\x0A\\x0B\\x0C\\x0D\\x0E\\x0F\\x10\\x11\\x12\\x13 | "
       "41 01 01 13 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13"},
  };
  for (const auto& c : cases) EXPECT_EQ(TRequestDecoder::Describe(Bytes(c.hex)), c.line) << c.name;
  EXPECT_EQ(TRequestDecoder::Describe(""), "empty payload");
  // One byte alone is not enough to be known: 05 has no layout of that form, whereas 00 in the
  // table above has one.
  EXPECT_FALSE(TRequestDecoder::Decode(std::string("\x05")).Known) << "a payload of one byte";
}

}  // namespace
