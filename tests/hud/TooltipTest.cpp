// The item and skill tooltips: sockets, strengthening, set and fight-soul blocks, the description
// box, placement and rebuilding; the skill lines that depend on the skill, the player and the
// place they are asked from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "characters/Player.h"
#include "hud/CL_PopSkillInfoForm.h"
#include "hud/Se_PopInfoForm.h"
#include "runtime/Big5Text.h"
#include "skills/SM_SkillBtn.h"
#include "skills/SkillSeams.h"
#include "tables/Calculator.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "tables/FSceneSet.h"
#include "tables/FSkill.h"
#include "tables/FSuit.h"
#include "tables/RD_FightSoulMgr.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "tables/TableRows2.h"
#include "widgets/MR_ImgListBox.h"
#include "widgets/Se_ItemImage.h"
#include "widgets/Se_Memo.h"
#include "widgets/WidgetFixture.h"
#include "widgets/se_SkillButton.h"

namespace {

using tables_test::PutText;
using tables_test::PutU16;
using tables_test::PutU32;
using tables_test::PutU8;

// Item ids are stored in icon records as two bytes. The ids 40000 and 4999 used further down are
// kept out of the tables on purpose, to stand for an unknown item and an unknown teacher.
constexpr uint16_t kGem = 31001, kSword = 31002, kSoul = 31003, kBox = 31004;
constexpr uint16_t kSingle = 21001, kPassive = 21002, kXiao = 20290, kCouple = 29001;
// Skills taught by the teacher kTeacher in kTown: one of the switched classes, one plain.
constexpr uint16_t kSwitched = 21003, kPlain = 21004, kTeacher = 4001, kTown = 1001;

// The name is built from the id, so a tooltip line that quotes another item can be checked by it,
// as in "I31004" for kBox.
std::string Item(uint16_t id, uint8_t cls, uint8_t sub) {
  std::string r = tables_test::Record(table_rows::kItem, id);
  PutU8(r, 21, cls);
  PutU8(r, 22, sub);
  PutText(r, 0, "I" + std::to_string(id));
  return r;
}

// As with items, the name carries the id: a required skill shows up as "S21001". A cast kind of 3
// with target 21 is what the tests use for a passive skill.
std::string Skill(uint16_t id, uint8_t maxLevel, uint16_t castKind, uint8_t target, uint16_t cost = 0) {
  std::string r = tables_test::Record(table_rows::kSkill, id);
  PutText(r, 0, "S" + std::to_string(id));
  PutU16(r, 24, cost);
  PutU16(r, 28, castKind);
  PutU8(r, 66, target);
  PutU8(r, 99, maxLevel);
  return r;
}

// The tables are built once from hand-written records, and each test gets a fresh Player and fresh
// tooltips. Tests build an icon or a button, hand it to a tooltip and look for whole lines, their
// colours or the position. Both tooltips keep what they show when asked again for the same thing,
// so tests hide them wherever a new build is wanted.
class TooltipTest : public widgets_test::WidgetTest {
 protected:
  static void SetUpTestSuite() {
    std::string gem = Item(kGem, 0, 0);
    // Attribute 28 is shown as 力量, and the value is stored with 100 added: 105 reads as +5 in the
    // socket text.
    PutU16(gem, 35, 28);
    PutU32(gem, 43, 105);
    std::string sword = Item(kSword, 1, 1);
    PutU8(sword, 53, 6);
    PutU16(sword, 33, 74);
    PutU32(sword, 39, 150);
    PutU16(sword, 96, 10);
    // Three strengthening bonuses, attributes in the words at 141, 143 and 145, values in the
    // double words at 147, 151 and 155. With 100 taken off, 103, 104 and 105 become the +3, +4 and
    // +5 of the strengthening test.
    for (int k = 0; k < 3; ++k) {
      PutU16(sword, size_t(141 + 2 * k), uint16_t(28 + k));
      PutU32(sword, size_t(147 + 4 * k), uint32_t(103 + k));
    }
    PutU16(sword, 139, 1);
    std::string soul = Item(kSoul, 77, 0);
    PutU32(soul, 127, 1);
    std::string box = Item(kBox, 38, 20);
    FItem = std::make_unique<TFItem>();
    FItem->LoadFromBytes(tables_test::WriteFile(table_rows::kItem, {gem, sword, soul, box}));
    // One set of 3 pieces named Tiger. Its first bonus needs 2 pieces and gives attribute 28 with
    // 110, which is +10. The second needs 2 pieces together with kBox and gives attribute 27 with
    // 95, which is -5.
    std::string set(49, '\0');
    PutU8(set, 0, 3);
    PutU8(set, 1, 2), PutU8(set, 2, 28), PutU16(set, 3, 110);
    PutU16(set, 13, kBox);
    PutU8(set, 15, 2);
    PutU8(set, 16, 27), PutU16(set, 17, 95);
    PutText(set, 28, "Tiger");
    FSuit = std::make_unique<TFSuit>();
    FSuit->LoadFromBytes(tables_test::WriteFile(table_rows::kSuit, {set}));
    // A leading 4-byte value of 1 is followed by one row of 32 bytes, so the offsets inside the
    // row are written as 4 plus the offset.
    std::string souls(4 + 32, '\0');
    PutU32(souls, 0, 1);
    PutU8(souls, 4 + 6, 1);
    RD_FightSoulMgr = std::make_unique<TRD_FightSoulMgr>();
    RD_FightSoulMgr->LoadSouls(souls);
    // This skill asks for everything the learning test checks: level 30 at 71, 50 love points at
    // 100, kSingle at level 1 and kPassive at level 2. It differs from the plain skill in byte 21
    // as well, 17 against 5, and that class decides whether a feature switch is asked.
    std::string switched = Skill(kSwitched, 5, 3, 21);
    PutU8(switched, 21, 17);
    PutU16(switched, 71, 30);
    PutU8(switched, 100, 50);
    PutU16(switched, 136, kSingle), PutU8(switched, 138, 1);
    PutU16(switched, 142, kPassive), PutU8(switched, 144, 2);
    std::string plain = Skill(kPlain, 5, 3, 21);
    PutU8(plain, 21, 5);
    PutU16(plain, 71, 10);
    FSkill = std::make_unique<TFSkill>();
    FSkill->LoadFromBytes(tables_test::WriteFile(
        table_rows::kSkill, {Skill(kSingle, 1, 1, 1), Skill(kPassive, 5, 3, 21), Skill(kXiao, 10, 2, 4),
                             Skill(kCouple, 5, 2, 4, 10), switched, plain}));
    std::string teacher = tables_test::Record(table_rows::kNpc, kTeacher);
    PutText(teacher, 0, "Master");
    FNpc = std::make_unique<TFNpc>();
    FNpc->LoadFromBytes(tables_test::WriteFile(table_rows::kNpc, {teacher}));
    std::string town = tables_test::Record(table_rows::kSceneSet, kTown);
    // The scene carries its own number in the record body besides the one given to Record. Its
    // name is the part in brackets after the teacher's.
    PutU16(town, 34, kTown);
    PutText(town, 13, "Town");
    FSceneSet = std::make_unique<TFSceneSet>();
    FSceneSet->LoadFromBytes(tables_test::WriteFile(table_rows::kSceneSet, {town}));
    Calculator = std::make_unique<TCalculator>();
  }
  static void TearDownTestSuite() {
    FSceneSet.reset();
    FNpc.reset();
    Calculator.reset();
    FSkill.reset();
    RD_FightSoulMgr.reset();
    FSuit.reset();
    FItem.reset();
  }
  void SetUp() override {
    WidgetTest::SetUp();
    // The placement tests calculate with these sizes, so they are fixed here and not taken from
    // whatever ran before.
    ScreenWidth = 1024;
    ScreenHeight = 768;
    Player = std::make_unique<TPlayer>();
    tip = std::make_unique<TSe_PopInfoForm>();
    skillTip = std::make_unique<TCL_PopSkillInfoForm>();
  }
  void TearDown() override {
    skillTip.reset();
    tip.reset();
    Player.reset();
    // Tests install lambdas here, one of which refers to local variables of its test. Putting back
    // empty hooks keeps a later test from calling into a finished one.
    PopSkillHooks = TPopSkillHooks{};
    SkillTreeHooks = TSkillTreeHooks{};
    WidgetTest::TearDown();
  }
  // An icon of the item at (x, y) with its record filled by Fill.
  std::unique_ptr<TSe_ItemImage> Icon(uint16_t id, int32_t x = 100, int32_t y = 100, uint8_t kind = 1) {
    auto icon = std::make_unique<TSe_ItemImage>(nullptr);
    icon->SetPosition(x, y);
    icon->SetSize(32, 32);
    icon->SlotKind = kind;
    // The id lies in the first two bytes, low byte first: 31002 is 0x791A, so the record starts
    // with 1A 79.
    icon->Record[0] = uint8_t(id);
    icon->Record[1] = uint8_t(id >> 8);
    return icon;
  }
  // Fills the three socket words at bytes 20 to 25, low byte first. A word of 0 means no socket, 1
  // an open socket without a gem, and an item id a socket holding that gem.
  static void Sockets(TSe_ItemImage& icon, uint16_t a, uint16_t b, uint16_t c) {
    const uint16_t words[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
      icon.Record[20 + 2 * k] = uint8_t(words[k]);
      icon.Record[21 + 2 * k] = uint8_t(words[k] >> 8);
    }
  }
  // Compares whole lines, so a line with anything added does not count. `colour` receives the
  // colour of the first match and is left as it was when there is none, which is why callers
  // assert the result before they read it.
  static bool Has(const TLH_StringList& lines, const std::string& utf8, uint32_t* colour = nullptr) {
    const std::string text = B5(utf8);
    for (int i = 0; i < lines.Count(); ++i) {
      if (lines[i] != text) continue;
      if (colour) *colour = lines.Colors[size_t(i)];
      return true;
    }
    return false;
  }
  // Searches for a piece of text, in the single lines as well as in MemoText. Unlike Has it does
  // not convert its argument, so Chinese text has to be passed through B5 by the caller.
  bool BoxHolds(const std::string& part) const {
    const auto& lines = tip->DescriptionBox->Lines;
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != l.npos; }) ||
           tip->DescriptionBox->MemoText.find(part) != std::string::npos;
  }

  std::unique_ptr<TSe_PopInfoForm> tip;
  std::unique_ptr<TCL_PopSkillInfoForm> skillTip;
};

