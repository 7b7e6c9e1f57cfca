/*
 * Adapts the chat log window into the system log and keeps the two stacked and equally wide.
 * Either window can start a layout and then calls the other with the skip flag set, which ends the
 * exchange; the same flag decides whose width wins. A display mode switch runs the base class
 * first and then corrects height and position, because this window returns to NormalHeight.
 */
#include "social/SysMsgForm.h"

#include <algorithm>

#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "social/Se_SizeBtn.h"
#include "social/SocialSeams.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/WidgetHooks.h"

namespace ss = social_seams;

TSysMsgForm::TSysMsgForm() {
  Name = "TSysMsgForm";
  LogFilePrefix = "Broa_";
  FightButton->Visible = false;
  if (Se_CachePicDB) Divider = Se_CachePicDB->FindPicture("line01");
}

void TSysMsgForm::FollowChatLog(bool TakeWidth) {
  if (!TalkMsgForm) return;
  TTalkMsgForm& chat = *TalkMsgForm;
  if (TakeWidth)
    Width = chat.Width;
  else
    chat.Width = Width;
  SizeHandle->SetPosition(Width - SizeHandle->Width, SizeHandle->Y);
  X = chat.X;
  Y = DisplayMode == 3 ? 0 : std::max(chat.Y - Height, 10);
}

void TSysMsgForm::LayoutControls(bool SkipChatLog) {
  const int32_t c = TalkMsgForm ? TalkMsgForm->Height : 0;
  Width = std::min<int32_t>(Width, ScreenWidth);
  // Both logs together leave 80 pixels free: with a 600-pixel screen and a chat log of 300, at
  // most 220 remain here.
  if (c + Height > ScreenHeight - 80) Height = ScreenHeight - c - 80;
  FollowChatLog(SkipChatLog);
  PlaceControls(Height - 26, 13, 40, Height - 28);
  FightButton->Visible = false;
  if (!SkipChatLog && TalkMsgForm && TalkMsgForm->Visible) TalkMsgForm->LayoutControls(true);
}

void TSysMsgForm::SetDisplayMode(uint8_t Mode) {
  if (Mode > 3) return;
  if (Mode == 0 && DisplayMode != 0) Height = NormalHeight;
  if (Mode == 1) NormalHeight = Height;
  if (Mode == 3) {
    // Docked beside the main window before it shows, so the panes split its drawing height.
    ss::Run(ss::ShellHooks.ShowSideWindow, true);
    NormalHeight = Height;
  }
  // The base's mode 0 overwrites Height from its Normal rectangle, so the height chosen above is
  // carried across the call.
  const int32_t keepHeight = Height;
  TTalkMsgForm::SetDisplayMode(Mode);
  if (Mode == 0) {
    Height = keepHeight;
    LayoutControls(true);
  }
  if (Mode == 3) {
    int32_t sw = 0, sh = 0;
    ss::Ask(ss::ShellHooks.SideWindowSize, false, sw, sh);
    // The base call has just set the pane heights, so the height is read back here; the fallback
    // for a 657-pixel side window is 300.
    Height = std::max(ss::Ask(ss::ShellHooks.SidePaneHeight, std::min((sh - 57) / 2, 1000), true), 0);
    LayOutInPane(sh);
  }
  FightButton->Visible = false;
}

void TSysMsgForm::LayOutInPane(int32_t) {
  X = 13;
  Y = 0;
  PlaceControls(Height - 54, 13, 37, Height - 26);
}

void TSysMsgForm::ResetWindow() {
  ClearLog();
  LayoutControls(false);
  Locked = false;
  LockButton->SetupPicture("Btn_UnLockTalk", LockButton->X, LockButton->Y, 24, 24, false);
}

void TSysMsgForm::LoadSettings(const TChatLogSettings& Settings) {
  Height = Settings.SysMsgHeight;
  NormalHeight = Height;
  LayoutControls(false);
}

void TSysMsgForm::Paint() {
  TTalkMsgForm::Paint();
  if (DisplayMode != 3 || Divider < 0 || !Se_CachePicDB || !UITargets.Side) return;
  Se_CachePicDB->StretchDrawKeyed(Divider, TRect{0, Y + Height, UITargets.Side->Width, Y + Height + 4},
                                  UITargets.Side);
}

void TSysMsgForm::MouseMove(uint32_t Shift, int32_t PointX, int32_t PointY) {
  if (!Dragging) return;
  // Skips the chat log's own MouseMove, which would end in FollowChatLog and pull this window back
  // to where the chat log still stands.
  TSe_Form::MouseMove(Shift, PointX, PointY);
  const int32_t c = TalkMsgForm ? TalkMsgForm->Height : 0;
  Y = std::clamp(Y, 10, std::max(10, ScreenHeight - c - Height - 70));
  if (TalkMsgForm && TalkMsgForm->Visible) {
    TalkMsgForm->X = X;
    TalkMsgForm->Y = Y + Height;
  }
}
