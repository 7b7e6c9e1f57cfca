// The army window's handlers of 39/62 (results), 39/63 (army news) and 39/85 (relation news). They
// run whether the window is shown or not.
#include <cstdlib>

#include "army/ArmyPayload.h"
#include "army/ArmySeams.h"
#include "army/CY_Organ.h"
#include "army/MR_Form.h"
#include "characters/Player.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "social/TalkMsgForm.h"
#include "widgets/ItemHooks.h"

namespace {

namespace as = army_seams;
namespace ap = army_payload;

// Milliseconds handed to ShowNotice for every box raised in ShowArmyResult.
constexpr int kBoxMs = 2000;
constexpr uint8_t kArmyChannel = 3;
constexpr uint8_t kAnnounceChannel = 0;

// Camp indexes the list directly, so 0 is 東漢 and 4 is 黃巾. A larger value gives an empty string,
// and the caller's sentence is still printed with a gap where the camp belongs.
const std::string& CampName(uint8_t Camp) {
  static const std::string kNames[] = {B5("東漢"), B5("魏"), B5("蜀"), B5("吳"), B5("黃巾")};
  static const std::string kNone;
  return Camp <= 4 ? kNames[Camp] : kNone;
}

const std::string& RelationName(uint8_t Relation) {
  static const std::string kNames[] = {B5("和平"), B5("同盟"), B5("敵對")};
  static const std::string kNone;
  return Relation <= 2 ? kNames[Relation] : kNone;
}

// Attributes count from 1, unlike camps and relations: 1 reads entry 0 (行動力) and 6 reads entry 5
// (研究力). 0 and anything above 6 give an empty name.
const std::string& AttributeName(uint8_t K) {
  static const std::string kNames[] = {B5("行動力"), B5("繁榮度"), B5("安定度"),
                                       B5("人氣度"), B5("訓練度"), B5("研究力")};
  static const std::string kNone;
  return K >= 1 && K <= 6 ? kNames[K - 1] : kNone;
}

// Duties 1 to 5 have titles of their own. Every other value, 0 included, reads as the plain member
// title in the last entry, so this never returns an empty name.
const std::string& DutyName(uint8_t Duty) {
  static const std::string kNames[] = {B5("軍團長"), B5("副軍團長"), B5("護軍"), B5("參軍"), B5("商人"),
                                       B5("團員")};
  return Duty >= 1 && Duty <= 5 ? kNames[Duty - 1] : kNames[5];
}

// Without a chat form the text is dropped, not queued. The state changes made by the handlers do
// not depend on it and happen all the same.
void Line(const std::string& Text, uint8_t Channel, bool Filter) {
  if (TalkMsgForm) TalkMsgForm->AddChatLine(0, Text, Channel, {}, 0, Filter);
}

// An army-news line: "軍團訊息:" first unless Bare.
void News(const std::string& Text, bool Bare = false) {
  Line(Bare ? Text : B5("軍團訊息:") + Text, kArmyChannel, false);
}

int32_t OwnId() {
  return Player ? Player->Id : 0;
}

std::string OwnArmyName() {
  return Player ? Player->Title : std::string();
}

// Gives an empty string while there is no army manager, so callers can format the result without a
// check.
std::string NameOf(int32_t Id) {
  return CY_OrganManage ? CY_OrganManage->MemberNameOf(Id) : std::string();
}

// Codes 1 to 32 index the table from entry 0, and its position is the code, so an entry must not
// be removed or moved. Code 4 holds a null on purpose of position: it yields no text and ends in
// the caller's default branch. 33 to 37 and 41 also return null here because ShowArmyResult builds
// their text from further payload bytes or shows it in two places.
const char* ResultText(uint8_t Code) {
  static const char* const kTexts[] = {
      "此人未上線", "對方不願意當軍團長", "對方無回應", nullptr, "資源不足，兌換失敗",
      "貢獻度不足，兌換失敗", "庫存量不足，兌換失敗", "距離上次兌換時間未超過一天", "無軍團身分無法使用",
      "軍團尚未研發此技能", "此技能軍團研發尚未到達此等級", "宣戰時間為星期五18:00~21:00", "對方已被攻擊",
      "我方已有攻擊目標", "此分流軍團戰場數已滿請至其他分流", "並無被宣戰", "已超過可迎戰時間!",
      "已向該軍團迎戰了", "已放棄對該軍團迎戰", "軍團戰時禁止使用該功能", "創立時間不滿72小時不可對外宣戰！",
      "無法向創立時間不滿72小時的軍團宣戰！", "本身或對方已太多敵對軍團!", "對方已拒絕請求！",
      "對方軍團長不在線上", "行動力不足", "結盟時間未滿24小時!", "我方已有同盟!", "對方已有同盟!",
      "請先解除敵對狀態", "對方非同盟軍團", "其中一人身分不符合"};
  if (Code >= 1 && Code <= 32) return kTexts[Code - 1];
  if (Code == 38) return "城戰活動進行中，不可改變目前陣營！";
  if (Code == 39) return "城戰活動進行中，不可解散軍團！";
  if (Code == 40) return "城戰活動進行中，不可使用此功能！";
  return nullptr;
}

}  // namespace

