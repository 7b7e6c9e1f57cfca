#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "net/Dispatcher.h"
#include "widgets/Se_GrBasic.h"
#include "widgets/WindowKinds.h"

// Helpers of the wiring files that build a window into its global and route messages to it.
namespace window_routes {

template <class T>
T* Make(std::unique_ptr<T>& global) {
  if (!global) global = std::make_unique<T>();
  return global.get();
}

// Names the window held in Global as a window kind, so that the scene change and the NPC clicks
// find it by kind while it exists.
template <class T>
void RegisterKind(const char* Kind, const std::unique_ptr<T>& Global) {
  WindowKinds().Register(Kind, [&Global] { return static_cast<TSe_GrBasic*>(Global.get()); });
}

// Registers a route that hands the payload (from the sub-code byte on) to a handler of the window
// held by Owner, while it exists.
template <class T>
void On(TDispatcher& routes, const char* name, std::unique_ptr<T>& owner,
        void (T::*handler)(std::string_view)) {
  routes.Register(name, [&owner, handler](const TRouteCall& call) {
    if (owner) (owner.get()->*handler)(call.Text);
  });
}

// Runs Then after whatever the hook did before, with the same arguments.
template <typename... Args>
void Chain(std::function<void(Args...)>& hook, std::type_identity_t<std::function<void(Args...)>> then) {
  hook = [before = std::move(hook), then = std::move(then)](Args... args) {
    if (before) before(args...);
    then(args...);
  };
}

}  // namespace window_routes
