#pragma once
#include <string>

namespace walk {

class WalkDriver;

// The login chain of a walk into the world: the agreement accepted, the first server chosen, the
// account typed and the password keyed on the on-screen keyboard, the login button pressed. 0 when
// every step held, else the driver's failure code.
int LogInToWorld(WalkDriver& Driver, const std::string& Account, const char* Password);

}  // namespace walk
