#include "shell/WorldWiring.h"

#include <filesystem>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/PlayerSeams.h"
#include "login/Se_IDPassored.h"
#include "login/Se_SelectServer.h"
#include "map/Map.h"
#include "map/se_MapFrame.h"
#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "platform/Paths.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "shell/ChatInputWiring.h"
#include "shell/ChatLogWiring.h"
#include "shell/ConfigManage.h"
#include "shell/FCtrl.h"
#include "shell/GameLink.h"
#include "shell/MainInputHooks.h"
#include "shell/OptionsWiring.h"
#include "shell/ResetToLogin.h"
#include "shell/SharedUtils.h"
#include "shell/TimeManage.h"
#include "shell/UserFolder.h"
#include "tables/FItem.h"
#include "tables/FSceneSet.h"

namespace cs = character_seams;

namespace {

// The message with its family byte first, as the player's readers count offsets.
std::string WithFamily(uint8_t family, std::string_view text) {
  std::string message;
  message.reserve(text.size() + 1);
  message.push_back(static_cast<char>(family));
  message.append(text);
  return message;
}

TPlayers* PlayerInSlot(int slot) {
  if (!HumManage || slot < 1 || slot > THumManage::kPlayers) return nullptr;
  return HumManage->Players[size_t(slot)].get();
}

// What a scene change asks of the figures: the scene-ready flag waits for the next 5/4, the kept
// scene name keeps its number (so the name stays), a city-war guest is one no more, and the
// army-battle flag follows the new scene. The city number has no field: its readers ask the city
// table for the scene.
void WireSceneFigures() {
  auto& c = reply_seams::Characters;
  c.ClearSceneReady = [] {
    if (HumManage) HumManage->SceneReady = false;
  };
  c.KeepSceneNumber = [](uint16_t scene) {
    if (HumManage) HumManage->SceneMapNo = scene;
  };
  c.ClearSceneFlags = [] {
    if (Player) Player->CityWarOut = 0;
  };
  c.SetCityOfScene = [](int, bool warScene) {
    if (Player) Player->ArmyBattleScene = warScene ? 1 : 0;
  };
}

void WireCharacters() {
  auto& c = reply_seams::Characters;
  c.SetLocalPlayerId = [](int32_t id) {
    if (Player) Player->SetId(id);
  };
  c.PartyState = [] { return Player ? Player->PartyRole : uint8_t{0}; };
  c.PartyListsMember = [](int32_t id) {
    if (!Player) return false;
    for (int i = 1; i <= Player->TeamMemberCount && i <= 4; ++i)
      if (Player->TeamMembers[size_t(i)].first == id) return true;
    return false;
  };
  c.PartyLeaderId = [] { return Player ? Player->TeamLeaderId : 0; };
  c.Posing = [] { return Player && Player->Posing; };
  c.EndPose = [] {
    if (Player) Player->EndPose();
  };
  c.FindHumanSlot = [](int32_t id) { return HumManage ? HumManage->FindHumanSlot(id) : 0; };
  c.StartWalk = [](int slot, int x, int y, int row) {
    TPlayers* p = PlayerInSlot(slot);
    if (!p) return;
    p->SetWalkTarget(x, y);
    p->StandRow = static_cast<uint8_t>(row);
    p->PlanPathTo();
    p->TurnToTarget();
  };
  c.ClearLocalPath = [] {
    if (Player) Player->ClearRoute();
  };
  c.ResetSiegeSlots = [] {
    if (HumManage) HumManage->HighestEngineSlot = 0;
  };
  c.PlaceLocal = [](int x, int y) {
    if (!Player) return;
    Player->SetMapPos(x, y);
    Player->CellX = Player->TargetCellX = x / TMap::kCellPixels;
    Player->CellY = Player->TargetCellY = y / TMap::kCellPixels;
    Player->PlaceGeneralsAround(x, y);
  };
  WireSceneFigures();
}

// The chosen server group's folder below "User" for this player; on a refused name the settings
// stay in memory.
void EnterUserFolder() {
  if (!FCtrl || !Player) return;
  std::string group;
  if (Se_SelectServer && Se_SelectServer->GroupIndex >= 0 &&
      size_t(Se_SelectServer->GroupIndex) < Se_SelectServer->Groups.size())
    group = Se_SelectServer->Groups[size_t(Se_SelectServer->GroupIndex)].GroupName;
  std::string why;
  const auto folder = user_folder::Make(ProgramFolder(), group, Player->Name, why);
  FCtrl->UserFolder = folder.value_or(std::string());
  if (!folder) Memo1.Add("player settings kept in memory: " + why);
}

// What the first own record since login sets up: the remembered account and config.ini.
void FirstEntry() {
  // A line lost from here on is a lost world, not a full line.
  if (FCtrl) FCtrl->LoggedIn = 1;
  if (Se_IDPassored) Se_IDPassored->SaveAccount();
  if (ConfigManage) ConfigManage->SaveConfig();
}

void AfterEntry() {
  EnterUserFolder();
  if (Se_SelectServer) Se_SelectServer->SaveChoice();
  if (ConfigManage) ConfigManage->LoadPlayerSettings();
  if (ConfigManage && se_MapFrame) se_MapFrame->LoadScale(ConfigManage->MinimapScale);
  ApplyChatSettings();
  ApplyChatLogSettings();
  ApplyOptionSettings();
}

void SendEntryMessages(TFConnect& connect) {
  PassArgs.assign(1, '\0');
  connect.SedMsg(95, 4);
  connect.SedMsg(20, 6);
}

void WireRecords(TFConnect& connect) {
  auto& r = cs::RecordHooks;
  r.EquipSlot = [](uint16_t id) {
    return FItem && FItem->RecordIndex(id) != 0 ? int32_t{FItem->EquipSlot(id)} : -1;
  };
  r.ItemPicture = [](uint16_t id) { return FItem ? FItem->GetPicture(id) : -1; };
  // The own record ends the login: a connection lost from now on is no longer a full line.
  r.EnterWorld = [] {
    if (!FCtrl) return;
    FCtrl->LoggedIn = 1;
    FCtrl->EnterWorld();
  };
  r.FirstEntry = FirstEntry;
  r.SceneName = [](uint16_t scene) { return FSceneSet ? FSceneSet->GetName(scene) : std::string(); };
  r.AskServerTime = [] {
    if (TimeManage) TimeManage->AskServerTime();
  };
  r.AfterEntry = AfterEntry;
  r.SendEntryMessages = [&connect] { SendEntryMessages(connect); };
  r.ModalMessage = [](const std::string& text) {
    Memo1.Add(text);
    cs::Call(cs::HudHooks.MessageBox, text, 3000u);
  };
  connect.Routes().Register("TPlayer.RevOwnRecord", [](const TRouteCall& call) {
    if (Player) Player->ReadPlayerRecord(WithFamily(3, call.Text));
  });
  connect.Routes().Register("TPlayer.RevOwnState", [](const TRouteCall& call) {
    if (Player) Player->ReadStatsRecord(WithFamily(5, call.Text));
  });
}

// A byte of the payload (byte 0 is the sub-code); 0 past its end.
uint8_t At(std::string_view text, size_t i) {
  return i < text.size() ? static_cast<uint8_t>(text[i]) : 0;
}

// The timed effects of the local player that the server starts.
void WireEffects(TFConnect& connect) {
  auto& routes = connect.Routes();
  routes.Register("TPlayer.RevDoubleExp", [](const TRouteCall&) {
    if (Player) Player->StartGlow();
  });
  routes.Register("TPlayer.RevMagicBean", [](const TRouteCall&) {
    if (Player) Player->StartBean();
  });
  routes.Register("TPlayer.RevDuelOpponent", [](const TRouteCall& call) {
    if (Player) Player->StartEscort1(WithFamily(25, call.Text));
  });
  routes.Register("TPlayer.RevDuelOpponent2", [](const TRouteCall& call) {
    if (Player) Player->StartEscort2(WithFamily(25, call.Text));
  });
  routes.Register("TPlayer.RevPkValue", [](const TRouteCall& call) {
    if (Player) Player->SetArmyDutyValue(WithFamily(38, call.Text));
  });
  routes.Register("inline 11/7", [](const TRouteCall& call) {
    if (Player) Player->AddAutoPill(At(call.Text, 1), At(call.Text, 2));
  });
  routes.Register("inline 11/2", [](const TRouteCall& call) {
    if (Player) Player->RevGeneralComplaint(call.Text);
  });
  routes.Register("inline 11/9", [](const TRouteCall& call) {
    if (Player) Player->RevAutoPotionCount(call.Text);
  });
  routes.Register("inline 23/41", [](const TRouteCall& call) {
    if (Player) Player->HeadMarkOn = At(call.Text, 1) == 1;
  });
  routes.Register("inline 23/65", [](const TRouteCall&) {
    if (Player) Player->RecordFlag = 0;
  });
  routes.Register("inline 41/50", [](const TRouteCall& call) {
    if (Player) Player->StartCountdown(At(call.Text, 1));
  });
  player_seams::FrameHooks.SendBeanEnded = [&connect] { connect.SedMsg(23, 45); };
  player_seams::FrameHooks.LoadNpcLook = [](THuman& figure, uint16_t npcNo) { figure.LoadNpcLook(npcNo); };
}

// The latest data set ships a first figure archive of more than 115,000,000 bytes.
uint8_t LatestFigureArchive(const std::string& folder) {
  const auto path = platform::ResolveExisting(folder, "jma\\001.jma");
  std::error_code ec;
  return path && std::filesystem::file_size(*path, ec) >= 115000001 && !ec ? 1 : 0;
}

}  // namespace

