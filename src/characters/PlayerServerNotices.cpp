// Small server notices to the local player: teleport refusals, a death penalty avoided and the
// experience coupon.
#include <cstring>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "characters/WorldPlayerSeams.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "widgets/CY_MsgFlash.h"

namespace cs = character_seams;

namespace {

constexpr uint8_t kAnnouncements = 0;

// Copies the value out because the coupon bytes have no alignment. At may be 10 at most, so that
// eight bytes fit in the 18.
int64_t CouponValue(const std::array<uint8_t, 18>& Coupon, size_t At) {
  int64_t v = 0;
  std::memcpy(&v, Coupon.data() + At, sizeof v);
  return v;
}

}  // namespace

void TPlayer::RevTeleportRefusal(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t code = p.U8(2);
  // Both codes are handled only once the read is known to be inside the payload; any other code
  // shows nothing.
  if (p.Short("53/16")) return;
  if (code == 1) cs::Call(cs::HudHooks.MessageBox, B5("不可傳送"), 2000u);
  if (code == 2) cs::Call(cs::HudHooks.MessageBox, B5("傳送失敗"), 2000u);
}

void TPlayer::RevDeathPenaltyItem(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t who = p.U8(2);
  const int32_t item = p.I32(3);
  if (p.Short("53/12")) return;
  std::string name;
  // 0 is the player and 1 to 4 a general. Any other number, or a general who is not there, ends
  // without a notice.
  if (who == 0) {
    name = Name;
  } else if (who <= 4) {
    const TFollowNpc* general = General(who);
    if (!general) return;
    name = general->Name;
  } else {
    return;
  }
  // The item arrives as a signed 32-bit number but the table takes 16 bits. Without the range test
  // 65537 would be named as item 1; now it gets an empty name.
  const std::string itemName =
      FItem && item >= 0 && item <= 0xFFFF ? FItem->GetName(uint16_t(item)) : std::string();
  const std::string text = rtl::Format(B5("%s 使用 %s 抵消一次死亡懲罰"), name, itemName);
  if (MsgFlash) MsgFlash->AddMessage(text, 16, 0xFFFFFF, 0);
  cs::Call(cs::WorldPlayerHooks.AddChatLine, Id, text, kAnnouncements);
}

// Keeps the 18 coupon bytes for later: ShowExpCouponNotice takes the experience goal from offset 0
// and the coin reward from offset 16. A short message leaves the former block in place.
void TPlayer::RevExpCoupon(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  if (!p.Has(2, ExpCoupon.size())) {
    Memo1.Add("23/77: " + std::to_string(p.Size()) + " bytes, too short");
    return;
  }
  const std::string_view block = p.From(2);
  std::memcpy(ExpCoupon.data(), block.data(), ExpCoupon.size());
}

void TPlayer::ShowExpCouponNotice(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t code = p.U8(3);
  if (p.Short("23/57")) return;
  if (code == 1) {
    cs::Call(cs::HudHooks.MessageBox, B5("伺服器忙碌中,請稍後再試"), 1500u);
  } else if (code == 2) {
    // Code 2 brings no figures of its own, so goal and reward come from the block stored by
    // RevExpCoupon, which must have arrived before. The reward is the last two of its 18 bytes.
    uint16_t reward = 0;
    std::memcpy(&reward, ExpCoupon.data() + 16, sizeof reward);
    cs::Call(cs::WorldPlayerHooks.AddChatLine, Id,
             rtl::Format(B5("歡迎使用經驗值獎勵券從現在開始，當經驗值取得累計至%d時，便可獲得%"
                            "d枚的五銖作為達成累計目標的獎勵"),
                         CouponValue(ExpCoupon, 0), int32_t{reward}),
             kAnnouncements);
  } else if (code == 3) {
    // Only code 3 reads a reward from the message itself, hence the second length check here;
    // codes 1 and 2 may end after byte 3.
    const uint16_t reward = p.U16(4);
    if (p.Short("23/57")) return;
    cs::Call(cs::WorldPlayerHooks.AddChatLine, Id,
             rtl::Format(B5("恭喜你達成經驗值目標，可獲得%d枚的五銖作為獎勵"), int32_t{reward}),
             kAnnouncements);
  }
}
