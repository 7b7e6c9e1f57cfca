/*
 * Builds a customer-service address from the player, the chosen server and the client version, and
 * passes it to the shell to open; it also parses the link list sent by the server. Show goes
 * straight to OpenServicePage without the base Show, so Visible stays false. LoadLinks opens the
 * page itself for the first complete list after a Reset, and later lists only replace the data. A
 * missing address or a truncated list is reported as a line in Memo1.
 */
#include "hud/SM_ForumForm.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "characters/Player.h"
#include "hud/Se_MainStatus.h"
#include "login/Se_SelectServer.h"
#include "net/PayloadCodec.h"
#include "platform/AnsiText.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_Button.h"

namespace {

constexpr double kDay2008 = 39448.0;  // 2008-01-01

// Reads a length byte and its text, kept up to Limit bytes; false when the payload ends first.
bool ReadText(std::string_view payload, size_t& at, size_t limit, std::string& out) {
  // On entry at points to the length byte; at and out change only on success.
  if (at >= payload.size()) return false;
  const size_t length = uint8_t(payload[at]);
  if (at + 1 + length > payload.size()) return false;
  out = std::string(payload.substr(at + 1, std::min(length, limit)));
  // Advances by the full length even when the text was cut, so the next field stays aligned: a
  // length of 30 with a limit of 22 keeps 22 bytes and moves on 31.
  at += 1 + length;
  return true;
}

std::string ServerName() {
  if (!Se_SelectServer) return {};
  const auto& groups = Se_SelectServer->Groups;
  const int32_t g = Se_SelectServer->GroupIndex;
  if (g < 0 || g >= int32_t(groups.size())) return {};
  const int32_t s = Se_SelectServer->ServerIndex;
  // The index must lie within both the group's own count and the fixed size of its server array.
  if (s < 0 || s >= groups[size_t(g)].ServerCount || s >= rServerGroup::kMaxServers) return {};
  return groups[size_t(g)].Servers[size_t(s)].Caption;
}

// Every byte but the unreserved ones as %XX, so the data cannot change the address around it.
std::string PercentEncode(const std::string& text) {
  std::string out;
  // The bytes are taken as unsigned because std::isalnum is undefined for negative values, and a
  // sign-extended byte would print more than two hex digits. A "{" becomes "%7B".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += char(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace

TSM_ForumForm::TSM_ForumForm() {
  Name = "TSM_ForumForm";
  SetupPicture("Form_Forum", 0, 0, 400, 439, false);
  for (int n = 1; n <= 8; ++n) {
    auto* b = new TSe_Button(this);
    b->SetupPicture("btn_Forum", 30, 60 + 40 * (n - 1), 340, 30, false);
    LinkButtons[size_t(n)] = b;
  }
  Visible = false;
}

void TSM_ForumForm::Show() {
  OpenServicePage();
}

uint16_t TSM_ForumForm::DayNumber(double DateTime) {
  // Drops the time of day: 39449.75 gives day 1. 2008-01-01 itself and anything earlier give 0,
  // and the cap keeps the conversion within 16 bits.
  const double days = std::floor(DateTime) - kDay2008;
  return days > 0 ? uint16_t(std::min(days, 65535.0)) : 0;  // NaN gives 0
}

std::string TSM_ForumForm::ServicePageAddress() const {
  const std::string host = ForumHooks.ServiceAddress ? ForumHooks.ServiceAddress() : std::string();
  if (host.empty()) return {};
  const int32_t id = Player ? Player->Id : 0;
  const std::string version = ForumHooks.ClientVersion ? ForumHooks.ClientVersion() : std::string();
  // Real JSON: names and server come from the server and may hold quotes or backslashes.
  const nlohmann::json data = {
      {"game_kind", "14"},
      {"uid", std::to_string(id)},
      {"viewpage", "1"},
      {"lang", "zh-tw"},
      {"gamedata",
       {{"server", platform::AnsiToUtf8(ServerName())},
        {"id", std::to_string(int64_t{id})},
        {"nickname", platform::AnsiToUtf8(Player ? Player->Name : std::string())},
        {"level", std::to_string(Player ? Player->Level : 0)},
        {"vip", "0"},
        {"version", "PC V" + version}}},
      {"systemdata", {{"imei", ""}, {"os", ""}, {"phone", ""}, {"network", ""}}},
  };
  // dump() throws on text that is not valid UTF-8, hence the conversion of the server name and
  // nickname above. The whole JSON is encoded as a single query value.
  return host + "/contactus?userdata=" + PercentEncode(data.dump());
}

void TSM_ForumForm::OpenServicePage() {
  const std::string address = ServicePageAddress();
  if (address.empty()) return Memo1.Add("no customer-service address in Setup.ini");
  if (ForumHooks.OpenAddress) ForumHooks.OpenAddress(address);
}

void TSM_ForumForm::Reset() {
  Headings = {};
  Links = {};
  for (int n = 1; n <= 8; ++n) LinkButtons[size_t(n)]->SetCaption("");
  OpenedThisEntry = false;
}

void TSM_ForumForm::LoadLinks(std::string_view Payload) {
  // Byte 0 is the sub-code, so the fields start at 1.
  size_t at = 1;
  // Everything is parsed into locals and copied at the end, so a truncated payload leaves the
  // previous links and captions untouched.
  std::array<std::string, 2> headings;
  std::array<TLink, 9> links{};
  bool whole = ReadText(Payload, at, 22, headings[0]) && ReadText(Payload, at, 22, headings[1]);
  for (int n = 1; whole && n <= 8; ++n) {
    TLink& l = links[size_t(n)];
    // The chain stops at the first field that does not fit; its last test covers the two bytes of
    // the claim day.
    whole = ReadText(Payload, at, 40, l.Title) && ReadText(Payload, at, 150, l.Address) && at + 2 <= Payload.size();
    if (whole) {
      l.ClaimDay = TPayloadCodec::U16At(Payload, at);
      at += 2;
    }
  }
  if (!whole) return Memo1.Add("79/1 ends inside its links: " + std::to_string(Payload.size()) + " bytes");
  Headings = headings;
  Links = links;
  for (int n = 1; n <= 8; ++n) LinkButtons[size_t(n)]->SetCaption(Links[size_t(n)].Title);
  // Once per world entry: later lists only refresh the links.
  if (OpenedThisEntry) return;
  // Set before the page is opened, so a missing address is not reported again by the next list;
  // Reset clears it.
  OpenedThisEntry = true;
  OpenServicePage();
}

void TSM_ForumForm::LinkRewarded(std::string_view Payload) {
  const uint8_t n = TPayloadCodec::ByteAt(Payload, 1);
  // Slot 0 holds no link, and a number above 8 would index past the nine entries.
  if (n < 1 || n > 8) return;
  const uint16_t reward = TPayloadCodec::U16At(Payload, 2);
  // Stamps the link with the server's current day; without a clock the date 0.0 lies before 2008
  // and gives day 0.
  Links[n].ClaimDay = DayNumber(ForumHooks.ServerNow ? ForumHooks.ServerNow() : 0.0);
  if (reward != 0 && MsgFlash)
    MsgFlash->AddMessage(B5("獲得武點獎勵:") + std::to_string(reward) + B5("點"), 16, 0xFFFFFF, 0);
}

void TSM_ForumForm::SetButtonAttention(std::string_view Payload) {
  // Any value other than 1 turns the highlight off.
  if (MainStatus) MainStatus->HighlightFlags[4] = TPayloadCodec::ByteAt(Payload, 1) == 1;
}
