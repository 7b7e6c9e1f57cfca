#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "skills/SkillRecord.h"
#include "widgets/LH_Form.h"

class TLH_SkillPanel;
class TSe_Button;
class TSe_Memo;
class TSe_ScrollButton;

// The skill teacher's window: the skills the teacher offers, learned or raised with martial points
// (28/1) or a skill card (28/4). The server answers with a timed request whose bar grows with the
// player's fatigue, then success or failure.
class TLH_SkillLevelUpForm : public TLH_Form {
 public:
  static constexpr int kRows = 5;
  static constexpr int32_t kBarWidth = 177;

  TLH_SkillLevelUpForm();
  ~TLH_SkillLevelUpForm() override;

  void Show() override;
  void Hide() override;
  void Paint() override;

  virtual void ScrollSkillList();
  virtual void SelectSkillRow(int32_t Row);

  void ClearList();
  void AddSkill(uint16_t SkillId);
  bool CanLearnSkill(const rSkillRecord& Record, bool ShowMessages) const;
  bool CanRaise(bool WithCard) const;
  void FindSkillCard();
  void StudyClick();
  void CardClick();
  void CancelRequest();
  virtual void HandleResult(std::string_view Payload);
  virtual void BuildDescription();
  static int32_t RequestDurationMs(uint16_t Fatigue);
  // The bar's width now: round(min(1, elapsed / duration) x 177).
  int32_t BarWidth() const;

  std::vector<uint16_t> SkillList;
  std::array<TLH_SkillPanel*, kRows + 1> Rows{};  // 1..5; row 0 is never shown
  int32_t SelectedRow = 0;
  rSkillRecord Selected;
  uint8_t CardSlot = 0;
  bool Pending = false;
  uint32_t RequestStart = 0;
  int32_t RequestDuration = 0;
  int32_t LastScroll = 0;
  TSe_ScrollButton* ListBar = nullptr;
  TSe_Button* ListUp = nullptr;
  TSe_Button* ListDown = nullptr;
  TSe_Memo* Memo = nullptr;
  TSe_ScrollButton* MemoBar = nullptr;
  TSe_Button* StudyButton = nullptr;
  TSe_Button* CancelButton = nullptr;
  TSe_Button* CardButton = nullptr;
  TSe_Button* BottomClose = nullptr;

 protected:
  TLH_SkillLevelUpForm(const char* Picture, bool Titled);
  // The rows shown, and what a row shows of its skill.
  virtual int32_t ShownRows() const { return kRows; }
  virtual uint8_t RowLevel(uint16_t SkillId) const;
  virtual bool RowLearnable(uint16_t SkillId) const;
  void StartPending();
  // A result of the server: the request's bar starts, or ends in success (the rows show the new level)
  // or failure; the description is built again either way.
  void ApplyResult(uint8_t Result, uint8_t PendingCode, uint8_t SuccessCode, uint8_t FailureCode,
                   int32_t RowCount);
  void SetSelection(int32_t Row);
  void ShowDescription(const std::vector<std::string>& Lines);
  int32_t SelectionPicture = -1;
  int32_t BarPicture = -1;
  int32_t TitlePictureIndex = -1;

 private:
  void Build(const char* Picture, bool Titled);
};

// The same window for the skills of the player's generals, opened by the server (28/3 result 1).
class TSM_FNpcSkillLvUpForm : public TLH_SkillLevelUpForm {
 public:
  static constexpr int32_t kGeneralCap = 10;

  TSM_FNpcSkillLvUpForm();

  void Show() override;
  void Hide() override;
  void Paint() override;
  void SelectSkillRow(int32_t Row) override;
  void HandleResult(std::string_view Payload) override;
  void BuildDescription() override;

  void LoadGeneral();
  void NextGeneral();
  void PreviousGeneral();
  void StudyClick();
  void CardClick();
  int32_t Cap() const;

  int32_t Order = 1;
  int32_t TeamSlot = 0;
  int32_t SkillSlot = 0;
  TSe_Button* PreviousButton = nullptr;
  TSe_Button* NextButton = nullptr;
  class TLH_HumHead* Portrait = nullptr;

 protected:
  int32_t ShownRows() const override { return kGeneralRows; }
  uint8_t RowLevel(uint16_t SkillId) const override;
  bool RowLearnable(uint16_t) const override { return true; }

 private:
  static constexpr int32_t kGeneralRows = 4;
  class TFollowNpc* General() const;
  uint8_t GeneralLevelOf(uint16_t SkillId) const;
};

inline std::unique_ptr<TLH_SkillLevelUpForm> LH_SkillLevelUpForm;
inline std::unique_ptr<TSM_FNpcSkillLvUpForm> SM_FNpcSkillLvUpForm;
