/*
 * Turns short server payloads into message boxes, chat lines, window calls and money updates.
 * Register binds one shared TShortReplies to named dispatcher routes, and a route hands its
 * payload to one Rev method, which picks a case from the leading bytes. Texts come from the
 * constant tables, from literals or from the game's numbered texts, and leave through the
 * event_seams and reply_seams callbacks. Call is used where no answer is needed, Ask where one is,
 * with a default passed beside it. The class keeps no state between replies except its connection
 * reference.
 */
#include "net/ShortReplies.h"

#include <array>
#include <initializer_list>
#include <memory>

#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"

using namespace event_seams;

namespace {

using C = TPayloadCodec;
using reply_seams::Ask;
using reply_seams::Call;

const char* const kMoneyEffect = "sound\\WA0014.ogg";
constexpr char kCR = '\r';
constexpr int kMoneyText = 4488;
constexpr int kGiftCodeText = 4495;
// RevMallResult picks these by position: the first three are shown as they are, the last is a
// format that takes the result number.
constexpr int kMallTexts[] = {4496, 4497, 4498, 4499};

void Box(const std::string& big5, uint32_t ms) {
  Call(reply_seams::MessageBox.ShowText, big5, ms);
}

void Chat(int32_t speaker, const std::string& big5, int channel) {
  Call(Feedback.AddChatLine, speaker, big5, channel);
}

std::string GameText(int id) {
  return Ask(Feedback.GetText, std::string(), id);
}

// The start is clamped to the payload's size because substr throws when it lies past the end. With
// a 5-byte payload and at = 9, the view starts at 5 and ReadDate gets an empty view.
double DateAt(std::string_view payload, size_t at) {
  return C::ReadDate(payload.substr(std::min(at, payload.size())));
}

// One text per result value, nullptr for none.
template <size_t N>
const char* TextFor(const std::array<const char*, N>& texts, uint8_t result) {
  // The result is unsigned, so one bound check is enough. For the five buy texts, result 4 gives
  // the last entry and result 5 gives nullptr, which BoxFor treats as no text.
  return result < N ? texts[result] : nullptr;
}

// Skips nullptr, so both the gaps in the tables and results beyond their end show no box. The
// tables hold UTF-8 and B5 converts at the last moment.
void BoxFor(const char* utf8, uint32_t ms) {
  if (utf8) Box(B5(utf8), ms);
}

// The index is the result byte, so entries must keep their places; a result without a text needs a
// nullptr, not a removed entry.
constexpr std::array<const char*, 5> kBuyTexts{nullptr, "抱歉，你的金不夠喔！", "抱歉，你的物品欄已經滿了！",
                                               "抱歉，你買的數量物品欄放不下喔！", "抱歉，交易失敗"};
constexpr std::array<const char*, 7> kSellTexts{nullptr,
                                                "抱歉，你的金已經滿了！",
                                                "抱歉，你的物品欄沒這物品喔！",
                                                "抱歉，你所賣的物品沒有這麼多喔！",
                                                "抱歉，交易失敗",
                                                nullptr,
                                                "系統中斷交易"};
constexpr std::array<const char*, 8> kJoinRefusals{nullptr,
                                                   "對方未開 PK 開關",
                                                   "對方未開參戰開關",
                                                   "北斗星君問答中無法觀戰",
                                                   "特殊戰鬥不能參戰",
                                                   "城門戰,不同盟不能參戰",
                                                   "城門戰,不同團不能參戰",
                                                   "該玩家目前在住宿中"};
// Entry 0 is a real text here (change failed) and 1 is the success, unlike the tables that start
// with nullptr.
constexpr std::array<const char*, 6> kPasswordTexts{
    "修改失敗", "修改暗密碼成功", "舊密碼錯誤", "舊暗碼錯誤", "密碼長度過短", "不可在該伺服器修改密碼及暗碼"};
constexpr std::array<const char*, 5> kDeleteTexts{nullptr, "角色刪除成功", "刪除角色密碼輸入錯誤",
                                                  "刪除角色暗碼輸入錯誤", "角色刪除失敗"};
constexpr std::array<const char*, 7> kStoreValueTexts{nullptr,    "儲值成功", "儲值失敗",      "卡片帳號錯誤",
                                                      "密碼錯誤", "卡已用過", "已儲過開卡官銀"};
// Starts with the success text at 0. Result 255 lies far beyond the table and is handled by
// RevRebirth.
constexpr std::array<const char*, 9> kRebirthTexts{"轉生成功",
                                                   "沒有所需的轉生信物",
                                                   "玩家身上沒有可以轉生的武將",
                                                   "欲轉生的武將等級小於30級",
                                                   "玩家不可重複擁有轉生後的武將在客棧",
                                                   "玩家不可重複擁有轉生後的武將在身上",
                                                   "所選的為不可成長的武將",
                                                   "欲轉生的武將 忠誠度小於60",
                                                   "欲轉生的武將 裝備欄沒有清空"};
constexpr const char* kRebirthException = "例外錯誤";
// Entry 2 is nullptr because RevGiftCode answers that result from the game texts before it looks
// here; it keeps the fourth text at index 3.
constexpr std::array<const char*, 4> kGiftTexts{"虛寶碼兌換成功", "無效的虛寶碼", nullptr,
                                                "這個兌換碼已經被兌換過"};

// 16/2: the text and its time, and whether the quiz window and the talk box hide.
struct QuizResult {
  uint8_t Result;
  const char* Utf8;  // nullptr: no text
  uint32_t Ms;
  bool Hides;
};
// Searched by Result instead of indexed, since 7 and 8 are absent; a result not listed does
// nothing. Only the entry for 4 has a %d, and only that one goes through the formatter.
constexpr QuizResult kQuizResults[] = {
    {1, "真聰明..恭喜你答對了!!", 1200, false},
    {2, "喔喔~~你答錯了喔", 1200, true},
    {3, "喔喔~~你錯三次了喔", 1000, true},
    {4, "恭喜您，答對了！真是聰明啊！您獲得了系統贈送的%d武點！", 1000, false},
    {5, nullptr, 0, false},
    {6, "喔喔~~你答錯了喔", 1200, false},
    {9, "喔喔~~答錯太多了喔", 1000, true},
};

// Only the value 1 gives the first form; any other value, the default 0 included, gives the
// second.
std::string FormOfAddress() {
  return B5(Ask(Player.Sex, uint8_t{0}) == 1 ? "少俠" : "姑娘");
}

void InnAnswer(const std::string& big5) {
  Call(Windows.AddInnAnswer, big5);
}

// Does not clear the earlier answer itself; both callers run ClearInnAnswer first.
void InnRested() {
  InnAnswer(rtl::Format(B5("%s精神飽滿,不需要休息"), FormOfAddress()));
}

}  // namespace

