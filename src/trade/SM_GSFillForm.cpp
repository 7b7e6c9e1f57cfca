/*
 * Connects the client to the store-value service. ToggleVisible flips StoreValueUI and not this
 * form, ShowPaymentPage checks a server message and passes its address to the browser hook, and
 * HandleStoreValueReply turns relayed results into chat lines and notices.
 */
#include "trade/SM_GSFillForm.h"

#include <nlohmann/json.hpp>

#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "trade/MallSeams.h"
#include "trade/MallTalk.h"
#include "trade/StoreValueUI.h"

namespace {

// Reads low byte first: 10 27 00 00 gives 10000. There is no bounds check, so the caller must know
// that four bytes follow At.
int32_t I32(std::string_view P, size_t At) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= uint32_t(uint8_t(P[At + i])) << (8 * i);
  return int32_t(v);
}

bool WebAddress(std::string_view A) {
  return A.rfind("http://", 0) == 0 || A.rfind("https://", 0) == 0;
}

}  // namespace

TSM_GSFillForm::TSM_GSFillForm() {
  Name = "TSM_GSFillForm";
  Visible = false;
}

void TSM_GSFillForm::ToggleVisible() {
  if (!StoreValueUI) return;
  if (StoreValueUI->Visible)
    StoreValueUI->Hide();
  else
    StoreValueUI->Show();
}

void TSM_GSFillForm::ShowPaymentPage(std::string_view Payload) {
  // Nine bytes are the sub-code and two four-byte lengths; the two texts follow back to back.
  if (Payload.size() < 9) return Memo1.Add("35/10: short message dropped");
  const int32_t a = I32(Payload, 1), b = I32(Payload, 5);
  const size_t room = Payload.size() - 9;
  // Comparing b with what a leaves avoids a sum that could overflow, and a is tested first so the
  // subtraction cannot wrap. With 20 bytes, room is 11; a = 4 leaves at most 7 for b.
  if (a < 0 || b < 0 || size_t(a) > room || size_t(b) > room - size_t(a))
    return Memo1.Add("35/10: text lengths outside the message dropped");
  const std::string_view first = Payload.substr(9, size_t(a)),
                         second = Payload.substr(9 + size_t(a), size_t(b));
  // The first text is not used further, but the page is opened only when both are present.
  if (first.empty() || second.empty()) return;
  // Only a web address goes to the browser; anything else could start a program.
  if (!WebAddress(second)) return Memo1.Add("35/10: not a web address, not opened");
  if (mall_seams::MallHooks.OpenAddress) mall_seams::MallHooks.OpenAddress(std::string(second));
}

void TSteamHttpManager::HandleStoreValueReply(std::string_view Payload) {
  if (Payload.size() < 2) return;
  switch (uint8_t(Payload[1])) {
    case 1: {
      if (Payload.size() < 4) return;
      const size_t n = uint8_t(Payload[2]) | size_t(uint8_t(Payload[3])) << 8;
      // substr stops at the payload's end, so a length larger than the remaining text just yields
      // what is there.
      const std::string_view text = Payload.substr(4, n);
      // The last argument turns exceptions off; malformed text comes back as a discarded value,
      // tested next.
      const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
      if (j.is_discarded() || !j.is_object()) return;
      const auto it = j.find("retcode");
      // A missing or non-integer retcode counts as 0 and so ends in the failure line below.
      const int64_t code = it != j.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
      if (code == 1) return mall_talk::ChatLine(B5("儲值成功！！！"));
      if (code == 3) return mall_talk::ChatLine(B5("此張訂單已入點並請款過"));
      return mall_talk::ChatLine(rtl::Format(B5("交易失敗 ErrorCode:%d"), code));
    }
    case 2:
      return mall_talk::ChatLine(B5("儲值達上限"));
    case 3: {
      const std::string& t =
          B5("由於近日有大量黑卡代儲及刷退，為了維護玩家權益和避免玩家遭受儲值詐騙，新創帳號將鎖定48小時無法"
             "儲值");
      mall_talk::ChatLine(t);
      return mall_talk::Notice(t);
    }
    case 4:
      return mall_talk::Notice(B5("今日儲值已達上限，如需相關協助請聯繫客服中心"));
    default:
      return;
  }
}
