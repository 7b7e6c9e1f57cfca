#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "text/FontFixture.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/CY_ThrowThingNumMenu.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_DragItem.h"
#include "widgets/Se_ItemImage.h"
#include "widgets/WidgetFixture.h"

namespace widgets_test {

// The widget screen with a small item table, 25 carried slots, the drag object, the rising notices
// and the quantity dialog; every item-manager call is recorded.
class ItemTest : public WidgetTest {
 protected:
  static constexpr Rgb kItemColour{40, 80, 120};

  void SetUp() override {
    WidgetTest::SetUp();
    DrawFont = std::make_unique<TDrawFont>("");
    fixture::Fonts fonts;
    fonts.Half('1', 0, 2);  // the 12-px line draws half-width glyphs 2 px up: this pixel is the text's corner
    fonts.InstallInto(*DrawFont);
    DrawFont->SetMainTarget(kW, kH, pixels.data());
    Picture("1000", 32, 32, [](int, int) { return kItemColour; });
    Picture("Icon_break0", 4, 4, [](int, int) { return Rgb{255, 0, 0}; });
    Picture("Icon_break1", 4, 4, [](int, int) { return Rgb{0, 0, 255}; });
    Picture("panel13-2", 126, 126, [](int, int) { return Rgb{60, 60, 60}; });
    Se_DragItem = std::make_unique<TSe_DragItem>();
    MsgFlash = std::make_unique<TCY_MsgFlash>();
    CY_ThrowThingNumMenu = std::make_unique<TCY_ThrowThingNumMenu>();
    registry().AddWindow(CY_ThrowThingNumMenu.get());
    AddItem(1, Info(1, 0, 0, 1, 1));    // a sword, equipment position 1
    AddItem(4, Info(16, 0, 0, 0, 50));  // a potion, stacks to 50
    AddItem(5, Info(16, 0, 0, 0, 50));  // another stackable
    AddItem(6, Info(53, 0, 0, 0, 20));  // class '5': dropped one at a time
    ItemHooks.FindItem = [this](uint16_t id, rItemInfo& out) {
      const auto it = items.find(id);
      if (it == items.end()) return false;
      out = it->second;
      return true;
    };
    ItemHooks.CarriedSlot = [this](int slot, rCarriedSlot& out) {
      out = slots[size_t(slot)];
      return true;
    };
    ItemHooks.ServerNow = [this] { return serverNow; };
    ItemHooks.MoveItem = [this](int s, int n, int t) { Call("MoveItem", {s, n, t}); };
    ItemHooks.DropItem = [this](int s, int n) { Call("DropItem", {s, n}); };
    ItemHooks.UseItem = [this](int s, int n, int e, int c) { Call("UseItem", {s, n, e, c}); };
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      notices.push_back(text + " " + std::to_string(ms));
    };
    window.SetupPicture("", 0, 0, kW, kH, false);
    window.Visible = true;
    registry().AddWindow(&window);
  }

  void TearDown() override {
    registry().RemoveWindow(&window);
    CY_ThrowThingNumMenu.reset();
    MsgFlash.reset();
    Se_DragItem.reset();
    DrawFont.reset();
    ItemHooks = TItemHooks{};
    WidgetTest::TearDown();
  }

  static rItemInfo Info(uint8_t itemClass, uint8_t subClass = 0, uint8_t useType = 0, uint8_t equipSlot = 0,
                        uint8_t maxStack = 1, uint32_t grade = 0) {
    rItemInfo info;
    info.Picture = 1000;
    info.Class = itemClass;
    info.SubClass = subClass;
    info.UseType = useType;
    info.EquipSlot = equipSlot;
    info.MaxStack = maxStack;
    info.Grade = grade;
    return info;
  }
  void AddItem(uint16_t id, rItemInfo info) { items[id] = info; }
  void Fill(int slot, uint16_t id, uint8_t count) { slots[size_t(slot)] = rCarriedSlot{id, count, false, 0}; }
  void Call(const std::string& name, std::vector<int> args) {
    std::string line = name;
    for (int a : args) line += " " + std::to_string(a);
    calls.push_back(line);
  }
  std::vector<std::string> Flashes() const {
    std::vector<std::string> texts;
    for (const rMsgFlash& m : MsgFlash->Messages) texts.push_back(m.Text);
    return texts;
  }
  // A carried-slot icon showing slot Slot at (X, Y) in the test window.
  template <class T = TSe_ItemImage>
  T* Icon(int slot, int x, int y, uint8_t kind = 1) {
    auto* icon = new T(&window);
    icon->SetupPicture("", x, y, 32, 32, false);
    icon->SetSlotKind(kind, 0);
    icon->CarriedSlot = static_cast<uint8_t>(slot);
    icon->Tag = slot;
    const rCarriedSlot& s = slots[size_t(slot)];
    if (s.ItemId != 0) icon->SetItemNumber(s.ItemId, s.Count);
    return icon;
  }
  // Press on an icon, move, release at (ToX, ToY), one frame between each step.
  void Drag(int fromX, int fromY, int toX, int toY, uint32_t shift = 8) {
    MoveMouse(fromX, fromY);
    Frame();
    input().MouseDown(0, shift, fromX, fromY, 0);
    Se_DragItem->Render(input());  // the next frame: the carried picture is under the mouse
    MoveMouse(toX, toY);
    input().MouseMove(shift, toX, toY, 0);
    Frame();
    Se_DragItem->Render(input());
    input().MouseUp(0, shift, toX, toY, 0);
  }

  // The test window records its activations.
  struct TestWindow : TSe_Component {
    void SetActive(bool active) override { activations.push_back(active); }
    std::vector<bool> activations;
  } window;
  std::map<uint16_t, rItemInfo> items;
  rCarriedSlot slots[27] = {};
  double serverNow = 46000.0;
  std::vector<std::string> calls;
  std::vector<std::string> notices;
};

}  // namespace widgets_test