TEST_F(TooltipTest, SocketsShowTheirGemsInOrder) {
  const struct {
    uint16_t a, b, c;
    int32_t count;
    bool firstHasGem;
  } cases[] = {{kGem, 1, 0, 2, true}, {0, kGem, 0, 1, true}, {1, 0, 0, 1, false}, {0, 0, 0, 0, false}};
  for (const auto& c : cases) {
    tip->Hide();
    auto icon = Icon(kSword);
    Sockets(*icon, c.a, c.b, c.c);
    tip->BuildItemInfo(icon.get());
    EXPECT_EQ(tip->SocketCount, c.count) << c.a << "," << c.b;
    if (c.count == 0) continue;
    EXPECT_EQ(tip->SocketIcons[0]->ItemId(), c.firstHasGem ? kGem : 0);
    EXPECT_EQ(tip->SocketTexts[0], c.firstHasGem ? "+5" + B5("力量") : "");
    if (c.count > 1) {
      EXPECT_TRUE(tip->SocketIcons[1]->Visible);
      EXPECT_EQ(tip->SocketIcons[1]->Picture, -1) << "an empty socket";
      EXPECT_EQ(tip->SocketTexts[1], "");
    }
    // The icon just past the last socket must be hidden, or a gem from an earlier item would still
    // be seen.
    EXPECT_FALSE(tip->SocketIcons[size_t(c.count)]->Visible);
  }
}

