#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/Se_Form.h"

class TSe_Editor;
class TSe_FixedButton;
class TSe_panel;

// The scrambling of a challenge picture, shared with the game server: the picture's length word is
// XORed with LengthMask (0x3A7C) and every byte of the picture data with DataKey (0x9D).
struct TAntiBotSettings {
  uint16_t LengthMask = 0x3A7C;
  uint8_t DataKey = 0x9D;
};

// 128 x 32 pixels of 5-6-5, rows of 256 bytes.
constexpr int32_t kChallengeWidth = 128;
constexpr int32_t kChallengeHeight = 32;
using TChallengePicture = std::array<uint8_t, kChallengeWidth * kChallengeHeight * 2>;

// Reads a challenge (payload after the family byte: sub-code, allowed wrong answers, masked length,
// scrambled zlib data) into allowed and picture. Inflating stops at the picture's size; a shorter
// picture leaves the rest of the buffer as it was. False, with a memo line, for a payload shorter
// than its length word says or data that does not inflate; nothing is changed then.
bool ReadChallenge(std::string_view payload, const TAntiBotSettings& settings, uint8_t& allowed,
                   TChallengePicture& picture);

// The picture-code challenge: a picture of four digits at a random place, a countdown and the wrong
// answers left; the typed number goes back to the server, whose verdict shows in the message box.
class TSM_AntiBotForm : public TSe_Form {
 public:
  TSM_AntiBotForm();

  // Handlers of the challenge (sub-code 1) and the result (sub-code 2); payload after the family.
  // ShowChallenge: true when the challenge was read and shown.
  virtual bool ShowChallenge(std::string_view payload);
  // ShowResult: false for a message too short for its result, which changes nothing.
  virtual bool ShowResult(std::string_view payload);
  void SubmitAnswer();
  // Seconds left on the countdown at tick now.
  int32_t RemainingSeconds(uint32_t now) const;

  void Show() override;
  void Hide() override;
  void Render(TSe_HInputDevice& Input) override;

  TChallengePicture Picture{};
  uint8_t AllowedErrors = 0;
  uint32_t ChallengeStamp = 0;
  uint32_t CountdownMs = 61000;
  uint16_t Answer = 0;
  TAntiBotSettings Settings;

  TSe_panel* PicturePanel = nullptr;
  TSe_Editor* CodeEditor = nullptr;
  TSe_FixedButton* OkButton = nullptr;

 protected:
  TSM_AntiBotForm(uint8_t family, uint32_t countdownMs);
  uint8_t Family = 77;
};

inline std::unique_ptr<TSM_AntiBotForm> SM_AntiBotForm;
