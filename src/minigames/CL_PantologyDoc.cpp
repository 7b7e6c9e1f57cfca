/*
 * Lays out a fixed panel with a read-only memo, a scroll rail and a close button, and fills the
 * memo from a text file whenever the panel is shown. The constructor only builds and places the
 * children, so the memo holds no rules until the first Show. Painting puts the panel back at its
 * place before drawing it.
 */
#include "minigames/CL_PantologyDoc.h"

#include <vector>

#include "minigames/MiniGameKit.h"
#include "runtime/ClientGlobals.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"

namespace {
constexpr uint32_t kRulesText = 9563124;
constexpr int32_t kRailWidth = 13, kRailCell = 101, kThumbCap = 18, kTrackCap = 50;
}  // namespace

TCL_PantologyDoc::TCL_PantologyDoc() {
  Name = "TCL_PantologyDoc";
  SetupPicture("panel13-2", 0, 356, 596, 189, true, 0, 0, 126, 126);
  SetMargins(20, 20, 20, 20);
  EscClosable = false;
  CanMinimise = false;
  Draggable = false;
  auto* inner = new TSe_panel(this);
  inner->SetupPicture("panel12-2", 7, 7, Width - 14, Height - 40, true, 0, 0, 50, 50);
  inner->SetMargins(6, 6, 6, 6);
  Memo = new TSe_Memo(inner);
  Memo->SetFontSize(1);
  Memo->SetBounds(10, 5, inner->Width - 10 - kRailWidth, inner->Height - 15);
  Memo->ReadOnly = true;
  Memo->CursorKind = 0;
  Memo->SetTextColor(kRulesText);
  // With an inner panel 582 wide, the memo gets 559 pixels, and 559 / 8 - 1 makes a line of 68
  // characters.
  Memo->SetLineLength((inner->Width - 10 - kRailWidth) / 8 - 1);
  auto* rail = new TSe_ScrollButton(inner);
  rail->SetupPicture("rail_H6", inner->Width - kRailWidth - 3, 5, kRailWidth, inner->Height - 10, true, 0, 0,
                     kRailWidth, kRailCell);
  rail->SetThumbPicture("bar_H6", 0, 0, kRailWidth, kRailCell);
  rail->SetCapSizes(kThumbCap, kTrackCap);
  Memo->SetScrollButton(rail);
  auto* close = new TSe_Button(this);
  close->SetupPicture("btn_close", (Width - 72) / 2, Height - 33, 72, 25, false);
  close->OnLeftUp = [this] { Hide(); };
  SetPosition(ScreenWidth / 2 - 220, 356);
  Visible = false;
}

void TCL_PantologyDoc::Show() {
  TSe_Form::Show();
  // Read again at each Show, so a changed file appears the next time the panel opens.
  LoadRules();
}

void TCL_PantologyDoc::Paint() {
  SetPosition(ScreenWidth / 2 - 220, 356);
  TSe_Form::Paint();
}

void TCL_PantologyDoc::LoadRules() {
  std::vector<std::string> lines;
  if (!minigame_kit::ReadTextLines("txt\\Pantology.txt", lines)) return;
  Memo->Clear();
  for (const std::string& line : lines) Memo->AddLine(line);
}
