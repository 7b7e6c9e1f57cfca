#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

class TSe_Button;
class TSe_Editor;

// The server's demand for a new character name: one editor and OK, no way to close it. While it
// shows the player cannot walk; the server's answer hides it.
class TCL_ChangeName : public TSe_Form {
 public:
  static constexpr int32_t kWidth = 444, kHeight = 245;

  TCL_ChangeName();

  void Show() override;
  void Confirm();
  void SendRename();

  TSe_Editor* NameEditor = nullptr;
  TSe_Button* OkButton = nullptr;
  uint8_t RenameKind = 0;
  std::string NewName;
};

inline std::unique_ptr<TCL_ChangeName> CL_ChangeName;
