/*
 * Drives the part of a fight round in which the player and his general choose their commands. A
 * test starts a fight with a server message, opens the round with message 52, chooses a skill or
 * item for the acting fighter and confirms it on a target; the packet, the next acting fighter and
 * the message boxes show what came of it. The fixture shares the skill, status and item tables
 * across the suite and rebuilds connection, player and field for each test. Later tests cover who
 * may act, the countdown, automatic attacks, the overlays and the list of fighters.
 */
#include <algorithm>

#include "FightFixture.h"
#include "characters/PlayerSeams.h"
#include "hud/SM_SysTemBar.h"
#include "minigames/CL_FightList.h"
#include "net/CatalogueFixture.h"
#include "runtime/Big5Text.h"
#include "tables/CalcFixture.h"
#include "tables/FItem.h"
#include "tables/FSkill.h"
#include "tables/FStatusSkill.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_Button.h"

namespace fight_test {
namespace {

// Skills: the plain commands, one aimed at enemies (target kind 1), one at allies (4), a bow skill
// (weapon kind 7), a self-only item skill (target kind 21); statuses that seal (kind 115), stun (3).
constexpr uint16_t kEnemySkill = 700, kAllySkill = 701, kBowSkill = 702, kSelfSkill = 703;
constexpr uint16_t kSeal = 710, kStun = 711;
constexpr uint16_t kBow = 900;

// Byte 66 of a skill record is the target kind and byte 26 the weapon kind; 0 there means no
// weapon is asked for.
std::string SkillRecord(uint16_t id, uint8_t target, uint8_t weapon = 0) {
  std::string r = calc_test::Skill{.id = id, .maxLevel = 10}.Record();
  tables_test::PutU8(r, 66, target);
  tables_test::PutU8(r, 26, weapon);
  return r;
}
// Byte 2 of a status record is its kind, the value that makes a skill a seal or a stun.
std::string StatusRecord(uint16_t id, uint8_t kind) {
  std::string r = tables_test::Record(table_rows::kStatusSkill, id);
  tables_test::PutU8(r, 2, kind);
  return r;
}

class CommandPhaseTest : public FightTest {
 protected:
  // The status table is built on a pointer to the skill table, so the skills come first here and
  // go last in the teardown. Id 999 is left out of the skills on purpose: a test needs one that is
  // not in the table.
  static void SetUpTestSuite() {
    FSkill = std::make_unique<TFSkill>();
    FSkill->LoadFromBytes(tables_test::WriteFile(
        table_rows::kSkill,
        {SkillRecord(10000, 1), SkillRecord(10001, 1), SkillRecord(10002, 21), SkillRecord(10003, 21),
         SkillRecord(kEnemySkill, 1), SkillRecord(kAllySkill, 4), SkillRecord(kBowSkill, 1, 7),
         SkillRecord(kSelfSkill, 21), SkillRecord(kSeal, 0), SkillRecord(kStun, 0)}));
    FStatusSkill = std::make_unique<TFStatusSkill>(FSkill.get());
    FStatusSkill->LoadFromBytes(
        tables_test::WriteFile(table_rows::kStatusSkill, {StatusRecord(kSeal, 115), StatusRecord(kStun, 3)}));
    std::string bow = tables_test::Record(table_rows::kItem, kBow);
    tables_test::PutU8(bow, 21, 1);
    tables_test::PutU8(bow, 22, 2);
    FItem = std::make_unique<TFItem>();
    FItem->LoadFromBytes(tables_test::WriteFile(table_rows::kItem, {bow}));
  }
  static void TearDownTestSuite() {
    FItem.reset();
    FStatusSkill.reset();
    FSkill.reset();
  }
  void SetUp() override {
    FightTest::SetUp();
    // The source is a member of this fixture, so the teardown must uninstall it before the fixture
    // goes away.
    rtl::InstallRandomSource(&random);
    SendGate = 1;
    FConnect = std::make_unique<TFConnect>();
    // Outgoing payloads are kept as hex text and go no further, which lets tests compare whole
    // packets.
    FConnect->SendQueue = [this](const std::string& payload) { sent.push_back(HexOf(payload)); };
    fight_seams::Shell.PlayEffect = [this](const std::string& f) { sounds.push_back(f); };
    fight_seams::Hud.SlideFightPanel = [this](uint8_t on) { panel.push_back(on); };
    MouseInfo = std::make_unique<TMouseInfo>();
    Player->SP = 100;
    Player->SetGeneral(1, 5001);
    Player->FightingGeneralSlot = 1;
    Player->GeneralCarryLimit = 4;
    Player->General(1)->Id = 5001;
    Player->General(1)->Present = 1;
    Player->General(1)->SP = 100;
  }
  void TearDown() override {
    MouseInfo.reset();
    FConnect.reset();
    SendGate = 0;
    rtl::InstallRandomSource(nullptr);
    FightTest::TearDown();
  }
  // The player on (3, 2), his general on (2, 2) unless left out, two enemies on (0, 2) and (1, 1).
  void StartWith(bool general = true) {
    std::vector<Rec> recs = {{1, 2, kOwnId, 0, 0, 3, 2}, {1, 6, 3001, 0, 0, 0, 2}, {1, 6, 3002, 0, 0, 1, 1}};
    if (general) recs.push_back({1, 4, 5001, 0, kOwnId, 2, 2});
    Send(StartMessage(101, recs));
    // Ownership is set by hand: cleared everywhere, then given to slot 0, the player's figure, and
    // to the general if he is there. Those are the fighters that get a turn.
    for (int s = 0; s < TFightField::kSlots; ++s) FightField->Fighter(s).OwnerId = 0;
    FightField->Fighter(0).OwnerId = kOwnId;
    if (general) FightField->Fighter(Slot(2, 2)).OwnerId = kOwnId;
    // Starting the fight may send packets of its own; dropping them lets tests count from zero.
    sent.clear();
  }
  // Message 52 with a single byte 1 opens the command phase.
  void Round() { connect.RevMsg(52, std::string(1, char(1))); }
  // Slots and places are numbered apart, so tests name a fighter by column and row and look up his
  // slot.
  int Slot(int c, int r) const { return FightField->FighterAt(c, r); }
  // The call is made on the target; the command itself comes from whichever fighter is acting.
  void Click(int c, int r) { FightField->Fighter(Slot(c, r)).ConfirmActionTarget(); }
  // Needs an acting fighter, since ActingFighter() is dereferenced without a check.
  TFightHum& Acting() { return *FightField->ActingFighter(); }

