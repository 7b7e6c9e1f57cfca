/*
 * Decodes the server's answers to game-master commands and turns them into text for the GM log,
 * the chat, the form's memos or the equipment window. Handlers that read their payload start a
 * TGmReader at offset 1 and take the fields strictly in wire order, as the reader knows only its
 * position. Literals are converted to Big5 before they are joined with names from the payload,
 * which go in as received. Output passes through small helpers that do nothing while their target
 * form does not exist.
 */
#include "gmtools/GmReplies.h"

#include <cstring>
#include <string>
#include <vector>

#include "characters/HumManage.h"
#include "characters/Human.h"
#include "characters/MapNpcManage.h"
#include "characters/Player.h"
#include "characters/CharacterSeams.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "widgets/Se_Memo.h"
#include "gmtools/GmForm.h"
#include "gmtools/GmSeams.h"
#include "hud/JobNames.h"
#include "items/ThingManage.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "social/LH_PlayersEqForm.h"
#include "social/Se_SendMailForm.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"
#include "tables/TableFile.h"

namespace {

// Walks a payload field by field; a field past the end reads as zero or empty.
class TGmReader {
 public:
  // Holds a view, not a copy: the payload must outlive the reader. The strings it hands out are
  // copies.
  TGmReader(std::string_view Payload, size_t At) : p_(Payload), at_(At) {}
  size_t At() const { return at_; }
  // Tests the position first because it can lie beyond the end, where the unsigned subtraction
  // would wrap to a huge count.
  size_t Left() const { return at_ < p_.size() ? p_.size() - at_ : 0; }
  uint8_t U8() { return uint8_t(Take(1)); }
  uint16_t U16() { return uint16_t(Take(2)); }
  uint32_t U32() { return uint32_t(Take(4)); }
  int32_t I32() { return int32_t(U32()); }
  // A length byte and at most that many bytes (fewer at the end of the payload).
  std::string Name() { return Bytes(U8()); }
  // The position moves by the full Count even when fewer bytes exist, so later fields read as
  // missing, not as misplaced data. With 6 bytes and the position at 4, Bytes(5) returns 2 bytes
  // and leaves the position at 9. The start is clamped because substr throws when it lies past the
  // end.
  std::string Bytes(size_t Count) {
    const size_t n = std::min(Count, Left());
    std::string s(p_.substr(std::min(at_, p_.size()), n));
    at_ += Count;
    return s;
  }
  std::string Rest() { return Bytes(Left()); }

 private:
  // Little-endian: the bytes 34 12 (hex) give 0x1234. The cast to uint8_t keeps a char above 127
  // from being sign-extended over the higher bytes.
  uint64_t Take(size_t Width) {
    uint64_t v = 0;
    for (size_t i = 0; i < Width; ++i)
      if (at_ + i < p_.size()) v |= uint64_t(uint8_t(p_[at_ + i])) << (8 * i);
    at_ += Width;
    return v;
  }
  std::string_view p_;
  size_t at_;
};

std::string T(std::string_view Utf8) {
  return B5(Utf8);
}

void ToLog(const std::string& Line) {
  if (GmForm) GmForm->Log(Line);
}

void ToChat(const std::string& Line, uint8_t Kind = 10, int32_t Sender = 0) {
  if (TalkMsgForm) TalkMsgForm->AddChatLine(Sender, Line, Kind);
}

std::string Outcome(uint8_t Result) {
  return T(Result == 0 ? "設定成功" : "設定失敗");
}

// "d天h時m分" of a duration in milliseconds.
std::string Duration(int32_t Ms) {
  // Each remainder strips the larger unit, and leftover seconds are dropped: 93784000 ms is 1 day,
  // 2 hours and 3 minutes.
  const int64_t ms = Ms;
  return std::to_string(ms / 86400000) + T("天") + std::to_string(ms % 86400000 / 3600000) + T("時") +
         std::to_string(ms % 3600000 / 60000) + T("分");
}

// Indexed by the reason code of RevGmLockList, 0 to 4.
const char* const kLockReasons[] = {"帳號爭議", "宣傳外掛", "賣幣", "利用BUG進行遊戲", "違反ＧＭ 準則"};

// Indexed by the code of RevGmCommandResult, so the order is fixed. Entries 2 to 5 have a %s for
// text sent along; the null holds the place of code 11, which has a layout of its own.
const char* const kCommandResults[] = {
    "Commend Success", "指令無效", "指令格式有誤 %s", "指令參數 %s 型態錯誤", "找不到玩家 %s",
    "指令參數 %s 內容(值)錯誤", "增加物品失敗", "增加金錢失敗", "扣除金錢失敗", "刪除物品失敗",
    "玩家姓名長度輸入過長", nullptr, "設定等級或經驗值比現有的還低,無法設定", "設定職業失敗",
    "設定職業與原始職業相同", "刪除玩家錢莊金錢失敗", "設定玩家技能失敗", "沒有學過此技能", "刪除技能失敗",
    "已學會該技能", "增加武將失敗", "增加武將經驗失敗", "設定武將等級失敗", "設定武將強度失敗",
    "增加武將技能失敗", "設定武將技能失敗", "刪除武將技能失敗", "身上無此物品", "該物品不可強化"};

std::string WithText(const char* Utf8, const std::string& Text) {
  return rtl::Format(T(Utf8), Text);
}

// A line with the command's id and its outcome: "ID:%d禁言設定成功".
void IdOutcome(const char* Utf8, int32_t Id, uint8_t Result) {
  // A result other than 0 or 1 prints nothing.
  if (Result <= 1) ToLog(rtl::Format(T(Utf8), Id) + Outcome(Result));
}

}  // namespace

