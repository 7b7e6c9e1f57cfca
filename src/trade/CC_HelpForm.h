#pragma once
#include <cstdint>
#include <memory>

#include "widgets/LH_DirectionForm.h"

// The scrolling rules window of the auction house, read from txt\Auction.txt.
class TCC_HelpForm : public TLH_DirectionForm {
 public:
  TCC_HelpForm();
  // Empties the text and shows or hides the window; shown with Kind 1, it holds the auction rules.
  void Open(int32_t Kind);
};

inline std::unique_ptr<TCC_HelpForm> CC_HelpForm;
