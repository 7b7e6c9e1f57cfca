// The game-master tools: the rights of the GM form's commands, the mark, money and item tools, the
// click routines, and the family-16 and 199 replies with their memo, chat-log and box lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterFixtures.h"
#include "fight/Attack.h"
#include "fight/FightField.h"
#include "fight/FightManage.h"
#include "fight/FightHum.h"
#include "gmtools/AC_GMForm.h"
#include "gmtools/AC_Question.h"
#include "gmtools/DZ_FightMenu.h"
#include "gmtools/DebugForm.h"
#include "gmtools/FightForm1.h"
#include "gmtools/GmForm.h"
#include "gmtools/GmReplies.h"
#include "gmtools/GmSeams.h"
#include "gmtools/GmTools.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "map/EventSeams.h"
#include "map/MapSeams.h"
#include "shell/GmToolsWiring.h"
#include "shell/SharedUtils.h"
#include "social/SocialSeams.h"
#include "social/Se_SendMailForm.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"
#include "support/Zlib.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WidgetHooks.h"

namespace {

// The account id alone decides the rights here, through GmKindOf: 42 has those of a game master
// and 1001 is an ordinary player.
constexpr int32_t kKeeper = 42, kWalker = 1001;

// Lowest byte first, as the messages carry their numbers: 9999999 is 0x98967F and becomes 7F 96 98
// 00.
std::string Le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((v >> (8 * i)) & 0xFF);
  return s;
}
std::string Le16(uint16_t v) {
  return std::string{char(v & 0xFF), char(v >> 8)};
}
// A name with its length in one byte before it, so the text can have at most 255 bytes; "Amy"
// becomes 03 and three letters.
std::string Name(const std::string& text) {
  return std::string(1, char(text.size())) + text;
}

class GmToolsTest : public characters_test::CharacterTest {
 protected:
  // The base comes first because Player is used at once, and the connection must exist before
  // WireGmTools takes it. The message box hook is set after the wiring so that the recorder is the
  // one in force. The forms are globals, built anew for each test.
  void SetUp() override {
    CharacterTest::SetUp();
    Player->Id = kKeeper;
    character_seams::ShellHooks.GmKindOf = GmKindOf;
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& m) { sent.push_back(m); };
    WireGmTools(*FConnect);  // the routes, the rights and the builder's sources as start-up wires them
    gm_seams::ShellHooks.ShowMessage = [this](const std::string& t) { boxes.push_back(t); };
    SendGate = 1;
    DialogBox = std::make_unique<TSe_TalkMsgFormPlus>();
    // Hidden at the start, so a visible box later proves that a click asked its question.
    DialogBox->Hide();
    TalkMsgForm = std::make_unique<TTalkMsgForm>();
    SysMsgForm = std::make_unique<TSysMsgForm>();
    Se_SendMailForm = std::make_unique<TSe_SendMailForm>();
    GmForm = std::make_unique<TGmForm>();
    AC_GMForm = std::make_unique<TAC_GMForm>();
    GoldForm = std::make_unique<TGoldForm>();
    MissionForm = std::make_unique<TMissionForm>();
    CY_DebugGetItem = std::make_unique<TCY_DebugGetItem>();
  }
  // The forms go in reverse order of their creation. The hooks are emptied because some hold this
  // fixture's address and would outlive it, being globals.
  void TearDown() override {
    CY_DebugGetItem.reset();
    MissionForm.reset();
    GoldForm.reset();
    AC_GMForm.reset();
    GmForm.reset();
    Se_SendMailForm.reset();
    SysMsgForm.reset();
    TalkMsgForm.reset();
    DialogBox.reset();
    FConnect.reset();
    SendGate = 0;
    gm_seams::ShellHooks = {};
    social_seams::NeighbourHooks = {};
    map_seams::Shell = {};
    event_engine_seams::Shell = {};
    CharacterTest::TearDown();
  }
  std::vector<std::string> Chat() const {
    std::vector<std::string> lines;
    for (const auto& m : TalkMsgForm->Messages()) lines.push_back(m.Text);
    return lines;
  }
  // The GM form's log is Memo5; Memo1, which takes the name list, is read separately.
  std::vector<std::string> Log() const { return MemoLinesOf(*GmForm->Memo5); }

  std::vector<std::string> sent, boxes;
};

