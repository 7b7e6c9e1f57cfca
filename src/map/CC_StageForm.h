#pragma once
#include <cstdint>
#include <memory>

#include "widgets/LH_Form.h"

class TCC_SelectText;
class TSe_Button;
class TSe_Memo;

// The relay-station window: the stations the player knows, with the fee from the station the
// player stands at; Go asks the server to travel (23/87).
class TCC_StageForm : public TLH_Form {
 public:
  TCC_StageForm();

  void Show() override;
  void Hide() override;
  void Paint() override;
  // 23/139: the station the player stands at, u16 at payload offset 1 (after the sub-code).
  void SetCurrentStation(uint16_t Station) { CurrentStation = Station; }
  void FillStations();
  bool CanTravelTo(uint16_t Station) const;
  void GoClicked();
  // -1 the previous page, +1 the next.
  void PageClicked(int32_t Step);

  uint16_t CurrentStation = 0;
  uint16_t ChosenStation = 0;
  TCC_SelectText* StationList = nullptr;
  TSe_Button* BottomCloseButton = nullptr;
  TSe_Button* GoButton = nullptr;
  TSe_Button* PrevButton = nullptr;
  TSe_Button* NextButton = nullptr;
  TSe_Memo* MoneyField = nullptr;
};

inline std::unique_ptr<TCC_StageForm> CC_StageForm;
