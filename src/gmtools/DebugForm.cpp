/*
 * Turns typed fields into the payload of a family-200 request. Creation fills two pages of command
 * functions, indexed by command number; sending looks one up, runs it on the current edits and
 * puts the number in front of its result. A command function has three outcomes: no value ends
 * quietly, an empty string is a refusal, and anything else is the body to send. The payload is
 * kept in the form, so it must be set before the connection is called. One command asks nothing of
 * the server and writes the player's own flags and counters to the log.
 */
#include "gmtools/DebugForm.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "characters/Player.h"
#include "gmtools/GmNumbers.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "tables/NewBossMgr.h"

namespace {

using C = TPayloadCodec;

// One field of a template: the edit (0..3 for edt1..edt4) and its width ('i' i32, 'u' u32,
// 'w' u16, 'b' u8).
struct TField {
  // Counts from 0, so it can index the edits directly.
  int Edit;
  char Width;
};

// Narrow widths keep the low bits: 300 as a byte becomes 44, and -1 becomes 255.
std::string Put(int32_t Value, char Width) {
  switch (Width) {
    case 'b':
      return std::string(1, char(uint8_t(Value)));
    case 'w':
      return C::WriteU16(uint32_t(Value));
    case 'u':
      return C::WriteU32(uint32_t(Value));
    default:
      return C::WriteI32(Value);
  }
}

int32_t OwnId() {
  return Player ? Player->Id : 0;
}

const char* const kCommandNames[] = {"1.換場景",
                                     "2.加物品",
                                     "3.加跟隨NPC",
                                     "4.刪除道具欄所有道具",
                                     "5.加減遊戲幣",
                                     "6.加經驗值",
                                     "7.HP/SP全滿",
                                     "8.RoleCount",
                                     "9.永標",
                                     "10.Show Attr",
                                     "11.修改GS時間",
                                     "12.新增點數(2023/12/31日前有效)",
                                     "13.ID狀態一覽",
                                     "14.RareDrop測試",
                                     "15.設定小遊戲分數",
                                     "16.更改暴擊率",
                                     "17.戰鬥玩家HP/SP全滿"};

}  // namespace

TDebugForm::TDebugForm() {
  FormCreate();
}

