/*
 * Connects the army manager and the army window to the server, the other windows and the game
 * session. Messages go by route name to the manager, which holds the army data; hooks then let
 * chat, mail, quests, sieges and the status panel read that data without knowing the manager.
 * WireArmy installs routes and hooks, and BuildArmyForm adds those that need the window and gives
 * the manager a plain pointer to it. The callbacks check their globals when they run, so a missing
 * object yields a neutral answer or no action. FreeArmyForm must cut the manager's pointer before
 * the window goes.
 */
#include "shell/ArmyWiring.h"

#include <memory>

#include "army/ArmySeams.h"
#include "army/CY_Organ.h"
#include "army/Ensign.h"
#include "army/MR_ExponentForm.h"
#include "army/MR_Form.h"
#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/PromptSeams.h"
#include "characters/SiegeSeams.h"
#include "hud/ChatSeams.h"
#include "map/EventManage.h"
#include "map/se_MapFrame.h"
#include "missions/SM_OnLineTip.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_InputBar.h"
#include "hud/Se_MainStatus.h"
#include "net/Dispatcher.h"
#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "render/FigureServices.h"
#include "runtime/Big5Text.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/FuncsManage.h"
#include "shell/MainInputHooks.h"
#include "shell/ReplyWiring.h"
#include "shell/ResetToLogin.h"
#include "shell/SharedUtils.h"
#include "shell/TimeManage.h"
#include "social/LH_WriteMail.h"
#include "social/SocialSeams.h"
#include "widgets/ItemHooks.h"
#include "widgets/WidgetHooks.h"

