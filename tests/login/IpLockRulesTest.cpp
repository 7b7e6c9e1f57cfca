/*
 * Checks the IP lock rules as plain functions, without a window or a connection: addresses become
 * four text fields and a lock kind, the radio choices rewrite those fields, and checked groups
 * turn into the addresses to be sent. An open octet is "*" in a field and 0 in an address. The
 * last test reads the server's answers from raw bytes.
 */
#include <gtest/gtest.h>

#include "login/IpLockRules.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"

namespace {

using iplock::Fields;
using iplock::LockKind;

const iplock::Octets kCurrent{61, 220, 7, 42};

// Trailing zero octets are shown as "*", and the kind follows from the stars: four numbers are
// fixed, four stars mean no lock, and numbers ending in a star are floating.
TEST(IpLockRules, ServerAddressesSplitIntoFieldsAndRadio) {
  struct Case {
    iplock::Octets address;
    Fields fields;
    LockKind kind;
  } cases[] = {
      {{192, 168, 1, 10}, {"192", "168", "1", "10"}, LockKind::Fixed},
      {{192, 168, 1, 0}, {"192", "168", "1", "*"}, LockKind::Floating},
      {{10, 0, 0, 0}, {"10", "*", "*", "*"}, LockKind::Floating},
      {{0, 0, 0, 0}, {"*", "*", "*", "*"}, LockKind::NoLock},
  };
  for (const Case& c : cases) {
    const Fields f = iplock::SplitAddress(c.address);
    EXPECT_EQ(f, c.fields);
    EXPECT_EQ(iplock::KindOf(f), c.kind) << f[0];
  }
}

// A complete group keeps its own numbers. typed runs through three calls in turn, so each
// expectation builds on the result before it.
TEST(IpLockRules, RadioChoicesFillFromTheCurrentAddress) {
  Fields empty{};
  iplock::ChooseFloating(empty, kCurrent);
  EXPECT_EQ(empty, (Fields{"61", "220", "7", "*"}));

  Fields open{"*", "*", "*", "*"};
  iplock::ChooseFixed(open, kCurrent);
  EXPECT_EQ(open, (Fields{"61", "220", "7", "42"}));

  // A group the player typed keeps its octets.
  Fields typed{"1", "2", "3", "4"};
  iplock::ChooseFixed(typed, kCurrent);
  EXPECT_EQ(typed, (Fields{"1", "2", "3", "4"}));
  iplock::ChooseFloating(typed, kCurrent);
  EXPECT_EQ(typed, (Fields{"1", "2", "3", "*"}));

  iplock::ChooseNoLock(typed);
  EXPECT_EQ(typed, (Fields{"*", "*", "*", "*"}));
}

// Empty text and "*" both count as 0. Leading zeros do not switch to octal: 010 is 10 and 08 is
// accepted. A sign, a space, a letter or a value over 255 is refused.
TEST(IpLockRules, OctetsAreDecimalZeroTo255) {
  struct Case {
    const char* text;
    int want;  // -1 refused
  } cases[] = {{"", 0},   {"*", 0},  {"0", 0},   {"255", 255}, {"256", -1},  {"999", -1}, {"010", 10},
               {"08", 8}, {"09", 9}, {"1a", -1}, {"-1", -1},   {"1000", -1}, {" 1", -1}};
  for (const Case& c : cases) {
    const std::optional<uint8_t> got = iplock::ParseOctet(c.text);
    if (c.want < 0)
      EXPECT_FALSE(got.has_value()) << c.text;
    else
      EXPECT_EQ(got, std::optional<uint8_t>(static_cast<uint8_t>(c.want))) << c.text;
  }
}

std::array<Fields, iplock::kGroups> NoLockGroups() {
  std::array<Fields, iplock::kGroups> g;
  for (Fields& f : g) iplock::ChooseNoLock(f);
  return g;
}

TEST(IpLockRules, GroupsBecomeLockAddresses) {
  auto groups = NoLockGroups();
  groups[0] = {"192", "168", "1", "10"};
  groups[1] = {"10", "20", "", ""};
  const iplock::GroupsCheck check = iplock::CheckGroups(groups);
  EXPECT_EQ(check.Notice, "");
  EXPECT_EQ(check.Addresses[0], iplock::NetworkOrder({192, 168, 1, 10}));
  EXPECT_EQ(check.Addresses[1], iplock::NetworkOrder({10, 20, 0, 0}));
  EXPECT_EQ(check.Addresses[2], 0);
  // Network order keeps the dotted order in memory, so the wire carries C0 A8 01 0A.
  EXPECT_EQ(static_cast<uint32_t>(check.Addresses[0]), 0x0A01A8C0u);
}

// The first two fields must be filled, while the last two may be empty or open. Notices count from
// 1, so index 2 is reported as group 3.
TEST(IpLockRules, RefusedGroupsNameGroupAndField) {
  struct Case {
    int group;
    Fields fields;
    const char* notice;
  } cases[] = {
      {2, {"10", "", "", ""}, "第 3 組的第 2 個欄位為必填欄位請確實輸入"},
      {0, {"", "1", "", ""}, "第 1 組的第 1 個欄位為必填欄位請確實輸入"},
      {4, {"10", "1", "256", "*"}, "第 5 組的第 3 個欄位請輸入 0 到 255 的數字"},
      {1, {"10", "1", "2", "999"}, "第 2 組的第 4 個欄位請輸入 0 到 255 的數字"},
  };
  for (const Case& c : cases) {
    auto groups = NoLockGroups();
    groups[c.group] = c.fields;
    EXPECT_EQ(iplock::CheckGroups(groups).Notice, B5(c.notice)) << c.group;
  }
}

// Kind 1 takes 25 bytes: the kind, the current address and five groups of four. Kind 2 takes 21,
// without the current address, so index 17 = 1 + 4 * 4 begins group 5. Kind 3 takes one result
// byte. The refused inputs are empty, one byte short or of an unknown kind.
TEST(IpLockRules, ServerStatesAreBoundsChecked) {
  std::string first(25, '\0');
  first[0] = 1;
  first[1] = 61, first[2] = static_cast<char>(220), first[3] = 7, first[4] = 42;
  first[5] = static_cast<char>(192), first[6] = static_cast<char>(168), first[7] = 1;
  const auto s1 = iplock::ParseServerState(first);
  ASSERT_TRUE(s1.has_value());
  EXPECT_EQ(iplock::DottedText(s1->Current), "61.220.7.42");
  EXPECT_EQ(s1->Groups[0], (iplock::Octets{192, 168, 1, 0}));

  std::string second(21, '\0');
  second[0] = 2;
  second[17] = 5;
  const auto s2 = iplock::ParseServerState(second);
  ASSERT_TRUE(s2.has_value());
  EXPECT_EQ(s2->Groups[4], (iplock::Octets{5, 0, 0, 0}));

  const auto s3 = iplock::ParseServerState(std::string("\x03\x02", 2));
  ASSERT_TRUE(s3.has_value());
  EXPECT_EQ(iplock::ResultText(s3->Result), B5("您已經成功的刪除所有的IP鎖設定"));
  EXPECT_EQ(iplock::ResultText(1), B5("您已經完成了IP鎖的設定"));

  for (const std::string& bad : {std::string(), first.substr(0, 24), second.substr(0, 20),
                                 std::string("\x03", 1), std::string("\x04\x01", 2)})
    EXPECT_FALSE(iplock::ParseServerState(bad).has_value()) << bad.size();
}

}  // namespace
