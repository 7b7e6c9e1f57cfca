/*
 * Builds the rules windows of the table games: a framed form with a read-only text box, a scroll
 * bar and buttons that close it. LayOutRules places the parts from a layout and fills in the text,
 * AddHideButton adds a closing button, and TTableRulesForm combines them with fixed measures. The
 * form starts out hidden, and its buttons close it by hiding it again.
 */
#include "minigames/RulesWindow.h"

#include "minigames/TableGameKit.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Form.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"

namespace {

constexpr uint32_t kRulesText = 0xFFE0;
constexpr int32_t kFrameCell = 242;
constexpr int32_t kFrameMargin = 55;
constexpr int32_t kRailWidth = 9;
constexpr int32_t kRailCell = 101;
constexpr int32_t kCap = 9;

}  // namespace

TSe_Memo* LayOutRules(TSe_Form& Form, const TRulesLayout& L, std::initializer_list<const char*> Lines) {
  Form.SetupPicture("form_module", Form.X, Form.Y, L.Width, L.Height, true, 0, 0, kFrameCell, kFrameCell);
  Form.SetMargins(kFrameMargin, kFrameMargin, kFrameMargin, kFrameMargin);
  Form.Draggable = false;
  auto* backing = new TSe_panel(&Form);
  backing->SetupPicture(L.PanelPicture, L.PanelX, L.PanelY, L.PanelWidth, L.PanelHeight, false);
  backing->SetMargins(7, 7, 7, 7);
  auto* memo = new TSe_Memo(&Form);
  memo->ReadOnly = true;
  memo->SetBounds(L.MemoX, L.MemoY, L.MemoWidth, L.MemoHeight);
  memo->SetTextColor(kRulesText);
  memo->CursorKind = 0;
  // A memo 400 pixels wide gets 400 / 8 - 1 = 49 bytes a line.
  memo->SetLineLength(L.MemoWidth / 8 - 1);  // bytes of 8 pixels
  memo->Clear();
  auto* rail = new TSe_ScrollButton(&Form);
  rail->SetupPicture("rail_H4", L.RailX, L.RailY, kRailWidth, L.RailHeight, true, 0, 0, kRailWidth,
                     kRailCell);
  rail->SetThumbPicture(L.ThumbPicture, 0, 0, kRailWidth, kRailCell);
  rail->SetCapSizes(kCap, kCap);
  memo->SetScrollButton(rail);
  for (const char* line : Lines) memo->AddLine(B5(line));
  return memo;
}

TSe_Button* AddHideButton(TSe_Form& Form, const std::string& Picture, int32_t X, int32_t Y, int32_t W,
                          int32_t H) {
  auto* button = new TSe_Button(&Form);
  button->SetupPicture(Picture, X, Y, W, H, false);
  // The handler keeps a reference to Form, so Form must live as long as the button can be clicked.
  button->OnLeftUp = [&Form] { Form.Hide(); };
  return button;
}

TTableRulesForm::TTableRulesForm(const char* FormName, std::initializer_list<const char*> Lines,
                                 int32_t CloseX, int32_t CloseY, int32_t CloseSize) {
  Name = FormName;
  static constexpr TRulesLayout kLayout{450, 300, 20,  35, 400, 205,       25,      40,
                                        400, 200, 425, 35, 205, "panel10", "bar_H4"};
  // Must come before LayOutRules, which passes the form's current X and Y on to SetupPicture.
  SetPosition((ScreenWidth - kLayout.Width) / 2, (ScreenHeight - kLayout.Height) / 2);
  Memo = LayOutRules(*this, kLayout, Lines);
  AddHideButton(*this, "btn_ok_B", 190, 250, 72, 25);
  AddHideButton(*this, "btn_close_s", CloseX, CloseY, CloseSize, CloseSize);
  Visible = false;
}

void TTableRulesForm::Paint() {
  TSe_Form::Paint();
  // IconLooked limits the lookup to one try: if it yields a negative number, HelpIcon stays
  // negative, and without the flag each paint would search again.
  if (HelpIcon < 0 && !IconLooked) {
    IconLooked = true;
    HelpIcon = table_game::Picture("icon_HELP");
  }
  if (Se_CachePicDB) Se_CachePicDB->Draw(HelpIcon, X, Y);
}
