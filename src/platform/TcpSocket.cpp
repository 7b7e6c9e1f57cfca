/*
 * Drives non-blocking TCP connections by polling. Open looks up the address and starts the
 * connect, storing a failure in state_ and pendingError_ instead of raising it; Poll later turns
 * that, or what the descriptor reports, into a handler call. PollAll does this for the sockets
 * listed by LiveSockets, which constructor and destructor keep up to date. WatchList names the
 * descriptors worth waiting for between polls, using readSinceReadEvent_ to leave out input that a
 * handler was told of but has not tried to read.
 */
#include "platform/TcpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Every live socket, for PollAll. Main thread only.
std::vector<TcpSocket*>& LiveSockets() {
  // Built on first use, inside the first socket's constructor, so it also outlives sockets that
  // are static objects.
  static std::vector<TcpSocket*> sockets;
  return sockets;
}

std::string AddressText(const sockaddr_storage& address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
  } else if (address.ss_family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
  }
  return text;
}

}  // namespace

TcpSocket::TcpSocket() {
  LiveSockets().push_back(this);
}

TcpSocket::~TcpSocket() {
  CloseSilently();
  auto& live = LiveSockets();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void TcpSocket::Open() {
  if (Active()) return;
  pendingError_ = 0;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(Port);
  if (Address.empty() || getaddrinfo(Address.c_str(), port.c_str(), &hints, &found) != 0 || !found) {
    state_ = State::LookupFailed;
    // A failed lookup leaves no errno to pass on, so this code stands for each such failure, an
    // empty Address included.
    pendingError_ = EHOSTUNREACH;
    return;
  }
  const int fd = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    freeaddrinfo(found);
    state_ = State::LookupFailed;
    pendingError_ = errno;
    return;
  }
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  const int rc = connect(fd, found->ai_addr, found->ai_addrlen);
  // Saved at once, because freeaddrinfo may change errno.
  const int connectErrno = errno;
  freeaddrinfo(found);
  fd_ = fd;
  state_ = State::Connecting;
  // EINPROGRESS is the normal start of a non-blocking connect. Another error waits here with the
  // descriptor still open, until Poll raises it and closes the socket.
  if (rc != 0 && connectErrno != EINPROGRESS) pendingError_ = connectErrno;
}

void TcpSocket::CloseSilently() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  state_ = State::Idle;
  pendingError_ = 0;
  readSinceReadEvent_ = true;
}

void TcpSocket::Close() {
  const bool wasOpen = fd_ >= 0;
  CloseSilently();
  // Raised after the reset, so the handler sees an idle socket and may call Open again.
  if (wasOpen && OnDisconnect) OnDisconnect();
}

void TcpSocket::RaiseError(ErrorEvent event, int code) {
  int errorCode = code;
  if (OnError) OnError(event, errorCode);
  // Skipped when the handler closed the socket itself or, after a failed lookup, there was no
  // descriptor. Otherwise OnDisconnect follows OnError.
  if (Active()) Close();
}

int TcpSocket::SendBuf(const void* data, int size) {
  if (!Connected() || size < 0) return -1;
  if (size == 0) return 0;
  // Without MSG_NOSIGNAL, sending to a connection the peer has closed would raise SIGPIPE, which
  // by default ends the process.
  const ssize_t sent = ::send(fd_, data, static_cast<size_t>(size), MSG_NOSIGNAL);
  if (sent >= 0) return static_cast<int>(sent);
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 0;
  return -1;
}

int TcpSocket::ReceiveBuf(void* data, int size) {
  if (!Connected() || size < 0) return -1;
  if (size == 0) return 0;
  readSinceReadEvent_ = true;
  const ssize_t got = ::recv(fd_, data, static_cast<size_t>(size), 0);
  if (got > 0) return static_cast<int>(got);
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return 0;
  // The end of the stream also gives 0, like no data; Poll tells the two apart and closes.
  return got == 0 ? 0 : -1;
}

