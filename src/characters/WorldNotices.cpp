// World-wide notices: events, lottery, arena and flowers, as chat lines, system-window lines and
// message boxes. Every text is one row of a table, keyed by the numbers the server sends.
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPayload.h"
#include "characters/WorldPlayerSeams.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"

namespace cs = character_seams;

namespace {

// Show turns each value into one hook: Chat into AddChatLine, System into SystemLine, Box into
// MessageBox.
enum class TOut : uint8_t { Chat, System, Box };

// One notice: the number and argument the server sends, where it goes and its text.
struct TNotice {
  // Compared exactly with byte 2 of the message.
  uint8_t Number;
  // A 0 here accepts every argument. The first matching row wins, so such a row has to stand after
  // the rows of the same number that name an argument.
  uint8_t Argument;
  TOut Out;
  const char* Text;
  // Read for Box rows alone; the chat and system rows leave it 0.
  uint32_t Ms = 0;
};

// Kept apart from the table because rows 14/2, 14/3 and 14/4 share this text.
constexpr char kNewYearEight[] = "新年禮物從天降的活動，即將在8點整開始，趕緊前往涿郡準備拿大獎吧！";
constexpr char kNewYearOn[] = "新年禮物從天降的活動，已經開始了，趕緊前往涿郡準備拿大獎吧！";
constexpr char kPumpkin5[] =
    "搗蛋南瓜即將從天而降囉！活動將於五分鐘後開始，請至涿郡廣場、鄴城廣場以及洛陽廣場迎接搗蛋南瓜「瓜瓜墜地」"
    "！";
constexpr char kPumpkin1[] =
    "搗蛋南瓜即將從天而降囉！活動將於一分鐘後開始，還沒就定位的玩家請加緊腳步，前往涿郡廣場、鄴城廣場以及洛陽"
    "廣場迎接"
    "搗蛋南瓜「瓜瓜墜地」！";
constexpr char kPumpkinOver[] = "搗蛋南瓜「瓜瓜墜地」本場次南瓜已發放，感謝玩家的熱情參與！";
constexpr char kPumpkinSoon[] =
    "搗蛋南瓜即將從天而降囉！活動將於稍後開始，請至涿郡廣場、鄴城廣場以及洛陽廣場迎接搗蛋南瓜「瓜瓜墜地」！";
constexpr char kHomework5[] =
    "媽媽咪呀！暑假作業「夏」不完！活動將於五分鐘後開始，請至涿郡廣場、鄴城廣場以及洛陽廣場接收暑假作業！";
constexpr char kHomework1[] =
    "媽媽咪呀！暑假作業「夏」不完！活動將於一分鐘後開始，還沒就定位的玩家請加緊腳步，前往涿郡廣場、鄴城廣場以"
    "及洛陽廣"
    "場接收暑假作業！";
constexpr char kHomeworkOver[] = "本場次的暑假作業「夏」完囉～ 感謝玩家熱情參與活動！";
constexpr char kHomeworkSoon[] =
    "媽媽咪呀！暑假作業「夏」不完！活動將於稍後開始，請至涿郡廣場、鄴城廣場以及洛陽廣場接收暑假作業！";

// Notices that only show a text (argument 0: any argument).
constexpr TNotice kNotices[] = {
    {1, 1, TOut::Chat, "各位親愛的玩家,發禮物的活動開始了,要拿要快,慢了就來不及了"},
    {1, 2, TOut::Chat, "各位親愛的玩家,發禮物的活動已經結束了"},
    {1, 3, TOut::Box, "活動期間內該場景禁止丟棄物品。", 2000},
    {2, 1, TOut::Chat, "今天是個特別的日子，記得到涿郡廣場找巴豆妖領取禮物，過了今天就得不到禮物了喔！"},
    {10, 1, TOut::Chat, "勇闖界橋的活動已經開始了，前200名打敗公孫瓚通過界橋的玩家，會依照名次給予獎勵唷!"},
    {10, 2, TOut::Chat, "勇闖界橋的活動已經結束了，謝謝大家的熱情參與!"},
    {11, 0, TOut::Box, "屬性轉換成功", 3000},
    {14, 1, TOut::System,
     "新年禮物從天降的活動，即將在揮別2008年迎接2009年的這一刻開始，趕緊前往涿郡與大家一同倒數，邁向嶄新的200"
     "9年吧！"},
    {14, 2, TOut::System, kNewYearEight},
    {14, 3, TOut::System, kNewYearEight},
    {14, 4, TOut::System, kNewYearEight},
    {14, 5, TOut::System,
     "新年禮物從天降的活動，已經從2009年的這一刻開始，趕緊前往涿郡與大家參加活動吧！2009 Happy new Year "
     "！！"},
    {14, 6, TOut::System, kNewYearOn},
    {14, 7, TOut::System, kNewYearOn},
    {14, 8, TOut::System, kNewYearOn},
    {14, 9, TOut::System,
     "普天同慶！天降好禮活動即將於18：30開始，請大家趕緊前往涿郡城，一同迎接這歡樂的時光吧！5000份好禮大放送"
     "，更有機會"
     "贏取限量尊貴上品武將潘鳳。"},
    {14, 10, TOut::System,
     "普天同慶！天降好禮活動即將於倒數60秒後開始，請大家做好準備。5000份好禮大放送，更有機會贏取限量尊貴上品"
     "武將潘鳳。"},
    {16, 1, TOut::System,
     "【跨年HIGH翻天！好禮滿載歸】的活動，即將在揮別2016年迎接2017年的這一刻開始，趕緊前往涿郡與大家一同倒數"
     "，邁向嶄新"
     "的2017年吧！"},
    {16, 2, TOut::System,
     "【跨年HIGH翻天！好禮滿載歸】的活動即將於倒數60秒後開始，請大家做好準備，還沒有在涿郡的玩家也請趕緊前往"
     "，切莫錯過"
     "這好禮大放送的歡樂時光"},
    {16, 4, TOut::System,
     "【跨年HIGH翻天！好禮滿載歸】的活動已經結束，謝謝大家的熱情參與，祝福大家在新的一年都能天天開心、事事如"
     "意。"},
    {17, 1, TOut::System, kPumpkin5},
    {17, 2, TOut::System, kPumpkin1},
    {17, 3, TOut::System, kPumpkinOver},
    {17, 4, TOut::System, kPumpkinSoon},
    {19, 1, TOut::System, "熱鬧的潑水節活動已經開始了，歡迎各位玩家踴躍參加！"},
    {19, 2, TOut::System, "潑水節活動已經結束了，感謝各位玩家熱情的參與！"},
    {20, 1, TOut::System, kHomework5},
    {20, 2, TOut::System, kHomework1},
    {20, 3, TOut::System, kHomeworkOver},
    {20, 4, TOut::System, kHomeworkSoon},
    {21, 0, TOut::Box, "轉換成功", 3000},
};

// Arena notices of 37/3, 1..7.
constexpr const char* kArenaNotices[] = {
    "各位親愛的玩家,擂台比武已經開始了,請大家踴越前往擂台場喔!",
    "各位親愛的玩家,今日擂台比武時間己經結束,請於下次再一決高下吧",
    "各位親愛的玩家,今日擂台比武時間己經結束,別忘了跟兌獎姑娘換獎品喔!",
    "今天鬥陣擂台場的活動已經結束了,歡迎下次大家再來挑戰",
    "今天鬥陣擂台場的活動開始囉,請大家由涿郡進入比賽場地",
    "--鬥陣擂台 團P-- 開始比賽了,請大家踴躍前往喔!",
    "--鬥陣擂台 亂鬥-- 開始比賽了,請大家踴躍前往喔!",
};

// Indexed by the argument of notice 12 less one, so the order follows the server's numbering 1..3.
constexpr const char* kBirthplaces[] = {"中原", "江南", "西北"};

// Text must already be Big5: callers pass their literals through B5 first and join names as they
// are.
void Chat(const std::string& Text, uint8_t Channel = 0, int32_t Speaker = 0) {
  cs::Call(cs::WorldPlayerHooks.AddChatLine, Speaker, Text, Channel);
}

void Box(const std::string& Text, uint32_t Ms) {
  cs::Call(cs::HudHooks.MessageBox, Text, Ms);
}

// Converts the row's text with B5 at the moment it is shown; the table keeps the literals as
// written in the source.
void Show(const TNotice& n) {
  switch (n.Out) {
    case TOut::Chat:
      Chat(B5(n.Text));
      break;
    case TOut::System:
      // Channel 10 shows the bare text, without the dressing of a system notice.
      cs::Call(cs::WorldPlayerHooks.SystemLine, B5(n.Text), uint8_t{10});
      break;
    case TOut::Box:
      Box(B5(n.Text), n.Ms);
      break;
  }
}

// The first %s (or %S) of a pattern replaced by Value.
std::string Format(std::string_view Pattern, const std::string& Value) {
  // Converted before the search, so that the cut positions count Big5 bytes. A percent sign cannot
  // be the second byte of a Big5 character, so the search never hits the middle of one.
  const std::string p = B5(Pattern);
  size_t at = p.find("%s");
  if (at == std::string::npos) at = p.find("%S");
  // Both marks are two bytes long, hence the + 2: "[%S]" with 江南 gives "[江南]". A pattern without a
  // mark comes back unchanged and Value is dropped.
  return at == std::string::npos ? p : p.substr(0, at) + Value + p.substr(at + 2);
}

// Gives false when no row fits; the callers in this file ignore that, so an unknown number or
// argument shows nothing.
bool ShowFromTable(uint8_t Number, uint8_t Argument) {
  for (const TNotice& n : kNotices) {
    // Example: 21 with argument 5 meets the row {21, 0} and shows its box, while 14 with argument
    // 11 fits no row.
    if (n.Number != Number || (n.Argument != 0 && n.Argument != Argument)) continue;
    Show(n);
    return true;
  }
  return false;
}

// Both ends count, and without a local player the answer is false.
bool OnCelebrationScene() {
  return Player && Player->SceneNumber >= 12001 && Player->SceneNumber <= 12003;
}

}  // namespace