TEST_F(TooltipTest, StrengtheningMovesTheSocketsAndGreysWhatIsStillLocked) {
  auto plain = Icon(kSword);
  Sockets(*plain, 1, 0, 0);
  tip->BuildItemInfo(plain.get());
  // One tooltip serves both icons, so the plain measurements have to be copied before the second
  // build overwrites them.
  const int32_t plainHeight = tip->Height, plainSocketY = tip->SocketIcons[0]->Y;
  auto strong = Icon(kSword);
  Sockets(*strong, 1, 0, 0);
  // Byte 12 is the strengthening level. Level 6 has reached the bonus at 5, which is white, but
  // not those at 8 and 10, which stay grey.
  strong->Record[12] = 6;
  tip->BuildItemInfo(strong.get());
  EXPECT_EQ(tip->SocketIcons[0]->Y - plainSocketY, 18);
  EXPECT_EQ(tip->Height - plainHeight, 15);
  uint32_t colour = 0;
  ASSERT_TRUE(Has(tip->TitleLines, "強化+ 5:力量+3", &colour));
  EXPECT_EQ(colour, 0xFFFFFFu);
  ASSERT_TRUE(Has(tip->TitleLines, "強化+ 8:精神+4", &colour));
  EXPECT_EQ(colour, 0xC0C0C0u);
  ASSERT_TRUE(Has(tip->TitleLines, "強化+10:敏捷+5", &colour));
  EXPECT_EQ(colour, 0xC0C0C0u);
  EXPECT_TRUE(Has(tip->TitleLines, "裝備位置:武器"));
}