// Announces that a player was muted (action 1) or unmuted (action 2). The own account is named as
// "you"; another player is looked up by id, and the notice is dropped when the id is not found.
void RevGmMuteNotice(std::string_view Payload) {
  TGmReader r(Payload, 1);
  const int32_t id = r.I32();
  const uint8_t action = r.U8();
  const bool own = Player && Player->Id == id;
  std::string subject;
  if (own) {
    subject = T("你");
  } else {
    const TWorldPlayer* p = WHumManage ? WHumManage->WorldPlayerById(id) : nullptr;
    if (!p) return;
    subject = p->Name;
  }
  if (action != 1 && action != 2) return;
  // Only a notice about the own account touches the mail form: action 1 sets both flags and action
  // 2 clears them.
  if (own && Se_SendMailForm) {
    Se_SendMailForm->Muted = action == 1;
    Se_SendMailForm->SpeakTooOften = action == 1;
  }
  ToChat(subject + T("被") + "GM" + T(action == 1 ? "禁言" : "解言"), 0, Player ? Player->Id : 0);
}

void RevGmPlayerPos(std::string_view Payload) {
  TGmReader r(Payload, 1);
  const int32_t id = r.I32();
  // Declarators are evaluated left to right, which fixes the order of the three reads; as
  // arguments of one call their order would be unspecified.
  const uint16_t scene = r.U16(), x = r.U16(), y = r.U16();
  ToLog(T("玩家") + std::to_string(id) + T(",場景") + std::to_string(scene) + ",X:" + std::to_string(x) +
        ",Y:" + std::to_string(y));
}

// The payload is four blocks, each a 4-byte length and a compressed stream. All four must inflate
// to their exact expected size or the method logs which one failed and stops, but only the first
// block is kept and shown.
void RevGmPlayerRecord(std::string_view Payload) {
  static const char* const kWrongSize[4] = {"請更新Client的玩家規格", "請更新Client的錢莊規格",
                                            "請更新Client的客棧規格", "請更新Client的客棧規格"};
  TGmReader r(Payload, 1);
  std::vector<uint8_t> record;
  for (int i = 0; i < 4; ++i) {
    const uint32_t length = r.U32();
    // The compressed length is taken only up to the payload's end; each block inflates no further
    // than its expected size, and more counts as a wrong size.
    const size_t at = std::min(r.At(), Payload.size());
    const std::string_view stream = Payload.substr(at, std::min<size_t>(length, Payload.size() - at));
    // Steps by the length as sent, not the clamped one, so after an oversized length the next
    // block reads a length of 0.
    r.Bytes(length);
    std::vector<uint8_t> block;
    bool overflow = false;
    const bool ok = InflateTable(stream, kGmRecordBlockSizes[i], block, overflow);
    if (!ok || overflow || block.size() != kGmRecordBlockSizes[i]) return ToLog(T(kWrongSize[i]));
    if (i == 0) record = std::move(block);
  }
  // Little-endian pair inside the record: the bytes 2C 01 (hex) give 300. The fixed offsets used
  // below depend on the exact size check of the first block.
  const auto u16 = [&](size_t at) { return int32_t(record[at] | record[at + 1] << 8); };
  const auto text = [&](size_t at) {
    // The byte at the offset is the text's length, cut so that the text ends within the record.
    const size_t n = std::min<size_t>(record[at], record.size() - at - 1);
    return std::string(reinterpret_cast<const char*>(record.data() + at + 1), n);
  };
  const uint8_t job = record[77];
  // A job above 4 is shown with an empty name.
  const std::string jobName = job <= 4 ? JobName(job) : std::string();
  // The offsets follow the order of the labels, not of the record: strength is read at 85,
  // constitution at 91 and agility at 89.
  ToChat(rtl::Format(T("帳號:%s 角色名:%s 所在地圖:%d 位置:(%d,%d) 等級:%d 職業:%s HP:%d SP:%d 力量:%d "
                       "體質:%d 敏捷:%d 智慧:%d 能量:%d 精神:%d"),
                     text(23205), text(21), u16(65), u16(67), u16(69), u16(99), jobName, u16(79), u16(81),
                     u16(85), u16(91), u16(89), u16(83), u16(93), u16(87)));
}

