// The emote window: emotes sent as 32/1, the action refusals, the shortcut slots with their Ctrl
// keys, drops and the special action of items 19760 and 19761.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CharacterSeams.h"
#include "characters/GarNpc.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "hud/ChatSeams.h"
#include "hud/EmoteImages.h"
#include "hud/SM_Expression.h"
#include "hud/Se_EmotiomForm.h"
#include "net/FConnect.h"
#include "platform/Events.h"
#include "runtime/Big5Text.h"
#include "support/Bytes.h"
#include "widgets/Se_Form.h"
#include "widgets/WidgetFixture.h"

namespace {

// Drives the emote window with a real player, character list and connection object, but with the
// outgoing queue, message boxes and pose sender replaced by recorders. A test calls the window's
// methods directly, then compares sent, boxes and poses or reads the player's Action. The window
// relies on globals, so it is built last and destroyed first.
class EmoteWindowTest : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ScreenWidth = 800;
    ScreenHeight = 600;
    // The recordings are emptied here because one test calls TearDown and SetUp itself between its
    // cases, on the same fixture object.
    sent.clear();
    boxes.clear();
    poses.clear();
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& payload) { sent.push_back(payload); };
    SendGate = 1;
    Player = std::make_unique<TPlayer>();
    // The seat message in the garrison test names this id, so the two must agree.
    Player->Id = 100;
    Player->BodySet = 1;
    HumManage = std::make_unique<THumManage>();
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      boxes.push_back(text + "," + std::to_string(ms));
    };
    character_seams::WorldHooks.SendPose = [this](uint8_t sub, uint8_t) { poses.push_back(sub); };
    // Gives the special action's button a picture to find, so that a shown button (0 or more) can
    // be told from a hidden one (-1).
    Picture("btn_Action11", 32, 96, [](int, int) { return widgets_test::Rgb{200, 0, 0}; });
    window = std::make_unique<TSe_EmotiomForm>();
  }
  void TearDown() override {
    window.reset();
    character_seams::WorldHooks = character_seams::World{};
    HumManage.reset();
    Player.reset();
    FConnect.reset();
    SendGate = 0;
    WidgetTest::TearDown();
  }
  // Writes the item id into the equipment record low byte first: 19760 is 0x4D30, stored as 0x30
  // and then 0x4D. Item 0 empties the slot.
  void Wear(int slot, uint16_t item) {
    Player->Equip[size_t(slot)].Record[0] = uint8_t(item & 0xFF);
    Player->Equip[size_t(slot)].Record[1] = uint8_t(item >> 8);
  }
  std::vector<int> Tags() const {
    std::vector<int> tags;
    for (auto* slot : window->Shortcuts) tags.push_back(slot->Tag);
    return tags;
  }

  std::unique_ptr<TSe_EmotiomForm> window;
  std::vector<std::string> sent;
  std::vector<std::string> boxes;
  std::vector<uint8_t> poses;
};

