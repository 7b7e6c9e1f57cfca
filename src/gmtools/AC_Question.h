#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

class TSe_Memo;
class TSe_SelectText;
class TSe_panel;

// The game master's question put to a player in a fight: shown through the message box with a
// fighter as the speaker. No code of this client fills it or sets its pending flag.
class TAC_Question : public TSe_Form {
 public:
  TAC_Question();
  void AnswerChosen(int32_t Index);
  void Paint() override;

  TSe_panel* Panel = nullptr;
  TSe_Memo* QuestionMemo = nullptr;
  TSe_SelectText* AnswerList = nullptr;
  uint8_t Answer = 0;  // the chosen answer's index + 1
  std::string Question;
  bool Pending = false;

 private:
  void ShowQuestion();
};

inline std::unique_ptr<TAC_Question> AC_Question;