  HalfRandom random;
  std::vector<std::string> sent, sounds;
  std::vector<uint8_t> panel;
};

TEST_F(CommandPhaseTest, ConfirmedCommandsGoOutAsTenBytes) {
  // The packet is 50 (0x32), the way the skill is named, the actor's column and row, the target's
  // column and row, then a 16-bit value with its low byte first. Plain commands use 3 and the
  // skill id: 10000 is 0x2710, sent as 10 27. A learned skill uses 1 and its slot, 5, and a bonus
  // skill uses 4 and the 9 from its entry.
  const struct {
    const char* name;
    uint16_t skill;
    int skillSlot, bonusEntry;
    const char* bytes;  // empty: nothing sent
  } cases[] = {
      {"plain attack", 10000, 0, 0, "32 03 03 02 00 02 10 27 40 80"},
      {"capture by the player", 10001, 0, 0, "32 03 03 02 00 02 11 27 40 80"},
      {"learned skill by its slot", kEnemySkill, 5, 0, "32 01 03 02 00 02 05 00 40 80"},
      {"bonus skill by its fourth byte", kEnemySkill, 0, 2, "32 04 03 02 00 02 09 00 40 80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartWith();
    // The player outlives the single case, so a skill left from the case before could be found
    // first and change how the next one is sent.
    Player->Skills = {};
    Player->BonusSkills = {};
    if (c.skillSlot) Player->Skills[size_t(c.skillSlot)] = {kEnemySkill, 3};
    if (c.bonusEntry) Player->BonusSkills[1] = {kEnemySkill, 2, 9};
    Round();
    ASSERT_EQ(FightField->ActingIndex, 0);
    FightField->ChooseSkill(c.skill);
    EXPECT_EQ(Acting().ChosenSkill, c.skill);
    Click(0, 2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], c.bytes);
    // The general acts next, with plain attack preset.
    EXPECT_EQ(FightField->ActingIndex, Slot(2, 2));
    EXPECT_EQ(Acting().ChosenSkill, 10000);
    EXPECT_EQ(sounds.back(), "sound\\WA0018.ogg");
  }
}

TEST_F(CommandPhaseTest, AnItemGoesAsFiftyTwoAndASkillWithoutSlotsPassesTheTurnSilently) {
  StartWith();
  Player->Skills[5] = {kEnemySkill, 3};
  Round();
  // Setting the field directly passes by ChooseSkill, so no slot is looked up. With nothing to
  // name the skill by, no packet goes out, yet the turn still moves on to the general.
  Acting().ChosenSkill = kEnemySkill;  // chosen by a window without either slot
  Click(0, 2);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(FightField->ActingIndex, Slot(2, 2));
  // The item id 900 is 0x0384, sent as 84 03 after the sub-command 2. Actor and target are both
  // the general, so 02 02 appears twice.
  FightField->ChooseItem(kBow);
  Acting().Kind = kKindGeneral;
  Click(2, 2);  // the general on himself
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "32 02 02 02 02 02 84 03 40 80");  // the general on (2, 2)
}

TEST_F(CommandPhaseTest, ChoicesAndTheirRefusals) {
  StartWith();
  Round();
  // Runs one choice and returns the last message it showed, or an empty string if it stayed
  // silent.
  const auto boxFor = [&](auto&& choose) {
    Box().shown.clear();
    choose();
    return Box().shown.empty() ? std::string() : Box().shown.back();
  };
  // An unlearned skill keeps plain attack and its cursor.
  EXPECT_EQ(boxFor([&] { FightField->ChooseSkill(kEnemySkill); }), B5("無學此特技"));
  EXPECT_EQ(Acting().ChosenSkill, 10000);
  EXPECT_EQ(MouseInfo->GameCursor, 6);
  // A bow skill with the bow at durability 0.
  Player->Skills[3] = {kBowSkill, 1};
  Player->Equip[6].Record = {};
  // The record begins with the item id, low byte first: 900 is stored as 0x84, 0x03.
  Player->Equip[6].Record[0] = kBow & 0xFF;
  Player->Equip[6].Record[1] = kBow >> 8;
  EXPECT_EQ(boxFor([&] { FightField->ChooseSkill(kBowSkill); }), B5("您的弓壞掉了"));
  // Nothing but the durability changes between the two attempts, so it alone turns the refusal
  // into a choice.
  Player->Equip[6].Record[5] = 10;
  EXPECT_EQ(boxFor([&] { FightField->ChooseSkill(kBowSkill); }), "");
  EXPECT_EQ(Acting().ChosenSkill, kBowSkill);
  EXPECT_EQ(MouseInfo->GameCursor, 7);
  // A seal (status kind 115) turns every skill into defence without a word.
  Acting().FaintStatus->SetFaint(kSeal, 1, 2);
  EXPECT_EQ(boxFor([&] { FightField->ChooseSkill(kBowSkill); }), "");
  EXPECT_EQ(Acting().ChosenSkill, 10002);
  // Without this the seal would go on turning later choices into defence.
  Acting().FaintStatus->Clear();
  // Inspect leaves the command alone.
  FightField->ChooseSkill(11002);
  // Inspecting is a mode of its own and not a command; the next ordinary choice switches it off.
  EXPECT_EQ(FightManage->InspectMode, 1);
  EXPECT_EQ(MouseInfo->GameCursor, 3);
  FightField->ChooseSkill(10000);
  EXPECT_EQ(FightManage->InspectMode, 0);
}

// The player on (3, 2) is the one acting, so the self-only skill passes on his own place and is
// refused on his general. The check is called on the target and only answers yes or no.
TEST_F(CommandPhaseTest, SkillTargetsByKindAndSide) {
  StartWith();
  Round();
  const struct {
    uint16_t skill;
    int column, row;
    const char* text;  // null: allowed
  } cases[] = {
      {kEnemySkill, 0, 2, nullptr},
      {kEnemySkill, 2, 2, "不可對我方進行攻擊"},
      {kAllySkill, 0, 2, "不可對敵方施展"},
      {kAllySkill, 2, 2, nullptr},
      {kSelfSkill, 2, 2, "該技能只能對自己施放"},
      {kSelfSkill, 3, 2, nullptr},
      {0, 0, 2, ""},
      {999, 0, 2, ""},  // not in the table: refused without a word
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.skill << " on " << c.column << "," << c.row);
    Box().shown.clear();
    const bool ok = FightField->Fighter(Slot(c.column, c.row)).CheckSkillTarget(c.skill);
    EXPECT_EQ(ok, c.text == nullptr);
    // A null text means the target is allowed, an empty one that it is refused without a message,
    // and other text is the message expected.
    if (c.text && *c.text) {
      ASSERT_EQ(Box().shown.size(), 1u);
      EXPECT_EQ(Box().shown[0], B5(c.text));
    } else {
      EXPECT_TRUE(Box().shown.empty());
    }
  }
}

