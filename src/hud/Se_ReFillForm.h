#pragma once
#include <memory>

// The refill window.
class TSe_ReFillForm {
 public:
  bool Visible = false;
};

inline std::unique_ptr<TSe_ReFillForm> Se_ReFillForm;
