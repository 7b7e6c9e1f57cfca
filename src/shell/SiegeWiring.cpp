/*
 * Connects the figure registry HumManage to the network routes, the mouse and the message windows
 * by filling in shared hook tables. Server messages arrive through the dispatcher and go to a
 * HumManage method; clicks arrive through the world and main input hooks; questions, notices and
 * city requests go out through SiegeHooks. The handlers look up HumManage, Player and the windows
 * at the moment they run, so wiring may come before those objects exist, and a call that finds its
 * object missing does nothing.
 */
#include "shell/SiegeWiring.h"

#include <tuple>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "characters/SiegeSeams.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "shell/MainInputHooks.h"
#include "social/TalkMsgForm.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/MsgBoxHooks.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace cs = character_seams;

namespace {

// A box once the loading thread has built it and handed it over.
TSe_TalkMsgFormPlus* Ready(const std::unique_ptr<TSe_TalkMsgFormPlus>& box) {
  // The flag is tested before the pointer is touched, because the loading thread may still be
  // writing it. The acquire load makes that thread's writes visible once it has cleared the flag
  // with release order.
  if (LoadingActive.load(std::memory_order_acquire)) return nullptr;
  return box.get();
}

// Gathers what the dialog box needs to present a figure as the speaker.
TSpeaker SpeakerOf(const THuman& f) {
  TSpeaker s;
  s.Id = f.Id;
  // The two player kinds are passed on unchanged; engines and other figures are all presented as
  // kind 3.
  s.Kind = f.Kind == kKindLocalPlayer || f.Kind == kKindPlayer ? f.Kind : uint8_t{3};
  // An engine shows its EngineName. If the cast fails despite the kind, the ordinary name is used.
  const auto* engine = f.Kind == kKindEngine ? dynamic_cast<const TGarNpc*>(&f) : nullptr;
  s.Name = engine ? engine->EngineName : f.Name;
  s.NpcPicture = f.NpcNo;
  std::tie(s.FrameWidth, s.FrameHeight) = BodyFrameSize(f.BodySet, f.BodyId, kSpeakerRow);
  return s;
}

// Every payload handler of the registry by its route name.
void RegisterMessages(TDispatcher& routes) {
  using Handler = void (THumManage::*)(std::string_view);
  // The text is the key the dispatcher matches, so it need not equal the method's name:
  // RevForeignFigures leads to RevForeignNpcs.
  const std::pair<const char*, Handler> handlers[] = {
      {"THumManage.RevEngines", &THumManage::RevEngines},
      {"THumManage.RevTakeSeats", &THumManage::RevTakeSeats},
      {"THumManage.RevLeaveSeats", &THumManage::RevLeaveSeats},
      {"THumManage.RevEngineStates", &THumManage::RevEngineStates},
      {"THumManage.RevEngineAttr", &THumManage::RevEngineAttr},
      {"THumManage.RevForeignFigures", &THumManage::RevForeignNpcs},
      {"THumManage.RevForeignNpcMove", &THumManage::RevForeignNpcMove},
      {"THumManage.RevForeignNpcGone", &THumManage::RevForeignNpcGone},
      {"THumManage.RevOrganPosts", &THumManage::RevOrganPosts},
      {"THumManage.PlaceCampEngines", &THumManage::PlaceCampEngines},
      {"THumManage.OnCampBattleNotice", &THumManage::OnCampBattleNotice},
      {"THumManage.SetCampSides", &THumManage::SetCampSides},
  };
  // The method pointer is copied into each closure, since the table is gone when the first message
  // arrives.
  for (const auto& [name, handler] : handlers)
    routes.Register(name, [handler = handler](const TRouteCall& call) {
      // Checked per message; one that arrives without a registry is dropped.
      if (HumManage) (HumManage.get()->*handler)(call.Text);
    });
  routes.Register("THumManage.FreeGarNpcs", [](const TRouteCall&) {
    if (HumManage) HumManage->FreeGarNpcs();
  });
  // The city whose war the player takes part in; its clicks on engines and posts wait for it.
  routes.Register("inline 41/12", [](const TRouteCall& call) {
    // The city is the second byte of the payload; a shorter payload sets 0.
    if (Player) Player->WarCityNo = call.Text.size() >= 2 ? static_cast<uint8_t>(call.Text[1]) : uint8_t{0};
  });
  routes.Register("inline 41/14", [](const TRouteCall&) {
    if (Player) Player->SecondCityWarMark = 0;
  });
}

// The clicks on an engine, each acting only in its own cursor mode and war.
void ClickEngineSlot() {
  if (!HumManage) return;
  THumManage& h = *HumManage;
  // All steps run in this order for a single click, with no early exit, so a new step must itself
  // check that the click is meant for it. The list needs methods of one and the same signature.
  for (auto step : {&THumManage::ClickEngine, &THumManage::JoinEngineFightAt, &THumManage::WatchEngineFightAt,
                    &THumManage::AttackEngineAt, &THumManage::ClickGarrisonPost, &THumManage::ClickOrganPost,
                    &THumManage::ClickCampPost, &THumManage::WatchClickedEngineFight,
                    &THumManage::ClickedEngineInFight, &THumManage::AttackClickedEngine})
    (h.*step)();
}

}  // namespace

// The connection is captured by reference in SendCityRequest, so it must outlive the hooks.
void WireSiege(TFConnect& connect) {
  RegisterMessages(connect.Routes());
  cs::WorldHooks.ClickEngine = ClickEngineSlot;
  cs::WorldHooks.ClickForeignNpc = [] {
    if (!HumManage) return;
    // Watching is tried before joining, and both are called on each click.
    HumManage->WatchForeignNpcFightAt();
    HumManage->JoinForeignNpcFightAt();
  };
  cs::SceneHooks.Seat = [](THuman& figure) { figure.DrawSeated(); };
  MainInputHooks.RightClickHovered = [] {
    if (HumManage) HumManage->RightClickHovered();
  };
  auto& s = cs::SiegeHooks;
  s.Ask = [](const THuman* speaker, const std::string& text, std::function<void()> ok,
             std::function<void()> cancel) {
    TSe_TalkMsgFormPlus* box = Ready(DialogBox);
    // While loading runs the question is dropped, and neither ok nor cancel is called.
    if (!box) return;
    if (speaker) {
      const TSpeaker who = SpeakerOf(*speaker);
      box->SetSpeaker(&who, false, false);
    } else {
      // Set explicitly, because the same box serves questions with and without a speaker.
      box->SetSpeaker(nullptr, false, false);
    }
    box->ShowConfirm(text, false, std::move(ok), std::move(cancel), false);
  };
  s.RisingNotice = [](const std::string& text) {
    if (MsgFlash) MsgFlash->AddMessage(text, 16, 0xFFFFFF, 0);
  };
  s.ChatNotice = [](const std::string& text) {
    if (TalkMsgForm) TalkMsgForm->AddChatLine(0, text, 0);
  };
  s.SendCityRequest = [&connect](uint8_t sub, uint8_t slot) {
    // SedMsg receives just the two message numbers, so the slot has to be in State before the
    // call.
    connect.State.Army.CityPick = slot;
    connect.SedMsg(41, sub);
  };
}