void RevGmNameQuery(std::string_view Payload) {
  TGmReader r(Payload, 1);
  ToLog(T("所查詢的姓名:") + r.Name());
  // Five bytes are the smallest entry, a 4-byte id and the length byte of an empty name.
  while (r.Left() >= 5) {
    // The id is read in its own statement, because operands of one + expression have no fixed
    // order among the two reads.
    const int32_t id = r.I32();
    ToLog("ID:" + std::to_string(id) + " Name:" + r.Name());
  }
}

// The command byte decides which fields follow, and for some commands the result byte does too, so
// each case reads its own layout. Unknown commands are ignored.
void RevGmActionResult(std::string_view Payload) {
  TGmReader r(Payload, 1);
  const uint8_t command = r.U8(), result = r.U8();
  switch (command) {
    case 3:
      // Result 2 carries a name where the other results carry an id, so it is handled before the
      // id is read.
      if (result == 2) return ToChat(WithText("玩家:%s 禁言失敗", r.Name()));
      return IdOutcome("ID:%d禁言", r.I32(), result);
    case 4:
      return IdOutcome("ID:%d解禁言", r.I32(), result);
    case 8:
    case 11:
    case 33:
    case 35:
    case 36:
    case 39:
    case 40:
    case 41:
      // These commands show just the outcome; whatever follows the result byte is left unread.
      if (result <= 1) ToLog(Outcome(result));
      return;
    case 10:
      // Result 0 brings an id, result 1 needs no further field, and result 2 brings a name and
      // goes to the chat instead of the log.
      if (result == 0) return ToLog(rtl::Format(T("玩家ID:%d 無此玩家資料"), r.I32()));
      if (result == 1) return ToLog(T("此ID目前在線上請至該分流查詢最新資料"));
      if (result == 2) ToChat(WithText("玩家:%s 無此玩家資料", r.Name()));
      return;
    case 12:
      return IdOutcome("ID:%d改名", r.I32(), result);
    case 13:
      return IdOutcome("ID:%d關監", r.I32(), result);
    case 14:
      return IdOutcome("ID:%d放監", r.I32(), result);
    case 15:
      return IdOutcome("ID:%d鎖帳號", r.I32(), result);
    case 16:
      return IdOutcome("ID:%d解帳號", r.I32(), result);
    case 26:
      if (result == 1 && GmForm) GmForm->Memo3->AddLine(rtl::Format(T("ID:%d無軍團"), r.I32()));
      return;
    case 42: {
      // The serial comes first on the wire but is printed after its prefix: prefix 3 and serial
      // 1200 show as 3-1200.
      const uint32_t serial = r.U32();
      const uint8_t prefix = r.U8();
      if (result <= 1) ToLog(rtl::Format(T("鎖定物品流水號(%d-%u)"), prefix, serial) + "," + Outcome(result));
      return;
    }
    case 43:
    case 44: {
      const int32_t id = r.I32();
      const uint32_t serial = r.U32();
      const uint8_t prefix = r.U8();
      const char* text = command == 43 ? "解鎖玩家(%d)物品流水號(%d-%u)" : "刪除玩家(%d)物品流水號(%d-%u)";
      if (result <= 1) ToLog(rtl::Format(T(text), id, prefix, serial) + "," + Outcome(result));
      return;
    }
    case 45:
    case 46: {
      // Command 46 has a 4-byte field before the serial. It is read only to step over it;
      // otherwise its value would be taken for the serial.
      if (command == 46) r.I32();
      const uint32_t serial = r.U32();
      const char* text = command == 45 ? "綁定武將流水號(%u)" : "解綁武將流水號(%u)";
      if (result <= 1) ToLog(rtl::Format(T(text), serial) + "," + Outcome(result));
      return;
    }
    case 48: {
      static const char* const kTexts[] = {"設定成功", nullptr, "無軍團", "非團長", "團名不合法而失敗",
                                           "名字長度過長", "有重覆的名稱"};
      // Result 1 has a null entry and results from 7 up have none, so both show the general
      // failure text.
      const char* text = result < 7 && kTexts[result] ? kTexts[result] : "設定失敗";
      return ToLog(T(text));
    }
    default:
      return;
  }
}

