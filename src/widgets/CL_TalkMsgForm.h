#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "widgets/EnergyBar.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Form.h"

class THumanLook;
class TSe_Memo;

// What the question box needs of the figures: the asker's body frame size and its drawing. Empty
// hooks read as a figure of no size that draws nothing.
struct TTalkFigureHooks {
  std::function<int32_t(const THumanLook&)> BodyFrameWidth;
  std::function<int32_t(const THumanLook&)> BodyFrameHeight;
  // Marks the figure shown and draws it at its feet point with sprite row 11.
  std::function<void(THumanLook&, int32_t x, int32_t y)> Draw;
};

inline TTalkFigureHooks TalkFigureHooks;

// A question with OK and Cancel that may close itself after a time: a text, optionally the
// figure and name of the asker, and for a timed question a count-down bar at its top edge.
class TCL_TalkMsgForm : public TSe_Form {
 public:
  TCL_TalkMsgForm();
  ~TCL_TalkMsgForm() override;

  void ShowQuestion(const std::string& Text, TNotifyEvent NewOnOk, TNotifyEvent NewOnCancel);
  void ShowTimed(const std::string& Text, uint32_t DurationMs, TNotifyEvent NewOnOk, TNotifyEvent NewOnCancel,
                 TNotifyEvent NewOnTimeout);
  void SetHuman(const THumanLook& Human);
  void ClearFigure();
  void OkClick();
  void CancelClick();
  void Layout();
  void UpdateCountdown();
  void DrawFigure();

  void Paint() override;
  void PreRender() override { TSe_Form::PreRender(); }
  void Render(TSe_HInputDevice& Input) override;
  void Hide() override;

  bool Timed() const { return Duration != 0; }
  const THumanLook* Figure() const { return figure_.get(); }

  TSe_Memo* Memo = nullptr;
  TSe_FixedButton* OkButton = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  TNotifyEvent OnOk, OnCancel, OnTimeout;
  double StartTick = 0;
  uint32_t Duration = 0;
  TEnergyBar Bar;

 private:
  void SetMemoText(const std::string& Text);

  std::unique_ptr<THumanLook> figure_;
};

inline std::unique_ptr<TCL_TalkMsgForm> TeamQuestionBox;
