#pragma once
#include <string.h>

#include <string>

#include "widgets/CY_MsgFlash.h"

// The account-security dialogs give their refusals and results on the rising notice line.
inline void SecurityNotice(const std::string& Text) {
  if (MsgFlash && !Text.empty()) MsgFlash->AddMessage(Text, 16, 0xFFFFFF, 0);
}

// Overwrites a code in memory before emptying it.
inline void WipeCode(std::string& Code) {
  explicit_bzero(Code.data(), Code.size());
  Code.clear();
}
