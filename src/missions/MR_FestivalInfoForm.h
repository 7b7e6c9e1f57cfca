#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/LH_Form.h"

class TSe_Button;
class TSe_Memo;

// The festival of a date (68/4): its name and one or two pages of text. Hiding it lets the map
// event that opened it go on.
class TMR_FestivalInfoForm : public TLH_Form {
 public:
  TMR_FestivalInfoForm();

  void RevFestival(std::string_view Payload);
  void NextPage();
  void PrevPage();
  void ShowPage();
  void Paint() override;
  void Hide() override;

  double FestivalDate = 0;
  std::string FestivalName;
  uint8_t Page = 1;
  uint8_t PageCount = 1;
  std::string PageTexts[2];
  TSe_Memo* Text = nullptr;
  TSe_Button* BottomClose = nullptr;
  TSe_Button* PrevArrow = nullptr;
  TSe_Button* NextArrow = nullptr;
};

inline std::unique_ptr<TMR_FestivalInfoForm> MR_FestivalInfoForm;