const char* const TShortReplies::kIdentityNotice =
    "您尚未填寫身分資料,防沉迷機制將限制您在遊戲中獲得的收益,請至官方網站 https://example.invalid/ 填寫";

// In this format nn stands for the minutes, because m is already the month.
std::string TShortReplies::DateTimeText(double dateTime) {
  return rtl::FormatDateTime("yyyy/m/d hh:nn:ss", dateTime);
}

int32_t TShortReplies::LocalId() const {
  // The hook is tested before it is called because it may be unset; the speaker is then 0.
  return connect_.Game.LocalPlayerId ? connect_.Game.LocalPlayerId() : 0;
}

// Byte 0 chooses gain, loss or a full purse, and the amount starts at byte 1.
void TShortReplies::RevMoney(std::string_view payload) {
  const int32_t amount = C::I32At(payload, 1);
  switch (C::ByteAt(payload, 0)) {
    case 1: {
      // When the gain is not accepted, the text, the sound, the achievement refresh and the chat
      // line are all left out.
      if (!Ask(Player.AddMoney, false, amount)) return;
      // The game text is data: it takes the amount through the checked formatter only.
      const std::string text = rtl::Format(GameText(kMoneyText), amount);
      // Only the box and its sound depend on this check; the achievement refresh and the chat line
      // below still happen.
      if (Ask(Player.CanShowMoneyNotice, false)) {
        Box(text, 2000);
        Call(Feedback.PlayEffect, std::string(kMoneyEffect));
      }
      Call(Feedback.RefreshAchievements);
      // Byte 5 is the first one after the four-byte amount and decides whether the gain is
      // repeated in the chat.
      if (C::ByteAt(payload, 5) != 0) Chat(0, text, 10);
      return;
    }
    case 2:
      // The order matters: the subtraction must come first, since && would skip it whenever
      // notices are held back.
      if (Ask(Player.SubtractMoney, false, amount) && Ask(Player.CanShowMoneyNotice, false))
        Box(B5("減少 ") + std::to_string(amount) + B5("金"), 2000);
      return;
    case 3:
      Box(B5("金錢容量不足.."), 2000);
      return;
    default:
      return;
  }
}

