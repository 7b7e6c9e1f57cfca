#pragma once
#include <array>
#include <memory>

#include "widgets/Se_Form.h"

class TSe_Editor;

// The developers' mission tool: changes the client's own copy of a mission's step and done bit
// without telling the server.
class Tjo_GetTask : public TSe_Form {
 public:
  Tjo_GetTask();
  void AddClick();
  void SubClick();
  void CloseClick() { Hide(); }

  std::array<TSe_Editor*, 3> Editors{};  // mission id, step amount, done mark
};

inline std::unique_ptr<Tjo_GetTask> jo_GetTask;
