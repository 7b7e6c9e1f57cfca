#pragma once
#include <functional>

// What the close question asks of the player and the chess room: the personal trash can's item
// count and the chess room's quit flag, set at start-up (PurseWiring, ChessWiring). Left empty
// (as in tests) they answer an empty trash can and no chess room.
struct TCloseHooks {
  std::function<int()> TrashItemCount;
  std::function<void()> SetChessQuit;
};

inline TCloseHooks CloseHooks;
