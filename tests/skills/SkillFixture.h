/*
 * Gives the skill window tests small made-up tables and a fresh set of global objects. The record
 * builders write fields at fixed offsets, and SetUpTestSuite loads the records into the global
 * tables once for each suite. SetUp then makes the player, the connection and the boxes anew for
 * every test. Sent messages are collected in sent, and the notice and question boxes are replaced
 * by ones that record their texts. Derived fixtures call the base SetUp first and the base
 * TearDown last, since their windows use these globals.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "support/RecordingBox.h"
#include "tables/Calculator.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "tables/FSkill.h"
#include "tables/FStatusSkill.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "tables/TableRows2.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_DragItem.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WidgetFixture.h"

namespace skills_test {

using tables_test::PutText;
using tables_test::PutU16;
using tables_test::PutU32;
using tables_test::PutU8;

// Skills by what they are: type (0 other, 1 physical, 2 magic, 3 passive) and target kind.
enum : uint16_t {
  kStrike = 2001,   // physical, target 1: attack tab
  kCheer = 2002,    // magic, target 8: assist tab
  kGuard = 2003,    // passive
  kHeal = 2004,     // magic, target 6: special tab, SP cost 5
  kFire = 2005,     // magic, target 1, element 3 (fire)
  kCouple = 29001,  // couple kind 4, affection 10
  kOdd = 2006,      // other, target 9: no tab
  kTop = 2007,      // max level 1
  kAfter = 2008,    // needs kStrike 2 and kCheer 1 (prerequisites 3 and 4 only)
  kSpecialFirst = 2100,  // 2100..2119: special skills (target 4)
  kTransformNpc = 50,
  kGeneralNpc = 51,
  kForgetAll = 41, kForgetThree = 42, kCard = 43,
};

// Copies the eight bytes as they lie in memory, which also works at odd offsets such as 75. The
// record is not enlarged, so it must already reach at + 8.
inline void PutF64(std::string& r, size_t at, double v) {
  std::memcpy(r.data() + at, &v, 8);
}

// The name and description are made from the id, so each record can be told apart: 2001 gives
// "S2001" and "D2001". Fields not set here stay as tables_test::Record leaves them, and special
// cases are patched in afterwards.
inline std::string SkillRecord(uint16_t id, uint8_t type, uint8_t target, uint8_t maxLevel = 10) {
  std::string r = tables_test::Record(table_rows::kSkill, id);
  PutText(r, 0, "S" + std::to_string(id));
  PutU8(r, 28, type);
  PutU8(r, 66, target);
  PutU8(r, 99, maxLevel);
  PutU16(r, 73, 20);    // first-level cost
  PutF64(r, 75, 2.0);   // cost per level
  PutF64(r, 91, 1.0);
  PutF64(r, 42, 10.0);  // effect value 10 x level
  PutF64(r, 50, 1.0);
  PutText(r, 102, "D" + std::to_string(id));
  return r;
}

// Starts from zero bytes rather than from tables_test::Record, so the skill id has to be written
// here as well.
inline std::string StatusRecord(uint16_t skill, uint16_t kind, uint8_t percent, double factor, double constant) {
  std::string r(TFStatusSkill::kRecordSize, '\0');
  PutU16(r, 0, skill);
  PutU16(r, 55, kind);
  PutU8(r, 57, percent);
  PutF64(r, 58, factor);
  PutF64(r, 66, constant);
  return r;
}

// The class and subclass tell the items apart for the tests: the forget items have 38 and 0, kCard
// has 68 and 4.
inline std::string ItemRecord(uint16_t id, uint8_t cls, uint8_t sub, uint8_t useType, uint32_t useValue) {
  std::string r = tables_test::Record(table_rows::kItem, id);
  PutText(r, 0, "I" + std::to_string(id));
  PutU8(r, 21, cls);
  PutU8(r, 22, sub);
  PutU8(r, 54, useType);
  PutU32(r, 127, useValue);
  return r;
}

// The question box: records what it asks and opens as the real one does, so OK answers.
class QuestionBox : public TSe_TalkMsgFormPlus {
 public:
  void ShowText(const std::string& Text, int32_t DurationMs, bool Modal, bool IndentWrapped) override {
    shown.push_back(Text);
    // Passing the call on opens the real window, without which OkClick and CancelClick would have
    // no question to answer.
    TSe_TalkMsgFormPlus::ShowText(Text, DurationMs, Modal, IndentWrapped);
  }
  std::vector<std::string> shown;
};

// The tables, the player, the boxes and the connection the skill windows use.
class SkillTest : public widgets_test::WidgetTest {
 protected:
  // The tables last for the whole suite. A test that replaces one has to put it back, or the tests
  // after it run on the wrong records.
  static void SetUpTestSuite() {
    std::vector<std::string> skills = {
        SkillRecord(kStrike, 1, 1),        SkillRecord(kCheer, 2, 8),   SkillRecord(kGuard, 3, 0, 5),
        SkillRecord(kHeal, 2, 6),          SkillRecord(kFire, 2, 1),    SkillRecord(kCouple, 2, 8),
        SkillRecord(kOdd, 0, 9),           SkillRecord(kTop, 1, 1, 1),  SkillRecord(kAfter, 1, 1),
        SkillRecord(25001, 0, 0)};
    // The patches address records by position in the list above, so a new record belongs at its
    // end.
    PutU16(skills[3], 24, 5);  // kHeal's SP cost
    PutU8(skills[4], 27, 3);   // kFire: fire
    PutU8(skills[5], 32, 4);   // kCouple: married couples
    PutU8(skills[5], 100, 10);
    // A prerequisite takes three bytes, a 16-bit skill id and a level, so the next one starts at
    // 145.
    PutU16(skills[8], 142, kStrike), PutU8(skills[8], 144, 2);
    PutU16(skills[8], 145, kCheer), PutU8(skills[8], 147, 1);
    for (uint16_t k = 0; k < 20; ++k) skills.push_back(SkillRecord(uint16_t(kSpecialFirst + k), 2, 4));
    FSkill = std::make_unique<TFSkill>();
    FSkill->LoadFromBytes(tables_test::WriteFile(table_rows::kSkill, skills));
    FStatusSkill = std::make_unique<TFStatusSkill>();
    FStatusSkill->LoadFromBytes(tables_test::WriteFile(table_rows::kStatusSkill,
                                                       {StatusRecord(kCheer, 78, 1, 1.0, 2.0)}));
    std::string transform = tables_test::Record(table_rows::kNpc, kTransformNpc);
    // Three skills of three different tabs. The passive goes to offset 78 instead, the same field
    // that gives the general its innate kGuard.
    PutU16(transform, 87, kCheer), PutU16(transform, 89, kStrike), PutU16(transform, 91, kHeal);
    PutU16(transform, 78, kGuard);
    std::string general = tables_test::Record(table_rows::kNpc, kGeneralNpc);
    PutU16(general, 78, kGuard);
    FNpc = std::make_unique<TFNpc>();
    FNpc->LoadFromBytes(tables_test::WriteFile(table_rows::kNpc, {transform, general}));
    FItem = std::make_unique<TFItem>();
    FItem->LoadFromBytes(tables_test::WriteFile(
        table_rows::kItem, {ItemRecord(kForgetAll, 38, 0, 20, 255), ItemRecord(kForgetThree, 38, 0, 20, 3),
                            ItemRecord(kCard, 68, 4, 0, 0)}));
    Calculator = std::make_unique<TCalculator>();
  }
  static void TearDownTestSuite() {
    Calculator.reset();
    FItem.reset();
    FNpc.reset();
    FStatusSkill.reset();
    FSkill.reset();
  }
  void SetUp() override {
    WidgetTest::SetUp();
    ScreenWidth = 1024;
    ScreenHeight = 768;
    FConnect = std::make_unique<TFConnect>();
    // Takes the place of the network: what would be sent lands in sent, with the command as its
    // first byte.
    FConnect->SendQueue = [this](const std::string& p) { sent.push_back(p); };
    // A global like the objects around it, set back to 0 in TearDown so that it does not stay open
    // for other tests.
    SendGate = 1;
    Player = std::make_unique<TPlayer>();
    Player->Id = 100;
    Player->Level = 20;
    Player->SkillLimit = 10;
    MsgFlash = std::make_unique<TCY_MsgFlash>();
    NoticeBox = std::make_unique<testsupport::RecordingBox>();
    DialogBox = std::make_unique<QuestionBox>();
    Se_DragItem = std::make_unique<TSe_DragItem>();
  }
  // Takes things down in the reverse order of SetUp, with the widget base last.
  void TearDown() override {
    Se_DragItem.reset();
    DialogBox.reset();
    NoticeBox.reset();
    MsgFlash.reset();
    Player.reset();
    FConnect.reset();
    SendGate = 0;
    WidgetTest::TearDown();
  }

  // Counts the filled slots again instead of adding one, so writing to a used slot or clearing one
  // with id 0 keeps SkillCount right. Slots run from 1 to 150.
  void Learn(int slot, uint16_t id, uint8_t level, int32_t invested = 0) {
    Player->Skills[size_t(slot)] = {id, level, invested};
    Player->SkillCount = 0;
    for (size_t i = 1; i <= 150; ++i) Player->SkillCount += Player->Skills[i].Id != 0;
  }
  void LifeSkill(int slot, uint16_t id, uint8_t level) {
    // The record is raw bytes with the id's low byte first: 25001 is 0x61A9, stored as A9 61, with
    // the level behind it.
    auto& b = Player->LifeSkills[size_t(slot)].Bytes;
    b[0] = uint8_t(id);
    b[1] = uint8_t(id >> 8);
    b[2] = level;
  }
  // Writes only the first three bytes of the bag slot: the item id, low byte first, and a 1. The
  // rest stays as it was.
  void Carry(int slot, uint16_t id) {
    Player->BagItems[size_t(slot)].Record[0] = uint8_t(id);
    Player->BagItems[size_t(slot)].Record[1] = uint8_t(id >> 8);
    Player->BagItems[size_t(slot)].Record[2] = 1;
  }
  // A present general of that order in team slot Slot.
  TFollowNpc& AddGeneral(int slot, uint8_t order) {
    // The general objects already exist in the player, and this one is only marked as present. Id
    // differs by slot, 702 for slot 2, while NpcNo is the same for all and has a record in the NPC
    // table.
    TFollowNpc& g = *Player->Generals[size_t(slot)];
    g.Present = 1;
    g.Id = 700 + slot;
    g.NpcNo = kGeneralNpc;
    g.Order = order;
    return g;
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const rMsgFlash& m : MsgFlash->Messages) out.push_back(m.Text);
    return out;
  }
  const std::vector<std::string>& Boxes() const {
    // The cast holds only while NoticeBox is the RecordingBox made in SetUp. A test that puts
    // another kind of box there must not call this.
    return static_cast<testsupport::RecordingBox&>(*NoticeBox).shown;
  }
  const std::vector<std::string>& Questions() const {
    return static_cast<QuestionBox&>(*DialogBox).shown;
  }
  // The game's texts are Big5 while the tests are written in UTF-8, so the text is converted
  // first. It must match a whole message, not a part of one.
  bool Noticed(const char* Utf8) const {
    const std::vector<std::string> n = Notices();
    return std::find(n.begin(), n.end(), B5(Utf8)) != n.end();
  }
  bool Boxed(const char* Utf8) const {
    return std::find(Boxes().begin(), Boxes().end(), B5(Utf8)) != Boxes().end();
  }

  std::vector<std::string> sent;
};

}  // namespace skills_test
