#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "login/LegalNameCheck.h"
#include "widgets/Se_Form.h"

class TSe_Editor;
class TSe_FixedButton;

// The legal-name form of the play-time rules: a legal name, a birth date and an identity number,
// checked here and sent as 71/1. It cannot be closed without sending valid data. It also turns the
// play-time notices (71/4) into the message box and the chat log.
class TSe_Undeviating : public TSe_Form {
 public:
  enum FieldIndex { kName, kYear, kMonth, kDay, kIdNumber, kFieldCount };

  TSe_Undeviating();

  void Show() override;
  // Every ordinary way of closing brings the window back with a reminder.
  void Hide() override;

  void NextField();
  // True when the checks passed and 71/1 went out.
  bool Confirm();
  // Payload after the family byte: sub-code 4, kind, u16 hours.
  void RevOnlineTime(std::string_view payload);

  TLegalNameInput Input() const;
  // What 71/1 reads; filled only between a passing check and the send, then cleared.
  TLegalNameData Sending;

  std::array<TSe_Editor*, kFieldCount> Fields{};
  TSe_FixedButton* OkButton = nullptr;
};

inline std::unique_ptr<TSe_Undeviating> Se_Undeviating;
