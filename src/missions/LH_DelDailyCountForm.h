#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "widgets/LH_Form.h"

class TLH_SelectText;
class TSe_Button;
class TSe_Memo;
class TSe_ScrollButton;

// The dungeon count reset window: the dungeon and biography missions the player solved today, one
// of which a dungeon-reset item from the bag takes back (23/77), at most five times a day and never
// inside a dungeon.
class TLH_DelDailyCountForm : public TLH_Form {
 public:
  TLH_DelDailyCountForm();
  ~TLH_DelDailyCountForm() override;

  void Show() override;
  void RefreshList();
  void Confirm();
  // The first bag slot 1..25 holding a dungeon-reset item (class 38, sub-class 32); 0 when none.
  static uint8_t FindResetItem();
  void Paint() override;
  // The missions the list shows, in its order.
  std::vector<uint16_t> ListedMissions() const;

  uint8_t ItemSlot = 0;
  int16_t ResetMission = 0;
  TLH_SelectText* List = nullptr;
  TSe_ScrollButton* ScrollBar = nullptr;
  TSe_Memo* Note = nullptr;
  TSe_Button* OkButton = nullptr;
};

inline std::unique_ptr<TLH_DelDailyCountForm> LH_DelDailyCountForm;
