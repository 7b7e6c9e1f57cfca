/*
 * Builds payloads byte by byte and sets up the global objects the army manager works with. A test
 * passes a payload to Army() and then looks at what came out: requests in sent, message boxes in
 * boxes, chat lines through Lines or LastLine. The neighbours are globals, so SetUp makes them
 * before the manager and TearDown removes the manager first, then clears tables and hooks so that
 * nothing reaches the next test.
 */
#pragma once
// The army manager with its neighbours: the local player "Me" (id 100), a world-player table, the
// figure table, the chat log, the message boxes and a recording connection.
#include <bit>
#include <memory>
#include <string>
#include <vector>

#include "army/ArmySeams.h"
#include "army/CY_Organ.h"
#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"
#include "widgets/CL_TalkMsgForm.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WidgetFixture.h"

namespace army_test {

// The cast to unsigned makes negative values shift out as two's complement: -50 becomes CE FF FF
// FF.
inline std::string Le32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
  return s;
}
inline std::string Le16(uint16_t v) {
  return std::string{char(v & 0xFF), char(v >> 8)};
}
// Sends the bit pattern of the double, low byte first. Dates travel this way as day counts, with
// the time of day as the fraction.
inline std::string Le64(double v) {
  const uint64_t bits = std::bit_cast<uint64_t>(v);
  std::string s(8, '\0');
  for (int i = 0; i < 8; ++i) s[size_t(i)] = char((bits >> (8 * i)) & 0xFF);
  return s;
}
// The length is a single byte, so s may have at most 255 characters.
inline std::string Str8(const std::string& s) {
  return char(s.size()) + s;
}

// A member record of 39/60; with OfflineTime that of 39/2.
inline std::string MemberRecord(int32_t id, const std::string& name, uint8_t duty, int32_t contribution = 0,
                                bool offlineTime = true, uint8_t presence = 1) {
  std::string r = Le32(id) + Str8(name) + char(1) + Le16(30) + char(1) + char(2) + char(3) + Le32(0) +
                  Le32(0) + char(duty) + Le32(contribution) + char(presence) + Le16(1);
  // The flag has to suit the message: eight bytes too many or too few would shift every record
  // that follows.
  if (offlineTime) r += Le64(45000.0);
  return r;
}

// 39/2 of army "Army" with the given member records.
inline std::string ArmyRecord(const std::vector<std::string>& members) {
  // The member count is one byte as well, so 255 records are the most that can be announced.
  std::string p = std::string("\x02") + Str8("Army") + Str8("") + Le64(44000.0) + char(2) + char(0) +
                  Le64(0) + char(members.size());
  for (const std::string& m : members) p += m;
  return p;
}

class ArmyTest : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ScreenWidth = 800;
    ScreenHeight = 600;
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& payload) { sent.push_back(payload); };
    SendGate = 1;
    Player = std::make_unique<TPlayer>();
    Player->Id = 100;
    Player->Name = "Me";
    WHumManage = std::make_unique<TWHumManage>();
    HumManage = std::make_unique<THumManage>();
    // Text and duration are joined into one string, so a single comparison checks both, as in
    // "...,2000".
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      boxes.push_back(text + "," + std::to_string(ms));
    };
    SysMsgForm = std::make_unique<TSysMsgForm>();
    TalkMsgForm = std::make_unique<TTalkMsgForm>();
    TeamQuestionBox = std::make_unique<TCL_TalkMsgForm>();
    DialogBox = std::make_unique<TSe_TalkMsgFormPlus>();
    DialogBox->Visible = false;
    OrgMembers.fill({});
    OrgMemberCount = 0;
    // Made last, when its neighbours exist, and for the same reason destroyed first in TearDown.
    CY_OrganManage = std::make_unique<TCY_OrganManage>();
  }
  void TearDown() override {
    CY_OrganManage.reset();
    OrgMembers.fill({});
    OrgMemberCount = 0;
    DialogBox.reset();
    TeamQuestionBox.reset();
    TalkMsgForm.reset();
    SysMsgForm.reset();
    // Hooks set by the tests capture the fixture, so they must be emptied before it goes away.
    army_seams::ShellHooks = {};
    army_seams::WindowHooks = {};
    character_seams::ShellHooks = {};
    character_seams::HudHooks = {};
    HumManage.reset();
    WHumManage.reset();
    Player.reset();
    FConnect.reset();
    SendGate = 0;
    WidgetTest::TearDown();
  }
  // Puts a player into the world table, replacing whoever held the slot. The slot is used as an
  // index as it stands.
  void Known(int slot, int32_t id, const std::string& name, uint16_t level = 30) {
    auto& entry = WHumManage->Entries[size_t(slot)];
    entry = std::make_unique<TWorldPlayer>(slot, WHumManage.get());
    entry->SetId(id);
    entry->Name = name;
    entry->Level = level;
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const Tse_MsgData& m : TalkMsgForm->Messages()) out.push_back(m.Text);
    return out;
  }
  // Gives an empty string when there are no messages, so a text check fails instead of reading
  // past an empty log.
  std::string LastLine() const {
    const auto& m = TalkMsgForm->Messages();
    return m.empty() ? "" : m.back().Text;
  }
  TCY_OrganManage& Army() { return *CY_OrganManage; }

  // Both lists grow through the whole test; clear them before checking a later step by itself.
  std::vector<std::string> sent;
  std::vector<std::string> boxes;
};

}  // namespace army_test