TEST_F(GmToolsTest, BroadcastNeedsFeature25AndAYes) {
  GmForm->StrEdit->SetText("hello");
  Player->Id = kWalker;
  GmForm->Button47Click();
  // The right is tested before the question is asked, not after a Yes.
  EXPECT_FALSE(DialogBox->Visible) << "an ordinary account sees no box";
  Player->Id = 150;  // kind 6 may broadcast
  GmForm->Button47Click();
  ASSERT_TRUE(DialogBox->Visible);
  DialogBox->CancelClick();
  EXPECT_TRUE(sent.empty()) << "No sends nothing";
  GmForm->StrEdit->SetText("");
  GmForm->Button47Click();
  DialogBox->OkClick();
  // The click only opens the box; the message leaves with OkClick. It is 10 22 followed by the
  // text, so an empty text leaves two bytes.
  EXPECT_EQ(sent, std::vector<std::string>{std::string("\x10\x22", 2)}) << "an empty text goes out as well";
}

TEST_F(GmToolsTest, TextCommandOnlyFromGameMastersWithText) {
  GmForm->Button59Click();
  EXPECT_TRUE(sent.empty()) << "empty StrEdit";
  GmForm->StrEdit->SetText("help");
  Player->Id = kWalker;
  GmForm->Button59Click();
  EXPECT_TRUE(sent.empty()) << "an ordinary account sends no free text command";
  Player->Id = kKeeper;
  GmForm->Button59Click();
  // The escape \x64 ends at the "h", which is no hex digit, so the bytes are 10 64 and then
  // "help".
  EXPECT_EQ(sent, std::vector<std::string>{std::string("\x10\x64help")}) << "the exact text, no length byte";
}

TEST_F(GmToolsTest, ToolsCutTheirNumbersAndTestTheRightWhenUsed) {
  // The amount must be a whole number from 1 to 9999999: 0 and 10000000 lie just outside, and
  // "12a" is refused rather than read as 12. The walker's 500 is a valid amount and fails on the
  // right alone.
  struct Case {
    int32_t Account;
    const char* Amount;
    std::string Expected;
  } cases[] = {
      {kKeeper, "0", ""},
      {kKeeper, "10000000", ""},
      {kKeeper, "", ""},
      {kKeeper, "12a", ""},
      {kKeeper, "9999999", std::string("\x1A\x01", 2) + Le32(9999999)},
      {kWalker, "500", ""},
  };
  for (const Case& c : cases) {
    sent.clear();
    Player->Id = c.Account;
    GoldForm->AmountEdit->SetText(c.Amount);
    GoldForm->AddClick();
    EXPECT_EQ(sent, c.Expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Expected})
        << c.Amount;
  }

  Player->Id = kKeeper;
  sent.clear();
  // The mark is cut to 16 bits, 70000 - 65536 = 4464, and the value to 8 bits, so 256 becomes 0.
  // These tools cut large numbers where the money tool refuses them.
  MissionForm->MarkEdit->SetText("70000");
  MissionForm->ValueEdit->SetText("256");
  MissionForm->AddClick();
  MissionForm->ValueEdit->SetText("x");
  // The value "x" is no number, so this click sends nothing and the list below holds just the
  // message of AddClick.
  MissionForm->DeleteClick();
  EXPECT_EQ(sent, std::vector<std::string>{std::string("\x18\x01", 2) + Le16(4464) + std::string(1, '\0')});

  sent.clear();
  // The untouched form already holds valid entries and sends 10008 with the count 2. A count of
  // 70000 goes out as 4464.
  CY_DebugGetItem->ConfirmClick();
  CY_DebugGetItem->CountEdit->SetText("70000");
  CY_DebugGetItem->ConfirmClick();
  EXPECT_EQ(sent, (std::vector<std::string>{std::string("\x17\x04", 2) + Le16(10008) + Le16(2),
                                            std::string("\x17\x04", 2) + Le16(10008) + Le16(4464)}));
}