// After the name an entry needs at least 9 bytes: id, hours and the length byte of the reason. An
// incomplete entry ends the list, leaving the lines already logged.
void RevGmMuteList(std::string_view Payload) {
  TGmReader r(Payload, 1);
  while (r.Left() > 0) {
    const std::string name = r.Name();
    if (r.Left() < 9) return;  // a record cut short
    const int32_t id = r.I32(), hours = r.I32();
    const std::string reason = r.Name();
    ToLog(T("姓名:") + name + " ID:" + std::to_string(id) + T(" 剩:") + std::to_string(hours) + T("時") +
          T(" 原因:") + reason);
  }
}

void RevGmLockList(std::string_view Payload) {
  TGmReader r(Payload, 1);
  while (r.Left() > 0) {
    const std::string name = r.Name();
    // Nine bytes are the id, the code and the remaining time; a shorter tail ends the list.
    if (r.Left() < 9) return;
    const int32_t id = r.I32();
    const uint8_t code = r.U8();
    const int32_t ms = r.I32();
    // A code beyond the table leaves the reason blank, but the line is still logged.
    const std::string reason = code < 5 ? T(kLockReasons[code]) : std::string();
    ToLog(T("姓名:") + name + " ID:" + std::to_string(id) + T(" 原因:") + reason + T(" 剩:") + Duration(ms));
  }
}

void RevGmBanTimeList(std::string_view Payload) {
  TGmReader r(Payload, 1);
  while (r.Left() > 0) {
    const std::string name = r.Name();
    // Here only the id and the time follow the name, hence 8 bytes.
    if (r.Left() < 8) return;
    const int32_t id = r.I32(), ms = r.I32();
    ToLog(T("姓名:") + name + " ID:" + std::to_string(id) + T(" 剩約:") + Duration(ms));
  }
}

void RevGmNameList(std::string_view Payload) {
  TGmReader r(Payload, 1);
  const uint16_t count = r.U16();
  // Only an account with a game-master kind sees the form or the box.
  const bool gameMaster = Player && character_seams::GmKind(Player->Id) != 0;
  // An empty answer returns before the memo is touched, so the results of an earlier search stay
  // in it.
  if (count == 0) {
    if (gameMaster && gm_seams::ShellHooks.ShowMessage) gm_seams::ShellHooks.ShowMessage(T("該伺服器沒有同名者"));
    return;
  }
  if (!GmForm) return;
  ClearMemo(*GmForm->Memo1);
  // Stops at the announced count or when fewer than 5 bytes remain, whichever comes first.
  for (uint16_t i = 0; i < count && r.Left() >= 5; ++i) {
    const int32_t id = r.I32();
    GmForm->Memo1->AddLine("ID:" + std::to_string(id) + T(" 姓名:") + r.Name());
  }
  // The memo is filled for any account; only bringing the form up depends on the game-master kind.
  if (!gameMaster) return;
  // Memo1 sits on page 0, so that page is selected before the form is shown.
  GmForm->SetPage(0);
  GmForm->Show();
}

void RevGmSysNotice(std::string_view Payload) {
  TGmReader r(Payload, 1);
  // Steps over a 4-byte field that is not shown; the text is everything after it.
  r.I32();
  if (SysMsgForm) SysMsgForm->AddChatLine(0, r.Rest(), 0);
}

void RevGmPlayerLine(std::string_view Payload) {
  TGmReader r(Payload, 1);
  const int32_t id = r.I32();
  const uint16_t line = r.U16();
  ToLog(line != 0 ? rtl::Format(T("玩家ID:%d 在%2d號分流"), id, line) : rtl::Format(T("玩家ID:%d 無此玩家資料"), id));
}

