/*
 * Gives the item tests a player whose item traffic can be driven and read back as text. Server
 * messages go in through the protocol object's RevMsg and reach the wired managers; what these
 * send or tell the player comes back through hooks into the string lists sent, shown and opened.
 * One variable, now, feeds both the server time and the frame clock, so a test moves time by
 * changing it. The hooks hold the fixture's address, so a derived class must run SetUp first and
 * TearDown last. Free helpers build little-endian payload bytes and play a drag.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterFixtures.h"
#include "characters/FollowNpc.h"
#include "characters/PurseSeams.h"
#include "items/BankThingManage.h"
#include "items/EquipManage.h"
#include "items/ItemSeams.h"
#include "items/Thing.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "shell/ItemManageWiring.h"
#include "tables/FItem.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "widgets/ItemHooks.h"
#include "widgets/PortraitHooks.h"
#include "widgets/Se_DragItem.h"

namespace items_test {

// A small item table, the item managers wired into the protocol object, and everything they tell
// the player or send, recorded in order: "notice:", "box<ms>:", "ask:", "chat<channel>:", "sound",
// and the sent family-23 messages as "23/<sub> b1 b2 ...".
class ItemTest : public characters_test::CharacterTest {
 protected:
  // The defaults describe an ordinary item that stacks to 50, so a test names just the fields it
  // cares about. The pairs in the three lists are a byte offset in the table record and the value
  // to put there.
  struct Spec {
    uint16_t Id;
    uint8_t Class = 16, SubClass = 0, UseType = 0, Position = 0, Stack = 50;
    uint16_t Level = 0;
    uint32_t UseValue = 0;
    uint8_t Restrict = 0;
    std::vector<std::pair<size_t, uint32_t>> Longs = {};  // further 32-bit fields
    std::vector<std::pair<size_t, uint16_t>> Words = {};  // further 16-bit fields
    std::vector<std::pair<size_t, uint8_t>> Bytes = {};   // further bytes
  };

  void SetUp() override {
    CharacterTest::SetUp();
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& m) {
      // A message needs its family and sub bytes to be written as "23/10"; anything shorter is not
      // recorded.
      if (m.size() < 2) return;
      std::string line = std::to_string(uint8_t(m[0])) + "/" + std::to_string(uint8_t(m[1]));
      for (size_t i = 2; i < m.size(); ++i) line += " " + std::to_string(uint8_t(m[i]));
      sent.push_back(line);
    };
    SendGate = 1;
    WireItemManagers(*FConnect);
    namespace cs = character_seams;
    namespace ps = purse_seams;
    cs::HudHooks.MessageBox = [this](const std::string& text, uint32_t ms) {
      shown.push_back("box" + std::to_string(ms) + ":" + text);
    };
    ps::TalkHooks.Notice = [this](const std::string& text) { shown.push_back("notice:" + text); };
    ps::TalkHooks.ChatLine = [this](int channel, const std::string& text) {
      shown.push_back("chat" + std::to_string(channel) + ":" + text);
    };
    // The question is recorded but not answered. A test says yes by calling okay; the second
    // callback, for the refusal, is dropped.
    ps::TalkHooks.Confirm = [this](const std::string& text, std::function<void()> ok, std::function<void()>) {
      shown.push_back("ask:" + text);
      okay = std::move(ok);
    };
    cs::PlayerHooks.PlaySound = [this](const std::string& file) { shown.push_back("sound:" + file); };
    ItemHooks.ServerNow = [this] { return now; };
    cs::Clocks.Now = [this] { return now; };
    // A fact the test has not set reads as 0, and the two arguments are ignored.
    item_seams::OwnerHooks.Fact = [this](item_seams::TUseFact f, int64_t, int64_t) {
      const auto it = facts.find(f);
      return it == facts.end() ? int64_t{0} : it->second;
    };
    // Written as "<window number>:<a>,<b>".
    item_seams::OwnerHooks.Open = [this](item_seams::TUseWindow w, int64_t a, int64_t b) {
      opened.push_back(std::to_string(int(w)) + ":" + std::to_string(a) + "," + std::to_string(b));
    };
    Player->Level = 30;
  }
  // The hooks listed here go first because their lambdas hold this fixture; then the managers go
  // before the protocol object they were wired into, and the base class comes last.
  void TearDown() override {
    item_seams::OwnerHooks = {};
    purse_seams::TalkHooks = {};
    purse_seams::BagHooks = {};
    purse_seams::SwitchHooks = {};
    ItemHooks = TItemHooks{};
    PortraitHooks.FindItem = nullptr;
    ThingManage.reset();
    EquipManage.reset();
    BankThingManage.reset();
    FConnect.reset();
    SendGate = 0;
    FItem.reset();
    CharacterTest::TearDown();
  }

  // Builds real table bytes and loads them through TFItem's own reader, so the tests use its
  // normal look-ups. Item 704 gets the name "i704", which is how it appears in expected texts. The
  // count check catches a row the reader did not take.
  void LoadItems(const std::vector<Spec>& specs) {
    using namespace tables_test;
    std::vector<std::string> records;
    for (const Spec& s : specs) {
      std::string r = Record(table_rows::kItem, s.Id);
      PutText(r, 0, "i" + std::to_string(s.Id));
      PutU8(r, 21, s.Class);
      PutU8(r, 22, s.SubClass);
      PutU8(r, 53, s.Position);
      PutU8(r, 54, s.UseType);
      PutU16(r, 96, s.Level);
      PutU8(r, 109, s.Restrict);
      PutU8(r, 122, s.Stack);
      PutU32(r, 127, s.UseValue);
      // Written after the named fields, so an offset given here wins over the same bytes set
      // above.
      for (auto [at, v] : s.Longs) PutU32(r, at, v);
      for (auto [at, v] : s.Words) PutU16(r, at, v);
      for (auto [at, v] : s.Bytes) PutU8(r, at, v);
      records.push_back(r);
    }
    FItem = std::make_unique<TFItem>();
    FItem->LoadFromBytes(WriteFile(table_rows::kItem, records));
    ASSERT_EQ(FItem->Count, specs.size());
  }

  // A record of that id and count, with its binding kind and usable-from date.
  static TItemBytes Item(uint16_t id, uint8_t count, uint8_t bind = 0, double usable = 0) {
    // Starts from zeros, so whatever is not set below, the expiry date included, reads as none.
    TItemBytes r{};
    r[0] = uint8_t(id);
    r[1] = uint8_t(id >> 8);
    r[2] = count;
    r[thing_data::kBindKind] = bind;
    // Copied bytewise because the date is a double inside a byte array, where its alignment is not
    // guaranteed.
    std::memcpy(r.data() + thing_data::kUsableDate, &usable, sizeof usable);
    return r;
  }
  // Its 40-byte wire form.
  static std::string Wire(uint16_t id, uint8_t count, uint8_t bind = 0) {
    // Bytes 0 and 1 hold the id, 2 the count and 21 the binding. These are wire offsets;
    // ReadWireItem maps them to the record's own.
    std::string w(40, '\0');
    w[0] = char(id);
    w[1] = char(id >> 8);
    w[2] = char(count);
    w[21] = char(bind);
    return w;
  }
  // Overwrites the slot without any message or stacking rule. An empty record clears it.
  void Carry(int slot, const TItemBytes& record) { Player->BagItems[size_t(slot)].Record = record; }
  // A carried slot as "id x count", "-" when empty.
  std::string Slot(int slot) const {
    // The count decides emptiness, so a record that still has an id but no pieces shows as "-".
    const TThing& t = Player->BagItems[size_t(slot)];
    return t.Count() ? std::to_string(t.ItemId()) + "x" + std::to_string(t.Count()) : "-";
  }
  // Fills one of the player's existing places, whose reference is returned. Renumbering comes
  // after the fields are set, so it sees the general as present.
  TFollowNpc& AddGeneral(int32_t Number, uint16_t Level) {
    TFollowNpc& g = *Player->General(Number);
    g.Present = 1;
    g.SetId(9000 + Number);
    g.Level = Level;
    g.GeneralState = 1;
    Player->RenumberGenerals();
    return g;
  }
  void Receive(const std::string& payload) { FConnect->RevMsg(23, payload); }
  // Item icons find their items in the small table (what the figure start-up wires in the client).
  static void WireItemLooks() {
    // The table may be absent when an icon asks, hence the null test. Record index 0 means the id
    // was not found.
    PortraitHooks.FindItem = [](uint16_t id, rItemLook& look) {
      if (!FItem || FItem->RecordIndex(id) == 0) return false;
      look.Class = FItem->ItemClass(id);
      look.Name = FItem->GetName(id);
      return true;
    };
  }
  // The game's texts are Big5, so expected strings written in UTF-8 are converted before
  // comparing.
  static std::string T(const char* utf8) { return B5(utf8); }

  // Counted in days, like the usable-from and expiry dates: now + 1 is tomorrow.
  double now = 46000.0;
  std::vector<std::string> shown, sent, opened;
  std::function<void()> okay;
  std::map<item_seams::TUseFact, int64_t> facts;
};

// A drag from one of a window's icons, released over Target.
inline void DragTo(TSe_GrBasic* From, TSe_GrBasic* Target) {
  // Presses one pixel inside the icon's top left corner, which lets the icon set up its own drop
  // handler.
  From->LeftMouseDown(1, From->GetAbsolutePos().X + 1, From->GetAbsolutePos().Y + 1);
  Se_DragItem->Source = From;  // no pictures here: the drag itself has not begun
  // Runs a copy, so the handler may change OnDrop while it is being called. The assertion below
  // leaves this helper alone, not the calling test.
  auto drop = Se_DragItem->OnDrop;
  ASSERT_TRUE(drop);
  drop(Se_DragItem.get(), Target);
  Se_DragItem->Reset();
}

inline std::string U16(uint16_t v) {
  return std::string{char(v), char(v >> 8)};
}
inline std::string U32(uint32_t v) {
  return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
// Each value is cut to one byte, so keep them within 0 to 255. Zero bytes are kept, unlike in a C
// string.
inline std::string S(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += char(b);
  return s;
}

}  // namespace items_test