TEST_F(GmToolsTest, ClickRoutineOutsideTheWorldStoresTheTargetOnly) {
  HumManage->ShowPlayer(2001);
  // The click routines take their target from the picked slot, so the slot of 2001 is looked up
  // here.
  HumManage->ClickPick = HumManage->SlotForHuman(2001);
  uint8_t mode = 6;
  // The hook reads mode by reference, so the later change to 7 needs no new hook.
  character_seams::HudHooks.CursorMode = [&mode] { return mode; };
  character_seams::ShellHooks.InWorld = [] { return false; };
  AC_GMForm->AskClicked();
  // The routines check the cursor mode before they store anything: in mode 6 the question target
  // is set and the mute target stays 0.
  AC_GMForm->MuteClicked();  // not its mode
  EXPECT_EQ(AC_GMForm->QuestionTarget, 2001);
  EXPECT_EQ(AC_GMForm->MuteTarget, 0);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(Log().empty());
  // Inside the world the same kind of click also sends and logs: the id, then a zero as the second
  // number.
  character_seams::ShellHooks.InWorld = [] { return true; };
  mode = 7;
  AC_GMForm->MuteClicked();
  EXPECT_EQ(sent, std::vector<std::string>{std::string("\x10\x03", 2) + Le32(2001) + Le32(0)});
  EXPECT_EQ(Log(), std::vector<std::string>{B5("玩家 2001 被禁言")});
}

TEST_F(GmToolsTest, NameListShowsTheFormOnlyToGameMasters) {
  // The list is a 16-bit count followed by records of a 32-bit id and a name with its length byte.
  const std::string list = std::string("\x0E", 1) + Le16(2) + Le32(1001) + Name("Walker") + Le32(42) + Name("Keeper");
  Player->Id = kWalker;
  RevGmNameList(std::string("\x0E", 1) + Le16(0));
  EXPECT_TRUE(boxes.empty()) << "no box for an ordinary player either";
  RevGmNameList(list);
  EXPECT_FALSE(GmForm->Visible);
  EXPECT_EQ(MemoLinesOf(*GmForm->Memo1).size(), 2u) << "the memo is filled all the same";
  Player->Id = kKeeper;
  // Another page is opened first, to show that the reply turns the form back to page 0, where the
  // list is expected.
  GmForm->SetPage(4);
  RevGmNameList(list);
  EXPECT_TRUE(GmForm->Visible);
  EXPECT_EQ(GmForm->PageIndex, 0);
  EXPECT_EQ(MemoLinesOf(*GmForm->Memo1),
            (std::vector<std::string>{"ID:1001" + B5(" 姓名:") + "Walker", "ID:42" + B5(" 姓名:") + "Keeper"}));
}

