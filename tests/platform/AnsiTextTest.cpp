#include <gtest/gtest.h>

#include "platform/AnsiText.h"

namespace {

TEST(AnsiText, ConvertsBig5AndReplacesWhatDoesNotConvert) {
  struct Case {
    const char* ansi;
    const char* utf8;
  };
  const Case both[] = {
      {"\xB0\xEA", "國"},
      {"A\xB0\xEA"
       "b",
       "A國b"},
      {"KV9 \xA4\xA4\xA4\xE5", "KV9 中文"},
      {"", ""},
  };
  for (const Case& c : both) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(platform::AnsiToUtf8(c.ansi), c.utf8);
    EXPECT_EQ(platform::Utf8ToAnsi(c.utf8), c.ansi);
  }
  const Case toUtf8[] = {
      {"a\xFF"
       "b",
       "a?b"},
      {"a\xB0", "a?"},  // lead byte cut off by the end
  };
  for (const Case& c : toUtf8) EXPECT_EQ(platform::AnsiToUtf8(c.ansi), c.utf8);
  const Case toAnsi[] = {
      {"a?b",
       "a\xF0\x9F\x98\x80"
       "b"},  // not in Big5: one '?' for the whole character
      {"a?b",
       "a\x80"
       "b"},                // not UTF-8
      {"a?", "a\xE5\x9C"},  // cut off by the end
  };
  for (const Case& c : toAnsi) EXPECT_EQ(platform::Utf8ToAnsi(c.utf8), c.ansi);
}

}  // namespace