void TDebugForm::FormCreate() {
  // Emptied first, so running the creation again does not double the list.
  cbb1Items.clear();
  for (const char* name : kCommandNames) cbb1Items.push_back(B5(name));
  // A template from edits; a refusal when one of Required is empty.
  const auto fields = [this](std::vector<TField> Fields, std::vector<int> Required) {
    // The field lists are copied into the closure, because it is stored in the command table and
    // runs long after creation. The edits are read through the form at that time, so it sees what
    // is typed when sending.
    return [this, Fields, Required]() -> TTemplate {
      // An empty required edit gives the empty string, which is logged as a field error on page 1.
      for (const int r : Required)
        if (edt[size_t(r)].empty()) return std::string();
      std::string out;
      for (const TField& f : Fields) {
        // Text that is no number ends the command quietly, unlike an empty required edit. Fields
        // outside Required pass the check above but must still be numbers here.
        const auto n = TypedNumber(edt[size_t(f.Edit)]);
        if (!n) return std::nullopt;
        out += Put(*n, f.Width);
      }
      return out;
    };
  };
  auto& p1 = commands_[1];
  // Entry 0 stays an empty function, so commands 1 to 17 can be used as indexes without an offset.
  p1.assign(18, {});
  p1[1] = fields({{0, 'i'}, {1, 'i'}, {2, 'i'}, {3, 'i'}}, {0, 1, 2, 3});
  // The widths fix the layout: 4 + 2 + 1 bytes, so 8 in the payload with the command number in
  // front.
  p1[2] = fields({{0, 'i'}, {1, 'w'}, {2, 'b'}}, {0, 1, 2});
  p1[3] = fields({{0, 'i'}, {1, 'i'}, {2, 'b'}, {3, 'b'}}, {0, 1});
  p1[4] = fields({{0, 'i'}}, {0});
  p1[5] = fields({{0, 'i'}, {1, 'i'}}, {0, 1});
  p1[6] = [this, all = fields({{0, 'i'}, {1, 'b'}, {2, 'i'}}, {0, 1, 2})]() -> TTemplate {
    if (edt[0].empty() || edt[1].empty() || edt[2].empty()) return std::string();
    const auto general = TypedNumber(edt[1]);
    if (!general) return std::nullopt;
    // Tested as the byte that will be written: 4 passes, 5 is refused, and 256 passes as 0. The
    // shared template then reads all three edits again.
    if (uint8_t(*general) >= 5) return std::string();
    return all();
  };
  p1[7] = fields({{0, 'i'}}, {0});
  p1[8] = fields({{0, 'i'}, {1, 'w'}, {2, 'u'}}, {0, 1, 2});
  p1[9] = fields({{0, 'i'}, {1, 'w'}, {2, 'w'}}, {0, 1, 2});
  p1[10] = fields({{0, 'i'}}, {0});
  // Takes the date and time fields instead of the edits, so it has no empty field to refuse.
  p1[11] = [this]() -> TTemplate {
    return C::WriteU16(Year) + C::WriteU16(Month) + C::WriteU16(Day) + C::WriteU16(Hour) + C::WriteU16(Minute);
  };
  p1[12] = fields({{0, 'i'}, {1, 'i'}}, {0, 1});
  p1[13] = [this]() -> TTemplate {
    DumpStatus();
    return std::nullopt;  // nothing is requested, and no refusal is written
  };
  p1[14] = fields({{0, 'i'}, {1, 'i'}, {2, 'i'}}, {0, 1, 2});
  p1[15] = fields({{0, 'i'}, {1, 'i'}}, {0});
  p1[16] = [this]() -> TTemplate {
    if (edt[0].empty() || edt[1].empty()) return std::string();
    const auto id = TypedNumber(edt[0]);
    char* end = nullptr;
    const double rate = std::strtod(edt[1].c_str(), &end);
    // The rate must be a number to its last character: "0.25" passes, "0.25x" ends the command
    // quietly.
    if (!id || end == edt[1].c_str() || *end != '\0') return std::nullopt;
    // A third field that is no number counts as 0.
    return C::WriteI32(*id) + C::WriteDouble(rate) + C::WriteI32(TypedNumber(edt[2]).value_or(0));
  };
  // The id is read when the command is sent, not at creation, and is 0 while there is no player.
  p1[17] = []() -> TTemplate { return C::WriteI32(OwnId()); };
  auto& p2 = commands_[2];
  p2.assign(4, {});
  p2[1] = [this] { return StageEntry(); };
  p2[2] = [this]() -> TTemplate { return C::WriteI32(OwnId()) + char(grp1_Chk1 ? 1 : 0); };
  // Any other fight state gives the refusal, which on page 2 is not logged.
  p2[3] = []() -> TTemplate { return Player && Player->InFight == 30 ? C::WriteI32(OwnId()) : std::string(); };
}

// Fills a fixed block of 129 bytes: the count at 41, up to ten 8-byte entries from 42 to 121, the
// level at 122 and a 16-bit number at 123 and 124. Bytes not written stay 0.
TDebugForm::TTemplate TDebugForm::StageEntry() const {
  std::string block(129, '\0');
  uint8_t n = 0;
  for (size_t i = 0; i < 10; ++i) {
    const auto npc = TypedNumber(NpcEdits[i]);
    if (!npc) continue;
    const int32_t position = TypedNumber(PositionEdits[i]).value_or(255);
    const std::string entry = C::WriteI32(*npc) + C::WriteI32(position);
    // Entries are packed by count, not by row: with only rows 0 and 3 filled they go to 42 and 50.
    // Ten entries end just before the level byte.
    std::memcpy(block.data() + 42 + 8 * n, entry.data(), 8);
    ++n;
  }
  // A stage without an NPC is refused instead of being sent as an empty block.
  if (n == 0) return std::string();
  block[41] = char(n);
  const uint8_t level = uint8_t(TypedNumber(grp1_edtL).value_or(0));
  // The level is cut to a byte before the test, and one that is not valid is sent as 0.
  block[122] = char(TNewBossMgr::IsBossLevelValid(level) ? level : 0);
  const std::string talk = C::WriteU16(uint32_t(TypedNumber(grp1_edtN).value_or(0)));
  block[123] = talk[0];
  block[124] = talk[1];
  return block;
}

void TDebugForm::btnSendClick() {
  // The list counts from 0 and commands from 1; a negative index means nothing is chosen.
  if (cbb1ItemIndex >= 0) SendCommand(1, cbb1ItemIndex + 1);
}