std::string TMR_ArmyForm::RecommendTimeText(double When) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
  rtl::DecodeDate(When, year, month, day);
  rtl::DecodeTime(When, hour, minute, second, ms);
  return rtl::Format("%.2d/%.2d %.2d:%.2d", month, day, hour, minute);
}

// Byte 1 is the result code. A code with a fixed text becomes a notice box and ends there; the
// rest go to the chat, except 41, which uses both. Unknown codes show nothing.
void TMR_ArmyForm::ShowArmyResult(std::string_view Payload) {
  const uint8_t code = ap::U8(Payload, 1);
  if (const char* text = ResultText(code)) return ShowNotice(B5(text), kBoxMs);
  // These lines pass Filter as true, where News passes false, so the two are not interchangeable.
  const auto armyLine = [](const std::string& text) { Line(text, kArmyChannel, true); };
  switch (code) {
    case 33:
      return armyLine(rtl::Format(B5("請等待%d分鐘，解除後再發言!"), ap::I32(Payload, 2)));
    case 34:
    case 35:
      // Byte 2 must be 1 for the success line to appear. Any other value prints nothing.
      if (ap::U8(Payload, 2) != 1) return;
      return armyLine(rtl::Format(B5(code == 34 ? "脫離%s陣營成功！" : "加入%s陣營成功！"),
                                  CampName(ap::U8(Payload, 3))));
    case 36: {
      const uint8_t kind = ap::U8(Payload, 2);
      // The army name is length-prefixed, so the camp byte moves with it: with n = 6 the name
      // fills bytes 4 to 9 and the camp is byte 10.
      const size_t n = ap::U8(Payload, 3);
      const std::string army = ap::Bytes(Payload, 4, n);
      const std::string& camp = CampName(ap::U8(Payload, 4 + n));
      if (kind == 0)
        Line(rtl::Format(B5("%s 軍團正式成為%s陣營的一份子，將一同為了實踐共同的理念而奮戰！"), army, camp),
             kAnnounceChannel, true);
      else if (kind == 1)
        Line(rtl::Format(B5("%s 軍團與%s陣營的理念逐漸背道而馳，因此%s 軍團選擇脫離%s陣營麾下。"), army,
                         camp, army, camp),
             kAnnounceChannel, true);
      return;
    }
    case 37: {
      const uint8_t kind = ap::U8(Payload, 2);
      const std::string& camp = CampName(ap::U8(Payload, 3));
      if (kind == 0)
        armyLine(rtl::Format(B5("我們已經加入了%s陣營，我們將會為了結束亂世，一統天下的理念而努力奮戰！"), camp));
      else if (kind == 1)
        armyLine(rtl::Format(B5("我們已經脫離了%s陣營，今後將開拓另一條嶄新的道路！"), camp));
      return;
    }
    case 41: {
      const std::string text = B5("軍團宣戰期間及軍團戰期間不可解除敵對");
      ShowNotice(text, kBoxMs);
      return armyLine(text);
    }
    default:
      return;
  }
}

