// Master and apprentice records, the titles players show, and the items other players consigned
// to the player through the escort agency.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/PartySeams.h"
#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "characters/WorldPlayerSeams.h"
#include "items/ItemStack.h"
#include "items/WireItem.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "trade/TradeCommon.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_Prompt.h"
#include "widgets/VenderItem.h"

namespace cs = character_seams;

namespace {

constexpr uint8_t kAnnouncements = 0;
constexpr uint8_t kPlainChannel = 10;
// The one length RevMentorBlock accepts for the block.
constexpr size_t kMentorBlock = 28;
// Places count from 1 to 25, so element 0 of the escort arrays is not used.
constexpr size_t kEscortPlaces = 25;
constexpr size_t kWireItem = 40;

void Flash(const std::string& Big5Text) {
  if (MsgFlash) MsgFlash->AddMessage(Big5Text, 16, 0xFFFFFF, 0);
}

// Falls back to an empty text when the id belongs to no known figure, so the result can go
// straight into a message.
std::string NameOf(int32_t Id) {
  if (Player && Id == Player->Id) return Player->Name;
  TBasePlayer* other = HumManage ? HumManage->PlayerById(Id) : nullptr;
  return other ? other->Name : std::string();
}

}  // namespace

void TPlayer::RevMentorBlock(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t length = p.U16(2);
  if (p.Short("14/16")) return;
  // The announced length must match exactly and the bytes must be there. Otherwise the block held
  // so far stays, and so does MentorStatus.
  if (length != kMentorBlock || !p.Has(4, kMentorBlock)) return;
  std::memcpy(MentorBlock.data(), p.From(4).data(), kMentorBlock);
  MentorStatus = 0;
  cs::Call(cs::PartyHooks.RefreshFriendList);
}

int32_t TPlayer::MentorPartnerId() const {
  int32_t id = 0;
  // The id occupies bytes 9 to 12 of the block. That offset need not be aligned for a 32-bit
  // value, so it is copied out instead of read through a pointer.
  std::memcpy(&id, MentorBlock.data() + 9, sizeof id);
  return id;
}

// The message carries just a result; who the partner is and which side the player is on come from
// MentorBlock. RevMentorBlock must therefore have stored the block earlier. First byte 1 names the
// player as the apprentice, 2 names the partner, and other values announce nothing.
void TPlayer::RevMentorMade(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t result = p.U8(2);
  if (p.Short("14/18") || result != 1) return;
  // A partner who is not among the known figures is named by an empty text.
  const std::string partner = NameOf(MentorPartnerId());
  std::string text;
  if (MentorBlock[0] == 1)
    text = rtl::Format(B5("恭喜 %s 玩家順利拜 %s 玩家為師"), Name.c_str(), partner.c_str());
  else if (MentorBlock[0] == 2)
    text = rtl::Format(B5("恭喜 %s 玩家順利拜 %s 玩家為師"), partner.c_str(), Name.c_str());
  else
    return;
  cs::Call(cs::WorldPlayerHooks.AddChatLine, Id, text, kPlainChannel);
  cs::Call(cs::HudHooks.MessageBox, text, uint32_t{2000});
}

void TPlayer::RevMasterAndApprentices(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  // The message has ids and names but no Line values. They are remembered by id before the records
  // are cleared, so an apprentice keeps its own even when it moves to another position.
  std::map<int32_t, uint16_t> lines;
  for (size_t i = 1; i < ApprenticeRecords.size(); ++i)
    if (ApprenticeRecords[i].Id != 0) lines[ApprenticeRecords[i].Id] = ApprenticeRecords[i].Line;
  const TRelation formerMaster = MasterRecord;
  MasterRecord = {};
  ApprenticeRecords = {};
  MasterRecord.Id = p.I32(2);
  size_t at = 6;
  std::string name;
  if (p.Failed() || !p.ReadName(at, name)) {
    p.Short("14/19");
    return;
  }
  MasterRecord.Name = CutBig5(name, 14);
  // The old Line belongs to the old master, so it is carried over only when the same nonzero id
  // comes again.
  if (MasterRecord.Id != 0 && MasterRecord.Id == formerMaster.Id) MasterRecord.Line = formerMaster.Line;
  const uint8_t count = p.U8(at++);
  // Apprentices after the fifth have no record and are read no further.
  for (size_t i = 1; i <= count && i < ApprenticeRecords.size() && !p.Failed(); ++i) {
    TRelation& r = ApprenticeRecords[i];
    r.Id = p.I32(at);
    at += 4;
    if (p.Failed() || !p.ReadName(at, name)) {
      // An entry whose name cannot be read is wiped, so that no record is left with an id and no
      // name. The apprentices read before it remain.
      r = {};
      break;
    }
    r.Name = CutBig5(name, 14);
    if (const auto it = lines.find(r.Id); it != lines.end()) r.Line = it->second;
  }
  cs::Call(cs::PartyHooks.RefreshFriendList);
}

