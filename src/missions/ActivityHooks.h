#pragma once
#include <functional>

// What the activity window and the event games need of the shell: the server clock.
struct TActivityHooks {
  std::function<double()> ServerNow;
};

inline TActivityHooks ActivityHooks;
