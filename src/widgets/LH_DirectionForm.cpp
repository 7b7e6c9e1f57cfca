/*
 * Shows help text in a read-only memo with a scroll bar, line buttons and a close button. The
 * constructor creates the controls, and LayoutControls places them from the form's size, again
 * after each SetupPicture or SetSize. LoadTextFile appends a file's lines to the memo and then
 * attaches the scroll bar again.
 */
#include "widgets/LH_DirectionForm.h"

#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"

namespace {
// Help texts are a few pages; a larger file is not one.
constexpr size_t kMaxHelpTextBytes = size_t{1} << 20;
}  // namespace

TLH_DirectionForm::TLH_DirectionForm() {
  Name = "TLH_DirectionForm";
  SetCloseButtonPos(Width - 25, 4);
  LineDownButton = new TSe_Button(this);
  LineUpButton = new TSe_Button(this);
  ScrollBar = new TSe_ScrollButton(this);
  Memo = new TSe_Memo(this);
  Memo->ReadOnly = true;
  Memo->SetTextColor(1123131);
  Memo->OutlineColor = 7978186;
  Memo->CursorKind = 0;
  LineUpButton->OnLeftUp = [this] { ScrollBar->LineUp(); };
  LineDownButton->OnLeftUp = [this] { ScrollBar->LineDown(); };
  // BottomCloseButton is still null here, so this pass places the memo and scroll parts but
  // returns before linking the memo to the scroll bar.
  LayoutControls();
  BottomCloseButton = new TSe_Button(this);
  BottomCloseButton->SetupPicture("btn_close", (Width - 72) / 2, Height - 40, 72, 25, false);
  BottomCloseButton->OnLeftUp = [this] { Hide(); };
  // With all controls present, this pass reaches the end and makes that link.
  LayoutControls();
}

// The order matters: the rail is placed from the memo's bounds and the line buttons from the
// rail's. The null checks let it run while only some of the controls exist.
void TLH_DirectionForm::LayoutControls() {
  if (!Memo) return;
  // On a form 400 by 300 the memo is 346 by 215, which makes the rail below 215 - 33 = 182 high.
  Memo->SetBounds(26, 48, Width - 54, Height - 85);
  if (!ScrollBar) return;
  ScrollBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  ScrollBar->SetupPicture("rail_H6", Memo->GetRight() - 5, Memo->Y + 10, 13, Memo->Height - 33, true, 0, 0,
                          13, 101);
  ScrollBar->SetCapSizes(10, 50);
  if (!LineUpButton) return;
  LineUpButton->SetupPicture("btn_Bar2", ScrollBar->X, ScrollBar->Y - 13, 13, 13, false);
  if (!LineDownButton) return;
  LineDownButton->SetupPicture("btn_Bar1", ScrollBar->X, ScrollBar->GetBottom() - 1, 13, 13, false);
  if (!BottomCloseButton) return;
  BottomCloseButton->SetPosition((Width - 72) / 2, Height - 40);
  Memo->SetScrollButton(ScrollBar);
}

void TLH_DirectionForm::SetupPicture(const std::string& PictureName, int32_t NewX, int32_t NewY,
                                     int32_t NewWidth, int32_t NewHeight, bool NewUseSourceRect,
                                     int32_t NewSrcX, int32_t NewSrcY, int32_t NewSrcWidth,
                                     int32_t NewSrcHeight) {
  TLH_Form::SetupPicture(PictureName, NewX, NewY, NewWidth, NewHeight, NewUseSourceRect, NewSrcX, NewSrcY,
                         NewSrcWidth, NewSrcHeight);
  // Follows the base call because the layout reads the form's Width and Height.
  LayoutControls();
}

void TLH_DirectionForm::SetSize(int32_t NewWidth, int32_t NewHeight) {
  TLH_Form::SetSize(NewWidth, NewHeight);
  LayoutControls();
}

void TLH_DirectionForm::LoadTextFile(const std::string& Folder, const std::string& FileName,
                                     const std::string& Indent) {
  const std::string root = HelpTextRoot.empty() ? platform::ExecutableFolder() : HelpTextRoot;
  const auto path = platform::ResolveExisting(root, Folder + "\\" + FileName);
  if (path) {
    const platform::FileContents file = platform::ReadWholeFile(*path, kMaxHelpTextBytes);
    if (file.Unreadable()) Memo1.Add("help text unreadable: " + Folder + "\\" + FileName);
    // One wrap for the whole file: the same lines as adding them one by one.
    std::string text = Memo->MemoText;
    const std::string_view bytes = file.Ok() ? file.Text() : std::string_view();
    // Starts from the memo's present text, so repeated loads accumulate. Lines "a" and "b" with an
    // indent of two blanks append "  a\r  b\r". An unreadable file yields no lines.
    for (const std::string& line : rtl::SplitLines(bytes)) text += Indent + line + '\r';
    // When nothing was added, the costly rewrap is skipped and LineCount stays as it was.
    if (text != Memo->MemoText) {
      Memo->WrapText(text, 0);
      Memo->LineCount = static_cast<int32_t>(Memo->Lines.size());
    }
  }
  Memo->SetScrollButton(ScrollBar);
}