// Rows with damaged lengths pin what is still read: a text length of 100 with two bytes left gives
// "ab", and a lock list that announces 5 records but holds one prints the 5 in its heading and a
// single line. An id of 70000 is shown as 4464, cut to 16 bits.
TEST_F(GmToolsTest, RepliesWriteTheirLines) {
  const std::string second = testsupport::Deflate(std::string(5000, 'b'));
  // The first block is accepted at 28215 bytes, so the row that uses both reports only the bank
  // block of 5000.
  const std::string first = testsupport::Deflate(std::string(28215, 'a'));
  struct Case {
    const char* What;
    std::string Payload;
    std::vector<std::string> Log, Chat, Boxes;
  } cases[] = {
      {"16/14 count 0", std::string("\x0E", 1) + Le16(0), {}, {}, {B5("該伺服器沒有同名者")}},
      {"16/5 bank of 5000 bytes",
       std::string("\x05", 1) + Le32(uint32_t(first.size())) + first + Le32(uint32_t(second.size())) + second,
       {B5("請更新Client的錢莊規格")}, {}, {}},
      {"16/5 block longer than the payload", std::string("\x05", 1) + Le32(1000000) + first.substr(0, 10),
       {B5("請更新Client的玩家規格")}, {}, {}},
      {"16/28 code 11 with id 0", std::string("\x1C\x0B", 2) + Le32(0) + Le32(0) + Le16(3) + Name("Amy"), {},
       {B5("找不到玩家 Amy")}, {}},
      {"16/28 code 3 with a length past the end", std::string("\x1C\x03", 2) + Le32(100) + "ab", {},
       {B5("指令參數 ab 型態錯誤")}, {}},
      {"16/9 command 48 result 7", std::string("\x09\x30\x07", 3), {B5("設定失敗")}, {}, {}},
      {"16/9 command 3 result 0", std::string("\x09\x03\x00", 3) + Le32(7), {"ID:7" + B5("禁言設定成功")}, {}, {}},
      {"16/3 about an unknown player", std::string("\x03", 1) + Le32(5555) + "\x01" + Le32(0), {}, {}, {}},
      {"16/27 id 70000", std::string("\x1B\x01", 2) + Le16(1) + Le32(70000) + Le32(9) + "\x02",
       {B5("待鎖名單(1)"), "ID:4464  Serial:2-9"}, {}, {}},
      {"16/27 count past the records", std::string("\x1B\x02", 2) + Le16(5) + Le32(1) + Le32(9) + "\x02" + "xy",
       {B5("已鎖名單(5)"), "ID:1  Serial:2-9"}, {}, {}},
      {"16/20 line 3", std::string("\x14", 1) + Le32(8) + Le16(3), {B5("玩家ID:8 在 3號分流")}, {}, {}},
      {"16/4", std::string("\x04", 1) + Le32(8) + Le16(1002) + Le16(5) + Le16(6), {B5("玩家8,場景1002") + ",X:5,Y:6"},
       {}, {}},
      {"199/4", std::string("\x04", 1) + Le32(150) + "hi", {}, {}, {}},
  };
  for (const Case& c : cases) {
    // The log is emptied by the form's own button, so that each row is compared with its own lines
    // alone.
    GmForm->Button37Click();
    TalkMsgForm->ClearLog();
    boxes.clear();
    // The row is picked by its label, so the label must keep this exact text. Relay chat belongs
    // to family 199 and is handed to its function directly, while the other rows go through the
    // connection as family 16.
    if (std::string(c.What) == "199/4")
      RevGmRelayChat(c.Payload);
    else
      FConnect->RevMsg(16, c.Payload);
    EXPECT_EQ(Log(), c.Log) << c.What;
    EXPECT_EQ(Chat(), c.Chat) << c.What;
    EXPECT_EQ(boxes, c.Boxes) << c.What;
  }
  EXPECT_FALSE(Se_SendMailForm->Muted) << "16/3 about an unknown player changes no flag";
}

// The byte after the id tells the direction: 1 mutes, 2 lifts it again. The id has to be the own
// player's for the flags to change; the chat keeps both lines because nothing clears it between
// the messages.
TEST_F(GmToolsTest, MuteNoticeOfTheOwnPlayerSetsAndClearsTheFlags) {
  FConnect->RevMsg(16, std::string("\x03", 1) + Le32(kKeeper) + "\x01" + Le32(0));
  EXPECT_TRUE(Se_SendMailForm->Muted);
  EXPECT_TRUE(Se_SendMailForm->SpeakTooOften);
  FConnect->RevMsg(16, std::string("\x03", 1) + Le32(kKeeper) + "\x02" + Le32(0));
  EXPECT_FALSE(Se_SendMailForm->Muted);
  EXPECT_EQ(Chat(), (std::vector<std::string>{B5("(系統公告): ") + B5("你被GM禁言"), B5("(系統公告): ") + B5("你被GM解言")}));
}

