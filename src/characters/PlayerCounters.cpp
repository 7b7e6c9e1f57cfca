// Counters and values of the local player that the server sets.
#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "characters/WorldPayload.h"
#include "runtime/Big5Text.h"

namespace cs = character_seams;
namespace ps = purse_seams;

namespace {

// Extra bag pages are 0..5; another page number names nothing.
bool ValidExtraPage(uint8_t Page) {
  return Page <= 5;
}

}  // namespace

void TPlayer::RevBuffTimer(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint32_t value = p.U32(2);
  const uint16_t count = p.U16(6);
  if (p.Short("23/73")) return;
  // A count of 0 switches the timer off: value and start tick are cleared with it, whatever value
  // was sent.
  BuffTimerValue = count ? int32_t(value) : 0;
  BuffTimerCount = count;
  BuffTimerTick = count ? cs::Ticks() : 0;
}

void TPlayer::RevExtraBagUsable(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t page = p.U8(2), flag = p.U8(3);
  if (p.Short("23/76")) return;
  // The page comes from the server and is used directly as an index into ExtraBags, so it must be
  // checked first.
  if (!ValidExtraPage(page)) {
    Memo1.Add("23/76: extra bag page " + std::to_string(page) + " dropped");
    return;
  }
  ExtraBags[page].Usable = flag == 1 ? 1 : 0;
  cs::Call(cs::HudHooks.MessageBox, B5("可使用行囊格數增加！"), 2000u);
}

void TPlayer::RevExtraBagReturned(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t page = p.U8(2);
  if (p.Short("23/78")) return;
  if (!ValidExtraPage(page)) {
    Memo1.Add("23/78: extra bag page " + std::to_string(page) + " dropped");
    return;
  }
  TExtraBag& bag = ExtraBags[page];
  // The bag goes back as an ordinary item built by hand: id in bytes 0 and 1 with the low byte
  // first, one piece, and the bag's state in byte 26. An id of 0x1234 is written as 0x34, 0x12.
  TItemRecord item{};
  item[0] = uint8_t(bag.BagItemId);
  item[1] = uint8_t(bag.BagItemId >> 8);
  item[2] = 1;
  item[26] = bag.State;
  PutItemInBag(item, 1);
  // The id is cleared last, because the item above is made from it.
  bag.BagItemId = 0;
}

void TPlayer::RevGeneralTimer(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t word = p.U16(2);
  const uint32_t ms = p.U32(4);
  if (p.Short("23/116")) return;
  const int32_t slot = FindGeneralByWordId(word);
  // The server sends the time left, which is turned into an end tick on the local clock. A word id
  // that matches no general gives slot 0 and is ignored.
  if (TFollowNpc* g = slot ? General(slot) : nullptr) g->GeneralTimerEnd = cs::Ticks() + ms;
}

void TPlayer::RevHornCounts(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t welfare = p.U8(2);
  const uint16_t horns = p.U16(3);
  if (p.Short("23/118")) return;
  // The two counts are kept apart here; HornCount adds them up.
  WelfareHorns = welfare;
  Horns = horns;
}

void TPlayer::RevEscortUses(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t v = p.U16(2);
  if (!p.Short("23/125")) EscortUses = v;
}

void TPlayer::RevGroceryUses(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t v = p.U16(2);
  if (!p.Short("23/126")) GroceryUses = v;
}

// Two sub-codes share this handler, so it reads the sub-code itself at offset 1: 6 sets VipValueB,
// any other one VipValueA.
void TPlayer::RevVipValue(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t sub = p.U8(1);
  const int32_t v = p.I32(2);
  if (p.Short("8/5")) return;
  (sub == 6 ? VipValueB : VipValueA) = v;
}

// Updates the first of the three experience values alone; GeneralExpB and GeneralExpC keep what
// RevGeneralExp last stored.
void TPlayer::RevGeneralExpA(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint32_t v = p.U32(2);
  if (p.Short("15/26")) return;
  GeneralExpA = v;
  ps::Call(ps::BagHooks.ShowGeneralExp, GeneralExpA, false, 0u);
}

void TPlayer::RevGeneralExp(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint32_t a = p.U32(2), b = p.U32(6), c = p.U32(10);
  if (p.Short("15/27")) return;
  GeneralExpA = a;
  GeneralExpB = b;
  GeneralExpC = c;
  ps::Call(ps::BagHooks.ShowGeneralExp, GeneralExpA, true, GeneralExpC);
  // Reaching GeneralExpB exactly is enough: 500 of 500 marks the status panel.
  if (GeneralExpA >= GeneralExpB) ps::Call(ps::BagHooks.MarkStatusPanel, 3);
}

void TPlayer::RevCreditMoney(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const int32_t v = p.I32(2);
  if (!p.Short("26/8")) CreditMoney = uint32_t(v);
}

void TPlayer::RevAllyFlag(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t v = p.U8(2);
  // Only 1 selects side 1; every other value means side 0.
  if (!p.Short("39/88")) BattleSide = v == 1 ? 1 : 0;
}

// Takes the stall mark off the generals in slots 1 to 4, skipping empty slots, and then lets the
// base class close the stall. The qualified call is needed, as a plain one would call this method
// again.
void TPlayer::CloseGeneralStall() {
  for (int i = 1; i <= 4; ++i)
    if (TFollowNpc* g = General(i)) g->UnmarkOnStall();
  TBasePlayer::CloseGeneralStall();
}
