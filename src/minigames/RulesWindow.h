#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "widgets/Se_Form.h"

class TSe_Button;
class TSe_Memo;

// Where the parts of a table game's rules window lie: a "form_module" frame, a "panel10" backing,
// a read-only memo with its scroll bar and the closing buttons.
struct TRulesLayout {
  int32_t Width, Height;
  int32_t PanelX, PanelY, PanelWidth, PanelHeight;
  int32_t MemoX, MemoY, MemoWidth, MemoHeight;
  int32_t RailX, RailY, RailHeight;
  const char* PanelPicture;
  const char* ThumbPicture;
};

// Frames Form, adds the backing, memo and scroll bar, and fills the memo with Lines (UTF-8).
TSe_Memo* LayOutRules(TSe_Form& Form, const TRulesLayout& Layout, std::initializer_list<const char*> Lines);
// A button that hides Form.
TSe_Button* AddHideButton(TSe_Form& Form, const std::string& Picture, int32_t X, int32_t Y, int32_t W,
                          int32_t H);

// The three-dice game's and the lottery's rules window: "form_module" 450 × 300 with the help icon
// at its corner, the rules in a scrolling memo, OK and a small close button.
class TTableRulesForm : public TSe_Form {
 public:
  TTableRulesForm(const char* FormName, std::initializer_list<const char*> Lines, int32_t CloseX,
                  int32_t CloseY, int32_t CloseSize);
  void Paint() override;

  TSe_Memo* Memo = nullptr;
  int32_t HelpIcon = -1;
  bool IconLooked = false;
};
