#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "widgets/Se_Form.h"

class TSe_Editor;
class TSe_FixedButton;

namespace marriage_seams {

// The NPC option window (TInterForm) the dialog serves; empty: the window is not active, the
// quantity is 0 and nothing is bought.
struct TOptionWindowHooks {
  std::function<bool()> Active;
  std::function<int32_t()> QuantityValue;  // 1..255, 0 when not such a number
  std::function<void(int32_t)> SetBuyQuantity;
  std::function<void()> Purchase;  // 27/1
};
inline TOptionWindowHooks OptionWindowHooks;

}  // namespace marriage_seams

// The gift recipient dialog: before a gift is bought from the wedding hall's NPC, the player names
// who receives it (25/31), then the purchase follows.
class TBK_SendLoverForm : public TSe_Form {
 public:
  TBK_SendLoverForm();

  void Paint() override;
  void Confirm();

  int32_t RecipientId = 0;  // 0 none
  TSe_Editor* NameEditor = nullptr;
  TSe_FixedButton* OkButton = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  int32_t NamePicture = -1;
};

inline std::unique_ptr<TBK_SendLoverForm> BK_SendLoverForm;