// Reads the number, then handles the cases that need a name, an effect or a hook itself and leaves
// the plain texts to the table. The payload comes without its family byte, so offset 2 is the
// second byte of Payload.
void TWHumManage::OnWorldNotice(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t number = r.U8(2);
  if (r.Short("23/57")) return;
  // Asked with Has first, because a plain read past the end would fail the reader. A message
  // without an argument counts as 0, which only rows with argument 0 accept.
  const uint8_t argument = r.Has(3, 1) ? r.U8(3) : 0;
  switch (number) {
    case 8:
      cs::Call(cs::WorldPlayerHooks.ShowExpCouponNotice, Payload);
      return;
    case 9:
      // Every slot holds a figure; an empty one has no id.
      if (Player && argument >= 1 && argument <= 4 && Player->Generals[argument] &&
          Player->Generals[argument]->Id)
        Chat(Format("您的武將 %s 已經下野", Player->Generals[argument]->Name));
      return;
    case 12:
      // Guards the index into the three birthplaces; outside 1..3 neither the box nor the effect
      // appears.
      if (argument < 1 || argument > 3) return;
      Box(Format("您的出生地已換成[%S]", B5(kBirthplaces[argument - 1])), 3000);
      if (Player)
        cs::Call(cs::WorldPlayerHooks.StartEffectPicture, *Player, 11037, Player->ScreenX - 5,
                 Player->ScreenY - 140, 0.7);
      return;
    case 13:
      Box(B5("重置副本次數成功"), 3000);
      // The local count stops at 5 and is raised before the refresh hook, so a display that reads
      // it there gets the new number.
      if (Player && Player->ResetsToday < 5) ++Player->ResetsToday;
      cs::Call(cs::WorldPlayerHooks.RefreshDailyCounts);
      return;
    // Kind 1 starts on every scene, unlike kinds 2 and 3 below.
    case 15:
      cs::Call(cs::WorldPlayerHooks.StartCelebration, 1);
      return;
    case 16:
      // Arguments 3 and 5 have no table row and act through hooks. The countdown is cleared
      // wherever the player stands; only the celebration depends on the scene.
      if (argument == 3) {
        cs::Call(cs::WorldPlayerHooks.ClearCountdown);
        if (OnCelebrationScene()) cs::Call(cs::WorldPlayerHooks.StartCelebration, 2);
      } else if (argument == 5) {
        if (OnCelebrationScene()) cs::Call(cs::WorldPlayerHooks.StartCelebration, 3);
      } else {
        ShowFromTable(number, argument);
      }
      return;
    case 17:
      OnPumpkinNotice(argument);
      return;
    case 18: {
      // The item id starts at the byte read above as the argument: 34 12 (hex) gives 0x1234, item
      // 4660. The separate reader is only asked for Failed, so a missing id drops the notice
      // without a memo line.
      TWorldPayload item(Payload, false);
      const uint16_t id = item.U16(3);
      if (!item.Failed())
        Box(Format("%s 已解除綁定", cs::Ask(cs::WorldPlayerHooks.ItemName, std::string(), id)), 3000);
      return;
    }
    case 19:
      OnWaterFestivalNotice(argument);
      return;
    case 20:
      OnHomeworkNotice(argument);
      return;
    default:
      ShowFromTable(number, argument);
      return;
  }
}

