// The chat log as a window: its controls, display modes, layout beside the system log, dragging,
// resizing and settings.
#include "social/TalkMsgForm.h"

#include <algorithm>

#include "hud/Se_InputBar.h"
#include "platform/Keys.h"
#include "render/Blend16.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "social/Se_SizeBtn.h"
#include "social/SocialSeams.h"
#include "social/SysMsgForm.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_PopUpMenu.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_UIHandler.h"
#include "widgets/WidgetHooks.h"

namespace {

namespace ss = social_seams;

constexpr int32_t kButton = 24;
constexpr int32_t kStrip = 13;
// Width of the zone at the left edge where the mouse brings up the scroll strip, wider than the
// strip itself so it is easier to reach.
constexpr int32_t kStripHover = 25;

// The button starts at (0, 0) and gets its real place from PlaceControls; a null hint leaves it
// without hint text.
TSe_FixedButton* MakeButton(TSe_GrBasic* parent, const char* picture, int32_t size, const char* hint) {
  auto* b = new TSe_FixedButton(parent);
  b->SetupPicture(picture, 0, 0, size, size, false);
  if (hint) b->SetHintText(B5(hint));
  return b;
}

}  // namespace

TTalkMsgForm::TTalkMsgForm() {
  Name = "TTalkMsgForm";
  Visible = false;
  CanMinimise = false;
  // Also runs when a TSysMsgForm is built, whose own constructor hides the fight button
  // afterwards.
  BuildControls(true);
}

TTalkMsgForm::~TTalkMsgForm() = default;

void TTalkMsgForm::BuildControls(bool WithFightButton) {
  SetupPicture("panel4-1", 0, ScreenHeight - 200, 300, 150, true, 0, 0, 50, 50);
  StateRows = false;
  PixelHit = false;
  SetMargins(20, 20, 20, 20);
  // Kept because ApplyMouseMode sets Picture to -1 outside mode 0 and needs the frame's index to
  // bring it back.
  FramePicture = Picture;
  SaveNormal();

  SizeHandle = new TSe_SizeBtn(this);
  SizeHandle->SetupPicture("btn_size", Width - 13, 0, 13, 13, false);
  SizeHandle->Visible = false;
  SizeHandle->ResizeMode = 1;
  SizeHandle->MinWidth = kMinWidth;
  SizeHandle->MinHeight = kMinHeight;
  SizeHandle->SetHintText(B5("改變聊天視窗大小"));
  // The call is virtual: a resized chat log hands its width to the system log, a resized system
  // log pushes its width to the chat log.
  SizeHandle->OnResized = [this] { LayoutControls(false); };

  Menu = new TSe_PopUpMenu(this);
  Menu->SetupPicture("panel13-2", 400, 300, 80, 80, true, 0, 0, 126, 126);
  Menu->SetMargins(20, 20, 20, 20);
  Menu->Visible = false;
  Menu->PixelHit = false;  // its rounded corner sits under the mouse that opened it
  Menu->SetListBounds(8, 8, 80 - 16, 80 - 16);
  if (Menu->ItemList) {
    Menu->ItemList->SetTextColor(0x11233B);
    Menu->ItemList->OutlineColor = 0x79BCCA;
    Menu->ItemList->SetTextStyle(2);
  }

  MainList = new TSe_CharMsg(this);
  MainList->BottomAligned = true;
  MainList->SetTextColor(0x00FFFF);
  MainList->OnLineDblClick = [this](int32_t line) { WhisperToLine(line); };
  MainList->OnLineRightUp = [this](int32_t line) { ShowNameMenu(line); };
  MainList->SetHintText(B5("按兩下名字可與他密語"));
  HoldList = new TSe_CharMsg(this);
  HoldList->Visible = false;

  BarUp = MakeButton(this, "btn_Bar2", kStrip, nullptr);
  BarUp->OnLeftUp = [this] { MainList->ScrollUp(); };
  BarDown = MakeButton(this, "btn_Bar1", kStrip, nullptr);
  BarDown->OnLeftUp = [this] { MainList->ScrollDown(); };
  OnWheelUp = [this] { MainList->ScrollUp(); };
  OnWheelDown = [this] { MainList->ScrollDown(); };

  LineDownButton = MakeButton(this, "Btn_TalkDn", kButton, "下一行");
  LineDownButton->OnLeftUp = [this] { MainList->ScrollDown(); };
  LineUpButton = MakeButton(this, "Btn_TalkUp", kButton, "上一行");
  LineUpButton->OnLeftUp = [this] { MainList->ScrollUp(); };
  SaveButton = MakeButton(this, "Btn_TalkSave", kButton, "儲存對話記錄");
  SaveButton->OnLeftUp = [this] { SaveLog(); };
  LockButton = MakeButton(this, "Btn_UnLockTalk", kButton, "自動滾屏開關");
  LockButton->OnLeftUp = [this] { ToggleLock(); };
  FightButton = MakeButton(this, "Btn_TalkMsg", kButton, "戰鬥訊息開關");
  FightButton->OnLeftUp = [this] { ToggleFightMessages(); };
  FightButton->Visible = WithFightButton;

  ScrollBar = new TSe_ScrollButton(this);
  ScrollBar->SetupPicture("rail_H6", 0, 26, 11, Height - 52, false);
  ScrollBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  ScrollBar->SetCapSizes(10, 50);

  MainList->SetBounds(13, 13, Width - 26, Height - 37);
  HoldList->SetBounds(13, 13, Width - 26, Height - 37);
  MainList->SetScrollButton(ScrollBar);
  MainList->ClearMessages();
  HoldList->ClearMessages();
  PlaceControls(Height - 52, 13, 37, Height - 28);
}

