#pragma once
#include <cstdint>
#include <memory>

#include "widgets/Se_Form.h"

class TSe_FixedButton;
class TSe_Memo;
class TSe_panel;

// The innkeeper's question: the cost of a rest in gold or contribution points, confirmed with
// 31/1 or 31/5. In the free-rest scenes the rest is confirmed at once.
class TINNAskForm : public TSe_Form {
 public:
  TINNAskForm();

  // 31/2 (gold) and 31/18 (contribution points): the question, or the answer that no rest is
  // needed when it costs nothing and nothing is to be asked.
  void SetCost(int32_t NewCost, uint8_t Kind, uint8_t AskFlag);
  void Show() override;
  void Confirm();
  void Decline();
  void Paint() override;
  static bool FreeRestScene(uint16_t Scene);

  TSe_panel* TextPanel = nullptr;
  TSe_Memo* TextMemo = nullptr;
  TSe_FixedButton* OkButton = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  TSe_FixedButton* CloseCornerButton = nullptr;
  int32_t IconPicture = -1;
  int32_t Cost = 0;
  uint8_t CostKind = 0;  // 0 gold, 1 contribution points
};

inline std::unique_ptr<TINNAskForm> INNAskForm;

// The frame both inn dialogs share: "form_module" 228 x 154, centred, a borderless text panel with
// its read-only memo, the small close button and the icon.
namespace inn_dialog {
void Build(TSe_Form& Form, TSe_panel*& Panel, TSe_Memo*& Memo, TSe_FixedButton*& CloseCorner);
void PaintIcon(const TSe_Form& Form, int32_t Icon);
}  // namespace inn_dialog
