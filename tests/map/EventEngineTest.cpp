// The event engine between a block, fake figures and the request builder: triggers, the requests
// they send, the end of events, results and the talk-text expansion.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "characters/MapNpc.h"
#include "characters/MapNpcFigures.h"
#include "characters/Player.h"
#include "eventpack/EventPack.h"
#include "map/CY_Door.h"
#include "map/EventKeys.h"
#include "map/EventManage.h"
#include "map/EventSeams.h"
#include "map/FMoviePlayer.h"
#include "map/Map.h"
#include "map/MapSeams.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "render/FigureServices.h"
#include "render/Se_CachePicDB.h"
#include "render/Surface16.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "support/PictureFixtures.h"
#include "support/RecordingBox.h"
#include "tables/FItem.h"
#include "tables/FTalk.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "tables/TableRows2.h"
#include "widgets/Se_SelectText.h"

namespace {

namespace es = event_engine_seams;
using pictures_test::TempFolder;

// The dialog box, remembering its talk texts.
class TalkRecorder : public testsupport::RecordingBox {
 public:
  // Keeps the click handler instead of drawing anything, so a test can play the player's click by
  // calling onClick.
  void ShowTextCallback(const std::string& Text, int32_t, TNotifyEvent OnClick, bool, bool) override {
    talks.push_back(Text);
    onClick = std::move(OnClick);
  }
  std::vector<std::string> talks;
  TNotifyEvent onClick;
};

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: a plain char of 0x80 or more could be negative and index outside
  // the digit table.
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Puts a role into an existing slot and makes its number equal to that slot, so slot 4 shows up as
// 0400 in a request. The reference stays valid while the slot keeps its role, which lets callers
// adjust fields before Enter encodes the block.
TRole& AddRole(TEventBlock& b, int slot, int32_t x, int32_t y) {
  b.Roles[size_t(slot)] = std::make_unique<TRole>();
  TRole& r = *b.Roles[size_t(slot)];
  r.RoleNo = uint16_t(slot);
  r.NpcNo = 3;
  r.Events = {1};
  r.X = x;
  r.Y = y;
  r.Points.resize(1);
  return r;
}

// Column and row are 1-based cells of 20 pixels, so column 11 with a width of 2 covers x 200 to
// 240. The slot doubles as the door number.
TDoor& AddDoor(TEventBlock& b, int slot, int32_t column, int32_t row, uint16_t dest) {
  b.Doors[size_t(slot)] = std::make_unique<TDoor>();
  TDoor& d = *b.Doors[size_t(slot)];
  d.Number = uint16_t(slot);
  d.Events = {2};
  d.DestSceneNo = dest;
  d.Column = column;
  d.Row = row;
  d.Width = 2;
  d.Height = 2;
  return d;
}

// Runs a real TEventManage between fakes. Requests are caught as hex at the connection's send
// queue, figures come from npcs and player, and boxes are recorders. A test fills a block, calls
// Enter, moves the player or sets a Result, and then looks at sent, the boxes or the engine's
// flags.
class EventEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is global and outlives each test; some tests search it for lines, so it starts
    // empty.
    Memo1.Clear();
    SendGate = 1;
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& payload) { sent.push_back(Hex(payload)); };
    auto notices = std::make_unique<testsupport::RecordingBox>();
    // The plain pointer is taken before ownership moves to the global box, and stays usable until
    // TearDown frees that box.
    this->notices = notices.get();
    NoticeBox = std::move(notices);
    auto talk = std::make_unique<TalkRecorder>();
    dialog = talk.get();
    DialogBox = std::move(talk);
    CY_Door = std::make_unique<TCY_Door>();
    // The hooks are global. Clearing them first keeps a test from running with hooks it did not
    // set.
    es::Figures = {};
    es::Shell = {};
    es::Figures.EnterNpc = [this](int slot, const TRole& role, int32_t, int32_t) {
      // Slot 0 gets no view, so Npc(0) answers with a default one.
      if (slot == 0) return;
      es::TNpcView& v = npcs[slot];
      v.Exists = true;
      v.X = role.X;
      v.Y = role.Y;
      v.IdleAction = 8;
      v.Idle = true;
      v.ShowName = true;
    };
    es::Figures.FreeNpcs = [this] { npcs.clear(); };
    // Checks count first, because indexing the map directly would add an entry for every slot
    // asked about.
    es::Figures.Npc = [this](int slot) { return npcs.count(slot) ? npcs[slot] : es::TNpcView{}; };
    es::Figures.Player = [this] { return player; };
    es::Figures.NpcWalkTo = [this](int slot, int32_t x, int32_t y, bool wait) {
      walks.push_back(std::to_string(slot) + " " + std::to_string(x) + "," + std::to_string(y) +
                      (wait ? " wait" : ""));
    };
    es::Figures.QuestMarks = [this](int slot, uint8_t& marks) {
      marks = quest;
      // Only slot 1 reports quest marks; the value is handed over for other slots too, but with a
      // false return.
      return slot == 1;
    };
    es::Figures.SetQuestMarks = [this](int, uint8_t marks) { quest = marks; };
    player.Name = "Walker";
    player.Sex = 1;
  }
  void TearDown() override {
    // The hooks capture this fixture, so they are dropped before anything else is torn down.
    es::Figures = {};
    es::Shell = {};
    engine.reset();
    FConnect.reset();
    NoticeBox.reset();
    DialogBox.reset();
    CY_Door.reset();
    SendGate = 0;
  }
  // The engine on scene Scene with Block as its event block.
  void Enter(TEventBlock& block, uint16_t scene = 1002) {
    // The latest layout is forced so that the encoder writes the optional fields as well; a door's
    // destination would otherwise be lost on the way through the file.
    block.VersionStamp = 2010010100;
    // The block goes through a real archive file, so the engine works on its own parsed copy.
    // Later changes to the caller's block have no effect until Enter is called again.
    folder.Write("Data/Eve.Emg",
                 eventpack::EncodeArchive(event_keys::kHeaderA, {{scene, eventpack::EncodeBlock(block)}}));
    engine = std::make_unique<TEventManage>(folder.root());
    engine->EventSceneNo = scene;
    player.SceneNo = scene;
    // Comes last, as it needs the archive on disk and the scene number set on the engine.
    engine->EnterMap();
  }
  // The player steps to (X, Y) and a trigger pass runs.
  void StepTo(int32_t x, int32_t y) {
    // Only the player view changes; the engine learns of the new place when CheckTriggers asks for
    // it.
    player.X = x;
    player.Y = y;
    engine->CheckTriggers();
  }
  // The server's end of an event.
  void Ended() { engine->EventRunning = engine->Blocked = false; }

  TempFolder folder;
  std::unique_ptr<TEventManage> engine;
  std::map<int, es::TNpcView> npcs;
  es::TPlayerView player;
  std::vector<std::string> sent, walks;
  // Borrowed from NoticeBox and DialogBox, which own the recorders.
  testsupport::RecordingBox* notices = nullptr;
  TalkRecorder* dialog = nullptr;
  uint8_t quest = 0;
};

