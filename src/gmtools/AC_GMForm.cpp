/*
 * Turns a game master's click on a figure into a family-16 command. The three public handlers
 * differ only in cursor mode, target field, sub-code and log text; one shared routine checks mode
 * and right, picks the figure, stores its id and sends. The id has to be stored before the send,
 * because the message builder reads it from there.
 */
#include "gmtools/AC_GMForm.h"

#include <string>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Human.h"
#include "characters/Player.h"
#include "gmtools/GmForm.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "widgets/jo_Cursor.h"

namespace cs = character_seams;

void TAC_GMForm::Clicked(uint8_t Mode, int32_t& Target, uint8_t SubCode, const char* Before, const char* After) {
  if (cs::Ask(cs::HudHooks.CursorMode, uint8_t{0}) != Mode) return;
  // The right is tested when used: only a game-master account acts on a click.
  if (!Player || cs::GmKind(Player->Id) == 0) return;
  // Done before the pick, so a click that hits no figure resets the cursor too.
  if (jo_Cursor) jo_Cursor->SetCursorKind(0);
  const THuman* figure = HumManage ? HumManage->FigureAt(HumManage->ClickPick) : nullptr;
  if (!figure) return;
  // Kept even outside the world, where nothing is sent or logged.
  Target = figure->Id;
  if (!cs::Ask(cs::ShellHooks.InWorld, false)) return;
  Sending = SubCode;
  if (FConnect) FConnect->SedMsg(16, SubCode);
  Sending = 0;
  if (GmForm) GmForm->Log(B5(Before) + std::to_string(Target) + B5(After));
}

void TAC_GMForm::AskClicked() {
  Clicked(6, QuestionTarget, 2, "對玩家 ", " 問問題");
}

void TAC_GMForm::MuteClicked() {
  Clicked(7, MuteTarget, 3, "玩家 ", " 被禁言");
}

void TAC_GMForm::UnmuteClicked() {
  Clicked(8, UnmuteTarget, 4, "玩家 ", " 被解言");
}

int32_t TAC_GMForm::TargetOf(uint8_t SubCode) const {
  switch (SubCode) {
    case 2:
      return QuestionTarget;
    case 3:
      return MuteTarget;
    case 4:
      return UnmuteTarget;
    default:
      return 0;
  }
}