// Falls back to this window while no system log exists, so callers can use the reference without a
// null check.
TTalkMsgForm& TTalkMsgForm::SystemLog() {
  return SysMsgForm ? static_cast<TTalkMsgForm&>(*SysMsgForm) : *this;
}

// ListTop also anchors the scroll strip: the up arrow sits 13 pixels above it and the down arrow
// directly below the bar. At height 150 the normal layout passes a bar of 124 and a top of 13, so
// the arrows take 0 to 13 and 137 to 150 and the strip fills the window. The buttons stand 28
// pixels apart from the right edge, the fight switch leftmost, so hiding it leaves no gap.
void TTalkMsgForm::PlaceControls(int32_t BarHeight, int32_t ListTop, int32_t ListHeightCut, int32_t ButtonY) {
  ScrollBar->SetBarHeight(BarHeight);
  MainList->SetBounds(13, ListTop, Width - 26, Height - ListHeightCut);
  HoldList->SetBounds(13, ListTop, Width - 26, Height - ListHeightCut);
  BarUp->SetPosition(0, ListTop - kStrip);
  ScrollBar->SetPosition(0, ListTop);
  BarDown->SetPosition(0, ListTop + BarHeight);
  SizeHandle->SetPosition(Width - SizeHandle->Width, SizeHandle->Y);
  FightButton->SetPosition(Width - 140, ButtonY);
  LineDownButton->SetPosition(Width - 28, ButtonY);
  LineUpButton->SetPosition(Width - 56, ButtonY);
  SaveButton->SetPosition(Width - 84, ButtonY);
  LockButton->SetPosition(Width - 112, ButtonY);
  MainList->SetScrollButton(ScrollBar);
}

void TTalkMsgForm::LayoutControls(bool SkipSysLog) {
  const int32_t s = SysMsgForm ? SysMsgForm->Height : 0;
  const int32_t sysTop = SysMsgForm ? SysMsgForm->Y : 0;
  Width = std::min<int32_t>(Width, ScreenWidth);
  if (Y < s + 10) Y = sysTop + s + 10;
  // With a 600-pixel screen and a system log of 150, the height is cut to 370 and Y becomes 160,
  // which ends at 530 and so just meets the 70-pixel bottom margin checked next.
  if (s + Height > ScreenHeight - 80) {
    Height = ScreenHeight - s - 80;
    Y = s + 10;
  }
  if (Y + Height > ScreenHeight - 70) Y = ScreenHeight - 70 - Height;
  PlaceControls(Height - 26, 13, 40, Height - 28);
  // Passing true keeps the system log from calling back into this layout, which would otherwise
  // recurse without end.
  if (!SkipSysLog && SysMsgForm) SysMsgForm->LayoutControls(true);
}

void TTalkMsgForm::SetBottomButtonsVisible(bool Shown) {
  for (TSe_GrBasic* b : {LineDownButton, LineUpButton, SaveButton, LockButton}) b->Visible = Shown;
  // The system log shares this code, so the comparison keeps the fight switch to the chat log.
  FightButton->Visible = Shown && this == TalkMsgForm.get();
}

