// Ground items, money piles and stall signs: pictures, sparkle, picking up and stall clicks.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "items/GdThing.h"
#include "items/GdThingManage.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "widgets/ItemHooks.h"
#include "widgets/VenderItem.h"
#include "widgets/WidgetHooks.h"

namespace {

// Replaces the connection and the item hooks with plain members, so a test sets one value, clicks,
// and reads what was sent or shown.
class GroundItems : public ::testing::Test {
 protected:
  void SetUp() override {
    SendGate = 1;
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& payload) { sent.push_back(payload); };
    GdThingManage = std::make_unique<TGdThingManage>();
    // Items 4 and 37001 stack up to 50, while item 1 is equipment. The bag checks depend on that
    // difference.
    items[4].MaxStack = 50;
    items[37001].MaxStack = 50;
    items[1].EquipSlot = 3;
    ItemHooks.FindItem = [this](uint16_t id, rItemInfo& out) {
      const auto it = items.find(id);
      // An id without a row is reported as unknown, which leaves a ground item with kind 0.
      if (it == items.end()) return false;
      out = it->second;
      return true;
    };
    ItemHooks.LocalPlayerId = [] { return 77; };
    ItemHooks.LocalPlayerMapPoint = [this](int32_t& x, int32_t& y) {
      x = playerX;
      y = playerY;
      return true;
    };
    ItemHooks.GmKindOf = [this](int32_t) { return gmKind; };
    // Only quest 10108 is answered from questSlot; other quests count as not taken.
    ItemHooks.FindQuestSlot = [this](int quest) { return quest == 10108 ? questSlot : 0; };
    // The arguments are ignored, so a stack slot is offered even for equipment. The sword case
    // needs this to show that the slot is not used.
    ItemHooks.FindItemSlot = [this](uint16_t, bool, int) { return sameItemSlot; };
    ItemHooks.FirstFreeSlot = [this] { return freeSlot; };
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      // Text and duration are joined, so one comparison checks both.
      notices.push_back(text + " " + std::to_string(ms));
    };
  }
  void TearDown() override {
    // The hooks are global and capture this fixture, so they must be emptied before it is
    // destroyed.
    ItemHooks = TItemHooks{};
    WidgetHooks = TWidgetHooks{};
    GdThingManage.reset();
    FConnect.reset();
    SendGate = 0;
  }

  // Clicks a ground item lying at (MapX, MapY); true when the pick-up was asked for.
  bool PickUp(TGdThing& thing) {
    // Both lists are cleared first, so the result and the notices belong to this click alone.
    sent.clear();
    notices.clear();
    thing.LeftMouseUp(0, 0, 0);
    return !sent.empty();
  }

  std::map<uint16_t, rItemInfo> items;
  int32_t playerX = 1000, playerY = 1000;
  uint8_t gmKind = 0;
  // 0 means the quest is not taken.
  int questSlot = 0;
  // 0 means there is no stack with room.
  int sameItemSlot = 0;
  // 0 means the bag has no free slot.
  int freeSlot = 5;
  std::vector<std::string> sent;
  std::vector<std::string> notices;
};

