#pragma once
#include <cstdint>
#include <string>

#include "widgets/Se_Memo.h"

// The help window's text view: a line may carry one inline picture, written as "[" + picture name +
// "#" + three digits + "]"; the token gives way to that many blanks and the picture is drawn there.
class TSM_Memo : public TSe_Memo {
 public:
  explicit TSM_Memo(TSe_GrBasic* Parent = nullptr);

  // The line as drawn, with PicIndex and TokenPos set for its picture (PicIndex -1: none).
  void PrepareLine(const std::string& Line, std::string& Text);
  void Paint() override;

  int32_t PicIndex = -1;
  int32_t TokenPos = 0;  // 1-based character position of the token
};
