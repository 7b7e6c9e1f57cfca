#pragma once
#include <functional>

class THuman;

namespace ground_seams {

// What the ground items need of the event engine: the figure it is serving, where the drop
// flight of a kind-2 ground item starts (nullptr when it serves none).
struct TGroundHooks {
  std::function<const THuman*()> ServedFigure;
};
inline TGroundHooks Hooks;

template <class F>
auto Ask(const F& Hook) -> decltype(Hook()) {
  return Hook ? Hook() : decltype(Hook()){};
}

}  // namespace ground_seams