TEST_F(GmToolsTest, FightConsoleActsOnlyOnARunningFight) {
  TFightForm1 result;
  result.WatchEndClick();
  // The length 3 is needed because the message holds a zero byte, which would end the literal
  // early.
  EXPECT_EQ(sent, std::vector<std::string>{std::string("\x0B\x01\x00", 3)}) << "觀戰結束 before any result";
  result.LoseClick();
  EXPECT_EQ(sent.back(), std::string("\x0B\x00\x02", 3));

  std::vector<std::string> played;
  // The hook refers to the local list, so it is taken away again at the end of the test.
  WidgetHooks.PlayEffect = [&played](const std::string& f) { played.push_back(f); };
  std::vector<int32_t> scripts;
  gm_seams::FightHooks.PlaySkillTest = [&scripts](int32_t, int32_t, int32_t id) { scripts.push_back(id); };
  TCY_SkillListMenu skills;
  TCY_SoundListMenu sounds;
  TCY_ActionListMenu actions;
  skills.ButtonOf("隱身")->OnLeftUp();
  EXPECT_EQ(skills.LastTest, 0) << "no fight field: not even the number is stored";
  actions.ChooseFighter(1);
  EXPECT_EQ(CurrentTestFighter, 0);
  // The sound buttons need no fight field, unlike the skill and fighter buttons tried just before.
  for (const char* name : {"砍重", "砍強", "劍氣"}) sounds.ButtonOf(name)->OnLeftUp();
  EXPECT_EQ(played, (std::vector<std::string>{"sound\\WB0002.ogg", "sound\\WB0003.ogg", "sound\\WB0020.ogg"}));

  FightField = std::make_unique<TFightField>(0, 0);
  skills.ButtonOf("隱身")->OnLeftUp();
  skills.ButtonOf("空")->OnLeftUp();
  EXPECT_EQ(scripts, (std::vector<int32_t>{11080, 50001}));
  // The number of the test is stored, not the script it plays; ScriptOf turns kLookTest into
  // 50001.
  EXPECT_EQ(skills.LastTest, TCY_SkillListMenu::kLookTest);
  EXPECT_EQ(TCY_SkillListMenu::ScriptOf(TCY_SkillListMenu::kLookTest), 50001);
  actions.ChooseFighter(21);
  EXPECT_EQ(CurrentTestFighter, 0) << "21 is no fighter slot";
  // Setting the text alone is not relied on: the test calls the change handler itself, which takes
  // the slot from the edit.
  actions.FighterEdit->SetText("2");
  actions.FighterEditChanged();
  EXPECT_EQ(CurrentTestFighter, 2);
  // The movement buttons set the fighter's movement kind; the fight's own special move stays.
  const std::pair<const char*, uint8_t> moves[] = {{"移", 1}, {"跳", 2}, {"無", 0}, {"瞬", 3}};
  // The unmoved MoveType shows that the buttons write MoveKind alone, and the zero TrailKind that
  // they start no afterimages.
  for (const auto& [button, kind] : moves) {
    actions.ButtonOf(button)->OnLeftUp();
    EXPECT_EQ(FightField->Fighter(2).MoveKind, kind) << button;
    EXPECT_EQ(FightField->Fighter(2).MoveType, 0) << button;
    EXPECT_EQ(FightField->Fighter(2).TrailKind, 0) << button;
  }
  actions.SetEffect(4);
  EXPECT_EQ(FightField->Fighter(2).EffectKind, 4);
  EXPECT_EQ(FightField->Fighter(2).TrailKind, 4) << "魂 starts the fighter's soul step";
  // This runs after SetEffect(4) on purpose: the trail is at 4 by then, so the 0 below shows that
  // the button clears it.
  actions.ButtonOf("震")->OnLeftUp();
  EXPECT_EQ(FightField->Fighter(2).TrailKind, 0) << "震 shakes without afterimages";
  EXPECT_EQ(FightField->Fighter(2).EffectKind, 2);
  FightField.reset();
  CurrentTestFighter = 0;
  WidgetHooks = {};
}

TEST_F(GmToolsTest, AQuestionInAFightHidesTheActingFightersCommandsUntilAnswered) {
  TAC_Question question;
  FightField = std::make_unique<TFightField>(0, 0);
  // Pending is set by hand. Paint takes it back only once it finds a fighter of kind 2, so a
  // question that arrives too early is tried again with the next Paint.
  question.Pending = true;
  question.Paint();
  EXPECT_EQ(FightField->HideActingCommands, 0) << "no fighter of role 2 speaks";
  EXPECT_TRUE(question.Pending);
  FightField->Fighter(3).Id = 5;
  FightField->Fighter(3).Kind = 2;
  question.Paint();
  EXPECT_EQ(FightField->HideActingCommands, 1);
  EXPECT_FALSE(question.Pending);
  // An acting fighter is chosen so that the reset to -1 by the answer can be seen.
  FightField->ActingIndex = 0;
  // The choice counts from 0 and the stored answer from 1, so choice 1 becomes 2. The answer also
  // shows the commands again.
  question.AnswerChosen(1);
  EXPECT_EQ(question.Answer, 2);
  EXPECT_EQ(FightField->HideActingCommands, 0);
  EXPECT_EQ(FightField->ActingIndex, -1);
  FightField.reset();
}

