#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Cursors;
}

// The screen cursor: the animated cursors of the slot table, and the choice of the kind each frame
// from the element under the mouse or the game area.
class Tjo_Cursor {
 public:
  // Loads the cursor files below the program folder; cursors may be null (no screen cursor).
  Tjo_Cursor(platform::Cursors* Cursors, std::string ProgramFolder);
  ~Tjo_Cursor();
  Tjo_Cursor(const Tjo_Cursor&) = delete;
  Tjo_Cursor& operator=(const Tjo_Cursor&) = delete;

  void LoadCursors();
  void SetCursorKind(int32_t Kind);
  // Once per frame, after the render pass.
  void Update();
  bool IsOverFigurePreview() const;

  // The file of a slot (1..15), "" for any other.
  static const char* SlotFile(int Slot);

  int32_t CurrentKind = 0;

 private:
  platform::Cursors* cursors_;
  std::string folder_;
};

inline std::unique_ptr<Tjo_Cursor> jo_Cursor;
