/*
 * Builds a centred rules window on TLH_DirectionForm and replaces the text in its memo with that
 * of the file a caller names.
 */
#include "missions/LH_ActionRule.h"

#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "widgets/Se_Memo.h"

TLH_ActionRule::TLH_ActionRule() {
  Name = "TLH_ActionRule";
  SetupPicture("form_module01", (ScreenWidth - 242) / 2, (ScreenHeight - 242) / 2, 500, 300, true, 0, 0, 242,
               242);
  Caption = B5("活動規則");
  TitleOn = true;
  Memo->SetTextColor(0x91EBF4);
  Memo->OutlineColor = 0x1E2F40;
  Memo->ParseCodes = true;
  Visible = false;
}

void TLH_ActionRule::ShowFile(const std::string& Folder, const std::string& FileName) {
  // Clearing comes first, so an empty FileName leaves no earlier rules on show.
  Memo->Clear();
  if (!FileName.empty()) LoadTextFile(Folder, FileName, "");
  Memo->SetScrollButton(ScrollBar);
}