TEST_F(EmoteWindowTest, EmotesAreSentAsOneByte) {
  EXPECT_EQ(window->Emotes[0]->Tag, 99);
  EXPECT_EQ(window->Emotes[0]->Name, "TEmotionImage");
  window->PlayEmote(99);
  window->PlayEmote(24);
  // The third byte is 100 plus the emote's index, with tag 99 standing for index 0: 99 gives 100
  // (0x64) and 24 gives 124 (0x7C).
  EXPECT_EQ(sent, (std::vector<std::string>{std::string("\x20\x01\x64", 3), std::string("\x20\x01\x7C", 3)}));
  EXPECT_EQ(Player->EmoteCode, 124);
  window->PlayEmote(40);  // no emote of that index
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(EmoteWindowTest, CtrlKeysFireTheShortcutSlots) {
  // Slot 5 answers to Z and slot 9 to B. Tag 99 is sent as 100 (0x64) and tag 3 as 103 (0x67).
  window->SetShortcut(5, 99);
  window->SetShortcut(9, 3);
  EXPECT_TRUE(window->HandleCtrlKey('Z', platform::ssCtrl));
  EXPECT_TRUE(window->HandleCtrlKey('B', platform::ssCtrl));
  EXPECT_EQ(sent, (std::vector<std::string>{std::string("\x20\x01\x64", 3), std::string("\x20\x01\x67", 3)}));
  EXPECT_FALSE(window->HandleCtrlKey('Z', 0)) << "without Ctrl the key is not taken";
  EXPECT_FALSE(window->HandleCtrlKey('Q', platform::ssCtrl));
  EXPECT_TRUE(window->HandleCtrlKey('1', platform::ssCtrl)) << "an empty slot still takes its key";
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(EmoteWindowTest, ShortcutTagsOutsideTheTablesEmptyTheSlot) {
  // -1 marks an empty slot. 49 is kept and 50 is not, and 98 is refused although 99, the tag of
  // the first emote, is valid.
  const struct {
    int Tag;
    int Kept;
  } cases[] = {{25, 25}, {0, 0}, {99, 99}, {49, 49}, {-1, -1}, {50, -1}, {98, -1}, {-7, -1}, {100000, -1}};
  for (const auto& c : cases) {
    window->SetShortcut(0, c.Tag);
    EXPECT_EQ(window->Shortcuts[0]->Tag, c.Kept) << c.Tag;
  }
  window->SetShortcut(0, 25);
  // Tag 25 is an action and not an emote, which shows in the slot's container kind and in its
  // hint, "sit down".
  EXPECT_EQ(window->Shortcuts[0]->ContainerKind, 28);
  EXPECT_EQ(window->Shortcuts[0]->GetHintText(), B5("坐下"));
  window->LoadShortcuts({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  window->ClearShortcuts();
  // Clearing leaves slot 0 alone: of the loaded tags 1 to 10 only its 1 remains.
  EXPECT_EQ(Tags(), (std::vector<int>{1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(EmoteWindowTest, ActionsAreRefusedWhileFollowingAMovingLeader) {
  auto& leader = HumManage->Players[7];
  leader = std::make_unique<TPlayers>(7);
  leader->SetId(555);
  // Idle 0 makes the leader count as moving. The refusal also depends on the player's role 2 and
  // on TeamLeaderId matching the id of a character in HumManage.
  leader->Idle = 0;
  Player->PartyRole = 2;
  Player->TeamLeaderId = 555;
  window->PlayAction(26);
  // The box says that no action can be done on the march, and it stays for 1200 ms.
  EXPECT_EQ(boxes, std::vector<std::string>{B5("行進中,無法做動作") + ",1200"});
  EXPECT_TRUE(poses.empty());
  leader->Idle = 1;
  window->PlayAction(26);
  // Once the leader stands still the same call goes through, and action 26 sets the player's
  // Action to 50.
  EXPECT_EQ(Player->Action, 50);
}

// The seat message puts the player on an engine; only a fixed post that holds the player as its
// garrison refuses the action.
TEST_F(EmoteWindowTest, ActionsAreRefusedWhileGarrisonedOnAPost) {
  const struct {
    const char* name;
    uint8_t kind;
    bool seated;
    bool refused;
  } cases[] = {
      {"army-battle post", 15, true, true},
      {"movable engine", 3, true, false},
      {"post held by nobody", 15, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh player and window, since an accepted action leaves Action at
    // 50 and a refused one leaves a message box, either of which would spoil the next case.
    TearDown();
    SetUp();
    auto& post = HumManage->Engines[4];
    post = std::make_unique<TGarNpc>(1908);
    post->Present = 1;
    post->EngineKind = c.kind;
    // The message carries the player's id, 100, as four bytes and then the engine's index, 4,
    // which is why the post is stored at Engines[4].
    if (c.seated) HumManage->RevTakeSeats(testsupport::Bytes{}.U8(2).U32(100).U8(4).b);
    // Stops here if the seat message did not work, because the refusal checks below would then
    // prove nothing.
    ASSERT_EQ(Player->Seated != 0, c.seated);
    window->PlayAction(26);
    EXPECT_EQ(!boxes.empty() && boxes.back() == B5("駐守中,不可做動作") + ",1200", c.refused);
    // Refusal and action exclude each other: either the box appears, or Action becomes 50.
    EXPECT_EQ(Player->Action == 50, !c.refused);
  }
}

TEST_F(EmoteWindowTest, TakingOffTheSpecialItemEndsItsAction) {
  window->RefreshSpecialAction();
  EXPECT_EQ(window->Actions[10]->ButtonPicture, -1) << "shown only with the item";
  Wear(3, 19760);
  window->RefreshSpecialAction();
  EXPECT_GE(window->Actions[10]->ButtonPicture, 0);
  // The special action, tag 35, is put in two slots and an ordinary one, tag 30, in a third, to
  // show that losing the item empties every slot with 35 and spares the other.
  window->SetShortcut(2, 35);
  window->SetShortcut(4, 35);
  window->SetShortcut(6, 30);
  window->PlayAction(35);
  EXPECT_EQ(Player->Action, 58);
  // Changing the equipment record does nothing by itself; the window notices the missing item in
  // RefreshSpecialAction.
  Wear(3, 0);
  window->RefreshSpecialAction();
  EXPECT_EQ(Tags(), (std::vector<int>{-1, -1, -1, -1, -1, -1, 30, -1, -1, -1}));
  EXPECT_EQ(window->Actions[10]->Picture, -1);
  EXPECT_EQ(window->Actions[10]->ButtonPicture, -1);
  EXPECT_EQ(Player->Action, 8) << "the running pose ends";
  window->PlayAction(35);
  EXPECT_EQ(Player->Action, 8) << "without the item the special action does nothing";
}

TEST_F(EmoteWindowTest, DropsMoveOrKeepShortcuts) {
  window->SetShortcut(1, 5);
  window->Drop(*window->Shortcuts[1], window->Shortcuts[1]);
  EXPECT_EQ(window->Shortcuts[1]->Tag, 5) << "onto itself it stays";
  // A drop from one shortcut slot to another moves the tag, so the source is left at -1.
  window->Drop(*window->Shortcuts[1], window->Shortcuts[3]);
  EXPECT_EQ(Tags()[1], -1);
  EXPECT_EQ(Tags()[3], 5);
  // A drop from the emote page copies the tag, because the page must go on offering the emote.
  window->Drop(*window->Emotes[2], window->Shortcuts[0]);
  EXPECT_EQ(Tags()[0], 2);
  EXPECT_EQ(window->Emotes[2]->Tag, 2) << "the emote icon keeps its own";
  window->Drop(*window->Shortcuts[3], window.get());
  EXPECT_EQ(Tags()[3], 5) << "onto another element it comes back";
  window->Drop(*window->Shortcuts[3], nullptr);
  EXPECT_EQ(Tags()[3], -1) << "onto nothing it is emptied";
}

TEST_F(EmoteWindowTest, TabsShowTheirPages) {
  // Opening the window shows the first tab, which has the picker and no shortcut slots.
  window->ToggleVisible();
  EXPECT_TRUE(window->Visible);
  EXPECT_TRUE(window->Picker->Visible);
  EXPECT_FALSE(window->Shortcuts[0]->Visible);
  window->SelectTab(1);
  EXPECT_FALSE(window->Picker->Visible);
  EXPECT_TRUE(window->Emotes[1]->Visible);
  // Emote 13 stays hidden while emote 1 is shown, so the tab shows only part of the emotes at a
  // time.
  EXPECT_FALSE(window->Emotes[13]->Visible);
  EXPECT_TRUE(window->Shortcuts[9]->Visible);
  EXPECT_FALSE(window->Actions[0]->Visible);
  window->SelectTab(2);
  EXPECT_TRUE(window->Actions[0]->Visible);
  EXPECT_FALSE(window->Emotes[1]->Visible);
  window->ToggleVisible();
  EXPECT_FALSE(window->Visible);
}

TEST_F(EmoteWindowTest, AnEmoteGridCellDrawsItsFrameOnePixelUpAndLeft) {
  Picture("icon_EmoteGrid", 4, 4, [](int, int) { return widgets_test::Rgb{0, 0, 255}; });
  TSe_Form host;
  host.SetupPicture("", 10, 10, 60, 60, false);
  registry().AddWindow(&host);
  host.Show();
  auto* cell = new TSM_Expression(&host);
  cell->SetupPicture("", 20, 20, 4, 4, false);
  Frame();
  // The cell lies at 10 + 20 = 30, so its 4 by 4 frame, moved by one pixel, covers 29 to 32 both
  // ways; 28 and 33 lie just outside. 0x001F is full blue in 16-bit colour.
  EXPECT_EQ(At(29, 29), 0x001F);
  EXPECT_EQ(At(32, 32), 0x001F);
  EXPECT_NE(At(33, 33), 0x001F);
  EXPECT_NE(At(28, 28), 0x001F);
}

}  // namespace
