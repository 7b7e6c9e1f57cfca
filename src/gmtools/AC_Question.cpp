/*
 * Puts a pending question to the player through the message box and sends the chosen answer as
 * message 16/1. Painting is the trigger: a pending question looks for a speaker among the
 * fighters, then opens the choice with the lines held in the answer list. Both the list and the
 * message box report a choice to the same handler, which sends it, empties the widgets and gives
 * the fight its commands back.
 */
#include "gmtools/AC_Question.h"

#include "characters/CharacterSeams.h"
#include "fight/FightField.h"
#include "fight/FightHum.h"
#include "net/FConnect.h"
#include "widgets/MsgBoxHooks.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/Se_panel.h"
#include "widgets/WidgetHooks.h"

TAC_Question::TAC_Question() {
  Name = "TAC_Question";
  SetupPicture("form_module", 290, 150, 220, 280, true, 0, 0, 242, 242);
  SetMargins(55, 55, 55, 55);
  Panel = new TSe_panel(this);
  Panel->SetupPicture("memo1", 10, 50, 200, 180, true, 0, 0, 50, 50);
  Panel->Visible = false;
  QuestionMemo = new TSe_Memo(Panel);
  QuestionMemo->SetBounds(10, 10, 180, 80);
  QuestionMemo->MaxLength = 400;
  QuestionMemo->TextColor = 0x0000FFFF;
  QuestionMemo->Visible = false;
  AnswerList = new TSe_SelectText(Panel);
  AnswerList->SetBounds(10, 90, 180, 80);
  AnswerList->TextColor = 0xFC00;
  AnswerList->Visible = false;
  AnswerList->OnLineChoose = [this](int32_t index) { AnswerChosen(index); };
  Visible = false;
}

void TAC_Question::AnswerChosen(int32_t Index) {
  if (WidgetHooks.PlayEffect) WidgetHooks.PlayEffect("sound\\WA0018.ogg");
  // Counted from 1, so the first line gives 1 and 0 stays the value of no answer; set before the
  // send.
  Answer = uint8_t(Index + 1);
  if (character_seams::Ask(character_seams::ShellHooks.InWorld, false) && FConnect) FConnect->SedMsg(16, 1);
  QuestionMemo->Clear();
  AnswerList->Clear();
  Hide();
  if (FightField) {
    FightField->HideActingCommands = 0;
    FightField->ClearActingFighter();
  }
}

void TAC_Question::ShowQuestion() {
  if (!DialogBox) return;
  std::string options;
  // The separator goes between lines only: three answers become "A\rB\rC".
  for (int32_t i = 0; i < AnswerList->LineCount(); ++i) {
    if (i) options += '\r';
    options += AnswerList->GetLine(i);
  }
  DialogBox->ShowChoice(Question, options, [this](int32_t index) { AnswerChosen(index); }, false, false);
}

void TAC_Question::Paint() {
  if (!Pending) return;
  // Outside a fight the question is dropped, not kept for the next one.
  if (!FightField) {
    Pending = false;
    return;
  }
  for (int slot = 1; slot < TFightField::kSlots; ++slot) {
    const TFightHum& f = FightField->Fighter(slot);
    // Id 0 marks a slot to skip; the first remaining fighter of kind 2 becomes the speaker.
    if (f.Id == 0 || f.Kind != 2) continue;
    FightField->HideActingCommands = 1;
    if (DialogBox) {
      TSpeaker speaker;
      speaker.Id = f.Id;
      speaker.Kind = f.Kind;
      speaker.Name = f.Name;
      DialogBox->SetSpeaker(&speaker, false, false);
    }
    ShowQuestion();
    Pending = false;
    return;
  }
  ShowQuestion();
}
