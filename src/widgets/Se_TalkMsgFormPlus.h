#pragma once
#include <functional>
#include <memory>
#include <string>

#include "widgets/MsgBoxHooks.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_ShortMsgPanel.h"

class TSe_ScrollButton;
class TSe_SelectText;

using TSelectEvent = std::function<void(int32_t index)>;

// The message box with a speaker, the OK, Cancel and Close buttons, an option list and a callback
// for each of them.
class TSe_TalkMsgFormPlus : public TSe_ShortMsgPanel {
 public:
  static constexpr int32_t kWrapWidth = 52;

  TSe_TalkMsgFormPlus();

  virtual void DrawSpeaker();

  void LayoutMessage() override;
  void SetContentVisible(bool Visible) override;
  void ShowText(const std::string& Text, int32_t DurationMs, bool Modal, bool IndentWrapped) override;
  void ShowTextCallback(const std::string& Text, int32_t DurationMs, TNotifyEvent OnClick, bool Modal,
                        bool IndentWrapped) override;
  void Paint() override;
  void Show() override;
  void Hide() override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void KeyDown(uint16_t& Key, uint32_t Shift) override;

  void ShowConfirm(const std::string& Text, bool Modal, TNotifyEvent OnOk, TNotifyEvent OnCancel,
                   bool IndentWrapped);
  void ShowConfirmEx(const std::string& Text, int32_t DurationMs, TNotifyEvent OnOk, TNotifyEvent OnCancel,
                     TNotifyEvent OnHide, bool Modal, bool IndentWrapped);
  void ShowConfirmClose(const std::string& Text, bool Modal, TNotifyEvent OnOk, TNotifyEvent OnCancel,
                        TNotifyEvent OnClose, bool IndentWrapped);
  // Options: one option per line (CR LF, CR or LF).
  void ShowChoice(const std::string& Text, const std::string& Options, TSelectEvent OnSelect, bool Modal,
                  bool IndentWrapped);
  void ShowChoiceEx(const std::string& Text, const std::string& Options, TSelectEvent OnSelect,
                    TNotifyEvent OnClose, bool Modal, bool IndentWrapped);
  void ShowMessage(const std::string& Text, int32_t DurationMs, TNotifyEvent OnHide, bool Modal,
                   bool IndentWrapped);
  // Speaker nullptr clears the speaker.
  void SetSpeaker(const TSpeaker* Speaker, bool OnRight, bool PortraitMode);
  void SetHidesUI(bool Flag) { HidesUI = Flag; }
  void ResetButtons();

  void OkClick();
  void CancelClick();
  void CloseClick();
  void OptionSelected(int32_t Index);

  bool OptionsShown = false;
  TSpeaker Speaker;
  TSe_FixedButton* OkButton = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  TSe_FixedButton* CloseButton = nullptr;
  TNotifyEvent OnOk, OnCancel, OnClose;
  TSelectEvent OnSelect;
  TNotifyEvent OnHide;
  TSe_panel* OptionPanel = nullptr;
  TSe_SelectText* OptionList = nullptr;
  TSe_ScrollButton* OptionScroll = nullptr;
  bool HidesUI = true;
  bool PortraitMode = false;
  bool OnRight = false;

 private:
  // Counts the boxes set up (every entry point but ShowText resets the buttons first), so a click
  // can tell whether its callback showed a new box; a bare ShowText keeps the buttons it finds.
  uint32_t Shows = 0;
  void SetOptions(const std::string& Options);
  // The part of a button click common to OK, Cancel and an option.
  void Choose(const std::function<void()>& Callback);
};

// The two message boxes: timed notices (frame "panel4-1", never hides the interface) and
// confirmations, talk and choices.
inline std::unique_ptr<TSe_TalkMsgFormPlus> NoticeBox;
inline std::unique_ptr<TSe_TalkMsgFormPlus> DialogBox;

// Gives the notice box its "panel4-1" look.
void SetupNoticeBox(TSe_TalkMsgFormPlus& Box);
