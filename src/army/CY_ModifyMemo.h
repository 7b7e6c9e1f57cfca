#pragma once
#include "widgets/Se_Memo.h"

// The charter editor's memo: typing tells when the text has reached its 200-byte limit.
class TCY_ModifyMemo : public TSe_Memo {
 public:
  static constexpr int32_t kLimit = 200;

  explicit TCY_ModifyMemo(TSe_GrBasic* Parent = nullptr);
  void InputChar(char B) override;
};
