#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "widgets/LH_Form.h"

class TSe_Button;
class TSe_Memo;
class TSe_ScrollButton;

// Explains the trade security code and turns it on, changes it or turns it off. Its dialogs (the
// code input and the secondary code) open beside it; closing it closes them and tells the server.
class TLH_TradeCodeForm : public TLH_Form {
 public:
  TLH_TradeCodeForm();

  // 10/1: the window with the new-code dialog beside it.
  void RevOpen();
  // 10/3: the result of a code message.
  void RevResult(std::string_view Payload);

  void OnPressed();
  void ChangePressed();
  void OffPressed();
  // Puts Dialog beside the window; the window moves left when the screen is too narrow for both.
  void PlaceBeside(TSe_GrBasic& Dialog);
  // The lines of "txt\TradeSecurityCode.txt", each behind four blanks; nothing when it is missing.
  void LoadHelpText();

  void Show() override;
  // Also hides both dialogs and sends 10/6.
  void Hide() override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;

  TSe_Memo* Memo = nullptr;
  TSe_ScrollButton* ScrollBar = nullptr;
  TSe_Button* OnButton = nullptr;
  TSe_Button* ChangeButton = nullptr;
  TSe_Button* OffButton = nullptr;
  TSe_Button* BottomCloseButton = nullptr;
  TSe_Button* LineUpButton = nullptr;
  TSe_Button* LineDownButton = nullptr;
  uint8_t CodeState = 0;  // 0 no code, 1 on, 2 off; only 10/3 changes it

 private:
  void HideDialogs();
};

inline std::unique_ptr<TLH_TradeCodeForm> LH_TradeCodeForm;
