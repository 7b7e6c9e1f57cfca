#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "widgets/Se_panel.h"

class TSe_SelectText;
class TSe_ScrollButton;

// A framed pop-up list: a nine-slice panel around a selectable text list, with a scroll bar that
// shows only while the items do not fit. It grows with its items up to MaxRows rows.
class TCL_ListBox : public TSe_panel {
 public:
  explicit TCL_ListBox(TSe_GrBasic* Parent = nullptr);

  virtual void AddItem(const std::string& Text);
  void ClearItems();
  int32_t GetItemIndex();
  int32_t ItemCount() const;
  void SetItemIndex(int32_t Index);
  void ItemChosen(int32_t Index);

  void SetupPicture(const std::string& Name, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                    bool UseSourceRect, int32_t SrcX = 0, int32_t SrcY = 0, int32_t SrcWidth = 0,
                    int32_t SrcHeight = 0) override;
  void Hide() override;
  void Render(TSe_HInputDevice& Input) override;
  void MouseWheelDown(uint32_t Shift, TPoint MousePos, bool& Handled) override;
  void MouseWheelUp(uint32_t Shift, TPoint MousePos, bool& Handled) override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;

  TSe_SelectText* List = nullptr;
  TSe_ScrollButton* ListScrollBar = nullptr;
  std::function<void(int32_t)> OnItemChosen;
  bool CloseOnFocusLoss = false;
  bool MouseEntered = false;
  uint8_t MaxRows = 5;

 private:
  // Closes the box once the focus went elsewhere (CloseOnFocusLoss) or the mouse left it.
  void CloseWhenLeft(const TSe_HInputDevice& Input);
};