TEST_F(CommandPhaseTest, AFallenEnemyTakesNoBlowAndTheActorChoosesAgain) {
  for (const uint16_t skill : {uint16_t{10000}, uint16_t{10001}, kEnemySkill}) {
    SCOPED_TRACE(skill);
    StartWith();
    Player->Skills[5] = {kEnemySkill, 3};
    // The enemy falls before the round opens, but the field still finds him on his place, so the
    // click reaches a fighter with no HP.
    FightField->Fighter(Slot(0, 2)).HP = 0;
    Round();
    FightField->ChooseSkill(skill);
    if (skill == kEnemySkill) Acting().SkillSlot = 5;
    Click(0, 2);
    EXPECT_TRUE(sent.empty());
    // The refusal must not use up the turn: the same fighter keeps acting with the same skill, and
    // the second click below goes out as usual.
    EXPECT_EQ(FightField->ActingIndex, 0);
    EXPECT_EQ(Acting().ChosenSkill, skill);
    Click(1, 1);  // the enemy still standing
    EXPECT_EQ(sent.size(), 1u);
  }
}

TEST_F(CommandPhaseTest, ACaptureNeedsRoomForAnotherGeneral) {
  StartWith();
  Player->GeneralCarryLimit = Player->GeneralCount;  // every place taken
  Round();
  ASSERT_EQ(FightField->ActingIndex, 0);
  FightField->ChooseSkill(10001);
  // Cleared after the choice, so the message found below comes from confirming the target.
  // Choosing the capture is not where the missing room is reported.
  Box().shown.clear();
  Click(0, 2);
  EXPECT_TRUE(sent.empty());
  ASSERT_FALSE(Box().shown.empty());
  EXPECT_EQ(Box().shown.back(), B5("身上已無武將空間"));
}

