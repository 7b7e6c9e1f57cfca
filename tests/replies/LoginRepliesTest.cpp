// The login chain's replies: refusals, the account lock, the login acceptance, the name checks and
// the small switches of family 1.
#include <gtest/gtest.h>

#include "ReplyFixture.h"
#include "support/PeerReplies.h"

namespace {

using namespace testsupport;

// Feeds raw login replies through the fixture's Receive and compares the ordered log of seam calls
// in calls with the expected list, so both the choice of calls and their sequence are fixed. The
// log keeps growing from one Receive to the next, which is why table rows clear it first. What a
// reply does also depends on state set beforehand: inWorld, accountText, the map list, and whether
// connect->SedMsg(1, 1) has sent a login. An acceptance has to follow such a send, and a refusal
// in between cancels it.
class LoginReplies : public ReplyFixture {};

// Milliseconds are divided by 60000 and rounded up, so 60000 gives 1 and 60001 gives 2. Zero and
// negative times show 0 minutes, and the notice still appears. The largest int32 value,
// 2147483647, gives 35792; adding 59999 to it in 32 bits before dividing would overflow.
TEST_F(LoginReplies, TheAccountLockIsShownInWholeMinutesRoundedUp) {
  const struct {
    int32_t ms;
    int minutes;
  } cases[] = {{1, 1}, {60000, 1}, {60001, 2}, {0, 0}, {-5, 0}, {0x7FFFFFFF, 35792}};
  for (const auto& c : cases) {
    calls.clear();
    Receive(AccountLocked(c.ms));
    EXPECT_EQ(calls, (std::vector<std::string>{"AddNoticeLine(" + B5("此帳號目前被鎖住") +
                                                   std::to_string(c.minutes) + B5("分") + ")",
                                               "SetNoticeButtons(1,1)", "ShowNotice"}))
        << c.ms << " ms; the memo is not cleared first";
  }
}

// Sub-codes 5, 6 and 7 differ in their text alone. Outside the world the window is shown before
// its fields are cleared and the box comes last; inside the world the same replies must cause no
// call.
TEST_F(LoginReplies, RefusalsShowOutsideTheWorldOnly) {
  const std::pair<uint8_t, const char*> cases[] = {
      {5, "無法連線中繼伺服器,請稍後再試"}, {6, "帳號密碼不對"}, {7, "目的伺服器尚未連線,請稍後再試"}};
  for (const auto& [sub, text] : cases) {
    calls.clear();
    inWorld = false;
    Receive(LoginReply(sub));
    EXPECT_EQ(calls, (std::vector<std::string>{"ShowLoginWindow", "ClearLoginFields",
                                               "ShowText(" + B5(text) + ",2000)"}));
    calls.clear();
    inWorld = true;
    Receive(LoginReply(sub));
    EXPECT_TRUE(calls.empty()) << int{sub};
  }
}

// Only an account the player sent is accepted: with an empty account box nothing is.
TEST_F(LoginReplies, TheAcceptedAccountIsComparedIgnoringLetterCase) {
  // The literal is split because a hex escape takes every hex digit that follows it: written in
  // one piece, the letter a would become part of the escape instead of the second byte.
  const std::string big5Lower =
      "\xA4"
      "a";  // the trail byte of a Big5 character is not a letter
  // Kept means that the player id is stored but the login is neither accepted nor thrown back to
  // the server list.
  enum Outcome { Accepted, Kept, Refused };
  const struct {
    std::string typed;
    std::string sent;
    Outcome outcome;
  } cases[] = {
      {"player01", "PLAYER01", Accepted},
      {"Player01", "player01", Accepted},
      {"player01", "player02", Refused},
      {"player01", "player0", Refused},
      {"", "", Kept},
      {"", "player01", Refused},
      {big5Lower,
       "\xA4"
       "A",
       Refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed + " / " + c.sent);
    calls.clear();
    accountText = c.typed;
    // A login has to be sent first, since a matching name alone is not accepted; that leaves the
    // name comparison to decide the outcome.
    connect->SedMsg(1, 1);
    Receive(LoginAccepted(4321, c.sent));
    // The id is stored before the names are compared, so it is expected even for a refused
    // account.
    std::vector<std::string> expected{"SetLocalPlayerId(4321)"};
    if (c.outcome == Accepted) expected.push_back("AcceptLogin");
    if (c.outcome == Refused) {
      expected.insert(expected.end(), {"SetInWorld(1)", "ResetClientToLogin(0)", "ShowServerList"});
    }
    EXPECT_EQ(calls, expected);
  }
}

// The account box may still name the last account after a refusal: only a login sent on this
// connection and not refused since is accepted.
TEST_F(LoginReplies, OnlyALoginSentAndNotRefusedSinceIsAccepted) {
  const struct {
    const char* what;
    bool send;
    std::string after;
    bool accepted;
  } cases[] = {
      {"sent", true, "", true},
      {"never sent", false, "", false},
      {"refused by 1/5", true, LoginReply(5), false},
      {"refused by 1/6", true, LoginReply(6), false},
      {"refused by 1/7", true, LoginReply(7), false},
      {"locked by 1/8", true, AccountLocked(60000), false},
      {"wrong password, 1/2", true, LoginReply(2, 1), false},
      {"1/2 without a refusal", true, LoginReply(2, 0), true},
  };
  for (const auto& c : cases) {
    connect->LoginSent = false;  // as a new connection leaves it
    accountText = "player01";
    if (c.send) connect->SedMsg(1, 1);
    if (!c.after.empty()) Receive(c.after);
    // Drops whatever the refusal itself logged, so that the counts below concern the acceptance
    // alone.
    calls.clear();
    Receive(LoginAccepted(4321, "player01"));
    EXPECT_EQ(Count("AcceptLogin"), c.accepted ? 1u : 0u) << c.what;
    // An acceptance without a live login is ignored rather than answered with a reset, unlike one
    // that names the wrong account.
    EXPECT_FALSE(Called("ResetClientToLogin")) << c.what;
  }
}

// The byte after sub-code 14 selects the text, and a value without one, such as 7, shows nothing.
// Sub-code 2 acts on 1 and stays silent on 0; its box comes before the fields are cleared and the
// window is shown, the reverse of the order for sub-codes 5 to 7.
TEST_F(LoginReplies, NameChecksAndPasswordRefusalPickTheirTexts) {
  const struct {
    std::string message;
    std::vector<std::string> calls;
  } cases[] = {
      {LoginReply(14, 0), {"ShowText(" + B5("此帳號已使用過") + ",2000)"}},
      {LoginReply(14, 1), {"ShowText(" + B5("伺服器忙碌中，請選擇其他分流") + ",5000)"}},
      {LoginReply(14, 2), {"ShowText(" + B5("名字重複使用，請重新取名！") + ",2000)"}},
      {LoginReply(14, 3), {"ShowText(" + B5("輸入的名字含有不合法字眼") + ",2000)"}},
      {LoginReply(14, 7), {}},
      {LoginReply(14), {"ShowText(" + B5("此帳號已使用過") + ",2000)"}},  // a missing byte reads 0
      {LoginReply(2, 1),
       {"ShowText(" + B5("登入密碼錯誤") + ",1500)", "ClearLoginFields", "ShowLoginWindow"}},
      {LoginReply(2, 0), {}},
  };
  for (const auto& c : cases) {
    calls.clear();
    Receive(c.message);
    // The size is printed too, because the 14 with a missing byte and the 14 with a 0 share a
    // sub-code and differ only in length.
    EXPECT_EQ(calls, c.calls) << int{static_cast<uint8_t>(c.message[1])} << "/" << c.message.size();
  }
}

// Rows with an empty list, sub-codes 19 and 0, check that a reply without an action passes without
// any seam call.
TEST_F(LoginReplies, SwitchesWindowsAndTheOpeningMovie) {
  const struct {
    std::string message;
    std::vector<std::string> calls;
  } cases[] = {
      {LoginReply(13, 1), {"SetSafeLock(1)"}},
      {LoginReply(13, 0), {"SetSafeLock(0)"}},
      {LoginReply(13, 2), {"SetSafeLock(0)"}},  // only 1 sets it
      {LoginReply(12),
       {"SetMovieState(3)", "PlayOpeningMovie(1000104.ctn)", "SetEmoteSlot(0,25)", "SetInputBarMovieFlag"}},
      {LoginReply(18), {"ShowSystemNotice"}},
      {LoginReply(34), {"ShowRenameWindow"}},
      {LoginReply(37), {"ShowRegisterNotice"}},
      {LoginReply(19), {}},
      {LoginReply(0), {}},
  };
  for (const auto& c : cases) {
    calls.clear();
    Receive(c.message);
    EXPECT_EQ(calls, c.calls) << int{static_cast<uint8_t>(c.message[1])};
  }
}

TEST_F(LoginReplies, APlayerWhoLeftIsRemovedFromTheWorldAndTheMap) {
  // Player 55 is the second entry, and the call expected below is FreePlayerFigure(2), so the
  // figure number counts from 1.
  onMap = {7, 55};
  allyLeader = true;
  allyListShown = true;
  Receive(PlayerLeft(55));
  EXPECT_EQ(calls, (std::vector<std::string>{"RemoveWorldPlayer(55)", "RefreshAllyList",
                                             "RemovePartyMember(55,0)", "FreePlayerFigure(2)"}));
  calls.clear();
  // With the list hidden and the player absent from the map, only the removal from the world is
  // left, although allyLeader is still set.
  allyListShown = false;
  Receive(PlayerLeft(99));  // not on the map
  EXPECT_EQ(calls, std::vector<std::string>{"RemoveWorldPlayer(99)"});
}

}  // namespace
