#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "widgets/Se_itemObject.h"

class TSe_DragItem;
using TDropEvent = std::function<void(TSe_DragItem* Drag, TSe_GrBasic* Target)>;

// The single drag object: while the player drags an icon it carries the icon's picture under the
// mouse; on release it calls the drop callback of the icon that started the drag with the element
// under the mouse. Drawn every frame after the windows and before the cursor.
class TSe_DragItem : public TSe_itemObject {
 public:
  TSe_DragItem();

  // Filled by the icon that starts a drag; the drag then follows the mouse.
  void Begin(TSe_GrBasic* From, uint32_t Shift, int32_t MouseX, int32_t MouseY);
  // No callback, no picture, item 0, no overlay, tag -1, hidden.
  void Reset();
  // Element is being freed: a drag it started ends and its drop callback is dropped.
  void Forget(const TSe_GrBasic* Element);

  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y) override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;

  TSe_GrBasic* Source = nullptr;
  TDropEvent OnDrop;
  const TSe_GrBasic* DropOwner = nullptr;  // the element whose method OnDrop calls
  int32_t OverlayPicture = -1;
  uint16_t ItemId = 0;
  int32_t Count = 0;
  uint8_t OverlayMode = 0;  // 0 none, 1 under the picture, 2 over it
  uint32_t PressShift = 0;  // the shift state of the press that started the drag
};

inline std::unique_ptr<TSe_DragItem> Se_DragItem;