namespace {

namespace as = army_seams;
namespace cs = character_seams;
using M = TCY_OrganManage;

// Registers a manager method that takes the message text. The method pointer is stored by value
// and the manager is looked up for each message, so a message that arrives without a manager is
// dropped.
template <class F>
void On(TDispatcher& routes, const char* name, F handler) {
  routes.Register(name, [handler](const TRouteCall& call) {
    if (CY_OrganManage) (CY_OrganManage.get()->*handler)(call.Text);
  });
}

void RegisterMessages(TDispatcher& r) {
  // Handlers that take just the text belong in this table; those with numbers, no arguments or
  // extra steps are registered one by one below.
  const std::pair<const char*, void (M::*)(std::string_view)> payloads[] = {
      {"TCY_OrganManage.ReceiveFoundResult", &M::ReceiveFoundResult},
      {"TCY_OrganManage.ReceiveArmyInfo", &M::ReceiveArmyInfo},
      {"TCY_OrganManage.ReceiveInvitation", &M::ReceiveInvitation},
      {"TCY_OrganManage.ReceiveInviteResult", &M::ReceiveInviteResult},
      {"TCY_OrganManage.ReceiveLeaveResult", &M::ReceiveLeaveResult},
      {"TCY_OrganManage.ReceiveArmyTags", &M::ReceiveArmyTags},
      {"TCY_OrganManage.ReceiveDissolveResult", &M::ReceiveDissolveResult},
      {"TCY_OrganManage.ReceiveDissolveDate", &M::ReceiveDissolveDate},
      {"TCY_OrganManage.ReceiveViceOffer", &M::ReceiveViceOffer},
      {"TCY_OrganManage.ReceiveLeaderOffer", &M::ReceiveLeaderOffer},
      {"TCY_OrganManage.ReceiveLeaderOfferAnswer", &M::ReceiveLeaderOfferAnswer},
      {"TCY_OrganManage.ReceiveArmyRename", &M::ReceiveArmyRename},
      {"TCY_OrganManage.ReceiveNewMember", &M::ReceiveNewMember},
      {"TCY_OrganManage.ReceiveRecommendation", &M::ReceiveRecommendation},
      {"TCY_OrganManage.ReceiveCamp", &M::ReceiveCamp},
      {"TCY_OrganManage.ReceiveActionResult", &M::ReceiveActionResult},
      {"TCY_OrganManage.ReceiveResources", &M::ReceiveResources},
      {"TCY_OrganManage.ReceiveDonateResult", &M::ReceiveDonateResult},
      {"TCY_OrganManage.ReceiveContribution", &M::ReceiveContribution},
      {"TCY_OrganManage.ReceiveCommandDuty", &M::ReceiveCommandDuty},
      {"TCY_OrganManage.ReceiveSpareValue", &M::ReceiveSpareValue},
      {"TCY_OrganManage.ReceiveBankWeapon", &M::ReceiveBankWeapon},
      {"TCY_OrganManage.ReceiveProductionState", &M::ReceiveProductionState},
      {"TCY_OrganManage.ReceiveProductionWork", &M::ReceiveProductionWork},
      {"TCY_OrganManage.ReceiveFacilityLevel", &M::ReceiveFacilityLevel},
      {"TCY_OrganManage.ReceivePolicy", &M::ReceivePolicy},
      {"TCY_OrganManage.ReceiveAttribute", &M::ReceiveAttribute},
      {"TCY_OrganManage.ReceiveBuildProgress", &M::ReceiveBuildProgress},
      {"TCY_OrganManage.ReceiveBoardPost", &M::ReceiveBoardPost},
      {"TCY_OrganManage.ReceiveBoardDelete", &M::ReceiveBoardDelete},
      {"TCY_OrganManage.ReceiveScale", &M::ReceiveScale},
      {"TCY_OrganManage.ReceiveSkillLevel", &M::ReceiveSkillLevel},
      {"TCY_OrganManage.ReceiveResearch", &M::ReceiveResearch},
      {"TCY_OrganManage.ReceiveRelations", &M::ReceiveRelations},
      {"TCY_OrganManage.ReceiveWarDeclaration", &M::ReceiveWarDeclaration},
      {"TCY_OrganManage.ReceiveTroops", &M::ReceiveTroops},
      {"TCY_OrganManage.ReceiveWeapons", &M::ReceiveWeapons},
      {"TCY_OrganManage.ReceiveSiegeReward", &M::ReceiveSiegeReward},
      {"TCY_OrganManage.ReceiveAllianceQuestion", &M::ReceiveAllianceQuestion},
      {"TCY_OrganManage.ReceiveAllianceAnswer", &M::ReceiveAllianceAnswer},
      {"TCY_OrganManage.ReceiveArmyList", &M::ReceiveArmyList},
      {"TCY_OrganManage.ReceiveArmyLeftAlliance", &M::ReceiveArmyLeftAlliance},
      {"TCY_OrganManage.ReceiveAllianceSwitch", &M::ReceiveAllianceSwitch},
      {"TCY_OrganManage.ReceiveOwnEnsign", &M::ReceiveOwnEnsign},
      {"TCY_OrganManage.ReceiveEnsignIndex", &M::ReceiveEnsignIndex},
      {"TCY_OrganManage.ReceiveEnsigns", &M::ReceiveEnsigns},
      {"TCY_OrganManage.ReceiveForcedEnsign", &M::ReceiveForcedEnsign},
  };
  for (const auto& [name, handler] : payloads) On(r, name, handler);
  // The id comes from the values the dispatcher already parsed, not from the text, and is narrowed
  // to 32 bits.
  r.Register("TCY_OrganManage.ReceiveViceAppointed", [](const TRouteCall& call) {
    if (CY_OrganManage) CY_OrganManage->ReceiveViceAppointed(int32_t(call.Values[0]));
  });
  r.Register("TCY_OrganManage.ReceiveViceDismissed", [](const TRouteCall& call) {
    if (CY_OrganManage) CY_OrganManage->ReceiveViceDismissed(int32_t(call.Values[0]));
  });
  r.Register("TCY_OrganManage.ReceiveCharterCleared", [](const TRouteCall&) {
    if (CY_OrganManage) CY_OrganManage->ReceiveCharterCleared();
  });
  r.Register("TCY_OrganManage.ReceiveBoardClear", [](const TRouteCall&) {
    if (CY_OrganManage) CY_OrganManage->ReceiveBoardClear();
  });
  // 39/14 carries an id and does nothing; the army record's page refresh is its own step 4.
  r.Register("TCY_OrganManage.RevNothing", [](const TRouteCall&) {});
  // Empty on purpose: the name has a handler, and the refresh is done elsewhere.
  r.Register("TSe_ArmyForm.Refresh", [](const TRouteCall&) {});
  r.Register("inline 39/5", [](const TRouteCall&) {
    if (WidgetHooks.PlayEffect) WidgetHooks.PlayEffect("sound\\wa0021.ogg");
  });
  r.Register("inline 39/6", [](const TRouteCall& call) {
    // The text needs five bytes: the first is skipped and the next four hold the member's id. A
    // shorter message is ignored.
    if (call.Text.size() < 5 || !CY_OrganManage) return;
    int32_t id = 0;
    // The lowest byte comes first: bytes 57, 48, 0, 0 give 57 + 48 * 256 = 12345. The cast to
    // uint8_t keeps a byte above 127 from being sign-extended and filling the higher bits, and the
    // shift is done unsigned.
    for (int i = 0; i < 4; ++i) id |= int32_t(uint32_t(uint8_t(call.Text[size_t(1 + i)])) << (8 * i));
    CY_OrganManage->RemoveMember(id);
    // When the removed member is the player himself, the donation window has no army to serve and
    // is hidden.
    if (Player && id == Player->Id) as::Run(as::WindowHooks.HideDonation);
  });
  r.Register("inline 39/20", [](const TRouteCall&) { ShowNotice(B5("組織信箱已滿!!"), 1200); });
  r.Register("inline 43/3", [](const TRouteCall& call) {
    if (!CY_OrganManage) return;
    // The manager handles the break first, because the channel test below reads the alliance id it
    // leaves behind.
    CY_OrganManage->ReceiveAllianceBreak(call.Text);
    // Out of the alliance, the chat input leaves the alliance channel.
    if (CY_OrganManage->OwnOrgData.AllianceId == 0 && Se_InputBar && Se_InputBar->CurrentChannel == 7)
      Se_InputBar->SelectChannel(2);
  });
  // This refusal and the siege refusal are static calls, so they are shown even without a manager.
  r.Register("inline 43/6", [](const TRouteCall& call) { TCY_OrganManage::ShowAllianceRefusal(call.Text); });
  r.Register("inline 39/29", [](const TRouteCall& call) { TCY_OrganManage::ShowSiegeRefusal(call.Text); });
}

void WireShell() {
  // As with the other hooks here, a missing object gives a neutral value, in this case time 0.0.
  as::ShellHooks.ServerNow = [] { return TimeManage ? TimeManage->ServerNow() : 0.0; };
  as::ShellHooks.ProgramFolder = [] { return ProgramFolder(); };
  // Only a folder strictly inside "User\" holds the player's emblem samples.
  as::ShellHooks.PlayerFolder = [] {
    // An empty result tells the caller there is no usable player folder, either because FCtrl is
    // missing or because its path fails the test.
    return FCtrl && IsPlayerFolderPath(FCtrl->UserFolder) ? FCtrl->UserFolder : std::string();
  };
  as::WindowHooks.SystemHelpLines = [] {
    // The lines are returned as a copy, so the caller can keep them after the tip object is gone.
    return SM_OnLineTip ? SM_OnLineTip->File(TSM_OnLineTip::kSystemC).Lines : std::vector<std::string>();
  };
  as::ShellHooks.ServerNumber = [] { return FCtrl ? int32_t{FCtrl->ServerNumber} : 0; };
  cs::PlayerHooks.DrawArmyEmblem = [](int32_t index, int32_t x, int32_t y) {
    // Null when there is no manager or no emblem for the index; nothing is drawn then.
    const rEnsign* e = CY_OrganManage ? CY_OrganManage->EnsignAt(index) : nullptr;
    const rSurface16* b = figure_services::BackBuffer;
    // The vertical position goes in before the horizontal one, the reverse of the hook's own
    // parameters.
    if (e && b) DrawEnsignToBuffer(b->Width, b->Height, e->Pixels, y, x, b->Pitch, b->Pixels);
  };
  as::ShellHooks.MarkArmyButton = [](bool on) {
    // Slot 5 of the system bar's attention marks belongs to the army button.
    if (SM_SysTemBar) SM_SysTemBar->Attention[5] = on ? 1 : 0;
  };
  social_seams::NeighbourHooks.MemberNameOf = [](int32_t id) {
    // An empty name also covers the case where the manager is not there.
    return CY_OrganManage ? CY_OrganManage->MemberNameOf(id) : std::string();
  };
  social_seams::NeighbourHooks.OwnArmyDuty = [] {
    return CY_OrganManage ? CY_OrganManage->OwnDuty : uint8_t{0};
  };
  social_seams::NeighbourHooks.OwnArmyName = [] {
    return CY_OrganManage ? CY_OrganManage->ArmyName : std::string();
  };
  // The quest prompts' army facts and the scene change's ally test.
  cs::PromptHooks.ArmyStatus = [] { return CY_OrganManage ? CY_OrganManage->OwnOrgData.Rank : uint8_t{0}; };
  cs::PromptHooks.MembersInMyArmy = [] { return CY_OrganManage ? CY_OrganManage->PartyArmyMates() : 0; };
  // Without a manager both tests about all members answer false, so a prompt cannot take a missing
  // army for a full match.
  cs::PromptHooks.AllMembersInSomeArmy = [] { return CY_OrganManage && CY_OrganManage->PartyAllInArmies(); };
  cs::PromptHooks.AllMembersInMyArmy = [] { return CY_OrganManage && CY_OrganManage->PartyAllSameArmy(); };
  reply_seams::Army.IsAllyLeader = [](int32_t id) {
    // Id 0 is refused before the search, since an army whose LeaderId is 0 would otherwise match
    // it.
    if (!CY_OrganManage || id == 0) return false;
    for (const TSe_OrgData& a : CY_OrganManage->Armies)
      if (a.LeaderId == id) return true;
    return false;
  };
  // The siege engines' army rank and contribution.
  cs::SiegeHooks.ArmyRank = [] { return CY_OrganManage ? CY_OrganManage->OwnDuty : uint8_t{0}; };
  cs::SiegeHooks.ArmyContribution = [] {
    // Both objects are needed: the player gives the id, the manager the contribution. If one is
    // missing the answer is 0.
    return CY_OrganManage && Player ? CY_OrganManage->MemberContribution(Player->Id) : 0;
  };
  // The chat's army channel and the status panel's invitation entry.
  chat_seams::ArmyHooks.HasArmy = [] { return Player && Player->ArmyLeaderId != 0; };
  // Army and camp are read from the player, not from the manager, so the chat gets an answer
  // without the manager.
  chat_seams::ArmyHooks.HasCamp = [] { return Player && Player->CityCamp != 0; };
  MainStatusHooks.ArmyPosition = [] { return CY_OrganManage ? CY_OrganManage->OwnDuty : uint8_t{0}; };
  as::WindowHooks.WriteMailTo = [](const std::string& name) {
    // Without the mail window the request is dropped.
    if (LH_WriteMail) LH_WriteMail->WriteTo(name);
  };
  as::WindowHooks.WriteArmyMail = [] {
    if (LH_WriteMail) LH_WriteMail->WriteToArmy();
  };
  cs::OtherHooks.ArmyClickedPlayer = [] {
    // The cursor hook may be unset and then counts as mode 0. A click invites the player in cursor
    // mode 18 and is ignored here in the others.
    const uint8_t mode = cs::HudHooks.CursorMode ? cs::HudHooks.CursorMode() : 0;
    if (CY_OrganManage && mode == 18) CY_OrganManage->InviteClickedPlayer();
  };
  // Switch 3 counts as off until the function switches exist.
  MainInputHooks.ArmySwitchOn = [] { return FuncsManage && FuncsManage->Flag(3) != 0; };
  as::ShellHooks.SetupMouse = [](uint8_t mode) {
    // The mode number is passed on unchanged to the main form.
    if (Form1) Form1->SetupMouse(mode);
  };
  // 39/88's side byte: 1 while the player fights as an ally, which is helping to defend.
  as::ShellHooks.AllyDefender = [] { return Player && Player->BattleSide == 1; };
  as::ShellHooks.TeamState = [] { return Player ? Player->PartyRole : uint8_t{0}; };
  as::ShellHooks.GuardNpcClick = [] {
    if (EventManage) EventManage->GuardClick();
  };
  HandleResetStep(TResetStep::ArmyLeaveSteps, "TCY_OrganManage", [] {
    if (CY_OrganManage) {
      // The order matters: the emblems are written to their file while they are still in memory,
      // then cleared, and the remaining army data is reset last. Clearing first would leave
      // nothing to save.
      CY_OrganManage->SaveEnsignFile();
      CY_OrganManage->ClearEnsigns();
      CY_OrganManage->Reset();
    }
  });
  HandleResetStep(TResetStep::ArmyWindow, "TMR_ArmyForm", [] {
    // The window has a reset step of its own, apart from the manager's data.
    if (MR_ArmyForm) MR_ArmyForm->ResetWindow();
  });
}

// Shows or hides according to the current visibility; without the window a press of the system
// bar's button has no effect.
void ToggleArmyWindow() {
  if (!MR_ArmyForm) return;
  if (MR_ArmyForm->Visible)
    MR_ArmyForm->Hide();
  else
    MR_ArmyForm->Show();
}

}  // namespace

