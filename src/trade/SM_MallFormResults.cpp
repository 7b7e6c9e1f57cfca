// The server's answers to mall purchases (66/1): one text per result code.
#include <string>

#include "characters/Player.h"
#include "items/ItemTalk.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "trade/MallSeams.h"
#include "trade/MallTalk.h"
#include "trade/SM_MallForm.h"
#include "trade/SM_MallPopForm.h"
#include "trade/TradeCommon.h"

namespace {

constexpr const char* kCR = "\r";

// Reads a little-endian 32-bit value, so 2C 01 00 00 gives 300. It does not check the length: the
// caller has to make sure that At + 4 bytes are there.
int32_t I32(std::string_view P, size_t At) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= uint32_t(uint8_t(P[At + i])) << (8 * i);
  return int32_t(v);
}

// Takes UTF-8 and converts it, so text that already went through B5 goes to mall_talk::Notice
// directly.
void Notice(const char* Utf8) {
  mall_talk::Notice(B5(Utf8));
}

void StopRefining() {
  if (mall_seams::MallHooks.StopSuccessiveRefining) mall_seams::MallHooks.StopSuccessiveRefining();
}

}  // namespace

// Byte 0 is the sub-code, byte 1 the result and the result's own data starts at byte 2. A message
// too short for the numbers or name it should carry is dropped without a text.
void TSM_MallForm::ShowResult(std::string_view Payload) {
  if (Payload.size() < 2) return;
  const uint8_t result = uint8_t(Payload[1]);
  switch (result) {
    case 1: {
      // Byte 2 is the length of the receiver's name, which follows from byte 3.
      const size_t n = Payload.size() > 2 ? uint8_t(Payload[2]) : 0;
      if (Payload.size() < 3 + n) return;
      const std::string receiver(Payload.substr(3, n));
      // The purchase is done: its dialog has nothing left to ask.
      if (SM_MallPopForm && SM_MallPopForm->Visible) SM_MallPopForm->Hide();
      // The message brings no item number, so the name comes from the goods last loaded into the
      // purchase dialog.
      const std::string item = item_talk::ItemName(SM_MallPopForm ? SM_MallPopForm->ItemId : 0);
      if (item.empty()) return mall_talk::Notice(B5("購買成功"), 24);
      // A receiver other than the player means the purchase was a gift.
      if (Player && receiver != Player->Name)
        return mall_talk::Notice(item_talk::Format("送出禮物 %s 成功", item), 24);
      return mall_talk::BoughtNotice(item);
    }
    case 2:
      return Notice("伺服器官銀不足");
    case 3:
      mall_talk::Box(B5("商品資料已更新請重新開啟商城介面"), 3000);
      return CloseWindow(true);
    case 4:
      Notice("伺服器忙線中，請稍候再試！");
      return StopRefining();
    case 5:
      return Notice("查無該收禮人，禮物無法送達。");
    case 6:
      return Notice("該玩家聚寶閣百寶箱空間已滿，禮物無法送達");
    case 7: {
      // Two leading bytes and two 4-byte balances make ten.
      if (Payload.size() < 10) return;
      const int32_t silver = I32(Payload, 2), fiveZhu = I32(Payload, 6);
      if (Player) Player->OfficialSilver = silver, Player->WuzhuCoins = fiveZhu;
      const std::string a = rtl::Format(B5("剩餘官銀:%d"), silver);
      mall_talk::ChatLine(a);
      // Both balances are stored above in either case; the second is shown just when the hook
      // exists and reports it as on.
      if (!(mall_seams::MallHooks.FiveZhuOn && mall_seams::MallHooks.FiveZhuOn()))
        return mall_talk::Box(a, 10000);
      const std::string b = rtl::Format(B5("剩餘五銖:%d"), fiveZhu);
      mall_talk::ChatLine(b);
      return mall_talk::Box(a + kCR + b, 10000);
    }
    case 8:
      mall_talk::Box(B5("此伺服器並非您的限定消費伺服器，如要轉換，請洽客服專員。"), 5000);
      return StopRefining();
    case 9:
      return Notice("此物品只能購買一次");
    case 10:
      return Notice("伺服器五銖不足");
    case 11: {
      if (Payload.size() < 6) return;
      const int32_t d = I32(Payload, 2);
      // Zero takes the decrease text. The amount is widened before the minus sign because the
      // lowest 32-bit value has no positive counterpart in 32 bits.
      const std::string text = d <= 0 ? rtl::Format(B5("減少五銖 %d 錢"), -int64_t{d})
                                      : rtl::Format(B5("獲得五銖 %d 錢"), int64_t{d});
      mall_talk::Notice(text);
      return mall_talk::ChatLine(text);
    }
    case 12:
      return Notice("五株超過上限");
    case 13: {
      // Without a reason byte the reason is 0 and the last text is shown.
      const uint8_t reason = Payload.size() > 2 ? uint8_t(Payload[2]) : 0;
      return Notice(reason == 4 ? "限購次數不足" : reason == 5 ? "商城忙碌中" : "商城限購資料庫異常");
    }
    case 14:
      return mall_talk::Box(item_talk::FormatNumber("收禮方需滿%d級才可贈送", trade_common::MinTradeLevel()),
                            3000);
    default:
      return;
  }
}
