// The army window's handlers of results (39/62), army news (39/63) and relation news (39/85), and
// the self-recommendation announcement and outcome.
#include <gtest/gtest.h>

#include "ArmyFixture.h"
#include "ChatLines.h"
#include "army/MR_Form.h"

using namespace army_test;

namespace {

// Adds the army window to the manager and feeds it raw messages. The window reads and changes the
// same global army, so the tests check both its output and the manager's fields.
class ArmyNews : public ArmyTest {
 protected:
  void SetUp() override {
    ArmyTest::SetUp();
    army_seams::ShellHooks.MarkArmyButton = [this](bool on) { marker = on; };
    army_seams::WindowHooks.TakeWarNews = [this](uint8_t k, const std::string& line) {
      warNews.push_back(std::to_string(k) + " " + line);
    };
    MR_ArmyForm = std::make_unique<TMR_ArmyForm>();
    Army().ReceiveArmyInfo(ArmyRecord({MemberRecord(7, "Lead", 1), MemberRecord(8, "Vice", 2),
                                       MemberRecord(100, "Me", 6, 500), MemberRecord(9, "Plain", 6, 80)}));
    Player->Title = "Army";
    // Receiving the army may itself leave boxes and lines; they are removed so that Output shows
    // just what the tested handler wrote.
    boxes.clear();
    TalkMsgForm->ClearLog();
  }
  void TearDown() override {
    // The window goes before the manager and the other globals that the base class takes down.
    MR_ArmyForm.reset();
    ArmyTest::TearDown();
  }
  TMR_ArmyForm& W() { return *MR_ArmyForm; }
  // This helper and the two after it put the message number in front: 0x3E is 62, 0x3F is 63 and
  // 0x55 is 85. A test supplies what follows it.
  void Result(const std::string& rest) { W().ShowArmyResult(std::string("\x3E") + rest); }
  void News(const std::string& rest) { W().ShowArmyNews(std::string("\x3F") + rest); }
  void Relation(const std::string& rest) { W().ShowRelationNews(std::string("\x55") + rest); }
  // What a handler left: the message boxes and the chat lines, joined.
  std::string Output() {
    // Boxes come first and chat lines second, whatever order they appeared in. Both are emptied
    // afterwards, so each call returns what has come since the previous one.
    std::string out;
    for (const std::string& b : boxes) out += "box " + b + "|";
    for (const Tse_MsgData& m : TalkMsgForm->Messages()) out += Line(m.Channel, m.Text);
    boxes.clear();
    TalkMsgForm->ClearLog();
    return out;
  }
  // A chat line as Output writes it: its channel, then its text without the channel's label.
  static std::string Line(int channel, const std::string& text) {
    return "ch" + std::to_string(channel) + " " + Unlabelled(text) + "|";
  }
  static std::string Time(int month, int day, int hour, int minute) {
    // 2026 from the serial of 2026-01-01 (46023).
    static const int kStarts[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // The extra half minute keeps the fraction clear of the minute's edge, where rounding could
    // turn 09:07 into 09:06.
    return Le64(46023.0 + kStarts[month - 1] + (day - 1) + (hour * 60 + minute + 0.5) / 1440.0);  // half a minute in
  }
  bool marker = false;
  std::vector<std::string> warNews;
};

TEST_F(ArmyNews, ResultCodesShowTheirTextInTheBoxOrTheChat) {
  // Rest is what follows the message number, starting with the result code. Brace lists are used
  // because they keep zero bytes, while a string literal would end at the first one. Codes 0, 4
  // and 42 must leave no output at all.
  const struct {
    std::string Rest;
    std::string Out;
  } cases[] = {
      {std::string{'\x00'}, ""},
      {std::string{'\x04'}, ""},
      {std::string{'\x2A'}, ""},  // 42: unknown
      {std::string{'\x01'}, "box " + B5("此人未上線") + ",2000|"},
      {std::string{'\x20'}, "box " + B5("其中一人身分不符合") + ",2000|"},
      {std::string{'\x28'}, "box " + B5("城戰活動進行中，不可使用此功能！") + ",2000|"},
      {std::string{'\x21'} + Le32(15), "ch3 " + B5("請等待15分鐘，解除後再發言!") + "|"},
      {std::string{'\x22', 1, 2}, "ch3 " + B5("脫離蜀陣營成功！") + "|"},
      {std::string{'\x23', 0, 2}, ""},
      {std::string{'\x24', 0, 3} + "Abc" + char(3),
       "ch0 " + B5("Abc 軍團正式成為吳陣營的一份子，將一同為了實踐共同的理念而奮戰！") + "|"},
      // A name longer than the payload holds stops at its end; the camp reads as empty.
      {std::string{'\x24', 0, 9} + "Ab", "ch0 " + B5("Ab 軍團正式成為東漢陣營的一份子，將一同為了實踐共同的理念而奮戰！") + "|"},
      {std::string{'\x25', 1, 4}, "ch3 " + B5("我們已經脫離了黃巾陣營，今後將開拓另一條嶄新的道路！") + "|"},
      {std::string{'\x29'}, "box " + B5("軍團宣戰期間及軍團戰期間不可解除敵對") + ",2000|ch3 " +
                                B5("軍團宣戰期間及軍團戰期間不可解除敵對") + "|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(uint8_t(c.Rest[0])));
    Result(c.Rest);
    // Output empties what it returns, so a row cannot pass on text left by the one before.
    EXPECT_EQ(Output(), c.Out);
  }
  EXPECT_TRUE(sent.empty());
}

TEST_F(ArmyNews, NewsWriteTheirLinesAndUpdateTheArmy) {
  const std::string prefix = B5("軍團訊息:");
  // The rows run in order on one army and their effects add up; the checks after the loop look at
  // the sum. Amounts are signed, and the sign picks the wording for gain or loss while the number
  // is shown without it.
  const struct {
    std::string Rest;
    std::string Out;
  } cases[] = {
      {std::string{1} + Le32(7) + Le32(9), "ch3 " + prefix + B5("Lead將Plain禁言") + "|"},
      {std::string{2} + Le32(9) + char(4), "ch3 " + prefix + B5("Plain職務調整為參軍") + "|"},
      {std::string{3} + Le32(9) + Le32(-50), "ch3 " + B5("Plain 減少貢獻度 50") + "|"},
      {std::string{3} + Le32(9) + Le32(20), "ch3 " + B5("Plain 增加貢獻度 20") + "|"},
      {std::string{5} + Le32(100) + char(2) + Le16(3), ""},
      {std::string{5} + Le32(9) + char(2) + Le16(3), "ch3 " + B5("Plain忙碌") + "|"},
      {std::string{6} + Le32(8) + char(2) + Le32(30), "ch3 " + B5("Vice 增加繁榮度 30") + "|"},
      {std::string{6} + Le32(8) + char(1) + Le32(-5), "ch3 " + B5("Vice 減少行動力 5") + "|"},
      {std::string{9, 2}, "ch3 " + B5("軍團訊息:軍團的安定度已經快要不足了！") + "|"},
      {std::string{9, 5} + "Ally", "ch3 " + B5("同盟軍團Ally已經消失了，我軍正處於不利的境地，該是尋找新盟友的時候了。") + "|"},
      {std::string{12} + Le32(8) + char(4) + Le32(-700), "ch3 " + B5("Vice減少軍團木資源700！") + "|"},
      {std::string{13}, ""},
      // A short payload: the missing member reads as 0, a name nobody has.
      {std::string{1}, "ch3 " + prefix + B5("將禁言") + "|"},
  };
  // Start values for the two rows of kind 6: 40 - 5 leaves 35, and 100 + 30 gives 130.
  Army().Attributes[1] = 40;
  Army().Attributes[2] = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(int(uint8_t(c.Rest[0])));
    News(c.Rest);
    EXPECT_EQ(Output(), c.Out);
  }
  EXPECT_EQ(Army().MemberDuty(9), 4);
  // The two rows of kind 3 took 50 from Plain's 80 and then added 20.
  EXPECT_EQ(Army().MemberContribution(9), 50);
  EXPECT_EQ(Army().Attributes[1], 35);
  EXPECT_EQ(Army().Attributes[2], 130);
  EXPECT_EQ(OrgMembers[size_t(Army().MemberIndexOf(9))].Presence, 2);
  EXPECT_EQ(OrgMembers[size_t(Army().MemberIndexOf(9))].Line, 3);
  // The message about the player himself asked for presence 2, but his entry keeps 1 and no line
  // is written.
  EXPECT_EQ(OrgMembers[size_t(Army().MemberIndexOf(100))].Presence, 1);  // kind 5 about oneself
}

TEST_F(ArmyNews, WarNewsFeedTheBattleWindowAndEndTheDeclaration) {
  Army().WarDeclaration = {1, 55, 2, 1, 3, "Rival"};
  // The second byte picks the event. Event 1 writes a chat line and hands the same text to the
  // battle window together with its number.
  News(std::string{8, 1} + "Rival");
  EXPECT_EQ(Last(),
            B5("軍團訊息:Army 的偉大勇士們！今晚，讓我們向 Rival 軍團宣戰，他們還不曾遭遇真正的力量！"));
  ASSERT_EQ(warNews.size(), 1u);
  EXPECT_EQ(warNews[0], "1 " + Last());
  // Event 4 leaves the rival in place, whereas 5, 6 and 7 wipe the declaration.
  News(std::string{8, 4} + "Rival");
  EXPECT_EQ(Army().WarDeclaration.DeclPhase, 2);
  EXPECT_EQ(Army().WarDeclaration.RivalArmyId, 55u);
  for (char k : {5, 6, 7}) {
    // Filled again on each pass; otherwise 6 and 7 would find it already cleared and prove
    // nothing.
    Army().WarDeclaration = {1, 55, 2, 1, 3, "Rival"};
    News(std::string{8, k} + "Rival");
    EXPECT_EQ(Army().WarDeclaration.RivalArmyId, 0u) << int(k);
    EXPECT_TRUE(Army().WarDeclaration.RivalArmyName.empty());
  }
  // Events 4 to 7 reached the chat handler without passing anything on to the battle window.
  EXPECT_EQ(warNews.size(), 1u);
}

TEST_F(ArmyNews, RelationNewsGoToTheAnnouncementsAndKindFourAsksForTheFigures) {
  // After the kind come two names, each behind its length byte.
  Relation(std::string{1, 2} + "AB" + char(3) + "CDE");
  EXPECT_EQ(Last(), B5("AB與CDE為了兩軍團的和平，並且友好互助，已締結為同盟！"));
  EXPECT_EQ(TalkMsgForm->Messages().back().Channel, 0);
  EXPECT_TRUE(sent.empty());
  Relation(std::string{4, 1} + "A" + char(1) + "B");
  EXPECT_EQ(Last(), B5("沒有永遠的敵人，更不會有永遠的朋友，A軍團與B軍團，解除敵對關係。"));
  // Kind 4 sends 39/64 (0x40) without any data; kind 1 above sent nothing.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x27\x40"));
  // A second name longer than the payload holds stops at its end.
  Relation(std::string{2, 1} + "A" + char(50) + "BC");
  // The second length claims 50 bytes, but two are there, so the name becomes "BC".
  EXPECT_EQ(Last(), B5("A與BC各懷鬼胎，關係漸行漸遠，雙方不願維持同盟，已協議解除同盟關係！"));
}

TEST_F(ArmyNews, ARecommendationIsAnnouncedOnceUntilItsOutcome) {
  // Kind 10 carries the bidder's id and the time of his bid.
  News(std::string{10} + Le32(9) + Time(3, 5, 9, 7));
  EXPECT_EQ(Army().RecommendId, 9);
  EXPECT_TRUE(W().RecommendShown);
  EXPECT_NE(Last().find(B5("在03/05 09:07自薦")), std::string::npos) << Last();
  EXPECT_TRUE(marker);
  EXPECT_EQ(Army().RecommendPending, 1);
  // Called just to empty the log, so that the next check sees what the second announcement adds,
  // which is nothing.
  Output();
  News(std::string{10} + Le32(8) + Time(3, 6, 9, 7));  // ignored while one is shown
  EXPECT_EQ(Output(), "");
  EXPECT_EQ(Army().RecommendId, 9);

  // Kind 11 gives the outcome: id 0 means the bid succeeded, and another id names the member who
  // rejected it. Either way the text takes the bidder from RecommendId, which is cleared
  // afterwards.
  News(std::string{11} + Le32(0));
  EXPECT_EQ(Output(), "ch3 " + B5("軍團訊息:恭喜團員 Plain 自薦成功，成為新的軍團長，讓我們一起為他效力吧！") + "|");
  EXPECT_EQ(Army().RecommendId, 0);
  EXPECT_EQ(Army().RecommendPending, 0);
  EXPECT_FALSE(W().RecommendShown);

  // Accepted this time, since the outcome above has ended the earlier recommendation.
  News(std::string{10} + Le32(8) + Time(3, 6, 9, 7));
  EXPECT_EQ(Army().RecommendId, 8);
  News(std::string{11} + Le32(7));
  EXPECT_EQ(Last(), B5("軍團訊息:團員 Lead 認為 Vice 不適合成為新的軍團長，故否決了 Vice 的自薦。"));
}

TEST_F(ArmyNews, TheMarkerWaitsForAHiddenWindowAndAnotherMember) {
  // The button is marked when the window is hidden and the bidder is someone else. The second row
  // fails because the bid is one's own, the third because the window is open, the last because
  // there is no bidder.
  const struct {
    int32_t Bidder;
    bool Shown;
    bool Marked;
  } cases[] = {{9, false, true}, {100, false, false}, {9, true, false}, {0, false, false}};
  Army().Attributes[1] = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Bidder);
    marker = false;
    if (c.Shown) W().Show();
    News(std::string{10} + Le32(c.Bidder) + Time(3, 5, 9, 7));
    EXPECT_EQ(marker, c.Marked);
    EXPECT_EQ(Army().RecommendPending, c.Marked ? 1 : 0);
    EXPECT_EQ(W().RecommendShown, c.Bidder != 0);
    // Ends the recommendation so that the next row's announcement is not ignored, and the window
    // is hidden again for the same fresh start.
    News(std::string{11} + Le32(0));
    W().Hide();
  }
}

TEST_F(ArmyNews, ANewLeaderWhoWasTheBidderEndsTheRecommendation) {
  News(std::string{10} + Le32(9) + Time(3, 5, 9, 7));
  // Kind 4 makes member 9 the leader. As he is also the bidder, the recommendation ends here
  // without a message of kind 11.
  News(std::string{4} + Le32(9));
  EXPECT_EQ(Last(), B5("軍團訊息:恭喜Plain成為本團新任團長"));
  EXPECT_EQ(Army().MemberDuty(9), 1);
  EXPECT_EQ(Army().RecommendId, 0);
  EXPECT_FALSE(W().RecommendShown);
}

}  // namespace
