/*
 * Turns the reason code of a disconnect message into Big5 text, a status line and a set of notice
 * buttons. RevDisconnect drives it: Reason finds the text, StatusLine words it for the local
 * player, and OffersBack and a few special codes choose what the notice shows. The tables hold the
 * per-code choices; the effects go out through the reply seams.
 */
#include "net/DisconnectReasons.h"

#include <algorithm>
#include <array>
#include <utility>

#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "runtime/Big5Text.h"

namespace {

struct TReasonText {
  uint8_t Code;
  const char* Utf8;
};

// The array size must match the entries: a spare element would have code 0 and a null text, and
// Find(0) would return it. Codes without an entry, such as 39 and 65, are shown as 255.
constexpr std::array<TReasonText, 67> kReasonTexts{{
    {1, "封包資料太多斷線"},
    {2, "抽問答錯三次斷線"},
    {3, "Login三次錯誤"},
    {4, "被Server踢下線"},
    {5, "發現違規的事件斷線1"},
    {6, "發現違規的事件斷線2"},
    {7, "查不到事件可做,斷線"},
    {8, "無法預期的觸發,斷線"},
    {9, "事件表檔版本不符"},
    {10, "因查表錯誤斷線"},
    {11, "走到障礙點斷線"},
    {12, "按下地雷不合法"},
    {13, "因連送協定斷線"},
    {14, "因超距離的移動而斷線"},
    {15, "刪除成功,請重新開始"},
    {16, "因登入IP不合法而斷線"},
    {17, "版本不符,請關閉應用程式,下線更新檔案"},
    {18, "修改資料斷線"},
    {19, "重覆登入斷線"},
    {20, "伺服器異常斷線"},
    {21, "Save檔案資訊異常斷線"},
    {22, "封包格式不符斷線"},
    {23, "改名斷線"},
    {24, "密碼長度太短斷線"},
    {25, "名字重複斷線(暫用)"},
    {26, "事件違規的觸發斷線"},
    {27, "登入錯誤斷線"},
    {28, "防衛斷線"},
    {29, "資料累積太多"},
    {30, "鎖帳號斷線"},
    {31, "登入ID未開放斷線"},
    {32, "跨場景戰鬥"},
    {33, "場景與標記不符斷線"},
    {34, "跨伺服器重複登入"},
    {35, "連送登入協定"},
    {36, "ID範圍不符"},
    {37, "不同場景斷線"},
    {38, "目的場景不符斷線"},
    {40, "修改合成封包斷線"},
    {41, "請於登入後儲值"},
    {42, "修改戰鬥封包"},
    {43, "玩家戰鬥型態錯誤0"},
    {44, "觸發事件與場景不合"},
    {45, "帳號因違規被停權"},
    {46, "北斗星君問答作弊"},
    {47, "戰鬥未結束事件先結束"},
    {48, "非法使用召喚特技"},
    {49, "未滿18者於宵禁進入"},
    {50, "登入比賽專屬Server"},
    {51, "無法登入比賽專屬Server"},
    {52, "無法登入比賽專屬Server"},
    {53, "登入未開放的Server"},
    {54, "離開鬥陣擂台"},
    {55, "資料庫伺服器無法連線"},
    {56, "伺服器忙碌中請稍候"},
    {57, "無該玩家帳號"},
    {58, "連線過久斷線"},
    {59, "跨伺服器重複登入斷線"},
    {60, "您的賬號在另一個地方登陸了"},
    {61, "使用通訊鎖帳號IP不相同斷線"},
    {62, "切換分流連線過久,請重新登入"},
    {63, "Save檔案資訊異常斷線"},
    {64, ":請重新登入後再試"},  // the colon belongs to the text
    {66, "伺服器創角人數已滿"},
    {98,
     "伺服器偵測此帳號因短時間傳送過多封包導致判定異常斷線(%d次)"
     "，為避免影響遊戲功能，請您切勿開啟其他程式影響"
     "伺服器運作，感謝你的配合！"},
    {99, "斷線:"},  // followed by the code
    {255, "與Server連線中斷"},
}};

// A size larger than the list would pad it with zeros and make code 0 a member; the same goes for
// the next table.
constexpr std::array<uint8_t, 21> kNamesText{3,  15, 17, 19, 27, 30, 31, 41, 45, 53, 54,
                                             55, 57, 58, 59, 60, 61, 62, 66, 98, 255};
constexpr std::array<uint8_t, 30> kOffersBack{2,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 19, 25,
                                              37, 38, 41, 43, 44, 47, 48, 50, 53, 54, 55, 57, 59, 61, 64};

// The code is compared as an int, so a value above 255 matches nothing instead of wrapping round.
template <size_t N>
bool Contains(const std::array<uint8_t, N>& codes, int code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

const TReasonText* Find(int code) {
  for (const TReasonText& t : kReasonTexts) {
    if (t.Code == code) return &t;
  }
  return nullptr;
}

}  // namespace

TDisconnectReasons::TReason TDisconnectReasons::Reason(uint8_t code, uint8_t count) {
  const TReasonText* entry = code == 255 ? nullptr : Find(code);
  // Relies on the table keeping its entry for 255, as the result of Find is used without a check.
  if (!entry) return {255, B5(Find(255)->Utf8)};
  std::string text = B5(entry->Utf8);
  if (code == 99) text += std::to_string(code);
  if (code == 98) {
    // The marker is replaced by hand, not by a format call: a count of 3 turns "(%d次)" into
    // "(3次)".
    const size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(count));
  }
  return {code, std::move(text)};
}

