#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "platform/Clock.h"
#include "platform/TcpSocket.h"
#include "runtime/MemoLines.h"
#include "shell/FCtrl.h"
#include "shell/GameLink.h"
#include "shell/ProtocolWiring.h"

// Polls every socket until pred holds or two seconds of real time pass. Only socket traffic takes
// real time; game time comes from the fake clock.
inline bool PumpUntil(const std::function<bool()>& pred,
                      std::chrono::milliseconds limit = std::chrono::seconds(2)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    platform::TcpSocket::PollAll();
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return pred();
}

// The disconnection notice and the other windows the connection events touch, as plain records.
struct FakeWindows {
  bool noticeVisible = false;
  int noticeKind = 0;
  std::vector<std::string> noticeLines;  // every line shown, in order
  bool serverListVisible = false;
  bool lineSwitching = false;
  std::vector<int> transitions;
  std::vector<int> resets;
  std::vector<std::string> loginPasswords;

  void Wire(TLinkHooks& hooks) {
    hooks.NoticeVisible = [this] { return noticeVisible; };
    hooks.NoticeKind = [this] { return noticeKind; };
    hooks.ShowNotice = [this](const std::string& line, bool) {
      noticeLines.push_back(line);
      noticeVisible = true;
    };
    hooks.HideNoticeCountdown = [this] { noticeVisible = false; };
    hooks.ServerListVisible = [this] { return serverListVisible; };
    hooks.LineSwitching = [this] { return lineSwitching; };
    hooks.ClearLineSwitch = [this] { lineSwitching = false; };
    hooks.StartTransition = [this](int kind) { transitions.push_back(kind); };
    hooks.ResetToLoginState = [this](int kind) { resets.push_back(kind); };
    hooks.ConfirmLogin = [this](const std::string& password) { loginPasswords.push_back(password); };
  }
};

// A fresh connection controller, protocol object and game connection on a fake clock.
class NetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    clock.SetTickCount(100000);
    platform::InstallClock(&clock);
    FCtrl = std::make_unique<TFCtrl>();
    FConnect = std::make_unique<TFConnect>();
    WireProtocol(*FConnect);
    SendGate = 1;
    link = std::make_unique<TGameLink>(socket);
    MainGameLink = link.get();
    windows.Wire(link->Hooks);
    FCtrl->Hooks.GameSocketOpen = [this] { return socket.Active(); };
    FCtrl->Hooks.OpenGameSocket = [this](const std::string& address, uint16_t) {
      link->Open(address, reconnectPort);
    };
    Memo1.Clear();
  }

  void TearDown() override {
    link.reset();
    FConnect.reset();
    SendGate = 0;
    FCtrl.reset();
    reply_seams::ResetAll();
    platform::InstallClock(nullptr);
  }

  platform::FakeClock clock;
  platform::TcpSocket socket;
  std::unique_ptr<TGameLink> link;
  FakeWindows windows;
  uint16_t reconnectPort = 0;
};
