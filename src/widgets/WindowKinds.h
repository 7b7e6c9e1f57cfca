#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

class TSe_GrBasic;

// One registry of windows by kind (the class name; a second instance of a class adds " 2"): is it
// shown, and its hide operation. Code that must close windows of subsystems built elsewhere asks
// here, so it works whether or not those windows exist yet; a kind nobody registered is never shown.
class TWindowKinds {
 public:
  struct TKind {
    std::function<bool()> Shown;
    std::function<void()> Hide;
  };
  void Register(const std::string& Kind, TKind Ops);
  // A window object: shown while visible, hidden through its own virtual Hide. Get returns the
  // window when it exists (null before it is built and after it is freed).
  void Register(const std::string& Kind, std::function<TSe_GrBasic*()> Get);
  void Unregister(std::string_view Kind);
  bool Registered(std::string_view Kind) const { return kinds_.count(Kind) != 0; }
  bool Shown(std::string_view Kind) const;
  // Hides the window when it is registered and shown; true when it was hidden.
  bool HideIfShown(std::string_view Kind);
  void Clear() { kinds_.clear(); }

 private:
  std::map<std::string, TKind, std::less<>> kinds_;
};

// The one registry of the client.
TWindowKinds& WindowKinds();