// A request is the byte 0x14, a kind byte and the slot as two bytes, low byte first: 14 03 05 00
// is the zone of role 5. Kinds 1, 2, 3 and 8 are click, bump, zone and door.
TEST_F(EventEngineTest, ClicksBumpsZonesAndDoorsSendTheirRequests) {
  TEventBlock b;
  AddRole(b, 4, 1000, 1000);
  TRole& zone = AddRole(b, 5, 3000, 3000);
  // The zone lies far from the role's own place, so stepping into it cannot count as a bump.
  zone.RangeZone = {500, 500, 100, 100};
  AddDoor(b, 1, 11, 11, 0);  // pixels 200..240
  Enter(b);
  struct Case {
    const char* name;
    std::function<void()> act;
    std::string request;
  } cases[] = {
      {"click", [&] { engine->ClickNpc(4); }, "14010400"},
      {"bump", [&] { StepTo(1030, 1030); }, "14020400"},
      {"zone", [&] { StepTo(550, 550); }, "14030500"},
      {"walk into a door", [&] { StepTo(210, 210); }, "14080100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    // Moves away from every role, zone and door first, so that the action under test is a fresh
    // entry. It happens before Ended, while the previous event still runs.
    StepTo(2000, 100);
    Ended();
    c.act();
    // Comparing the whole list also proves that the step away sent nothing.
    EXPECT_EQ(sent, std::vector<std::string>{c.request});
    EXPECT_TRUE(engine->EventRunning);
    EXPECT_TRUE(engine->Blocked);
    // Ended leaves this flag alone, so a request to end would carry over into the next case.
    engine->EndRequest = false;
  }
  // A party member stages nothing.
  Ended();
  sent.clear();
  player.PartyRole = 2;
  engine->ClickNpc(4);
  EXPECT_TRUE(sent.empty());
}

TEST_F(EventEngineTest, ADoorTriggersOncePerEntryAndClosedAreasSaySo) {
  TEventBlock b;
  AddDoor(b, 1, 11, 11, 0);
  // Covers x 600 to 640 and y 200 to 240, so (610, 210) lies inside.
  AddDoor(b, 2, 31, 11, 12133);
  Enter(b);
  StepTo(210, 210);
  EXPECT_EQ(sent.size(), 1u);
  Ended();
  // The event is over by now, so only the memory of standing in the door holds back a second
  // request.
  StepTo(235, 230);  // still inside
  StepTo(205, 205);
  EXPECT_EQ(sent.size(), 1u);
  StepTo(400, 400);  // out of every door
  StepTo(210, 210);
  EXPECT_EQ(sent.size(), 2u);
  Ended();
  sent.clear();
  // Scene 12133 needs the first area switch.
  StepTo(610, 210);
  // A closed area shows a notice instead of sending the door request.
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(notices->shown, std::vector<std::string>{B5("暫未開放")});
  EXPECT_EQ(notices->durations, std::vector<int32_t>{3000});
  es::Shell.AreaSwitch = [](char which) { return which == 'A'; };
  // Leaves the door before trying again, so that the open switch is met by a new entry.
  StepTo(400, 400);
  StepTo(610, 210);
  EXPECT_EQ(sent, std::vector<std::string>{"14080200"});
}

// While an event runs, a click on another NPC starts nothing. It only asks for the end, and
// TriggerNpc keeps the NPC that began the event.
TEST_F(EventEngineTest, AClickDuringAnEventEndsIt) {
  TEventBlock b;
  AddRole(b, 1, 100, 100);
  AddRole(b, 2, 200, 100);
  Enter(b);
  engine->ClickNpc(1);
  // The click set this flag along with EventRunning; it is cleared by hand to stand for the
  // server's first answer.
  engine->Blocked = false;  // the first result arrived
  sent.clear();
  engine->ClickNpc(2);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(engine->EndRequest);
  EXPECT_EQ(engine->TriggerNpc, 1);
  // The frame sends 20/6 once nothing holds it.
  engine->ServiceOpen = true;
  engine->FinishFrame();
  EXPECT_TRUE(sent.empty());
  engine->ServiceOpen = false;
  engine->FinishFrame();
  EXPECT_EQ(sent, std::vector<std::string>{"1406"});
  EXPECT_FALSE(engine->EndRequest);
}

TEST_F(EventEngineTest, TheClickThatClosedAWindowReachesNoNpcUntilTheNextRelease) {
  TEventBlock b;
  AddRole(b, 4, 1000, 1000);
  Enter(b);
  StepTo(2000, 100);
  // A guarded click is let through again either after the next release or once enough time has
  // passed; the last case moves the guard's tick 500 back instead of waiting.
  struct Case {
    const char* name;
    std::function<void()> after;
    bool refused;
  } cases[] = {
      {"a press at once", [] {}, true},
      {"a press after the next release", [&] { engine->MouseReleased(); }, false},
      {"a press after a double click's time",
       [&] { engine->ClickGuardTick = platform::GetTickCount() - 500; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ended();
    sent.clear();
    engine->GuardClick();
    c.after();
    engine->ClickNpc(4);
    EXPECT_EQ(sent.empty(), c.refused);
    // Lifts the guard left by the refused case, so it cannot affect the next one.
    engine->MouseReleased();
  }
}

TEST_F(EventEngineTest, AZoneTriggersOncePerEntry) {
  TEventBlock b;
  TRole& r = AddRole(b, 3, 3000, 3000);
  // Covers 100 to 160 in both directions: 120, 150 and 130 are inside, 400 is out. The move from
  // 120 to 150 stays within the zone and sends nothing new.
  r.RangeZone = {100, 100, 60, 60};
  Enter(b);
  StepTo(120, 120);
  Ended();
  StepTo(150, 150);
  EXPECT_EQ(sent.size(), 1u);
  StepTo(400, 400);
  StepTo(130, 130);
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(EventEngineTest, DoorLightsTakeTheSmallPictureOnWholeThousands) {
  // 1002 leaves a remainder of 2 when divided by 1000 and takes the normal picture; 13000 leaves
  // none and takes the small one.
  for (uint16_t scene : {uint16_t(1002), uint16_t(13000)}) {
    TEventBlock b;
    AddDoor(b, 1, 11, 11, 0).LightKind = 1;
    b.Doors[1]->LightX = 300;
    b.Doors[1]->LightY = 200;
    AddDoor(b, 2, 21, 11, 0).LightKind = 2;
    b.Doors[2]->LightX = 300;
    Enter(b, scene);
    // Two doors but one light: only kind 1 gets a door light, while kind 2 is drawn as an arrow.
    ASSERT_EQ(CY_Door->Count, 1);
    EXPECT_EQ(CY_Door->Lights[1]->Name, scene % 1000 == 0 ? "SmallDoorLight" : "DoorLight");
    EXPECT_EQ(CY_Door->Lights[1]->X, 300);
  }
}

TEST_F(EventEngineTest, TalkTextTakesTheNameAndSexOfTheGivenPlayer) {
  player.Id = 5;
  player.Name = "Me";
  player.Sex = 1;
  es::Figures.WorldPlayer = [](int32_t id, std::string& name, uint8_t& sex) {
    // For an unknown id the name stays untouched, which is how the lookup reports a miss.
    if (id == 9) name = "Her", sex = 2;
  };
  // Id 5 is the player itself and is answered from the player view, 9 goes through WorldPlayer,
  // and 77 is found nowhere, so its text keeps the raw markers.
  const struct {
    int32_t id;
    std::string expected;
  } cases[] = {{5, "Me" + B5("少俠")}, {9, "Her" + B5("姑娘")}, {77, "#001#002"}};
  for (const auto& c : cases) EXPECT_EQ(engine->ExpandTalkText("#001#002", c.id), c.expected) << c.id;
}

TEST(EventTextExpansion, MarkersBecomeNameAddressAndBreaks) {
  const std::string name = "Walker";
  // A double bar turns into a line break when up to 30 characters stand before it. After 31 it is
  // removed without a break, so 31 letters, the bars and "b" join into one line of 32.
  struct Case {
    std::string text;
    uint8_t sex;
    std::string expected;
  } cases[] = {
      {"#001#002||x", 1, name + B5("少俠") + "\rx"},
      {"#002", 2, B5("姑娘")},
      {"a#002b", 0, "ab"},  // no form of address for another sex
      {std::string(31, 'a') + "||b", 1, std::string(31, 'a') + "b"},
      {std::string(30, 'a') + "||b", 1, std::string(30, 'a') + "\rb"},
      {"plain", 1, "plain"},
      {"||", 1, "\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TEventManage::ExpandText(c.text, name, c.sex), c.expected);
  }
}

TEST_F(EventEngineTest, ResultsPlayTalksMarksMovesAndMenus) {
  TEventBlock b;
  AddRole(b, 1, 100, 100);
  b.Surfaces[1] = std::make_unique<TSurface>();
  b.Surfaces[1]->Number = 1;
  // Line kind 1 is the title, 2 a choice and 3 a list entry; this surface has a title and two
  // choices.
  b.Surfaces[1]->Lines = {{1, 1, 1, 1}, {0, 0, 2, 0}, {0, 0, 2, 0}};
  Enter(b);
  // A talk with the NPC as speaker; a click on the box asks for the end.
  engine->EventRunning = true;
  // The fields are result kind, operand kind, operand, sub, value and id: here a talk spoken by
  // the NPC in slot 1 with text 7. No talk table is loaded, so the text falls back to Talk_7.
  engine->Result = {1, 3, 1, 0, 0, 7};
  engine->Inter_RunResults();
  EXPECT_EQ(dialog->talks, std::vector<std::string>{"Talk_7"});
  // A talk must stay open until the player clicks, so it may not ask for the end by itself.
  EXPECT_FALSE(engine->EndRequest);
  ASSERT_TRUE(dialog->onClick);
  dialog->onClick();
  EXPECT_TRUE(engine->EndRequest);
  // Quest marks never pass 255.
  quest = 250;
  engine->Result = {0, 2, 1, 1, 10, 0};
  engine->Inter_RunResults();
  EXPECT_EQ(quest, 250);
  engine->Result = {0, 2, 1, 2, 10, 0};
  engine->Inter_RunResults();
  EXPECT_EQ(quest, 240);
  // A packed cell: the column before the last four digits, the row after them.
  engine->Result = {4, 3, 1, 0, 120034, 0};
  engine->Inter_RunResults();
  // 120034 splits into column 12 and row 34. The target is the middle of the column, 12 * 20 - 10
  // = 230, and the lower edge of the row, 34 * 20 = 680.
  EXPECT_EQ(walks, std::vector<std::string>{"1 230,680 wait"});
  EXPECT_EQ(engine->WalkingNpcs, 1);
  // 1234 has no digits before the last four, so its column is 0. Such a cell starts no walk; the
  // engine logs the place and ends the event.
  engine->Result = {4, 3, 1, 0, 1234, 0};
  engine->Inter_RunResults();
  EXPECT_TRUE(engine->EndRequest);
  EXPECT_TRUE(Memo1.Contains("In <procedure TEventManage.Inter_RunResults>"));
  // Two choice lines and no list lines: the OK/Cancel box.
  engine->Result = {6, 0, 1, 1, 0, 1};
  engine->Inter_RunResults();
  EXPECT_TRUE(DialogBox->OnOk);
  EXPECT_TRUE(DialogBox->OnCancel);
  EXPECT_FALSE(DialogBox->OnClose);
  // The failed move above left this flag set, so the menu result must have cleared it.
  EXPECT_FALSE(engine->EndRequest);
  EXPECT_TRUE(engine->ServiceOpen);
  // A party member gets no hold from a menu.
  player.PartyRole = 2;
  engine->Result = {6, 0, 1, 0, 0, 1};
  engine->Inter_RunResults();
  EXPECT_FALSE(engine->EndRequest);
  EXPECT_FALSE(engine->ServiceOpen);
}

// A guarding result: the NPC, or every member of an NPC group, chases at the player's pace times
// its role's chase factor; the group's first member leads the guard.
TEST_F(EventEngineTest, GuardsChaseAtThePlayersPaceTimesTheirChaseFactor) {
  TEventBlock b;
  // A guard's pace is the player's speed times half the factor: with 0.2 and factor 4 it is 0.2 *
  // 4 / 2 = 0.4, and factors 2 and 3 give 0.2 and 0.3.
  AddRole(b, 1, 100, 100).ChaseFactor = 4;
  AddRole(b, 2, 200, 100).ChaseFactor = 2;
  AddRole(b, 3, 300, 100).ChaseFactor = 3;
  b.Groups[7] = std::make_unique<TNpcGroup>();
  b.Groups[7]->Number = 7;
  // Member 3 is listed first and becomes the leader, though 2 is the lower slot. Member 9 is
  // passed over without stopping the rest.
  b.Groups[7]->Members = {3, 9, 2};  // role 9 has no figure
  const struct {
    const char* name;
    TEventResultRecord result;
    int leader;
    // Indexed by slot, with index 0 unused. An NPC that does not guard keeps its entry speed of
    // 0.16 and an empty route.
    std::array<double, 4> speeds;
    std::array<int32_t, 4> routes;
  } cases[] = {
      {"3/2 guards one NPC", {0, 3, 1, 2, 0, 0}, 1, {0, 0.4, 0.16, 0.16}, {0, 2, 0, 0}},
      {"6/1 guards the group", {0, 6, 7, 1, 0, 0}, 3, {0, 0.16, 0.2, 0.3}, {0, 0, 2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case with a new engine, so the guard of the case before is gone.
    Enter(b);
    Player = std::make_unique<TPlayer>();
    Player->Speed = 0.2;
    MapNpcFigures = std::make_unique<TMapNpcFigures>();
    // Real figures are used here, since the result changes their speed and route directly and the
    // fake views could not show that.
    for (int slot : {1, 2, 3}) MapNpcFigures->Enter(slot, *engine->Block.Role(slot), 0, 0).Speed = 0.16;
    engine->EventRunning = true;
    engine->Result = c.result;
    engine->Inter_RunResults();
    EXPECT_TRUE(engine->GuardActive);
    EXPECT_EQ(engine->GuardNpc, c.leader);
    for (int slot : {1, 2, 3}) {
      EXPECT_DOUBLE_EQ(MapNpcFigures->At(slot)->Speed, c.speeds[size_t(slot)]) << slot;
      EXPECT_EQ(MapNpcFigures->At(slot)->RouteLength, c.routes[size_t(slot)]) << slot;
    }
  }
  // TearDown does not free these two globals, so the test does it before the next one starts.
  MapNpcFigures.reset();
  Player.reset();
}

// The talk record's first byte puts the speaker on the right; a talk the table lacks keeps it left.
TEST_F(EventEngineTest, TheTalkBoxPutsTheSpeakerOnTheSideItsTalkRecordNames) {
  TEventBlock b;
  AddRole(b, 1, 100, 100);
  Enter(b);
  FTalk = std::make_unique<TFTalk>();
  FTalk->LoadFromBytes(tables_test::WriteFile(
      table_rows::kTalk, {tables_test::TalkRecord(1, 7, "line"), tables_test::TalkRecord(0, 8, "line")}));
  // The id is at least 100 for these slots and numbers, so a nonzero Speaker.Id proves that the
  // result set a speaker.
  es::Figures.SpeakerFromNpc = [](int slot, int npcNo) {
    TSpeaker s;
    s.Id = 100 + slot + npcNo;
    return s;
  };
  const struct {
    uint8_t kind;
    uint16_t operand, talkId;
    bool right;
  } cases[] = {
      {3, 1, 7, true}, {3, 1, 8, false}, {8, 4000, 7, true}, {8, 4000, 8, false}, {3, 1, 9, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " talk " + std::to_string(c.talkId));
    // Starts on the wrong side, so a result that left the side alone would fail the check below.
    DialogBox->OnRight = !c.right;
    engine->EventRunning = true;
    engine->Result = {1, c.kind, c.operand, 0, 0, c.talkId};
    engine->Inter_RunResults();
    EXPECT_NE(DialogBox->Speaker.Id, 0);
    EXPECT_EQ(DialogBox->OnRight, c.right);
    EXPECT_TRUE(DialogBox->PortraitMode);
  }
  FTalk.reset();
}

// A cut-scene result holds the event only for subs 1 and 2, and plays its script whatever the sub.
TEST_F(EventEngineTest, ACutSceneResultPlaysItsScript) {
  TEventBlock b;
  Enter(b);
  std::vector<uint8_t> states;
  es::Shell.SetMovieState = [&states](uint8_t state) { states.push_back(state); };
  struct Case {
    uint8_t sub;
    bool endAfter;
  };
  for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}}) {
    Memo1.Clear();
    // Set beforehand to tell the subs apart: 1 and 2 clear it to hold the event, while 3 leaves it
    // set.
    engine->EndRequest = true;
    engine->Result = {5, 0, 0, c.sub, 4242, 0};
    engine->Inter_RunResults();
    EXPECT_EQ(engine->EndRequest, c.endAfter) << int(c.sub);
    // The temporary folder holds no script, so the log line shows that loading 4242 was tried.
    EXPECT_TRUE(Memo1.Contains("cut-scene 4242.ctn did not load")) << int(c.sub);
    EXPECT_TRUE(FMoviePlayer != nullptr);
  }
  // One entry for each of the three results, the sub that does not hold the event included.
  EXPECT_EQ(states, (std::vector<uint8_t>{1, 1, 1}));
  FMoviePlayer.reset();
}

// The dark-force boxes name the NPC and say under their captions whether it joined or left.
TEST_F(EventEngineTest, DarkForceBoxesCarryTheirCaptions) {
  TEventBlock b;
  Enter(b);
  std::vector<std::string> boxes;
  map_seams::Shell.ShowCaptionedMessage = [&boxes](const std::string& text, const std::string& caption) {
    boxes.push_back(text + "|" + caption);
  };
  // Sub 1 announces a joining and 2 a leaving; 3 shows nothing, so three results give two boxes.
  for (uint8_t sub : {1, 2, 3}) {
    engine->Result = {0, 8, 0, sub, 0, 0};
    engine->Inter_RunResults();
  }
  // TearDown does not touch this hook, and it refers to the local list, so it has to go before the
  // test returns.
  map_seams::Shell.ShowCaptionedMessage = nullptr;
  EXPECT_EQ(boxes, (std::vector<std::string>{"^__^" + B5(" 加入") + "|" + B5("黑暗的勢力又增加了..."),
                                             "=__=" + B5(" 離開") + "|" + B5("黑暗的勢力削弱了...")}));
}

// An item record: name, sell price, restriction byte and byte 52.
std::string Item(uint16_t id, const std::string& name, uint32_t price, uint8_t flags = 0, uint8_t b52 = 0) {
  using namespace tables_test;
  std::string r = Record(table_rows::kItem, id);
  // The numbers are byte offsets within the item record and have to agree with the item table's
  // layout.
  PutText(r, 0, name);
  PutU8(r, 52, b52);
  PutU32(r, 102, price);
  PutU8(r, 109, flags);
  return r;
}

TEST_F(EventEngineTest, MenusNameItemsFillServiceWindowsAndNavigate) {
  FItem = std::make_unique<TFItem>();
  FItem->LoadFromBytes(tables_test::WriteFile(
      table_rows::kItem, {Item(11, "Sword", 250, 0, 3), Item(12, "Seal", 90, 0x10), Item(13, "Junk", 0)}));
  std::vector<std::string> windows;
  // All window hooks write into one list, so the comparison covers the order of the calls as well
  // as their content.
  es::Windows.AddShopItem = [&](uint8_t kind, uint16_t item, int32_t price) {
    windows.push_back("shop" + std::to_string(kind) + " " + std::to_string(item) + " $" +
                      std::to_string(price));
  };
  es::Windows.ClearSkillList = [&] { windows.push_back("clear skills"); };
  es::Windows.AddSkill = [&](uint16_t skill) { windows.push_back("skill " + std::to_string(skill)); };
  es::Windows.ShowServiceWindow = [&](uint8_t kind) { windows.push_back("show " + std::to_string(kind)); };
  es::Windows.ShowShop = [&](uint8_t kind) { windows.push_back("shop shown " + std::to_string(kind)); };
  std::vector<std::string> navigations;
  es::Figures.StartEventNavigation = [&](uint16_t map, int32_t x, int32_t y) {
    navigations.push_back(std::to_string(map) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  // The kind picks what the menu result opens: 0 the plain menu, 1 a shop, 2 a skill window.
  auto surface = [](TEventBlock& b, int slot, uint8_t kind, std::vector<TSurfaceLine> lines) {
    b.Surfaces[size_t(slot)] = std::make_unique<TSurface>();
    b.Surfaces[size_t(slot)]->Number = uint16_t(slot);
    b.Surfaces[size_t(slot)]->Kind = kind;
    b.Surfaces[size_t(slot)]->Lines = std::move(lines);
  };
  TEventBlock b;
  // Line fields: value, content kind, line kind, extra.
  surface(b, 1, 0, {{11, 2, 1, 1}, {11, 2, 3, 0}, {99, 2, 3, 0}});
  // Only item 11 reaches the shop: 12 carries the restriction bit 0x10 and 13 has a price of 0.
  surface(b, 2, 1, {{11, 2, 3, 0}, {12, 2, 3, 0}, {13, 2, 3, 0}});
  // Content kind 4 marks a skill and 2 an item, so the skill window takes 501 and passes over the
  // item line.
  surface(b, 3, 2, {{501, 4, 3, 0}, {11, 2, 3, 0}});
  Enter(b);
  struct Case {
    uint16_t surface;
    uint8_t partyRole;
    std::vector<std::string> windows;
  } cases[] = {
      {1, 0, {}},
      {2, 0, {"shop1 11 $250", "shop shown 1"}},
      {2, 2, {}},
      {3, 0, {"clear skills", "skill 501", "show 2"}},
  };
  for (const Case& c : cases) {
    windows.clear();
    // A party member gets no shop window even though the surface is the same.
    player.PartyRole = c.partyRole;
    engine->Result = {6, 0, 0, 0, 0, c.surface};
    engine->Inter_RunResults();
    EXPECT_EQ(windows, c.windows) << c.surface << "/" << int(c.partyRole);
  }
  // The plain menu names the item in its title and its list.
  engine->Result = {6, 0, 0, 0, 0, 1};
  engine->Inter_RunResults();
  ASSERT_FALSE(dialog->shown.empty());
  EXPECT_EQ(dialog->shown.back(), "Sword $250");
  ASSERT_NE(DialogBox->OptionList, nullptr);
  // The list line adds the value of byte 52, here 3, after the price; the title above shows the
  // price alone.
  EXPECT_EQ(DialogBox->OptionList->Lines, (std::vector<std::string>{"Sword $250      $3", "NoItem $0"}));
  // Navigation only for operand 1 and sub 4: the packed cell as in NPC moves.
  for (uint16_t operand : {1, 2}) {
    engine->Result = {10, 0, operand, 4, 120034, 1001};
    engine->Inter_RunResults();
  }
  engine->Result = {10, 0, 1, 3, 120034, 1001};
  engine->Inter_RunResults();
  EXPECT_EQ(navigations, std::vector<std::string>{"1001 230,680"});
  // TearDown leaves these hooks alone, and they refer to local lists that end with the test.
  es::Windows = {};
  FItem.reset();
}

// The door arrows and the developer overlay on a small black screen.
class EventPicturesTest : public EventEngineTest {
 protected:
  static constexpr int kW = 64, kH = 48;
  void SetUp() override {
    EventEngineTest::SetUp();
    pixels.assign(size_t(kW) * kH, 0);
    // The sizes are 6144 bytes in all, 128 bytes a row and 3072 pixels. The surface points into
    // the pixels vector, which must not be resized afterwards.
    screen = rSurface16{kW, kH, kW * kH * 2, kW * 2, pixels.data(), kW * kH};
    figure_services::BackBuffer = &screen;
    Map = std::make_unique<TMap>(folder.root());
  }
  void TearDown() override {
    // Cleared first, since the pointer refers to a member of this fixture.
    figure_services::BackBuffer = nullptr;
    Se_CachePicDB.reset();
    Map.reset();
    EventEngineTest::TearDown();
  }
  // Pixels lie row by row, and the caller must stay inside 64 x 48.
  uint16_t At(int x, int y) const { return pixels[size_t(y) * kW + size_t(x)]; }
  std::vector<uint16_t> pixels;
  rSurface16 screen;
};

TEST_F(EventPicturesTest, DeveloperOverlayFramesRangesAndTintsZoneCells) {
  TEventBlock b;
  TRole& role = AddRole(b, 1, 30, 20);
  // The frame reaches 10 pixels to each side of (30, 20), so it runs from (20, 10) to (40, 30).
  role.TriggerRange = 10;
  AddDoor(b, 1, 1, 2, 1001);
  b.Doors[1]->Width = 0;  // one cell
  b.Doors[1]->Height = 0;
  Enter(b);
  engine->DrawDeveloperOverlay();
  // Checked before the overlay is switched on, on a pixel that is blue afterwards.
  EXPECT_EQ(At(20, 10), 0);  // no developer view: nothing
  es::Shell.DeveloperOverlay = [] { return true; };
  engine->DrawDeveloperOverlay();
  const uint16_t blue = 0x001F, purple = 0x8010, teal = 0x0208;
  // The range frame is three pixels thick: (22, 12) is still blue and (23, 13) is not. The door in
  // column 1, row 2 tints x 0 to 19 and y 20 to 39, so (20, 40) and (0, 19) just miss it.
  struct Case {
    int x, y;
    uint16_t pixel;
  } cases[] = {
      {20, 10, blue}, {22, 12, blue}, {23, 13, 0},    {40, 30, blue}, {24, 17, purple}, {32, 14, purple},
      {25, 15, 0},    {0, 20, teal},  {19, 39, teal}, {20, 40, 0},    {0, 19, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(At(c.x, c.y), c.pixel) << c.x << "," << c.y;
}

TEST_F(EventPicturesTest, DoorArrowsStepTheirFramesOverKindTwoDoors) {
  // Ten frames of 20 x 34, frame f filled with grey level 10 + f.
  std::vector<pictures_test::Rgb> px;
  // The frames are stacked from top to bottom, ten times 34 rows making the height of 340. Grey 80
  // + 8 * f becomes 10 + f when cut to five bits, so each frame is one step brighter.
  for (int f = 0; f < 10; ++f)
    for (int i = 0; i < 20 * 34; ++i)
      px.push_back({uint8_t(80 + 8 * f), uint8_t(80 + 8 * f), uint8_t(80 + 8 * f)});
  folder.Write("menu/skins/default/icon_indicator.bmp", pictures_test::MakeBmp24(20, 340, px));
  Se_CachePicDB = std::make_unique<TSe_CachePicDB>(kW, kH, folder.root());
  Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
  Se_CachePicDB->SetTargetDraw(&screen);
  Se_CachePicDB->SetTargetBuffer(pixels.data());
  TEventBlock b;
  AddDoor(b, 1, 1, 1, 1001).LightKind = 2;
  b.Doors[1]->LightX = 30;
  b.Doors[1]->LightY = 40;
  AddDoor(b, 2, 1, 1, 1001).LightKind = 1;  // a door light, no arrow
  b.Doors[2]->LightX = 5;
  b.Doors[2]->LightY = 40;
  Enter(b);
  // No elapsed time can exceed this delay, so the first draw shows frame 0 however slowly the test
  // runs.
  engine->IndicatorDelay = UINT32_MAX;  // the frame holds
  engine->DrawDoorIndicators();
  EXPECT_EQ(engine->IndicatorFrame, 0);
  // 10 px left and 20 px up of the point: the arrow covers x 20..39 from y 20 on.
  EXPECT_EQ(At(19, 30), 0);
  EXPECT_NE(At(20, 20), 0);
  EXPECT_EQ(At(20, 19), 0);
  // The kind 1 door at x 5 would put an arrow over x -5 to 14, so a black pixel here shows that it
  // got none.
  EXPECT_EQ(At(0, 30), 0);
  const uint16_t first = At(25, 30);
  // Wiped so that the second sample can come only from the second draw.
  std::fill(pixels.begin(), pixels.end(), 0);
  engine->IndicatorDelay = 100;  // the delay has passed: the next frame, brighter
  // 200 ticks back is past the delay of 100, so the frame moves on by one.
  engine->IndicatorTick = platform::GetTickCount() - 200;
  engine->DrawDoorIndicators();
  EXPECT_EQ(engine->IndicatorFrame, 1);
  EXPECT_GT(At(25, 30), first);
}

TEST_F(EventEngineTest, ResultsHideAndShowGroundObjectsTheMapHas) {
  TEventBlock b;
  Enter(b);
  Map = std::make_unique<TMap>(folder.root());
  Map->AddGroundObject({7, 0, 0});
  // Results name the ground object by its slot, 1 for the first one added, and not by the 7 it was
  // added with.
  TGroundObj& o = Map->GroundObjectSlots[1];
  o.Visible = true;
  // The cases run in order on one object. Sub 0 hides and 1 shows; slots 2 and 0 hold no object
  // and sub 2 does neither, so the last three leave it visible.
  struct Case {
    uint16_t object;
    uint8_t sub;
    bool visible;
  } cases[] = {{1, 0, false}, {1, 1, true}, {2, 0, true}, {0, 0, true}, {1, 2, true}};
  for (const Case& c : cases) {
    engine->Result = {0, 11, c.object, c.sub, 0, 0};
    engine->Inter_RunResults();
    EXPECT_EQ(o.Visible, c.visible) << c.object << "/" << int(c.sub);
    // The event ends each time, even when there was nothing to change.
    EXPECT_TRUE(engine->EndRequest);
  }
  Map.reset();
}

TEST_F(EventEngineTest, TournamentRepliesSayTheirCodes) {
  TEventBlock b;
  Enter(b);
  const struct {
    uint8_t kind, code;
    const char* text;
  } cases[] = {{2, 0, "報名成功"},
               {2, 4, "報名失敗"},
               {2, 5, "伺服器忙碌中,請稍後再試"},
               {3, 3, "與之前報名的成員不同，無法取消"},
               {3, 9, "取消失敗"}};
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    // The bytes are 42, the kind, the code and three zeros. Kind 2 answers a registration and 3 a
    // cancellation.
    engine->ShowTournamentReply(std::string{char(42), char(c.kind), char(c.code), 0, 0, 0});
    expected.push_back(B5(c.text));
  }
  EXPECT_EQ(notices->shown, expected);
  EXPECT_EQ(notices->durations.back(), 2000);
  // Experience rises as a notice line; a short one and an unknown kind say nothing.
  engine->ShowTournamentReply(std::string{char(42), char(1), char(5)});
  engine->ShowTournamentReply(std::string{char(42), char(7), char(0), 0, 0, 0});
  // The count is unchanged, so neither reply above reached the notice box.
  EXPECT_EQ(notices->shown.size(), expected.size());
}

TEST_F(EventEngineTest, TournamentExperienceJoinsTheChatOnlyWhileItShowsFightLines) {
  TEventBlock b;
  Enter(b);
  std::vector<std::pair<std::string, int>> lines;
  bool showsFight = false;
  event_seams::Feedback.ChatShowsWar = [&showsFight] { return showsFight; };
  event_seams::Feedback.AddChatLine = [&lines](int32_t, const std::string& text, int channel) {
    lines.push_back({text, channel});
  };
  // The amount is stored low byte first from the third byte on: 0x2C is 44, and 44 + 1 * 256 =
  // 300.
  const std::string reply{char(42), char(1), char(0x2C), char(1), 0, 0};  // 300
  engine->ShowTournamentReply(reply);
  // With fight lines switched off the reply is dropped and not kept for later, which is why it is
  // sent again below.
  EXPECT_TRUE(lines.empty());
  showsFight = true;
  engine->ShowTournamentReply(reply);
  const std::vector<std::pair<std::string, int>> expected = {{B5("經驗值上升300點"), 15}};
  EXPECT_EQ(lines, expected);
  // TearDown does not clear these hooks, and they refer to locals of this test.
  event_seams::Feedback = {};
}

}  // namespace
