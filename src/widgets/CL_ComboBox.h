#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "widgets/Se_Editor.h"

class TCL_ListBox;
class TSe_Button;

// A text editor with a drop button on its right and a list that drops down under it (or above it
// near the bottom of the screen); choosing an item puts its text into the editor.
class TCL_ComboBox : public TSe_Editor {
 public:
  explicit TCL_ComboBox(TSe_GrBasic* Parent = nullptr);

  virtual void DropDown();
  virtual void AddItem(const std::string& Text);
  void ClearItems();
  int32_t GetItemIndex();
  int32_t ItemCount() const;
  // Selects an item and shows its text; no event.
  void SetItemIndex(int32_t Index);
  // Shows the selected item's text, then OnItemChange.
  void ApplySelection();
  void ItemChosen();

  void SetupPicture(const std::string& Name, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                    bool UseSourceRect, int32_t SrcX = 0, int32_t SrcY = 0, int32_t SrcWidth = 0,
                    int32_t SrcHeight = 0) override;
  void SetPosition(int32_t X, int32_t Y) override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void MouseWheelUp(uint32_t Shift, TPoint MousePos, bool& Handled) override;
  void MouseWheelDown(uint32_t Shift, TPoint MousePos, bool& Handled) override;

  std::function<void(int32_t)> OnItemChange;
  TNotifyEvent OnAfterChoose;
  TSe_Button* DropButton = nullptr;
  TCL_ListBox* DropList = nullptr;

 private:
  void PlaceDropParts();
};
