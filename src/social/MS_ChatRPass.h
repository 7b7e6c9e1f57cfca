#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

class TSe_Editor;
class TSe_FixedButton;

// The password dialog: mode 1 asks for a locked room's password before joining (82/1), mode 2 lets
// the owner change or remove the room's password (82/8).
class TMS_ChatRPass : public TSe_Form {
 public:
  TMS_ChatRPass();

  void Show() override;
  void Hide() override;
  void Paint() override;

  void ApplyMode();
  void JoinWithPassword();
  void ChangePassword();
  void SendChange();
  void ClearFields();

  uint8_t Mode = 1;
  std::string Current;  // editor C, sent with 82/8
  std::string NewWord;  // editor A, sent with 82/8
  TSe_Editor* EditorA = nullptr;
  TSe_Editor* EditorB = nullptr;
  TSe_Editor* EditorC = nullptr;
  TSe_FixedButton* OkButton = nullptr;
};

inline std::unique_ptr<TMS_ChatRPass> MS_ChatRPass;
