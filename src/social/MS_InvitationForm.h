#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/Se_Form.h"

class TMS_SelectTextPlus;
class TMS_isChkBtn;
class TSe_Editor;
class TSe_FixedButton;
class TSe_Memo;
class TSe_ScrollButton;
class TSe_panel;

// The wedding invitation window: after a booking the server opens it (45/6); the player picks
// friends, army members or typed names, writes a subject and a text, and sends the invitations as
// mails at 2500 each (45/5). The mail starts with a header of the wedding's time, line and couple.
class TMS_InvitationForm : public TSe_Form {
 public:
  static constexpr int32_t kPrice = 2500;
  static constexpr int32_t kPageRows = 5;
  static constexpr int32_t kMarks = 255;
  static constexpr int32_t kTextBytes = 350;
  enum TSource : uint8_t { kFriends = 1, kArmy = 2, kTyped = 3 };

  TMS_InvitationForm();

  void Show() override;
  void Hide() override;
  void Paint() override;

  void RevWedding(std::string_view Payload);  // 45/6, from the sub-code byte on
  void ResetForm();
  void SelectSource(uint8_t Source);
  void ApplySource();
  void FillFromFriends();
  void FillFromArmy();
  void FillPage();
  void PageStep(uint8_t Kind);
  void ToggleRow(int32_t Row);
  void SetMark(int32_t Position, uint8_t Mark);
  void RadioChosen(uint8_t Kind);
  void MarkAll();
  void UnmarkAll();
  // The names that receive an invitation: typed names or marked candidates, never the own or the
  // partner's name.
  std::vector<std::string> Recipients() const;
  void ConfirmSend();
  void SendInvitations();

  std::string PartnerName;
  double WeddingTime = 0;
  std::string TimeText;
  uint8_t Source = kFriends;
  std::vector<std::string> Candidates;
  std::array<uint8_t, kMarks + 1> Marks{};  // 1..255
  int32_t Page = 1;
  int32_t PageCount = 1;

  std::array<TSe_FixedButton*, 4> Tabs{};
  std::array<TSe_Editor*, 5> NameEditors{};
  TSe_Editor* Subject = nullptr;
  TSe_Memo* Text = nullptr;
  TSe_ScrollButton* TextBar = nullptr;
  TMS_SelectTextPlus* List = nullptr;
  std::array<TMS_isChkBtn*, 6> Boxes{};
  std::array<TSe_panel*, 3> Radios{};
  TSe_FixedButton* SendButton = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  TSe_FixedButton* PageLeft = nullptr;
  TSe_FixedButton* PageRight = nullptr;

 private:
  bool Excluded(const std::string& Name) const;
  void BoxesFollowMarks();
  void ClearRadios();
  void SetRadio(uint8_t Kind);
  void SetTab(uint8_t Source, bool On);

  int32_t radioOn_ = -1, radioOff_ = -1, mailPicture_ = -1;
  TSe_GrBasic* pagePanel_ = nullptr;
};

inline std::unique_ptr<TMS_InvitationForm> MS_InvitationForm;
