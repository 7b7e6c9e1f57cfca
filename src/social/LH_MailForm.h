#pragma once
#include <cstdint>
#include <string>

#include "widgets/LH_Form.h"

class TCL_ComboBox;
class TSe_Button;
class TSe_Editor;
class TSe_FixedButton;
class TSe_Memo;
class TSe_ScrollButton;
struct rMailRecord;

// The common mail window: the other party, the subject, the body with its scroll bar, the action
// picture and the date, placed beside the relationship window. The read and write windows derive
// from it and add their buttons.
class TLH_MailForm : public TLH_Form {
 public:
  static constexpr int32_t kWidth = 392, kHeight = 303;

  TLH_MailForm();

  void Show() override;
  void Hide() override;
  void Paint() override;
  void ShowMail(const rMailRecord& Record);
  void ClearFields();
  // Enter or Tab: from the name field or combo to the subject, from the subject to the body.
  void FocusNext(const TSe_GrBasic* From);
  void Focus(TSe_GrBasic* Element);
  TSe_FixedButton* AddButton(const char* Picture, int32_t X, int32_t Width, TNotifyEvent Action);
  // The text of the body memo.
  std::string BodyText() const;
  void SetBody(const std::string& Text);
  void SetActionPicture(const char* Name);

  int32_t NameLabel = -1;
  int32_t ActionPicture = -1;
  uint8_t DateMode = 1;
  double Date = 0;
  TSe_Editor* NameEditor = nullptr;
  TSe_Editor* SubjectEditor = nullptr;
  TSe_Memo* Body = nullptr;
  TSe_ScrollButton* BodyBar = nullptr;
  TCL_ComboBox* Recipient = nullptr;
};

// The first Max bytes of Prefix + Subject, never ending in half a Big5 character.
std::string MailSubject(const std::string& Prefix, const std::string& Subject, size_t Max = 16);
