#pragma once
#include <functional>
#include <string>

namespace walk {

class WalkDriver;

// The server's log of payloads as the walk sees it: the first payload whose hex starts with prefix.
using FindPayload = std::function<std::string(const std::string& hexPrefix)>;

// From the server's 1/3 on: the creation window's choices by mouse, a taken name refused, a free
// name accepted, the password form typed and confirmed, and the exact 1/2 the server receives.
// Returns 0 when the server received the expected record.
int WalkCreation(WalkDriver& driver, const FindPayload& find);

}  // namespace walk
