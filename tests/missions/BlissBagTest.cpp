// The repeated bliss-bag opener: uses that wait for the server's result, the stops (count reached,
// item gone, bag full, refused use, cancel), its refusals and the editor's limits, and the test of
// openable items.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "missions/ZW_BlissBagContinue.h"
#include "runtime/Big5Text.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/WidgetFixture.h"

namespace {

// The opener runs here against a small bag kept in a map, which the hooks answer from. Offering a
// slot shows the window, Start sends the first use, and each later use waits for Answer, which
// plays the server's part. The hook for using a slot records the call and reports it back to the
// form unless the test refuses it. A run can thus be followed by the number of recorded uses, and
// its end by AutoOpenRunning.
constexpr uint16_t kBag = 21001, kBox = 21002, kHerb = 21003;

class BlissBag : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    MsgFlash = std::make_unique<TCY_MsgFlash>();
    BlissBagHooks.CarriedItem = [this](int slot) {
      // A slot whose count has dropped to 0 reads as empty, with id 0, although its map entry
      // remains.
      const auto it = slots.find(slot);
      return it != slots.end() && it->second.second > 0 ? it->second.first : uint16_t{0};
    };
    BlissBagHooks.CountItem = [this](uint16_t id) {
      int n = 0;
      for (const auto& [slot, item] : slots) n += item.first == id ? item.second : 0;
      return n;
    };
    BlissBagHooks.FindItemSlot = [this](uint16_t id) {
      // The map is ordered, so the lowest slot with the item is found; 0 means that none is left.
      for (const auto& [slot, item] : slots)
        if (item.first == id && item.second > 0) return slot;
      return 0;
    };
    BlissBagHooks.FreeSlots = [this] { return free; };
    BlissBagHooks.IsBlissBag = [](uint16_t id) { return id == kBag; };
    BlissBagHooks.NeedSlots = [this](uint16_t id) { return id == kBag ? need : 0; };
    // The bag has no kinds here, so it can be offered through IsBlissBag alone. The box has the
    // openable 38/3/5, and the herb's 38/1/5 is not openable.
    BlissBagHooks.Kinds = [](uint16_t id, uint8_t& cls, uint8_t& sub, uint8_t& type) {
      if (id != kBox && id != kHerb) return false;
      cls = 38;
      sub = id == kBox ? 3 : 1;
      type = 5;
      return true;
    };
    BlissBagHooks.InFight = [this] { return fighting; };
    BlissBagHooks.UseSlot = [this](int slot) {
      uses.push_back(slot);
      // The item manager sends the request and tells the opener, unless the use is refused.
      if (accept) form->NoteUseSent(slots[slot].first);
    };
    form = std::make_unique<TZW_BlissBagContinue>();
  }
  void TearDown() override {
    // The form goes before the hooks it calls.
    form.reset();
    BlissBagHooks = {};
    MsgFlash.reset();
    WidgetTest::TearDown();
  }
  // The server's answer to the last use: the item count lowered, then 23/15.
  void Answer() {
    // The count must drop before ItemUsed, because the form decides from what is still carried
    // whether to go on. A use must have been recorded, or there is no last slot to take from.
    --slots[uses.back()].second;
    form->ItemUsed();
  }
  // Looks through the whole message list, so a test with several cases has to clear it in between.
  bool Noticed(const char* Utf8) const {
    for (const rMsgFlash& m : MsgFlash->Messages)
      if (m.Text == B5(Utf8)) return true;
    return false;
  }
  // Calling OnChange runs the editor's limits, as typing would. Tests that want a count past those
  // limits use SetText alone.
  void Type(const std::string& Text) {
    form->CountEdit->SetText(Text);
    form->CountEdit->OnChange();
  }
  std::unique_ptr<TZW_BlissBagContinue> form;
  std::map<int, std::pair<uint16_t, int>> slots;
  std::vector<int> uses;
  // By default 10 slots are free and a bag needs 2, so space does not get in the way unless a test
  // sets it up.
  int free = 10, need = 2;
  bool fighting = false, accept = true;
};

TEST_F(BlissBag, ThreeOfFiveBagsOpenOneAfterAnotherOnTheServersResults) {
  slots[4] = {kBag, 5};
  form->OfferItem(4);
  ASSERT_TRUE(form->Visible);
  EXPECT_EQ(form->RepeatKind, TZW_BlissBagContinue::kBlissBag);
  // The full number carried is offered at first.
  EXPECT_EQ(form->CountEdit->GetText(), "5");
  Type("3");
  form->Start();
  EXPECT_EQ(uses, std::vector<int>{4});
  EXPECT_TRUE(form->AutoOpenRunning);
  EXPECT_TRUE(form->CountEdit->ReadOnly);
  EXPECT_TRUE(form->CancelButton->Visible);
  for (int frame = 0; frame < 5; ++frame) form->Paint();
  EXPECT_EQ(uses.size(), 1u);  // never on a timer: only the result brings the next use
  // Start made the first use and two results bring the second and third. The third result ends the
  // run, which leaves 5 - 3 = 2 bags.
  Answer();
  Answer();
  EXPECT_EQ(uses.size(), 3u);
  Answer();
  EXPECT_EQ(uses.size(), 3u);
  EXPECT_FALSE(form->AutoOpenRunning);
  EXPECT_TRUE(form->StartButton->Visible);
  EXPECT_FALSE(form->CountEdit->ReadOnly);
  EXPECT_EQ(slots[4].second, 2);
}

