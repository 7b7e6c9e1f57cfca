/*
 * Feeds synthetic mouse, key and character events to the main form and checks who receives each
 * one: a shortcut, a window, the focused widget, the map or a running map event. The fixture
 * registers two windows and fills the world hooks with recorders, so a test can compare the order
 * of calls that reached the map. The element under the mouse is found by a render pass, so a press
 * is preceded by a move and a render. Much of the state lives in globals such as FCtrl, Player and
 * the hooks, so whatever a test changes there has to be put back. The walking tests replace events
 * with polled key states and a fake clock.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/Player.h"
#include "map/EventManage.h"
#include "map/FMoviePlayer.h"
#include "net/FConnect.h"
#include "platform/Keys.h"
#include "platform/NullPlatform.h"
#include "runtime/ClientGlobals.h"
#include "shell/FCtrl.h"
#include "shell/MainInputHooks.h"
#include "support/ShellFixture.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Form.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_UIHandler.h"

namespace {

using platform::EventKind;
using platform::InputEvent;
using namespace platform;

// An editor that records what it receives.
class TestEditor : public TSe_Editor {
 public:
  // Both overrides record without calling the base editor, so typed and keys hold just what the
  // form routed here, and the key is passed back unchanged.
  explicit TestEditor(TSe_GrBasic* parent) : TSe_Editor(parent) {}
  void InputChar(char c) override { typed += c; }
  void KeyDown(uint16_t& key, uint32_t) override { keys.push_back(key); }
  std::string typed;
  std::vector<uint16_t> keys;
};

// The two windows cover x 0 to 99 and 200 to 299, both at y 0 to 99. The point (150, 150) lies in
// neither, which is why tests use it as open map ground, while (20, 20) falls on the editor inside
// lower.
class MainFormInput : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // A player in the world accepted the agreement long ago: no agreement window is up.
    folder.WriteFile("config.ini", "[System]\r\nReadAgree=1\r\n");
    StartUp();
    FCtrl->InWorld = 1;
    // The order of registration sets the stacking: upper is added last, so it is the top window
    // that Esc closes first.
    for (auto* w : {&lower, &upper}) {
      w->Visible = true;
      Se_UIHandler->AddWindow(w);
    }
    lower.SetupPicture("", 0, 0, 100, 100, false);
    upper.SetupPicture("", 200, 0, 100, 100, false);
    editor = new TestEditor(&lower);
    editor->SetupPicture("", 10, 10, 50, 20, false);
    MainInputHooks.ClickHovered = [this] { world.push_back("ClickHovered"); };
    MainInputHooks.SportMouseDown = [this](int, uint32_t, int, int) { world.push_back("SportMouseDown"); };
    // Permission to walk is granted here so that a map press goes on as far as WalkToMouse; a test
    // that wants the walk refused has to replace this hook.
    MainInputHooks.MayWalkByMouse = [] { return true; };
    MainInputHooks.WalkToMouse = [this] { world.push_back("WalkToMouse"); };
    MainInputHooks.BeginActingChoice = [this] { world.push_back("BeginActingChoice"); };
  }
  void TearDown() override {
    // The hooks capture this fixture, so they are put back to their defaults before it is
    // destroyed.
    MainInputHooks = TMainInputHooks{};
    if (Player) Player->InFight = 0;
    // The windows are members of the fixture, so the handler must drop its pointers to them while
    // both sides still exist, before the base teardown runs.
    Se_UIHandler->RemoveWindow(&lower);
    Se_UIHandler->RemoveWindow(&upper);
    ShellFixture::TearDown();
  }

  void Send(InputEvent event) { form->HandleEvent(event); }
  // Sends a key press and, if text is given, the character event that follows it. An empty text
  // stands for a key that types nothing, and no KeyUp is sent.
  void Key(uint16_t key, uint32_t shift = 0, std::string text = "") {
    InputEvent down;
    down.kind = EventKind::KeyDown;
    down.key = key;
    down.shift = shift;
    Send(down);
    if (!text.empty()) {
      InputEvent typed;
      typed.kind = EventKind::Char;
      typed.text = text;
      Send(typed);
    }
  }
  // Moves the mouse and lets the render pass find the element under it.
  void MoveTo(int x, int y) {
    InputEvent move;
    move.kind = EventKind::MouseMove;
    move.x = x;
    move.y = y;
    Send(move);
    // Forgets the element found at the previous position, so the render pass below decides the
    // hover from the new one.
    Se_HInputDevice->ClearStopObject();
    Se_UIHandler->RenderAll();
  }
  // A full click without shift state. The move comes first because the press goes to the element
  // that the last render pass found; the release copies the press, so button and position match.
  void Press(int x, int y, MouseButton button = MouseButton::Left) {
    MoveTo(x, y);
    InputEvent down;
    down.kind = EventKind::MouseDown;
    down.button = button;
    down.x = x;
    down.y = y;
    Send(down);
    InputEvent up = down;
    up.kind = EventKind::MouseUp;
    Send(up);
  }

  TSe_Form lower, upper;
  TestEditor* editor = nullptr;
  // Names of the world hooks in the order they were called; an empty list means that nothing
  // reached the map.
  std::vector<std::string> world;
};

TEST_F(MainFormInput, AKeyTakenByAShortcutYieldsNoCharacter) {
  // The shortcut takes '1', so both the key and its character are missing from the editor, while
  // 'A' passes through as key and character.
  MainInputHooks.HotKeyBarKey = [](uint16_t key, uint32_t) { return key == '1'; };
  Se_HInputDevice->SetFocus(editor);
  Key('1', 0, "1");
  Key('A', 0, "a");
  Key(VK_F10);  // not taken, no character follows; the next key still types
  Key('B', 0, "b");
  EXPECT_EQ(editor->typed, "ab");
  EXPECT_EQ(editor->keys, (std::vector<uint16_t>{'A', VK_F10, 'B'}));
  // A taken key that types nothing leaves the next character alone, also one that comes
  // without a key of its own (an input method's).
  Key('N', ssCtrl);
  // The first Ctrl-N hides the interface and this one brings it back, so the editor can type again
  // when the lone character arrives.
  Key('N', ssCtrl);
  InputEvent committed;
  committed.kind = EventKind::Char;
  committed.text = "c";
  Send(committed);
  EXPECT_EQ(editor->typed, "abc");
}

TEST_F(MainFormInput, CtrlLettersToggleTheirWindowsAndSwitchedOffFeaturesPassOn) {
  std::string toggled;
  MainInputHooks.ToggleWindow = [&](char letter) { toggled += letter; };
  MainInputHooks.ArmySwitchOn = [] { return false; };
  MainInputHooks.AutoPlaySwitchOn = [] { return false; };
  // P without Ctrl is refused, and so is Ctrl-W as long as the army switch is off. The toggle hook
  // is called just for the two taken rows, which gives "PA".
  const struct {
    uint16_t key;
    uint32_t shift;
    bool taken;
  } cases[] = {{'P', ssCtrl, true}, {'A', ssCtrl, true},  {'K', ssCtrl, false},
               {'P', 0, false},     {'L', ssCtrl, false}, {'W', ssCtrl, false}};
  for (const auto& c : cases) EXPECT_EQ(form->HandleShortcutKey(c.key, c.shift), c.taken) << char(c.key);
  EXPECT_EQ(toggled, "PA");
  MainInputHooks.ArmySwitchOn = [] { return true; };
  EXPECT_TRUE(form->HandleShortcutKey('W', ssCtrl));
  // The same Ctrl-P was taken a moment ago, so the refusal comes from leaving the world alone.
  FCtrl->InWorld = 0;
  EXPECT_FALSE(form->HandleShortcutKey('P', ssCtrl));
}

TEST_F(MainFormInput, CtrlNHidesAndRestoresTheInterface) {
  Key('N', ssCtrl);
  EXPECT_FALSE(Se_UIHandler->UIShown);
  EXPECT_FALSE(lower.Visible);
  Key('N', ssCtrl);
  EXPECT_TRUE(lower.Visible);
}

TEST_F(MainFormInput, EscClosesOnlyTheTopWindowAndStillReachesTheFocusedElement) {
  Se_HInputDevice->SetFocus(editor);
  Key(VK_ESCAPE);
  EXPECT_FALSE(upper.Visible);
  EXPECT_TRUE(lower.Visible);
  // The editor sits in lower, which stays open, so it keeps the focus and gets the Esc that closed
  // upper.
  EXPECT_EQ(editor->keys, std::vector<uint16_t>{VK_ESCAPE});
  EXPECT_TRUE(world.empty());
}

TEST_F(MainFormInput, EscWithNothingToCloseCancelsAFightCommandChoice) {
  // Esc closes windows before it looks at the fight, so both must be hidden for the key to get
  // that far.
  lower.Visible = upper.Visible = false;
  Player->InFight = 1;
  Key(VK_ESCAPE);
  EXPECT_EQ(world, std::vector<std::string>{"BeginActingChoice"});
  EXPECT_EQ(MouseInfo->GameCursor, 0);  // reset to the plain cursor afterwards
  // With FightCursor set, the same key leaves cursor 6 instead of the plain 0.
  MouseInfo->FightCursor = true;
  Key(VK_ESCAPE);
  EXPECT_EQ(MouseInfo->GameCursor, 6);
}

TEST_F(MainFormInput, EscIsLeftToTheEventEngineWhileItHoversAnNpc) {
  MainInputHooks.NpcHoverState = [] { return true; };
  Key(VK_ESCAPE);
  EXPECT_TRUE(upper.Visible);
}

TEST_F(MainFormInput, APressTakenByAWidgetNeverReachesTheMap) {
  Press(20, 20);
  EXPECT_EQ(Se_HInputDevice->FFocusedObject, editor);
  EXPECT_TRUE(world.empty());
  // No widget lies here, so the press clears the focus and runs the map hooks in this fixed order.
  Press(150, 150);
  EXPECT_EQ(world, (std::vector<std::string>{"SportMouseDown", "ClickHovered", "WalkToMouse"}));
  EXPECT_EQ(Se_HInputDevice->FFocusedObject, nullptr);
}

TEST_F(MainFormInput, AFollowingMemberClicksFiguresOnlyInSomeActivityGames) {
  // Roles 0 and 1 click figures outside any activity game. Role 2 does so in games 5, 9, 10 and 15
  // of this table, but not in 0 or 18.
  const struct {
    uint8_t role;
    int game;
    bool clicks;
  } cases[] = {{0, 0, true}, {1, 0, true},  {2, 0, false}, {2, 5, true},
               {2, 9, true}, {2, 10, true}, {2, 15, true}, {2, 18, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("role " + std::to_string(c.role) + " in game " + std::to_string(c.game));
    Player->PartyRole = c.role;
    // The game number is copied into the hook, so the hook does not depend on the loop variable
    // after the pass ends.
    MainInputHooks.ActivityGame = [game = c.game] { return game; };
    world.clear();
    Press(150, 150);
    // Counts ClickHovered alone, since the other hooks may be called by the same press.
    EXPECT_EQ(std::count(world.begin(), world.end(), "ClickHovered"), c.clicks ? 1 : 0);
  }
  Player->PartyRole = 0;
}

TEST_F(MainFormInput, MapPressesAreIgnoredWhileTheLinkIsLost) {
  FCtrl->LinkLost = 1;
  Press(150, 150);
  EXPECT_TRUE(world.empty());
  // Repeating the press with the link restored shows that the flag alone held the first one back.
  FCtrl->LinkLost = 0;
  Press(150, 150);
  EXPECT_FALSE(world.empty());
}

TEST_F(MainFormInput, AReleaseEndsTheHeldStateOfBothMiceAndANewPressEndsHoldToWalk) {
  // Set by hand as if a hold-to-walk were under way; the press below has to switch it off.
  HoldToWalk = 1;
  MoveTo(150, 150);
  InputEvent down;
  down.kind = EventKind::MouseDown;
  down.x = down.y = 150;
  Send(down);
  EXPECT_EQ(HoldToWalk, 0);
  EXPECT_TRUE(MouseInfo->Pressed);
  EXPECT_TRUE(fMouse->Pressed);
  down.kind = EventKind::MouseUp;
  Send(down);
  EXPECT_FALSE(MouseInfo->Pressed);
  EXPECT_FALSE(fMouse->Pressed);
}

TEST_F(MainFormInput, ADoubleClickIsADoubleClickThenAPressAndItsReleaseIsNoClick) {
  int clicks = 0, doubles = 0;
  editor->OnLeftUp = [&] { ++clicks; };
  editor->OnDblClickTag = [&](int) { ++doubles; };
  Press(20, 20);
  InputEvent second;
  second.kind = EventKind::MouseDown;
  second.x = second.y = 20;
  // The double click is told by this shift bit, not by timing. DoubleClicked then stays set until
  // the release.
  second.shift = ssDouble;
  Send(second);
  EXPECT_EQ(doubles, 1);
  EXPECT_TRUE(form->DoubleClicked);
  second.kind = EventKind::MouseUp;
  Send(second);
  EXPECT_FALSE(form->DoubleClicked);
  EXPECT_EQ(clicks, 2);  // each release reaches the element
}

// The release that ends a press on a door (or an NPC) must not reach the box that the event opens
// under the mouse meanwhile; every other release does.
TEST_F(MainFormInput, TheReleaseOfAPressThatStartedAnEventStaysOffTheBoxItOpened) {
  // A door of 2 by 2 cells from 140 spans 40 pixels each way, so (150, 150) hits it and (110, 110)
  // misses. Both points lie inside the box, which covers 100 to 199.
  auto door = std::make_unique<TDoor>();
  door->Number = 1;
  door->EventCount = 1;
  door->Left = door->Top = 140;
  door->Width = door->Height = 2;  // cells: 140..179
  EventManage->Block.Doors[1] = std::move(door);
  EventManage->Block.DoorCount = 1;
  TSe_Form box;
  box.SetupPicture("", 100, 100, 100, 100, false);
  auto* field = new TestEditor(&box);  // what the box shows under the mouse
  field->SetupPicture("", 0, 0, 100, 100, false);
  int released = 0;
  field->OnLeftUp = [&] { ++released; };
  const struct {
    const char* what;
    int x, y;
    int reached;  // releases the box gets: the first one and the one after it
  } cases[] = {
      {"a press on open ground", 110, 110, 2},
      {"a press on the door", 150, 150, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The door press starts an event, so the flags are cleared before each pass; otherwise the
    // earlier event would still count as running.
    EventManage->EventRunning = EventManage->Blocked = false;
    released = 0;
    // The box must be hidden during the press, or it would take the press itself and the door
    // would never be reached.
    box.Visible = false;
    MoveTo(c.x, c.y);
    InputEvent down;
    down.kind = EventKind::MouseDown;
    down.x = c.x;
    down.y = c.y;
    Send(down);
    // The server's answer opens the box under the mouse before the button comes up.
    box.Visible = true;
    Se_UIHandler->AddWindow(&box);
    // The mouse has not moved, but another render pass is needed to find the box's field under it.
    MoveTo(c.x, c.y);
    InputEvent up = down;
    up.kind = EventKind::MouseUp;
    Send(up);
    // On open ground both releases arrive, giving 2. After the door press the first is withheld
    // and this one gets through, giving 1, so the block lasts for a single release.
    Send(up);  // the player's next release
    EXPECT_EQ(released, c.reached);
    // The box is local to the test, so it has to leave the handler before it goes out of scope.
    Se_UIHandler->RemoveWindow(&box);
  }
}

// Esc in a cut-scene ends the map event that plays it, also when the engine was held at the time:
// 20/6 goes out as soon as the server lets the engine go.
TEST_F(MainFormInput, EscInACutSceneEndsTheRunningEventOnceTheEngineIsFree) {
  std::vector<std::string> sent;
  SendGate = 1;
  FConnect->SendQueue = [&](const std::string& payload) { sent.push_back(payload); };
  const struct {
    const char* what;
    uint8_t movieState;
    bool eventRuns;
    uint16_t key;
    size_t ends;  // 20/6 sent
  } cases[] = {
      {"an event's cut-scene", 1, true, VK_ESCAPE, 1},
      {"a cut-scene the server shows during an event", 3, true, VK_ESCAPE, 1},
      {"the story outside any event", 3, false, VK_ESCAPE, 0},
      {"another key", 1, true, VK_RETURN, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sent.clear();
    EventManage->EventRunning = EventManage->Blocked = EventManage->EndRequest = false;
    // The bytes are given as a character list because a plain literal would end at its first zero;
    // the payload is 12, 0, 0.
    if (c.eventRuns) FConnect->RevMsg(20, std::string{'\x0C', 0, 0});  // 20/12 holds the engine
    FCtrl->MovieState = c.movieState;
    FMoviePlayer = std::make_unique<TFMoviePlayer>();
    Key(c.key);
    form->DXTimer1Timer();  // the cut-scene's end is handled
    form->DXTimer1Timer();
    FConnect->RevMsg(20, std::string{'\x09'});  // 20/9 lets the engine go
    form->DXTimer1Timer();
    size_t ends = 0;
    // Adds 1 for each payload that starts with 20, 6; the size check keeps shorter payloads from
    // being read past their end. Counting also catches a request that is sent twice.
    for (const std::string& p : sent) ends += p.size() >= 2 && p[0] == 20 && p[1] == 6;
    EXPECT_EQ(ends, c.ends);
    FCtrl->MovieState = 0;
    FMoviePlayer.reset();
  }
  // The queue hook refers to the local list, so it is removed before the test returns.
  FConnect->SendQueue = nullptr;
  SendGate = 0;
}

class KeyboardWalk : public MainFormInput {
 protected:
  void SetUp() override {
    MainFormInput::SetUp();
    MainInputHooks.MayWalkByKeys = [] { return true; };
    // The player stands still at (500, 400), so each target shows the step directly: 80 pixels
    // along an axis, as in 580 for right or 320 for up.
    MainInputHooks.PlayerPosition = [] { return std::pair<int, int>{500, 400}; };
    MainInputHooks.WalkToward = [this](int x, int y) { targets.push_back({x, y}); };
  }
  // Releases all four arrows before pressing the given ones, so keys from an earlier case do not
  // linger. This sets the polled state and sends no event to the form.
  void Hold(std::initializer_list<uint16_t> keys) {
    auto& events = platform::NullEventsOf(*platform);
    for (uint16_t key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) events.SetKeyDown(key, false);
    for (uint16_t key : keys) events.SetKeyDown(key, true);
  }
  std::vector<std::pair<int, int>> targets;
};

TEST_F(KeyboardWalk, TheSecondKeyOfAPairWinsAndTwoAxesWalkDiagonally) {
  const struct {
    std::initializer_list<uint16_t> keys;
    std::pair<int, int> target;
  } cases[] = {
      {{VK_LEFT, VK_RIGHT}, {580, 400}},
      {{VK_UP, VK_LEFT}, {420, 320}},
      {{VK_UP, VK_DOWN}, {500, 480}},
      {{VK_DOWN}, {500, 480}},
  };
  for (const auto& c : cases) {
    Hold(c.keys);
    targets.clear();
    // Lets the pacing interval since the previous case's step pass; without it the walk would be
    // refused and targets would stay empty.
    platform::FakeClockOf(*platform).Advance(400);
    form->KeyboardWalk();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], c.target);
  }
}

TEST_F(KeyboardWalk, StepsArePacedAndAFocusedEditorKeepsTheArrows) {
  Hold({VK_LEFT});
  platform::FakeClockOf(*platform).Advance(400);
  form->KeyboardWalk();
  // 399 ms after the last step is still too early, so the count stays at 1.
  platform::FakeClockOf(*platform).Advance(399);
  form->KeyboardWalk();
  EXPECT_EQ(targets.size(), 1u);
  // Now 400 ms have passed and a step is due, so the focused editor is the one thing that holds it
  // back.
  platform::FakeClockOf(*platform).Advance(1);
  Se_HInputDevice->SetFocus(editor);
  form->KeyboardWalk();
  EXPECT_EQ(targets.size(), 1u);
}

}  // namespace