TEST_F(CommandPhaseTest, AGeneralCannotCapture) {
  StartWith();
  Round();
  Click(0, 2);  // the player attacks; the general acts
  ASSERT_EQ(FightField->ActingIndex, Slot(2, 2));
  FightField->ChooseSkill(10001);
  Box().shown.clear();
  // The player's own attack has already been sent; it is removed so that the general's refused
  // capture can be seen to send nothing.
  sent.clear();
  Click(0, 2);
  EXPECT_TRUE(sent.empty());
  ASSERT_FALSE(Box().shown.empty());
  EXPECT_EQ(Box().shown.back(), B5("玩家才能捕捉武將"));
}

TEST_F(CommandPhaseTest, WhoActsWhenARoundBegins) {
  // The own figure dead: the general acts first.
  StartWith();
  FightField->Fighter(0).HP = 0;
  Round();
  EXPECT_EQ(FightField->ActingIndex, Slot(2, 2));
  EXPECT_EQ(FightField->Countdown, 20);
  // Slot 1 serves as the witness for counted rounds: it reads 1 here and must still read 1 after
  // the next round, in which nobody can act.
  EXPECT_EQ(FightField->Fighter(1).RoundsFought, 1);

  // A stunned general never acts; with nobody else the panel closes and no round is counted.
  FightField->Fighter(Slot(2, 2)).Status1->SkillId = kStun;
  FightField->Fighter(Slot(2, 2)).Status1->RoundsLeft = 1;
  panel.clear();
  // 255 is the resting value of the countdown. Set by hand, it shows that a round without an actor
  // leaves the countdown alone instead of starting it at 20.
  FightField->Countdown = 255;
  Round();
  EXPECT_EQ(FightField->ActingIndex, -1);
  EXPECT_EQ(FightField->Countdown, 255);
  EXPECT_EQ(FightField->Fighter(1).RoundsFought, 1);
  ASSERT_FALSE(panel.empty());
  EXPECT_EQ(panel.back(), 0);

  // Fight kinds 2 and 7 run the countdown with nobody acting.
  FightField->Fighter(0).HP = 100;
  // The player is alive again by now, so it is the fight kind that keeps him from acting. The
  // countdown starts at 20 all the same.
  FightField->FightKind = 7;
  Round();
  EXPECT_EQ(FightField->ActingIndex, -1);
  EXPECT_EQ(FightField->Countdown, 20);
}

