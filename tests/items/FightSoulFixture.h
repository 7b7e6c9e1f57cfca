#pragma once
#include <memory>
#include <string>
#include <vector>

#include "characters/FollowNpc.h"
#include "items/FightSoulTradeMgr.h"
#include "items/FightSoulUI.h"
#include "items/FightSoul_LvUp2.h"
#include "items/ItemFixture.h"
#include "tables/RD_FightSoulMgr.h"
#include "tables/TableWriter2.h"
#include "tables/TextDataManager.h"

namespace items_test {

// The fight-soul tables (souls 1..8 and levels 1..50), game texts named by their number ("t4505
// %s"), the soul window with its level-up and trade windows, and helpers that build the server's
// family-62 messages.
//
// Souls: 1 grade 1 set 1, 2 grade 1 set 1, 3 grade 2 set 2, 4 grade 3 set 3, 5 grade 2 set 5
// untradeable, 6 grade 252, 7 grade 3 set 7, 8 grade 2 set 2. Level L of grade g costs 100·g·L
// money and 10·g·L + L essence and gives strength L, wisdom 2L, constitution 3L, energy 4L and HP 10L.
class FightSoulTest : public ItemTest {
 protected:
  struct SoulSpec {
    uint8_t Grade = 1, Set = 0, Tradeable = 1;
  };

  void SetUp() override {
    ItemTest::SetUp();
    RD_FightSoulMgr = std::make_unique<TRD_FightSoulMgr>();
    const std::vector<SoulSpec> souls = {{1, 1}, {1, 1}, {2, 2}, {3, 3}, {2, 5, 0}, {252, 6}, {3, 7}, {2, 2}};
    std::string file = U32(uint32_t(souls.size()));
    for (size_t i = 0; i < souls.size(); ++i) {
      const uint16_t id = uint16_t(i + 1);
      std::string r(32, '\0');
      Put(r, 2, uint16_t(100 + id));  // name text
      r[6] = char(souls[i].Grade);
      Put(r, 7, uint16_t(500 + id));
      for (size_t s = 0; s < 3; ++s) Put(r, 9 + 2 * s, uint16_t(id * 10 + s + 1));
      r[18] = char(souls[i].Set);
      r[19] = char(souls[i].Tradeable);
      file += r;
    }
    RD_FightSoulMgr->LoadSouls(file);
    std::string levels = U32(50);
    for (uint16_t l = 1; l <= 50; ++l) {
      std::string r(43, '\0');
      for (size_t g = 1; g <= 3; ++g) {
        const size_t at = 1 + 14 * (g - 1);
        const uint16_t words[7] = {uint16_t(100 * g * l), uint16_t(10 * g * l + l), l,
                                   uint16_t(2 * l),       uint16_t(3 * l),          uint16_t(4 * l),
                                   uint16_t(10 * l)};
        for (size_t w = 0; w < 7; ++w) Put(r, at + 2 * w, words[w]);
      }
      levels += r;
    }
    RD_FightSoulMgr->LoadLevels(levels);
    std::vector<std::pair<uint32_t, std::string>> texts;
    for (uint32_t id = 101; id <= 108; ++id) texts.push_back({id, "soul" + std::to_string(id - 100)});
    for (uint32_t id : {173u,  4464u, 4493u, 4501u, 4502u, 4503u, 4511u, 4512u, 4513u, 4514u, 4515u,
                        4516u, 9386u, 9387u, 9388u, 9389u, 9390u, 9391u, 9392u, 9393u, 9396u})
      texts.push_back({id, "t" + std::to_string(id)});
    texts.push_back({4505, "t4505 %s"});
    TextData = std::make_unique<TextDataManager>();
    TextData->LoadFromBytes(table_writer::WriteTextData(texts));
    FightSoulUI = std::make_unique<TFightSoulUI>();
    FightSoul_LvUp2 = std::make_unique<TFightSoul_LvUp2>();
    FightSoulTradeMgr = std::make_unique<TFightSoulTradeMgr>();
    ui = FightSoulUI.get();
  }
  void TearDown() override {
    FightSoulTradeMgr.reset();
    FightSoul_LvUp2.reset();
    FightSoulUI.reset();
    TextData.reset();
    RD_FightSoulMgr.reset();
    ItemTest::TearDown();
  }

  static void Put(std::string& s, size_t at, uint16_t v) {
    s[at] = char(v);
    s[at + 1] = char(v >> 8);
  }
  static std::string W(uint16_t v) { return {char(v), char(v >> 8)}; }
  static std::string U32(uint32_t v) { return W(uint16_t(v)) + W(uint16_t(v >> 16)); }

  static TFightSoulRecord Soul(uint32_t serial, uint16_t id, uint8_t level, uint16_t owner = 0,
                               uint8_t locked = 0, TSoulEffects effects = {}) {
    TFightSoulRecord r;
    r.Serial = serial;
    r.SoulId = id;
    r.Level = level;
    r.Effects = effects;
    r.Owner = owner;
    r.Locked = locked;
    return r;
  }
  // Message 62/1 (from the sub-code on) with these (key, record) entries.
  static std::string SoulList(const std::vector<std::pair<uint16_t, TFightSoulRecord>>& souls,
                              uint8_t mode = 1) {
    std::string m = std::string(1, char(1)) + W(uint16_t(souls.size())) + char(mode);
    for (const auto& [key, r] : souls) m += W(key) + r.Bytes();
    return m;
  }
  // A present general of that slot, order and id with that many soul slots.
  TFollowNpc& AddGeneral(int slot, uint8_t order, uint16_t id, uint8_t soulSlots = 3) {
    TFollowNpc& g = *Player->General(slot);
    g.Id = id;
    g.Order = order;
    g.Present = 1;
    g.Name = "g" + std::to_string(id);
    g.GeneralByteB = soulSlots;
    ++Player->GeneralCount;
    return g;
  }
  std::vector<uint16_t> BagKeys() const {
    std::vector<uint16_t> keys;
    for (const TFightSoulObj& s : ui->BagSouls) keys.push_back(s.Key);
    return keys;
  }
  std::vector<uint16_t> WornKeys() const {
    std::vector<uint16_t> keys;
    for (const TFightSoulObj& s : ui->EquippedSouls) keys.push_back(s.Key);
    return keys;
  }
  std::string Box(int text) const { return "box2000:t" + std::to_string(text); }

  TFightSoulUI* ui = nullptr;
};

}  // namespace items_test
