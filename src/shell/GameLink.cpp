#include "shell/GameLink.h"

#include <algorithm>
#include <cerrno>

#include "net/FConnect.h"
#include "net/FrameCutter.h"
#include "net/ProtocolKeys.h"
#include "net/RecvRing.h"
#include "net/RouteTable.h"
#include "platform/Clock.h"
#include "platform/TcpSocket.h"
#include "runtime/Big5Text.h"
#include "runtime/FrameChange.h"
#include "runtime/MemoLines.h"
#include "shell/FCtrl.h"

TGameLink* MainGameLink = nullptr;

namespace {

constexpr char kConnectedNote[] = "連入Server Port";
constexpr char kLineFullText[] = "該分流人數己達上限,請換其他分流";
constexpr char kLinkLostText[] = "與Server連線中斷";
constexpr char kCannotReachText[] = "無法與Server取得連繫";

// A notice kind the disconnect-reason handling sets when no reconnection may follow.
constexpr int kNoReconnectNoticeKind = 17;

template <typename Hook, typename... Args>
void Call(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

bool Ask(const std::function<bool()>& hook) {
  return hook && hook();
}

}  // namespace

TGameLink::TGameLink(platform::TcpSocket& socket) : socket_(socket) {
  Dispatch = [](uint8_t family, const std::string& payload) {
    if (FConnect) FConnect->RevMsg(family, payload);
  };
  socket_.OnConnect = [this] { ClientSocket1Connect(); };
  socket_.OnRead = [this] { ClientSocket1Read(); };
  socket_.OnDisconnect = [this] { ClientSocket1Disconnect(); };
  socket_.OnError = [this](platform::TcpSocket::ErrorEvent, int& code) { ClientSocket1Error(code); };
}

TGameLink::~TGameLink() {
  socket_.OnConnect = nullptr;
  socket_.OnRead = nullptr;
  socket_.OnDisconnect = nullptr;
  socket_.OnError = nullptr;
  if (MainGameLink == this) MainGameLink = nullptr;
}

void TGameLink::Open(const std::string& address, uint16_t port) {
  socket_.Address = address;
  socket_.Port = port;
  socket_.Open();
}

void TGameLink::CY_AddSedQueue(const std::string& payload) {
  auto frame = TFrameCutter::BuildFrame(payload);
  if (!frame) {
    Memo1.Add("send: payload of " + std::to_string(payload.size()) + " bytes refused");
    return;
  }
  TFrameCutter::XorInPlace(frame->data(), frame->size(), protocol_keys::kStreamKey);
  SedQueue.push_back(std::move(*frame));
}

void TGameLink::CY_DelSedQueue() {
  if (!FCtrl) return;
  if (SedQueue.empty()) return;
  const uint32_t now = platform::GetTickCount();
  if (now - FCtrl->LastSendTick < kSendIntervalMs) return;
  FCtrl->LastSendTick = now;
  std::string& head = SedQueue.front();
  const int sent = socket_.SendBuf(head.data(), static_cast<int>(head.size()));
  if (sent < 0) return;  // a failed send keeps the whole frame for the next turn
  if (static_cast<size_t>(sent) >= head.size()) {
    SedQueue.pop_front();
  } else {
    head.erase(0, static_cast<size_t>(sent));
  }
}

void TGameLink::ClientSocket1Read() {
  if (!FCtrl) return;
  // One bounded read per event, straight onto the receive buffer; what is left raises another.
  FCtrl->RecvBuffer.ReadInto(
      platform::TcpSocket::kMaxReadPerEvent, protocol_keys::kStreamKey,
      [this](char* into, size_t room) { return socket_.ReceiveBuf(into, static_cast<int>(room)); });
  if (RevQueue.empty()) revQueueBytes_ = 0;
  FCtrl->RecvBuffer.CutEach([this](std::string_view payload) {
    RevQueue.emplace_back(payload);
    revQueueBytes_ += payload.size();
  });

  if (FCtrl->RecvBuffer.size() > kMaxFrameBytes) {
    // Nothing in it can become a frame; it goes with the connection, or the next one would start
    // behind it.
    const size_t size = FCtrl->RecvBuffer.size();
    FCtrl->RecvBuffer.clear();
    CloseForProtocolError("receive buffer of " + std::to_string(size) + " bytes without a frame");
  } else if (RevQueue.size() > kMaxQueuedPayloads || revQueueBytes_ > kMaxQueuedBytes) {
    // What is queued stays and is dispatched on later ticks, as after any other disconnect.
    CloseForProtocolError("receive queue full: " + std::to_string(RevQueue.size()) + " payloads, " +
                          std::to_string(revQueueBytes_) + " bytes");
  }
}

void TGameLink::CloseForProtocolError(const std::string& reason) {
  int code = EPROTO;
  ClientSocket1Error(code);
  // After the error path, whose disconnect clears the memo, so the line stays there.
  Memo1.Add("game connection closed: " + reason);
}

void TGameLink::CY_AddRevQueue(const std::string& payload) {
  if (RevQueue.empty()) revQueueBytes_ = 0;
  RevQueue.push_back(payload);
  revQueueBytes_ += payload.size();
}

void TGameLink::CY_DelRevQueue() {
  if (!FCtrl) return;
  if (RevQueue.empty() || FCtrl->HoldState != 0) return;
  const size_t bound = RevQueue.size();
  int taken = 0;
  for (size_t pass = 0; pass < bound && !RevQueue.empty(); ++pass) {
    const std::string message = std::move(RevQueue.front());
    RevQueue.pop_front();
    revQueueBytes_ -= std::min(revQueueBytes_, message.size());
    // A frame of length 0 has no family byte: nothing to dispatch.
    if (message.empty()) continue;
    const auto family = static_cast<uint8_t>(message[0]);
    // A message left unread counts as taken, so a flood of them keeps the pace of the others.
    ++taken;
    if (Admitted(message)) {
      try {
        Dispatch(family, message.substr(1));
      } catch (...) {
        Memo1.Add("error: " + std::to_string(family) + "," + message);
      }
      frame_change::Mark();
      const bool tickEnded = FConnect && FConnect->TakeTickBreak();
      if (tickEnded || FCtrl->HoldState != 0) break;
    }
    if (taken >= kMaxDispatchPerTick) break;
  }
}

bool TGameLink::Admitted(const std::string& message) {
  // Until the server has accepted a login, nobody is in the world: an own record would enter it as
  // nobody, and a world message would answer or open a window over the login screens. A line
  // switch presents the player to the new line without a login.
  if (FCtrl->LoginAccepted || FCtrl->InWorld || Ask(Hooks.LineSwitching)) return true;
  const auto family = static_cast<uint8_t>(message[0]);
  const auto subCode = static_cast<uint8_t>(message.size() > 1 ? message[1] : 0);
  if (TRouteTable::OnLoginRoad(family, subCode)) return true;
  if (!refusalNoted_) {
    refusalNoted_ = true;
    Memo1.Add("world messages before the login left unread, the first: " + std::to_string(family) + "/" +
              std::to_string(subCode));
  }
  return false;
}

void TGameLink::ClientSocket1Connect() {
  frame_change::Mark();
  if (!FCtrl) return;
  FCtrl->Connected = 1;
  // A login is accepted on its own connection.
  FCtrl->LoginAccepted = 0;
  if (FConnect) FConnect->LoginSent = false;
  refusalNoted_ = false;
  Memo1.Add(B5(kConnectedNote) + socket_.LocalAddress());
  FCtrl->ServerAddress = socket_.RemoteAddress();
  FCtrl->LocalAddress = socket_.LocalAddress();
  if (!FCtrl->LinkLost || !FCtrl->ReconnectPending) return;
  Call(Hooks.HideNoticeCountdown);
  // Read before the reset, which forgets the remembered password.
  std::string password = TFCtrl::XorStream(FCtrl->SavedPassword, protocol_keys::kPasswordKey);
  Call(Hooks.ResetToLoginState, 1);
  Call(Hooks.ConfirmLogin, password);
  std::fill(password.begin(), password.end(), '\0');
  FCtrl->ReconnectPending = 0;
}

void TGameLink::ClientSocket1Disconnect() {
  frame_change::Mark();
  if (!FCtrl) return;
  Memo1.Clear();
  if (!Ask(Hooks.NoticeVisible) && FCtrl->Connected && !FCtrl->LoggedIn) {
    Call(Hooks.ShowNotice, B5(kLineFullText), true);
    FCtrl->LinkLost = 1;
    Call(Hooks.ClearLineSwitch);
    Call(Hooks.StartTransition, 1);
  }
  if (Ask(Hooks.LineSwitching)) return;
  if (!Ask(Hooks.NoticeVisible) && FCtrl->InWorld) {
    if (FCtrl->DisconnectText.empty()) FCtrl->DisconnectText = B5(kLinkLostText);
    FCtrl->ReconnectStart = platform::GetTickCount();
    FCtrl->ReconnectWait = TFCtrl::RandomReconnectWait();
    Call(Hooks.ShowNotice, FCtrl->DisconnectText, true);
    FCtrl->LinkLost = 1;
    Call(Hooks.StartTransition, 1);
  }
  SedQueue.clear();
  if (Ask(Hooks.NoticeVisible) && (!Hooks.NoticeKind || Hooks.NoticeKind() != kNoReconnectNoticeKind) &&
      !Ask(Hooks.ServerListVisible)) {
    FCtrl->ReconnectPending = FCtrl->AutoReconnect;
    // The wait counts from the loss of the line: a start left from an earlier notice would make
    // the first attempt at once.
    if (FCtrl->ReconnectPending) {
      FCtrl->ReconnectStart = platform::GetTickCount();
      FCtrl->ReconnectWait = TFCtrl::RandomReconnectWait();
    }
  }
  FCtrl->LinkLost = 1;
  FCtrl->Connected = 0;
}

void TGameLink::ClientSocket1Error(int& errorCode) {
  frame_change::Mark();
  socket_.Close();
  if (!Ask(Hooks.ServerListVisible)) Call(Hooks.ShowNotice, B5(kCannotReachText), false);
  errorCode = 0;
}
