/*
 * Maps kind names to a pair of callbacks and answers queries by running them. The window form of
 * Register wraps Get in such a pair and asks it afresh on every call, so a window may be built or
 * freed after it was registered.
 */
#include "widgets/WindowKinds.h"

#include "widgets/Se_GrBasic.h"

void TWindowKinds::Register(const std::string& Kind, TKind Ops) {
  kinds_[Kind] = std::move(Ops);
}

void TWindowKinds::Register(const std::string& Kind, std::function<TSe_GrBasic*()> Get) {
  Register(Kind, TKind{[Get] {
                         const TSe_GrBasic* w = Get();
                         return w && w->Visible;
                       },
                       [Get] {
                         if (TSe_GrBasic* w = Get()) w->Hide();
                       }});
}

void TWindowKinds::Unregister(std::string_view Kind) {
  if (const auto it = kinds_.find(Kind); it != kinds_.end()) kinds_.erase(it);
}

bool TWindowKinds::Shown(std::string_view Kind) const {
  const auto it = kinds_.find(Kind);
  return it != kinds_.end() && it->second.Shown && it->second.Shown();
}

bool TWindowKinds::HideIfShown(std::string_view Kind) {
  // A true answer also proves that the entry exists, so the lookup below needs no end check.
  if (!Shown(Kind)) return false;
  const auto it = kinds_.find(Kind);
  if (it->second.Hide) it->second.Hide();
  return true;
}

// Built on the first call, so registration works even during static initialisation.
TWindowKinds& WindowKinds() {
  static TWindowKinds kinds;
  return kinds;
}
