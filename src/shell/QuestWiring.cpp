/*
 * Connects the local player object to the network dispatcher and to the hook slots that windows
 * and input code call. Routes are registered by name and run later, when their message arrives;
 * the player handlers look up the global Player at that moment, so a message without a player does
 * nothing to it. The hooks carry requests the other way: widgets ask for quest state, the timed
 * action or the quiz without knowing the player class, and get a neutral answer when there is
 * none. FCtrl has to exist before WireQuests runs, because the world-entry hook is stored inside
 * it.
 */
#include "shell/QuestWiring.h"

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/PlayerSeams.h"
#include "characters/QuestSeams.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "shell/FCtrl.h"
#include "shell/MainInputHooks.h"
#include "shell/TimeManage.h"
#include "skills/LH_NpcStrengthenForm.h"
#include "trade/SM_MallForm.h"
#include "widgets/ItemHooks.h"
#include "widgets/LH_TimeBar.h"
#include "widgets/PeripheryHooks.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace cs = character_seams;
namespace qs = quest_seams;

namespace {

// Payload fields (byte 0 is the sub-code).
uint8_t Byte(const TRouteCall& call, size_t at) {
  return TPayloadCodec::ByteAt(call.Text, at);
}
uint16_t Word(const TRouteCall& call, size_t at) {
  return TPayloadCodec::U16At(call.Text, at);
}
// The start is capped at the payload's size because substr throws when it lies past the end. An
// empty payload with at = 1 gives an empty view instead of an exception.
std::string_view From(const TRouteCall& call, size_t at) {
  return call.Text.substr(std::min(at, call.Text.size()));
}

// A handler of the local player that takes the payload.
void OnPlayer(TDispatcher& routes, const char* name, void (TPlayer::*op)(std::string_view)) {
  // The lambda keeps the member pointer by value and reads Player when the message comes, so the
  // route still works after the reset has replaced the player object. The whole payload is passed
  // on, sub-code included, unlike the routes that use From(call, 1).
  routes.Register(name, [op](const TRouteCall& call) {
    if (Player) (Player.get()->*op)(call.Text);
  });
}

void WireQuestRoutes(TDispatcher& routes) {
  // 24/1 and 24/5 run the player's step first, then the prompts that fall due.
  routes.Register("inline 24/1", [&routes](const TRouteCall& call) {
    // Bytes 1 and 2 form the 16-bit first argument and byte 3 the second; the routes for 24/2 and
    // 24/5 read the same layout.
    if (Player) Player->AddQuestCount(Word(call, 1), Byte(call, 3));
    // This stands outside the player test, so the prompts are asked for even without a player. It
    // reaches them by route name and hands over the same call, payload included.
    routes.Call("TLH_Prompt.ShowDuePrompts", call);
  });
  routes.Register("inline 24/2", [](const TRouteCall& call) {
    if (Player) Player->SubQuestCount(Word(call, 1), Byte(call, 3));
  });
  // The payload is not read. The text goes through the hook that WireMessageBox fills, so it is
  // subject to the loading test there, and 2000 is its time in milliseconds.
  routes.Register("inline 24/3",
                  [](const TRouteCall&) { cs::Call(cs::HudHooks.MessageBox, B5("任務容量已滿.."), 2000u); });
  routes.Register("inline 24/4", [](const TRouteCall& call) {
    if (Player) Player->RemoveQuest(Word(call, 1));
  });
  routes.Register("inline 24/5", [&routes](const TRouteCall& call) {
    if (Player) Player->SetQuestDone(Word(call, 1), Byte(call, 3));
    routes.Call("TLH_Prompt.ShowDuePrompts", call);
  });
  routes.Register("TPlayer.SetQuestTimes", [](const TRouteCall& call) {
    // From drops the sub-code, so the player's method starts at the first data byte; the next two
    // routes do the same.
    if (Player) Player->SetQuestTimes(From(call, 1));
  });
  routes.Register("TPlayer.LoadQuestTimers", [](const TRouteCall& call) {
    if (Player) Player->LoadQuestTimers(From(call, 1));
  });
  routes.Register("TPlayer.ClearQuestTime", [](const TRouteCall& call) {
    if (Player) Player->ClearQuestTime(From(call, 1));
  });
  // 24/10's row carries the name the mission notices give 24/12, so 24/12 keeps its row name.
  OnPlayer(routes, "TPlayer.RevKillCount", &TPlayer::RevQuestCounters);
  OnPlayer(routes, "TPlayer.RevQuestState", &TPlayer::RevQuestState);
  OnPlayer(routes, "TPlayer.RevQuestClosed", &TPlayer::RevQuestClosed);
  OnPlayer(routes, "TPlayer.RevDailyCounts", &TPlayer::RevDailyCounts);
  OnPlayer(routes, "TPlayer.RevDailyCount", &TPlayer::RevDailyCount);
  routes.Register("TPlayer.RevDailyCountsReset", [](const TRouteCall&) {
    if (Player) Player->RevDailyCountsReset();
  });
  OnPlayer(routes, "TPlayer.RevQuizQuestion", &TPlayer::RevQuizQuestion);
  OnPlayer(routes, "TPlayer.RevQuizVerdict", &TPlayer::RevQuizVerdict);
}

void WireActionRoutes(TDispatcher& routes) {
  // This one also passes the full payload, so RevTimedAction45 sees the sub-code at index 0.
  routes.Register("inline 45/4", [](const TRouteCall& call) {
    if (Player) Player->RevTimedAction45(call.Text);
  });
  OnPlayer(routes, "TPlayer.RevActionStart", &TPlayer::RevActionStart);
  routes.Register("TPlayer.EndTimedAction", [](const TRouteCall&) {
    if (Player) Player->EndTimedAction();
  });
  OnPlayer(routes, "TPlayer.RevActionNotice", &TPlayer::RevActionNotice);
  OnPlayer(routes, "TPlayer.RevBuffSlots", &TPlayer::RevBuffSlots);
  OnPlayer(routes, "TPlayer.RevBuffEnded", &TPlayer::RevBuffEnded);
  // After the quest list of 24/6.
  routes.Register("THuman.CheckNewbiePrompt", [](const TRouteCall&) {
    if (Player) Player->ShowProfessionTip();
  });
}

void WireSkillRoutes(TDispatcher& routes) {
  OnPlayer(routes, "TPlayer.RaiseGeneralCarryLimit", &TPlayer::RaiseGeneralCarryLimit);
  OnPlayer(routes, "TPlayer.RevLifeSkills", &TPlayer::RevLifeSkills);
  OnPlayer(routes, "TPlayer.RevLifeSkillLearnt", &TPlayer::RevLifeSkillLearnt);
  OnPlayer(routes, "TPlayer.RevRecipeByte", &TPlayer::RevRecipeByte);
  OnPlayer(routes, "TPlayer.RevLifeSkillForgotten", &TPlayer::RevLifeSkillForgotten);
  // The receiver here is the character manager, so the test is on HumManage and not on Player.
  routes.Register("THumManage.RevSkillLimit", [](const TRouteCall& call) {
    if (HumManage) HumManage->RevSkillLimit(call.Text);
  });
  // After the army information of 39/2.
  routes.Register("TPlayer.RecalcBonusAttrs", [](const TRouteCall&) {
    if (Player) Player->RecalcBonusAttrs();
  });
}

void WireActionSeams() {
  TimeBarHooks.EndTimedUse = [] {
    if (Player) Player->FinishDigging();
  };
  // Any non-zero ActionOn counts as an action in progress; without a player the answer is false.
  MainInputHooks.PlayerActionInProgress = [] { return Player && Player->ActionOn != 0; };
  MainInputHooks.AskStopAction = [] {
    if (Player) Player->AskStopAction();
  };
  player_seams::FrameHooks.ShowPendingQuiz = [] {
    if (Player) Player->ShowPendingQuiz();
  };
  cs::RecordHooks.RecalcBonusAttrs = [] {
    if (Player) Player->RecalcBonusAttrs();
  };
}

void WireQuestSeams(TFConnect& connect) {
  // Slot 0 means that the mission was not found, so QuestSlots[0] is not read here. The result -1
  // keeps "not held" apart from a held mission at step 0.
  PeripheryHooks.QuestSlotSteps = [](uint16_t mission) -> int32_t {
    const int slot = Player ? Player->FindQuestSlot(mission) : 0;
    return slot ? TPlayer::QuestStep(Player->QuestSlots[size_t(slot)]) : -1;
  };
  PeripheryHooks.QuestDone = [](uint16_t mission) { return Player && Player->QuestDone(mission) != 0; };
  // The range is tested before the cast to 16 bits. Without it 65537 would shrink to 1 and find
  // the slot of another mission; now it gives 0, the same as not found.
  ItemHooks.FindQuestSlot = [](int quest) {
    return Player && quest > 0 && quest <= 65535 ? Player->FindQuestSlot(uint16_t(quest)) : 0;
  };
  // Until the time manager exists the local clock seam stands in, so callers get a time in either
  // case.
  qs::ActionHooks.ServerNow = [] { return TimeManage ? TimeManage->ServerNow() : cs::Now(); };
  // The controller and its hook are both tested, since calling an empty std::function throws. With
  // either absent the line counts as not switching.
  qs::ActionHooks.LineSwitchBusy = [] {
    return FCtrl && FCtrl->Hooks.LineSwitching && FCtrl->Hooks.LineSwitching();
  };
  // The hook holds connect by reference, so the connection object must outlive its use.
  qs::ActionHooks.SetCurrentEmote = [&connect](uint8_t emote) { connect.State.Hud.EmoteNumber = emote; };
  qs::ActionHooks.QuizSelect = [](int32_t index) {
    if (Player) Player->QuizAnswer(index);
  };
  qs::ActionHooks.QuizClose = [] {
    if (Player) Player->QuizClosed();
  };
  // The connection pulls this value when it needs it, so it reads the quiz choice as it is then;
  // without a player it is 0.
  connect.Sources.PlayerStoredByte = [] { return Player ? Player->QuizChoice : uint8_t{0}; };
  // The hook lives in the controller object, so nothing is stored when FCtrl is null, and a
  // controller created later would need this wiring again.
  if (FCtrl)
    FCtrl->Hooks.FinishWorldEntry = [] {
      cs::Call(cs::HudHooks.RefreshOwnPortraits);  // the status panel's head picture
      // A grant of the last session does not open the mall without asking the server again.
      if (SM_MallForm) SM_MallForm->OpenGranted = false;
      if (Player) Player->SendEnterGameNotice();
      // A reset to the login hides the window without its Hide: the general it kept would make
      // its button do nothing for that general.
      if (LH_NpcStrengthenForm) LH_NpcStrengthenForm->ResetForm();
    };
}

void WireMessageBox() {
  // A text that arrives during loading or before the box exists is dropped, not queued.
  // LoadingActive is atomic, so it can be read while another thread changes it.
  cs::HudHooks.MessageBox = [](const std::string& text, uint32_t ms) {
    if (LoadingActive.load(std::memory_order_acquire) || !NoticeBox) return;
    NoticeBox->ShowText(text, static_cast<int32_t>(ms), false, false);
  };
}

}  // namespace

// The six steps store handlers and do not use one another's results, so their order among
// themselves is free.
void WireQuests(TFConnect& connect) {
  WireQuestRoutes(connect.Routes());
  WireActionRoutes(connect.Routes());
  WireSkillRoutes(connect.Routes());
  WireActionSeams();
  WireQuestSeams(connect);
  WireMessageBox();
}