TEST_F(TooltipTest, SetAndSoulBlocks) {
  auto sword = Icon(kSword);
  tip->BuildItemInfo(sword.get());
  uint32_t colour = 0;
  EXPECT_TRUE(Has(tip->DetailLines, "[Tiger]套裝(1/3)"));
  ASSERT_TRUE(Has(tip->DetailLines, "2件:力量+10", &colour));
  EXPECT_EQ(colour, 0xC0C0C0u) << "two pieces needed, one worn";
  EXPECT_TRUE(Has(tip->DetailLines, "2件+I31004:智慧-5")) << "a bonus stored as 95";
  auto soul = Icon(kSoul);
  tip->BuildItemInfo(soul.get());
  EXPECT_TRUE(Has(tip->DetailLines, "等級:1/50"));
  EXPECT_TRUE(Has(tip->DetailLines, "戰魂抗性效果："));
  EXPECT_TRUE(Has(tip->DetailLines, "無")) << "no known resistance skill";
}

TEST_F(TooltipTest, TheBoxLeavesOutPreviewAndHintsForKind33) {
  auto bag = Icon(kBox, 100, 100, 1);
  tip->BuildItemInfo(bag.get());
  EXPECT_TRUE(BoxHolds("%CB"));
  EXPECT_TRUE(BoxHolds("%CD"));
  // The two icons have identical records and differ in SlotKind alone. Hiding in between makes the
  // second a new build, not the kept first one.
  tip->Hide();
  auto inert = Icon(kBox, 100, 100, 33);
  tip->BuildItemInfo(inert.get());
  EXPECT_FALSE(BoxHolds("%CB"));
  EXPECT_FALSE(BoxHolds("%CD"));
  EXPECT_TRUE(BoxHolds(B5("最大堆疊:0")));
}

TEST_F(TooltipTest, PlacementAndRebuilding) {
  auto nearRight = Icon(kSword, ScreenWidth - 40, 10);
  tip->BuildItemInfo(nearRight.get());
  // The icon starts at 1024 - 40 = 984 and leaves no room on its right, so the tooltip goes to its
  // left: 984 - 288 = 696. The top stays level with the icon.
  EXPECT_EQ(tip->X, ScreenWidth - 40 - 288);
  EXPECT_EQ(tip->Y, 10);
  tip->Hide();
  auto low = Icon(kSword, 100, ScreenHeight - 20);
  tip->BuildItemInfo(low.get());
  // With room on the right the tooltip begins where the icon ends, 100 + 32 = 132. The icon is
  // only 20 above the bottom edge, so the tooltip has to move up.
  EXPECT_EQ(tip->X, 132);
  EXPECT_LT(tip->Y, ScreenHeight - 20);
  // Placed afresh, this icon would put the tooltip at 432. Keeping the old position shows that the
  // record decides, not the icon object.
  auto twin = Icon(kSword, 400, 300);
  const int32_t x = tip->X, y = tip->Y;
  tip->BuildItemInfo(twin.get());
  EXPECT_EQ(tip->X, x) << "a byte-identical record stays where it is";
  EXPECT_EQ(tip->Y, y);
  auto unknown = Icon(40000);
  tip->BuildItemInfo(unknown.get());
  EXPECT_FALSE(tip->Visible) << "an item the table does not know hides the tooltip";
}

