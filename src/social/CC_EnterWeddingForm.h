#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/Se_Form.h"

class TMS_SelectTextPlus;
class TSe_Editor;
class TSe_FixedButton;
class TSe_ScrollButton;

// One open wedding as 45/3 lists it; Number 0 marks an empty place.
struct rEnterWedding {
  uint8_t Number = 0;
  std::string Groom;
  std::string Bride;
  uint8_t FreeEntry = 0;
};

// The wedding entry window: the server lists the open weddings (45/3); the player picks one and
// enters (45/3 back), with a gift of money when he is a guest of a wedding that asks for one.
class TCC_EnterWeddingForm : public TSe_Form {
 public:
  static constexpr uint32_t kLeastGift = 6000, kMostGift = 1000000;
  static constexpr size_t kPlaces = 5;

  TCC_EnterWeddingForm();

  void Hide() override;
  void Paint() override;

  void RevVenues(std::string_view Payload);  // 45/3, from the sub-code byte on
  // The first empty place (1..5), 0 when all are taken.
  size_t FindFreeSlot() const;
  void AddVenue(const rEnterWedding& Venue);
  void FillList();
  void SelectVenue(int32_t Row);
  void ClampGift();
  void Confirm();
  void ResetState();

  std::array<rEnterWedding, kPlaces> Venues{};
  uint32_t VenueCount = 0;
  size_t Selected = 0;  // 1..5, 0 none
  bool GiftDue = false;
  int32_t TitleEnter = -1, TitleMoney = -1;
  TMS_SelectTextPlus* List = nullptr;
  TSe_ScrollButton* ListBar = nullptr;
  TSe_Editor* Gift = nullptr;
  TSe_Editor* MoneyLine = nullptr;
  TSe_FixedButton* OkButton = nullptr;
  TSe_FixedButton* CloseButton = nullptr;
};

inline std::unique_ptr<TCC_EnterWeddingForm> CC_EnterWeddingForm;