TEST_F(GmToolsTest, SkillTestPlaysTheScriptOrThePlainAttackOfAnExistingFighter) {
  FightField = std::make_unique<TFightField>(0, 0);
  FightManage = std::make_unique<TFightManage>();
  TAttack& attack = *FightField->Attacks[0];
  // The arguments are the attacker's slot, the target's slot and the script. The attacker's slot
  // must hold a fighter; the target only has to be a slot number, as slot 1 is still empty when it
  // is accepted below.
  FightManage->PlaySkillTest(0, 1, 11080);
  EXPECT_EQ(attack.Kind, 0) << "no fighter in slot 0";
  FightField->Fighter(0).Id = 1001;
  FightManage->PlaySkillTest(0, 1, 11080);
  EXPECT_EQ(attack.Kind, TAttack::kScript);
  EXPECT_EQ(attack.Target, 1);
  // 10003 leads to the plain attack and not to a script.
  FightManage->PlaySkillTest(0, 1, 10003);
  EXPECT_EQ(attack.Kind, TAttack::kPlainAttack);
  FightManage->PlaySkillTest(0, 21, 10003);
  // The earlier target 1 is still there, so a refused call leaves the attack as it was.
  EXPECT_EQ(attack.Target, 1) << "21 is no fighter slot";
  FightManage.reset();
  FightField.reset();
}

TEST_F(GmToolsTest, DebugFormBuildsTemplatesWithoutSending) {
  TDebugForm form;
  // The second field decides this case: 5 gives the field error and an empty payload, 4 is
  // accepted.
  form.edt = {"1", "5", "100", ""};
  form.SendCommand(1, 6);
  EXPECT_EQ(form.mmo1, std::vector<std::string>{B5("欄位錯誤")});
  EXPECT_TRUE(form.Payload.empty());
  form.edt[1] = "4";
  form.SendCommand(1, 6);
  // The command number comes first, then the fields in their own widths: 32 bits, one byte, 32
  // bits. The empty fourth field is not needed.
  EXPECT_EQ(form.Payload, std::string("\x06", 1) + Le32(1) + "\x04" + Le32(100));
  EXPECT_TRUE(sent.empty()) << "family 200 never leaves the client";
  form.edt = {"x", "1", "", ""};
  form.SendCommand(1, 4);
  // The payload of the previous command is gone too, so a failed click leaves nothing old behind.
  EXPECT_TRUE(form.Payload.empty()) << "a field that is no number ends the click";

  form.SendCommand(2, 1);
  EXPECT_TRUE(form.Payload.empty()) << "no NPC entered";
  form.NpcEdits[2] = "9001";
  // Unlike the fields above, a position that is no number does not end the command; 255 follows
  // the NPC id in the block.
  form.PositionEdits[2] = "x";
  form.grp1_edtL = "11";
  form.grp1_edtN = "7";
  form.SendCommand(2, 1);
  // One command byte and a block of 129. This is an ASSERT because the fixed offsets below need
  // the full length.
  ASSERT_EQ(form.Payload.size(), 130u);
  const std::string block = form.Payload.substr(1);
  EXPECT_EQ(block[41], 1);
  EXPECT_EQ(block.substr(42, 8), Le32(9001) + Le32(255));
  EXPECT_EQ(block[122], 0) << "level 11 is no boss level";
  EXPECT_EQ(block.substr(123, 2), Le16(7));

  Player->SetFlagBit(5, true);
  Player->RoleCountValues[3] = 12;
  // A leftover is put in to show that this command empties the payload; its result goes to the
  // memo.
  form.Payload = "old";
  form.SendCommand(1, 13);
  EXPECT_TRUE(form.Payload.empty());
  ASSERT_GE(form.mmo1.size(), 3u);
  // The flag set above is listed by its number, filled up to four digits.
  EXPECT_EQ(form.mmo1[2], "(0005),");
  EXPECT_EQ(form.mmo1.back(), B5("索引 : ") + "3  " + B5("數值 : ") + "12");
}

}  // namespace
