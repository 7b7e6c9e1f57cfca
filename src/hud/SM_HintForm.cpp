/*
 * Sizes, positions and paints a text box beside a given point, all within one call. The three show
 * methods fill Lines and then hand over to Place, which measures them and calls Paint directly.
 * DrawLayer selects the surface and has to be set before the show call, because Place also uses it
 * to find the right-hand edge; Hide puts it back to the main surface.
 */
#include "hud/SM_HintForm.h"

#include <algorithm>

#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "runtime/ClientGlobals.h"
#include "text/DrawFont.h"
#include "widgets/WidgetHooks.h"

TSM_HintForm::TSM_HintForm() : TSe_panel(nullptr) {
  Name = "TSM_HintForm";
  SetupPicture("panel4-1", 0, 0, 220, 150, true, 0, 0, 50, 50);
  SetMargins(10, 10, 10, 10);
  StateRows = false;
  EscClosable = false;
  PixelHit = false;
  Topmost = true;
  Visible = false;
}

int32_t TSM_HintForm::TextWidth() const {
  size_t longest = 0;
  for (const std::string& line : Lines.Lines) longest = std::max(longest, line.size());
  // Counts 8 pixels per byte, so a two-byte Big5 character takes 16. A longest line of 10 bytes
  // gives 80, and Place makes the box 96 wide.
  return 8 * static_cast<int32_t>(longest);
}

void TSM_HintForm::Place(int32_t X, int32_t Top, int32_t Y) {
  const int32_t height = kLineHeight * Lines.Count() + 8;
  const int32_t width = TextWidth() + 16;
  SetSize(width, height);
  const rSurface16* side = DrawLayer == 1 ? UITargets.Side : nullptr;
  const int32_t screenWidth = side ? side->Width : ScreenWidth;
  int32_t x = X, y = Top;
  // Past the right edge the box flips to end at X: with a 800-pixel screen, X 750 and width 100 it
  // starts at 650. Above the top edge it moves below Y by its own height.
  if (x + width > screenWidth) x = X - width;
  if (y < 0) y = Y + height;
  SetPosition(x, y);
  // Drawn now and never left visible: callers show it from their own painting, frame by frame,
  // so the box goes when the mouse leaves what it describes.
  Paint();
}

void TSM_HintForm::ShowText(int32_t X, int32_t Y, const std::string& Text) {
  // Returns before touching Lines, whereas ShowLines clears them even for empty text.
  if (Text.empty()) return;
  Lines.Clear();
  Lines.AddColored(Text, kWhite);
  Place(X, Y, Y);
}

void TSM_HintForm::ShowLines(int32_t X, int32_t Y, const std::string& Text) {
  Lines.Clear();
  if (Text.empty()) return;
  size_t start = 0;
  for (size_t cr = Text.find('\r'); cr != std::string::npos; cr = Text.find('\r', start)) {
    Lines.AddColored(Text.substr(start, cr - start), kWhite);
    start = cr + 1;
  }
  // The text after the last return is a line of its own, so "a\rb\r" gives three lines, the last
  // one empty.
  Lines.AddColored(Text.substr(start), kWhite);
  // The top rises one line height for each extra line, which keeps the last line level with Y:
  // three lines start at Y - 36.
  Place(X, Y - kLineHeight * (Lines.Count() - 1), Y);
}

void TSM_HintForm::ShowList(int32_t X, int32_t Y, const TLH_StringList& List) {
  Lines = List;
  if (Lines.Count() == 0) return;
  Place(X, Y - kLineHeight * (Lines.Count() - 1), Y);
}

void TSM_HintForm::Hide() {
  TSe_panel::Hide();
  Lines.Clear();
  DrawLayer = 0;
}

void TSM_HintForm::Paint() {
  const rSurface16* target = DrawLayer == 1 ? UITargets.Side : UITargets.Main;
  if (!target || !target->Pixels) return;
  // The backing is blended first, inset four pixels on each side, so the frame and text go over
  // it.
  BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, X + 4, Y + 4, Width - 8,
                   Height - 8, ColorToARGB(200, 0), false);
  Layer = DrawLayer;
  if (DrawLayer == 1) {
    // The scope has to enclose the base paint, which takes no target of its own.
    SideTargetScope scope;
    TSe_panel::Paint();
  } else {
    TSe_panel::Paint();
  }
  if (!DrawFont) return;
  DrawFont->SetTarget(target->Width, target->Height, target->Pixels);
  for (int32_t k = 0; k < Lines.Count(); ++k)
    DrawFont->TextOut16(X + 8, Y + 4 + kLineHeight * k, Lines[k], Lines.Colors[size_t(k)], 0, 1, false);
  // DrawFont is shared, so its target is set back to the main surface; otherwise text drawn later
  // would land on the side window.
  if (DrawLayer == 1 && UITargets.Main)
    DrawFont->SetTarget(UITargets.Main->Width, UITargets.Main->Height, UITargets.Main->Pixels);
}
