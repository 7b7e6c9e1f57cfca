// Couples and weddings: the server's answers of 45/2, the love points of 45/5 and whether the
// partner is in the player's party.
#include <algorithm>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/CoupleSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPayload.h"
#include "characters/WorldPlayer.h"
#include "characters/WorldPlayerSeams.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_Prompt.h"

namespace cs = character_seams;

namespace {

constexpr uint8_t kAnnouncements = 0;
constexpr uint8_t kPlainChannel = 10;
// The wedding announcements run along the marquee in its style 4 colour.
constexpr uint16_t kWeddingMarquee = 4, kNoMarquee = 0;

void Flash(const std::string& Big5Text) {
  if (MsgFlash) MsgFlash->AddMessage(Big5Text, 16, 0xFFFFFF, 0);
}

// The wedding answers' notices: dark text outlined in white.
void Notice(const std::string& Big5Text) {
  if (MsgFlash) MsgFlash->AddMessage(Big5Text, 16, 0, 0xFFFFFF);
}

void Chat(const std::string& Big5Text) {
  cs::Call(cs::CoupleHooks.ChatLine, Big5Text, kAnnouncements, kWeddingMarquee);
}

void Box(const char* Utf8, uint32_t Ms) {
  cs::Call(cs::HudHooks.MessageBox, B5(Utf8), Ms);
}

// Shows the text listed for the reason. A reason missing from the list shows nothing, so a new
// server reason stays silent until it gets a text.
void ShowReason(uint8_t Reason, std::initializer_list<std::pair<uint8_t, const char*>> Texts) {
  for (const auto& [reason, text] : Texts)
    if (reason == Reason) Notice(B5(text));
}

// The player is compared first, then the other humans are searched. An unknown guest gives an
// empty name, which the caller must test for.
std::string GuestName(int32_t GuestId) {
  if (Player && GuestId == Player->Id) return Player->Name;
  const int32_t slot = HumManage ? HumManage->FindHumanSlot(GuestId) : 0;
  if (slot <= 0 || slot > THumManage::kPlayers || !HumManage->Players[size_t(slot)]) return {};
  // Slots run from 1 to kPlayers, and one in that range can still be empty, hence the pointer test
  // above.
  return HumManage->Players[size_t(slot)]->Name;
}

}  // namespace

