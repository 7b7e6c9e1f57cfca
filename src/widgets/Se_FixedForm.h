#pragma once
#include <cstdint>

#include "widgets/Se_Component.h"

// A window drawn from one picture, with the activation, dragging and clamping of the panel window.
class TSe_FixedForm : public TSe_Component {
 public:
  TSe_FixedForm();

  void Show() override;
  void Hide() override;
  void SetActive(bool Active) override;
  void DrawHint() override;
  virtual void DrawTitle();

  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y) override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void Render(TSe_HInputDevice& Input) override;

  int32_t GrabX = 0;
  int32_t GrabY = 0;
  bool Draggable = true;
  int32_t TitlePicture = -1;
};
