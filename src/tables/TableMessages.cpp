/*
 * Puts each message in the memo first, then in the message box if SetTableMessageBox has set one.
 */
#include "tables/TableMessages.h"

#include "platform/Display.h"
#include "runtime/MemoLines.h"

namespace {
platform::Dialogs* messageBox = nullptr;
}

void ShowTableMessage(const std::string& big5Text) {
  Memo1.Add(big5Text);
  if (messageBox != nullptr) messageBox->ShowMessage(big5Text, "KV9Online");
}

void SetTableMessageBox(platform::Dialogs* dialogs) {
  messageBox = dialogs;
}
