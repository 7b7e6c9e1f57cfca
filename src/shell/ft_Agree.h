#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "widgets/Se_Form.h"

class TSe_Memo;
class TSe_ScrollButton;
class TSe_Button;
class TSe_FixedButton;
class TSe_panel;

// The scrambled agreement "txt\Agree1.dat" holds every byte of the text XORed with Key (0x6B).
// Whoever writes the file uses the same value.
struct TAgreeSettings {
  uint8_t Key = 0x6B;
};

// The agreement text of the program folder: "txt\Agree1.dat" unscrambled in memory when it exists,
// else "txt\Agree.txt", as non-empty lines. Neither file, or one that cannot be read: no lines.
std::vector<std::string> LoadAgreementLines(const std::string& programFolder, const TAgreeSettings& settings);
// The lines of an agreement file's bytes (scrambled when key is not 0), blank lines dropped.
std::vector<std::string> AgreementLinesOf(std::string bytes, uint8_t key);

// The terms of use, shown before the first server list: accept records it in config.ini and goes on
// to the server list; leave ends the program.
class Tft_Agree : public TSe_Form {
 public:
  explicit Tft_Agree(const std::string& programFolder, const TAgreeSettings& settings = {});

  void Accept();
  void Leave();

  TSe_Memo* TitleMemo = nullptr;
  TSe_Memo* BodyMemo = nullptr;
  TSe_ScrollButton* ScrollBar = nullptr;
  TSe_FixedButton* CloseButton = nullptr;
  TSe_panel* Panel = nullptr;
  TSe_Button* AcceptButton = nullptr;
  TSe_Button* LeaveButton = nullptr;
};

inline std::unique_ptr<Tft_Agree> ft_Agree;
