/*
 * Keeps numbered cursor pictures and puts one of them, or the system arrow, on the window. Show
 * and ShowSystemArrow act at once on the owner thread; elsewhere they only leave a request in
 * pending_, where the latest one wins. Animate carries that request out and then steps the
 * animation, so it has to run regularly on the owner thread. The mutex guards the slots and the
 * pending request between threads.
 */
#include "platform/SdlCursors.h"

#include <SDL.h>

#include "platform/Clock.h"

namespace platform {

SdlCursors::~SdlCursors() {
  // The window gets the standard arrow back before the pictures go.
  ShowSystemArrow();
  for (auto& [number, slot] : slots_) FreeSlot(slot);
  if (arrow_) SDL_FreeCursor(arrow_);
}

void SdlCursors::FreeSlot(Slot& slot) {
  for (SDL_Cursor*& cursor : slot.made) {
    if (cursor) SDL_FreeCursor(cursor);
    cursor = nullptr;
  }
}

void SdlCursors::SetSlot(int slot, CursorImage image) {
  std::lock_guard lock(mutex_);
  Slot& entry = slots_[slot];
  // The animation was started on the old picture, so it stays stopped until the next Show.
  if (shown_ == slot) shown_ = -1;
  FreeSlot(entry);
  // One empty entry per frame keeps made parallel to the frames; the count is read before the
  // image is moved away.
  entry.made.assign(image.frames.size(), nullptr);
  entry.image = std::move(image);
}

bool SdlCursors::HasSlot(int slot) const {
  std::lock_guard lock(mutex_);
  const auto it = slots_.find(slot);
  return it != slots_.end() && !it->second.image.frames.empty();
}

void SdlCursors::Show(int slot) {
  if (!OnOwnerThread()) {
    std::lock_guard lock(mutex_);
    // The slot is looked up only when Animate runs, so a picture set in between is still found.
    pending_ = slot;
    return;
  }
  {
    std::lock_guard lock(mutex_);
    const auto it = slots_.find(slot);
    if (it != slots_.end() && !it->second.image.frames.empty()) {
      shown_ = slot;
      animation_.Start(&it->second.image, GetTickCount());
    } else {
      shown_ = -1;
    }
  }
  if (shown_ < 0) {
    ShowSystemArrow();
    return;
  }
  std::lock_guard lock(mutex_);
  ShowFrame();
}

void SdlCursors::ShowSystemArrow() {
  if (!OnOwnerThread()) {
    std::lock_guard lock(mutex_);
    pending_ = -1;
    return;
  }
  shown_ = -1;
  animation_.Start(nullptr, 0);
  if (!arrow_) arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  if (arrow_) SDL_SetCursor(arrow_);
}

void SdlCursors::Animate(uint32_t nowMs) {
  std::optional<int> pending;
  {
    std::lock_guard lock(mutex_);
    // Taken out under the lock, but carried out after it is released: Show locks the same mutex,
    // which is not recursive.
    pending.swap(pending_);
  }
  if (pending) {
    if (*pending < 0) {
      ShowSystemArrow();
    } else {
      Show(*pending);
    }
  }
  std::lock_guard lock(mutex_);
  if (shown_ < 0 || !animation_.Advance(nowMs)) return;
  ShowFrame();
}

// The caller holds mutex_ and has checked that shown_ is not negative; otherwise the lookup would
// add an empty slot.
void SdlCursors::ShowFrame() {
  Slot& slot = slots_[shown_];
  const uint32_t index = animation_.Frame();
  if (index >= slot.image.frames.size()) return;
  SDL_Cursor*& cursor = slot.made[index];
  if (!cursor) {
    CursorFrame& frame = slot.image.frames[index];
    // The surface borrows the frame's pixels, four bytes each, so a 32-pixel row takes 128 bytes.
    // It is needed only until SDL has made the cursor.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels.data(), frame.width, frame.height,
                                                              32, frame.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
      cursor = SDL_CreateColorCursor(surface, frame.hotX, frame.hotY);
      SDL_FreeSurface(surface);
    }
  }
  // If SDL made no cursor, the previous one stays and the next showing of this frame tries again.
  if (cursor) SDL_SetCursor(cursor);
}

}  // namespace platform
