#pragma once
#include <functional>
#include <string>

namespace walk {

class WalkDriver;

// The server's log of payloads as the walk sees it: the first payload whose hex starts with prefix.
using FindPayload = std::function<std::string(const std::string& hexPrefix)>;

// From the server's 1/3 on: the creation window's choices by mouse, a taken name refused, a free
// name accepted, the password form typed and confirmed, and the exact 1/2 the server receives;
// the client shows that it waits until answerRecord lets the server answer, and the new
// character enters the world, stands on the map under its new name and walks there by a click.
// Returns 0 when all of that held.
int WalkCreation(WalkDriver& driver, const FindPayload& find, const std::function<void()>& answerRecord);

}  // namespace walk