// Byte 1 picks the kind, and the manager is updated before the line is printed. WarNews,
// ConditionWarning and the recommendation methods are reached from here after the null check, and
// those that use CY_OrganManage dereference it without testing it again.
void TMR_ArmyForm::ShowArmyNews(std::string_view Payload) {
  if (!CY_OrganManage) return;
  TCY_OrganManage& m = *CY_OrganManage;
  const uint8_t kind = ap::U8(Payload, 1);
  // Read up front for the kinds that start with a member id. Kinds 7, 8 and 9 lay out the same
  // bytes differently and read them again for themselves.
  const int32_t member = ap::I32(Payload, 2);
  switch (kind) {
    case 1:
      return News(rtl::Format(B5("%s將%s禁言"), NameOf(member), NameOf(ap::I32(Payload, 6))));
    case 2: {
      const uint8_t duty = ap::U8(Payload, 6);
      m.SetMemberDuty(member, duty);
      return News(rtl::Format(B5("%s職務調整為%s"), NameOf(member), DutyName(duty)));
    }
    case 3: {
      const int32_t delta = ap::I32(Payload, 6);
      m.AddMemberContribution(member, delta);
      // Widened before taking the magnitude, since the absolute value of the lowest int32_t does
      // not fit in 32 bits. The sign is carried by the wording: -50 prints as "減少貢獻度 50".
      const int64_t size = std::llabs(int64_t{delta});
      return News(rtl::Format(B5(delta < 0 ? "%s 減少貢獻度 %d" : "%s 增加貢獻度 %d"), NameOf(member), size),
                  true);
    }
    case 4:
      m.SetLeader(member);
      News(rtl::Format(B5("恭喜%s成為本團新任團長"), NameOf(member)));
      // If the new leader is the member who put himself forward, the bid is settled and its state
      // must go. A leader chosen otherwise leaves a running bid in place.
      if (member == m.RecommendId) ClearRecommendation();
      return;
    case 5: {
      // The player's own presence change is neither stored nor announced here.
      if (member == OwnId()) return;
      const uint8_t presence = ap::U8(Payload, 6);
      m.SetMemberPresence(member, presence);
      m.SetMemberLine(member, ap::U16(Payload, 7));
      News(NameOf(member) + B5(presence == 1 ? "上線" : presence == 2 ? "忙碌" : "離線"), true);
      // Sorting comes after the presence and line are stored and before the list is refreshed, so
      // the rows show the new order.
      m.SortMembers();
      return RefreshMemberList();
    }
    case 6: {
      const uint8_t attribute = ap::U8(Payload, 6);
      const int32_t delta = ap::I32(Payload, 7);
      m.AdjustAttribute(attribute, delta);
      return News(rtl::Format(B5(delta < 0 ? "%s 減少%s %d" : "%s 增加%s %d"), NameOf(member),
                              AttributeName(attribute), std::llabs(int64_t{delta})),
                  true);
    }
    case 7:
      return News(rtl::Format(B5("%s 與我軍團 成為 %s 狀態"), m.RelationArmyName(ap::U32(Payload, 2)),
                              RelationName(ap::U8(Payload, 6))));
    case 8:
      return WarNews(ap::U8(Payload, 2), ap::Rest(Payload, 3));
    case 9:
      return ConditionWarning(ap::U8(Payload, 2), ap::Rest(Payload, 3));
    case 10:
      // The time arrives as two 32-bit halves, low half first. They are joined into 64 bits and
      // reinterpreted as a date-time double, not converted from an integer.
      return RecommendAnnounced(member, rtl::DateTimeFromBits(uint64_t(ap::U32(Payload, 6)) |
                                                              uint64_t(ap::U32(Payload, 10)) << 32));
    case 11:
      // Here the member id is the one who vetoed, and 0 means that the bid succeeded.
      return RecommendOutcome(member);
    case 12: {
      const uint8_t resource = ap::U8(Payload, 6);
      const int32_t amount = ap::I32(Payload, 7);
      // ResourceName is asked only for 1 to 6. Other values leave the name blank in the line.
      const std::string name = resource >= 1 && resource <= 6 ? TCY_OrganManage::ResourceName(resource) : "";
      return News(rtl::Format(B5(amount < 0 ? "%s減少軍團%s資源%d！" : "%s增加軍團%s資源%d！"), NameOf(member), name,
                              std::llabs(int64_t{amount})),
                  true);
    }
    default:
      return;
  }
}

