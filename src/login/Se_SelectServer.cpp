/*
 * Turns the downloaded server list into groups and lets the player pick the server to connect to.
 * ServerListReceived reads the JSON and ParseServerList builds Groups from it; Show then fills the
 * group list and restores the saved choice. ShowGroup keeps the server lines, Addresses and
 * ServerStates in step for the group on display. ChooseServer uses the line number to find the
 * address, opens the connection and starts the hide animation.
 */
#include "login/Se_SelectServer.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <random>

#include "login/LoginSeams.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "text/Big5GB.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_SelectText.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int32_t kWidth = 500;
constexpr int32_t kHeight = 434;

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
  // Red sits in the lowest byte: Rgb(240, 231, 136) gives 0x88E7F0, which is 8972272.
  return r | (g << 8) | (b << 16);
}

double UniformRandom() {
  // The generator is static, so it is seeded once at the first call and later calls continue the
  // same sequence.
  static std::mt19937 rng{std::random_device{}()};
  return std::uniform_real_distribution<double>(0.0, 1.0)(rng);
}

void ShowNotice(std::string_view utf8, int ms) {
  if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5(utf8), ms);
}

}  // namespace

TSe_SelectServer::TSe_SelectServer() {
  Name = "TSe_SelectServer";
  Random = UniformRandom;
  SetupPicture("Form_Server", (ScreenWidth - kWidth) / 2, 50, kWidth, kHeight, false);
  Draggable = false;
  EscClosable = false;
  BuildList(GroupPanel, GroupList, GroupBar, GroupUp, GroupDown, 32, 230);
  BuildList(ServerPanel, ServerList, ServerBar, ServerUp, ServerDown, 254, 453);
  ServerList->OutlineColor = 1978176;
  GroupList->OnLineChoose = [this](int32_t line) { ShowGroup(line); };
  GroupList->OnLineDblClick = [this](int32_t) { PickInGroup(); };
  ServerList->OnLineChoose = [this](int32_t line) { ChooseServer(line); };

  LeaveButton = new TSe_FixedButton(this);
  LeaveButton->SetupPicture("btn_Leave_Blue", (kWidth - 72) / 2, kHeight - 50, 72, 25, false);
  LeaveButton->SetHintText("[ESC]");
  LeaveButton->OnLeftUp = [] { LoginCall(LoginSeams.CloseMainForm); };
}

// Builds one column. The pointers come in by reference so that the same code can fill the group
// members and the server members.
void TSe_SelectServer::BuildList(TSe_panel*& panel, TSe_SelectText*& list, TSe_ScrollButton*& bar,
                                 TSe_Button*& up, TSe_Button*& down, int32_t panelX, int32_t barX) {
  panel = new TSe_panel(this);
  panel->SetupPicture("", panelX, 90, 199, 280, false);
  panel->SetMargins(8, 8, 8, 8);
  list = new TSe_SelectText(panel);
  list->SetBounds(3, 0, 193, 280);
  list->TextColor = 9563124;
  list->HoverColor = Rgb(240, 231, 136);
  list->HoverBarOn = false;
  list->LineStyle = 1;
  bar = new TSe_ScrollButton(this);
  bar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  bar->SetupPicture("rail_H6", barX, 88, 13, 273, true, 0, 0, 13, 101);
  bar->SetCapSizes(10, 50);
  list->SetScrollButton(bar);
  up = new TSe_Button(this);
  up->SetupPicture("btn_Bar2", barX, 75, 13, 13, false);
  down = new TSe_Button(this);
  down->SetupPicture("btn_Bar1", barX, 361, 13, 13, false);
  // The handlers outlive this call, so they capture a copy of the pointer; the scroll bar must
  // exist for as long as its two buttons can be clicked.
  TSe_ScrollButton* scroll = bar;
  up->OnLeftUp = [scroll] { scroll->LineUp(); };
  down->OnLeftUp = [scroll] { scroll->LineDown(); };
}

void TSe_SelectServer::DownloadServerList() {
  if (!LoginSeams.DownloadList) {
    Memo1.Add("server list: no download address wired");
    return;
  }
  // The callback holds this, so the window must still exist when the download finishes.
  LoginSeams.DownloadList([this](bool ok, const std::string& body) { ServerListReceived(ok, body); });
}