// The range is checked on each axis by itself, with 300 still inside. An item at (300, 300) is
// picked up although it is about 424 units away in a straight line.
TEST_F(GroundItems, AnItemWithinThreeHundredUnitsEachWayIsPickedUpWithItsKey) {
  struct Case {
    int32_t dx, dy;
    bool picked;
  } cases[] = {{300, 0, true},  {0, -300, true}, {300, 300, true},
               {301, 0, false}, {0, 301, false}, {-301, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    TGdThing thing(42);
    thing.SetItem(4, playerX + c.dx, playerY + c.dy);
    EXPECT_EQ(PickUp(thing), c.picked);
    if (c.picked) {
      // The index 42 is 0x2a, sent low byte first after the two message bytes. The length is given
      // because the text contains a zero byte.
      EXPECT_EQ(sent.front(), std::string("\x17\x02\x2a\x00", 4));
      EXPECT_EQ(GdThingManage->PickupIndex, 42);
    } else {
      EXPECT_EQ(notices, std::vector<std::string>{B5("距離太遠") + " 1500"});
    }
  }
}

// Among the kinds tried, 0 and 10 may pick up, and the others are refused without a notice. The
// item lies on the player's own point, so distance cannot be the cause.
TEST_F(GroundItems, GameMastersOfSomeKindsPickUpNothing) {
  for (const uint8_t kind : {0, 2, 3, 4, 6, 10}) {
    SCOPED_TRACE(int(kind));
    gmKind = kind;
    TGdThing thing(1);
    thing.SetItem(4, playerX, playerY);
    const bool mayPick = kind == 0 || kind == 10;
    EXPECT_EQ(PickUp(thing), mayPick);
    EXPECT_TRUE(notices.empty());
  }
}

TEST_F(GroundItems, HerbsNeedTheQuestAndAFullBagRefuses) {
  TGdThing herb(1);
  herb.SetItem(37001, playerX, playerY);
  EXPECT_FALSE(PickUp(herb));
  EXPECT_EQ(notices, std::vector<std::string>{B5("沒有接採集療傷草任務無法採集療傷草") + " 1500"});
  questSlot = 3;
  EXPECT_TRUE(PickUp(herb));

  // The quest is now present, so the refusal can only come from the full bag. It has its own text
  // and a shorter time, 1200 instead of 1500.
  freeSlot = 0;
  EXPECT_FALSE(PickUp(herb));
  EXPECT_EQ(notices, std::vector<std::string>{B5("身上物己滿,無法放置") + " 1200"});
  sameItemSlot = 4;  // a stack with room still takes it
  EXPECT_TRUE(PickUp(herb));

  // With no free slot and no stack, any item would be refused, which leaves the money as the
  // exception.
  sameItemSlot = 0;
  TGdThing money(2);
  money.SetMoney(50, playerX, playerY);
  EXPECT_TRUE(PickUp(money));  // money needs no slot
  TGdThing sword(3);
  sword.SetItem(1, playerX, playerY);
  sameItemSlot = 9;  // equipment never stacks: only a free slot counts
  EXPECT_FALSE(PickUp(sword));
}

// The picture changes at each power of ten from 100 to 100000. An amount of 0 gets the last
// picture, and 4000000000 does not fit a signed 32-bit number, so the amount has to stay unsigned.
TEST_F(GroundItems, MoneyPicturesGoByAmount) {
  struct Case {
    uint32_t amount;
    const char* picture;
  } cases[] = {{1, "GdMoney1"},      {99, "GdMoney1"},   {100, "GdMoney2"},        {999, "GdMoney2"},
               {1000, "GdMoney3"},   {9999, "GdMoney3"}, {10000, "GdMoney4"},      {99999, "GdMoney4"},
               {100000, "GdMoney5"}, {0, "GdMoney5"},    {4000000000u, "GdMoney5"}};
  for (const auto& c : cases) EXPECT_STREQ(TGdThing::MoneyPicture(c.amount), c.picture) << c.amount;
}

TEST_F(GroundItems, SixItemsNeverSparkleAndOthersSparkleElevenFramesInEvery101) {
  for (const uint32_t id : {10037u, 18776u, 19738u, 20741u, 21737u, 22737u})
    EXPECT_FALSE(TGdThing::Sparkles(id));
  EXPECT_TRUE(TGdThing::Sparkles(4));

  // Indexing the map creates an empty row, which is enough for SetItem to know the id.
  items[10037];
  TGdThing quiet(1), lively(2);
  quiet.SetItem(10037, 0, 0);
  lively.SetItem(4, 0, 0);
  quiet.Phase = lively.Phase = 0;
  int sparkling = 0;
  for (int frame = 0; frame < 101; ++frame) {
    // Counted before Paint, which moves the phase on. Phases 0 to 10 sparkle, which is 11 frames,
    // and the 101st paint brings the phase back to 0.
    if (lively.Phase <= 10) ++sparkling;
    quiet.Paint();
    lively.Paint();
  }
  EXPECT_EQ(sparkling, 11);
  EXPECT_EQ(lively.Phase, 0);
  EXPECT_EQ(quiet.Phase, 0);  // unchanged
}

// The screen point is the map point minus the view's origin: 300 - 100 = 200 and 200 - 40 = 160.
TEST_F(GroundItems, TheScreenPointFollowsTheMapViewAndAPressDoesNotMoveTheItem) {
  int32_t originX = 100, originY = 40;
  ItemHooks.MapViewOrigin = [&](int32_t& x, int32_t& y) {
    x = originX;
    y = originY;
  };
  TGdThing* thing = GdThingManage->Place(7);
  thing->SetItem(4, 300, 200);
  EXPECT_EQ(thing->ScreenX, 200);
  EXPECT_EQ(thing->ScreenY, 160);
  // A press writes the mouse point into the screen point. The next UpdateAndDraw works it out
  // again from the map point, 300 - 50 = 250, so the item does not stay at the mouse.
  thing->LeftMouseDown(0, 5, 6);
  EXPECT_EQ(thing->ScreenX, 5);
  originX = 50;
  GdThingManage->UpdateAndDraw();
  EXPECT_EQ(thing->ScreenX, 250);
  EXPECT_EQ(thing->ScreenY, 160);
  TGdThing unknown(1);
  unknown.SetItem(999, 300, 200);
  EXPECT_EQ(unknown.ThingKind, 0);
}

// The owner's id decides the result. 77 is the local player and gets a menu, while 300 (0x012c,
// low byte first in the message) belongs to someone else and is asked for its stall.
TEST_F(GroundItems, AStallSignBrowsesAnotherPlayersStallOrOpensTheOwnMenu) {
  std::vector<std::string> shown;
  ItemHooks.ShowOwnStallMenu = [&] { shown.push_back("own"); };
  ItemHooks.ShowOwnGeneralStallMenu = [&] { shown.push_back("own generals"); };
  ItemHooks.ShowGeneralStallBuy = [&](const std::string& title) { shown.push_back("buy " + title); };
  TVenderItem sign;
  sign.SetSign("", 300, 1);
  sign.Click();
  EXPECT_EQ(sent, std::vector<std::string>{std::string("\x17\x20\x2c\x01\x00\x00", 6)});
  sign.SetSign("", 77, 1);
  sign.Click();
  EXPECT_EQ(shown, std::vector<std::string>{"own"});

  sent.clear();
  shown.clear();
  TFNpcVenderItem general;
  general.SetSign("Stall", 300, 2);
  general.Click();
  // A general's stall opens the buying window with the sign's title as well as sending its
  // request, which starts with 0x0f instead of 0x17.
  EXPECT_EQ(shown, std::vector<std::string>{"buy Stall"});
  EXPECT_EQ(sent, std::vector<std::string>{std::string("\x0f\x20\x2c\x01\x00\x00", 6)});
  general.SetSign("", 77, 2);
  general.Click();
  EXPECT_EQ(shown.back(), "own generals");
}

// Each Big5 character here takes two bytes, so 14 bytes hold seven of them. With a leading "a" the
// seventh character would be split at byte 14, so the title stops after 1 + 12 = 13 bytes.
TEST_F(GroundItems, AGeneralStallTitleIsCutTo14BytesOnACharacterBoundary) {
  const std::string big5 = B5("一二三四五六七八");  // 16 bytes
  struct Case {
    std::string title, kept;
  } cases[] = {{big5, big5.substr(0, 14)},
               {"a" + big5, "a" + big5.substr(0, 12)},
               {"abcdefghijklmnop", "abcdefghijklmn"},
               {"short", "short"}};
  for (const auto& c : cases) {
    TFNpcVenderItem sign;
    sign.SetSign(c.title, 1, 0);
    EXPECT_EQ(sign.Title, c.kept);
  }
}

}  // namespace
