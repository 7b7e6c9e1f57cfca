/*
 * Resolves a typed name to a character id and sends that id ahead of a gift purchase, which then
 * runs through the option window's hooks. OK and Cancel are wired in the constructor. Confirm
 * stops at the first check that fails and leaves the dialog open, and it hides the dialog only
 * when it gets to its end.
 */
#include "social/BK_SendLoverForm.h"

#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "social/MarriageNotices.h"
#include "social/SocialButton.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace ms = marriage_seams;

TBK_SendLoverForm::TBK_SendLoverForm() {
  Name = "TBK_SendLoverForm";
  SetupPicture("form_module", (ScreenWidth - 200) / 2, (ScreenHeight - 130) / 2, 242, 242, false);
  SetMargins(55, 55, 55, 55);
  // The children below are placed from Width and Height, so the size comes first: at 240 by 130
  // the name field starts at x 60, OK at 39 and Cancel at 129, both at y 93.
  SetSize(240, 130);
  CanMinimise = false;
  NameEditor = new TSe_Editor(this);
  NameEditor->SetupPicture("editorBG", (Width - 120) / 2, 60, 120, 22, true, 0, 0, 50, 20);
  NameEditor->UpdateLayout();
  NameEditor->SetMaxLength(14);
  NameEditor->SetTextColor(0x00FFFF);
  SocialButton(this, "btn_close_s", Width - 21, 5, 15, 15, [this] { Hide(); });
  OkButton =
      SocialButton(this, "btn_ok_B", Width / 2 - 45 - 36, Height - 12 - 25, 72, 25, [this] { Confirm(); });
  CancelButton =
      SocialButton(this, "btn_cancel", Width / 2 + 45 - 36, Height - 12 - 25, 72, 25, [this] { Hide(); });
  CancelButton->SetHintText("[ESC]");
  NamePicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_LoverName") : -1;
  Visible = false;
}

void TBK_SendLoverForm::Confirm() {
  if (!ms::OptionWindowHooks.Active || !ms::OptionWindowHooks.Active()) return;
  // Cleared first, so that a failed lookup does not leave the id of an earlier recipient behind.
  RecipientId = 0;
  const std::string& name = NameEditor->Text;
  if (Player && name == Player->Name) {
    RecipientId = Player->Id;
  } else if (const TWorldPlayer* w = WHumManage ? WHumManage->WorldPlayerByName(name) : nullptr) {
    RecipientId = w->Id;
  } else {
    return marriage::Box("對方不在線上", 2000);
  }
  if (RecipientId == 0 || !FConnect) return;
  // SedMsg is given only the two message codes, so the id is put in the connection's state before
  // the call.
  FConnect->State.Trade.GiftRecipientId = RecipientId;
  FConnect->SedMsg(25, 31);
  const int32_t quantity = ms::OptionWindowHooks.QuantityValue ? ms::OptionWindowHooks.QuantityValue() : 0;
  if (ms::OptionWindowHooks.SetBuyQuantity) ms::OptionWindowHooks.SetBuyQuantity(quantity);
  // With quantity 0 the recipient has already been sent, but nothing is bought and the dialog
  // stays open.
  if (quantity == 0) return;
  if (ms::OptionWindowHooks.Purchase) ms::OptionWindowHooks.Purchase();
  Hide();
}

void TBK_SendLoverForm::Paint() {
  TSe_Form::Paint();
  if (NamePicture < 0 || !Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  Se_CachePicDB->Draw(NamePicture, at.X + 30, at.Y + 40);
}
