/*
 * Pins down the byte format of message payloads: the writers are compared with hand-written
 * little-endian bytes, then two kinds of readers run over such bytes. The peek readers leave their
 * string alone, while the Pop readers take it by reference and cut what they used off its front,
 * so their calls must follow the order of the fields. Both kinds keep one rule for short input:
 * missing data gives 0, false or empty text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/PayloadCodec.h"

namespace {

using C = TPayloadCodec;

// Taking ints lets values such as 0xFE be listed without a cast. Zero bytes are kept, because the
// string grows by push_back and is not read as a C string.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

TEST(PayloadCodec, WritersPutLittleEndianBytes) {
  struct Case {
    const char* name;
    std::string written;
    std::string expected;
  };
  // 70000 is 0x11170, so its low 16 bits are 0x1170 and come out as 70 11. For empty text
  // WriteLenStr leaves out the count as well, while WriteStr8 still writes 00. A count width of 3
  // writes nothing, even when there is text.
  const std::vector<Case> cases = {
      {"u16 keeps the low 16 bits", C::WriteU16(70000), Bytes({0x70, 0x11})},
      {"u32", C::WriteU32(0x01020304), Bytes({4, 3, 2, 1})},
      {"i32 negative", C::WriteI32(-2), Bytes({0xFE, 0xFF, 0xFF, 0xFF})},
      {"i64 negative", C::WriteI64(-2), Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"double 1.0", C::WriteDouble(1.0), Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
      {"bool", C::WriteBool(true) + C::WriteBool(false), Bytes({1, 0})},
      {"len str width 1", C::WriteLenStr("ab", 1), Bytes({2, 'a', 'b'})},
      {"len str width 2", C::WriteLenStr("ab", 2), Bytes({2, 0, 'a', 'b'})},
      {"len str width 4", C::WriteLenStr("ab", 4), Bytes({2, 0, 0, 0, 'a', 'b'})},
      {"len str of empty text has no count", C::WriteLenStr("", 1), ""},
      {"len str width 3", C::WriteLenStr("abc", 3), ""},
      {"len str width 3, empty text", C::WriteLenStr("", 3), ""},
      {"str8 of empty text is the count 00", C::WriteStr8(""), Bytes({0})},
      {"block of 0", C::WriteBlock("x", 0), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.written, c.expected) << c.name;
}

TEST(PayloadCodec, BlockOfManyPiecesStaysIntact) {
  std::string source(450, '\0');
  // Since 7 is odd, the pattern repeats only after 256 bytes, so a piece copied to a wrong offset
  // shows unless it is off by a multiple of 256.
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>(i * 7);
  EXPECT_EQ(C::WriteBlock(source.data(), source.size()), source);
  std::string back(450, '\0');
  C::ReadBlock(source, back.data());
  EXPECT_EQ(back, source);
}

TEST(PayloadCodec, PeekReaders) {
  const std::string minus2 = Bytes({0xFE, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(C::ReadU16(Bytes({0x34, 0x12})), 4660);
  EXPECT_EQ(C::ReadI32(minus2), -2);
  EXPECT_EQ(C::ReadU32(minus2), 4294967294u);
  EXPECT_EQ(C::ReadI64(C::WriteI64(-5)), -5);
  EXPECT_EQ(C::ReadDouble(C::WriteDouble(47000.25)), 47000.25);
  EXPECT_TRUE(C::ReadBool(Bytes({1})));
  // Only the byte 1 counts as true here; this is not a test for non-zero.
  EXPECT_FALSE(C::ReadBool(Bytes({2})));
  EXPECT_FALSE(C::ReadBool(""));
  // Fields past the end read as 0; a short field as if its missing high bytes were 0.
  EXPECT_EQ(C::ReadU16(""), 0);
  EXPECT_EQ(C::ReadU32(""), 0u);
  EXPECT_EQ(C::ReadU16(Bytes({0x34})), 0x34);
  // A short field is not sign-extended: FF FF reads as 65535 and not as -1.
  EXPECT_EQ(C::ReadI32(Bytes({0xFF, 0xFF})), 0xFFFF);
  EXPECT_EQ(C::ByteAt(Bytes({1, 2}), 2), 0);
  EXPECT_EQ(C::U16At(Bytes({1, 2, 3}), 2), 3);
  EXPECT_EQ(C::I32At(Bytes({1}), 5), 0);
}

TEST(PayloadCodec, ConsumingReadersWalkAPayload) {
  // The readers below have to run in exactly this order, since each starts at the bytes the one
  // before left over.
  std::string rest = Bytes({1, 7, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 2, 'h', 'i'}) + C::WriteDouble(2.5);
  EXPECT_TRUE(C::PopBool(rest));
  EXPECT_EQ(C::PopU8(rest), 7);
  EXPECT_EQ(C::PopU16(rest), 0x1234);
  EXPECT_EQ(C::PopI32(rest), -2);
  std::string text = "old";
  C::PopLenStr(rest, 1, text);
  EXPECT_EQ(text, "hi");
  EXPECT_EQ(C::PopDouble(rest), 2.5);
  EXPECT_TRUE(rest.empty());
  // An empty rest gives 0 and false and consumes nothing.
  EXPECT_FALSE(C::PopBool(rest));
  EXPECT_EQ(C::PopU8(rest), 0);
  EXPECT_EQ(C::PopU16(rest), 0);
  EXPECT_EQ(C::PopU32(rest), 0u);
  EXPECT_EQ(C::PopI32(rest), 0);
  EXPECT_EQ(C::PopDouble(rest), 0.0);
}

TEST(PayloadCodec, LengthStringsAndBytesNeverReadPastTheEnd) {
  struct Case {
    const char* name;
    std::string rest;
    int width;
    std::string text;
    std::string left;
  };
  // When the count says 5 but three bytes follow, the count itself is consumed and the three bytes
  // stay. With width 3 not even the count is taken.
  const std::vector<Case> cases = {
      {"count longer than the rest keeps the rest", Bytes({5, 'a', 'b', 'c'}), 1, "", "abc"},
      {"width 2", Bytes({2, 0, 'a', 'b', 'c'}), 2, "ab", "c"},
      {"width 4", Bytes({1, 0, 0, 0, 'a'}), 4, "a", ""},
      {"width 3 consumes nothing", Bytes({1, 'a'}), 3, "", Bytes({1, 'a'})},
      {"empty rest", "", 1, "", ""},
  };
  for (const auto& c : cases) {
    std::string rest = c.rest;
    // Starts non-empty, so a reader that left the old text in place on failure would be caught.
    std::string text = "stale";
    C::PopLenStr(rest, c.width, text);
    EXPECT_EQ(text, c.text) << c.name;
    EXPECT_EQ(rest, c.left) << c.name;
  }

  std::string four = "abcd";
  char buffer[8] = {};
  // All or nothing: asking for 5 of 4 bytes takes none of them.
  EXPECT_FALSE(C::PopBytes(four, 5, buffer));
  EXPECT_EQ(four, "abcd");
  EXPECT_TRUE(C::PopBytes(four, 3, buffer));
  EXPECT_EQ(std::string(buffer, 3), "abc");
  EXPECT_EQ(four, "d");
}

}  // namespace
