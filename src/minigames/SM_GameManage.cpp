/*
 * Starts and ends the event games of family 74 and fills the rules window of the timed puzzles. A
 * start message opens one of two game windows by its code, and any other code is answered with the
 * leave message; the rules text is picked by event type.
 */
#include "minigames/SM_GameManage.h"

#include "minigames/LH_BadoMash.h"
#include "minigames/PuzzleCommon.h"
#include "minigames/SM_MagicTrain.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "widgets/Se_Memo.h"

void TSM_GameManage::Reset() {
  GameText.clear();
  CurrentGame = 0;
}

void TSM_GameManage::StartGame(std::string_view Payload) {
  // A payload without a second byte reads as code 0 and so ends in SendLeave.
  const uint8_t code = Payload.size() > 1 ? uint8_t(Payload[1]) : 0;
  if (code == 1) {
    if (SM_MagicTrain) SM_MagicTrain->Show();
  } else if (code == 2) {
    if (LH_BadoMash) LH_BadoMash->Open(false);
  } else {
    return SendLeave();
  }
  CurrentGame = code;
}

void TSM_GameManage::EndGame() {
  CurrentGame = 0;
}

void TSM_GameManage::SendLeave() {
  puzzle::Send(74, 2);
}

namespace {

struct RulesFile {
  int32_t Type;
  const char* File;
  const char* Caption;
};
constexpr RulesFile kRules[] = {
    {5, "MagicTrain.txt", "霜垣拼拼看-遊戲規則"}, {6, "Puzzle.txt", "霜垣滑滑樂-遊戲規則"},
    {8, "Irrigation.txt", "霜垣快樂農家-遊戲規則"}, {9, "Rotate.txt", "旋轉拼圖-遊戲規則"},
    {11, "Direction.txt", "四通八達-遊戲規則"},
};

}  // namespace

TSM_Rule::TSM_Rule() {
  Name = "TSM_Rule";
  SetSize(300, 440);
  SetPosition((ScreenWidth - Width) / 2, (ScreenHeight - Height) / 2);
  TitleOn = true;
  Memo->ParseCodes = true;
  Visible = false;
}

void TSM_Rule::ShowRules(int32_t EventType) {
  Memo->Clear();
  ToggleVisible();
  // A second press of the button hides the window, so no text is loaded then.
  if (!Visible) return;
  for (const RulesFile& r : kRules) {
    if (r.Type != EventType) continue;
    Caption = B5(r.Caption);
    LoadTextFile("txt", r.File);
    Memo->SetScrollButton(ScrollBar);
    return;
  }
}