void TShortReplies::RevShopResult(std::string_view payload) {
  const uint8_t result = C::ByteAt(payload, 1);
  // Byte 0 equal to 1 selects the buying texts and anything else the selling texts; only 1 and 2
  // are registered.
  BoxFor(C::ByteAt(payload, 0) == 1 ? TextFor(kBuyTexts, result) : TextFor(kSellTexts, result), 2000);
}

void TShortReplies::RevBank(std::string_view payload) {
  // Used by 11 and 12 only. The same bytes hold a flag in 15 and 16 and a date in 17, so those
  // cases read the payload again.
  const int32_t amount = C::I32At(payload, 1);
  switch (C::ByteAt(payload, 0)) {
    case 11:
      Ask(Player.AddBankMoney, false, amount);
      return;
    case 12:
      Ask(Player.SubtractBankMoney, false, amount);
      return;
    case 13:
      Box(B5("錢莊容量不足"), 2000);
      return;
    case 15:
      Call(Windows.ShowBankMoney, C::ByteAt(payload, 1) != 0);
      return;
    case 16:
      Call(Windows.ShowBankItems, C::ByteAt(payload, 1) != 0);
      return;
    case 17:
      Call(Player.SetCarryOnBankEnd, DateAt(payload, 1));
      return;
    case 18:
      Call(Windows.ShowHireBank);
      return;
    case 19:
      Call(Windows.ShowCarryOnBankMenu);
      return;
    default:
      return;
  }
}

// Shared by 31/2 and 31/18, which differ only in costKind. The cost is set before the question
// window is shown. A cost of 0 with byte 5 set still asks; with cost 0 and byte 5 at 0 the player
// is told no rest is needed.
void TShortReplies::InnRest(std::string_view payload, uint8_t costKind) {
  const int32_t cost = C::I32At(payload, 1);
  Call(Windows.SetInnCost, cost, costKind);
  if (cost >= 1 || C::ByteAt(payload, 5) != 0) {
    Call(Windows.ShowInnQuestion);
    return;
  }
  Call(Windows.ClearInnAnswer);
  InnRested();
}

void TShortReplies::RevInn(std::string_view payload) {
  const uint8_t result = C::ByteAt(payload, 1);
  switch (C::ByteAt(payload, 0)) {
    case 1:
      // Clearing first makes the new answer replace the old one; a result outside 0 to 2 leaves
      // the answer empty.
      Call(Windows.ClearInnAnswer);
      if (result == 0) InnAnswer(B5("休憩完畢!"));
      if (result == 1) InnAnswer(B5("你身上金錢不夠喔!"));
      if (result == 2) InnRested();
      return;
    case 2:
      InnRest(payload, 0);
      return;
    case 18:
      InnRest(payload, 1);
      return;
    case 7:
      Call(Windows.ShowInnGenerals);
      return;
    case 10:
      Call(Windows.BeginInnRest);
      return;
    case 12:
      Call(Windows.ShowInnGeneralInStatus);
      return;
    case 13:
      Call(Feedback.AddNotice, B5("在客棧已經有一位相同的武將"));
      return;
    case 17:
      Call(Windows.ClearInnAnswer);
      if (result == 0) InnAnswer(B5("休憩完畢!"));
      if (result == 1) InnAnswer(B5("貢獻度不足"));
      return;
    default:
      return;
  }
}

void TShortReplies::RevJoinRefused(std::string_view payload) {
  // Byte 0 is not examined, as 1 is the only sub-code registered for this family.
  BoxFor(TextFor(kJoinRefusals, C::ByteAt(payload, 1)), 2000);
}

void TShortReplies::RevSilverLeft(std::string_view payload) {
  Box(B5("您霜垣紀行剩餘官銀: ") + kCR + std::to_string(C::U16At(payload, 1)) + B5("點"), 2000);
}