void RevGmIpList(std::string_view Payload) {
  TGmReader r(Payload, 1);
  const uint8_t count = r.U8();
  if (!GmForm) return;
  // The list is written to the GM log itself, so clearing it also drops the earlier log lines.
  ClearMemo(*GmForm->Memo5);
  for (uint8_t i = 0; i < count && r.Left() >= 9; ++i) {
    // The loop condition guarantees these 4 bytes along with the 5 that follow, so indexes 0 to 3
    // exist.
    const std::string address = r.Bytes(4);
    const int32_t gm = r.I32();
    const uint8_t kind = r.U8();
    // Without the casts a byte of 200 would print as -56 where char is signed.
    const std::string dotted = std::to_string(uint8_t(address[0])) + "." + std::to_string(uint8_t(address[1])) +
                               "." + std::to_string(uint8_t(address[2])) + "." +
                               std::to_string(uint8_t(address[3]));
    ToLog(rtl::Format(T("IP:%s GMID:%d  限制"), dotted, gm) + T(kind != 0 ? "登入" : "發言"));
  }
}

void RevGmPlayerName(std::string_view Payload) {
  TGmReader r(Payload, 1);
  const int32_t id = r.I32();
  // The name has no length byte here and runs to the end of the payload.
  ToLog(rtl::Format(T("ID:%d  玩家姓名:%s"), id, r.Rest()));
}

void RevGmSpeakTooFast(std::string_view) {
  ToChat(T("您發話的速度太快了,請放慢發話速度以免影響其他玩家"), 0);
}

void RevGmBoardLine(std::string_view Payload) {
  TGmReader r(Payload, 1);
  const int32_t id = r.I32();
  // The name has a length byte, whereas the message after it takes all the rest.
  const std::string name = r.Name();
  if (GmForm) GmForm->Memo6->AddLine(name + "(" + std::to_string(id) + ")" + ":" + r.Rest());
}

void RevGmSerialList(std::string_view Payload) {
  TGmReader r(Payload, 1);
  const uint8_t kind = r.U8();
  const uint16_t count = r.U16();
  if (!GmForm) return;
  // Only kind 1 starts with an empty log; another kind is added below what is there, so both lists
  // can be read together.
  if (kind == 1) ClearMemo(*GmForm->Memo5);
  ToLog(rtl::Format(T(kind == 1 ? "待鎖名單(%d)" : "已鎖名單(%d)"), count));
  for (uint16_t i = 0; i < count && r.Left() >= 9; ++i) {
    // All four bytes are consumed before narrowing, which keeps the serial aligned. An id of 70000
    // shows as 4464.
    const uint16_t id = uint16_t(r.U32());  // the low 16 bits of its field
    const uint32_t serial = r.U32();
    const uint8_t prefix = r.U8();
    ToLog(rtl::Format("ID:%d  Serial:%d-%u", id, prefix, serial));
  }
}

// The code picks the layout: 2 to 5 carry a length and a text, 11 and 29 have fields from offset
// 6, and the rest are plain lookups in kCommandResults.
void RevGmCommandResult(std::string_view Payload) {
  TGmReader r(Payload, 1);
  const uint8_t code = r.U8();
  if (code >= 2 && code <= 5) {
    const int32_t length = r.I32();
    // The length is signed on the wire. A negative one is raised to 0 before the cast, which would
    // otherwise turn it into a huge count.
    return ToChat(WithText(kCommandResults[code], r.Bytes(size_t(std::max(length, 0)))));
  }
  if (code == 11) {
    // Starts afresh at offset 6, past the code at offset 1 and the four bytes that hold the length
    // for codes 2 to 5.
    TGmReader at(Payload, 6);
    const int32_t id = at.I32();
    const uint16_t line = at.U16();
    const std::string name = at.Name();
    if (id == 0) return ToChat(WithText("找不到玩家 %s", name));
    return ToChat(line != 0 ? rtl::Format(T("該玩家所在分流:%d"), line) : T("該玩家未上線"));
  }
  if (code == 29) {
    TGmReader at(Payload, 6);
    const uint8_t verdict = at.U8();
    const std::string name = at.Name();
    // Verdicts other than 2 and 3 print nothing.
    if (verdict == 2) ToChat(WithText("玩家「%s」使用非正常遊戲客戶端進行遊戲(判定為外掛)", name));
    if (verdict == 3) ToChat(WithText("玩家「%s」使用正常遊戲客戶端進行遊戲", name));
    return;
  }
  if (code == 255) return ToChat(T("該指令發生例外錯誤"));
  // Codes past the table and null entries are silently ignored.
  if (code < std::size(kCommandResults) && kCommandResults[code]) ToChat(T(kCommandResults[code]));
}

