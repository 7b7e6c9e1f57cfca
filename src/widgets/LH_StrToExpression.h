#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_GrBasic.h"

// The 30 emoticon codes of chat text: two ASCII bytes that stand for a small animated picture
// ("icon_expre_<n>", four frames stacked). Every emoticon shows the same frame.
class TLH_StrToExpression {
 public:
  // 1..30, 0 when Text is no code.
  static int CodeIndex(const std::string& Text);
  static bool IsCode(const std::string& Text);
  // The characters of code 1..30; empty outside.
  static std::string Code(int Index);
  // Once per frame tick: the frame advances every fifth call.
  void Tick();
  int32_t DisplayLength(const std::string& Text) const;
  int32_t LineHeight(const std::string& Text, int32_t MinHeight) const;
  // Draws the codes of Text from character FirstChar (1-based) on, at most MaxChars characters,
  // and returns the text with each code replaced by blanks as wide as its picture.
  std::string DrawExpressions(const std::string& Text, TPoint At, int32_t FirstChar, int32_t MaxChars) const;

  int32_t FrameCounter = 0;
  int32_t TickCounter = 0;

 private:
  static int PictureOf(int Code);
};

inline std::unique_ptr<TLH_StrToExpression> LH_StrToExpression;
