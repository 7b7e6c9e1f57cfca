/*
 * Sets up a player with a known item table and a protocol object, so that tests can change the
 * purse by direct calls or by server messages. Send passes a payload to the routes, whose handlers
 * change Player. Whatever the player would show goes through hooks into the one list shown, which
 * keeps the order across all channels. The item table must be loaded before items are put in a
 * bag, and the routes wired before the first Send.
 */
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "CharacterFixtures.h"
#include "characters/PurseSeams.h"
#include "characters/QuestSeams.h"
#include "characters/WorldPlayerSeams.h"
#include "items/ThingManage.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "shell/PurseWiring.h"
#include "tables/FItem.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"

namespace characters_test {

// A small item table, the purse's routes wired into a protocol object, and the message boxes,
// notices and chat lines the player shows, recorded in order.
class PurseTest : public CharacterTest {
 protected:
  // The defaults give an item without slot, stack or summon. The designated initializers in SetUp
  // must follow the order of these members.
  struct ItemSpec {
    uint16_t Id;
    uint8_t Slot = 0, Stack = 0;
    uint16_t SummonNpc = 0;
    uint8_t Flags97 = 0;
    std::string Name = "item";
  };

  void SetUp() override {
    CharacterTest::SetUp();
    LoadItems({{.Id = 100, .Stack = 50, .Name = "wine"},
               {.Id = 200, .Slot = 5, .Stack = 1, .Name = "helmet"},
               {.Id = 300, .Stack = 0, .Name = "dust"},
               {.Id = 400, .Stack = 5, .SummonNpc = 77, .Name = "whistle"},
               {.Id = 37033, .Stack = 1, .Name = "gift"}});
    WirePurse(connect);
    namespace cs = character_seams;
    namespace ps = purse_seams;
    // The display time is part of the entry, as in "text@2000", so a changed duration fails a
    // comparison too.
    cs::HudHooks.MessageBox = [this](const std::string& text, uint32_t ms) {
      shown.push_back(text + "@" + std::to_string(ms));
    };
    ps::TalkHooks.Notice = [this](const std::string& text) { shown.push_back("notice:" + text); };
    ps::TalkHooks.ChatLine = [this](int channel, const std::string& text) {
      shown.push_back("chat" + std::to_string(channel) + ":" + text);
    };
    cs::WorldPlayerHooks.SystemLine = [this](const std::string& text, uint8_t channel) {
      shown.push_back("system" + std::to_string(channel) + ":" + text);
    };
    quest_seams::ActionHooks.ServerNow = [this] { return now; };
    quest_seams::WindowHooks.MarkSystemBar = [this](const std::string& entry) {
      shown.push_back("mark " + entry);
    };
  }
  // The hooks hold this or local variables of a test by reference, so they are emptied while the
  // fixture still exists.
  void TearDown() override {
    namespace ps = purse_seams;
    ps::TalkHooks = {};
    ps::SwitchHooks = {};
    ps::BagHooks = {};
    quest_seams::ActionHooks = {};
    quest_seams::WindowHooks = {};
    ps::MallHooks = {};
    ps::AchievementHooks = {};
    event_seams::Player = {};
    character_seams::WorldPlayerHooks = {};
    FItem.reset();
    CharacterTest::TearDown();
  }

  void LoadItems(const std::vector<ItemSpec>& specs) {
    using namespace tables_test;
    std::vector<std::string> records;
    for (const ItemSpec& s : specs) {
      std::string r = Record(table_rows::kItem, s.Id);
      PutText(r, 0, s.Name);
      PutU8(r, 53, s.Slot);
      PutU8(r, 97, s.Flags97);
      PutU8(r, 122, s.Stack);
      if (s.SummonNpc) {  // a summon item: class 38, sub-class 25, use type 31
        PutU8(r, 21, 38);
        PutU8(r, 22, 25);
        PutU8(r, 54, 31);
        PutU16(r, 127, s.SummonNpc);
      }
      records.push_back(r);
    }
    FItem = std::make_unique<TFItem>();
    // The table is written to a file image and read back by the normal loader, so lookups see
    // parsed rows and not hand-made objects.
    FItem->LoadFromBytes(WriteFile(table_rows::kItem, records));
    ASSERT_EQ(FItem->Count, specs.size());
  }

  // An item record of that id and count, with byte 26 and the usable-from date.
  static TPlayer::TItemRecord Item(uint16_t id, uint8_t count, uint8_t byte26 = 0, double usableFrom = 0) {
    // The id is stored low byte first: 300 is 0x012C, so bytes 0 and 1 hold 0x2C and 0x01. The
    // date at byte 37 is copied with memcpy, because a double cannot be assumed to be aligned
    // there.
    TPlayer::TItemRecord r{};
    r[0] = uint8_t(id);
    r[1] = uint8_t(id >> 8);
    r[2] = count;
    r[26] = byte26;
    std::memcpy(r.data() + 37, &usableFrom, sizeof usableFrom);
    return r;
  }
  // A bag slot as "id x count", "-" when empty.
  std::string Bag(int slot) const {
    // Emptiness is judged by the id, so a slot with an id and no pieces reads "300x0" and not "-".
    const TThing& t = Player->BagItems[size_t(slot)];
    return t.ItemId() ? std::to_string(t.ItemId()) + "x" + std::to_string(t.Count()) : "-";
  }
  // A present general of that id in roster slot Slot, numbered among the others.
  TFollowNpc& AddGeneral(int32_t Slot, int32_t Id) {
    TFollowNpc& g = *Player->General(Slot);
    g.Present = 1;
    g.SetId(Id);
    // Runs after the flag and the id are set, so the new general is counted in the numbering.
    Player->RenumberGenerals();
    return g;
  }
  void Send(uint8_t family, const std::string& payload) { connect.Routes().Dispatch(family, payload); }

  TFConnect connect;
  // Server time in days; an item usable from 46001.0 is therefore one day short of being usable.
  double now = 46000.0;
  std::vector<std::string> shown;
};

// Four bytes, lowest first: 1234 is 0x04D2 and becomes D2 04 00 00.
inline std::string U32(uint32_t v) {
  return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

}  // namespace characters_test
