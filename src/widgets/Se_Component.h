#pragma once
#include <cstdint>

#include "widgets/Se_GrBasic.h"

class TSe_UIHandler;

// The base of every interactive element: owner registry, enabled, stay-visible and Esc-closable
// flags, the cursor kind, press and release sounds, the modal test and activation on a press.
class TSe_Component : public TSe_GrBasic {
 public:
  explicit TSe_Component(TSe_GrBasic* Parent = nullptr);
  ~TSe_Component() override;

  virtual void SetActive(bool) {}

  void SetOwnerHandler(TSe_UIHandler* Owner);
  // True when the owner registry has a modal panel and Element's root window is not that panel.
  bool IsBlockedByModal(const TSe_GrBasic* Element) const;
  void SetCaptionText(const std::string& Text) { Caption = Text; }

  void Show() override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void Render(TSe_HInputDevice& Input) override;

  bool WasVisible = false;
  bool Enabled = true;
  bool StayVisible = false;
  TSe_UIHandler* Handler = nullptr;
  bool EscClosable = true;
  uint8_t CursorKind = 2;
  uint8_t PressSound = 0;  // 255: no press sound
  bool ReleaseSound = false;

 protected:
  // Paints on the surface of the element's layer (layer 1: the side window's).
  void PaintOnLayer();
};

// A plain picture.
class TSe_Image : public TSe_Component {
 public:
  explicit TSe_Image(TSe_GrBasic* Parent = nullptr) : TSe_Component(Parent) { Name = "TSe_Image"; }
};
