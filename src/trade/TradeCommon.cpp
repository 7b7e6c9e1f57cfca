/*
 * Turns trade result codes into timed boxes, sends the trade requests and reads and limits the
 * values that go with them. A request with a field puts it into FConnect->State.Trade first and
 * then calls SedMsg, which is handed only the family and the sub-code. An invitation runs from
 * ReadI32 through the search for the inviter's figure to a timed question, whose callbacks answer
 * through Send. Texts are written as UTF-8 and pass through B5 where a Big5 string is wanted.
 */
#include "trade/TradeCommon.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "characters/WHumManage.h"
#include "items/ItemTalk.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "tables/FSceneSet.h"
#include "trade/CY_TradeFNpcMenu.h"
#include "trade/MS_TradePlusMenu.h"
#include "trade/TradeSeams.h"
#include "widgets/CL_TalkMsgForm.h"
#include "widgets/Se_ItemImage.h"
#include "widgets/Se_panel.h"

namespace cs = character_seams;
namespace ts = trade_seams;

namespace trade_common {

namespace {

constexpr int32_t kMaxMoney = 9'999'999;
// Shown for any code that finds no text, see the end of ResultText.
constexpr const char* kInterrupted = "系統中斷交易";

// Codes 0..6 and 20, 21 read alike in all three trades; the rest differ per trade.
constexpr std::array<const char*, 7> kCommon = {
    "系統忙碌中,請稍後交易",
    "對方斷線,無法交易",
    "對方忙碌中",
    "對方取消交易",
    "雙方交易完成",
    "雙方不同場景,無法交易",
    "請確認雙方金錢足夠且擁有足夠的金錢儲放空間，取消交易",
};
// The first entry of each of these tables is code 7, so the entries must stay in code order and a
// code without a text needs a nullptr to hold its place. This table covers codes 7..10, the
// general one 7..14, the combined one 7..17 and the fight-soul one 7..14.
constexpr const char* kItemRest[] = {"某方物品過多放置,取消交易", "戰鬥中無法交易", "交易騎乘物品使用中",
                                     "交易中，無法進行操作"};
constexpr const char* kGeneralRest[] = {"自己或是對方身上有重覆的武將,取消交易",
                                        "戰鬥中無法交易",
                                        "武將資料比對有異,取消交易",
                                        "身上最多只能帶四個武將,取消交易",
                                        "自己或對方有重覆的武將在客棧,取消交易",
                                        "武將忠誠為零,不可交易",
                                        "交易取消，武將穿著不可交易裝備",
                                        "交易中，無法進行操作"};
// Code 8 of the combined trade has no text of its own.
constexpr const char* kPlusRest[] = {"某方物品過多放置,取消交易",
                                     nullptr,
                                     "戰鬥中無法交易",
                                     "交易騎乘物品使用中",
                                     "自己或是對方身上有重覆的武將,取消交易",
                                     "武將資料比對有異,取消交易",
                                     "身上最多只能帶四個武將,取消交易",
                                     "自己或對方有重覆的武將在客棧,取消交易",
                                     "武將忠誠為零,不可交易",
                                     "交易取消，武將穿著不可交易裝備",
                                     "交易中，無法進行操作"};

// Code 10 of the fight-soul trade is a game text; its owner shows it.
constexpr const char* kSoulRest[] = {"自己或是對方身上有重覆的武將,取消交易",
                                     "戰鬥中無法交易",
                                     "武將資料比對有異,取消交易",
                                     nullptr,
                                     "自己或對方有重覆的武將在客棧,取消交易",
                                     "武將忠誠為零,不可交易",
                                     "交易取消，武將穿著不可交易裝備",
                                     "交易中，無法進行操作"};

// N is deduced from the table passed in, so a table can grow without any bound to adjust here.
template <size_t N>
const char* From(const char* const (&Rest)[N], uint8_t Code) {
  // Code 9 gives index 2, the mount text of the item table. A code below 7 would wrap to a huge
  // index and fail the same bound test as one past the end. Null means no text in either case.
  const size_t at = size_t(Code) - 7;
  return at < N ? Rest[at] : nullptr;
}

}  // namespace

uint8_t CursorMode() {
  return cs::Ask(cs::HudHooks.CursorMode, uint8_t{0});
}

// Slots count from 1, so both ends are tested before indexing. The result is also null when the
// slot is in range but empty.
TBasePlayer* ClickedPlayer() {
  if (!HumManage || HumManage->ClickKind != kKindPlayer) return nullptr;
  const int32_t slot = HumManage->ClickSlot;
  if (slot < 1 || slot > THumManage::kPlayers) return nullptr;
  return HumManage->Players[size_t(slot)].get();
}

// Without a hook the level reads 0 and so becomes 30 as well.
uint16_t MinTradeLevel() {
  const uint16_t level = ts::Ask(ts::TradeHooks.FeatureLevel, uint16_t{0});
  return level == 0 ? 30 : level;
}

std::string ResultText(TTradeKind Kind, uint8_t Code, uint32_t& Ms) {
  Ms = 3000;
  // Code indexes this table directly, since it starts at code 0; the box time is already set to 3
  // seconds for every code that has a text.
  if (Code < kCommon.size()) return B5(kCommon[Code]);
  // Both level texts are answered before the switch, because the tables of the single trades end
  // well below 20. They name the level from MinTradeLevel, so the number shown follows the feature
  // switch.
  if (Code == 20) return rtl::Format(B5("此功能需滿%d級才可使用"), MinTradeLevel());
  if (Code == 21) return rtl::Format(B5("對方未滿%d級，不能使用此功能"), MinTradeLevel());
  const char* text = nullptr;
  switch (Kind) {
    case TTradeKind::Item:
      text = From(kItemRest, Code);
      break;
    case TTradeKind::General:
      text = From(kGeneralRest, Code);
      break;
    case TTradeKind::Plus:
      text = From(kPlusRest, Code);
      break;
    case TTradeKind::Soul:
      text = From(kSoulRest, Code);
      break;
  }
  if (text) return B5(text);
  // Codes past the end of their table land here, and so do the null entries, code 8 of Plus and
  // code 10 of Soul. They get the interruption text for 1 second instead of 3.
  Ms = 1000;
  return B5(kInterrupted);
}

void ShowResult(TTradeKind Kind, uint8_t Code) {
  uint32_t ms = 0;
  const std::string text = ResultText(Kind, Code, ms);
  // The text is Big5 already, so it goes to BoxB5 and not to Box, which takes UTF-8.
  item_talk::BoxB5(text, ms);
}

void Send(uint8_t Sub, int32_t PartnerId) {
  if (!FConnect) return;
  // Has to be staged before SedMsg. A call without a partner stages 0 and so replaces the id of an
  // earlier request.
  FConnect->State.Trade.PartnerId = PartnerId;
  FConnect->SedMsg(25, Sub);
}

void SendPlain(uint8_t Family, uint8_t Sub) {
  if (FConnect) FConnect->SedMsg(Family, Sub);
}

bool ReadI32(std::string_view Payload, size_t At, int32_t& Out) {
  // At counts from 1, so the last byte read is At + 3: a value at position 2 needs a payload of 5
  // bytes. Position 0 is refused because At - 1 would wrap.
  if (At < 1 || At + 3 > Payload.size()) return false;
  uint32_t v = 0;
  // Low byte first: 01 02 00 00 reads 513. The cast to uint8_t keeps a byte of 0x80 or more from
  // being sign-extended over the higher bits. Out is written only on success.
  for (size_t i = 0; i < 4; ++i) v |= uint32_t(uint8_t(Payload[At - 1 + i])) << (8 * i);
  Out = static_cast<int32_t>(v);
  return true;
}

int64_t ReadAmount(const std::string& Text) {
  // One more than an int32_t can hold, 2147483648, so a caller can still tell an amount that is
  // too large from the largest valid one.
  constexpr int64_t kCap = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t v = 0;
  for (const char c : Text) {
    if (c < '0' || c > '9') return 0;
    // Clamping after each digit keeps v * 10 far inside 64 bits however long the text is. An empty
    // text never enters the loop and reads 0.
    v = std::min<int64_t>(kCap, v * 10 + (c - '0'));
  }
  return v;
}

// Asks the sources in turn: the own player, the world-player table, then the figures on the map.
// An id that none of them knows gives an empty name.
std::string PlayerName(int32_t Id) {
  if (Id == 0) return {};
  if (Player && Player->Id == Id) return Player->Name;
  if (const TWorldPlayer* p = WHumManage ? WHumManage->WorldPlayerById(Id) : nullptr) return p->Name;
  // A player standing on the map is known before the world-player table has him.
  const int32_t slot = HumManage ? HumManage->FindHumanSlot(Id) : 0;
  const TBasePlayer* p =
      slot >= 1 && slot <= THumManage::kPlayers ? HumManage->Players[size_t(slot)].get() : nullptr;
  return p ? p->Name : std::string();
}

uint32_t ProfitToWithdraw(int32_t Money, uint32_t Profit) {
  // Computed in 64 bits and held at 0, so money above the cap leaves no room instead of a negative
  // one. With 9,999,000 carried and a profit of 5,000 the result is 999.
  const int64_t room = std::max<int64_t>(0, int64_t{kMaxMoney} - Money);
  return uint32_t(std::min<int64_t>(room, Profit));
}

void ShowItemRecord(TSe_ItemImage& Icon, const std::array<uint8_t, 49>& Record) {
  // Emptied before the id is looked at, so a record with id 0 leaves nothing of the previous item
  // behind.
  Icon.Empty();
  const uint16_t id = uint16_t(Record[0] | Record[1] << 8);
  if (id == 0) return;
  Icon.Picture = FItem ? FItem->GetPicture(id) : -1;
  // Copies all 49 bytes, so Icon.Record must have room for at least that many. The id sits in
  // bytes 0 and 1, low byte first, and the count in byte 2.
  std::copy(Record.begin(), Record.end(), Icon.Record);
  Icon.Count = Record[2];
}

uint32_t WithdrawProfit() {
  // Without a Player the profit reads 0 and the function returns below, which is why Player->Gold
  // needs no test of its own.
  const uint32_t profit = Player ? Player->CreditMoney : 0;
  if (profit == 0) {
    Box("無獲利可領出", 2000);
    return 0;
  }
  const uint32_t amount = ProfitToWithdraw(Player->Gold, profit);
  if (amount == 0) {
    Box("請確認擁有足夠的金錢儲放空間", 2000);
    return 0;
  }
  if (FConnect) {
    // The amount is staged before 30/10 goes out. It can be less than the whole profit when the
    // carried money is near its cap.
    FConnect->State.Trade.MarketAmount = amount;
    FConnect->SedMsg(30, 10);
  }
  return amount;
}

void Invite(std::string_view Payload, const char* QuestionUtf8, uint8_t AcceptSub, uint8_t DeclineSub) {
  int32_t inviter = 0;
  if (!ReadI32(Payload, 2, inviter)) return Memo1.Add("trade: invitation too short");
  const int32_t slot = HumManage ? HumManage->FindHumanSlot(inviter) : 0;
  const TBasePlayer* figure =
      slot >= 1 && slot <= THumManage::kPlayers ? HumManage->Players[size_t(slot)].get() : nullptr;
  // An inviter without a figure on the map gets neither a question nor an answer.
  if (!figure) return;
  // Without a hook the question is asked. A missing question box declines, so the inviter is not
  // left waiting.
  if (!ts::Ask(ts::TradeHooks.AskTradeInvitations, true) || !TeamQuestionBox) return Send(DeclineSub);
  static THumanLook look(0);
  ReadLook(*figure, look);
  TeamQuestionBox->SetHuman(look);
  // The first callback accepts and the other two both decline. The sub-codes are captured by
  // value, because the callbacks may run after this function has returned.
  TeamQuestionBox->ShowTimed(
      rtl::Format(B5(QuestionUtf8), figure->Name), kInviteMs, [AcceptSub] { Send(AcceptSub); },
      [DeclineSub] { Send(DeclineSub); }, [DeclineSub] { Send(DeclineSub); });
}

// Without a player or a scene table nothing is forbidden.
bool SceneForbids(uint8_t Mask) {
  return Player && FSceneSet && FSceneSet->HasRuleFlags(Player->SceneNumber, Mask);
}

void Box(const char* Utf8, uint32_t Ms) {
  item_talk::Box(Utf8, Ms);
}

void Notice(const char* Utf8) {
  item_talk::Notice(Utf8);
}

bool InConfirmedTrade(int32_t GeneralId) {
  if (!Player || GeneralId == 0) return false;
  // The windows keep the number of the general, with 0 for none confirmed, while the caller passes
  // an id. Each number is therefore resolved through Player->General before the ids are compared.
  for (const uint8_t number : {CY_TradeFNpcMenu ? CY_TradeFNpcMenu->ConfirmedGeneral : uint8_t{0},
                               MS_TradePlusMenu ? MS_TradePlusMenu->ConfirmedGeneral : uint8_t{0}}) {
    const TFollowNpc* g = number != 0 ? Player->General(number) : nullptr;
    if (g && g->Id == GeneralId) return true;
  }
  return false;
}

// The own half's panel is entry 0 of the result and the partner's entry 1, in the order of places.
std::array<TSe_panel*, 2> MakeVigourHints(TSe_GrBasic& Window, int32_t OwnX, int32_t OwnY, int32_t PartnerX,
                                          int32_t PartnerY) {
  std::array<TSe_panel*, 2> spots{};
  const int32_t places[2][2] = {{OwnX, OwnY}, {PartnerX, PartnerY}};
  for (size_t side = 0; side < spots.size(); ++side) {
    auto* spot = new TSe_panel(&Window);
    spot->SetupPicture("", places[side][0], places[side][1], 20, 15, false);
    spot->StateRows = false;
    spot->PixelHit = false;
    spot->SetHintText(B5("活力值 每戰鬥一場武將活力下降，當活力為0時武將攻防減半"));
    spots[side] = spot;
  }
  return spots;
}

}  // namespace trade_common
