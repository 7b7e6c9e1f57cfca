#pragma once
// A test window of carried-slot icons filled from the item table, driven through the real main form
// with synthetic mouse and key events: a plain drag moves a stack, a Ctrl-drag opens the quantity
// dialog and Enter confirms it. Shared by the end-to-end test and the screenshot tool.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/Player.h"
#include "items/Thing.h"
#include "items/ThingManage.h"
#include "platform/Events.h"
#include "platform/Keys.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "widgets/CY_ItemImage.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/CY_ThrowThingNumMenu.h"
#include "widgets/Se_DragItem.h"
#include "widgets/Se_Form.h"
#include "widgets/Se_UIHandler.h"

namespace item_scenario {

constexpr int kSlots = 10;
constexpr int kLeft = 120, kTop = 100, kStep = 40;

// The window with ten icons for carried slots 1..10 (five to a row).
struct BagWindow {
  BagWindow() {
    window.SetupPicture("panel13-2", kLeft, kTop, 5 * kStep + 40, 2 * kStep + 50, true, 0, 0, 126, 126);
    window.SetMargins(20, 20, 20, 20);
    for (int slot = 1; slot <= kSlots; ++slot) {
      auto* icon = new TCY_ItemImage(&window);
      icon->SetupPicture("", 20 + (slot - 1) % 5 * kStep, 25 + (slot - 1) / 5 * kStep, 32, 32, false);
      icon->SetSlotKind(1, 0);
      icon->Tag = slot;
      icons.push_back(icon);
    }
    if (Se_UIHandler) Se_UIHandler->AddWindow(&window);
    window.Show();
  }
  ~BagWindow() {
    if (Se_UIHandler) Se_UIHandler->RemoveWindow(&window);
  }
  // The window fills its icons again from the carried slots (as after the server's answer).
  void Refill() {
    for (TCY_ItemImage* icon : icons) {
      const TThing* slot = ThingManage->Carried(icon->Tag);
      uint8_t record[49];
      std::copy(slot->Record.begin(), slot->Record.end(), record);
      icon->SetItem(record);
      icon->CarriedSlot = static_cast<uint8_t>(icon->Tag);
    }
  }
  // The screen centre of slot Slot's icon.
  int CentreX(int slot) const { return kLeft + 20 + (slot - 1) % 5 * kStep + 16; }
  int CentreY(int slot) const { return kTop + 25 + (slot - 1) / 5 * kStep + 16; }

  TSe_Form window;
  std::vector<TCY_ItemImage*> icons;
};

// Sample slots: potions, buns, a worn sword, bamboo slips, a robe, and a locked stack of potions.
inline void FillSampleSlots(TPlayer& player) {
  const auto set = [&player](int slot, uint16_t id, uint8_t count) -> TThing& {
    TThing& t = player.BagItems[size_t(slot)];
    t.Clear();
    t.Record[0] = uint8_t(id);
    t.Record[1] = uint8_t(id >> 8);
    t.Record[2] = count;
    return t;
  };
  set(1, 4, 10);
  set(2, 4, 45);
  set(3, 1, 1).Record[5] = 3;  // worn: durability 3
  set(4, 2, 1).Record[5] = 50;
  TThing& robe = set(5, 3, 1);
  robe.Record[5] = 40;
  robe.Record[28] = 1;  // marked "!"
  robe.Record[26] = 1;  // broken
  set(6, 5, 12);
  set(8, 4, 3).LockMark = 1;
}

// The family-23 requests sent, as "sub b1 b2 ...".
inline std::string SentItemRequest(const std::string& Message) {
  std::string out;
  for (size_t i = 1; i < Message.size(); ++i) out += (i > 1 ? " " : "") + std::to_string(uint8_t(Message[i]));
  return out;
}

// Sends events to the form; Tick runs its frames (a real or a test clock behind it).
struct Driver {
  TForm1& form;
  std::function<void(int frames)> Tick;

  void Mouse(platform::EventKind kind, int x, int y, uint32_t shift) {
    platform::InputEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.shift = shift;
    event.button = platform::MouseButton::Left;
    form.HandleEvent(event);
  }
  void Key(uint16_t key) {
    platform::InputEvent event;
    event.kind = platform::EventKind::KeyDown;
    event.key = key;
    form.HandleEvent(event);
    event.kind = platform::EventKind::KeyUp;
    form.HandleEvent(event);
  }
  // Presses at (FromX, FromY) with Shift, moves in steps toward (ToX, ToY); Midway runs half-way.
  void Drag(int fromX, int fromY, int toX, int toY, uint32_t shift,
            const std::function<void()>& midway = {}) {
    Mouse(platform::EventKind::MouseMove, fromX, fromY, 0);
    Tick(2);
    Mouse(platform::EventKind::MouseDown, fromX, fromY, shift);
    Tick(2);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
      Mouse(platform::EventKind::MouseMove, fromX + (toX - fromX) * i / kSteps,
            fromY + (toY - fromY) * i / kSteps, shift);
      Tick(1);
      if (i == kSteps / 2 && midway) midway();
    }
    Tick(1);
    Mouse(platform::EventKind::MouseUp, toX, toY, shift);
    Tick(2);
  }
};

}  // namespace item_scenario