void TShortReplies::RevAccount(std::string_view payload) {
  const uint8_t result = C::ByteAt(payload, 1);
  switch (C::ByteAt(payload, 0)) {
    case 1:
      // Only the success text is held back while the movie state is not 0; the failure texts still
      // appear.
      if (result == 1 && Ask(reply_seams::Shell.MovieState, uint8_t{0}) != 0) return;
      BoxFor(TextFor(kPasswordTexts, result), 2000);
      return;
    case 2:
      BoxFor(TextFor(kDeleteTexts, result), 2000);
      return;
    case 3:
      BoxFor(TextFor(kStoreValueTexts, result), 2000);
      return;
    case 6:
      Call(Windows.ToggleTopUp);
      return;
    case 7:
      if (result == 1) Chat(LocalId(), B5("推薦成功!"), 10);
      if (result == 2) Chat(LocalId(), B5("推薦失敗! 請確定推薦人與被推薦人資格是否符合!"), 10);
      return;
    case 8: {
      const double until = DateAt(payload, 1);
      // A date of 0 means there is no period to show, so the whole box is dropped; case 9 drops
      // only its period line.
      if (until == 0) return;
      Box(B5("被推薦5次獲得官銀") + kCR + B5("可玩期限:") + DateTimeText(until), 10000);
      return;
    }
    case 9: {
      // Widened before adding so the sum cannot overflow 32 bits: 2000000000 + 1000000000 gives
      // 3000000000. The two amounts fill bytes 1 to 8, hence the date at 9.
      const int64_t sum = int64_t{C::I32At(payload, 1)} + C::I32At(payload, 5);
      const double until = DateAt(payload, 9);
      std::string text = B5("被推薦獲得官銀") + std::to_string(sum) + kCR;
      if (until != 0) text += B5("可玩期限:") + DateTimeText(until);
      Box(text, 10000);
      return;
    }
    default:
      return;
  }
}

void TShortReplies::RevOfficialSilver(std::string_view payload) {
  // This return comes before SetBalances, so a nonzero movie state skips the balance update as
  // well as the texts.
  if (Ask(reply_seams::Shell.MovieState, uint8_t{0}) != 0) return;
  const int32_t silver = C::I32At(payload, 1);
  const int32_t fiveZhu = C::I32At(payload, 5);
  Call(Player.SetBalances, silver, fiveZhu);
  const std::string a = rtl::Format(B5("剩餘官銀:%d"), silver);
  Chat(0, a, 10);
  // Both balances were already stored above; this switch decides only whether the second one is
  // shown.
  if (!Ask(Feedback.FiveZhuOn, false)) {
    Box(a, 10000);
    return;
  }
  const std::string b = rtl::Format(B5("剩餘五銖:%d"), fiveZhu);
  Chat(0, b, 10);
  Box(a + kCR + b, 10000);
}

void TShortReplies::RevRebirth(std::string_view payload) {
  if (C::ByteAt(payload, 0) == 2) {
    Call(Windows.ShowGeneralUpgrade);
    return;
  }
  const uint8_t result = C::ByteAt(payload, 1);
  // 255 is checked before the lookup, which would give no text for it.
  BoxFor(result == 255 ? kRebirthException : TextFor(kRebirthTexts, result), 2000);
}

void TShortReplies::RevMallResult(std::string_view payload) {
  const uint8_t result = C::ByteAt(payload, 1);
  std::string text;
  if (result == 1 || result == 2) {
    text = GameText(kMallTexts[0]);
  } else if (result == 3 || result == 7) {
    text = GameText(kMallTexts[1]);
  } else if (result == 4) {
    text = GameText(kMallTexts[2]);
  } else {
    // Results without a text of their own, 0 included, show their number, so 9 is formatted as 9.
    text = rtl::Format(GameText(kMallTexts[3]), int32_t{result});
  }
  Box(text, 1200);
}

void TShortReplies::RevGiftCode(std::string_view payload) {
  // The family has no sub-code, so the result sits at byte 0 instead of byte 1.
  const uint8_t result = C::ByteAt(payload, 0);
  if (result == 2) {
    Box(GameText(kGiftCodeText), 2000);
    return;
  }
  BoxFor(TextFor(kGiftTexts, result), 2000);
}

