#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "login/NewRoleChoices.h"
#include "net/SendSources.h"
#include "widgets/MR_FixedForm.h"

class TCL_ComboBox;
class TLH_RoleImage;
class TSe_Editor;
class TLH_FixedButton;
class TSe_FixedButton;

// The character creation window, opened by the server (1/3) for an account without a character:
// choices with a turning preview, five free points over six attributes and a name. Next checks the
// name here and asks the server (1/3); an accepted name leads to the password form, which sends
// the whole record (1/2). Back abandons the login.
class TLH_NewRole : public TMR_FixedForm {
 public:
  // The rows of the zodiac, month and day choosers.
  enum Chooser { kZodiac, kMonth, kDay };

  TLH_NewRole();
  ~TLH_NewRole() override;

  void Show() override;
  void HideAnimDone() override;
  void Paint() override;

  void RevOpen();
  void RevNameCheck(std::string_view payload);
  void SetPasswords(const std::string& Password, const std::string& Code);

  void Next();
  void Back();
  void ResetChoices();
  void DressPreview();
  void ApplyDefaultColours();
  void ResetColours();
  void SetBirthplace(uint8_t Birthplace);
  void SetMonth(int Index);
  // The choosers' item change: zodiac, month (SetMonth) or day := Index + 1.
  void ChooseItem(Chooser Row, int Index);

  // Arrows (tag 0 previous, 1 next): 0 gender, 1 birthplace, 2 face, 3 hair.
  void StepChoice(int Row, int Tag);
  void ChooseElement(int Element);
  void ChooseColourPart(int Part);
  void StepColour(int Row, bool Up);
  // Attribute rows 0..5; tag 0 plus, 1 minus.
  void StepAttribute(int Stat, int Tag);
  void CollectRecord();

  // What 1/2 and 1/3 read.
  TNewRoleRecord Record;
  TNewRoleChoices Choices;
  bool KeepChoices = false;
  bool GoingBack = false;
  uint8_t AnimFrame = 0;
  uint32_t AnimStamp = 0;

  TLH_RoleImage* Preview = nullptr;
  TSe_Editor* NameField = nullptr;
  TSe_FixedButton* NextButton = nullptr;
  std::array<TLH_FixedButton*, 4> ElementButtons{};
  std::array<TLH_FixedButton*, 4> PartButtons{};
  std::array<TSe_FixedButton*, 2> BirthplaceArrows{};
  std::array<TCL_ComboBox*, 3> Choosers{};  // zodiac, month, day

  // The password form and the way back to the server list; set by the wiring.
  std::function<void()> ShowPasswordForm;
  std::function<void()> HidePasswordForm;
  std::function<void()> ReturnToLogin;

 private:
  void SyncPreview();
  // The day list for the current month, item 0 chosen.
  void FillDays();
  void MarkOnly(std::array<TLH_FixedButton*, 4>& Buttons, int Chosen);
  void Notice(std::string_view Utf8, int32_t Ms);
  void FocusName();
  void PaintTexts(int32_t X, int32_t Y);
  void PaintElementAnim(int32_t X, int32_t Y);
};

inline std::unique_ptr<TLH_NewRole> LH_NewRole;

// The three day, month and zodiac texts the choosers show.
std::string ZodiacText(int Zodiac);
