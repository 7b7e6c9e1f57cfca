#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "minigames/TokenBuyForm.h"
#include "widgets/Se_Form.h"

class TSe_Memo;

// The poke game's rules.
class TJD_PokeHelp : public TSe_Form {
 public:
  TJD_PokeHelp();
  void Paint() override;
};

// The poke game's prize table: the lines of txt\Hole.txt, read once when the window is made.
class TSky_PokeAwardHelp : public TSe_Form {
 public:
  // Root: the program folder the text file is looked up in.
  explicit TSky_PokeAwardHelp(const std::string& Root);
  TSe_Memo* Lines = nullptr;
};

// Buys lucky fingers with official silver at 3 a finger; the window closes once the request is out.
class TJD_BuyFingerForm : public TTokenBuyForm {
 public:
  static constexpr int32_t kPrice = 3;
  TJD_BuyFingerForm() : TTokenBuyForm("TJD_BuyFingerForm", kPrice) {}
  void Paint() override;

 protected:
  int32_t Held() const override;
  const char* OverLimitText() const override { return "幸運指數量超過上限!"; }
  void SendBuy(uint8_t Fingers) override;
};

inline std::unique_ptr<TJD_PokeHelp> JD_PokeHelp;
inline std::unique_ptr<TSky_PokeAwardHelp> Sky_PokeAwardHelp;
inline std::unique_ptr<TJD_BuyFingerForm> JD_BuyFingerForm;
