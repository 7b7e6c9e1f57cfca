/*
 * Connects the game master and test tools to the rest of the client. WireGmTools binds the reply
 * handlers to the connection's routes and fills the hooks through which other modules reach these
 * windows. The builders create each window once into its owning global, and FreeGmForms empties
 * those globals again. The hooks test the window globals on every call, so wiring, building and
 * freeing need no fixed order among themselves.
 */
#include "shell/GmToolsWiring.h"

#include <memory>
#include <string_view>
#include <utility>

#include "characters/CharacterSeams.h"
#include "fight/FightField.h"
#include "fight/FightManage.h"
#include "fight/FightSeams.h"
#include "gmtools/AC_GMForm.h"
#include "gmtools/AC_Question.h"
#include "gmtools/DZ_FightMenu.h"
#include "gmtools/FightForm1.h"
#include "gmtools/DZ_DebugMenu.h"
#include "gmtools/GmForm.h"
#include "gmtools/GmReplies.h"
#include "gmtools/GmSeams.h"
#include "gmtools/GmTools.h"
#include "map/EventSeams.h"
#include "map/MapSeams.h"
#include "net/Dispatcher.h"
#include "net/FConnect.h"
#include "shell/JK_sound_vol_Form.h"
#include "shell/ResetToLogin.h"
#include "shell/SharedUtils.h"
#include "shell/ft_Agree.h"
#include "social/SocialSeams.h"
#include "widgets/LH_CheckBox.h"
#include "widgets/Se_UIHandler.h"

namespace {

// Fills an empty slot and otherwise hands back the instance already there, so building twice
// yields the same window and pointers given out earlier stay good.
template <class T>
T& Make(std::unique_ptr<T>& Slot) {
  if (!Slot) Slot = std::make_unique<T>();
  return *Slot;
}

void RegisterReplies(TDispatcher& r) {
  // The first member is the key given to Register, "inline 16/24" included, so these strings are
  // not free text to tidy up.
  const std::pair<const char*, void (*)(std::string_view)> replies[] = {
      {"RevGmMuteNotice", RevGmMuteNotice},     {"RevGmPlayerPos", RevGmPlayerPos},
      {"RevGmPlayerRecord", RevGmPlayerRecord}, {"RevGmNameQuery", RevGmNameQuery},
      {"RevGmActionResult", RevGmActionResult}, {"RevGmMuteList", RevGmMuteList},
      {"RevGmLockList", RevGmLockList},         {"RevGmBanTimeList", RevGmBanTimeList},
      {"RevGmNameList", RevGmNameList},         {"RevGmSysNotice", RevGmSysNotice},
      {"RevGmPlayerLine", RevGmPlayerLine},     {"RevGmIpList", RevGmIpList},
      {"RevGmPlayerName", RevGmPlayerName},     {"inline 16/24", RevGmSpeakTooFast},
      {"RevGmBoardLine", RevGmBoardLine},       {"RevGmSerialList", RevGmSerialList},
      {"RevGmCommandResult", RevGmCommandResult}, {"RevGmPlayerEquip", RevGmPlayerEquip},
      {"RevGmMapInfo", RevGmMapInfo},           {"RevGmServerCount", RevGmServerCount},
      {"RevGmRelayChat", RevGmRelayChat},       {"RevGmRelayAll", RevGmRelayAll},
  };
  // The handler is copied into the lambda because the array is local and gone when a message
  // arrives.
  for (const auto& [name, handler] : replies)
    r.Register(name, [h = handler](const TRouteCall& call) { h(call.Text); });
  // A second route into the name list: its text is handled exactly as that of RevGmNameList.
  r.Register("RevGmSearch2", [](const TRouteCall& call) { RevGmNameList(call.Text); });
  // 16/16, 16/17 and 16/19 are answered with nothing.
  for (const char* name : {"RevGmNothing", "RevGmNothing2", "RevGmNothing3"}) r.Register(name, [](const TRouteCall&) {});
}

void WireSeams(TFConnect& Connect) {
  gm_seams::ShellHooks.FeatureAllowed = [](int32_t id, uint8_t feature) { return GmFeatureAllowed(id, feature); };
  // The map's hook is looked up per call, so it may be set or replaced after this wiring; while it
  // is empty the text is dropped.
  gm_seams::ShellHooks.ShowMessage = [](const std::string& text) {
    if (map_seams::Shell.ShowMessage) map_seams::Shell.ShowMessage(text);
  };
  gm_seams::ShellHooks.ToggleAgreement = [] {
    if (ft_Agree) ft_Agree->ToggleVisible();
  };
  gm_seams::ShellHooks.ToggleSoundVolume = [] {
    if (JK_sound_vol_Form) JK_sound_vol_Form->ToggleVisible();
  };
  // The target depends on what the window is sending at that moment, so Sending must be set before
  // the message is put together. Without the window the target is 0.
  Connect.Sources.GmTargetId = [] { return AC_GMForm ? AC_GMForm->TargetOf(AC_GMForm->Sending) : 0; };
  Connect.Sources.GmText = [] { return GmForm ? GmForm->CommandText() : std::string(); };
  auto& o = character_seams::OtherHooks;
  o.GmAskClickedPlayer = [] {
    if (AC_GMForm) AC_GMForm->AskClicked();
  };
  o.GmMuteClickedPlayer = [] {
    if (AC_GMForm) AC_GMForm->MuteClicked();
  };
  o.GmUnmuteClickedPlayer = [] {
    if (AC_GMForm) AC_GMForm->UnmuteClicked();
  };
  // Without the window this answers false, the same as an unticked box.
  social_seams::NeighbourHooks.GmShoutsShown = [] { return GmForm && GmForm->CheckBox2->Checked; };
  // The developer colour bars and the trigger-range overlay belong to developer panels this client
  // never shows: the map keeps its own colour and draws no overlay.
  fight_seams::Hud.HideTestConsole = [] {
    // The element type is spelled out as the common base, so menus of different classes fit in one
    // list; those not built are null and skipped.
    for (TSe_Form* list : std::initializer_list<TSe_Form*>{CY_PoseListMenu.get(), CY_ActionListMenu.get(),
                                                           CY_SkillListMenu.get()})
      if (list) list->Hide();
  };
  fight_seams::Hud.HideTestMenus = [] {
    if (CY_FightPlayerMenu) CY_FightPlayerMenu->Hide();
    if (CY_FightEnemyMenu) CY_FightEnemyMenu->Hide();
  };
  gm_seams::FightHooks.PlaySkillTest = [](int32_t fighter, int32_t target, int32_t id) {
    if (FightManage) FightManage->PlaySkillTest(fighter, target, id);
  };
  gm_seams::FightHooks.StartEffect = [](int32_t fighter, uint8_t kind) {
    // The fighter number is checked before it is used as a slot: 0 to kSlots - 1 pass, while -1 or
    // kSlots itself ends here without an effect.
    if (!FightField || fighter < 0 || fighter >= TFightField::kSlots) return;
    TFightHum& f = FightField->Fighter(fighter);
    // Kinds 2 to 7 each start one effect; any other, such as 1 or 8, does nothing.
    switch (kind) {
      case 2:
        return f.StepShake(true);
      case 3:
        return f.StepAfterimage(true);
      case 4:
        return f.StepSoul(true);
      case 5:
        return f.StepSplit(true, 0, 0);
      case 6:
        return f.StepDodge(true);
      case 7:
        return f.StepFly(true);
      default:
        return;
    }
  };
  // The chosen test fighter goes back to 0 with the reset to login, so a choice from one session
  // does not carry into the next.
  HandleResetStep(TResetStep::GmToolCounter, "CurrentTestFighter", [] { CurrentTestFighter = 0; });
  map_seams::Shell.DeveloperColour = [] { return uint32_t{0}; };
  event_engine_seams::Shell.DeveloperOverlay = [] { return false; };
}

}  // namespace

