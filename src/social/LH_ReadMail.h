#pragma once
#include <cstdint>
#include <memory>

#include "social/LH_MailForm.h"
#include "social/LH_MailManage.h"

// A mail of one box shown for reading: the inbox window adds Reply, the sent box's does without
// and keeps the read flag as it is. Delete removes the record the window shows, wherever the store
// has moved it since; when it is gone Delete does nothing.
class TLH_ReadMail : public TLH_MailForm {
 public:
  explicit TLH_ReadMail(int Box = TLH_MailManage::kInbox);

  void Open(int32_t Index);
  void Reply();
  void Forward();
  void Delete();
  // The shown record's index in its box now, -1 when the store no longer holds it.
  int32_t ShownIndex() const;

  int MailBox = TLH_MailManage::kInbox;
  int32_t Index = -1;
  rMailRecord Shown;
};

// The sent box's reading window.
class TLH_ReadSendMail : public TLH_ReadMail {
 public:
  TLH_ReadSendMail();
};

inline std::unique_ptr<TLH_ReadMail> LH_ReadMail;
inline std::unique_ptr<TLH_ReadSendMail> LH_ReadSendMail;