TEST_F(TooltipTest, SplitLinesKeepEveryPiece) {
  // "#13" ends a piece and empty pieces are dropped. The last case guards against reading too many
  // digits: "#132" is a break followed by the text "2", not a break numbered 132.
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {{"a#13b#13", {"a", "b"}},
               {"a#13b", {"a", "b"}},
               {"plain", {"plain"}},
               {"#13#13x", {"x"}},
               {"1#132#133#134#135", {"1", "2", "3", "4", "5"}}};
  for (const auto& c : cases) {
    // AddSplitLines appends, so the pieces of the case before must go first.
    tip->DetailLines.Clear();
    tip->AddSplitLines(c.text, 0xFF);
    EXPECT_EQ(tip->DetailLines.Lines, c.lines) << c.text;
  }
}

TEST_F(TooltipTest, SkillLinesDependOnTheSkillAndThePlayer) {
  Tse_SkillButton single, passive, xiao, couple;
  single.SetSkill(kSingle, 1);
  passive.SetSkill(kPassive, 2);
  xiao.SetSkill(kXiao, 3);
  couple.SetSkill(kCouple, 1);
  // The shortcut hint is wanted for skills in the skill book. Answering true for every button
  // leaves the cast kind as the reason why the passive skill lacks it.
  PopSkillHooks.InSkillBook = [](const Tse_SkillButton&) { return true; };
  skillTip->ShowPlayerSkill(&single);
  EXPECT_FALSE(Has(skillTip->Lines, "等級:1")) << "maximum level 1";
  EXPECT_TRUE(Has(skillTip->Lines, "點擊右鍵設定快捷列"));
  skillTip->ShowPlayerSkill(&passive);
  EXPECT_TRUE(Has(skillTip->Lines, "等級:2"));
  EXPECT_FALSE(Has(skillTip->Lines, "點擊右鍵設定快捷列")) << "a passive skill";
  skillTip->ShowPlayerSkill(&xiao);
  EXPECT_TRUE(Has(skillTip->Lines, "成功機率:0%"));
  EXPECT_TRUE(Has(skillTip->Lines, "(小喬在隨身武將隊伍時，增加範圍與100%消除狀態)"));
  // The marriage state changes only the word in front of the cost: state 2 gives 恩愛值 and state 1
  // gives 親密值. The 10 is the cost stored in the skill record.
  for (uint8_t state : {uint8_t(2), uint8_t(1)}) {
    Player->MarriedState = state;
    // The button is the same in both rounds and would keep its description, so the second state
    // would not be seen without hiding.
    skillTip->Hide();
    skillTip->ShowPlayerSkill(&couple);
    EXPECT_TRUE(Has(skillTip->Lines, state == 2 ? "恩愛值:10" : "親密值:10")) << int(state);
  }
  Player->MarriedState = 2;
  const int lines = skillTip->Lines.Count();
  // The button now holds another skill, yet the line count must stay, since the tooltip goes by
  // the button it was last shown for.
  couple.SetSkill(kXiao, 1);
  skillTip->ShowPlayerSkill(&couple);
  EXPECT_EQ(skillTip->Lines.Count(), lines) << "the same button keeps its description";
}