// Builds a temporary THuman from the payload and hands it to the equipment window. The figure is
// destroyed when this method returns, so ShowPlayer has to take what it needs during the call.
void RevGmPlayerEquip(std::string_view Payload) {
  TGmReader r(Payload, 1);
  std::string name = r.Name();
  if (name.size() > 17) name.resize(17);
  uint8_t look[6];
  for (uint8_t& b : look) b = r.U8();
  const uint32_t colour1 = r.U32(), colour2 = r.U32();
  const uint8_t count = r.U8();
  auto figure = std::make_unique<THuman>(-1);
  figure->Name = name;
  // The server decides what the six look bytes mean; they are kept in the order received.
  figure->Profession = look[0];
  figure->HairId = look[1];
  figure->FaceId = look[2];
  figure->BodyId = look[3];
  figure->WeaponBodyId = look[4];
  figure->ExtraLookNo = look[5];
  THumManage::UnpackDyeCode(figure->DyeDigits, colour1, 255, 1);
  THumManage::UnpackDyeCode(figure->DyeDigits, colour2, 255, 2);
  figure->Kind = 1;
  // From here the position is kept in at, not in the reader: the loop steps over the slot byte,
  // and ReadWireItem is relied on to move past the item.
  size_t at = r.At();
  for (uint8_t i = 0; i < count; ++i) {
    // An entry is a slot byte and 40 bytes of item; a shorter tail ends the loop and keeps the
    // items read so far.
    if (at + 1 + 40 > Payload.size()) break;
    const uint8_t slot = uint8_t(Payload[at++]);
    TItemBytes item{};
    TThingManage::ReadWireItem(item, Payload, at);
    // An item for no equipment slot is skipped.
    if (slot >= 1 && slot < figure->Equip.size()) figure->Equip[slot].Record = item;
  }
  figure->RecalcDyeDigits(true);
  if (LH_PlayersEqForm) LH_PlayersEqForm->ShowPlayer(*figure);
}

// Kinds 1 and 3 take their data from the client's own managers and player, with the payload
// supplying just the kind byte. Kind 2 reads both counts from the payload.
void RevGmMapInfo(std::string_view Payload) {
  TGmReader r(Payload, 1);
  const uint8_t kind = r.U8();
  if (kind == 1) {
    if (!MapNpcManage) return;
    // Refreshes the entries before they are listed.
    MapNpcManage->Rebuild();
    bool any = false;
    // Entries are numbered from 1, and an Id of 0 marks an empty one.
    for (int i = 1; i <= TMapNpcManage::kEntries; ++i) {
      rMapMonsterInfo e;
      MapNpcManage->GetEntry(i, e);
      if (e.Id == 0) continue;
      any = true;
      ToChat("ID:" + std::to_string(e.Id) + " Name:" + e.Name + " Job:" + JobName(e.Job) +
             " HP:" + std::to_string(e.HP) + " SP:" + std::to_string(e.SP) + " Number:" + std::to_string(e.Count));
    }
    if (!any) ToChat("No mob in this map.");
  } else if (kind == 2) {
    const int32_t players = r.I32();
    const uint8_t monsters = r.U8();
    ToChat("Player Number:" + std::to_string(players) + " Mob Number:" + std::to_string(monsters));
  } else if (kind == 3) {
    const std::string scene = HumManage ? HumManage->SceneName : std::string();
    ToChat("Map Name:" + scene + " Map Serial:" + std::to_string(Player ? Player->MapNo : 0));
  }
}

void RevGmServerCount(std::string_view Payload) {
  TGmReader r(Payload, 1);
  const int32_t total = r.I32();
  const uint8_t count = r.U8();
  ToChat(rtl::Format(T("伺服器人數:%d"), total));
  // Each entry is a line number byte and a 4-byte player count.
  for (uint8_t i = 0; i < count && r.Left() >= 5; ++i) {
    const uint8_t line = r.U8();
    const int32_t players = r.I32();
    ToChat(rtl::Format(T("分流%d:%d"), line, players));
  }
}

void RevGmRelayChat(std::string_view Payload) {
  TGmReader r(Payload, 1);
  const int32_t sender = r.I32();
  ToChat(r.Rest(), 7, sender);
}

void RevGmRelayAll(std::string_view Payload) {
  TGmReader r(Payload, 1);
  const int32_t sender = r.I32();
  // Passes the sender and kind 1, where RevGmSysNotice passes 0 for both.
  if (SysMsgForm) SysMsgForm->AddChatLine(sender, r.Rest(), 1);
}
