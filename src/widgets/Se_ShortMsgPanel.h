#pragma once
#include <cstdint>
#include <string>

#include "widgets/LH_StringList.h"
#include "widgets/Se_panel.h"

// The framed box in the middle of the screen: wraps a text into lines, opens with a growing
// animation, shows the lines and closes after a time or on a click; it may be modal. Times are
// milliseconds of FrameTime.
class TSe_ShortMsgPanel : public TSe_panel {
 public:
  explicit TSe_ShortMsgPanel(TSe_GrBasic* Parent = nullptr);

  virtual void LayoutMessage();
  virtual void SetContentVisible(bool Visible);
  virtual void ShowText(const std::string& Text, int32_t DurationMs, bool Modal, bool IndentWrapped);
  virtual void ShowTextCallback(const std::string& Text, int32_t DurationMs, TNotifyEvent OnClick, bool Modal,
                                bool IndentWrapped);

  void SetSize(int32_t Width, int32_t Height) override;
  void SetupPicture(const std::string& Name, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                    bool UseSourceRect, int32_t SrcX = 0, int32_t SrcY = 0, int32_t SrcWidth = 0,
                    int32_t SrcHeight = 0) override;
  void Paint() override;
  void PreRender() override;
  void Render(TSe_HInputDevice& Input) override;
  void Show() override;
  void Hide() override;

  void ShowModal();
  void HideModal();
  void Close();
  // Wraps Text into the lines; an empty text keeps the old lines and size.
  void SetText(const std::string& Text, bool IndentWrapped);
  // The byte count of the next line of Text at most Max bytes wide.
  static int32_t FitBreak(const std::string& Text, int32_t Max);
  void OpenStep();
  void CloseStep();

  int32_t DefaultLeft = 400;
  int32_t DefaultTop = 100;
  double ShownAt = 0;
  double Duration = 0;
  double AnimStart = 0;
  double LastStepTime = 0;
  double StepTime = 1.0;
  TLH_StringList Lines;
  TNotifyEvent OnClickCallback;
  int32_t WidthStep = 0;
  int32_t HeightStep = 0;
  int32_t WidthSteps = 4;
  int32_t HeightSteps = 4;
  bool Timed = false;
  bool ContentVisible = false;
  int32_t TargetHeight = 0;
  int32_t TargetWidth = 0;
  int32_t TargetTop = 0;
  int32_t TargetLeft = 0;
  int32_t HeightStepPx = 0;
  int32_t WidthStepPx = 0;
  bool Open = false;
  bool ModalShown = false;
  uint8_t AnimStyle = 1;
  int32_t LongestLine = 0;
  bool ClosePending = false;
  double ClosePendingTime = 0;  // date-time clock
  int32_t WrapWidth = 40;
  int32_t LineHeight = 20;
  uint8_t BackdropAlpha = 120;
  uint32_t BackdropColor = 0;

 protected:
  // The box's size for its lines alone: longest line and line count.
  void MeasureLines();
  // Steps 6 to 8 of a layout: step sizes, the place on the screen, the cut-scene strip.
  void PlaceBox(bool HidesUI);
  void BlendBackdrop();
  void DrawLines();
  TSe_UIHandler* Registry() const;
};

// True while a cut-scene plays (the box then opens and closes in one frame).
bool MsgBoxInCutScene();
