#pragma once
#include <memory>

// The inn answer window.
class TINNAnsForm {
 public:
  bool AnswerPending = false;
  void ProcessAnswer() {}
};

inline std::unique_ptr<TINNAnsForm> INNAnsForm;