void TShortReplies::RevQuizResult(std::string_view payload) {
  const uint8_t result = C::ByteAt(payload, 1);
  for (const QuizResult& r : kQuizResults) {
    if (r.Result != result) continue;
    // Must stay ahead of the text conversion, because this entry's Utf8 is nullptr. It hides the
    // quiz window but leaves the talk box.
    if (result == 5) {
      Call(Windows.HideQuiz);
      return;
    }
    const std::string text = result == 4 ? rtl::Format(B5(r.Utf8), C::I32At(payload, 2)) : B5(r.Utf8);
    Box(text, r.Ms);
    if (r.Hides) {
      Call(Windows.HideQuiz);
      Call(Windows.HideTalkBox);
    }
    return;
  }
}

void TShortReplies::RevPlayTime(std::string_view payload) {
  switch (C::ByteAt(payload, 0)) {
    case 1:
      // Outside the world the help window is not opened; the request is only marked as pending.
      if (Ask(reply_seams::Shell.InWorld, false)) {
        Call(Windows.ShowUndeviatingHelp);
      } else {
        Call(Windows.SetUndeviatingPending);
      }
      return;
    case 2:
      Box(B5("防沈迷機制已啟動"), 3000);
      return;
    case 5:
      Chat(0, B5(kIdentityNotice), 0);
      return;
    case 6:
      Box(B5("您已經進入防沉迷狀態"), 10000);
      Chat(0, B5("您已經進入防沉迷狀態"), 0);
      return;
    case 7:
      Box(B5("隊伍中有人已經進入防沉迷狀態"), 10000);
      Chat(0, B5("隊伍中有人已經進入防沉迷狀態"), 0);
      return;
    default:
      return;
  }
}

void TShortReplies::Register(TFConnect& connect) {
  // Each handler captures this pointer by value, which keeps the object alive after Register
  // returns. The object holds a reference to connect, so connect must outlive the routes.
  auto replies = std::make_shared<TShortReplies>(connect);
  using Handler = void (TShortReplies::*)(std::string_view);
  struct Family {
    uint8_t Number;
    Handler Rev;
    std::initializer_list<int> SubCodes;  // -1: the family has no sub-code
  };
  // A new sub-code needs both a case in its Rev method and an entry here. 35/4 is missing from its
  // family because it has a named route below.
  static const Family kFamilies[] = {
      {26, &TShortReplies::RevMoney, {1, 2, 3}},
      {27, &TShortReplies::RevShopResult, {1, 2}},
      {30, &TShortReplies::RevBank, {11, 12, 13, 15, 16, 17, 18, 19}},
      {31, &TShortReplies::RevInn, {1, 2, 7, 10, 12, 13, 17, 18}},
      {33, &TShortReplies::RevJoinRefused, {1}},
      {34, &TShortReplies::RevSilverLeft, {1}},
      {35, &TShortReplies::RevAccount, {1, 2, 3, 6, 7, 8, 9}},
      {44, &TShortReplies::RevRebirth, {1, 2}},
      {66, &TShortReplies::RevMallResult, {56}},
      {16, &TShortReplies::RevQuizResult, {2}},
      {71, &TShortReplies::RevPlayTime, {1, 2, 5, 6, 7}},
      {93, &TShortReplies::RevGiftCode, {-1}},
  };
  TDispatcher& routes = connect.Routes();
  for (const Family& f : kFamilies) {
    for (int sub : f.SubCodes) {
      // Gives "inline 26/1" for family 26 with sub-code 1, and plain "inline 93" for the family
      // marked -1.
      const std::string name =
          "inline " + std::to_string(f.Number) + (sub < 0 ? "" : "/" + std::to_string(sub));
      const Handler rev = f.Rev;
      routes.Register(name, [replies, rev](const TRouteCall& call) { ((*replies).*rev)(call.Text); });
    }
  }
  routes.Register("TFConnect.RevOfficialSilver",
                  [replies](const TRouteCall& call) { replies->RevOfficialSilver(call.Text); });
  routes.Register("TSM_GSFillForm.RevTopUpPage",
                  [](const TRouteCall& call) { Call(Windows.RevTopUpPage, std::string(call.Text)); });
}