void TTalkMsgForm::SetStripVisible(bool Shown) {
  for (TSe_GrBasic* e : {static_cast<TSe_GrBasic*>(BarUp), static_cast<TSe_GrBasic*>(BarDown),
                         static_cast<TSe_GrBasic*>(ScrollBar)})
    e->Visible = Shown;
}

// Of the modes SetDisplayMode passes in, 0 alone ends with the handle and the frame: 1 and 2 come
// with the mouse switched off, and 3 is excluded by both conditions.
void TTalkMsgForm::ApplyMouseMode(bool MainListTakesMouse, uint8_t Mode) {
  WindowTakesMouse = MainListTakesMouse;
  SizeHandle->Visible = MainListTakesMouse && Mode != 3;
  Picture = MainListTakesMouse && Mode == 0 ? FramePicture : -1;
}

bool TTalkMsgForm::HitTest(int32_t PointX, int32_t PointY) {
  // In modes 1 and 2 the window reports no hit, whatever the point. Otherwise the right and bottom
  // edges count as outside.
  if (!WindowTakesMouse) return false;
  const TPoint at = GetAbsolutePos();
  return PointX >= at.X && PointY >= at.Y && PointX < at.X + Width && PointY < at.Y + Height;
}

void TTalkMsgForm::SetDisplayMode(uint8_t Mode) {
  if (Mode > 3) return;
  // The system log switches first because the mode 0 layout below reads its height. The comparison
  // with TalkMsgForm matters too: the system log's override calls this base method, which would
  // otherwise call that override again.
  if (SysMsgForm && this == TalkMsgForm.get()) SysMsgForm->SetDisplayMode(Mode);
  DisplayMode = Mode;
  Shaded = false;
  Visible = true;
  StayVisible = Mode == 3;  // in the side window the log stays drawn while the game screen is bare
  bool takesMouse = true;
  switch (Mode) {
    case 0:
      ss::Run(ss::ShellHooks.ShowSideWindow, false);
      MainList->TakesMouse = true;
      MainList->Visible = true;
      MainList->BottomAligned = true;
      // Normal holds the bounds from before the window left this mode; LayoutControls then fits
      // them to the screen and the system log.
      X = Normal.Left;
      Y = Normal.Top;
      Width = Normal.Right - Normal.Left;
      Height = Normal.Bottom - Normal.Top;
      LayoutControls(false);
      Draggable = true;
      SizeHandle->Visible = true;
      for (TSe_GrBasic* e : {static_cast<TSe_GrBasic*>(this), static_cast<TSe_GrBasic*>(Menu)}) e->Layer = 0;
      Shaded = true;
      SetStripVisible(false);
      if (Se_InputBar) Se_InputBar->SetSideWindowMode(false);
      SetBottomButtonsVisible(true);
      break;
    case 1:
      // Mode 0 restores from Normal, so the bounds are saved before the window turns into a
      // display that ignores the mouse.
      SaveNormal();
      MainList->Visible = true;
      MainList->TakesMouse = false;
      takesMouse = false;
      SetBottomButtonsVisible(true);
      break;
    case 2:
      SetStripVisible(false);
      MainList->Visible = false;
      MainList->TakesMouse = false;
      takesMouse = false;
      SetBottomButtonsVisible(false);
      break;
    case 3: {
      int32_t sw = 0, sh = 0;
      ss::Ask(ss::ShellHooks.SideWindowSize, false, sw, sh);
      const bool upper = InUpperPane();
      // Half of the side window's height less 57, capped by pane: 657 gives 300. The system log
      // reads its pane height back after this method returns.
      ss::Run(ss::ShellHooks.SetSidePaneHeight, upper, std::min((sh - 57) / 2, upper ? 1000 : 800));
      MainList->TakesMouse = true;
      MainList->Visible = true;
      MainList->BottomAligned = true;
      // Has to come before the assignments below, which replace the window's bounds with those of
      // the side window.
      SaveNormal();
      X = 0;
      Y = 0;
      Width = sw;
      Height = sh - 50;
      MainList->SetColumnsWidth(sw);
      Draggable = false;
      SizeHandle->Visible = false;
      Layer = 1;
      Menu->Layer = 1;
      if (Se_InputBar) Se_InputBar->SetSideWindowMode(true);
      SetBottomButtonsVisible(true);
      break;
    }
  }
  // The list and the scroll strip take over the window's layer, so they move between the main and
  // the side window with it. Modes 1 and 2 leave the layer as it was.
  for (TSe_GrBasic* e : {static_cast<TSe_GrBasic*>(MainList), static_cast<TSe_GrBasic*>(ScrollBar),
                         static_cast<TSe_GrBasic*>(BarUp), static_cast<TSe_GrBasic*>(BarDown)})
    e->Layer = Layer;
  // Runs last because it has the final say over the size handle, whatever the cases above set.
  ApplyMouseMode(takesMouse, Mode);
}

