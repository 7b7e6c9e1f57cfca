/*
 * Checks that a line made of "send" and a list of values becomes the bytes of one message, and
 * that a line that cannot be read gives no message.
 */
#include <gtest/gtest.h>

#include "support/ServerCommands.h"

namespace {

using testsupport::ParseServerCommand;

TEST(ServerCommands, LinesBecomeMessagesOrNothing) {
  // A bare number is one byte and a prefix sets the width: i32:1500 is 0x5DC and gives DC 05 00
  // 00. A value too large for its width rejects the whole line. Lengths are passed explicitly
  // because a literal would otherwise end at its first zero byte.
  const struct {
    const char* line;
    std::optional<std::string> message;
  } cases[] = {
      {"send 16 1 7", std::string("\x10\x01\x07", 3)},
      {"send 26 1 i32:1500 1", std::string("\x1A\x01\xDC\x05\x00\x00\x01", 7)},
      {"send 26 2 i32:-1", std::string("\x1A\x02\xFF\xFF\xFF\xFF", 6)},
      {"send 34 1 u16:300", std::string("\x22\x01\x2C\x01", 4)},
      {"send 20 26 1 i32:7 2 s:Ab", std::string("\x14\x1A\x01\x07\x00\x00\x00\x02"
                                                "Ab",
                                                10)},
      {"send 35 8 f64:0", std::string("\x23\x08\0\0\0\0\0\0\0\0", 10)},
      {"send 93", std::string("\x5D", 1)},
      {"send", std::nullopt},
      {"send 256", std::nullopt},
      {"send 16 x", std::nullopt},
      {"send u16:70000", std::nullopt},
      {"quit", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseServerCommand(c.line), c.message) << c.line;
}

}  // namespace
