/*
 * Sets up a small fixed form near the top left corner whose button calls OnRestore, if one is set,
 * and then hides the form again.
 */
#include "hud/SM_UIHideMainUI.h"

#include "runtime/Big5Text.h"
#include "widgets/Se_FixedButton.h"

TSM_UIHideMainUI::TSM_UIHideMainUI() {
  Name = "TSM_UIHideMainUI";
  SetPosition(0, 1);
  SetSize(11, 11);
  Draggable = false;
  EscClosable = false;
  StayVisible = true;
  Visible = false;
  RestoreButton = new TSe_FixedButton(this);
  RestoreButton->SetupPicture("btn_ReMini", 0, 0, 15, 15, false);
  RestoreButton->SetHintText(B5("最小化[CTRL+N]"));
  RestoreButton->OnLeftUp = [this] {
    if (OnRestore) OnRestore();
    Hide();
  };
}
