/*
 * Checks that a four-part version stored by hand, then the build's own, comes back as one number
 * and as dotted text.
 */
#include <gtest/gtest.h>

#include "BuildVersion.h"
#include "shell/ProgramVersion.h"

namespace {

TEST(ProgramVersionTest, NumberAndText) {
  const struct {
    uint32_t a, b, c, d;
    int number;
    const char* text;
  } cases[] = {
      {3, 1, 2, 7, 31207, "3.1.2.7"},
      {1, 12, 0, 5, 22005, "1.12.0.5"},
      {300, 0, 0, 0, 440000, "44.0.0.0"},
      {1, 0, 0, 0, 10000, "1.0.0.0"},
  };
  for (const auto& c : cases) {
    StoreClientVersion(c.a, c.b, c.c, c.d);
    EXPECT_EQ(GetClientVersionNumber(), c.number) << c.text;
    EXPECT_EQ(GetClientVersionText(), c.text);
  }
  ReadClientVersion();
  EXPECT_EQ(GetClientVersionNumber(), KV9_VERSION_MAJOR * 10000 + KV9_VERSION_MINOR * 1000 +
                                          KV9_VERSION_RELEASE * 100 + (KV9_VERSION_BUILD + 0));
}

}  // namespace
