/*
 * Asks in a small centred popup whether a map general may join, with one button to accept and one
 * to refuse. Offer stores the pick index, writes the question and raises Open; both buttons hide
 * the window and lower it. Open is kept by hand beside Show and Hide, so a new way of closing must
 * clear it too.
 */
#include "hud/CY_FNpcTeamMenu.h"

#include "characters/Player.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/VenderItem.h"

namespace {

constexpr int kGeneralLimit = 4;

TSe_Button* MakeButton(TSe_GrBasic* parent, int32_t x, const char* caption) {
  auto* b = new TSe_Button(parent);
  b->SetupPicture("btn_module", x, 70, 50, 20, true, 0, 0, 0, 0);
  b->SetMargins(10, 10, 10, 10);
  b->SetCaption(B5(caption));
  return b;
}

}  // namespace

TCY_FNpcTeamMenu::TCY_FNpcTeamMenu() {
  Name = "TCY_FNpcTeamMenu";
  SetupPicture("form_module", 0, 0, 180, 110, true, 0, 0, 242, 242);
  SetMargins(55, 55, 55, 55);
  TextLine = new TSe_Editor(this);
  TextLine->SetupPicture("editorBG", 10, 40, 160, 20, false);
  TextLine->SetTextColor(0x00FFFF);
  JoinButton = MakeButton(this, 10, "加入");
  JoinButton->OnLeftUp = [this] { JoinClicked(); };
  NoButton = MakeButton(this, 120, "否");
  NoButton->OnLeftUp = [this] { NoClicked(); };
  Visible = false;
}

void TCY_FNpcTeamMenu::Offer(int32_t Pick, const std::string& NpcName) {
  TargetPick = Pick;
  JoinButton->Visible = true;
  TextLine->SetText(CutBig5(B5("是否讓") + CutBig5(NpcName, 23) + B5("加入?"), 28));
  SetPosition((ScreenWidth - Width) / 2, (ScreenHeight - Height) / 2);
  Show();
  Open = 1;
}

void TCY_FNpcTeamMenu::NoClicked() {
  Hide();
  Open = 0;
}

// The popup closes whatever the outcome. The memo line is written only with fewer than four
// generals; with four, or without a Player, nothing more happens.
void TCY_FNpcTeamMenu::JoinClicked() {
  Hide();
  Open = 0;
  // The join request has no message layout: nothing goes out.
  if (Player && Player->GeneralCount < kGeneralLimit) Memo1.Add("general join request not sent: no message for it");
}