// K selects the sentence and then, by range, the effect: 1 and 2 go to the war-news hook, 3 and 4
// start the war phase, and 5 to 7 end the declaration. An unknown K returns before any of this.
void TMR_ArmyForm::WarNews(uint8_t K, const std::string& Other) {
  TCY_OrganManage& m = *CY_OrganManage;
  std::string text;
  switch (K) {
    case 1:
      text = rtl::Format(B5("%s 的偉大勇士們！今晚，讓我們向 %s 軍團宣戰，他們還不曾遭遇真正的力量！"), OwnArmyName(),
                         Other);
      break;
    case 2:
      text = rtl::Format(B5("%s 軍團妄想併吞其他軍團，擴大勢力。今晚，終於伸出魔爪，將目標放在我們身上了！"), Other);
      break;
    case 3:
      text = rtl::Format(
          B5("%s 已經向我們宣戰，我們將誓死奮戰，不僅僅是保衛我們軍團，我們將會結束 %s 軍團的傲慢蠻橫!"), Other, Other);
      break;
    case 4:
      text = rtl::Format(B5("我軍的勢力即將崛起，我們的軍團即將獲得勝利!這次，%s 軍團的鮮血將染紅大地，準備開戰了!"),
                         Other);
      break;
    case 5:
      text = rtl::Format(
          B5("團長：如果戰敗是不可避免的，那麼我們必須忍辱負重棄戰獲得暫時的和平，待我們重整旗鼓並把勝利帶回 %s！"),
          OwnArmyName());
      break;
    case 6:
      text = rtl::Format(B5("團長：%s "
                            "軍團躲著不出來決戰，一點氣概都沒有。我軍的力量已經令人畏懼，而未來將愈來愈強大，準備消滅其他"
                            "的軍團吧！"),
                         Other);
      break;
    case 7:
      text = rtl::Format(B5("威脅我們的 %s 軍團的勢力，已經消失在歷史的長河中！"), Other);
      break;
    default:
      return;
  }
  const std::string line = B5("軍團訊息:") + text;
  Line(line, kArmyChannel, false);
  if (K <= 2) as::Run(as::WindowHooks.TakeWarNews, K, line);
  // Phase 2 is what makes RefreshRelationList label the rival 戰爭中 and lets BattleInfoClick pass on
  // the battle notice.
  if (K == 3 || K == 4) m.WarDeclaration.DeclPhase = 2;
  if (K >= 5) m.WarDeclaration = {};
  // Must follow the two changes above, because the rebuilt rows read WarDeclaration. Tab 6 is the
  // war page; when it is not on show the rebuild is skipped.
  if (K >= 3 && Visible && CurrentTab == 6) RefreshRelationList();
}

// The texts already carry their own prefix, apart from the fifth, which has none, so News is
// called bare. Only the fifth has a %s and goes through Format with the ally's name.
void TMR_ArmyForm::ConditionWarning(uint8_t K, const std::string& Ally) {
  static const char* const kTexts[] = {
      "軍團訊息:軍團的資金不夠維護了，可能支撐不到兩天了。",
      "軍團訊息:軍團的安定度已經快要不足了！",
      "軍團訊息:軍團的安定度已經歸零了！",
      "軍團訊息:軍團的人氣已經快到谷底了，各位團員請努力，否則將進一步惡化。",
      "同盟軍團%s已經消失了，我軍正處於不利的境地，該是尋找新盟友的時候了。",
      "軍團訊息:軍團的糧食已經快要不足了！",
      "軍團訊息:軍團的糧食已經沒有了，開始出現逃兵了！"};
  if (K < 1 || K > 7) return;
  News(K == 5 ? rtl::Format(B5(kTexts[4]), Ally) : B5(kTexts[K - 1]), true);
}

