/*
 * Creates the army's companion windows and links them to the army code, the server messages and
 * the reset to login. Each builder installs the hooks its window serves, if it has any, and
 * returns the window held by a global pointer. WireArmyCompanions registers the message handlers
 * separately. Hooks and handlers test the global when they run, so a message for a window that is
 * not built is dropped.
 */
#include "shell/ArmyCompanionWiring.h"

#include <memory>

#include "army/ArmySeams.h"
#include "army/MR_Form.h"
#include "army/MR_GetSalaryForm.h"
#include "army/MR_RespondForm.h"
#include "army/MS_RecommendForm.h"
#include "army/Se_ArmyCreateForm.h"
#include "army/Se_ChangeDeclareForm.h"
#include "net/Dispatcher.h"
#include "net/FConnect.h"
#include "shell/FuncsManage.h"
#include "shell/ResetToLogin.h"
#include "widgets/Se_Editor.h"
#include "widgets/WindowKinds.h"

namespace {

namespace as = army_seams;

template <class T>
T& Make(std::unique_ptr<T>& global) {
  // A window that already exists is returned as it is, with its state.
  if (!global) global = std::make_unique<T>();
  return *global;
}

template <class T>
void RegisterKind(const char* Kind, std::unique_ptr<T>& Global) {
  // The callback captures the global pointer by reference, not the window, so a look-up follows
  // later building and freeing. The pointer passed in must therefore outlive the registration.
  WindowKinds().Register(Kind, [&Global] { return static_cast<TSe_GrBasic*>(Global.get()); });
}

// A window the server opens is shown, never toggled.
template <class T>
void ShowOn(TDispatcher& Routes, const char* Name, std::unique_ptr<T>& Global) {
  Routes.Register(Name, [&Global](const TRouteCall&) {
    if (Global) Global->Show();
  });
}

constexpr uint8_t kFoundingSwitch = 27;

}  // namespace

TSe_Component* BuildRespondForm(TForm1&) {
  RegisterKind("TMR_RespondForm", MR_RespondForm);
  HandleResetStep(TResetStep::RespondWindow, "TMR_RespondForm", [] {
    // The candidates belong to the session that ends, so they are emptied while the window itself
    // stays built.
    if (MR_RespondForm) MR_RespondForm->ClearCandidates();
  });
  return &Make(MR_RespondForm);
}

TSe_Component* BuildArmyCreateForm(TForm1&) {
  RegisterKind("TSe_ArmyCreateForm", Se_ArmyCreateForm);
  as::WindowHooks.FoundingName = [] {
    // Without the window the name reads as empty text.
    return Se_ArmyCreateForm ? Se_ArmyCreateForm->NameEditor->GetText() : std::string();
  };
  as::WindowHooks.ClearFoundingName = [] {
    if (Se_ArmyCreateForm) Se_ArmyCreateForm->ClearName();
  };
  // While the function switches are not there, founding counts as closed.
  as::ShellHooks.FoundingOpen = [] { return FuncsManage && FuncsManage->Flag(kFoundingSwitch) != 0; };
  HandleResetStep(TResetStep::ArmyCreationWindow, "TSe_ArmyCreateForm", [] {
    if (Se_ArmyCreateForm) Se_ArmyCreateForm->ClearName();
  });
  return &Make(Se_ArmyCreateForm);
}

TSe_Component* BuildChangeDeclareForm(TForm1&) {
  as::WindowHooks.SetCharterEditorText = [](const std::string& text) {
    if (Se_ChangeDeclareForm) Se_ChangeDeclareForm->SetText(text);
  };
  as::WindowHooks.ToggleCharterEditor = [](int32_t x, int32_t y) {
    if (!Se_ChangeDeclareForm) return;
    // The position is set before the toggle, so the editor appears at the caller's place from the
    // start.
    Se_ChangeDeclareForm->SetPosition(x, y);
    Se_ChangeDeclareForm->ToggleVisible();
  };
  return &Make(Se_ChangeDeclareForm);
}

TSe_Component* BuildRecommendForm(TForm1&) {
  as::WindowHooks.ToggleRecommendation = [](uint8_t mode) {
    if (!MS_RecommendForm) return;
    // The mode must be in place before the toggle, which may show the window.
    MS_RecommendForm->Mode = mode;
    MS_RecommendForm->ToggleVisible();
  };
  return &Make(MS_RecommendForm);
}

TSe_Component* BuildGetSalaryForm(TForm1&) {
  return &Make(MR_GetSalaryForm);
}

void WireArmyCompanions(TFConnect& Connect) {
  TDispatcher& r = Connect.Routes();
  // Wraps an army window method as a route. The stored callback copies the method pointer and does
  // not keep the reference to the dispatcher, which is used during registration alone.
  const auto army = [&r](const char* name, void (TMR_ArmyForm::*handler)(std::string_view)) {
    r.Register(name, [handler](const TRouteCall& call) {
      if (MR_ArmyForm) (MR_ArmyForm.get()->*handler)(call.Text);
    });
  };
  army("TMR_ArmyForm.ShowArmyResult", &TMR_ArmyForm::ShowArmyResult);
  army("TMR_ArmyForm.ShowArmyNews", &TMR_ArmyForm::ShowArmyNews);
  army("TMR_ArmyForm.ShowRelationNews", &TMR_ArmyForm::ShowRelationNews);
  r.Register("TSe_ArmyCreateForm.ShowRespondResult", [](const TRouteCall& call) {
    if (Se_ArmyCreateForm) Se_ArmyCreateForm->ShowRespondResult(call.Text);
  });
  r.Register("TMR_RespondForm.ShowCandidates", [](const TRouteCall& call) {
    if (MR_RespondForm) MR_RespondForm->ShowCandidates(call.Text);
  });
  r.Register("TMR_RespondForm.ArmyFounded", [](const TRouteCall& call) {
    if (MR_RespondForm) MR_RespondForm->ArmyFounded(call.Text);
  });
  r.Register("TSe_ChangeDeclareForm.RevCharter", [](const TRouteCall& call) {
    if (Se_ChangeDeclareForm) Se_ChangeDeclareForm->RevCharter(call.Text);
  });
  // These three messages are plain requests to open a window, and their content is not read.
  ShowOn(r, "inline 39/66", Se_ArmyCreateForm);
  ShowOn(r, "inline 39/67", MR_RespondForm);
  ShowOn(r, "inline 39/78", MR_GetSalaryForm);
}

void FreeArmyCompanions() {
  // The two kinds registered by the builders leave the registry before their windows are
  // destroyed. The routes and hooks stay installed and find empty pointers from then on.
  WindowKinds().Unregister("TMR_RespondForm");
  WindowKinds().Unregister("TSe_ArmyCreateForm");
  MR_RespondForm.reset();
  Se_ArmyCreateForm.reset();
  Se_ChangeDeclareForm.reset();
  MS_RecommendForm.reset();
  MR_GetSalaryForm.reset();
}
