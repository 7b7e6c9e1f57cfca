#pragma once
#include <cstdint>

namespace testsupport {

// A listening TCP socket on 127.0.0.1 at an ephemeral port; returns the descriptor, the port in `port`.
int ListenOnLoopback(int backlog, uint16_t& port);

// Waits up to timeoutMs for a connection on listenFd; the accepted descriptor, or -1.
int AcceptWithin(int listenFd, int timeoutMs);

}  // namespace testsupport
