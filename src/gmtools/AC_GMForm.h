#pragma once
#include <cstdint>
#include <memory>

// The players last clicked in the three GM click modes (6 ask, 7 mute, 8 unmute) and the targets
// the message builder reads for the family-16 commands. No window.
class TAC_GMForm {
 public:
  void AskClicked();
  void MuteClicked();
  void UnmuteClicked();
  // The target 16/2, 16/3 or 16/4 carries.
  int32_t TargetOf(uint8_t SubCode) const;

  int32_t QuestionTarget = 0;
  int32_t MuteTarget = 0;
  int32_t UnmuteTarget = 0;
  int32_t LookupTarget = 0;
  int32_t QueryTarget = 0;
  int32_t ExtraTarget = 0;
  uint8_t ExtraValue = 0;
  uint8_t Sending = 0;  // the sub-code being sent, whose target the builder reads

 private:
  // The clicked player's id in click mode Mode from a game-master account, stored in Target; sends
  // SubCode in the world and notes it in the GM log.
  void Clicked(uint8_t Mode, int32_t& Target, uint8_t SubCode, const char* Before, const char* After);
};

inline std::unique_ptr<TAC_GMForm> AC_GMForm;
