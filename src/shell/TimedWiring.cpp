/*
 * Connects map events, short replies, the number quiz and the action time bar to their windows,
 * and builds and frees those windows. Messages come in through routes and seams that look up the
 * global window when called, so they do nothing before it is built or after it is freed. Answers
 * go back through FConnect. The quiz also adds a condition to the walking hooks, and the return to
 * login ends timed actions and the inn's rest.
 */
#include "shell/TimedWiring.h"

#include <array>

#include "hud/CL_WainQA.h"
#include "hud/CY_AskTeamMenu.h"
#include "hud/CY_InviteTeamMenu.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "net/MapEventMessages.h"
#include "net/ShortReplies.h"
#include "runtime/ClientGlobals.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/FuncsManage.h"
#include "shell/MainInputHooks.h"
#include "shell/Ogg.h"
#include "shell/ResetToLogin.h"
#include "shell/WindowRoutes.h"
#include "tables/TextDataManager.h"
#include "trade/INNAnsForm.h"
#include "widgets/CL_Font.h"
#include "widgets/CL_TalkMsgForm.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/CY_ThrowThingNumMenu.h"
#include "widgets/LH_TimeBar.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr uint8_t kInnRestPause = 6;
constexpr size_t kFiveZhuSwitch = 26;

template <class T, class... Args>
T& Make(std::unique_ptr<T>& global, Args&&... args) {
  // An existing object is returned as it is, and the arguments are then ignored.
  if (!global) global = std::make_unique<T>(std::forward<Args>(args)...);
  return *global;
}

template <class Window>
void HideIfShown(const std::unique_ptr<Window>& window) {
  if (window && window->Visible) window->Hide();
}

void ReleaseInnRest() {
  // HoldState is shared with other kinds of hold, so it is cleared just when it carries the inn's
  // value; with a state of 5, say, the hold stays.
  if (FCtrl && FCtrl->HoldState == kInnRestPause) FCtrl->HoldState = 0;
}

void WireWindowSeams() {
  using namespace event_seams;
  Windows.TalkBoxShown = [] { return DialogBox && DialogBox->Visible; };
  Windows.HideTalkBox = [] { HideIfShown(DialogBox); };
  Windows.HideTimedQuestion = [] { HideIfShown(TeamQuestionBox); };
  Windows.HideQuiz = [] { HideIfShown(WainQA); };
  Feedback.AddNotice = [](const std::string& text) {
    if (MsgFlash) MsgFlash->AddMessage(text, 16, 0xFFFFFF, 0);
  };
  Feedback.PlayEffect = [](const std::string& file) {
    if (Ogg) Ogg->PlayEffect(file);
  };
  Feedback.GetText = [](int id) { return TextData ? TextData->GetText(id) : std::string(); };
  Feedback.FiveZhuOn = [] { return FuncsManage && FuncsManage->Flag(kFiveZhuSwitch) != 0; };
}

void WireQuiz(TFConnect& connect) {
  connect.Routes().Register("TCL_WainQA.RevQuestion", [](const TRouteCall& call) {
    if (WainQA) WainQA->RevQuestion(call.Text);
  });
  // Without a quiz window the digits are sent as 0 and 0.
  connect.Sources.NumberQuizDigits = [] { return WainQA ? WainQA->Digits() : std::array<uint8_t, 2>{}; };
  WainQAHooks.SendAnswer = [] {
    if (FConnect) FConnect->SedMsg(16, 1);
  };
  // Walking is refused while the quiz shows; otherwise the earlier rule holds.
  for (auto* hook : {&MainInputHooks.MayWalkByMouse, &MainInputHooks.MayWalkByKeys}) {
    // The rule is copied as it stands now, so the input hooks must be set before this runs: an
    // empty one refuses walking even with no quiz, and a later assignment would drop the quiz
    // check.
    std::function<bool()> before = *hook;
    *hook = [before] { return !QuizHoldsWorld() && before && before(); };
  }
}

void WireTimeBar() {
  TimeBarHooks.SendMessage = [](uint8_t family, uint8_t subCode) {
    if (FConnect) FConnect->SedMsg(family, subCode);
  };
  TimeBarHooks.HideQuantityDialog = [] { HideIfShown(CY_ThrowThingNumMenu); };
}

void WireReset() {
  // The reset ends whatever holds the client: a timed action and the inn's rest pause.
  // At the first step, so it holds out of the world too.
  HandleResetStep(TResetStep::RefillWindow, "TimedWiring", [] {
    if (ActionTimeBar) ActionTimeBar->Cancel();
    if (INNAnsForm) INNAnsForm->EndRest();
    // Done here as well as in EndRest's turn, so the pause also ends when the inn window is
    // absent.
    ReleaseInnRest();
  });
  HandleResetStep(TResetStep::CancelTimeBar, "TLH_TimeBar", [] {
    if (ActionTimeBar) ActionTimeBar->Cancel();
  });
}

}  // namespace

// False before the window is built and after it is freed, so a missing quiz cannot block walking.
bool QuizHoldsWorld() {
  return WainQA && WainQA->Visible;
}

void WireTimedReplies(TFConnect& connect) {
  TMapEventMessages::Register(connect);
  TShortReplies::Register(connect);
  WireWindowSeams();
  WireQuiz(connect);
  WireTimeBar();
  WireReset();
}

TSe_Component* BuildActionTimeBar(TForm1&) {
  return &Make(ActionTimeBar);
}

TSe_Component* BuildAskTeamMenu(TForm1&) {
  return &Make(CY_AskTeamMenu);
}

TSe_Component* BuildInviteTeamMenu(TForm1&) {
  return &Make(CY_InviteTeamMenu);
}

TSe_Component* BuildStripFont(TForm1& Form) {
  // The callback keeps this pointer, so the form's dialogs must outlive StripFont.
  platform::Dialogs* dialogs = &Form.SafeDialogs();
  Make(StripFont, [dialogs](const std::string& text) {
    if (dialogs) dialogs->ShowMessage(text, "KV9Online");
  });
  // The font object stays in its global; the table gets no window for this row.
  return nullptr;
}

TSe_Component* BuildWainQA(TForm1&) {
  // The owning pointer itself is registered, and on the first call it is still empty; Make fills
  // it on the next line.
  window_routes::RegisterKind("TCL_WainQA", WainQA);
  return &Make(WainQA);
}

TSe_Component* BuildTeamQuestionBox(TForm1&) {
  return &Make(TeamQuestionBox);
}

void FreeTimedForms() {
  // The kind is unregistered before the window is destroyed, so the registry does not keep an
  // entry for a freed quiz.
  WindowKinds().Unregister("TCL_WainQA");
  WainQA.reset();
  TeamQuestionBox.reset();
  CY_InviteTeamMenu.reset();
  CY_AskTeamMenu.reset();
  ActionTimeBar.reset();
  StripFont.reset();
}