TEST_F(CommandPhaseTest, TheCountdownTicksFromNineAndClearsTheActorPastZero) {
  StartWith(false);
  Round();
  ASSERT_EQ(FightField->ActingIndex, 0);
  // The round starts at 20, so 21 steps of one second carry the countdown past zero. The steps
  // that reach 19 down to 10 are silent, those that reach 9 down to 0 make the ten sounds, and the
  // last one clears the actor and puts the countdown back to 255.
  for (int second = 19; second >= -1; --second) {
    ticks += 1000;
    FightField->TickCountdown();
  }
  std::vector<std::string> ticksHeard(sounds.begin(), sounds.end());
  EXPECT_EQ(ticksHeard.size(), 10u);
  EXPECT_EQ(FightField->Countdown, 255);
  EXPECT_EQ(FightField->ActingIndex, -1);
}

TEST_F(CommandPhaseTest, TheBarsChoiceAndAPillTakenMidRoundReachTheActingFighter) {
  StartWith();
  Round();
  // The system bar's defend button: the choice, confirmed on the acting fighter itself.
  SysTemBarHooks.ChooseSkill(10002);
  SysTemBarHooks.ConfirmActingTarget();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "32 03 03 02 03 02 12 27 40 80");
  ASSERT_EQ(FightField->ActingIndex, Slot(2, 2));
  // An auto-attack pill taken now attacks the first living enemy for the general.
  Player->AutoPillKind = 1;
  Player->AutoPillCount = 1;
  // The player has already given his command, so the pill acts at once for the general who is
  // still waiting. After his attack nobody is left to choose and the acting index falls to -1.
  player_seams::FrameHooks.ApplyPillToWaiting();
  EXPECT_EQ(FightField->AutoAttack, 1);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].substr(0, 6), "32 03 ");
  EXPECT_EQ(FightField->ActingIndex, -1);
}

