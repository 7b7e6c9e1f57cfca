#pragma once
#include <memory>
#include <string>

#include "widgets/LH_Form.h"

class TSe_Memo;

// The declaration answer: tells the army's officers that another army declared war on them and
// lets them accept or abandon the war (39/67).
class TMR_NeetBattleForm : public TLH_Form {
 public:
  TMR_NeetBattleForm();

  // Only while a declaring army's name is known.
  void Show() override;
  void AskAccept();
  void AskAbstain();

  TSe_Memo* Memo = nullptr;
  // [answer][declaring army id, u32 LE], read by 39/67.
  std::string PendingAnswer;

 private:
  void Ask(const char* Question, uint8_t Answer);
};

inline std::unique_ptr<TMR_NeetBattleForm> MR_NeetBattleForm;