void TMR_ArmyForm::RecommendAnnounced(int32_t Recommender, double When) {
  // Once a bid has been announced, repeats are ignored until ClearRecommendation resets the flag,
  // so the stored id and time stay those of the first.
  if (RecommendShown) return;
  TCY_OrganManage& m = *CY_OrganManage;
  m.RecommendId = Recommender;
  m.RecommendTime = When;
  if (Visible) RefreshPage();
  // An id of 0 stores "no bid" and refreshes the page, but leaves RecommendShown false so that a
  // later real bid is still announced.
  if (Recommender == 0) return;
  News(rtl::Format(B5("團員 %s 認為軍團長管理不當，在%s自薦成為新的軍團長，希望能為軍團帶來新氣象，其他的軍團長、副團長、"
                      "參軍、護軍可以在 7日內否決，只要有任何一位否決，即無法成為軍團長。"),
                   NameOf(Recommender), RecommendTimeText(When)));
  RecommendShown = true;
  // The button is marked only if the player could have missed the news: window hidden, no mark
  // pending and the bid not his own. RecommendPending keeps it from being marked twice.
  if (!Visible && m.RecommendPending == 0 && Recommender != OwnId()) {
    as::Run(as::ShellHooks.MarkArmyButton, true);
    m.RecommendPending = 1;
  }
}

void TMR_ArmyForm::RecommendOutcome(int32_t Vetoer) {
  const TCY_OrganManage& m = *CY_OrganManage;
  // Looked up before ClearRecommendation sets RecommendId to 0, after which the bidder could no
  // longer be named.
  const std::string bidder = NameOf(m.RecommendId);
  if (Vetoer != 0)
    News(rtl::Format(B5("團員 %s 認為 %s 不適合成為新的軍團長，故否決了 %s 的自薦。"), NameOf(Vetoer), bidder, bidder));
  else
    News(rtl::Format(B5("恭喜團員 %s 自薦成功，成為新的軍團長，讓我們一起為他效力吧！"), bidder));
  ClearRecommendation();
}

// Clears the manager's copy and the window's flag together, so that the next bid can be announced.
// The refresh comes last so that the page is drawn from the cleared state.
void TMR_ArmyForm::ClearRecommendation() {
  TCY_OrganManage& m = *CY_OrganManage;
  m.RecommendId = 0;
  m.RecommendTime = 0;
  m.RecommendPending = 0;
  RecommendShown = false;
  if (Visible) RefreshPage();
}

// Two length-prefixed names follow the kind, and the second one's place depends on the first. With
// a = 4 and b = 6, the first name is bytes 3 to 6, its successor's length is byte 7 and the second
// name is bytes 8 to 13.
void TMR_ArmyForm::ShowRelationNews(std::string_view Payload) {
  static const char* const kTexts[] = {
      "%s與%s為了兩軍團的和平，並且友好互助，已締結為同盟！",
      "%s與%s各懷鬼胎，關係漸行漸遠，雙方不願維持同盟，已協議解除同盟關係！",
      "%s只為自己利益全然不顧同盟道義，與%s解除同盟了！",
      "沒有永遠的敵人，更不會有永遠的朋友，%s軍團與%s軍團，解除敵對關係。"};
  const uint8_t kind = ap::U8(Payload, 1);
  if (kind < 1 || kind > 4) return;
  const size_t a = ap::U8(Payload, 2);
  const std::string first = ap::Bytes(Payload, 3, a);
  const size_t b = ap::U8(Payload, 3 + a);
  const std::string second = ap::Bytes(Payload, 4 + a, b);
  Line(rtl::Format(B5(kTexts[kind - 1]), first, second), kAnnounceChannel, true);
  // Only the end of a hostility is followed by a message to the server, and only while there is a
  // connection.
  if (kind == 4 && FConnect) FConnect->SedMsg(39, 64);
}