void WireArmy(TFConnect& connect) {
  // Registering a route runs no handler, so neither call depends on the other's result.
  RegisterMessages(connect.Routes());
  WireShell();
}

TSe_Component* BuildArmyForm(TForm1&) {
  if (!MR_ArmyForm) MR_ArmyForm = std::make_unique<TMR_ArmyForm>();
  // The manager must exist before this call to learn of the window. It does not own the window;
  // the global does, and FreeArmyForm clears this pointer.
  if (CY_OrganManage) CY_OrganManage->Window = MR_ArmyForm.get();
  cs::OtherHooks.ShowArmyWindow = [] {
    if (MR_ArmyForm) MR_ArmyForm->Show();
  };
  MainInputHooks.ShowArmyTab1 = [] {
    if (!MR_ArmyForm) return;
    MR_ArmyForm->Show();
    // Visibility is tested again after Show, so the tab changes just when the window really
    // opened.
    if (MR_ArmyForm->Visible) MR_ArmyForm->SelectTab(1);
  };
  SysTemBarHooks.ToggleArmy = ToggleArmyWindow;
  as::WindowHooks.ShowTerritory = [] {
    if (!se_MapFrame) return;
    if (!se_MapFrame->Visible) se_MapFrame->Show();
    // The world map is toggled when it is not yet shown; an unconditional toggle would close a map
    // that is already open.
    if (!se_MapFrame->WorldMapShown) se_MapFrame->ToggleWorldMap();
  };
  // On entering the world, after the game windows (the chat log among them) are up.
  if (FCtrl) {
    // The earlier callback is taken out and called from the new one, so steps others added are
    // kept. FCtrl must exist by now, or the army notices are not hooked in. Build the window once
    // per FCtrl, because each call wraps the hook again and the notices would run once per layer.
    auto previous = std::move(FCtrl->Hooks.ShowGameWindows);
    FCtrl->Hooks.ShowGameWindows = [previous] {
      if (previous) previous();
      // Tested after the earlier callback, which therefore runs with or without an army manager.
      if (!CY_OrganManage) return;
      CY_OrganManage->ShowDissolveWarning();
      CY_OrganManage->MarkDeclarationNotice();
    };
  }
  return MR_ArmyForm.get();
}

TSe_Component* BuildExponentForm(TForm1&) {
  if (!MR_ExponentForm) MR_ExponentForm = std::make_unique<TMR_ExponentForm>();
  return MR_ExponentForm.get();
}

void FreeArmyForm() {
  // Cleared before the window is destroyed, so the manager is not left with a pointer to freed
  // memory.
  if (CY_OrganManage) CY_OrganManage->Window = nullptr;
  // The hooks set in BuildArmyForm stay installed; they find this pointer empty and do nothing.
  MR_ArmyForm.reset();
  MR_ExponentForm.reset();
}
