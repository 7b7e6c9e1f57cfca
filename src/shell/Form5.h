#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "render/Rect.h"
#include "render/Surface16.h"

namespace platform {
class SideDisplay;
struct InputEvent;
struct Platform;
}  // namespace platform

// What the side window reads of the chat windows it hosts. Empty until the chat wires them: an
// empty hook gives no splitter strip and a close box that does nothing.
struct TForm5Hooks {
  // The system log window's place on the side window's surface (left, top, right, bottom).
  std::function<bool(TRect& out)> SysLogBounds;
  // Switches the chat back to its docked mode.
  std::function<void()> ToggleChatWindow;
};

// The side window: a stay-on-top window beside the main one into which the chat and system logs
// move in windowed chat mode. Its 5-6-5 surface is drawn by the window registry, presented and
// cleared by the frame loop; its input goes to the input device on layer 1.
class TForm5 {
 public:
  // The form's frame around its drawing surface, as the size limits count it.
  static constexpr int32_t kFrameWidth = 8;
  static constexpr int32_t kFrameHeight = 30;

  // Without a platform (or without its side display) the form has no window of its own.
  explicit TForm5(platform::Platform* platform = nullptr);
  ~TForm5();
  TForm5(const TForm5&) = delete;
  TForm5& operator=(const TForm5&) = delete;

  void FormCreate(const std::string& caption);
  void InitDxDraw();
  void SetSurfaceSize(int32_t Width, int32_t Height);
  void DockBesideMain();
  void Show();
  void Hide();
  void PresentSurface();
  void FlipSurface();
  // The form's outer size after the player resized it, kept within its limits; lays out the surface.
  void FormResize(int32_t& Width, int32_t& Height);
  void FormClose();

  // Input of the side window, from the main form's event loop.
  void HandleEvent(const platform::InputEvent& event);
  void DXDraw2MouseDown(int Button, uint32_t Shift, int32_t X, int32_t Y);
  void DXDraw2MouseMove(uint32_t Shift, int32_t X, int32_t Y);
  void DXDraw2MouseUp(int Button, uint32_t Shift, int32_t X, int32_t Y);
  void DXDraw2Click();
  void DXDraw2DblClick();
  void DXDraw2KeyDown(uint16_t& Key, uint32_t Shift);
  void FormKeyDown(uint16_t& Key, uint32_t Shift);
  void FormKeyUp(uint16_t& Key, uint32_t Shift);
  void WMChar(const std::string& Character);
  void FormMouseWheelDown(uint32_t Shift, int32_t X, int32_t Y);
  void FormMouseWheelUp(uint32_t Shift, int32_t X, int32_t Y);
  bool InSplitterStrip(int32_t X, int32_t Y) const;
  void SplitterDrop(int32_t Y);

  bool Visible = false;
  bool Enabled = true;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 300 + kFrameWidth;  // outer size of the form
  int32_t Height = 768 + kFrameHeight;
  int32_t DrawWidth = 0;  // the drawing surface DXDraw2
  int32_t DrawHeight = 0;
  rSurface16 SideSurface;
  int32_t UpperPaneHeight = 0;
  int32_t LowerPaneHeight = 0;
  bool SplitterDragging = false;
  TForm5Hooks Hooks;

 private:
  void RebuildSurface();
  bool Acting() const;

  platform::Platform* platform_;
  platform::SideDisplay* display_;
  bool clickPending_ = false;
};

inline std::unique_ptr<TForm5> Form5;
