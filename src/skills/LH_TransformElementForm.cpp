/*
 * Builds a two-page window that changes the player's element. Show resets it to the choice page;
 * an element button leads through ChooseElement to the confirmation page, and OK sends ItemSlot
 * and NewElement to the server. These methods read ItemSlot but do not set it, so whoever opens
 * the window must fill it before Confirm runs.
 */
#include "skills/LH_TransformElementForm.h"

#include "characters/Player.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "skills/SM_SkillBtn.h"
#include "skills/SkillRecord.h"
#include "skills/SkillTalk.h"
#include "skills/SkillWindowParts.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_panel.h"

namespace {

constexpr int32_t kWidth = 280, kHeight = 300;
constexpr uint32_t kLightOutline = 0xF6F6F6;
constexpr const char* kButtons[] = {"btn_Earth2", "btn_Water2", "btn_Fire2", "btn_Wind2"};
constexpr const char* kDescriptions[] = {"地系之人，天性堅忍，在物理的防禦力、\r法術的命中上較其他系優秀",
                                         "水系之人，心如明鏡，在法術的防禦力、\r物理的命中上較其他系優秀",
                                         "火系之人，崇尚血性，在物理、\r法術的傷害力上較其他系優秀",
                                         "風系之人，飄逸絕倫，在出手的速度、\r物理的閃躲上較其他系優秀"};
constexpr const char* kNames[] = {"地", "水", "火", "風"};
constexpr const char* kOwnSkills[] = {"地系特有技", "水系特有技", "火系特有技", "風系特有技"};

// An element's description without its first ten characters and its line break.
std::string Description(int E) {
  // In Big5 these characters take two bytes each, so the ten-character lead-in is 20 bytes and the
  // cut never splits a character. The size test keeps substr from throwing on a shorter text.
  std::string text = B5(kDescriptions[E - 1]);
  text = text.size() > 20 ? text.substr(20) : std::string();
  std::erase(text, '\r');
  return text;
}

TSe_Memo* BlackMemo(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* memo = new TSe_Memo(Parent);
  memo->SetBounds(X, Y, W, H);
  memo->TextColor = 0;
  memo->OutlineColor = int32_t(kLightOutline);  // black text stays readable on a dark skin
  memo->TextStyle = 2;
  memo->ReadOnly = true;
  memo->SetLineLength(W / memo->CharWidth);
  return memo;
}

uint8_t PlayerElement() {
  return Player ? Player->Attr24 : 0;
}

}  // namespace

TLH_TransformElementForm::TLH_TransformElementForm() {
  Name = "TLH_TransformElementForm";
  SetupPicture("Form_SafeSet", 0, 0, kWidth, kHeight, false);
  Visible = false;
  SetCloseButtonPos(kWidth - 25, 4);
  ChoicePage = new TSe_panel(this);
  ChoicePage->SetPosition(0, 0);
  ChoicePage->SetSize(kWidth, kHeight);
  // Element numbers start at 1, so index 0 of both arrays stays null and the tables are read at i
  // - 1. The rows start at y 80, 120, 160 and 200.
  for (int i = 1; i <= kElements; ++i) {
    const int32_t y = 40 + 40 * i;
    auto* b = skill_parts::Button(ChoicePage, kButtons[i - 1], 44, y, 32, 32);
    b->Tag = i;
    b->OnLeftUp = [this, i] { ChooseElement(i); };
    ElementButtons[size_t(i)] = b;
    TSe_Memo* memo = BlackMemo(ChoicePage, 86, y + 3, kWidth - 91, 32 + 16);
    memo->WrapText(Description(i), 0);
    ElementTexts[size_t(i)] = memo;
  }
  CloseButtonBottom = skill_parts::Button(ChoicePage, "btn_Close", (kWidth - 72) / 2, kHeight - 53, 72, 25);
  CloseButtonBottom->OnLeftUp = [this] { Hide(); };
  ConfirmPage = new TSe_panel(this);
  ConfirmPage->SetPosition(0, 0);
  ConfirmPage->SetSize(kWidth, kHeight);
  ConfirmPage->Visible = false;
  ConfirmMemo = BlackMemo(ConfirmPage, 36, 54, kWidth - 61, 105);
  ConfirmMemo->ParseCodes = true;
  for (int j = 0; j < kLostSkills; ++j) {
    auto* icon = new TSM_SkRegressBtn(ConfirmPage);
    // Five icons to a row: j = 7 lands in the third column of the second row, at x 124, y 200.
    icon->SetPosition(36 + 44 * (j % 5), 155 + 45 * (j / 5));
    icon->SetSize(32, 32);
    LostSkills[size_t(j)] = icon;
  }
  OkButton = skill_parts::Button(ConfirmPage, "btn_OK_B", kWidth / 3 - 48, kHeight - 53, 72, 25);
  OkButton->OnLeftUp = [this] { Confirm(); };
  CancelButton = skill_parts::Button(ConfirmPage, "btn_Cancel", 2 * (kWidth / 3) - 24, kHeight - 53, 72, 25);
  CancelButton->OnLeftUp = [this] { BackToChoice(); };
}

