#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "widgets/Se_Form.h"

class TSe_Editor;

// Selling a prepaid store-value card at the stall: card number, password (masked) and price go
// out as 23/39; the server's check comes back as 23/58. Nothing in the client opens it yet.
class TCY_VendeCardMenu : public TSe_Form {
 public:
  TCY_VendeCardMenu();

  void SubmitCard();
  void Hide() override;
  // 23/58, the payload from the sub-code on.
  void ReadCardResult(std::string_view Payload);

  TSe_Editor* CardNumberEdit = nullptr;
  TSe_Editor* PasswordEdit = nullptr;
  TSe_Editor* PriceEdit = nullptr;
};

inline std::unique_ptr<TCY_VendeCardMenu> CY_VendeCardMenu;
