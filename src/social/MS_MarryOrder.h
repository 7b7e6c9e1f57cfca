#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/Se_Form.h"

class TMS_SelectTextPlus;
class TSe_FixedButton;

// The wedding hall booking window: the server lists three time slots (45/1), the player picks one
// and pays the fee (45/2). Hiding it forgets the slots and ends the map event's step.
class TMS_MarryOrder : public TSe_Form {
 public:
  static constexpr int32_t kFee = 100000;
  static constexpr uint8_t kPlacesPerSlot = 5;
  struct TSlot {
    uint8_t Booked = 0;
    double Start = 0;
  };

  TMS_MarryOrder();

  void Show() override;
  void Hide() override;

  void RevSlots(std::string_view Payload);  // 45/1, from the sub-code byte on
  void ClearSlots();
  void FillList();
  void Confirm();
  void SendBooking();

  std::array<TSlot, 3> Slots{};
  TMS_SelectTextPlus* List = nullptr;
  TSe_FixedButton* OkButton = nullptr;
  TSe_FixedButton* CloseButton = nullptr;
};

inline std::unique_ptr<TMS_MarryOrder> MS_MarryOrder;
