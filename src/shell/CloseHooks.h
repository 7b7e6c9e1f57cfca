#pragma once
#include <functional>

// What the close question asks of windows that are not built yet: the personal trash can's item
// count and the chess room's quit flag. Empty hooks: an empty trash can, no chess room.
struct TCloseHooks {
  std::function<int()> TrashItemCount;
  std::function<void()> SetChessQuit;
};

inline TCloseHooks CloseHooks;