void TTalkMsgForm::CycleDisplayMode() {
  if (DisplayMode == 3) return;
  if (Se_InputBar && Se_InputBar->Highlight) Se_InputBar->HighlightFlag = false;
  // Steps 0, 1, 2 and back to 0. Mode 3 is left out, as the side window is not part of this cycle.
  SetDisplayMode(DisplayMode >= 2 ? 0 : DisplayMode + 1);
}

void TTalkMsgForm::ToggleSysLog() {
  if (!SysMsgForm) return;
  if (SysMsgForm->Visible) {
    SysMsgForm->Hide();
    return;
  }
  SysMsgForm->Show();
  // Dragging the chat log does not move a hidden system log, so its place and width are brought up
  // to date once it shows.
  SysMsgForm->FollowChatLog(true);
}

void TTalkMsgForm::FollowSideWindow() {
  if (DisplayMode != 3) return;
  int32_t sw = 0, sh = 0;
  if (!ss::Ask(ss::ShellHooks.SideWindowSize, false, sw, sh)) return;
  // Without a pane hook the current height is the answer, which then counts as unchanged. Render
  // calls this method on each pass in mode 3, so an unchanged size returns before any layout.
  const int32_t pane = ss::Ask(ss::ShellHooks.SidePaneHeight, Height, InUpperPane());
  if (sw == Width && pane == Height) return;
  Width = sw;
  Height = pane;
  LayOutInPane(sh);
}

void TTalkMsgForm::LayOutInPane(int32_t SideHeight) {
  // Stands 30 pixels above the side window's bottom: a height of 657 and a pane of 300 give Y 327.
  Y = SideHeight - Height - 30;
  X = 0;
  PlaceControls(Height - 38, 8, 22, Height - 14);
  // PlaceControls has just put the arrow at 8 - 13 = -5, above the window's top edge, so it is
  // moved back inside.
  BarUp->SetPosition(0, 4);
}

void TTalkMsgForm::ResetWindow() {
  ClearLog();
  X = 0;
  Y = ScreenHeight - Height;
  SizeHandle->SetPosition(Width - 13, 0);
  // When both logs are visible, the system log's reset lays this window out again, which lifts it
  // to leave 70 pixels free at the bottom.
  if (SysMsgForm && SysMsgForm->Visible) SysMsgForm->ResetWindow();
  Locked = false;
  LockButton->SetupPicture("Btn_UnLockTalk", LockButton->X, LockButton->Y, kButton, kButton, false);
}

void TTalkMsgForm::LoadSettings(const TChatLogSettings& Settings) {
  X = Settings.Left;
  Y = Settings.Top;
  Width = Settings.Width;
  Height = Settings.Height;
  // The switch to mode 0 below reads its bounds from Normal, so without this the loaded position
  // and size would be overwritten.
  SaveNormal();
  ShowFightMessages = Settings.AddWarMsg;
  UpdateFightButton();
  SetDisplayMode(0);
  // Applied on top of mode 0, which does the full layout that modes 1 and 2 do not. The cap at 2
  // means settings cannot start the log docked in the side window.
  SetDisplayMode(std::min<uint8_t>(Settings.FormMode, 2));
  SizeHandle->SetPosition(Width - 13, 0);
}

