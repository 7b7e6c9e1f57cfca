#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "widgets/Se_Form.h"

class TSe_Button;
class TSe_Memo;

// Opened by an item of use type 38: the player picks one of the three birthplaces, is asked once
// more and the choice goes to the server with the item's carried slot.
class TCL_ChangeBirthplace : public TSe_Form {
 public:
  static constexpr int32_t kWidth = 280, kHeight = 300;
  static constexpr int kPlaces = 3;

  TCL_ChangeBirthplace();

  void Open(uint8_t Slot);
  void Choose(int32_t N);
  void Confirm();
  void Cancel();

  uint8_t ItemSlot = 0;
  uint8_t Choice = 0;
  bool Confirming = false;
  std::array<TSe_Button*, kPlaces> PlaceButtons{};
  std::array<TSe_Memo*, kPlaces> Descriptions{};
  TSe_Memo* Prompt = nullptr;
  TSe_Button* OkButton = nullptr;
  TSe_Button* CancelButton = nullptr;
  TSe_Button* CloseButton = nullptr;

 private:
  void ReturnToChoice();
  void SetPrompt(const std::string& Text);
};

inline std::unique_ptr<TCL_ChangeBirthplace> CL_ChangeBirthplace;
