#pragma once
#include <cstdint>
#include <memory>
#include <string>

// The server clock: the server's date and time, taken from its last answer to 17/0 and advanced
// by the tick counter since. Asks again after 30 minutes.
class TTimeManage {
 public:
  enum : uint8_t { NotSynchronised = 0, Asked = 1, Synchronised = 2 };
  static constexpr uint32_t ResyncAfterMs = 1800000;

  TTimeManage();

  // The server's current date-time (days since 1899-12-30).
  double ServerNow();
  // Sends 17/0 when in the world and the connection is not marked lost; then waits for the answer.
  void AskServerTime();
  // Handler of message 17: payload after the family byte, the server's date-time as 8 bytes.
  void SetServerTime(const std::string& payload);
  void RevServerTime(const std::string& payload) { SetServerTime(payload); }

  uint32_t BaseTick = 0;
  double BaseTime = 0;
  uint8_t State = NotSynchronised;
};

extern std::unique_ptr<TTimeManage> TimeManage;
