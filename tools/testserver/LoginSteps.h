#pragma once

namespace testserver {

class GameServer;

// The login: 1/1 with an account and a password is accepted (1/10 with the account), and the
// account, which has no character yet, goes to character creation (1/3). A 1/1 without a password
// is refused as a wrong account or password (1/6).
void AddLoginSteps(GameServer& server);

}  // namespace testserver
