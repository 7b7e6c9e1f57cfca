/*
 * Builds six small windows into global owning pointers and connects them to the rest of the client
 * through hook objects and message routes. A Build function creates its window when the global is
 * still empty and hands back a plain pointer, while ownership stays with the global. The callbacks
 * look the window up again when they run, so one that fires before the build or after
 * FreeMiniGameForms does nothing or reports a neutral value. Callbacks that send keep a reference
 * to the connection, which must therefore outlive them.
 */
#include "shell/MiniGameFormsWiring.h"

#include <memory>

#include "characters/NoticeSeams.h"
#include "characters/Player.h"
#include "characters/PlayerSeams.h"
#include "characters/PurseSeams.h"
#include "hud/CY_MoneyMenu.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_TeamForm.h"
#include "map/EventManage.h"
#include "minigames/CL_ChangeBirthplace.h"
#include "minigames/CL_ChangeName.h"
#include "minigames/CL_FNpcExtExpForm.h"
#include "minigames/CL_FightList.h"
#include "minigames/CL_Gather.h"
#include "minigames/CL_PopHotSkillMenu.h"
#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "platform/Clock.h"
#include "shell/FCtrl.h"
#include "shell/ReplyWiring.h"
#include "shell/SharedUtils.h"
#include "skills/SkillSeams.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/WidgetHooks.h"
#include "widgets/WindowKinds.h"

TSe_Component* BuildPopHotSkillMenu(TForm1&) {
  if (!CL_PopHotSkillMenu) CL_PopHotSkillMenu = std::make_unique<TCL_PopHotSkillMenu>();
  return CL_PopHotSkillMenu.get();
}

TSe_Component* BuildChangeName(TForm1&) {
  if (!CL_ChangeName) CL_ChangeName = std::make_unique<TCL_ChangeName>();
  // The getter reads the global on each lookup instead of keeping a pointer from this moment, so
  // it yields null once the window has been reset.
  WindowKinds().Register("TCL_ChangeName", [] { return static_cast<TSe_GrBasic*>(CL_ChangeName.get()); });
  return CL_ChangeName.get();
}

TSe_Component* BuildChangeBirthplace(TForm1&) {
  if (!CL_ChangeBirthplace) CL_ChangeBirthplace = std::make_unique<TCL_ChangeBirthplace>();
  return CL_ChangeBirthplace.get();
}

TSe_Component* BuildFightList(TForm1&) {
  if (!CL_FightList) CL_FightList = std::make_unique<TCL_FightList>();
  return CL_FightList.get();
}

TSe_Component* BuildGather(TForm1&) {
  if (!CL_Gather) CL_Gather = std::make_unique<TCL_Gather>();
  // A scene change closes it with the scene's other windows.
  WindowKinds().Register("TCL_Gather", [] { return static_cast<TSe_GrBasic*>(CL_Gather.get()); });
  return CL_Gather.get();
}

TSe_Component* BuildFNpcExtExpForm(TForm1&) {
  if (!CL_FNpcExtExpForm) CL_FNpcExtExpForm = std::make_unique<TCL_FNpcExtExpForm>();
  return CL_FNpcExtExpForm.get();
}

// Windows go in the reverse order of their builders. The two registered kinds are withdrawn before
// their windows are destroyed, so a lookup by name no longer finds them from then on.
void FreeMiniGameForms() {
  CL_FNpcExtExpForm.reset();
  WindowKinds().Unregister("TCL_Gather");
  CL_Gather.reset();
  CL_FightList.reset();
  CL_ChangeBirthplace.reset();
  WindowKinds().Unregister("TCL_ChangeName");
  CL_ChangeName.reset();
  CL_PopHotSkillMenu.reset();
}