void TDebugForm::SendCommand(int32_t Page, int32_t Number) {
  // Cleared before any check, so a refused command leaves no earlier request behind.
  Payload.clear();
  // The page is tested before it is used as an index, so the order of these conditions matters.
  if (Page < 1 || Page > 2 || Number < 1 || size_t(Number) >= commands_[size_t(Page)].size()) return;
  const auto& command = commands_[size_t(Page)][size_t(Number)];
  if (!command) return;
  const TTemplate t = command();
  if (!t) return;
  if (t->empty()) {
    if (Page == 1) Log(B5("欄位錯誤"));
    return;
  }
  // With command 7 and one id the payload is 5 bytes: the number 7, then the id.
  Payload = std::string(1, char(uint8_t(Number))) + *t;
  // Family 200 has no builder: the request goes no further than the connection.
  if (FConnect) FConnect->SedMsg(200, uint8_t(Page));
}

void TDebugForm::cbb1Change() {
  static const char* const kHints[] = {"EX: ManID 場景編號 X: Y:",
                                       "EX: ManID ItemID Quant",
                                       "EX: ManID NPCID 加入型態(0:不可出戰,會被回收 1:可出戰,不會被回收 "
                                       "2:可出戰,會被回收) 上中下品",
                                       "EX: ManID",
                                       "EX: ManID 加減數值",
                                       "EX: ManID 武將索引(0-4) 加減數值",
                                       "EX: ManID",
                                       "EX: ManID 索引值 數值",
                                       "EX: ManID 永標ID 數值",
                                       "EX: ManID",
                                       nullptr,
                                       "EX: ManID 數值",
                                       "查詢自己數值",
                                       "EX: ManID NPCID 筆數",
                                       "",
                                       "EX: ManID NPCID NPC位置[0-9或255(隨機)]",
                                       "EX: ManID"};
  PickersVisible = false;
  const int32_t i = cbb1ItemIndex;
  // Index 10 is command 11, which takes the pickers instead of edits; the hint label keeps its
  // former text.
  if (i == 10) {
    PickersVisible = true;
    return;
  }
  // The hints run parallel to the command names, so both lists must change together. No selection
  // clears the label.
  lbl2 = i >= 0 && i < int32_t(std::size(kHints)) && kHints[i] ? B5(kHints[i]) : std::string();
}

void TDebugForm::Log(const std::string& Line) {
  mmo1.push_back(Line);
}

void TDebugForm::grp1_Btn2Click() {
  // An unknown stage, or none, leaves the edits alone; a found one overwrites all ten rows, with
  // positions 0 to 9.
  const auto stage = TypedNumber(grp1_edtM);
  if (!stage || *stage == 0 || !NewBossMgr) return;
  const RD_NBStageInfo* info = NewBossMgr->FindStageInfo(uint16_t(*stage));
  if (!info) return;
  for (size_t n = 0; n < 10; ++n) {
    NpcEdits[n] = std::to_string(info->BossAtPosition[n]);
    PositionEdits[n] = std::to_string(n);
  }
}

// Works on local data only and replaces the whole log. Without a player the headers are still
// written, with nothing under them.
void TDebugForm::DumpStatus() {
  mmo1.clear();
  Log(B5("=======================手持新增永標區:====================================="));
  const struct {
    int32_t First, Last;
    const char* Header;
  } ranges[] = {{1, 400, "=======================日清區:====================================="},
                {401, 700, "=======================週清區:====================================="},
                {701, 1000, "=======================月清區:====================================="},
                {1001, 10000, "=======================非日清:====================================="}};
  for (const auto& r : ranges) {
    Log(B5(r.Header));
    std::string line;
    int items = 0;
    for (int32_t key = r.First; key <= r.Last; ++key) {
      if (!Player || !Player->FlagBit(key)) continue;
      char item[16];
      std::snprintf(item, sizeof item, "(%.4d),", int(key));
      line += item;
      // Ten flags to a line, counted anew for each range: 23 set flags give lines of 10, 10 and 3,
      // the last written after the loop.
      if (++items % 10 == 0) {
        Log(line);
        line.clear();
      }
    }
    if (!line.empty()) Log(line);
  }
  Log(B5("==================RoleCount=============================="));
  if (!Player) return;
  // Stops at 4000 or at the end of the stored values, whichever comes first; index 0 is passed
  // over and zero counts are left out.
  for (int32_t id = 1; id <= 4000 && size_t(id) < Player->RoleCountValues.size(); ++id) {
    const int32_t value = Player->RoleCountValues[size_t(id)];
    if (value != 0) Log(B5("索引 : ") + std::to_string(id) + "  " + B5("數值 : ") + std::to_string(value));
  }
}