// The byte at offset 2 picks the answer, and what follows it differs from code to code. The check
// at the top therefore covers only the code, and cases with further fields check again after
// reading them, before a text is shown.
void TPlayer::RevWedding(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t code = p.U8(2);
  if (p.Short("45/2")) return;
  switch (code) {
    case 1:
      Notice(B5("預約婚禮會場成功！"));
      break;
    // The second byte decides what follows it: a date for reason 1, a line number for reason 2.
    case 2: {
      const uint8_t reason = p.U8(3);
      if (reason == 1) {
        const double date = p.Date(4);
        if (p.Short("45/2")) return;
        Notice(rtl::Format(B5("您已經預約過%s的結婚會場！"), rtl::FormatKnownDate("mm/dd hh:nn", date)));
      } else if (reason == 2) {
        const uint8_t line = p.U8(4);
        if (p.Short("45/2")) return;
        Notice(rtl::Format(B5("您已經在第%d分流預約過結婚會場！"), line));
      }
      break;
    }
    case 3:
      Notice(B5("您已成功進入了婚禮會場。"));
      break;
    case 4:
      ShowReason(p.U8(3), {{1, "您不在此婚禮的邀請的名單中！"}});
      break;
    case 5:
      Notice(B5("您已成功將喜帖發出！"));
      break;
    case 6:
      ShowReason(p.U8(3), {{1, "您還沒預約婚禮會場，無法送發喜帖！"}, {2, "您可送發的喜帖已達上限！"}});
      break;
    case 7: {
      const uint8_t minutes = p.U8(3);
      if (p.Short("45/2")) return;
      Chat(rtl::Format(B5("婚禮會場將在 %d 分鐘後關閉,請把握時間!"), minutes));
      break;
    }
    case 8: {
      size_t at = 3;
      std::string partner;
      // ReadName moves the offset past the name it read. On failure Short is called for its effect
      // alone; the cast to void drops its result, since this method returns nothing.
      if (!p.ReadName(at, partner)) return void(p.Short("45/2"));
      Notice(rtl::Format(B5("恭喜您跟 %s 成為情侶！"), partner));
      cs::Call(cs::CoupleHooks.ShowCoupleWindows);
      break;
    }
    // Both codes carry two names, the second directly after the first, so they share the reading.
    // Code 12 announces that the wedding is open to guests, code 9 that the couple is married.
    case 9:
    case 12: {
      size_t at = 3;
      std::string first, second;
      if (!p.ReadName(at, first) || !p.ReadName(at, second)) return void(p.Short("45/2"));
      if (code == 12) {
        Chat(rtl::Format(B5(" %s 與 %s 的婚禮開放入場，請玩家至結婚禮堂找[婚姻事務見證人]二賢哥入場！"),
                         first, second));
        break;
      }
      Chat(rtl::Format(B5("恭喜 %s 與 %s 共結連理，祝福這段天賜良緣能長長久久、永結同心！"), first, second));
      // The announcement reaches uninvolved players too, so the couple windows open only if one of
      // the two names is the player's own.
      if (first == Name || second == Name) cs::Call(cs::CoupleHooks.ShowCoupleWindows);
      break;
    }
    case 10:
      // Reason 2's text has a level the message does not carry: it shows without one.
      ShowReason(p.U8(3), {{1, "同性無法成為情侶！"},
                           {2, "您的等級未達 無法跟對方成為情侶！"},
                           {3, "你或對方已有其他婚姻或情侶關係！"},
                           {4, "伺服器婚姻配對已滿！"},
                           {5, "離婚未滿24小時，無法有其他婚姻或情侶關係！"}});
      break;
    case 11:
      Notice(B5("您無法與對方成為夫妻！"));
      break;
    case 13: {
      const int32_t guest = p.I32(3), amount = p.I32(7);
      if (p.Short("45/2")) return;
      const std::string name = GuestName(guest);
      // A gift from a guest whose name cannot be found is not announced.
      if (name.empty()) return;
      // The amount is split into units of ten thousand and the rest: 125000 reads as 12萬5000金.
      Chat(rtl::Format(B5("來賓 %s 致贈禮金 %d萬%d金 祝福新人百年好合！"), name, amount / 10000,
                       amount % 10000));
      break;
    }
    case 14:
      Box("閒置過久，請重新開啟介面預約", 3000);
      cs::Call(cs::CoupleHooks.HideMarryOrder);
      break;
    case 15: {
      const double date = p.Date(3);
      // The date takes the 8 bytes from offset 3 to 10, so the line number follows at 11.
      const uint8_t line = p.U8(11);
      if (p.Short("45/2")) return;
      const std::string partner = cs::Ask(cs::CoupleHooks.PartnerName, std::string());
      const TWorldPlayer* own = WHumManage ? WHumManage->Entry(0) : nullptr;
      // The message names neither partner. The player's own BodySet tells which of the two lines
      // gets the player's name, and the partner fills the other; without an own entry the player
      // is put in the bride's line.
      const bool groom = own && own->BodySet == 1;
      const std::string text = rtl::Format(
          B5("將於十分鐘後開放入場\n\r時間:%s\n\r分流:%d\n\r男方:%s\n\r女方:%s"),
          rtl::FormatKnownDate("mm/dd hh:nn", date), line, groom ? Name : partner, groom ? partner : Name);
      if (PromptWindow) PromptWindow->ShowPrompt(B5("婚禮會場開放提醒"), text, 0, 0, 0, 0);
      break;
    }
    case 16:
      Box("本日使用次數已滿", 3000);
      break;
    case 17:
      Box("離婚成功", 3000);
      // Besides the box, the divorce is written to the plain channel without a marquee, so it does
      // not run across the screen like the wedding news.
      cs::Call(cs::CoupleHooks.ChatLine, B5("離婚成功"), kPlainChannel, kNoMarquee);
      break;
    case 18:
      Box("預約場地期間不可分手！", 3000);
      break;
    default:
      break;
  }
}

// CoupleValue is set to the value sent, while LovePoints only changes by the amount: direction 1
// adds, 2 subtracts, and others leave it alone.
void TPlayer::RevLovePoints(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t direction = p.U8(2), amount = p.U8(3), value = p.U8(4);
  if (p.Short("45/5")) return;
  CoupleValue = value;
  if (direction == 1) AddLovePoints(amount);
  if (direction == 2) SubLovePoints(amount);
}

void TPlayer::AddLovePoints(int32_t Amount) {
  // LovePoints is a single byte, so the sum is formed in 32 bits and limited before it is stored:
  // 250 + 10 gives 255 instead of wrapping to 4. The notice still names the full amount of 10.
  LovePoints = static_cast<uint8_t>(std::clamp(int32_t{LovePoints} + Amount, 0, 255));
  Flash(B5(MarriedState == 2 ? "恩愛值" : "親密值") + rtl::Format(B5("增加 %d"), Amount));
}

void TPlayer::SubLovePoints(int32_t Amount) {
  // Stops at 0 in the same way: 3 - 5 gives 0, not 254.
  LovePoints = static_cast<uint8_t>(std::clamp(int32_t{LovePoints} - Amount, 0, 255));
  Flash(B5(MarriedState == 2 ? "恩愛值" : "親密值") + rtl::Format(B5("減少 %d"), Amount));
}

// Kind 1 asks for a partner in MarriedState 1 or 4, kind 2 for one in state 2. A state that does
// not fit the kind, an unknown kind or a player without a party gives false before the members are
// searched.
bool TPlayer::PartnerInParty(uint8_t Kind) const {
  if (TeamLeaderId == 0) return false;
  if (Kind == 1 && MarriedState != 1 && MarriedState != 4) return false;
  if (Kind == 2 && MarriedState != 2) return false;
  if (Kind != 1 && Kind != 2) return false;
  const int32_t partner = cs::Ask(cs::CoupleHooks.PartnerId, int32_t{0});
  // The second half of an entry must not be 0 for it to count. Without that test an unused entry
  // with id 0 could match the fallback partner id 0.
  for (size_t i = 1; i <= 4; ++i)
    if (TeamMembers[i].second != 0 && TeamMembers[i].first == partner) return true;
  return false;
}
