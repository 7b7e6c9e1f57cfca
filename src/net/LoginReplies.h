#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class TFConnect;

// The server's replies around connecting, logging in and account changes (family 1) that the
// protocol object handles itself, and the two refusals whose owner shows only a text.
class TLoginReplies {
 public:
  // Whole minutes of a lock time, rounded up.
  static int32_t LockMinutes(int32_t ms);

  static void RevPlayerLeft(std::string_view payload);     // 1/1
  static void RevLoginRefused(std::string_view payload);   // 1/5, 1/6, 1/7
  static void RevAccountLocked(std::string_view payload);  // 1/8
  // Sent: a 1/1 went out on this connection and no refusal came after it.
  static void RevLoginAccepted(std::string_view payload, bool Sent);  // 1/10
  static void RevOpeningMovie();                                      // 1/12
  static void RevSafeLock(std::string_view payload);                  // 1/13
  static bool RevPasswordRefused(std::string_view payload);           // 1/2; true when it refused
  static void RevNameCheck(std::string_view payload);                 // 1/14

  static void Register(TFConnect& connect);
};
