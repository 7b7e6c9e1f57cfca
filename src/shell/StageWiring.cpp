/*
 * Owns the stage window, feeds it the current station from the network, and answers lookups of
 * station names by quest and of the window by kind. The handlers test the global pointer when they
 * run, so they may be wired before the window is built.
 */
#include "shell/StageWiring.h"

#include "characters/QuestSeams.h"
#include "map/CC_StageForm.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "tables/FStage.h"
#include "widgets/WindowKinds.h"

TSe_Component* BuildStageForm(TForm1&) {
  if (!CC_StageForm) CC_StageForm = std::make_unique<TCC_StageForm>();
  return CC_StageForm.get();
}

void FreeStageForm() {
  CC_StageForm.reset();
}

void WireStages(TFConnect& connect) {
  TDispatcher& routes = connect.Routes();
  routes.Register("TCC_StageForm.SetCurrentStation", [](const TRouteCall& call) {
    // Texts under three bytes are dropped before the 16-bit station is read.
    if (CC_StageForm && call.Text.size() >= 3)
      CC_StageForm->SetCurrentStation(TPayloadCodec::U16At(call.Text, 1));
  });
  routes.Register("inline 23/140", [](const TRouteCall&) {
    if (CC_StageForm) CC_StageForm->Show();
  });
  quest_seams::WindowHooks.RelayStationName = [](uint16_t quest) {
    // Record 0 stands for both a missing table and an unknown quest, so FStage is not touched on
    // the next line in either case and the name comes back empty.
    const uint32_t record = FStage ? FStage->FindByQuest(quest) : 0;
    return record ? FStage->StationName(record) : std::string();
  };
  WindowKinds().Register("TCC_StageForm", [] { return static_cast<TSe_GrBasic*>(CC_StageForm.get()); });
}
