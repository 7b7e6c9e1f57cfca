/*
 * Accepts a login that has an account and a password, whatever they are, and gives each account
 * the same player id.
 */
#include "LoginSteps.h"

#include <string>

#include "GameServer.h"
#include "support/PeerMessages.h"
#include "support/PeerReplies.h"

namespace testserver {

namespace {

constexpr int32_t kFirstPlayerId = 1001;

}  // namespace

void AddLoginSteps(GameServer& server) {
  server.On(1, 1, [](GameServer& s, const std::string& payload) {
    const testsupport::LoginRequest login = testsupport::ReadLogin(payload);
    if (!login.valid || login.account.empty() || login.password.empty()) {
      s.Send(testsupport::LoginReply(6));
      return;
    }
    // The acceptance goes out before 1/3 sends the account on to character creation.
    s.Send(testsupport::LoginAccepted(kFirstPlayerId, login.account));
    s.Send(std::string("\x01\x03", 2));
  });
}

}  // namespace testserver
