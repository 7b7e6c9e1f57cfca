#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/Cursors.h"

struct SDL_Cursor;

namespace platform {

// Colour cursors through SDL. Pictures are kept as read; SDL's cursors are made on the thread
// that made this object (the main thread) the first time a frame is shown. A cursor chosen on
// another thread (the loading thread) is shown by the next Animate.
class SdlCursors final : public Cursors {
 public:
  SdlCursors() = default;
  ~SdlCursors() override;
  SdlCursors(const SdlCursors&) = delete;
  SdlCursors& operator=(const SdlCursors&) = delete;

  void SetSlot(int slot, CursorImage image) override;
  bool HasSlot(int slot) const override;
  void Show(int slot) override;
  void ShowSystemArrow() override;
  void Animate(uint32_t nowMs) override;

 private:
  struct Slot {
    CursorImage image;
    std::vector<SDL_Cursor*> made;  // one per frame, null until made (or when SDL refused)
  };
  void ShowFrame();
  bool OnOwnerThread() const { return std::this_thread::get_id() == owner_; }
  void FreeSlot(Slot& slot);

  mutable std::mutex mutex_;
  std::map<int, Slot> slots_;
  int shown_ = -1;
  CursorAnimation animation_;
  SDL_Cursor* arrow_ = nullptr;
  std::thread::id owner_ = std::this_thread::get_id();
  std::optional<int> pending_;  // -1: the arrow
};

}  // namespace platform
