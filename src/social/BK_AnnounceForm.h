#pragma once
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

class TSe_FixedButton;
class TSe_Memo;
class TSe_ScrollButton;

// The notice board an NPC talk opens (36/1); 36/2 gives its text. Closing it ends the map event's
// step.
class TBK_AnnounceForm : public TSe_Form {
 public:
  TBK_AnnounceForm();

  void Show() override;
  void Hide() override;
  void ShowText();
  void CloseBoard();

  std::string BoardText;
  TSe_Memo* Memo = nullptr;
  TSe_ScrollButton* MemoBar = nullptr;
  TSe_FixedButton* CloseButton = nullptr;
};

inline std::unique_ptr<TBK_AnnounceForm> BK_AnnounceForm;
