/*
 * Keeps the client's connection state and acts on it through optional hooks. EnterWorld clears the
 * lost-link flag and raises InWorld, which lets SendKeepAlive send; CheckReconnect works only
 * while both LinkLost and ReconnectPending are set. The timers compare tick counts, and the free
 * functions at the end answer single server messages or look up a skill.
 */
#include "shell/FCtrl.h"

#include <array>
#include <random>
#include <thread>

#include "net/FConnect.h"
#include "net/FrameCutter.h"
#include "net/ProtocolKeys.h"
#include "platform/Clock.h"
#include "platform/TcpSocket.h"
#include "runtime/MemoLines.h"
#include "shell/GameLink.h"

std::unique_ptr<TFCtrl> FCtrl;

namespace {

template <typename Hook, typename... Args>
void Call(const Hook& hook, Args&&... args) {
  // Calling an empty std::function throws, so an unwired hook is skipped here.
  if (hook) hook(std::forward<Args>(args)...);
}

bool Ask(const std::function<bool()>& hook) {
  return hook && hook();
}

bool ElapsedAtLeast(uint32_t since, uint32_t ms) {
  return platform::GetTickCount() - since >= ms;
}

}  // namespace

TFCtrl::TFCtrl() {
  // Starting from the current tick keeps the first keep-alive from being due at once.
  const uint32_t now = platform::GetTickCount();
  KeepAliveTime = now;
  LastSendTick = now;
  WalkTick = now;
  ClearReconnect();
}

void TFCtrl::ClearReconnect() {
  ReconnectPending = 0;
  ReconnectStart = 0;
}

void TFCtrl::SetInWorld(bool flag) {
  InWorld = flag ? 1 : 0;
  if (flag && NoticePending) {
    // Cleared before the hook runs, so one pending notice shows one tip.
    NoticePending = 0;
    Call(Hooks.ShowRealNameTip);
  }
}

void TFCtrl::YieldSlice() {
  std::this_thread::yield();
}

void TFCtrl::EnterWorld() {
  // State 4 first: the stop sets the state the tick acts on, and that one must stand.
  if (Ask(Hooks.CutScenePlayerExists)) {
    MovieState = 4;
    Call(Hooks.StopCutScene);
  }
  SafeLockShown = 0;
  Call(Hooks.EnterPlayerMap);
  Call(Hooks.ClearSceneEntryFlags);
  Call(Hooks.FreeGround);
  LinkLost = 0;
  SetInWorld(true);
  Call(Hooks.ApplyScreenModeAgain);
  Call(Hooks.ClearCharacterTable);
  if (FConnect) FConnect->SedMsg(37, 1);
  Call(Hooks.CreateSimServer);
  Call(Hooks.RememberPlayerPositions);
  Call(Hooks.ShowGameWindows);
  Call(Hooks.ResetWorldHelpers);
  Call(Hooks.StartTransition, 2);
  Call(Hooks.FinishWorldEntry);
}

uint32_t TFCtrl::RandomReconnectWait() {
  static std::mt19937 rng{std::random_device{}()};
  return (60 + std::uniform_int_distribution<uint32_t>(0, 179)(rng)) * 1000;
}

void TFCtrl::CheckReconnect() {
  if (!LinkLost || !ReconnectPending) return;
  const bool open =
      Hooks.GameSocketOpen ? Hooks.GameSocketOpen() : MainGameLink && MainGameLink->Socket().Active();
  // ReconnectWait is 0 until something sets it, so a first attempt can go out at once. The flags
  // stay set after an attempt, so attempts repeat until the socket is open or a flag is cleared.
  if (open || !ElapsedAtLeast(ReconnectStart, ReconnectWait)) return;
  if (Hooks.OpenGameSocket) {
    Hooks.OpenGameSocket(ServerAddress, GamePort);
  } else if (MainGameLink) {
    MainGameLink->Open(ServerAddress, GamePort);
  }
  ReconnectStart = platform::GetTickCount();
  ReconnectWait = RandomReconnectWait();
}

void TFCtrl::SendKeepAlive() {
  if (!InWorld) return;
  const uint32_t now = platform::GetTickCount();
  // Unsigned subtraction stays right when the tick counter wraps; the double holds any 32-bit tick
  // exactly.
  if (now - static_cast<uint32_t>(KeepAliveTime) < 60000) return;
  KeepAliveTime = now;
  if (FConnect) FConnect->SedMsg(93, 1);
}

bool TFCtrl::BeyondCityWarLine(int x, int y, int cityKind, int lineKind) {
  struct Line {
    double k;
    double c;
  };
  static constexpr std::array<Line, 4> kWestLines{{{0.48, 3270}, {0.48, 2320}, {0.5, -670}, {0.48, 3570}}};
  static constexpr std::array<Line, 4> kEastLines{{{-0.5, 5570}, {-0.5, 4630}, {-0.5, 1630}, {-0.5, 5830}}};
  Line line{0, 0};
  // Other kinds leave k and c at 0, which reduces the test to y > 0.
  if (lineKind >= 1 && lineKind <= 4) {
    if (cityKind == 1 || cityKind == 5) line = kWestLines[lineKind - 1];
    if (cityKind >= 2 && cityKind <= 4) line = kEastLines[lineKind - 1];
  }
  return y - line.k * x > line.c;
}

std::string TFCtrl::XorStream(const std::string& bytes, uint8_t key) {
  std::string out = bytes;
  TFrameCutter::XorInPlace(out.data(), out.size(), key == 0 ? protocol_keys::kStreamKey : key);
  return out;
}

void TFCtrl::ForgetPassword() {
  // The volatile writes keep the compiler from dropping the zeroing as dead stores; it must
  // precede clear(), after which size() is 0.
  volatile char* bytes = SavedPassword.data();
  for (size_t i = 0; i < SavedPassword.size(); ++i) bytes[i] = 0;
  SavedPassword.clear();
}

void ApplyServerChosen(const std::string& payload) {
  if (payload.size() < 3) {
    Memo1.Add("1/9: short payload of " + std::to_string(payload.size()) + " bytes dropped");
    return;
  }
  FCtrl->ServerNumber = static_cast<uint8_t>(payload[1]);
  FCtrl->LineNumber = static_cast<uint8_t>(payload[2]);
  Call(FCtrl->Hooks.ShowLoginWindow);
  Call(FCtrl->Hooks.AdvanceGroundCounter);
}

void SendLogoutAck() {
  if (!FConnect) return;
  FConnect->SedMsg(0, 0);
  FConnect->SedMsg(1, 52);  // built only while a line switch is pending
}

bool IsLifeDrainSkill(uint32_t skillId) {
  // The ids are not sorted, hence the linear scan. Keep the count equal to the list: a larger one
  // pads with zeros, and skill 0 would match.
  static constexpr std::array<uint32_t, 15> kSkills{12011, 13019, 20144, 12055, 20233, 20267, 20320, 20337,
                                                    20341, 20363, 20386, 20399, 20402, 20408, 20468};
  for (uint32_t id : kSkills) {
    if (id == skillId) return true;
  }
  return false;
}
