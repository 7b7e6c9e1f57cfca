#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/Se_Component.h"

class TSe_ScrollButton;

// Least form of the multi-line text element: typed bytes arrive as for the editor. It keeps the
// lines it is given and draws as many as fit from the first, one display line each, without
// wrapping or scrolling.
class TSe_Memo : public TSe_Component {
 public:
  explicit TSe_Memo(TSe_GrBasic* Parent = nullptr) : TSe_Component(Parent) { Name = "TSe_Memo"; }
  virtual void InputChar(char) {}
  void SetBounds(int32_t NewX, int32_t NewY, int32_t NewWidth, int32_t NewHeight) {
    X = NewX;
    Y = NewY;
    Width = NewWidth;
    Height = NewHeight;
  }
  void AddLine(const std::string& Text) { Lines.push_back(Text); }
  void Clear(bool = false) { Lines.clear(); }
  void SetScrollButton(TSe_ScrollButton* Bar) { ScrollBar = Bar; }
  void Paint() override;
  std::vector<std::string> Lines;
  bool ReadOnly = false;
  TSe_ScrollButton* ScrollBar = nullptr;
};
