#pragma once
// Calls through a seam (a hook a higher layer may fill): the answer, or a fallback while it is empty.
#include <functional>
#include <utility>

namespace seam_call {

template <class R, class... A, class... B>
R Ask(const std::function<R(A...)>& Seam, R Fallback, B&&... Args) {
  return Seam ? Seam(std::forward<B>(Args)...) : Fallback;
}
template <class... A, class... B>
void Run(const std::function<void(A...)>& Seam, B&&... Args) {
  if (Seam) Seam(std::forward<B>(Args)...);
}

}  // namespace seam_call
