#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

class TCL_ComboBox;
class TSe_Editor;
class TSe_FixedButton;
class TSm_isListenBtn;

// The dialog that opens a chat room (82/5): a name, a category and, with its box on, a password
// typed twice.
class TMS_ChatRCreate : public TSe_Form {
 public:
  TMS_ChatRCreate();

  void Show() override;
  void Hide() override;

  void Build();
  void TogglePassword();
  void ClearFields();
  // Room names (also the war-field rooms'): no space or ASCII punctuation outside two-byte
  // characters, and no forbidden-name word.
  static bool IsValidRoomName(const std::string& Name);

  TSe_Editor* NameEditor = nullptr;
  TCL_ComboBox* CategoryBox = nullptr;
  TSm_isListenBtn* PasswordBox = nullptr;
  TSe_Editor* Password = nullptr;
  TSe_Editor* Confirmation = nullptr;
  TSe_FixedButton* BuildButton = nullptr;

 private:
  void LockPasswords(bool Locked);
};

inline std::unique_ptr<TMS_ChatRCreate> MS_ChatRCreate;