void TSe_SelectServer::ServerListReceived(bool ok, const std::string& body) {
  // A list that cannot be had or read leaves the window empty: the player is told, the memo says why.
  const auto failed = [](const char* why) {
    Memo1.Add(std::string("server list: ") + why);
    ShowNotice("伺服器選單下載異常", 2000);
  };
  if (!ok) return failed("the download failed (refused, cut, too large, redirected too often or too slow)");
  // With exceptions switched off, broken JSON yields a discarded value, which is not an object and
  // so fails the next test.
  const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
  if (!doc.is_object()) return failed("not a JSON object");
  const auto servers = doc.find("Servers");
  if (servers == doc.end() || !servers->is_array()) return failed("no \"Servers\" list");
  std::vector<std::string> lines;
  for (const nlohmann::json& element : *servers) {
    // An entry of the wrong shape is skipped by itself and the rest of the list is still used.
    if (!element.is_object()) continue;
    const auto info = element.find("DBInfo");
    if (info == element.end() || !info->is_string()) continue;
    // "Kind" is read by the list's format but used by nothing.
    // JSON text is UTF-8; the list shows Big5.
    const std::string& text = info->get_ref<const std::string&>();
    if (!text.empty()) lines.push_back(Utf8ToBig5(text));
  }
  // With no usable entry the former Groups stay in place and the code still goes on to the Show
  // test below; the failures above return before it.
  if (lines.empty()) failed("no server in the list");
  if (!lines.empty()) ParseServerList(lines);
  if (LoginAsk(LoginSeams.MovieState, uint8_t{0}) == 4) Show();
}

uint8_t TSe_SelectServer::LoadStateOf(uint16_t ServerNo) const {
  return LoginAsk(LoginSeams.LoadState, uint8_t{255}, ServerNo);
}

void TSe_SelectServer::ParseServerList(const std::vector<std::string>& lines) {
  const bool simplified = IsSimplifiedChineseLocale();
  // Replaces all groups but does not touch the visible lists, so FillGroupList has to run before
  // the player sees the change. Captions arrive in Big5 and are converted to GB under a simplified
  // Chinese locale.
  Groups = ParseServerLines(
      lines, [this](uint16_t n) { return LoadStateOf(n); },
      [simplified](const std::string& caption) { return simplified ? Big5ToGB(caption) : caption; });
}

void TSe_SelectServer::FillGroupList() {
  GroupList->Clear();
  for (const rServerGroup& group : Groups) GroupList->AddLine(group.GroupName);
  ShowGroup(0);
}

void TSe_SelectServer::ShowGroup(int32_t Index) {
  // Clearing comes before the range check, so a bad index leaves an empty server list while
  // GroupIndex keeps its value.
  ServerList->Clear();
  Addresses.clear();
  if (Index < 0 || Index >= static_cast<int32_t>(Groups.size())) return;
  GroupIndex = Index;
  const rServerGroup& group = Groups[static_cast<size_t>(Index)];
  for (int32_t i = 0; i < group.ServerCount; ++i) {
    // A line and its address are added together, so line i of the list belongs to Addresses[i];
    // ChooseServer depends on this.
    ServerList->AddLine(group.Servers[static_cast<size_t>(i)].Caption);
    Addresses.push_back(group.Servers[static_cast<size_t>(i)].Address);
  }
  ServerStates.assign(static_cast<size_t>(group.ServerCount), 0);
}

void TSe_SelectServer::RestoreChoice() {
  const TServerChoice choice = LoginAsk(LoginSeams.ReadChoice, TServerChoice{});
  const int32_t g = choice.GroupIndex;
  if (g < 0 || g >= GroupList->LineCount()) return;
  GroupIndex = g;
  // Fills the server list, which has to happen before the saved server index and top line can be
  // checked against its line count. Restoring only sets indexes and scroll positions; no
  // connection is opened.
  ShowGroup(g);
  if (choice.GroupTopLine > 0 && choice.GroupTopLine < GroupList->LineCount())
    GroupList->SetTopLine(choice.GroupTopLine);
  const int32_t s = choice.ServerIndex;
  if (s < 0 || s >= ServerList->LineCount()) return;
  ServerIndex = s;
  if (choice.ServerTopLine > 0 && choice.ServerTopLine < ServerList->LineCount())
    ServerList->SetTopLine(choice.ServerTopLine);
}

