/*
 * Connects the award windows to the server routes, the status panel and the reset steps, and
 * creates and frees them with the tables they come with. Callbacks look up the global window each
 * time they run and do nothing when it is absent, so wiring and building may happen in either
 * order.
 */
#include "shell/AwardWiring.h"

#include <memory>

#include "characters/PurseSeams.h"
#include "hud/Se_MainStatus.h"
#include "missions/AwardUI.h"
#include "missions/GC_CountDownForm.h"
#include "missions/JD_SwapItemForm.h"
#include "missions/LoginAwardData.h"
#include "missions/RD_SelectItem.h"
#include "missions/SelectItemForm.h"
#include "net/FConnect.h"
#include "shell/FCtrl.h"
#include "shell/ResetToLogin.h"
#include "shell/SharedUtils.h"
#include "shell/WindowRoutes.h"
#include "social/TalkMsgForm.h"
#include "tables/FSwapItem.h"
#include "tables/FSwapRequire.h"

void WireAwards(TFConnect& Connect) {
  TDispatcher& r = Connect.Routes();
  window_routes::On(r, "TSelectItemForm.HandleResult", SelectItemForm, &TSelectItemForm::HandleResult);
  window_routes::On(r, "TAwardUI.RevAward", AwardUI, &TAwardUI::RevAward);
  window_routes::On(r, "TGC_CountDownForm.Receive", GC_CountDownForm, &TGC_CountDownForm::Receive);
  MainStatusHooks.ToggleAward = [] {
    if (AwardUI) AwardUI->ToggleVisible();
  };
  // Mode 8 of the counters: the open window shows itself again with the new values.
  purse_seams::AchievementHooks.ReshowAward = [] {
    if (AwardUI && AwardUI->Visible) AwardUI->Show();
  };
  r.Register("TJD_SwapItemForm.ShowKind", [](const TRouteCall& call) {
    // The message must carry at least one value; only its low byte is used as the kind, so 258
    // would arrive as 2.
    if (JD_SwapItemForm && call.ValueCount >= 1) JD_SwapItemForm->ShowKind(uint8_t(call.Values[0]));
  });
  HandleResetStep(TResetStep::ActivityWindows, "TGC_CountDownForm", [] {
    if (GC_CountDownForm) GC_CountDownForm->Reset();
  });
}

// Each table is tested on its own and loaded only when it is created here, so a repeated call
// keeps the tables already in memory.
void CreateSwapTables(const std::string& ProgramFolder) {
  if (!FSwapItem) {
    FSwapItem = std::make_unique<TFSwapItem>();
    FSwapItem->LoadDataFile(ProgramFolder);
  }
  if (!FSwapRequire) {
    FSwapRequire = std::make_unique<TFSwapRequire>();
    FSwapRequire->LoadDataFile(ProgramFolder);
  }
}

void FreeSwapTables() {
  FSwapRequire.reset();
  FSwapItem.reset();
}

TSe_Component* BuildSwapItemForm(TForm1&) {
  return window_routes::Make(JD_SwapItemForm);
}

TSe_Component* BuildSelectItemForm(TForm1&) {
  // The data is loaded before the window is made, and only the first time; later calls reuse it.
  if (!RD_SelectItem) {
    RD_SelectItem = std::make_unique<TRD_SelectItem>();
    RD_SelectItem->LoadDataFile(ProgramFolder());
  }
  return window_routes::Make(SelectItemForm);
}

TSe_Component* BuildAwardUI(TForm1&) {
  if (!LoginAwardData) {
    LoginAwardData = std::make_unique<TLoginAwardData>();
    LoginAwardData->LoadDataFile(ProgramFolder());
  }
  return window_routes::Make(AwardUI);
}

TSe_Component* BuildCountDownForm(TForm1&) {
  TGC_CountDownForm* w = window_routes::Make(GC_CountDownForm);
  // Reads the state afresh at each call and reports 0 while there is no FCtrl.
  w->MovieState = [] { return FCtrl ? FCtrl->MovieState : uint8_t{0}; };
  w->AddChatLine = [](const std::string& line) {
    if (TalkMsgForm) TalkMsgForm->AddChatLine(0, line, 0);
  };
  return w;
}

// The windows go before the data created along with them: AwardUI before LoginAwardData,
// SelectItemForm before RD_SelectItem. The swap tables are not touched here; FreeSwapTables
// releases them.
void FreeAwardForms() {
  JD_SwapItemForm.reset();
  GC_CountDownForm.reset();
  AwardUI.reset();
  SelectItemForm.reset();
  LoginAwardData.reset();
  RD_SelectItem.reset();
}
