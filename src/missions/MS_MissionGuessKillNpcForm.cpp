/*
 * Tracks the kills of one mission in a small window that the player can resize. ShowKillMission
 * copies names and counts from the player's quest slot into KillNames and KillCounts, where index
 * 0 stays unused. ShownLines turns them into text that suits the current size, and Paint draws the
 * result. The counts are a copy, so a new count appears only after another ShowKillMission call.
 * Hiding the window drops the lines.
 */
#include "missions/MS_MissionGuessKillNpcForm.h"

#include "characters/Player.h"
#include "missions/MissionRecord.h"
#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "social/Se_SizeBtn.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/WidgetHooks.h"

TMS_MissionGuessKillNpcForm::TMS_MissionGuessKillNpcForm() {
  Name = "TMS_MissionGuessKillNpcForm";
  CanMinimise = false;
  SetupPicture("panel4-1", ScreenWidth - 250, 100, 200, 50, true, 0, 0, 50, 50);
  SetMargins(5, 5, 5, 5);
  BackgroundSwitch = new TSe_Button(this);
  BackgroundSwitch->SetupPicture("btn_046", Width - 18, 5, 13, 13, true);
  BackgroundSwitch->SetHintText(B5("切換背景顯示"));
  BackgroundSwitch->OnLeftUp = [this] { ToggleBackground(); };
  Handle = new TSe_SizeBtn(this);
  Handle->SetupPicture("btn_size01", 0, Height - 13, 13, 13, true);
  Handle->SetHintText(B5("改變長寬"));
  Handle->ResizeMode = 2;
  Handle->MinWidth = 200;
  Handle->MinHeight = 50;
  Handle->OnResized = [this] { ResizeDone(); };
  Reset();
  Visible = false;
}

TMS_MissionGuessKillNpcForm::~TMS_MissionGuessKillNpcForm() = default;

void TMS_MissionGuessKillNpcForm::Reset() {
  // The position is set first because the next call passes X and Y on. Width and Height go in as
  // they stand, so the size itself is not reset.
  SetPosition(ScreenWidth - 250, 100);
  SetupPicture("Panel4-1", X, Y, Width, Height, true, 0, 0, 50, 50);
  BackgroundOff = false;
}

void TMS_MissionGuessKillNpcForm::ClearLines() {
  KillNames = {};
  KillCounts = {};
}

void TMS_MissionGuessKillNpcForm::Hide() {
  ClearLines();
  TSe_Form::Hide();
}

void TMS_MissionGuessKillNpcForm::ShowKillMission(uint16_t MissionId) {
  const missions::TMissionRecord m = missions::ReadMission(MissionId);
  // Slot 0 stands for no slot, which also covers a null Player and mission id 0. Past the check
  // below, Player is therefore known to be set.
  const int slot = Player && MissionId ? Player->FindQuestSlot(MissionId) : 0;
  if (!m.Known || slot == 0) return Hide();
  ClearLines();
  TPlayer::TQuestSlot& q = Player->QuestSlots[size_t(slot)];
  const missions::TGoals goals = missions::StepGoals(MissionId, TPlayer::QuestStep(q));
  // Kind 16 reads goal 1 alone, and the window closes if that NPC has no name.
  if (m.Kind == 16) {
    KillNames[1] = missions::NpcName(goals[1].Id);
    if (KillNames[1].empty()) return Hide();
    KillCounts[1] = TPlayer::GoalCounter(q, 1);
  } else if (m.Kind == 17) {
    bool any = false;
    for (size_t g = 1; g <= 3; ++g) {
      KillNames[g] = missions::NpcName(goals[g].Id);
      // A goal without a name leaves its index empty; ShownLines passes over such gaps, so goals 1
      // and 3 are drawn on adjoining lines.
      if (KillNames[g].empty()) continue;
      KillCounts[g] = TPlayer::GoalCounter(q, int(g));
      any = true;
    }
    if (!any) return Hide();
  }
  // A call while the window is open just refreshes the lines.
  if (!Visible) Show();
}

std::vector<std::string> TMS_MissionGuessKillNpcForm::ShownLines() const {
  std::vector<std::string> lines;
  for (size_t g = 1; g <= 3; ++g) {
    if (KillNames[g].empty()) continue;
    // Line n needs a height of 20 * n + 45: the first appears at 65 pixels, the second at 85, the
    // third at 105.
    if (Height < 20 * (int32_t(lines.size()) + 1) + 45) break;  // 50 px keeps only the title
    std::string text = rtl::Format(B5("擊殺%s數: %d"), KillNames[g], int(KillCounts[g]));
    // Each byte takes 8 pixels and the left margin 20. At width 200, 22 bytes need 196 and stay
    // whole; 23 need 204 and are cut to 180 / 8 - 1 = 21.
    if (8 * int32_t(text.size()) + 20 > Width)
      text = text.substr(0, size_t(std::max((Width - 20) / 8 - 1, 0)));
    lines.push_back(text);
  }
  return lines;
}

void TMS_MissionGuessKillNpcForm::Paint() {
  const rSurface16* target = Layer == 1 ? UITargets.Side : UITargets.Main;
  const TPoint at = GetAbsolutePos();
  if (!BackgroundOff && !Handle->Resizing) TSe_Form::Paint();
  // While the handle is dragged the wash fills the new size, inside its outline.
  const TRect wash =
      Handle->Resizing ? Handle->Outline() : TRect{at.X + 2, at.Y + 2, at.X + Width - 2, at.Y + Height - 2};
  // During a drag the wash is drawn even with the background switched off, so the player can see
  // the size being chosen.
  if ((!BackgroundOff || Handle->Resizing) && target && target->Pixels)
    BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, wash.Left, wash.Top,
                     wash.Right - wash.Left, wash.Bottom - wash.Top, ColorToARGB(WashAlpha, WashColor),
                     false);
  Handle->DrawOutline(target);
  if (!DrawFont) return;
  DrawFont->TextOut12(at.X + 10, at.Y + 5, B5("擊殺任務"), 0x0000FFFF, 0, 1, false);
  const std::vector<std::string> lines = ShownLines();
  for (size_t n = 0; n < lines.size(); ++n)
    DrawFont->TextOut16(at.X + 20, at.Y + 25 + 20 * int32_t(n), lines[n], 0x0031FF7A, 0, 1, false);
}

// Switching off drops just the picture and the wash; the text is still drawn. Switching on must
// set the picture up again, with the current bounds so that the window neither moves nor changes
// size.
void TMS_MissionGuessKillNpcForm::ToggleBackground() {
  BackgroundOff = !BackgroundOff;
  if (BackgroundOff)
    Picture = -1;
  else
    SetupPicture("Panel4-1", X, Y, Width, Height, true, 0, 0, 50, 50);
}

void TMS_MissionGuessKillNpcForm::ResizeDone() {
  // Keeps the 13-pixel button 5 pixels from the right edge after the width has changed: at width
  // 300 it goes to 282.
  BackgroundSwitch->SetPosition(Width - 18, 5);
}
