/*
 * Checks how raw server lines turn into login server groups and how Big5 names are cut to a byte
 * limit. A line reads number.(group-server)*address, and the hundreds of its number give the
 * group, so 102 belongs to group 1. Parse runs ParseServerLines with a lookup for server states,
 * and the tests compare the resulting records with literal tables. The tables also fix where
 * parsing stops on a malformed line and what has been stored by then.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "login/ServerGroups.h"
#include "runtime/Big5Text.h"
#include "widgets/VenderItem.h"

namespace {

struct Expected {
  const char* name;
  std::vector<std::string> lines;
  // Per group: number, name, counted servers as "number@address".
  struct Group {
    int number;
    std::string name;
    std::vector<std::string> servers;
  };
  std::vector<Group> groups;
};

// The lambda holds its own copy of the states, so it does not depend on the lifetime of this
// function's parameter. A server number missing from the map reports 255, which is how a test gets
// a server in the not-connected state.
std::vector<rServerGroup> Parse(const std::vector<std::string>& lines,
                                std::map<uint16_t, uint8_t> states = {}) {
  return ParseServerLines(
      lines,
      [states](uint16_t n) {
        const auto found = states.find(n);
        return found == states.end() ? uint8_t{255} : found->second;
      },
      nullptr);
}

// A new record opens when the group number differs from that of the line before, not when the
// number is new. In the second case 101, 201, 105 give groups 1, 2, 1, and the third record takes
// its name C from the line that opened it.
TEST(ServerGroups, LinesBecomeGroups) {
  const std::vector<Expected> cases = {
      {"two groups",
       {"101.(A-1)*1.2.3.4", "102.(A-2)*1.2.3.5", "201.(B-1)*1.2.4.4"},
       {{1, "A", {"101@1.2.3.4", "102@1.2.3.5"}}, {2, "B", {"201@1.2.4.4"}}}},
      {"a returning group number opens a third record",
       {"101.(A-1)*1.2.3.4", "201.(B-1)*1.2.3.4", "105.(C-5)*1.2.3.4"},
       {{1, "A", {"101@1.2.3.4"}}, {2, "B", {"201@1.2.3.4"}}, {1, "C", {"105@1.2.3.4"}}}},
      {"two dots only: the entry is not counted and parsing stops",
       {"101.(A-1)*1.2.3", "102.(A-2)*1.2.3.5"},
       {{1, "A", {}}}},
      {"an octet over 255 stops", {"101.(A-1)*1.2.300.4", "102.(A-2)*1.2.3.5"}, {{1, "A", {}}}},
      {"the fourth part is not checked", {"101.(A-1)*1.2.3.999"}, {{1, "A", {"101@1.2.3.999"}}}},
      {"an invalid address in a new group leaves it without servers",
       {"101.(A-1)*1.2.3.4", "201.(B-1)*1.2.x.4"},
       {{1, "A", {"101@1.2.3.4"}}, {2, "B", {}}}},
      {"a number that is no number stops before anything is stored",
       {"101.(A-1)*1.2.3.4", "2x1.(B-1)*1.2.3.4"},
       {{1, "A", {"101@1.2.3.4"}}}},
      {"an empty line stops", {"101.(A-1)*1.2.3.4", "", "102.(A-2)*1.2.3.5"}, {{1, "A", {"101@1.2.3.4"}}}},
      {"no lines leave one empty record", {}, {{0, "", {}}}},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<rServerGroup> groups = Parse(c.lines);
    // This must be an assertion: the loop below indexes c.groups by the parsed size and would read
    // past its end on a longer result.
    ASSERT_EQ(groups.size(), c.groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
      EXPECT_EQ(groups[g].GroupNo, c.groups[g].number);
      EXPECT_EQ(groups[g].GroupName, c.groups[g].name);
      std::vector<std::string> servers;
      // ServerCount bounds the loop because Servers can hold an entry that was stored but not
      // counted.
      for (int i = 0; i < groups[g].ServerCount; ++i)
        servers.push_back(std::to_string(groups[g].Servers[i].ServerNo) + "@" + groups[g].Servers[i].Address);
      EXPECT_EQ(servers, c.groups[g].servers);
    }
  }
}

// The refused entry still fills slot 0 with a replacement address while the count stays 0, so code
// that walks Servers has to stop at ServerCount.
TEST(ServerGroups, InvalidAddressIsReplaced) {
  const std::vector<rServerGroup> groups = Parse({"101.(A-1)*1.2.300.4"});
  EXPECT_EQ(groups[0].ServerCount, 0);
  EXPECT_EQ(groups[0].Servers[0].Address, "0.0.0.0");
}

// States 0 to 3 each add a coloured word. Server 105 is left out of the map, so it reports 255 and
// gets the not-connected word, while state 7 of server 106 adds nothing.
TEST(ServerGroups, CaptionsCarryLoadWords) {
  const std::vector<rServerGroup> groups =
      Parse({"101.(A-a)*1.2.3.4", "102.(A-b)*1.2.3.4", "103.(A-c)*1.2.3.4", "104.(A-d)*1.2.3.4",
             "105.(A-e)*1.2.3.4", "106.(A-f)*1.2.3.4"},
            {{101, 0}, {102, 1}, {103, 2}, {104, 3}, {106, 7}});
  const std::vector<std::string> expected = {"a" + B5("%CD<<良好>>%E"),   "b" + B5("%CY<<熱鬧>>%E"),
                                             "c" + B5("%CR<<擁擠>>%E"),   "d" + B5("%CP<<爆滿>>%E"),
                                             "e" + B5("%CC<<未連線>>%E"), "f"};
  ASSERT_EQ(groups[0].ServerCount, 6);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(groups[0].Servers[i].Caption, expected[i]) << i;
}

// Numbers 101 to 125 are 25 servers, so 122 to 125 are dropped. The overflow does not end parsing:
// 201 still opens the second group.
TEST(ServerGroups, GroupKeepsItsFirst21Servers) {
  std::vector<std::string> lines;
  for (int n = 101; n <= 125; ++n) lines.push_back(std::to_string(n) + ".(A-s)*1.2.3.4");
  lines.push_back("201.(B-s)*1.2.3.4");
  const std::vector<rServerGroup> groups = Parse(lines);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].ServerCount, 21);
  // Index 20 holds 101 + 20 = 121, the last server kept.
  EXPECT_EQ(groups[0].Servers[20].ServerNo, 121);
  EXPECT_EQ(groups[1].ServerCount, 1);
}

TEST(ServerGroups, NamesAreCutOnCharacterBoundaries) {
  // 39 ASCII bytes and then a two-byte character: the cut at 40 bytes keeps only the ASCII.
  const std::string big5 = B5("龍");
  const std::string name39(39, 'n');
  const std::vector<rServerGroup> groups =
      Parse({"101.(" + name39 + big5 + "-" + name39 + big5 + ")*1.2.3.4"});
  EXPECT_EQ(groups[0].GroupName, name39);
  EXPECT_EQ(groups[0].Servers[0].Caption, name39);
  // Twenty characters fit whole.
  std::string twenty;
  // Builds 21 characters, 42 bytes. A limit of 40 keeps 20 of them, and a limit of 41 also gives
  // 40 bytes because the odd byte would be half a character.
  for (int i = 0; i < 21; ++i) twenty += big5;
  EXPECT_EQ(CutBig5(twenty, 40).size(), 40u);
  EXPECT_EQ(CutBig5(twenty, 41).size(), 40u);
  EXPECT_EQ(CutBig5("abc", 40), "abc");
}

}  // namespace
