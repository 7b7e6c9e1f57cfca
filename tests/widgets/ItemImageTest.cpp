// Item icons: what an icon draws, and how a press, a drag, a drop and a right click act.
#include <gtest/gtest.h>

#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "runtime/Big5Text.h"
#include "widgets/CY_EquipImage.h"
#include "widgets/ItemFixture.h"

namespace widgets_test {
namespace {

constexpr uint16_t kWhite = 0xFFFF;
// In 565 format red fills the top five bits and blue the lowest five.
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kBlue = 0x001F;

uint16_t Rgb565(Rgb c) {
  // The low bits of each channel are dropped: (40, 80, 120) becomes 5, 20 and 15, packed as
  // 0x2A8F.
  return uint16_t((c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3);
}

// The pixel a colour blend over Under gives.
uint16_t Blended(uint16_t under, uint32_t argb) {
  uint16_t pixel = under;
  // The real blend routine runs on a buffer of one pixel, two bytes wide, so the expected value
  // has the same rounding as the drawn one.
  BlendColorRect16(1, 1, &pixel, 2, 0, 0, 1, 1, argb, false);
  return pixel;
}

// Icons are children of the fixture's window, so a press can be followed through hit test, drag
// object and drop. Results are read from pixels, from the fields of the drag object and from the
// calls the fixture records.
class ItemImage : public ItemTest {};

TEST_F(ItemImage, PaintShowsCountsAndDurabilityMarksByKindAndPosition) {
  struct Case {
    const char* what;
    uint16_t item;
    uint8_t count;
    uint8_t kind;
    int16_t durability;
    bool broken;
    uint16_t countPixel;   // at (X + 22, Y + 18): the "1" of a one-digit count
    uint16_t cornerPixel;  // at (X, Y): the durability mark
  };
  const uint16_t item = Rgb565(kItemColour);
  // Durability 0 or the broken flag gives the red mark, 1 and 5 the blue one, and 6 none. The mark
  // needs an equipment position, so the potion (item 4) has none even at 0, and kinds 21 and 37
  // suppress it.
  const Case cases[] = {
      {"stack of 1", 4, 1, 1, 0, false, kWhite, item},
      {"worn equipment never counts", 1, 1, 2, 50, false, item, item},
      {"durability 0", 1, 0, 1, 0, false, item, kRed},
      {"durability 1", 1, 0, 1, 1, false, item, kBlue},
      {"durability 5", 1, 0, 1, 5, false, item, kBlue},
      {"durability 6", 1, 0, 1, 6, false, item, item},
      {"kind 21 hides durability", 1, 0, 21, 0, false, item, item},
      {"kind 37 hides durability", 1, 0, 37, 0, false, item, item},
      {"no equipment position", 4, 0, 1, 0, false, item, item},
      {"broken whatever the durability", 1, 0, 1, 50, true, item, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Black differs from every expected colour, so a pixel that was not painted cannot pass.
    pixels.assign(pixels.size(), 0);
    TSe_ItemImage icon(&window);
    icon.SetupPicture("", 40, 50, 32, 32, false);
    icon.SetSlotKind(c.kind, 0);
    icon.SetItemNumber(c.item, c.count);
    // Durability is stored low byte first in bytes 5 and 6, and byte 26 marks a broken item. They
    // are written after SetItemNumber so that setting the item cannot overwrite them.
    icon.Record[5] = uint8_t(c.durability);
    icon.Record[6] = uint8_t(uint16_t(c.durability) >> 8);
    icon.Record[26] = c.broken ? 1 : 0;
    icon.Paint();
    EXPECT_EQ(At(40 + 22, 50 + 18), c.countPixel);
    EXPECT_EQ(At(40, 50), c.cornerPixel);
  }
}

TEST_F(ItemImage, ATwoDigitCountStartsSixPixelsFurtherLeft) {
  pixels.assign(pixels.size(), 0);
  TSe_ItemImage& icon = *Icon(0, 40, 50);
  icon.SetItemNumber(4, 12);
  icon.Paint();
  // The count ends 28 px from the icon's left edge and each digit takes 6 px: one digit starts at
  // 22, two start at 16.
  EXPECT_EQ(At(40 + 28 - 12, 50 + 18), kWhite);
}

TEST_F(ItemImage, UpgradeStepsAndPearlGradesChooseTheGlow) {
  // The rows sit on the edges of the bands: steps 1 to 4 give level 1, 5 to 8 level 2, 9 and 10
  // level 3, while 0, 11 and 255 give none. Position 7 still glows; 0, 8 and 13 do not.
  struct Case {
    uint8_t position;
    uint8_t step;
    uint8_t level;
  } cases[] = {{1, 0, 0},  {1, 1, 1},  {7, 4, 1},   {1, 5, 2}, {1, 8, 2},  {1, 9, 3},
               {1, 10, 3}, {1, 11, 0}, {1, 255, 0}, {8, 5, 0}, {13, 9, 0}, {0, 5, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(UpgradeGlowLevel(c.position, c.step), c.level) << int(c.position) << "/" << int(c.step);

  std::vector<std::string> started;
  ItemHooks.StartGlow = [&](const TSe_GrBasic*, int picture, int32_t x, int32_t y) {
    started.push_back(std::to_string(picture) + "@" + std::to_string(x) + "," + std::to_string(y));
  };
  // Grades 10 and 9 lie on either side of the limit for the pearl's glow.
  AddItem(70, Info(70, 3, 64, 0, 1, 10));  // a refining pearl of grade 10
  AddItem(71, Info(70, 3, 64, 0, 1, 9));
  TSe_ItemImage& pearl = *Icon(0, 10, 20);
  pearl.SetItemNumber(70, 1);
  TSe_ItemImage& dull = *Icon(0, 50, 20);
  dull.SetItemNumber(71, 1);
  TSe_ItemImage& sword = *Icon(0, 90, 20);
  sword.SetItemNumber(1, 1);
  // Byte 12 holds the upgrade step; step 6 at equipment position 1 gives level 2.
  sword.Record[12] = 6;
  Frame();
  Frame();  // the sprite restarts only when the level changes
  // The sprite is placed 17 px right of and below the icon's corner, so 90 becomes 107 and 10
  // becomes 27. The comparison fixes the order too: the sword starts before the pearl, although it
  // was created later.
  EXPECT_EQ(started, (std::vector<std::string>{"15102@107,37", "15103@27,37"}));
  EXPECT_EQ(pearl.GemGlow, 3);
  EXPECT_EQ(dull.GemGlow, 0);
  // While it glows the cell is covered in black before the picture: a transparent pixel stays black.
  EXPECT_EQ(sword.UpgradeGlow, 2);
}

TEST_F(ItemImage, ALockedCarriedSlotIsVeiledAndAnIndexOutsideTheSlotsIsNot) {
  Fill(3, 4, 2);
  slots[3].Locked = true;
  TSe_ItemImage& locked = *Icon(3, 10, 10);
  TSe_ItemImage& outside = *Icon(3, 60, 10);
  // Changed after the icon took its item from slot 3, so it still has a picture while its index
  // points past the 27 entries of the fixture's table.
  outside.CarriedSlot = 200;
  locked.Paint();
  outside.Paint();
  const uint16_t item = Rgb565(kItemColour);
  // The veil is a grey of 180 in each channel, with 150 in the top byte as its alpha.
  EXPECT_EQ(At(12, 12), Blended(item, 150u << 24 | 180 << 16 | 180 << 8 | 180));
  EXPECT_EQ(At(62, 12), item);
}

// A refused press leaves the picture in the icon and does not activate the window. During a double
// click no second notice appears, and the window is still not activated.
TEST_F(ItemImage, ALockedCarriedSlotRefusesThePressUnlessItIsADoubleClick) {
  Fill(3, 4, 2);
  slots[3].Locked = true;
  TSe_ItemImage& icon = *Icon(3, 10, 10);
  MoveMouse(15, 15);
  Frame();
  input().MouseDown(0, 8, 15, 15, 0);
  EXPECT_EQ(Flashes(), std::vector<std::string>{B5("此物品鎖定中，不能動作")});
  EXPECT_FALSE(Se_DragItem->Dragging);
  EXPECT_GE(icon.Picture, 0);
  ItemHooks.PressIsDoubleClick = [] { return true; };
  input().MouseDown(0, 8, 15, 15, 0);
  EXPECT_EQ(Flashes().size(), 1u);
  EXPECT_TRUE(window.activations.empty());
}

TEST_F(ItemImage, ADisplayOnlyIconTakesThePressButStartsNoDrag) {
  Fill(3, 4, 2);
  TSe_ItemImage& icon = *Icon(3, 10, 10, 3);
  MoveMouse(15, 15);
  Frame();
  input().MouseDown(0, 8, 15, 15, 0);
  // The window is activated as by an ordinary press; only the drag is left out, so the icon keeps
  // its picture.
  EXPECT_EQ(window.activations, std::vector<bool>{true});
  EXPECT_FALSE(Se_DragItem->Dragging);
  EXPECT_GE(icon.Picture, 0);
}

TEST_F(ItemImage, ADragCarriesPictureCountAndGrabOffsetAndBlanksTheSource) {
  Fill(3, 4, 7);
  TSe_ItemImage& icon = *Icon(3, 10, 10);
  icon.SetHintText("hint");
  // Saved before the press, because starting the drag blanks the icon.
  const int picture = icon.Picture;
  MoveMouse(15, 17);
  Frame();
  input().MouseDown(0, 8, 15, 17, 0);
  TSe_DragItem& drag = *Se_DragItem;
  EXPECT_TRUE(drag.Dragging);
  EXPECT_TRUE(drag.Visible);
  EXPECT_EQ(drag.Source, &icon);
  EXPECT_EQ(drag.Picture, picture);
  EXPECT_EQ(drag.Count, 7);
  EXPECT_EQ(drag.ItemId, 4);
  EXPECT_EQ(drag.Tag, 3);
  EXPECT_EQ(drag.GetHintText(), "hint");
  // The grab offset is the press point relative to the icon: 15 - 10 = 5 and 17 - 10 = 7. With the
  // mouse at (100, 90) the carried picture therefore stands at (95, 83).
  EXPECT_EQ(drag.GrabX, 5);
  EXPECT_EQ(drag.GrabY, 7);
  EXPECT_EQ(icon.Picture, -1);
  EXPECT_FALSE(icon.HasHint);
  // Rendering makes this the dispatcher's DragObject; without that the following move would not
  // reach it.
  Se_DragItem->Render(input());
  input().MouseMove(8, 100, 90, 0);
  EXPECT_EQ(drag.X, 95);
  EXPECT_EQ(drag.Y, 83);
}

TEST_F(ItemImage, AReleaseOverNothingStillCallsTheDropAndEveryReleaseResets) {
  TSe_DragItem& drag = *Se_DragItem;
  std::vector<TSe_GrBasic*> targets;
  drag.OnDrop = [&](TSe_DragItem*, TSe_GrBasic* target) { targets.push_back(target); };
  drag.Picture = 5;
  drag.Tag = 9;
  drag.Dragging = true;
  drag.Visible = true;
  // Nothing lies under the mouse, so the callback is expected to receive a null target and has to
  // cope with it.
  input().FStopObject = nullptr;
  drag.LeftMouseUp(0, 1, 1);
  EXPECT_EQ(targets, std::vector<TSe_GrBasic*>{nullptr});
  // The first round checks the release that had a callback, the second the release without one.
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(drag.Dragging);
    EXPECT_FALSE(drag.Visible);
    EXPECT_EQ(drag.Picture, -1);
    EXPECT_EQ(drag.Tag, -1);
    // A callback serves one release; the next press has to set its own.
    EXPECT_FALSE(drag.OnDrop);
    drag.Picture = 5;
    drag.Visible = true;
    drag.LeftMouseUp(0, 1, 1);  // no callback set
  }
}

TEST_F(ItemImage, ACarriedStackMovesOntoAnEmptySlotOrTheSameItemOnly) {
  struct Case {
    const char* what;
    uint16_t targetItem;
    uint8_t targetSlot;
    std::vector<std::string> calls;
  } cases[] = {{"empty slot", 0, 4, {"MoveItem 3 7 4"}},
               {"same item", 4, 4, {"MoveItem 3 7 4"}},
               {"other item", 5, 4, {}},
               {"a slot the player does not have", 0, 26, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    Fill(3, 4, 7);
    Fill(4, c.targetItem, c.targetItem ? 2 : 0);
    TSe_ItemImage* source = Icon(3, 10, 10);
    TSe_ItemImage* target = Icon(4, 60, 10);
    target->CarriedSlot = c.targetSlot;
    MouseInfo->GameCursor = 7;
    Drag(15, 15, 70, 20);
    EXPECT_EQ(calls, c.calls);
    // The game cursor goes back to 0 only when a move was requested; a refused drop leaves it as
    // it was.
    EXPECT_EQ(MouseInfo->GameCursor, c.calls.empty() ? 7 : 0);
    EXPECT_EQ(Se_DragItem->Source, nullptr);
    EXPECT_FALSE(CY_ThrowThingNumMenu->Visible);
    // Both icons are removed so that those of the next case, at the same places, are the ones the
    // mouse hits.
    delete source;
    delete target;
  }
}

TEST_F(ItemImage, ExactlyCtrlAtThePressOpensTheQuantityDialogInstead) {
  // 12 is 8 + 4 and 20 is 16 + 4, and both open the dialog. 13 adds 1 to 12 and gives a plain
  // move, so having 4 set is not enough: other modifiers must be absent.
  for (const uint32_t shift : {12u, 20u, 13u}) {
    SCOPED_TRACE(shift);
    calls.clear();
    // The dialog stays open after a case that showed it and would spoil the next check.
    CY_ThrowThingNumMenu->Hide();
    Fill(3, 4, 7);
    Fill(4, 0, 0);
    TSe_ItemImage* source = Icon(3, 10, 10);
    TSe_ItemImage* target = Icon(4, 60, 10);
    Drag(15, 15, 70, 20, shift);
    const bool ctrl = shift != 13;
    EXPECT_EQ(CY_ThrowThingNumMenu->Visible, ctrl);
    EXPECT_EQ(calls.empty(), ctrl);
    if (ctrl) {
      EXPECT_EQ(CY_ThrowThingNumMenu->SourceSlot, 3);
      EXPECT_EQ(CY_ThrowThingNumMenu->TargetSlot, 4);
    }
    delete source;
    delete target;
  }
}

TEST_F(ItemImage, AnInertIconNeitherPressesNorDrops) {
  Fill(3, 4, 7);
  Icon(3, 10, 10, 33);
  Icon(4, 60, 10);
  Drag(15, 15, 70, 20);
  // A display-only icon, kind 3, would have activated the window here; an inert one, kind 33, does
  // not.
  EXPECT_TRUE(window.activations.empty());
  EXPECT_FALSE(Se_DragItem->Dragging);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ItemImage, FreeingAnIconThatTookThePressDropsItsCallback) {
  Fill(3, 4, 7);
  TSe_ItemImage* display = Icon(3, 10, 10, 3);  // takes the press, starts no drag
  MoveMouse(15, 15);
  Frame();
  input().MouseDown(0, 8, 15, 15, 0);
  // The press registers the drop callback even though no drag starts, so the drag object now
  // refers to this icon. Deleting the icon has to remove the callback, or the next release would
  // call into freed memory.
  ASSERT_TRUE(Se_DragItem->OnDrop);
  delete display;
  EXPECT_FALSE(Se_DragItem->OnDrop);
  Se_DragItem->LeftMouseUp(0, 15, 15);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ItemImage, FreeingTheDragSourceEndsTheDragWithoutCallingIt) {
  Fill(3, 4, 7);
  TSe_ItemImage* source = Icon(3, 10, 10);
  Icon(4, 60, 10);
  MoveMouse(15, 15);
  Frame();
  input().MouseDown(0, 8, 15, 15, 0);
  ASSERT_EQ(Se_DragItem->Source, source);
  delete source;
  // The drag object holds a plain pointer to its source, so the icon has to take it back on
  // deletion. The release over slot 4 then finds no drag and moves nothing.
  EXPECT_EQ(Se_DragItem->Source, nullptr);
  EXPECT_FALSE(Se_DragItem->Dragging);
  input().MouseUp(0, 8, 70, 20, 0);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ItemImage, OnTheClosedMapTheWornEquipmentShowsTheNoticeInsteadOfActing) {
  std::vector<std::string> unequipped;
  ItemHooks.FirstFreeSlot = [] { return 9; };
  ItemHooks.Unequip = [&](int position, int slot, int character) {
    unequipped.push_back(std::to_string(position) + " " + std::to_string(slot) + " " +
                         std::to_string(character));
  };
  ItemHooks.EquipFormCharacter = [] { return 2; };
  auto* equip = new TCY_EquipImage(&window);
  equip->SetupPicture("", 10, 10, 32, 32, false);
  equip->SetSlotKind(2, 5);
  equip->SetItemNumber(1, 1);
  // On map 10701 the press and the double click each show the notice, hence two. On map 100 the
  // double click takes the item from position 5 to free slot 9 for character 2, recorded as "5 9
  // 2".
  for (const int map : {10701, 100}) {
    SCOPED_TRACE(map);
    WidgetHooks.CurrentMapNumber = [map] { return map; };
    notices.clear();
    unequipped.clear();
    MoveMouse(15, 15);
    Frame();
    input().MouseDown(0, 8, 15, 15, 0);
    input().DblClick();
    const bool closed = map == 10701;
    EXPECT_EQ(notices.size(), closed ? 2u : 0u);
    if (closed) {
      EXPECT_EQ(notices[0], B5("在此地本功能暫時無法使用") + " 1200");
    }
    EXPECT_EQ(unequipped, closed ? std::vector<std::string>{} : std::vector<std::string>{"5 9 2"});
    // Ends any drag the press began, so the next round starts idle.
    Se_DragItem->Reset();
    Se_DragItem->Dragging = false;
  }
}

TEST_F(ItemImage, ARightClickOpensTheFirstPreviewThatTakesTheItem) {
  std::vector<std::string> opened;
  ItemHooks.ShowLuckyBag = [&](uint16_t id) { opened.push_back("bag " + std::to_string(id)); };
  ItemHooks.ShowSelectablePack = [&](uint16_t id) { opened.push_back("pack " + std::to_string(id)); };
  // Called after a bag or pack has been opened, not after a dye or fit preview; the log keeps that
  // order.
  ItemHooks.RaiseBagContinue = [&] { opened.push_back("again"); };
  // Item 4 is accepted by both the dye and the fit preview and must open only the dye one, while
  // item 5 is left to the fit preview.
  ItemHooks.DyeCanPreview = [](uint16_t id) { return id == 4; };
  ItemHooks.DyePreview = [&](uint16_t id) { opened.push_back("dye " + std::to_string(id)); };
  ItemHooks.FitCanPreview = [](uint16_t id) { return id == 4 || id == 5; };
  ItemHooks.FitPreview = [&](uint16_t id) { opened.push_back("fit " + std::to_string(id)); };
  rItemInfo bag = Info(38, 20);
  bag.LuckyBag = true;
  AddItem(80, bag);
  // AddItem stores a copy, so item 80 keeps its old PackParam. With the value 1, item 81 opens no
  // preview.
  bag.PackParam = 1;
  AddItem(81, bag);
  AddItem(82, Info(38, 77));
  AddItem(22715, Info(16));
  struct Case {
    uint16_t item;
    uint8_t kind;
    std::vector<std::string> opened;
  } cases[] = {{80, 1, {"bag 80", "again"}},
               {81, 1, {}},
               {82, 1, {"pack 82", "again"}},
               {4, 1, {"dye 4"}},
               {5, 1, {"fit 5"}},
               {4, 5, {}},
               {4, 33, {}},
               {22715, 1, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    opened.clear();
    TSe_ItemImage icon(&window);
    icon.SetSlotKind(c.kind, 0);
    icon.SetItemNumber(c.item, 1);
    // Called on the icon directly, so no mouse position or hit test is involved.
    icon.RightMouseUp(0, 0, 0);
    EXPECT_EQ(opened, c.opened);
  }
}

TEST_F(ItemImage, SetItemFallsBackToPicture1000AndEmptiesForAnUnknownId) {
  rItemInfo unknownPicture = Info(16);
  // No picture of this number is loaded. The item itself is known, so it keeps its count and
  // borrows picture 1000.
  unknownPicture.Picture = 4242;
  AddItem(90, unknownPicture);
  TSe_ItemImage& icon = *Icon(0, 10, 10);
  icon.SetItemNumber(90, 3);
  EXPECT_EQ(icon.Picture, Se_CachePicDB->FindPicture("1000"));
  EXPECT_EQ(icon.Count, 3);
  // An id missing from the table empties the icon completely, including the picture and count left
  // from the item before.
  icon.SetItemNumber(12345, 3);
  EXPECT_EQ(icon.Picture, -1);
  EXPECT_EQ(icon.Count, 0);
  EXPECT_EQ(icon.ItemId(), 0);
}

}  // namespace
}  // namespace widgets_test