TEST_F(BlissBag, TheLastBagOpensOnceAndTheRunStopsWhenItIsGone) {
  slots[2] = {kBag, 1};
  form->OfferItem(2);
  form->CountEdit->SetText("3");  // the editor could say more than is left
  form->Start();
  EXPECT_EQ(uses.size(), 1u);
  // The result takes the count to 0, so the run ends after one use although three were asked for.
  Answer();
  EXPECT_EQ(uses.size(), 1u);
  EXPECT_FALSE(form->AutoOpenRunning);
}

TEST_F(BlissBag, RefusalsAtTheStart) {
  struct Case {
    const char* name;
    int free, carried;
    const char* editor;
    bool fighting;
    const char* notice;
    bool shown;
  };
  // Each case breaks one condition. The fight is noticed when the item is offered, so the window
  // does not open at all; the other two are found by Start.
  const Case cases[] = {
      {"bag needs 4 free slots, 3 free", 3, 5, "3", false, "物品欄已滿，無法使用自動連開功能！", true},
      {"no count typed", 10, 5, "0", false, "請輸入連開的次數!", true},
      {"in a fight", 10, 5, "3", true, "戰鬥中，無法使用連開功能。", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this an earlier case's notice could satisfy the check.
    MsgFlash->Messages.clear();
    form->Hide();
    uses.clear();
    slots = {{1, {kBag, c.carried}}};
    need = 4;
    free = c.free;
    fighting = c.fighting;
    form->OfferItem(1);
    EXPECT_EQ(form->Visible, c.shown);
    if (c.shown) {
      form->CountEdit->SetText(c.editor);
      form->Start();
    }
    EXPECT_TRUE(Noticed(c.notice));
    EXPECT_TRUE(uses.empty());
    EXPECT_FALSE(form->AutoOpenRunning);
  }
}

TEST_F(BlissBag, AnotherItemWhileRunningIsRefusedAndTheRunningOneKept) {
  slots = {{1, {kBag, 5}}, {2, {kBox, 3}}};
  form->OfferItem(1);
  form->Start();
  form->OfferItem(2);
  EXPECT_TRUE(Noticed("物品連開中，無法開啟其他物品"));
  EXPECT_EQ(form->ItemId, kBag);
  EXPECT_TRUE(form->AutoOpenRunning);
  form->CancelButton->OnLeftUp();
  EXPECT_FALSE(form->AutoOpenRunning);
  // This is the result of the use sent before the cancel, which still arrives.
  Answer();
  EXPECT_EQ(uses.size(), 1u);  // a result after cancelling opens nothing more
}

TEST_F(BlissBag, ARefusedUseStopsAtOnce) {
  slots[3] = {kBox, 4};
  // UseSlot still records the call but NoteUseSent never comes, so the form must stop by itself;
  // no result would ever arrive to end the run.
  accept = false;
  form->OfferItem(3);
  EXPECT_EQ(form->RepeatKind, TZW_BlissBagContinue::kOpenable);
  form->Start();
  EXPECT_EQ(uses.size(), 1u);
  EXPECT_FALSE(form->AutoOpenRunning);
}

TEST_F(BlissBag, TheEditorStaysWithinTheNumberCarried) {
  slots[5] = {kBag, 10};
  form->OfferItem(5);
  Type("1");
  Type("12");
  EXPECT_TRUE(Noticed("超過物品最大數量"));
  // The number over the limit is put right by the time the next frame has been painted, while the
  // leading zero below goes at once.
  form->Paint();
  EXPECT_EQ(form->CountEdit->GetText(), "10");
  Type("07");
  EXPECT_EQ(form->CountEdit->GetText(), "7");
}

TEST_F(BlissBag, OnlyOpenableOrBlissItemsInCarriedSlotsAreOffered) {
  slots = {{1, {kHerb, 3}}, {25, {kBag, 1}}};
  // Slots 0 and 26 lie outside the bag, 2 is empty and 1 holds a herb that cannot be opened. Slot
  // 25, the last one, is still valid.
  for (int slot : {0, 26, 2, 1}) {
    form->OfferItem(slot);
    EXPECT_FALSE(form->Visible) << slot;
    EXPECT_EQ(form->RepeatKind, TZW_BlissBagContinue::kNone) << slot;
  }
  form->OfferItem(25);
  EXPECT_TRUE(form->Visible);
}

TEST_F(BlissBag, OpenableKinds) {
  struct Case {
    uint8_t cls, sub, type;
    bool openable;
  };
  // Class 77 passes with sub and type 0. Class 38 depends on the pair: 3/5 passes, but 3/6 and 5/5
  // do not. The same 3/5 under class 37 fails.
  const Case cases[] = {{77, 0, 0, true},   {38, 3, 5, true},    {38, 54, 75, true}, {38, 3, 6, false},
                        {38, 5, 5, false},  {37, 3, 5, false},   {38, 41, 33, true}, {0, 0, 0, false}};
  for (const Case& c : cases)
    EXPECT_EQ(TZW_BlissBagContinue::IsOpenable(c.cls, c.sub, c.type), c.openable)
        << int(c.cls) << "/" << int(c.sub) << "/" << int(c.type);
}

}  // namespace
