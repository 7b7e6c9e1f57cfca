#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/Rect.h"
#include "widgets/LH_StringList.h"

class TSe_HInputDevice;

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

using TNotifyEvent = std::function<void()>;
using TTagEvent = std::function<void(int32_t)>;

// The base of every drawn element: a position relative to the parent, a size, children, an
// optional picture with a source rectangle, mouse events and a hint.
//
// Ownership: an element made with a parent belongs to it and is freed with it (children are made
// with `new T(parent)` and never deleted by hand). A top-level element is owned by whoever made it.
class TSe_GrBasic {
 public:
  explicit TSe_GrBasic(TSe_GrBasic* Parent = nullptr);
  virtual ~TSe_GrBasic();
  TSe_GrBasic(const TSe_GrBasic&) = delete;
  TSe_GrBasic& operator=(const TSe_GrBasic&) = delete;

  // ---- Virtual operations ----
  virtual void SetPosition(int32_t X, int32_t Y);
  virtual void SetSize(int32_t Width, int32_t Height);
  virtual void SetTextColor(uint32_t Color);
  virtual void SetupPicture(const std::string& Name, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                            bool UseSourceRect, int32_t SrcX = 0, int32_t SrcY = 0, int32_t SrcWidth = 0,
                            int32_t SrcHeight = 0);
  virtual void AddChild(TSe_GrBasic* Child);
  virtual void Paint();
  virtual void PreRender() {}
  virtual void Render(TSe_HInputDevice& Input);
  virtual void DrawHint();
  virtual void Show();
  virtual void Hide();
  virtual void ToggleVisible();
  virtual void Click() {}
  virtual void DblClick();
  virtual void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y);
  virtual void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y);
  virtual void RightMouseUp(uint32_t Shift, int32_t X, int32_t Y);
  virtual void RightMouseDown(uint32_t Shift, int32_t X, int32_t Y);
  virtual void MouseMove(uint32_t, int32_t, int32_t) {}
  virtual void MouseWheelDown(uint32_t Shift, TPoint MousePos, bool& Handled);
  virtual void MouseWheelUp(uint32_t Shift, TPoint MousePos, bool& Handled);
  virtual void KeyDown(uint16_t&, uint32_t) {}
  virtual void KeyUp(uint16_t&, uint32_t) {}
  virtual bool HitTest(int32_t X, int32_t Y);

  // ---- Geometry and the tree ----
  TPoint GetAbsolutePos() const;
  TPoint GetParentOrigin() const;
  TRect GetScreenRect() const;
  int32_t GetRight() const { return X + Width; }
  int32_t GetBottom() const { return Y + Height; }
  int32_t GetCentreX() const { return X + Width / 2; }
  int32_t GetCentreY() const { return Y + Height / 2; }
  TSe_GrBasic* GetRoot();
  const TSe_GrBasic* GetRoot() const;
  // Takes Child out of the list; it is then owned by the caller.
  void RemoveChild(TSe_GrBasic* Child);
  void SetVisible(bool Value) { Visible = Value; }
  void SetSourcePos(int32_t SourceX, int32_t SourceY);
  // True when this element is Other or lies below it.
  bool IsWithin(const TSe_GrBasic* Other) const;
  // The root window and the element are visible: every mouse handler starts with this test.
  bool RootAndSelfVisible() const;

  // ---- Hints ----
  void SetHintText(const std::string& Text);
  std::string GetHintText() const;
  void DrawHintBox(const TLH_StringList& Lines);
  void DrawHintFrame(const TRect& Rect);

  std::string Name = "Tse_GrBasic";
  TSe_GrBasic* Parent = nullptr;
  std::vector<TSe_GrBasic*> Children;
  int32_t ChildCount = 0;
  bool Visible = true;
  bool Focused = false;
  bool Dragging = false;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  uint32_t TextColor = 9562356;
  int32_t OutlineColor = 1978176;
  int32_t SrcX = 0;
  int32_t SrcY = 0;
  int32_t SrcWidth = 0;
  int32_t SrcHeight = 0;
  int32_t CaptionX = 0;
  int32_t CaptionY = 0;
  std::string Caption;
  int32_t Picture = -1;
  TNotifyEvent OnLeftUp, OnLeftDown, OnRightUp, OnRightDown;
  TTagEvent OnLeftUpTag, OnLeftDownTag, OnRightUpTag, OnRightDownTag, OnDblClickTag;
  TNotifyEvent OnWheelUp, OnWheelDown;
  bool PixelHit = true;
  bool HasHint = false;
  TLH_StringList HintLines;
  int32_t HintFrame = -1;
  uint8_t Layer = 0;
  int32_t Tag = 0;
  bool UseSourceRect = false;
  bool MouseOver = false;

 protected:
  // Steps 2 and 3 of the render pass: the hit test against the mouse and the focus mark.
  void MarkHit(TSe_HInputDevice& Input);
  void RenderChildren(TSe_HInputDevice& Input);
};

// Fires an event when it is set.
inline void Fire(const TNotifyEvent& event) {
  if (event) event();
}
inline void Fire(const TTagEvent& event, int32_t tag) {
  if (event) event(tag);
}
