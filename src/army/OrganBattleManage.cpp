/*
 * Keeps the state of the army war and turns server reports into news text. The records set the
 * army ids, the stronghold count and the own side; the news messages then move that count and
 * choose wording by DefenderView. A war the player helps defend has its own ids and names but
 * shares Strongholds with the own war, so the record received last sets the count. Finished lines
 * go to the chat, and some kinds also to a window through a hook.
 */
#include "army/OrganBattleManage.h"

#include <algorithm>

#include "army/ArmySeams.h"
#include "army/CY_Organ.h"
#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "social/TalkMsgForm.h"
#include "widgets/ItemHooks.h"

namespace {

namespace as = army_seams;

bool AllyDefender() {
  return as::Ask(as::ShellHooks.AllyDefender, false);
}

std::string OwnArmyName() {
  return CY_OrganManage ? CY_OrganManage->ArmyName : std::string();
}

struct TNews {
  uint8_t Kind;
  const char* Defender;
  const char* Attacker;  // nullptr: the same as the defender's
};

// The placeholders must fit what NewsLine passes: kinds 29 to 31 get two names, every other kind
// gets the own army's name up to three times. A kind without a row produces no line.
constexpr TNews kNews[] = {
    {1, "各位親愛的玩家，軍團之戰已進入準備階段，各軍團可以進入準備區備戰，守方可進入戰場中的據點駐紮與備戰",
     nullptr},
    {2, "各位親愛的玩家，軍團之戰已進入戰鬥階段，請各軍團進入戰場戰鬥", nullptr},
    {3,
     "時代動盪不安，誰都無法置身其外，只有強者才能生存。該是讓我們軍團去佔有一切時刻了！在星期五的18:00～21:"
     "00之間向你的目標宣戰吧！",
     nullptr},
    {4, "可以宣戰的時間已經結束！培養實力，由根本做起！下星期再向其他軍團展示我們的力量！", nullptr},
    {5,
     "受到挑戰的軍團請注意！迎戰的時間剩下最後10分鐘，如果23:"
     "00前沒有迎戰，則視為放棄戰鬥！我們是可以任人宰割的"
     "嗎？把你們的武器都擦亮，勇敢的接受挑戰告訴敵人我們不好惹！",
     nullptr},
    {21, "敵軍已經突破防線了，大家小心應戰！", "我方已經突破敵軍的防守，衝阿！讓我們橫行於這片大地！"},
    {22, "大家振作精神！敵人已經突破重重防線！不可輕敵了！！", "衝阿！別讓敵軍有喘息的機會！"},
    {23, "敵軍已經攻進本陣附近，大家要撐起最後防線誓死防守最後的據點！！",
     "敵軍已經完全被攻破，我軍士氣大振！一鼓作氣擊敗敵人吧！"},
    {24, "為了你們在世上所珍惜的一切，今天我們誓死奮戰！",
     "注意！敵軍背水一戰頑強抵抗！但是我知道你們戰無不勝！勇士們！衝吧！"},
    {25, "竟敢在我們面前陳兵列陣！我們要讓他們記得，我們是偉大的 %s！",
     "大家不要氣餒，讓那些傢伙看看我真正的實力吧！"},
    {26, "那些傢伙真不知死活！這下嚐到苦頭了吧！",
     "我們看見了對方的實力，的確是個強者…不過我們不會那麼輕易放棄的！！"},
    {27, "我們已經向敵人們證明，我們用生命捍衛過得信念依然高貴，我們 %s 依然有勇氣用抵抗貪婪的進攻。",
     "挫折，只會令我們更強大，沒有失敗的磨練，我們如何變得剛強！沒有失敗，我們的潛力如何才能被激發出來！"},
    {28,
     "戰爭失敗象徵著我們的力量還不夠強大，不過也讓我們對自身的弱點有了更深的認識，準備積極的強化我們的軍團吧"
     "。",
     "%s 的驕傲勇士們！我知道你們戰無不勝，我知道你們攻無不摧。讓 %s 的輝煌延續，讓 %s 的威權在世間的擴張！"},
    {29, "%s 戰勝了，%s 軍團遭到掠奪破壞！", nullptr},
    {30, "%s 軍團成功的阻止了 %s 軍團的侵略！", nullptr},
    {31, "%s 軍團展現爭奪天下野心向 %s 軍團宣戰了！", nullptr},
    {32, "戰爭已經經過30分鐘，一定要奮戰到底，直到生命的最後一刻！", nullptr},
    {33, "剩下最後10分鐘，這將是影響勝負的關鍵，喚醒全身的最後力量吧！", nullptr},
};

void Announce(const std::string& Text) {
  if (TalkMsgForm && !Text.empty()) TalkMsgForm->AddChatLine(0, Text, 0);
}

}  // namespace

// While helping, the id is compared with the helped war's attacker, otherwise with the own war's.
// The test for 0 keeps a player without an army from matching an empty record, whose attacker id
// is also 0. Whoever is not the attacker counts as side 1, even an army outside the war.
uint8_t TOrganBattleManage::SideOfArmy(int64_t ArmyId) const {
  if (AllyDefender()) return ArmyId != 0 && ArmyId == int64_t{HelpAttackerArmyId} ? 2 : 1;
  return ArmyId != 0 && ArmyId == int64_t{AttackerArmyId} ? 2 : 1;
}

