#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "social/LH_MailForm.h"

// The mail composer: to a character typed or chosen among the friends, or (for the army's leader
// and vice-leader) to the whole army. A sent mail keeps a copy in the sent box.
class TLH_WriteMail : public TLH_MailForm {
 public:
  TLH_WriteMail();

  void Show() override;
  void WriteTo(const std::string& Name);
  void WriteToArmy();
  void FillFriendNames();
  void Send();

  uint8_t ArmyMail = 0;
};

inline std::unique_ptr<TLH_WriteMail> LH_WriteMail;
