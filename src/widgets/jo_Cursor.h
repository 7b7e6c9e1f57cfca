#pragma once
#include <memory>

// The screen cursor set.
class Tjo_Cursor {
 public:
  void SetScreenCursor(int) {}
  void UpdateCursor() {}
};

inline std::unique_ptr<Tjo_Cursor> jo_Cursor;
