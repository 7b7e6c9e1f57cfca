/*
 * Sets up a titled, initially hidden text window; each Open flips its visibility, so a second call
 * closes it and leaves it empty.
 */
#include "trade/CC_HelpForm.h"

#include "items/ItemTalk.h"
#include "widgets/Se_Memo.h"

TCC_HelpForm::TCC_HelpForm() {
  Name = "TCC_HelpForm";
  SetupPicture("form_module", 0, 0, 300, 440, true, 0, 0, 242, 242);  // nine-slice source
  TitleOn = true;
  Visible = false;
}

void TCC_HelpForm::Open(int32_t Kind) {
  Memo->Clear();
  ToggleVisible();
  if (!Visible || Kind != 1) return;
  Caption = item_talk::B5Text("拍賣場");
  LoadTextFile("txt", "Auction.txt", "");
}
