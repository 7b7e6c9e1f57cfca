/*
 * Checks the exact bytes queued for chat, friend, mail, wedding and room requests. Each case
 * stages fields in State.Social and names a family and sub-code; RunCases then sends it on a fresh
 * state and compares the queued payload as hex. A payload opens with the family and sub-code
 * bytes, followed by the staged fields, numbers with the low byte first. The second test drives
 * the whisper request alone, to pin how over-long text is cut.
 */
#include "CatalogueFixture.h"

namespace {

using V = std::vector<std::string>;

TEST_F(Catalogue, ChatRequestsComeOutInTheirLayout) {
  RunCases({
      {"2/1 two Big5 characters without a count",
       [](TFConnect& c) { c.State.Social.Line = "\xA7\x41\xA6\x6E"; }, 2, 1, V{"02 01 A7 41 A6 6E"}},
      {"2/9", [](TFConnect& c) { c.State.Social.Line = "x"; }, 2, 9, V{"02 09 78"}},
      {"2/10 has no case", [](TFConnect& c) { c.State.Social.Line = "x"; }, 2, 10, V{}},
      {"2/3 whisper",
       [](TFConnect& c) {
         // The id 0x01020304 goes out as 04 03 02 01. The name carries a one-byte count, while the
         // line has none and runs to the end of the payload, so it has to stay the last field.
         c.State.Social.WhisperId = 0x01020304, c.State.Social.WhisperName = "abc",
         c.State.Social.Line = "hi";
       },
       2, 3, V{"02 03 04 03 02 01 03 61 62 63 68 69"}},
      {"14/3", [](TFConnect& c) { c.State.Social.FriendId = 5, c.State.Social.Relationship = 2; }, 14, 3,
       V{"0E 03 05 00 00 00 02"}},
      {"14/6", [](TFConnect& c) { c.State.Social.FriendId = 1, c.State.Social.FriendItemSlot = 4; }, 14, 6,
       V{"0E 06 01 00 00 00 04"}},
      {"18/1 empty title",
       [](TFConnect& c) {
         // The untouched title still sends its count of 00, which keeps the fields behind it in
         // place. The body count takes two bytes, 03 00.
         auto& s = c.State.Social;
         s.MailRecipient = "ab", s.MailBody = "xyz", s.MailKind = 1;
       },
       18, 1, V{"12 01 02 61 62 00 03 00 78 79 7A 01"}},
      {"18/1 empty body keeps its two-byte count", [](TFConnect& c) { c.State.Social.MailTitle = "t"; }, 18,
       1, V{"12 01 00 01 74 00 00 00"}},
      {"18/3", [](TFConnect& c) { c.State.Social.MailTitle = "t", c.State.Social.MailBody = "b"; }, 18, 3,
       V{"12 03 01 74 01 00 62 00"}},
      {"36/2", [](TFConnect& c) { c.State.Social.LeaveWordEntry = 3; }, 36, 2, V{"24 02 03 00"}},
      {"45/2 an eight-byte double",
       [](TFConnect& c) { c.State.Social.WeddingSlot = 1.5, c.State.Social.WeddingVenue = 2; }, 45, 2,
       V{"2D 02 00 00 00 00 00 00 F8 3F 02"}},
      {"45/3", [](TFConnect& c) { c.State.Social.EnterVenue = 1, c.State.Social.GiftMoney = 256; }, 45, 3,
       V{"2D 03 01 00 01 00 00"}},
      {"45/5",
       [](TFConnect& c) {
         auto& s = c.State.Social;
         // The literal is split before "b" because b is a hex digit and would otherwise be read as
         // part of the \x0D escape.
         s.InvitationFirst = "a",
         s.InvitationText =
             "h\x0A\x0D"
             "b",
         s.InvitationCount = 2, s.InvitationRecipients = "\x01\x02";
       },
       45, 5, V{"2D 05 01 61 04 00 68 0A 0D 62 02 01 02"}},
      {"45/8", nullptr, 45, 8, V{"2D 08"}},
      {"68/1", [](TFConnect& c) { c.State.Social.NeedyId = 1, c.State.Social.AssistAmount = 5000; }, 68, 1,
       V{"44 01 01 00 00 00 88 13 00 00"}},
      {"68/11", [](TFConnect& c) { c.State.Social.SwornTitle = "T"; }, 68, 11, V{"44 0B 54"}},
      {"82/1 without password", [](TFConnect& c) { c.State.Social.RoomNumber = 7; }, 82, 1,
       V{"52 01 07 00 00"}},
      {"82/1 with password",
       [](TFConnect& c) { c.State.Social.RoomNumber = 7, c.State.Social.RoomPassword = "pw"; }, 82, 1,
       V{"52 01 07 00 02 70 77"}},
      {"82/5",
       [](TFConnect& c) {
         auto& s = c.State.Social;
         s.RoomName = "r", s.RoomPassword = "p", s.RoomCategory = 3;
       },
       82, 5, V{"52 05 01 72 01 70 03"}},
      {"82/6",
       [](TFConnect& c) {
         auto& s = c.State.Social;
         s.RoomMemberId = 2, s.RoomMode = 1, s.RoomLine = "y";
       },
       82, 6, V{"52 06 02 00 00 00 01 79"}},
      {"82/8", [](TFConnect& c) { c.State.Social.RoomPassword = "a", c.State.Social.RoomPassword2 = "b"; },
       82, 8, V{"52 08 01 61 01 62"}},
  });
}

// A one-byte count never wraps: a longer text is cut at a character boundary within 255 bytes.
TEST_F(Catalogue, LongTextsKeepTheirOneByteCountTrue) {
  struct Case {
    const char* name;
    std::string text;
    size_t kept;
  };
  std::string big5;
  for (int i = 0; i < 200; ++i) big5 += "\xA4\x40";
  // With the leading x, 127 two-byte characters end exactly at 1 + 254 = 255. Without it they end
  // at 254, and the next character would need byte 256.
  const Case cases[] = {
      {"255 bytes stay whole", std::string(255, 'x'), 255},
      {"256 bytes lose one", std::string(256, 'x'), 255},
      {"a Big5 character across the limit is left out", "x" + big5, 255},
      {"an even Big5 text stops before the limit", big5, 254},
  };
  for (const auto& c : cases) {
    connect.State.Social.WhisperName = c.text;
    connect.State.Social.Line = "hi";
    ASSERT_EQ(Send(2, 3).size(), 1u) << c.name;
    // HexOf spends three characters on a byte, so the count, which follows two header bytes and
    // the four-byte id, starts at character 18.
    const std::string count = sent[0].substr(6 * 3, 2);
    EXPECT_EQ(std::stoul(count, nullptr, 16), c.kept) << c.name;
    // The last byte has no trailing space, hence the minus one: 255 kept bytes make 264 in all and
    // 791 characters.
    EXPECT_EQ(sent[0].size(), (2 + 4 + 1 + c.kept + 2) * 3 - 1) << c.name;
  }
}

}  // namespace
