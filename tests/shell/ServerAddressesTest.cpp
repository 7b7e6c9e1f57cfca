/*
 * Writes a Setup.ini for each case and checks the addresses and ports ReadServerAddresses makes of
 * it, including the defaults when the file or a value is missing.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/ServerAddresses.h"
#include "support/ShellFixture.h"

namespace {

TEST(ServerAddresses, SetupIniNamesTheServers) {
  struct Case {
    const char* name;
    const char* ini;  // nullptr: no Setup.ini
    const char* url;
    const char* feed;
    uint16_t feedPort;
    uint16_t gamePort;
  };
  const Case cases[] = {
      {"no file", nullptr, "", "", 8011, 6414},
      {"the feed's host serves the list", "[System]\r\nLightAddress=10.1.2.3\r\n",
       "http://10.1.2.3/SERVER.INI", "10.1.2.3", 8011, 6414},
      {"a whole list address and ports",
       "[System]\r\nServerListAddress=https://list.example/SERVER.INI\r\nLightAddress=h\r\nLightPort=9000\r\n"
       "GamePort=7000\r\n",
       "https://list.example/SERVER.INI", "h", 9000, 7000},
      {"ports that are no ports keep their defaults",
       "[System]\r\nLightPort=0\r\nGamePort=70000\r\nServerListAddress=http://x/SERVER.INI\r\n",
       "http://x/SERVER.INI", "", 8011, 6414},
      {"words are no ports", "[System]\r\nLightPort=port\r\nGamePort=-5\r\n", "", "", 8011, 6414},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempFolder folder;
    // Written in a different letter case on purpose: the lookup must find the file whatever the
    // case of its name.
    if (c.ini) folder.WriteFile("setup.INI", c.ini);
    const TServerAddresses where = ReadServerAddresses(folder.Path());
    EXPECT_EQ(where.ListUrl, c.url);
    EXPECT_EQ(where.FeedAddress, c.feed);
    EXPECT_EQ(where.FeedPort, c.feedPort);
    EXPECT_EQ(where.GamePort, c.gamePort);
  }
}

}  // namespace