namespace {

void WireGather(TFConnect& connect) {
  TGatherHooks& h = GatherHooks;
  h.ProgramFolder = [] { return ProgramFolder(); };
  // Only a folder strictly inside "User\" holds the settings.
  h.PlayerFolder = [] {
    // Without a controller, or with a path that fails the check, the caller gets an empty string
    // and not a doubtful path.
    return FCtrl && IsPlayerFolderPath(FCtrl->UserFolder) ? FCtrl->UserFolder : std::string();
  };
  h.EventBusy = [] { return EventManage && EventManage->EventRunning; };
  // Asks the money hub's hook at call time, so the hub may be wired later than this; until then
  // the answer is false.
  h.MagicBeanInUse = [] { return MoneyMenuHooks.MagicBeanInUse && MoneyMenuHooks.MagicBeanInUse(); };
  h.RisingNotice = [](const std::string& text) {
    if (MsgFlash) MsgFlash->AddMessage(text, 16, 0, 0xFFFFFF);
  };
  h.Send = [&connect](uint8_t family, uint8_t sub) { connect.SedMsg(family, sub); };
  h.Ticks = [] { return platform::GetTickCount(); };
  player_seams::LifeHooks.StopGather = [] {
    if (CL_Gather) CL_Gather->StopGather();
  };
  player_seams::LifeHooks.ResetGatherOnEntry = [] {
    if (CL_Gather) CL_Gather->ResetOnEnter();
  };
  auto& routes = connect.Routes();
  routes.Register("TCL_Gather.StopGather", [](const TRouteCall&) {
    if (CL_Gather) CL_Gather->StopGather();
  });
  // Turns a member function that takes the message text into a route. The handler is captured by
  // value because it must outlast this call; the reference to routes is used just while
  // registering.
  const auto bind = [&routes](const char* name, void (TCL_Gather::*handler)(std::string_view)) {
    routes.Register(name, [handler](const TRouteCall& call) {
      if (CL_Gather) (CL_Gather.get()->*handler)(call.Text);
    });
  };
  bind("TCL_Gather.GatherStarted", &TCL_Gather::GatherStarted);
  bind("TCL_Gather.OthersStarted", &TCL_Gather::OthersStarted);
  bind("TCL_Gather.OthersStopped", &TCL_Gather::OthersStopped);
  // Resume takes no text, so this route is registered directly and does not go through bind.
  routes.Register("TCL_Gather.StartAuto", [](const TRouteCall&) {
    if (CL_Gather) CL_Gather->Resume();
  });
}

void WireKillCounts(TFConnect& connect) {
  TExtExpHooks& h = ExtExpHooks;
  h.InFight = [] { return Player && Player->InFight != 0; };
  h.MessageBox = [](const std::string& text, int32_t ms) {
    if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(text, ms);
  };
  h.RisingNotice = [](const std::string& text) {
    if (MsgFlash) MsgFlash->AddMessage(text, 16, 0, 0xFFFFFF);
  };
  h.Send = [&connect](uint8_t family, uint8_t sub) { connect.SedMsg(family, sub); };
  purse_seams::BagHooks.ShowGeneralExp = [](uint32_t team, bool withReserve, uint32_t reserve) {
    if (CL_FNpcExtExpForm) CL_FNpcExtExpForm->SetAmounts(team, withReserve, reserve);
  };
  // True means the window was open and this call closed it; a missing or already hidden window
  // gives false, so the caller can tell whether anything happened.
  TeamFormHooks.HideFosterWindow = [] {
    if (!CL_FNpcExtExpForm || !CL_FNpcExtExpForm->Visible) return false;
    CL_FNpcExtExpForm->Hide();
    return true;
  };
  connect.Routes().Register("inline 15/28", [](const TRouteCall&) {
    if (CL_FNpcExtExpForm) CL_FNpcExtExpForm->Show();
  });
}

}  // namespace

void WireMiniGameForms(TFConnect& connect) {
  WireGather(connect);
  WireKillCounts(connect);
  // The button that was pressed is passed on, so the pop-up knows which skill button it was
  // toggled for.
  SkillBookHooks.TogglePopHotSkillMenu = [](TSM_SkillBtn& button) {
    if (CL_PopHotSkillMenu) CL_PopHotSkillMenu->Toggle(button);
  };
  SysTemBarHooks.ToggleFightList = [] {
    if (!CL_FightList) return;
    if (CL_FightList->Visible)
      CL_FightList->Hide();
    else
      CL_FightList->Show();
  };
  reply_seams::MiniGames.ShowRenameWindow = [] {
    if (CL_ChangeName) CL_ChangeName->Show();
  };
  character_seams::NoticeHooks.HideRenameWindow = [] {
    if (CL_ChangeName) CL_ChangeName->Hide();
  };
  // Read when the request asks for it, so it gives the name held by the window at that moment, or
  // an empty string without a window.
  connect.Sources.NewName = [] { return CL_ChangeName ? CL_ChangeName->NewName : std::string(); };
}
