#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/Se_Form.h"

class TLH_HumHead;
class THumanLook;
class TSe_Button;

// Another player's achievements and titles: four tabs of achievements by kind and a tab of titles
// with where each comes from, four rows a page. The three parts of 89/13 fill it; the last opens it.
class TJD_QueryEffortForm : public TSe_Form {
 public:
  static constexpr int kRows = 4;

  TJD_QueryEffortForm();
  ~TJD_QueryEffortForm() override;
  // 89/13, from the sub-code byte on.
  void RevQuery(std::string_view Payload);
  void Show() override;
  void SelectTab(int N);
  void PageClick(int Tag);
  void BuildPageList(int N);
  void Paint() override;
  // The achievement (1..9999) or item (10000 and above) a title comes from; 0 when none.
  static int32_t TitleSource(uint16_t TitleId);
  bool HasAchievement(int32_t Id) const;
  bool HasTitle(int32_t Id) const;
  // The two texts of list row Index of the current tab.
  std::pair<std::string, std::string> RowTexts(size_t Index) const;

  int32_t PlayerId = 0;
  std::array<uint8_t, 100> AchievementBits{}, TitleBits{};
  uint16_t Points = 0, Title1 = 0, Title2 = 0;
  std::string PlayerName, TitleText, SwornTitle, MasterName;
  int Tab = 0, Page = 1, PageCount = 1;
  std::vector<uint16_t> TabList, TitleList;
  TLH_HumHead* Portrait = nullptr;
  std::array<TSe_Button*, 6> Tabs{};  // 1..5
  std::unique_ptr<THumanLook> Look;
};

inline std::unique_ptr<TJD_QueryEffortForm> JD_QueryEffortForm;
