#pragma once
#include <memory>

// Emoticon animations in text.
class TLH_StrToExpression {
 public:
  void Tick() {}
};

inline std::unique_ptr<TLH_StrToExpression> LH_StrToExpression;
