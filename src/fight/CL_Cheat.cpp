#include "fight/CL_Cheat.h"

#include <algorithm>
#include <filesystem>

#include "characters/Player.h"
#include "fight/CL_CheatPages.h"
#include "fight/FightField.h"
#include "platform/Clock.h"
#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "runtime/SeamCall.h"
#include "tables/FItem.h"
#include "widgets/Se_Button.h"
#include "widgets/WidgetHooks.h"

namespace {

using seam_call::Ask;
using seam_call::Run;

constexpr const char* kTabPictures[5] = {"Tab_Safe", "Tab_Fight", "Tab_Fix", "Tab_VIP", "Tab_Statistics"};

TSe_Button* MakeButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  return b;
}

uint8_t PlayerFightState() {
  return Player ? Player->InFight : 0;
}

}  // namespace

TCL_Cheat::TCL_Cheat() {
  Name = "TCL_Cheat";
  SetupPicture("Form_CheatSafe", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth, kHeight,
               false);
  CanMinimise = false;
  for (int32_t i = 0; i < 5; ++i) {
    Tabs[size_t(i)] = MakeButton(this, kTabPictures[i], 70 + 52 * i, 37, 52, 29);
    Tabs[size_t(i)]->OnLeftUp = [this, i] { SelectTab(i); };
  }
  SafePage = new TCL_CheatSafe(*this);
  FightPage = new TCL_CheatFight(*this);
  FixPage = new TCL_CheatFix(*this);
  VipPage = new TCL_CheatVIP(*this);
  StatisticsPage = new TCL_CheatStatistics(*this);
  StartButton = MakeButton(this, "btn_Start", 70, 469, 72, 25);
  StartButton->OnLeftUp = [this] { ToggleRunning(); };
  DefaultButton = MakeButton(this, "btn_Default", 211, 469, 72, 25);
  DefaultButton->OnLeftUp = [this] { LoadDefaults(); };
  CloseButton = MakeButton(this, "btn_close", 140, 506, 72, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  SmallCloseButton = MakeButton(this, "btn_close_s", kWidth - 25, 15, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  SelectTab(0);
}

TCL_Cheat::~TCL_Cheat() = default;

void TCL_Cheat::Say(const char* Utf8, int Ms) const {
  if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5(Utf8), Ms);
}

void TCL_Cheat::Show() {
  if (!Player || !Player->QuestDone(kQuest)) return Say("尚未完成任務：製作rur", 1500);
  TSe_Form::Show();
  Run(CheatHooks.ClearButtonAttention);
}

void TCL_Cheat::SelectTab(int32_t Index) {
  if (Index < 0 || Index > 4) return;
  SelectedTab = Index;
  for (size_t i = 0; i < Tabs.size(); ++i) Tabs[i]->Latched = int32_t(i) == Index;
  for (TSe_GrBasic* page : {static_cast<TSe_GrBasic*>(SafePage), static_cast<TSe_GrBasic*>(FightPage),
                            static_cast<TSe_GrBasic*>(FixPage), static_cast<TSe_GrBasic*>(VipPage),
                            static_cast<TSe_GrBasic*>(StatisticsPage)})
    page->Hide();
  TSe_GrBasic* pages[5] = {SafePage, FightPage, FixPage, VipPage, StatisticsPage};
  pages[Index]->Show();
}

bool TCL_Cheat::RefusedScene(uint16_t Scene) {
  return Scene == 54801 || (Scene >= 54851 && Scene <= 54872) || Scene == 54881;
}

bool TCL_Cheat::PlayableFightKind(uint8_t Kind) {
  return Kind == 0 || Kind == 1 || Kind == 3 || Kind == 12 || Kind == 14;
}

void TCL_Cheat::ShowStartPicture() {
  StartButton->SetupPicture(Running ? "btn_Stop" : "btn_Start", 70, 469, 72, 25, false);
}

void TCL_Cheat::SendSettings() {
  Run(CheatHooks.SendSettings, Running != 0, Settings.ServerBlock());
}

void TCL_Cheat::ToggleRunning() {
  if (!Running && FightField && !PlayableFightKind(FightField->FightKind))
    return Say("活動內不能使用rur", 1200);
  if (Player && RefusedScene(Player->SceneNumber)) return Say("此場景不能使用rur", 1200);
  EnableVipRefill(true);
  Running = Running ? 0 : 1;
  FightPage->SetAnchorPoint(0, 0);
  ShowStartPicture();
  if (Running) {
    SendSettings();
  } else {
    Run(CheatHooks.SendStopped);
  }
  if (Running) {
    Say("請注意!rur運行中，請勿執行其他全螢幕遊戲或程式。避免造成rur運作不正常。", 2500);
    if (Player) StatisticsPage->ExpBaseline = Player->GetAttr(36, 0);
    const uint8_t state = PlayerFightState();
    if (state != 0 && state != 4) {
      AutoAct();
    } else if (state == 0) {
      FightPage->ReplaceBrokenWeapon();
    }
  }
  SaveSettings();
}

std::string TCL_Cheat::SettingsPath(bool ForWrite) const {
  const std::string folder = Ask(CheatHooks.PlayerFolder, std::string());
  const std::string root = Ask(CheatHooks.ProgramFolder, std::string());
  if (folder.empty() || root.empty()) return {};
  const std::string path = folder + "\\Cheat.Dat";
  const auto native =
      ForWrite ? platform::ResolveForWrite(root, path) : platform::ResolveExisting(root, path);
  return native ? *native : std::string();
}

void TCL_Cheat::SaveSettings() {
  const std::string path = SettingsPath(true);
  if (path.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  if (!platform::WriteFileAtomically(path, Settings.FileBytes(Running)))
    Memo1.Add("The auto-play settings could not be written");
  platform::InvalidatePathCache(Ask(CheatHooks.ProgramFolder, std::string()));
}

void TCL_Cheat::DeleteSettingsFile() {
  Run(CheatHooks.DeleteSettingsFile);
  platform::InvalidatePathCache(Ask(CheatHooks.ProgramFolder, std::string()));
}

void TCL_Cheat::RefreshPages() {
  SafePage->LoadToControls();
  FightPage->LoadToControls();
  FixPage->LoadToControls();
  VipPage->LoadToControls();
}

void TCL_Cheat::LoadDefaults() {
  Settings.SetDefaults();
  EnableVipRefill(true);
  SaveSettings();
  RefreshPages();
}

void TCL_Cheat::EnableVipRefill(bool OnlyWithPassCard) {
  // The card's date is the auto-play VIP time (23/135), not the VIP privilege days.
  if (OnlyWithPassCard && (!Player || Player->VipUntil == 0)) return;
  Settings.Vip(0) = 1;
  Settings.Vip(1) = 1;
  VipPage->LoadToControls();
  if (Running) SendSettings();
}

void TCL_Cheat::LoadSettings() {
  Settings.Bytes.fill(0);
  StatisticsPage->ClearLog();
  RefreshPages();
  const std::string path = SettingsPath(false);
  const platform::FileContents file =
      path.empty() ? platform::FileContents{} : platform::ReadWholeFile(path, 4096);
  if (!file.Ok()) {
    LoadDefaults();
    if (Running) ToggleRunning();
    return;
  }
  uint8_t fileRunning = 0;
  if (Settings.Read(file.Text(), fileRunning) == TCheatSettings::ReadResult::Unreadable) {
    LoadDefaults();
    DeleteSettingsFile();
    fileRunning = 0;
  }
  RefreshPages();
  if (fileRunning) {
    Running = 0;
    ToggleRunning();
  } else {
    if (Running) ToggleRunning();
    SendSettings();
  }
}

void TCL_Cheat::Reset() {
  if (Running) ToggleRunning();
  DeleteSettingsFile();
  LoadDefaults();
}

void TCL_Cheat::AutoAct() {
  if (!Running) return;
  if (FightField && !PlayableFightKind(FightField->FightKind)) {
    Say("活動內不能使用rur", 1200);
    ToggleRunning();
    return;
  }
  const uint8_t state = PlayerFightState();
  if (state == 0 || state == 4 || !FightField) return;
  for (int i = 0; i < 21; ++i) {
    const int acting = FightField->ActingIndex;
    if (acting < 0 || acting >= TFightField::kSlots || !FightField->Fighters[size_t(acting)]) return;
    if (FightField->Fighter(acting).WaitingForRound) return;
    if (!SafePage->Decide()) FightPage->DecideAction();
    if (FightField->ActingIndex == acting) return;  // nothing was chosen: the player chooses
  }
}

void TCL_Cheat::AfterFight() {
  if (!Running) return;
  FightPage->ReplaceBrokenWeapon();
  FightPage->UseExpBooster();
  FixPage->RepairAll();
}

void TCL_Cheat::MapTick() {
  if (!Running || PlayerFightState() != 0) return;
  FightPage->WanderStep();
  StatisticsPage->TrimLog();
}

bool TCL_Cheat::UseTownScroll() {
  if (!Player) return false;
  for (uint8_t slot = 1; slot <= 25; ++slot) {
    const auto& thing = Player->BagItems[slot];
    if (thing.ItemId() != 20001 || thing.Count() == 0) continue;
    Run(CheatHooks.UseItem, slot);
    return true;
  }
  return false;
}

std::string TCL_Cheat::FormatLogTime(double DateTime) {
  return rtl::FormatDateTime("ampm h:nn:ss", DateTime);
}

void TCL_Cheat::LogLine(const std::string& Text) {
  StatisticsPage->Log->AppendLine(FormatLogTime(Ask(CheatHooks.ServerNow, 0.0)) + " " + Text);
}

void TCL_Cheat::LogEvent(uint8_t Kind, const std::string& Name, const std::string& Text, int32_t Count) {
  const std::string time = FormatLogTime(Ask(CheatHooks.ServerNow, 0.0));
  std::string line;
  switch (Kind) {
    case 1:
      line = rtl::Format(B5("%s 使用道具 %s %d 個"), time, Name, Count);
      break;
    case 2:
      line = rtl::Format(B5("%s 使用道具 %s 修理 %s"), time, Name, Text);
      break;
    case 3:
      line = rtl::Format(B5("%s 自動更換 %s"), time, Name);
      break;
    case 4:
      line = rtl::Format(B5("%s 使用血庫(%s):%d"), time, Name, Count);
      break;
    default:
      return;
  }
  StatisticsPage->Log->AppendLine(line);
}

void TCL_Cheat::StopWithReason(uint8_t Reason) {
  const char payload[3] = {65, 0, char(Reason)};
  OnServerStop(std::string_view(payload, 3));
}

void TCL_Cheat::OnServerStop(std::string_view Payload) {
  if (Payload.size() < 3) return Memo1.Add("65/1: short payload dropped");
  const uint8_t reason = uint8_t(Payload[2]);
  // The name takes no more bytes than the payload holds.
  std::string killer;
  if (Payload.size() > 3) killer = std::string(Payload.substr(4, uint8_t(Payload[3])));
  Run(CheatHooks.SendStopped);
  Running = 0;
  SaveSettings();
  ShowStartPicture();
  static constexpr const char* kLines[10] = {nullptr,
                                             "%s 玩家被 %s 打死 回城",
                                             "%s 武將被 %s 打死 回城",
                                             "%s Hp補品耗盡, 使用神行卷軸",
                                             "%s Sp補品耗盡, 使用神行卷軸",
                                             "%s 修裝道具用盡, 使用神行卷軸",
                                             "%s 系統錯誤，停止rur",
                                             "%s 回城停止rur",
                                             "%s 禁止使用rur",
                                             "%s 時間用盡，rur停止"};
  if (reason >= 1 && reason <= 9) {
    const std::string time = FormatLogTime(platform::Now());
    const std::string& pattern = B5(kLines[reason]);
    StatisticsPage->Log->AppendLine(reason <= 2 ? rtl::Format(pattern, time, killer)
                                                : rtl::Format(pattern, time));
    if (reason == 8 && WidgetHooks.ShowShortMessage)
      WidgetHooks.ShowShortMessage(rtl::Format(pattern, std::string()), 1200);
  }
  if (Ask(CheatHooks.FirstOptionOn, false)) Run(CheatHooks.SwitchOffFirstOption);
}

void TCL_Cheat::OnUseReport(std::string_view Payload) {
  if (Payload.size() < 3) return Memo1.Add("65/3: short payload dropped");
  const uint8_t kind = uint8_t(Payload[2]);
  if (kind == 1) {
    if (Payload.size() < 6) return Memo1.Add("65/3: short payload dropped");
    const uint16_t id = uint16_t(uint8_t(Payload[3]) | uint8_t(Payload[4]) << 8);
    LogEvent(1, FItem ? FItem->GetName(id) : std::string(), "", uint8_t(Payload[5]));
  } else if (kind == 4) {
    if (Payload.size() < 8) return Memo1.Add("65/3: short payload dropped");
    const uint8_t which = uint8_t(Payload[3]);
    if (which != 25 && which != 26) return;
    uint32_t amount = 0;
    for (size_t i = 0; i < 4; ++i) amount |= uint32_t(uint8_t(Payload[4 + i])) << (8 * i);
    LogEvent(4, which == 25 ? "Hp" : "Sp", "", int32_t(amount));
  }
}

void TCL_Cheat::OnTimeLeft(std::string_view Payload) {
  if (Payload.size() < 6) return Memo1.Add("65/4: short payload dropped");
  uint32_t minutes = 0;
  for (size_t i = 0; i < 4; ++i) minutes |= uint32_t(uint8_t(Payload[2 + i])) << (8 * i);
  RemainMinutes = minutes;
  RemainSince = minutes ? platform::GetTickCount() : 0;
}

int64_t TCL_Cheat::HoursLeft() const {
  if (RemainMinutes == 0) return 0;
  const int64_t passed = RemainSince ? int64_t(uint32_t(platform::GetTickCount() - RemainSince) / 60000) : 0;
  return std::max<int64_t>(int64_t(RemainMinutes) - passed, 0) / 60;
}