TLH_TransformElementForm::~TLH_TransformElementForm() = default;

void TLH_TransformElementForm::Show() {
  TLH_Form::Show();
  ResetPages();
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(this);
}

void TLH_TransformElementForm::ResetPages() {
  ChoicePage->Visible = true;
  ConfirmPage->Visible = false;
  ConfirmMemo->Clear();
  // Zero means no element has been chosen, so a choice from an earlier opening cannot linger.
  NewElement = 0;
  FillLostSkills();
}

void TLH_TransformElementForm::FillLostSkills() {
  // Icons are emptied first, because the scan below may fill fewer than last time.
  for (TSM_SkRegressBtn* icon : LostSkills) {
    icon->ClearSkill();
    icon->SetHintText({});
  }
  LostCount = 0;
  // Scans slots 1..150 and stops at ten hits, so further element skills are not shown. Without a
  // player the loop is skipped and LostCount stays 0.
  for (int32_t s = 1; Player && s <= 150 && LostCount < kLostSkills; ++s) {
    const THuman::TSkillSlot* slot = Player->SkillSlot(s);
    if (!slot || slot->Id == 0 || SkillRecordOf(slot->Id).Element == 0) continue;
    SetSkillButton(*LostSkills[size_t(LostCount)], LostCount + 1, slot->Id, slot->Level);
    ++LostCount;
  }
}

void TLH_TransformElementForm::ChooseElement(int E) {
  if (E < 1 || E > kElements) return;
  // The player's present element is refused with a message and the choice page stays. With no
  // player PlayerElement gives 0, which matches none of 1..4.
  if (E == PlayerElement()) return skill_talk::Box("相同屬性不可轉換", 1000);
  ChoicePage->Visible = false;
  ConfirmPage->Visible = true;
  // Formatting turns each doubled percent sign into a single one, leaving codes for ConfirmMemo,
  // whose ParseCodes is on.
  std::string text = rtl::Format(B5("轉換屬性後原有屬性之特有技能將被一併清除%%CA武點不退還%%E，你確定要轉換成%s屬性嗎？"),
                                 B5(kNames[E - 1]));
  const uint8_t own = PlayerElement();
  text += "\r";
  if (own >= 1 && own <= kElements) text += "\r" + B5(kOwnSkills[own - 1]);
  ConfirmMemo->Clear();
  ConfirmMemo->WrapText(text, 0);
  NewElement = uint8_t(E);
}

void TLH_TransformElementForm::BackToChoice() {
  // NewElement keeps its value here; the next accepted ChooseElement overwrites it before the OK
  // button is shown again.
  ChoicePage->Visible = true;
  ConfirmPage->Visible = false;
}

void TLH_TransformElementForm::Confirm() {
  // SedMsg gets just the two message numbers, so the state must be filled before the call.
  if (FConnect) {
    FConnect->State.Item.ElementItem = ItemSlot;
    FConnect->State.Item.Element = NewElement;
    FConnect->SedMsg(23, 75);
  }
  Hide();
}

void TLH_TransformElementForm::Paint() {
  TLH_Form::Paint();
  if (!ChoicePage->Visible || !DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + 41, at.Y + 51, B5("請選擇要轉換的屬性"), 0, kLightOutline, 2, false);
}