TEST_F(TooltipTest, LearningIconsAddTheTeacherTheNeedsAndWhetherTheWayIsOpen) {
  constexpr uint32_t learning = 0xFFF551, red = 0xFF, hint = 0xFF7BFF, grey = 0xC0C0C0;
  using Lines = std::vector<std::pair<std::string, uint32_t>>;
  // These values meet some needs of the switched skill and miss others. Level 20 is below 30 and
  // turns red, while 60 love points cover the 50 asked. kSingle has its level 1, but kPassive has
  // 1 of 2 and turns red.
  Player->Level = 20;
  Player->MarriedState = 2;
  Player->LovePoints = 60;
  Player->Skills[1] = {kSingle, 1, 0};
  Player->Skills[2] = {kPassive, 1, 0};  // below the level asked
  bool open = true;
  // Only byte 2 can be on, so asking for the wrong switch would read as closed and fail the first
  // case.
  SkillTreeHooks.FeatureOn = [&](int byte) { return byte == 2 && open; };
  const Lines needs = {{"學習等級:30", red},
                       {"恩愛值限制:50", learning},
                       {"前置技能:S21001(LV 1)", learning},
                       {"前置技能:S21002(LV 2)", red}};
  // Takes the head by value and appends to that copy, so `needs` can be shared by several cases.
  const auto with = [](Lines head, const Lines& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // For the switched class the last line follows the switch, the offer to walk there or a grey
  // notice. For the plain class the switch plays no part and the offer depends on a town being
  // given. An unknown teacher drops both the teacher line and the last line, and the needs remain.
  const struct {
    const char* name;
    uint16_t skill, teacher, town;
    bool open;
    Lines want;
  } cases[] = {
      {"switch on", kSwitched, kTeacher, kTown, true,
       with({{"師承:Master (Town)", learning}}, with(needs, {{"點擊左鍵自動前往NPC處學習技能", hint}}))},
      {"switch off", kSwitched, kTeacher, 0, false,
       with({{"師承:Master", learning}}, with(needs, {{"暫未開放", grey}}))},
      {"plain class with a way",
       kPlain,
       kTeacher,
       kTown,
       false,
       {{"師承:Master (Town)", learning},
        {"學習等級:10", learning},
        {"點擊左鍵自動前往NPC處學習技能", hint}}},
      {"plain class without a way",
       kPlain,
       kTeacher,
       0,
       true,
       {{"師承:Master", learning}, {"學習等級:10", learning}}},
      {"teacher not in the table", kSwitched, 4999, kTown, true, needs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open = c.open;
    // A plain button of the same skill and level gives the number of common lines. What the
    // learning icon shows beyond that count is its own part, and this is compared in order and
    // with colours.
    Tse_SkillButton plainIcon;
    plainIcon.SetSkill(c.skill, 0);
    skillTip->ShowPlayerSkill(&plainIcon);
    const int base = skillTip->Lines.Count();
    TSM_SkRegressBtn icon;
    icon.SetSkill(c.skill, 0);
    icon.TeacherNpc = c.teacher;
    icon.TeacherMap = c.town;
    skillTip->ShowPlayerSkill(&icon);
    Lines got;
    for (int i = base; i < skillTip->Lines.Count(); ++i)
      got.emplace_back(skillTip->Lines[i], skillTip->Lines.Colors[size_t(i)]);
    Lines want;
    for (const auto& [text, colour] : c.want) want.emplace_back(B5(text), colour);
    EXPECT_EQ(got, want);
    // Both buttons end with this round, so the tooltip must not stay built for one of them.
    skillTip->Hide();
  }
}

TEST_F(TooltipTest, ListLinesUseTheirOwnVariantAndStayOnScreen) {
  TMR_ImgListBox list(nullptr);
  // The list begins 30 before the right edge, too close for a tooltip beside it, so the tooltip
  // has to be pushed back until it ends at ScreenWidth.
  list.SetPosition(ScreenWidth - 30, 100);
  list.SetSize(30, 200);
  list.AddSkillLine("x", "", -1, -1, 1, kXiao, 3);
  list.HoverRow = 0;
  skillTip->ShowListSkill(&list);
  ASSERT_TRUE(skillTip->Visible);
  // The same skill does show this line when asked from a player's button, so its absence marks the
  // list's own variant.
  EXPECT_FALSE(Has(skillTip->Lines, "成功機率:0%"));
  EXPECT_TRUE(Has(skillTip->Lines, "(小喬在隨身武將隊伍時，增加範圍與100%消除狀態)"));
  EXPECT_EQ(skillTip->X + skillTip->Width, ScreenWidth) << "flush with the right edge";
  // Row 0 is hovered, and the tooltip starts one row height below the top of the list.
  EXPECT_EQ(skillTip->Y, 100 + list.RowHeight);
}

}  // namespace