void THumManage::RevPlayerTitles(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t count = p.U16(2);
  size_t at = 4;
  for (uint16_t n = 0; n < count && !p.Failed(); ++n) {
    // Each entry is an id and two names of variable length, so the next one can be found only by
    // reading this one through. That is why the unknown ids are skipped after both names are read,
    // and why a failed read ends the loop.
    const int32_t id = p.I32(at);
    at += 4;
    std::string title, second;
    if (p.Failed() || !p.ReadName(at, title) || !p.ReadName(at, second)) break;
    TBasePlayer* who = Player && Player->Id == id ? Player.get() : PlayerById(id);
    if (!who || id == 0) continue;
    who->CustomTitle = CutBig5(title, 14);
    who->MasterName = CutBig5(second, 17);
  }
  if (p.Failed()) Memo1.Add("14/17: " + std::to_string(Payload.size() + 1) + " bytes end inside an entry");
}

// Entries are first laid over the places already held, then the filled places are compared with
// the number before. Say places 1 to 3 are filled: a message with place 4 alone makes four and is
// merged. One that sends place 1 filled and 2 and 3 empty leaves one, so all places are cleared
// and the message is stored again by itself.
void TPlayer::RevEscortItems(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const auto used = [this] {
    size_t n = 0;
    // A place counts as filled when both item id and count are nonzero; an entry with either at 0
    // is an empty place.
    for (size_t i = 1; i <= kEscortPlaces; ++i)
      if (item_stack::ItemIdOf(EscortItems[i]) != 0 && item_stack::CountOf(EscortItems[i]) != 0) ++n;
    return n;
  };
  const size_t before = used();
  // The reader is captured by reference, so the second call works on the fresh one assigned below.
  const auto store = [this, &p] {
    const uint8_t count = p.U8(2);
    size_t at = 3, dropped = 0;
    for (uint8_t n = 0; n < count && !p.Failed(); ++n) {
      std::string sender;
      if (!p.ReadName(at, sender)) break;
      const uint8_t place = p.U8(at);
      if (p.Failed() || !p.Has(at + 1, kWireItem)) break;
      const auto item = ReadWireItem(p.From(at + 1), 0);
      // The position moves on before the place is checked, so an entry with a bad place is dropped
      // without disturbing the entries after it.
      at += 1 + kWireItem;
      if (place < 1 || place > kEscortPlaces) {
        ++dropped;
        continue;
      }
      EscortNames[place] = sender;
      EscortItems[place] = item;
    }
    if (dropped) Memo1.Add("73/1: " + std::to_string(dropped) + " entries outside places 1..25 dropped");
  };
  store();
  // A message that leaves fewer places filled stands alone.
  if (used() < before) {
    EscortNames = {};
    EscortItems = {};
    // Reading starts over with a new reader, so a failure met in the first pass does not stop the
    // second at once.
    p = TWorldPayload(Payload, false);
    store();
  }
  cs::Call(cs::PartyHooks.RefreshEscortItems);
}

void TPlayer::RevEscortTaken(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t place = p.U8(2);
  // The place is checked before it indexes the arrays. Name and item are cleared together, so that
  // no sender remains on an empty place.
  if (p.Short("73/2") || place < 1 || place > kEscortPlaces) return;
  EscortNames[place].clear();
  EscortItems[place] = {};
  cs::Call(cs::PartyHooks.RefreshEscortItems);
}

void TPlayer::RevEscortAnswer(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t code = p.U8(2);
  if (p.Short("73/3")) return;
  switch (code) {
    case 1: {
      // The answer does not name the receiver, so the name is asked through the hook; without a
      // handler it is empty.
      const std::string receiver = cs::Ask(cs::PartyHooks.EscortReceiver, std::string());
      Flash(rtl::Format(B5("成功寄送物品給 %s"), receiver.c_str()));
      break;
    }
    case 2:
      Flash(B5("對方鏢局空間不足，部份物品已寄出"));
      break;
    case 3:
      Flash(B5("對方鏢局空間不足"));
      break;
    case 4:
      Flash(B5("找不到此人"));
      break;
    case 5:
      Flash(B5("你身上金錢不夠喔!"));
      break;
    case 6: {
      // Only this code is followed by further data, the sender's name. If it cannot be read, no
      // notice is shown.
      size_t at = 3;
      std::string sender;
      if (!p.ReadName(at, sender)) {
        Memo1.Add("73/3: sender name past the end");
        return;
      }
      Flash(rtl::Format(B5("%s 託鏢給你，請至鏢局領取"), sender.c_str()));
      break;
    }
    case 7:
      cs::Call(cs::WorldPlayerHooks.AddChatLine, Id, B5("鏢局尚有未領取物品，請找鏢師領取"), kAnnouncements);
      if (PromptWindow) PromptWindow->ShowTablePrompt(0, 1);
      break;
    case 8:
      // The level in the text comes from the trade rules at run time, so the notice follows them
      // when they change.
      Flash(rtl::Format(B5("收禮方需滿%d級才可贈送"), trade_common::MinTradeLevel()));
      break;
    default:
      break;
  }
}