std::string TcpSocket::ReceiveText(int maxBytes) {
  std::string text(static_cast<size_t>(std::max(maxBytes, 0)), '\0');
  size_t filled = 0;
  // With maxBytes 10 and 6 bytes waiting, the first read fills 6, the next returns 0 and the text
  // is cut to 6. A failure midway likewise keeps what was already read.
  while (filled < text.size()) {
    const int got = ReceiveBuf(text.data() + filled, static_cast<int>(text.size() - filled));
    if (got <= 0) break;
    filled += static_cast<size_t>(got);
  }
  text.resize(filled);
  return text;
}

std::string TcpSocket::RemoteAddress() const {
  if (fd_ < 0) return {};
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (getpeername(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
  return AddressText(address);
}

std::string TcpSocket::LocalAddress() const {
  if (fd_ < 0) return {};
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
  return AddressText(address);
}

void TcpSocket::Poll() {
  if (state_ == State::LookupFailed) {
    const int code = pendingError_;
    // Reset before the handler runs, so the error is raised once and the handler may open the
    // socket again.
    state_ = State::Idle;
    RaiseError(ErrorEvent::Lookup, code);
    return;
  }
  if (fd_ < 0) return;
  if (state_ == State::Connecting && pendingError_ != 0) {
    RaiseError(ErrorEvent::Connect, pendingError_);
    return;
  }
  pollfd p{fd_, static_cast<short>(state_ == State::Connecting ? POLLOUT : POLLIN), 0};
  if (::poll(&p, 1, 0) <= 0) return;
  if (state_ == State::Connecting) {
    int soError = 0;
    socklen_t length = sizeof soError;
    // Writability just means the connect has finished; SO_ERROR tells whether it succeeded.
    getsockopt(fd_, SOL_SOCKET, SO_ERROR, &soError, &length);
    if (soError != 0 || (p.revents & (POLLERR | POLLHUP))) {
      RaiseError(ErrorEvent::Connect, soError != 0 ? soError : ECONNREFUSED);
      return;
    }
    state_ = State::Connected;
    if (OnConnect) OnConnect();
    return;
  }
  int waiting = 0;
  if (ioctl(fd_, FIONREAD, &waiting) == 0 && waiting > 0) {
    // Cleared before the handler, whose ReceiveBuf sets it again. If set afterwards, it would wipe
    // out that read and drop the socket from WatchList.
    readSinceReadEvent_ = false;
    if (OnRead) OnRead();
    return;
  }
  // Readable with nothing waiting: the peer ended the connection (orderly or by reset).
  char probe;
  // Peeking leaves the byte in place, so data that arrived after the count above still reaches
  // OnRead whole.
  const ssize_t got = ::recv(fd_, &probe, 1, MSG_PEEK);
  if (got > 0) {
    readSinceReadEvent_ = false;
    if (OnRead) OnRead();
  } else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
    Close();
  }
}

void TcpSocket::PollAll() {
  // A copy, since handlers may create or destroy sockets and so change the list. Each entry is
  // looked up again before use: destroyed sockets are skipped, and new ones wait for the next
  // call.
  const std::vector<TcpSocket*> snapshot = LiveSockets();
  for (TcpSocket* socket : snapshot) {
    const auto& live = LiveSockets();
    if (std::find(live.begin(), live.end(), socket) != live.end()) socket->Poll();
  }
}

std::vector<WatchedSocket> TcpSocket::WatchList() {
  std::vector<WatchedSocket> list;
  for (const TcpSocket* socket : LiveSockets()) {
    if (socket->fd_ < 0) continue;
    if (socket->state_ == State::Connecting) {
      list.push_back({socket->fd_, POLLOUT});
    } else if (socket->state_ == State::Connected && socket->readSinceReadEvent_) {
      list.push_back({socket->fd_, POLLIN});
    }
  }
  return list;
}

}  // namespace platform
