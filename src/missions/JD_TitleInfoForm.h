#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "widgets/CL_ComboBox.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_Form.h"

class TLH_CheckBox;
class TSe_Button;
class TSe_Memo;
class TSe_ScrollButton;
class TSe_panel;

// A drop-down list of titles: one title id per item.
class TJD_TitleComboBox : public TCL_ComboBox {
 public:
  explicit TJD_TitleComboBox(TSe_GrBasic* Parent) : TCL_ComboBox(Parent) {}
  void AddTitle(const std::string& Text, uint16_t TitleId);
  void ClearTitles();
  uint16_t TitleAt(int32_t Index) const;
  int32_t IndexOf(uint16_t TitleId) const;
  // Chooses an item and scrolls the drop list to it (the last six items stay together).
  void ChooseScrolled(int32_t Index);
  // As the plain drop-down, but the list keeps where ChooseScrolled put it.
  void DropDown() override;

  std::vector<uint16_t> Ids;
};

// The list of general and timed titles, with a hover panel of the hovered title's effects.
class TJD_TitleSelectText : public TLH_SelectText {
 public:
  explicit TJD_TitleSelectText(TSe_GrBasic* Parent);
  void Paint() override;
  void UpdateHoverPanel();
  void DrawSelectionBar() override;
  // The effect lines of a title record (at most two), each cut to 16 characters.
  static std::vector<std::string> EffectLines(uint32_t Record);

  TSe_panel* HoverPanel = nullptr;
  TSe_Memo* NameMemo = nullptr;
  TSe_Memo* EffectMemo = nullptr;
  int32_t SelectionOffsetX = -21, SelectionOffsetY = 0;
  bool SelectionDrawn = false;
};

// The titles window: the owned general and timed titles, the prefixes and suffixes, the title worn
// with its time left and effects; wears (89/1), takes off (89/2) and deletes timed titles (89/4).
class TJD_TitleInfoForm : public TSe_Form {
 public:
  TJD_TitleInfoForm();
  void Show() override;
  void Paint() override;
  void ResetSelection();
  void SetMode(int NewMode);
  void SelectRow(int32_t Row);
  void FillLists();
  void SelectWornTitle();
  void UseClick();
  void ClearClick();
  void DeleteClick();
  void ConfirmDelete();
  void TitleChanged(uint16_t TitleId, bool Gained);
  void BuildAchievementTitles();
  bool IsAchievementTitle(uint16_t TitleId) const;
  // Days as a date-time; Now the server's time.
  static std::string FormatTimeLeft(double Expiry, double Now);

  int Mode = 1;
  uint16_t SelectedTitle = 0;
  int32_t SelectedRow = 0;
  int16_t SelectedTimed = 0;
  uint16_t PrefixId = 0, SuffixId = 0;
  uint16_t PendingTitle1 = 0, PendingTitle2 = 0;
  uint16_t PendingDelete = 0;
  std::vector<std::pair<uint16_t, uint16_t>> AchievementTitles;  // title, achievement
  bool AchievementTitlesBuilt = false;

  TSe_Button* DeleteButton = nullptr;
  TJD_TitleComboBox* PrefixBox = nullptr;
  TJD_TitleComboBox* SuffixBox = nullptr;
  TJD_TitleSelectText* List = nullptr;
  TSe_ScrollButton* ScrollBar = nullptr;
  std::array<TSe_Button*, 2> ModeButtons{};  // modes 1 and 2
  TLH_CheckBox* OwnedOnly = nullptr;
  TSe_Button* EffortButton = nullptr;
  TSe_Button* UseButton = nullptr;
  TSe_Button* ClearButton = nullptr;
  // The achievement window, when it exists, and the server's clock (days).
  std::function<void()> ShowAchievementWindow;
  std::function<double()> ServerNow;
};

// The congratulation for a gained title, with a way to the titles window.
class TJD_GetTitleForm : public TSe_Form {
 public:
  TJD_GetTitleForm();
  void Show() override;
  void Paint() override;

  uint16_t GainedTitle = 0;
  uint32_t ShownAt = 0;
  TSe_Button* QueryButton = nullptr;
  TSe_Button* OkButton = nullptr;
  // The title light effect of the scene effects.
  std::function<void()> StartTitleEffect;
  std::function<void()> DrawTitleEffect;
};

// The name a title is shown by: 493 the sworn title, 494 "%s之徒" with the master's name.
std::string TitleShownName(uint16_t TitleId, const std::string& SwornTitle, const std::string& MasterName);

inline std::unique_ptr<TJD_TitleInfoForm> JD_TitleInfoForm;
inline std::unique_ptr<TJD_GetTitleForm> JD_GetTitleForm;
