#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class TFConnect;

// The server's replies that are a result byte or a small number turned into a text at once: money,
// shops, bank, inn, refusals, passwords, store value, rebirth, gift codes, quiz results and the
// play-time protection notices.
class TShortReplies {
 public:
  explicit TShortReplies(TFConnect& connect) : connect_(connect) {}

  void RevMoney(std::string_view payload);           // 26/x
  void RevShopResult(std::string_view payload);      // 27/1, 27/2
  void RevBank(std::string_view payload);            // 30/x
  void RevInn(std::string_view payload);             // 31/x
  void RevJoinRefused(std::string_view payload);     // 33/1
  void RevSilverLeft(std::string_view payload);      // 34/1
  void RevAccount(std::string_view payload);         // 35/x but 35/4
  void RevOfficialSilver(std::string_view payload);  // 35/4
  void RevRebirth(std::string_view payload);         // 44/x
  void RevMallResult(std::string_view payload);      // 66/56
  void RevGiftCode(std::string_view payload);        // 93
  void RevQuizResult(std::string_view payload);      // 16/2
  void RevPlayTime(std::string_view payload);        // 71/x

  // A date-time field as the texts show it; a short date, then a long time.
  static std::string DateTimeText(double dateTime);
  // The chat line of 71/5.
  static const char* const kIdentityNotice;

  static void Register(TFConnect& connect);

 private:
  int32_t LocalId() const;
  void InnRest(std::string_view payload, uint8_t costKind);

  TFConnect& connect_;
};