void WireGmTools(TFConnect& Connect) {
  RegisterReplies(Connect.Routes());
  WireSeams(Connect);
}

// Makes two windows in one row and returns nullptr, so the table registers neither. GmForm is
// added to the interface handler here instead, and AC_GMForm is only created.
TSe_Component* BuildGmForms(TForm1&) {
  Make(AC_GMForm);
  if (!GmForm) {
    GmForm = std::make_unique<TGmForm>();
    // Done only on creation, so a repeated call does not add the window twice. The handler must
    // therefore exist by the first call: a later one finds GmForm built and skips this step.
    if (Se_UIHandler) Se_UIHandler->AddWindow(GmForm.get());
  }
  return nullptr;
}

// Like the builders below, returns the address of the window for the table to register, while the
// global remains the owner.
TSe_Component* BuildQuestion(TForm1&) {
  return &Make(AC_Question);
}

TSe_Component* BuildFightForm1(TForm1&) {
  return &Make(FightForm1);
}

TSe_Component* BuildPoseListMenu(TForm1&) {
  return &Make(CY_PoseListMenu);
}

TSe_Component* BuildActionListMenu(TForm1&) {
  return &Make(CY_ActionListMenu);
}

TSe_Component* BuildFightPlayerMenu(TForm1&) {
  return &Make(CY_FightPlayerMenu);
}

TSe_Component* BuildFightEnemyMenu(TForm1&) {
  return &Make(CY_FightEnemyMenu);
}

TSe_Component* BuildSkillListMenu(TForm1&) {
  return &Make(CY_SkillListMenu);
}

TSe_Component* BuildSoundListMenu(TForm1&) {
  return &Make(CY_SoundListMenu);
}

TSe_Component* BuildGoldForm(TForm1&) {
  return &Make(GoldForm);
}

TSe_Component* BuildGmMissionForm(TForm1&) {
  return &Make(MissionForm);
}

TSe_Component* BuildDebugGetItem(TForm1&) {
  return &Make(CY_DebugGetItem);
}

TSe_Component* BuildThingMenu(TForm1&) {
  return &Make(CY_ThingMenu);
}

TSe_Component* BuildDebugMenu(TForm1&) {
  return &Make(DZ_DebugMenu);
}

// Windows go in the reverse of the builders' order within each group, the two game master windows
// last. Resetting an empty slot is harmless, so windows that were never built need no test.
// Pointers the builders returned are dead afterwards; the hooks stay set but find empty globals,
// and a later build creates new windows.
void FreeGmForms() {
  CY_SoundListMenu.reset();
  CY_SkillListMenu.reset();
  CY_FightEnemyMenu.reset();
  CY_FightPlayerMenu.reset();
  CY_ActionListMenu.reset();
  CY_PoseListMenu.reset();
  FightForm1.reset();
  AC_Question.reset();
  DZ_DebugMenu.reset();
  CY_ThingMenu.reset();
  CY_DebugGetItem.reset();
  MissionForm.reset();
  GoldForm.reset();
  GmForm.reset();
  AC_GMForm.reset();
}

// Has no effect until the table has built the menu.
void ToggleDeveloperMenu() {
  if (DZ_DebugMenu) DZ_DebugMenu->ToggleVisible();
}
