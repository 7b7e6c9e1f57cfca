#pragma once
#include <memory>
#include <string_view>

#include "widgets/Se_Form.h"

// The store-value entry object every window opens the package window through; the form itself is
// never displayed. It also opens the payment address the server sends (35/10).
class TSM_GSFillForm : public TSe_Form {
 public:
  TSM_GSFillForm();

  void ToggleVisible() override;
  void ShowPaymentPage(std::string_view Payload);  // 35/10, the payload from the sub-code on
};

inline std::unique_ptr<TSM_GSFillForm> SM_GSFillForm;

// The purchase results the server relays from the store (66/13).
class TSteamHttpManager {
 public:
  void HandleStoreValueReply(std::string_view Payload);
};

inline std::unique_ptr<TSteamHttpManager> SteamHttpManager;