void WireWorld(TFConnect& connect) {
  LatestDataFlag = LatestFigureArchive(ProgramFolder());
  cs::WorldHooks.SendMove = [&connect](uint8_t sub, uint8_t row, int32_t x, int32_t y, int32_t id,
                                       uint16_t level) {
    auto& p = connect.State.Player;
    p.Id = id;
    p.Level = static_cast<uint8_t>(level);
    p.Report = {static_cast<uint16_t>(x), static_cast<uint16_t>(y)};
    p.ReportFacing = row;
    connect.SedMsg(6, sub);
  };
  cs::WorldHooks.ForgetSentMove = [&connect] { connect.State.Player.LastReported.reset(); };
  cs::WorldHooks.WalkToMouse = [] {
    if (Player) Player->WalkToMouse();
  };
  // The world entry starts the trail of remembered positions where the player stands.
  if (FCtrl)
    FCtrl->Hooks.RememberPlayerPositions = [] {
      if (!Player) return;
      for (auto& p : Player->FollowTrail) p = {Player->MapX, Player->MapY};
    };
  // Walking waits for the next world's 5/4.
  HandleResetStep(TResetStep::ClearCharacterReady, "THumManage", [] {
    if (HumManage) HumManage->SceneReady = false;
  });
  // The reset forgets which figure was clicked and which is under the mouse.
  HandleResetStep(TResetStep::ClearPicks, "THumManage", [] {
    if (!HumManage) return;
    HumManage->SetClickPick(-1);
    HumManage->SetHoverPick(-1);
  });
  connect.Routes().Register("TPlayer.SetMoveLock", [](const TRouteCall& call) {
    if (Player) Player->SetMoveLock(static_cast<uint8_t>(call.ValueCount ? call.Values[0] : 1));
  });
  WireCharacters();
  WireRecords(connect);
  WireEffects(connect);
  if (FCtrl && !FCtrl->Hooks.LineSwitching)
    FCtrl->Hooks.LineSwitching = [] { return Player && Player->RelogFlag != 0; };
  if (MainGameLink) {
    MainGameLink->Hooks.LineSwitching = [] { return Player && Player->RelogFlag != 0; };
    MainGameLink->Hooks.ClearLineSwitch = [] {
      if (Player) Player->RelogFlag = 0;
    };
  }
  // A walk by the mouse ends a navigation, unless an event result started it.
  MainInputHooks.WalkToMouse = [] {
    if (!Player) return;
    if (!Player->NavByEvent) Player->StopNavigation();
    Player->WalkToMouse();
  };
}
