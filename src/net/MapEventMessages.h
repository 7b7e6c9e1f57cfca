#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class TFConnect;

// The server's side of the map event engine (family 20): event results, the flag changes of the
// event manager, and the texts of the seasonal activities.
class TMapEventMessages {
 public:
  explicit TMapEventMessages(TFConnect& connect) : connect_(connect) {}

  // The steps every message of the family runs first, sub-code or not.
  void CommonSteps();
  // One sub-code after the common steps.
  void RevEvent(std::string_view payload);
  // The chat line of 20/31: the winners' places, then the closing words.
  static std::string WinnersLine(uint8_t places);

  static void Register(TFConnect& connect);

 private:
  void RevResult(std::string_view payload);
  void EndEvent();
  void RevContestNotice();
  void RevFoundWinner(std::string_view payload);
  void ChatLine(const std::string& text, int32_t speaker, int channel = 0);
  int32_t LocalId() const;

  TFConnect& connect_;
};