void TSe_SelectServer::PickInGroup() {
  if (GroupIndex < 0 || GroupIndex >= static_cast<int32_t>(Groups.size())) return;
  const int32_t count = Groups[static_cast<size_t>(GroupIndex)].ServerCount;
  if (count <= 0) return;
  const TServerChoice choice = LoginAsk(LoginSeams.ReadChoice, TServerChoice{});
  // A saved choice in this same group wins over the random pick. If its server index is out of
  // range, ChooseServer ignores it.
  if (choice.GroupIndex == GroupIndex) {
    ChooseServer(choice.ServerIndex);
    return;
  }
  const double r = Random ? Random() : 0.0;
  // The remainder keeps the result within the group. With r = 0.374 and 5 servers: 37.4 rounds up
  // to 38, plus 1 is 39, and 39 % 5 picks index 4.
  ChooseServer((static_cast<int32_t>(std::ceil(r * 100)) + 1) % count);
}

void TSe_SelectServer::ChooseServer(int32_t Index) {
  // Further choices are ignored while logged in; Show clears that state when the list comes back.
  if (LoginAsk(LoginSeams.LoggedIn, false)) return;
  if (Index < 0 || Index >= ServerList->LineCount() || Index >= static_cast<int32_t>(Addresses.size()))
    return;
  PlayWidgetSound("sound\\WA0018.ogg");
  ServerIndex = Index;
  const std::string address = Addresses[static_cast<size_t>(Index)];
  LoginCall(LoginSeams.OpenGameSocket, address);
  SendGate = 1;
  LoginCall(LoginSeams.SetServerAddress, address);
  std::string name = Groups[static_cast<size_t>(GroupIndex)].GroupName + "-" + ServerList->GetLine(Index);
  // Drops everything from the first percent sign, so group "G" with line "S1%x" is stored as
  // "G-S1". No Big5 or GB trail byte has that value, so the cut cannot split a character.
  const size_t tag = name.find('%');
  if (tag != std::string::npos) name.resize(tag);
  LoginCall(LoginSeams.SetServerName, name);
  StartHideAnim();
}

void TSe_SelectServer::SaveChoice() {
  TServerChoice choice;
  choice.GroupIndex = GroupIndex;
  choice.GroupTopLine = GroupList->TopLine;
  choice.ServerIndex = ServerIndex;
  choice.ServerTopLine = ServerList->TopLine;
  LoginCall(LoginSeams.WriteChoice, choice);
}

int32_t TSe_SelectServer::FindServerSlot(int32_t Group, int32_t ServerNo) const {
  if (Group < 0 || Group >= static_cast<int32_t>(Groups.size())) return -1;
  const rServerGroup& group = Groups[static_cast<size_t>(Group)];
  for (int32_t i = 0; i < group.ServerCount; ++i) {
    // Only the last two digits are compared: server number 203 is found by 3. A ServerNo of 100 or
    // more matches nothing.
    if (group.Servers[static_cast<size_t>(i)].ServerNo % 100 == ServerNo) return i;
  }
  return -1;
}

uint16_t TSe_SelectServer::ChosenServerNo() const {
  if (GroupIndex < 0 || GroupIndex >= static_cast<int32_t>(Groups.size())) return 0;
  const rServerGroup& group = Groups[static_cast<size_t>(GroupIndex)];
  if (ServerIndex < 0 || ServerIndex >= group.ServerCount) return 0;
  return group.Servers[static_cast<size_t>(ServerIndex)].ServerNo;
}

void TSe_SelectServer::SetServerState(int32_t Index, uint8_t State) {
  // Index counts from 1 here, unlike the other indexes. SetServerState(2, 5) writes
  // ServerStates[1], and as 5 is above 3 it is stored as 0.
  if (Index < 1 || Index > static_cast<int32_t>(ServerStates.size())) return;
  ServerStates[static_cast<size_t>(Index - 1)] = State > 3 ? 0 : State;
}

void TSe_SelectServer::Show() {
  // Runs before the line-switch test, so automatic relogin is cleared even when the window stays
  // closed.
  LoginCall(LoginSeams.ClearAutoRelogin);
  if (LoginAsk(LoginSeams.LineSwitchPending, false)) return;
  TSe_FixedForm::Show();
  X = (ScreenWidth - Width) / 2;
  Y = (ScreenHeight - Height) / 2;
  LoginCall(LoginSeams.ClearLoggedIn);
  // The order matters: RestoreChoice checks the saved indexes against the lines that FillGroupList
  // has just added.
  FillGroupList();
  RestoreChoice();
  LoginCall(LoginSeams.RestartStatusFeed);
  // Flies from the centre to 70 px above it: with a screen height of 600 and the window's 434,
  // from 83 to 13.
  StartShowAnim((ScreenWidth - Width) / 2, (ScreenHeight - Height) / 2 - 70);
}