void TTalkMsgForm::GatherSettings(TChatLogSettings& Settings) const {
  // While docked, the live bounds describe the pane, so the Normal rectangle, the system log's
  // NormalHeight and mode 0 are stored instead. A Normal rectangle from (0, 400) to (300, 550) is
  // stored as width 300 and height 150.
  const bool side = DisplayMode == 3;
  const bool keepNormal = side || DisplayMode == 1;
  Settings.Left = keepNormal && side ? Normal.Left : X;
  Settings.Top = keepNormal && side ? Normal.Top : Y;
  Settings.Width = side ? Normal.Right - Normal.Left : Width;
  Settings.Height = side ? Normal.Bottom - Normal.Top : Height;
  Settings.FormMode = side ? 0 : DisplayMode;
  Settings.AddWarMsg = ShowFightMessages;
  if (SysMsgForm) Settings.SysMsgHeight = side ? SysMsgForm->NormalHeight : SysMsgForm->Height;
}

void TTalkMsgForm::DrawResizeOutline() {
  SizeHandle->DrawOutline(UITargets.Main);
}

void TTalkMsgForm::Paint() {
  DrawResizeOutline();
  // The shade goes down before the base class paints, or it would darken what that draws.
  if (DisplayMode != 3) PreRender();
  TSe_Form::Paint();
}

void TTalkMsgForm::PreRender() {
  // The shade is the log's background: a hidden log, or one the draw-only mode leaves out, has none.
  if (!Shaded || !Visible) return;
  if (Se_UIHandler && Se_UIHandler->DrawOnlyStay && !StayVisible) return;
  const rSurface16* t = Layer == 1 ? UITargets.Side : UITargets.Main;
  if (!t || !t->Pixels) return;
  const TPoint at = GetAbsolutePos();
  // Inset by 2 pixels on each side, so a window 300 wide gets a shade of 296. The shift puts the
  // alpha in the top byte and leaves the colour bits 0, which is black.
  BlendColorRect16(t->Width, t->Height, t->Pixels, t->Pitch, at.X + 2, at.Y + 2, Width - 4, Height - 4,
                   uint32_t(ShadeAlpha) << 24, false);
}

void TTalkMsgForm::Render(TSe_HInputDevice& Input) {
  // Comes before the hover test, which needs the positions of this frame's layout.
  if (DisplayMode == 3) FollowSideWindow();
  if (Visible && DisplayMode != 2) {
    const TPoint at = GetAbsolutePos();
    // The zone runs from the up arrow over the bar to the down arrow; the 26 stands for the two
    // 13-pixel arrows. Mode 2 skips the test, so its strip stays hidden.
    const bool over = Input.MouseX >= at.X && Input.MouseX < at.X + kStripHover &&
                      Input.MouseY >= at.Y + BarUp->Y &&
                      Input.MouseY < at.Y + BarUp->Y + ScrollBar->Height + 26;
    SetStripVisible(over);
  }
  TSe_Form::Render(Input);
}

void TTalkMsgForm::LeftMouseDown(uint32_t Shift, int32_t PointX, int32_t PointY) {
  TSe_Form::LeftMouseDown(Shift, PointX, PointY);
  // Remembers the drag for LeftMouseUp, which reads it after the base class has handled the
  // release and so does not depend on Dragging at that point.
  Moving = Dragging;
}

void TTalkMsgForm::MouseMove(uint32_t Shift, int32_t PointX, int32_t PointY) {
  if (!Dragging) return;
  TSe_Form::MouseMove(Shift, PointX, PointY);
  const int32_t s = SysMsgForm ? SysMsgForm->Height : 0;
  // Room for the system log is kept above even while it is hidden. With a 600-pixel screen and
  // both logs 150 high, Y stays between 160 and 380; the bottom limit is applied last and wins if
  // the two conflict.
  Y = std::max(Y, s + 10);
  Y = std::min(Y, ScreenHeight - Height - 70);
  if (SysMsgForm && SysMsgForm->Visible) SysMsgForm->FollowChatLog(true);
}

void TTalkMsgForm::LeftMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  TSe_Form::LeftMouseUp(Shift, PointX, PointY);
  if (Moving && SysMsgForm && SysMsgForm->Visible && this == TalkMsgForm.get())
    SysMsgForm->FollowChatLog(true);
  Moving = false;
}

void TTalkMsgForm::KeyDown(uint16_t& Key, uint32_t Shift) {
  TSe_Form::KeyDown(Key, Shift);
  // Tested after the base class, which receives Key by reference, so a changed key code is what
  // counts here.
  if (Key == platform::VK_DELETE) ClearLog();
}
