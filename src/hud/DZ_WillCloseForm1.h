#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

class TSe_Button;
class TSe_FixedButton;
class TSe_Memo;

// What the closing notice needs of the connection controller and the main form; the shell wires
// them. An empty hook answers 0 or does nothing.
struct TCloseNoticeHooks {
  std::function<void()> ClearReasonText;
  std::function<bool()> ReconnectPending;
  std::function<void()> CancelReconnect;
  // The tick count at which the pending reconnection's wait ends, and the tick count now.
  std::function<uint32_t()> ReconnectEnd;
  std::function<uint32_t()> Now;
  std::function<void()> ResetClientToLogin;
  // Closes the main form once that many milliseconds have passed (its own question applies).
  std::function<void(uint32_t ms)> CloseProgramAfter;
};
inline TCloseNoticeHooks CloseNoticeHooks;

// The closing notice: why the connection ended, a way back to the login and a way to quit, and
// while an automatic reconnection is pending the seconds until the next attempt.
class TDZ_WillCloseForm1 : public TSe_Form {
 public:
  static constexpr int kFloodReason = 98;

  TDZ_WillCloseForm1();

  void Hide() override;
  // The line is back: the notice goes, the pending reconnection stays for the login it sends.
  void HideForReconnection();
  void Render(TSe_HInputDevice& Input) override;
  void QuitGame();
  void BackToLogin();
  // The first layout, which every reason but 98 uses: 300 x 150 in the screen's middle.
  void LayoutNotice();
  // Reason 98 (too many messages from the client) has room for its longer text.
  void LayoutReconnectNotice();
  // Sets the reason and lays the notice out for it.
  void SetReason(int code);
  // Clears the text, adds Line and shows the notice with or without its two buttons.
  void ShowLine(const std::string& line, bool withButtons);
  void SetButtons(bool back, bool leave);
  // The countdown's seconds with Ms left: rounded half away from zero, not below 0.
  static int CountdownSeconds(int64_t ms);

  int ReasonNumber = 0;
  TSe_FixedButton* CloseButton = nullptr;
  TSe_Memo* Text = nullptr;
  TSe_Button* QuitButton = nullptr;
  TSe_Button* BackButton = nullptr;
};

inline std::unique_ptr<TDZ_WillCloseForm1> DZ_WillCloseForm1;