TEST_F(CommandPhaseTest, ThePillsAttackOnlyALivingEnemy) {
  const struct {
    const char* name;
    bool firstAlive, secondAlive;
    uint8_t mode;
    const char* target;  // the target's column and row; empty: nothing sent
  } cases[] = {{"first of two", true, true, 1, "00 02"},
               {"second of two", true, true, 2, "01 01"},
               {"the last found when fewer", true, false, 2, "00 02"},
               {"no living enemy", false, false, 1, ""},
               {"no living enemy, mode 2", false, false, 2, ""}};
  for (const auto& c : cases) {
    StartWith(false);
    FightField->AutoAttack = 1;
    Player->AutoPillKind = c.mode;
    Player->AutoPillCount = 1;
    // HP is set before the round opens because the automatic attack is made while it opens,
    // without a click.
    FightField->Fighter(Slot(0, 2)).HP = c.firstAlive ? 50 : 0;
    FightField->Fighter(Slot(1, 1)).HP = c.secondAlive ? 50 : 0;
    Box().shown.clear();
    Round();
    if (*c.target == 0) {
      EXPECT_TRUE(sent.empty()) << c.name;
      // With no target the turn is kept, so the player can still choose by hand. Staying silent
      // matters because the attempt can be repeated, and a message each time would pile up.
      EXPECT_EQ(FightField->ActingIndex, 0) << c.name << ": the player still chooses";
      EXPECT_TRUE(Box().shown.empty()) << c.name << ": no refusal for each pass";
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << c.name;
    // Twenty characters are the first seven bytes: command, actor, target and the low byte of
    // 10000, 0x10.
    EXPECT_EQ(sent[0].substr(0, 20), std::string("32 03 03 02 ") + c.target + " 10") << c.name;
  }
}

TEST_F(CommandPhaseTest, TheIndicatorStandsOverTheActingFighterAndMarksOverThoseStillThinking) {
  StartWith();
  std::vector<std::string> pieces;
  // Each piece drawn is noted as picture@x,y/top, where top is the row in the picture at which the
  // frame starts.
  character_seams::DrawHooks.Piece = [&](int32_t pic, int32_t x, int32_t y, int32_t, int32_t top, int32_t,
                                         int32_t) {
    pieces.push_back(std::to_string(pic) + "@" + std::to_string(x) + "," + std::to_string(y) + "/" +
                     std::to_string(top));
  };
  TFightField& field = *FightField;
  field.IndicatorPicture = 1, field.IndicatorWidth = 24, field.IndicatorFrameHeight = 20;
  field.MarkPicture = 2, field.MarkWidth = 30, field.MarkFrameHeight = 12;
  Round();
  TFightHum& own = FightField->Fighter(0);
  own.ScreenX = 500, own.ScreenY = 400, own.FigureHeight = 100;
  TFightHum& enemy = FightField->Fighter(Slot(0, 2));
  enemy.ScreenX = 200, enemy.ScreenY = 150, enemy.FigureHeight = 100;  // its head above 80
  field.IndicatorFrame = 2;
  field.ShowMarks = 0;
  field.DrawOverlays();
  // x − width / 2 + 2, (y − figure height) − height / 2 − 30, frame 2.
  EXPECT_EQ(pieces, std::vector<std::string>{"1@490,260/40"});
  pieces.clear();
  field.ShowMarks = 1;
  field.MarkFrame = 3;
  // With everyone ready first, only the two fighters reset below can get a mark; the enemy checks
  // that a ready fighter gets none.
  for (int s = 0; s < TFightField::kSlots; ++s) FightField->Fighter(s).Ready = 1;
  own.Ready = 0;
  FightField->Fighter(Slot(2, 2)).Ready = 0;  // the general, who is a kind-4 fighter too
  FightField->Fighter(Slot(2, 2)).ScreenX = 600, FightField->Fighter(Slot(2, 2)).ScreenY = 120;
  FightField->Fighter(Slot(2, 2)).FigureHeight = 60;
  field.ActingIndex = -1;
  field.DrawOverlays();
  // Both marks stand 5 to the right of the fighter's x, and frame 3 of height 12 starts at 36. The
  // player's head is at 400 - 100 = 300 and his mark is drawn there. The general's head is at 120
  // - 60 = 60, close to the top edge, and his mark is drawn lower, at 90.
  EXPECT_EQ(pieces, (std::vector<std::string>{"2@505,300/36", "2@605,90/36"}));
  // Watching: no indicator; a fighter that waits for the round gets no mark.
  pieces.clear();
  own.WaitingForRound = 1;
  // An actor is set again on purpose, so the missing indicator is due to watching and not to an
  // empty turn.
  field.ActingIndex = 0;
  Player->InFight = 4;
  field.DrawOverlays();
  EXPECT_EQ(pieces, std::vector<std::string>{"2@605,90/36"});
  // The hook refers to a local list, so it must be removed before the test returns.
  character_seams::DrawHooks = {};
}

TEST_F(CommandPhaseTest, WhileAQuestionSpeaksTheActingFighterShowsNoCommands) {
  StartWith(false);
  int indicators = 0;
  character_seams::DrawHooks.Piece = [&](int32_t pic, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    // Counts only the indicator's picture; other pieces drawn by the overlays do not matter here.
    indicators += pic == 1;
  };
  FightField->IndicatorPicture = 1, FightField->IndicatorWidth = 24, FightField->IndicatorFrameHeight = 20;
  FightField->HideActingCommands = 1;
  panel.clear();
  Round();
  // The turn itself is given as usual; only its indicator and its panel are held back.
  ASSERT_EQ(FightField->ActingIndex, 0);
  FightField->DrawOverlays();
  EXPECT_EQ(indicators, 0);
  EXPECT_EQ(std::count(panel.begin(), panel.end(), 1), 0) << "the command panel stays closed";
  FightField->HideActingCommands = 0;
  // Opening the choice again is what slides the panel out once the flag is down.
  FightField->BeginActingChoice();
  FightField->DrawOverlays();
  EXPECT_EQ(indicators, 1);
  ASSERT_FALSE(panel.empty());
  EXPECT_EQ(panel.back(), 1);
  character_seams::DrawHooks = {};
}

TEST_F(CommandPhaseTest, TheFightListShowsTheOccupiedPlacesAndPicksTheirFighters) {
  // Three enemies on the red side, the player and his general on the blue side.
  Send(StartMessage(101, {{1, 2, kOwnId, 0, 0, 3, 2},
                          {1, 4, 5001, 0, kOwnId, 2, 2},
                          {1, 6, 3001, 0, 0, 0, 2},
                          {1, 6, 3002, 0, 0, 1, 1},
                          {1, 6, 3003, 0, 0, 0, 4}}));
  for (int s = 0; s < TFightField::kSlots; ++s) FightField->Fighter(s).OwnerId = 0;
  FightField->Fighter(0).OwnerId = kOwnId;
  FightField->Fighter(Slot(2, 2)).OwnerId = kOwnId;
  FightField->Fighter(Slot(0, 2)).Name = "Wolf";
  FightField->Fighter(Slot(1, 1)).Name = "Bear";
  sent.clear();
  TCL_FightList list;
  list.Show();
  // Button n stands for group (n - 1) div 5, place (n - 1) mod 5.
  std::vector<int32_t> shown;
  // Tags count from 1 and the group is the column, the place the row. The wolf on (0, 2) is 0 * 5
  // + 2 + 1 = 3, the bear on (1, 1) is 7, the general on (2, 2) is 13 and the player on (3, 2) is
  // 18.
  for (TSe_Button* b : list.Buttons)
    if (b->Visible) shown.push_back(b->Tag);
  EXPECT_EQ(shown, (std::vector<int32_t>{3, 5, 7, 13, 18}));
  EXPECT_EQ(list.Buttons[2]->GetHintText(), "Wolf");
  EXPECT_EQ(list.Buttons[6]->GetHintText(), "Bear");
  // Both positions come to 121: buttons 3 and 18 stand for place 2 of their groups, and the same
  // place lines up across the two sides.
  EXPECT_EQ(list.Buttons[2]->X, 241 - 40 * 3);
  EXPECT_EQ(list.Buttons[17]->X, 841 - 40 * 18);

  Round();
  FightField->ChooseSkill(10000);
  // Only the place is emptied; the fighter's slot keeps its data. The list must go by the place,
  // or button 7 would still send an attack.
  FightField->Places[1][1].OccupantId = 0;  // the bear has just left its place
  list.PickFighter(7);
  // Button 21 works out to group 4, place 0, past the columns 0 to 3 used in this fight, and is
  // ignored.
  list.PickFighter(21);
  EXPECT_TRUE(sent.empty());
  list.PickFighter(3);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "32 03 03 02 00 02 10 27 40 80") << "as a click on the wolf";

  // The list can outlive the fight. Refreshing it without a field must hide it and clear the
  // names, since they belong to fighters that no longer exist.
  FightField.reset();
  list.Refresh();
  EXPECT_FALSE(list.Visible);
  for (TSe_Button* b : list.Buttons) {
    EXPECT_FALSE(b->Visible);
    EXPECT_EQ(b->GetHintText(), "");
  }
}

}  // namespace
}  // namespace fight_test