void TWHumManage::OnPumpkinNotice(uint8_t Argument) {
  ShowFromTable(17, Argument);
}

void TWHumManage::OnWaterFestivalNotice(uint8_t Argument) {
  ShowFromTable(19, Argument);
}

void TWHumManage::OnHomeworkNotice(uint8_t Argument) {
  ShowFromTable(20, Argument);
}

// The short check comes first so a cut message leaves its memo line; its n would be 0 and fail the
// range anyway. Values 1..7 become indexes 0..6.
void TWHumManage::OnArenaNotice(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t n = r.U8(2);
  if (r.Short("37/3") || n < 1 || n > std::size(kArenaNotices)) return;
  Chat(B5(kArenaNotices[n - 1]));
}

void TWHumManage::OnGroupRanking(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  // Read all three lists first: a list that runs past the end drops the message.
  std::array<std::vector<int32_t>, 3> lists;
  size_t at = 2;
  for (auto& list : lists) {
    const int32_t count = r.I32(at);
    at += 4;
    // A negative count is refused before the cast to size_t would make it huge, and Has bounds the
    // loop below by the bytes really there.
    if (r.Failed() || count < 0 || !r.Has(at, 4 * size_t(count))) {
      Memo1.Add("37/5: group lists do not fit in " + std::to_string(r.Size()) + " bytes");
      return;
    }
    for (int32_t i = 0; i < count; ++i, at += 4) list.push_back(r.I32(at));
  }
  for (size_t k = 0; k < lists.size(); ++k) {
    // An empty place gets no line but keeps its rank. Lists {3, 5}, {} and {2} give a line for
    // place 1 with groups 3 and 5, then one for place 3 with group 2.
    if (lists[k].empty()) continue;
    std::string line = B5("第") + std::to_string(k + 1) + B5("名") + ":  ";
    for (const int32_t g : lists[k]) line += B5("第") + std::to_string(g) + B5("組") + " ";
    Chat(line, 0, Player ? Player->Id : 0);
  }
}

