#pragma once
#include <string>
#include <vector>

// A developer probe: when a recorder is installed, the start-up sequence and the tick write the
// name of each step they take into it. Tests read the order; nothing else installs one.
namespace ticktrace {

class Recorder {
 public:
  virtual ~Recorder() = default;
  virtual void Step(const char* name) = 0;
};

void Install(Recorder* recorder);
Recorder* Installed();

inline void Step(const char* name) {
  if (Recorder* r = Installed()) r->Step(name);
}

}  // namespace ticktrace
