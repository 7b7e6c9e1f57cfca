/*
 * Creates the three quiz windows on demand and routes the quiz messages to them. Question messages
 * go through the main quiz window to the Question panel it holds, while the ranking goes straight
 * to its own window. Handlers look the windows up on arrival, so messages before building or after
 * FreeQuizForms are ignored.
 */
#include "shell/QuizWiring.h"

#include <memory>
#include <string_view>

#include "minigames/CL_PantologyDoc.h"
#include "minigames/CL_PantologyHitParade.h"
#include "minigames/CL_PantologyHumState.h"
#include "minigames/CL_Question.h"
#include "net/FConnect.h"

// A repeated call returns the window that already exists. The global keeps ownership and the
// caller gets a plain pointer, which is invalid after FreeQuizForms; the two builders below work
// the same way.
TSe_Component* BuildQuizWindow(TForm1&) {
  if (!CL_PantologyHumState) CL_PantologyHumState = std::make_unique<TCL_PantologyHumState>();
  return CL_PantologyHumState.get();
}

TSe_Component* BuildQuizTopTen(TForm1&) {
  if (!CL_PantologyHitParade) CL_PantologyHitParade = std::make_unique<TCL_PantologyHitParade>();
  return CL_PantologyHitParade.get();
}

TSe_Component* BuildQuizRules(TForm1&) {
  if (!CL_PantologyDoc) CL_PantologyDoc = std::make_unique<TCL_PantologyDoc>();
  return CL_PantologyDoc.get();
}

void FreeQuizForms() {
  CL_PantologyHumState.reset();
  CL_PantologyHitParade.reset();
  CL_PantologyDoc.reset();
}

namespace {

// The question panel's handler for Name.
void BindQuestion(TDispatcher& Routes, const char* Name, void (TCL_Question::*Handler)(std::string_view)) {
  // Testing the window is enough to reach the panel, which relies on Question being set for as
  // long as the window lives.
  Routes.Register(Name, [Handler](const TRouteCall& call) {
    if (CL_PantologyHumState) (CL_PantologyHumState->Question->*Handler)(call.Text);
  });
}

}  // namespace

void WireQuiz(TFConnect& Connect) {
  TDispatcher& r = Connect.Routes();
  BindQuestion(r, "TCL_Question.ShowQuestion", &TCL_Question::ShowQuestion);
  BindQuestion(r, "TCL_Question.StartCountdown", &TCL_Question::StartCountdown);
  BindQuestion(r, "TCL_Question.ShowOtherAnswer", &TCL_Question::ShowOtherAnswer);
  BindQuestion(r, "TCL_Question.ShowResult", &TCL_Question::ShowResult);
  BindQuestion(r, "TCL_Question.SetScore", &TCL_Question::SetScore);
  BindQuestion(r, "TCL_Question.EndEvent", &TCL_Question::EndEvent);
  // WaitNextQuestion and ResetToSample take no payload, so they do not fit BindQuestion's member
  // pointer type and are registered by hand.
  r.Register("TCL_Question.WaitNextQuestion", [](const TRouteCall&) {
    if (CL_PantologyHumState) CL_PantologyHumState->Question->WaitNextQuestion();
  });
  r.Register("TCL_Question.ResetToSample", [](const TRouteCall&) {
    if (CL_PantologyHumState) CL_PantologyHumState->Question->ResetToSample();
  });
  r.Register("TCL_PantologyHitParade.SetRanking", [](const TRouteCall& call) {
    if (CL_PantologyHitParade) CL_PantologyHitParade->SetRanking(call.Text);
  });
}