bool TOrganBattleManage::DefenderView() const {
  // An OwnSide of 0, before any record, also reads as the defender's view.
  return AllyDefender() || OwnSide != 2;
}

std::string TOrganBattleManage::NewsLine(uint8_t Kind, const std::string& First,
                                         const std::string& Second) const {
  const bool defender = DefenderView();
  for (const TNews& n : kNews) {
    if (n.Kind != Kind) continue;
    // Rows with a null attacker text serve both sides.
    const char* text = !defender && n.Attacker ? n.Attacker : n.Defender;
    if (Kind == 29 || Kind == 30 || Kind == 31) return rtl::Format(B5(text), First, Second);
    // The army named in the defender's view of 25 and 27: the helped army's while helping.
    const std::string own = (Kind == 25 || Kind == 27) && AllyDefender() ? HelpDefenderName : OwnArmyName();
    return rtl::Format(B5(text), own, own, own);
  }
  return {};
}

void TOrganBattleManage::ReceiveWarNews(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t kind = r.U8(2);
  if (r.Short("39/79")) return;
  std::string first, second;
  // Only these kinds carry names. ReadName moves the offset on, so the second name is read from
  // where the first one ended.
  if (kind >= 29 && kind <= 31) {
    size_t at = 3;
    if (!r.ReadName(at, first) || !r.ReadName(at, second)) return (void)r.Short("39/79");
  }
  if (kind == 6) {
    if (CY_OrganManage) CY_OrganManage->WarDeclaration = {};
    return;
  }
  const bool defender = DefenderView();
  if (kind >= 21 && kind <= 23) {
    Announce(B5(defender ? "我方的據點已經淪陷，我們是可以任人宰割的嗎? 戰士們，給他們一個血的教訓！"
                         : "我方已經突破敵軍的防守，讓敵軍因我們而顫抖吧！"));
    // The count is unsigned, so taking one from 0 would wrap to 255.
    if (Strongholds > 0) --Strongholds;
  } else if (kind >= 24 && kind <= 26) {
    Announce(B5(defender ? "我方已經成功的奪回據點，情勢已經逆轉，我們一定能夠打勝仗！"
                         : "敵軍居然奪回據點，一群不敬畏力量的螻蟻，不要讓敵人阻擋你們前進！"));
    // The server may report more won-back strongholds than there are: the count stops at five.
    Strongholds = uint8_t(std::min<int>(Strongholds + 1, kStrongholds));
  }
  // An extra battle cry beside the regular line of kind 2; it is left out while the own side is
  // still unknown.
  if (kind == 2 && OwnSide != 0) {
    const std::string rival = CY_OrganManage ? CY_OrganManage->WarDeclaration.RivalArmyName : std::string();
    Announce(OwnSide == 2 ? B5("衝阿！使我們君臨天下的夢想成為可能!")
                          : rtl::Format(B5("殺阿！向 %s 展現我們的憤怒和無畏！"), rival));
  }
  const std::string line = NewsLine(kind, first, second);
  if (line.empty()) return;
  // Kind 31 and the stronghold kinds 21 to 26 reach the chat only.
  if ((kind >= 1 && kind <= 5) || kind == 29 || kind == 30) as::Run(as::WindowHooks.TakeWarNews, kind, line);
  Announce(line);
}

void TOrganBattleManage::ReceiveWarRecord(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint32_t defender = r.U32(2), attacker = r.U32(6);
  const uint8_t strongholds = r.U8(11);
  if (r.Short("39/80")) return;
  // The members change only after the length check, so a short payload leaves the old record
  // whole. SideOfArmy reads AttackerArmyId and therefore has to run after it is stored.
  DefenderArmyId = defender;
  AttackerArmyId = attacker;
  Strongholds = std::min(strongholds, kStrongholds);
  OwnSide = SideOfArmy(Player ? Player->ArmyId : 0);
}

void TOrganBattleManage::ReceiveWarRefusal(std::string_view Payload) {
  static const char* const kTexts[] = {"",
                                       "休息不足三十秒,不可出營帳",
                                       "守方準備時間!攻方不得進入!",
                                       "加入軍團時間未達72小時不得參戰!",
                                       "目前無戰爭事務，無法進入戰場！",
                                       "隊員休息不足三十秒鐘,不可出營帳。",
                                       "攻方盟軍不可參加協防",
                                       "結盟時間未滿72小時，無法協防!"};
  if (Payload.size() < 2) return;
  const uint8_t reason = uint8_t(Payload[1]);
  // The empty text at index 0 lets the reason serve directly as the index; reasons outside 1 to 7
  // show nothing.
  if (reason >= 1 && reason <= 7) ShowNotice(B5(kTexts[reason]), 2000);
}

void TOrganBattleManage::ReceiveHelpWarRecord(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint32_t defender = r.U32(2), attacker = r.U32(6);
  const uint8_t strongholds = r.U8(11);
  size_t at = 12;
  std::string defenderName, attackerName;
  // The two names follow the fixed fields from offset 12. All is read into locals first, so a name
  // that cannot be read leaves the former help record in place.
  if (!r.ReadName(at, defenderName) || !r.ReadName(at, attackerName) || r.Short("39/87"))
    return (void)r.Short("39/87");
  HelpDefenderArmyId = defender;
  HelpAttackerArmyId = attacker;
  HelpDefenderName = defenderName;
  HelpAttackerName = attackerName;
  Strongholds = std::min(strongholds, kStrongholds);
}