// Results other than 1, 2 and 3 are ignored.
void TWHumManage::OnFlowerResult(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t result = r.U8(2);
  if (r.Short("25/31")) return;
  if (result == 1) Chat(B5("您的花束已順利送達"), 10);
  if (result == 2) Chat(B5("對方物品欄己滿"), 10);
  if (result == 3) Box(B5("金錢不足"), 1500);
}

void TWHumManage::OnFlowersReceived(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t sender = r.I32(2);
  if (r.Short("25/32")) return;
  // A sender missing from the world table shows nothing. The name is already Big5 and is joined
  // without B5.
  if (const TWorldPlayer* e = WorldPlayerById(sender)) Chat(B5("您收到") + e->Name + B5("寄送的花束"), 10);
}

void TWHumManage::OnLottoNumbers(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  std::string line = B5("本期樂透號碼:");
  // Five numbers at bytes 2..6 and the special one at 7. Failed reads add zeros, but the check
  // below then drops the whole line.
  for (size_t i = 0; i < 5; ++i) line += std::to_string(r.U8(2 + i)) + "  ";
  const uint8_t special = r.U8(7);
  if (r.Short("61/4")) return;
  Chat(line + B5("，特別號碼:") + std::to_string(special));
}

void TWHumManage::OnLottoWinner(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  // The name has no length byte: it is everything from byte 2 to the end, taken as it arrived.
  Chat(B5("恭喜本期樂透頭獎得獎人:") + std::string(r.From(2)));
}