bool TDisconnectReasons::NamesText(int code) {
  return Contains(kNamesText, code);
}

bool TDisconnectReasons::OffersBack(int code) {
  return Contains(kOffersBack, code);
}

// Code 3 gives "3:" and its text for everyone. Code 5 does so only for player ids 5 to 16; others
// get the general disconnect word followed by 5.
std::string TDisconnectReasons::StatusLine(const TReason& reason, int32_t playerId) {
  const std::string code = std::to_string(reason.Code);
  // Code 64's text starts with its own colon.
  if (reason.Code == 64) return code + reason.Text;
  if ((playerId >= 5 && playerId <= 16) || NamesText(reason.Code)) return code + ":" + reason.Text;
  return B5("斷線:") + code;
}

void TDisconnectReasons::RevDisconnect(TFConnect& connect, std::string_view payload) {
  using namespace reply_seams;
  const TReason reason = Reason(TPayloadCodec::ByteAt(payload, 0), TPayloadCodec::ByteAt(payload, 1));
  if (reason.Code == 15) {
    // The character was deleted: its auto-play settings and its folder go with it.
    Call(Fight.ResetAutoPlay);
    Call(Social.ClearRelationData);
    // The folder has to be asked for before ClearPlayerFolder below; an empty answer skips the
    // deletion.
    const std::string folder = Ask(Shell.PlayerFolder, std::string());
    if (!folder.empty()) Call(Shell.DeleteToRecycleBin, folder);
    Call(Shell.ClearPlayerFolder);
  }
  Call(Hud.SetNoticeCode, reason.Code);
  // Without a LocalPlayerId callback the id is 0, which lies outside 5 to 16, so the shorter
  // status line applies.
  const int32_t playerId = connect.Game.LocalPlayerId ? connect.Game.LocalPlayerId() : 0;
  const std::string line = StatusLine(reason, playerId);
  Call(Shell.SetDisconnectText, line);
  Call(Hud.ClearNoticeMemo);
  Call(Hud.AddNoticeLine, line);
  // The first match wins, so codes 16, 62 and 98 must stay out of kOffersBack or their own
  // branches would not run.
  if (OffersBack(reason.Code)) {
    Call(Hud.SetNoticeButtons, true, true);
  } else if (reason.Code == 16) {
    // The address may not log in to this account: only the IP notice, whose OK resets the client.
    Call(Hud.ShowIpHint);
    // Leaves before the safe lock, the notice, the 0/0 message and the transition, none of which
    // happen for code 16.
    return;
  } else if (reason.Code == 62) {
    // Code 62 gets the same buttons as the codes above, but the pending line switch is cleared
    // first.
    Call(Characters.ClearLineSwitch);
    Call(Hud.SetNoticeButtons, true, true);
  } else if (reason.Code == 98) {
    Call(Hud.LayoutReconnectNotice);
  } else {
    Call(Hud.SetNoticeButtons, false, true);
  }
  Call(Shell.SetSafeLock, uint8_t{0});
  Call(Hud.ShowNotice);
  connect.SedMsg(0, 0);
  Call(Shell.StartTransition, 1);
}

// The name has to match what TDispatcher::RouteName builds for a family 0 route that takes any
// sub-code. The handler keeps a reference, so connect must outlive the registration.
void TDisconnectReasons::Register(TFConnect& connect) {
  connect.Routes().Register("inline 0/*",
                            [&connect](const TRouteCall& call) { RevDisconnect(connect, call.Text); });
}
