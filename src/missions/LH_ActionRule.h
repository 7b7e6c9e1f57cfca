#pragma once
#include <memory>
#include <string>

#include "widgets/LH_DirectionForm.h"

// The rules window "活動規則": a text file of the activities, the season pass and the war rooms.
class TLH_ActionRule : public TLH_DirectionForm {
 public:
  TLH_ActionRule();
  // Shows the lines of Folder\FileName unchanged; a missing file leaves the text empty. The caller
  // then shows the window.
  void ShowFile(const std::string& Folder, const std::string& FileName);
};

inline std::unique_ptr<TLH_ActionRule> LH_ActionRule;
