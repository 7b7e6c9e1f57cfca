/*
 * Lets the player put together a new character and shows it on a turning figure. Button and list
 * handlers change Choices first, then SyncPreview or a direct Preview call brings the figure in
 * line, while Paint reads Choices itself. Next checks name and points, fills Record and sends 1/3;
 * RevNameCheck then either starts the hide animation or keeps the window with its choices.
 * HideAnimDone ends both ways out, and GoingBack tells it which one was taken.
 */
#include "login/LH_NewRole.h"

#include "characters/Player.h"
#include "login/NameFilter.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "render/Rect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/FrameChange.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "text/PictureNumbers.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/CL_ListBox.h"
#include "widgets/LH_FixedButton.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint8_t kNoSceneKind = 255;  // not in any scene while the character is being made
constexpr uint32_t kOutline = 0;
constexpr int32_t kNoticeMs = 2000;
constexpr int32_t kAboveOthersMs = 1200;
constexpr int32_t kAnimFrame = 207;
// Free points and attribute values: the small white digits, stretched into 10 x 12 cells centred on
// their points, so they stay between the minus and plus buttons whatever the strip's cell size.
constexpr int kDigitKind = 10;   // "Number_MW2"
constexpr int kDigitLayout = 9;  // 10 x 12 cells, 10 apart
constexpr uint32_t kAnimStepMs = 100;
constexpr int32_t kArrowRowY[4] = {196, 219, 242, 265};
constexpr int32_t kColourRowY[3] = {126, 148, 171};
constexpr int32_t kBarY[3] = {124, 146, 169};
constexpr const char* kBars[3] = {"icon_RedBar", "icon_GreenBar", "icon_BlueBar"};
constexpr const char* kPartButtons[4] = {"btn_Derma", "btn_Hair", "btn_Face", "btn_Eye"};
constexpr const char* kElementButtons[4] = {"btn_Earth", "btn_Water", "btn_Fire", "btn_Wind"};
constexpr const char* kElementAnims[4] = {"Anim_Earth", "Anim_Water", "Anim_Fire", "Anim_Wind"};
constexpr const char* kElementHints[4] = {
    "地系之人，天性堅忍，在物理的防禦力、\r法術的命中上較其他系優秀",
    "水系之人，心如明鏡，在法術的防禦力、\r物理的命中上較其他系優秀",
    "火系之人，崇尚血性，在物理、\r法術的傷害力上較其他系優秀",
    "風系之人，飄逸絕倫，在出手的速度、\r物理的閃躲上較其他系優秀",
};
constexpr const char* kBirthplaces[3] = {"中原", "江南", "西北"};
constexpr const char* kBirthplaceHints[3] = {
    "中原\r在物理的命中、法術的攻擊力\r及閃躲率成長上較其他出生地優秀",
    "江南\r在物理的防禦力及爆擊、法術\r的命中成長上較其他出生地優秀",
    "西北\r在物理的攻擊力及閃躲、法術\r的防禦力及爆擊成長上較其他出生地優秀",
};
constexpr const char* kZodiac[12] = {"鼠", "牛", "虎", "兔", "龍", "蛇", "馬", "羊", "猴", "雞", "狗", "豬"};
// Starting garments by birthplace, then the two every new character wears.
constexpr uint16_t kGarments[3] = {13178, 13001, 13179};
constexpr uint16_t kCommonWear[2] = {13136, 13137};

// Row n belongs to Choices.Stats[n]: the constructor passes n to StepAttribute and Paint draws
// that value, so the order of kStats must follow the attribute order.
struct StatRow {
  int32_t valueX, valueY, plusX, minusX, buttonY;
  const char* hint;
};
constexpr StatRow kStats[6] = {
    {567, 298, 579, 501, 297, "力量\r影響物理的的攻擊力、防禦力、\r命中、爆擊以及出手速度"},
    {567, 325, 579, 501, 324, "體質\r影響HP上限與物理的防禦力、命中\r閃躲以及出手速度"},
    {567, 352, 579, 501, 351, "敏捷\r影響物理的命中、閃躲、爆擊以及\r出手速度"},
    {668, 298, 680, 602, 297, "智慧\r影響法術的攻擊力、防禦力、命中\r爆擊以及出手速度"},
    {668, 325, 680, 602, 324, "能量\r影響SP上限與法術的防禦力、命中\r閃躲以及出手速度"},
    {668, 352, 680, 602, 351, "精神\r影響法術的命中、閃躲、爆擊以及\r出手速度"},
};

// -1 also stands for no picture store, so an index of 0 or more lets callers use Se_CachePicDB
// without another null test.
int PictureIndex(const char* name) {
  return Se_CachePicDB ? Se_CachePicDB->FindPicture(name) : -1;
}

}  // namespace

// Takes 1 to 12, not a list index: 5 reads kZodiac[4]. Other numbers give an empty text.
std::string ZodiacText(int Zodiac) {
  return Zodiac >= 1 && Zodiac <= 12 ? B5(kZodiac[Zodiac - 1]) : std::string();
}

TLH_NewRole::TLH_NewRole() {
  Name = "TLH_NewRole";
  const int form = PictureIndex("form_NewRole");
  const int32_t width = form >= 0 ? Se_CachePicDB->PictureWidth(form) : 720;
  const int32_t height = form >= 0 ? Se_CachePicDB->PictureHeight(form) : 440;
  SetupPicture("form_NewRole", 0, 0, width, height, false);
  Draggable = false;

  // Made before the other elements because the turn buttons and the choosers' change handler work
  // on it.
  Preview = new TLH_RoleImage(this);
  Preview->SetPosition(338, 170);
  Preview->SetSize(66, 105);
  auto* turnLeft = new TSe_FixedButton(this);
  turnLeft->SetupPicture("Btn_FRL", 291, 270, 64, 54, false);
  turnLeft->OnLeftUp = [this] { Preview->TurnLeft(); };
  auto* turnRight = new TSe_FixedButton(this);
  turnRight->SetupPicture("Btn_FRR", 384, 270, 64, 54, false);
  turnRight->OnLeftUp = [this] { Preview->TurnRight(); };

  for (int i = 0; i < 4; ++i) {
    auto* element = new TLH_FixedButton(this);
    element->SetupPicture(kElementButtons[i], 62 + 39 * i, 103, 32, 32, false);
    element->Tag = i + 1;
    element->SetHintText(B5(kElementHints[i]));
    element->OnLeftUpTag = [this](int32_t tag) { ChooseElement(tag); };
    ElementButtons[i] = element;
    auto* part = new TLH_FixedButton(this);
    part->SetupPicture(kPartButtons[i], 522 + 41 * i, 98, 39, 21, false);
    part->Tag = i + 1;
    part->OnLeftUpTag = [this](int32_t tag) { ChooseColourPart(tag); };
    PartButtons[i] = part;
  }
  // The row reaches the handler by capture and the direction by the button's Tag. Only the
  // birthplace arrows are remembered, since SetBirthplace changes their hints later.
  for (int row = 0; row < 4; ++row) {
    for (int tag = 0; tag < 2; ++tag) {
      auto* arrow = new TSe_FixedButton(this);
      arrow->SetupPicture(tag == 0 ? "btn_Trigon_Left" : "btn_Trigon_Right", tag == 0 ? 57 : 200,
                          kArrowRowY[row], 15, 15, false);
      arrow->Tag = tag;
      arrow->OnLeftUpTag = [this, row](int32_t t) { StepChoice(row, t); };
      if (row == 1) BirthplaceArrows[tag] = arrow;
    }
  }
  for (int row = 0; row < 3; ++row) {
    for (int up = 0; up < 2; ++up) {
      auto* button = new TSe_FixedButton(this);
      button->SetupPicture(up ? "btn_Trigon_Up" : "btn_Trigon_Down", up ? 672 : 520, kColourRowY[row], 15, 15,
                           false);
      button->OnLeftUp = [this, row, up] { StepColour(row, up != 0); };
    }
  }
  auto* reset = new TSe_FixedButton(this);
  reset->SetupPicture("btn_RoleReset", 568, 191, 72, 25, false);
  reset->OnLeftUp = [this] { ResetColours(); };
  for (int stat = 0; stat < 6; ++stat) {
    const StatRow& r = kStats[stat];
    // Tag 0 is plus here, whereas on the choice arrows above tag 0 steps back.
    for (int tag = 0; tag < 2; ++tag) {
      auto* button = new TSe_FixedButton(this);
      button->SetupPicture(tag == 0 ? "btn_Trigon_Up" : "btn_Trigon_Down", tag == 0 ? r.plusX : r.minusX,
                           r.buttonY, 15, 15, false);
      button->Tag = tag;
      button->SetHintText(B5(r.hint));
      button->OnLeftUpTag = [this, stat](int32_t t) { StepAttribute(stat, t); };
    }
  }
  auto* back = new TSe_FixedButton(this);
  back->SetupPicture("btn_Prev_Blue", 259, 402, 72, 25, false);
  back->OnLeftUp = [this] { Back(); };
  NextButton = new TSe_FixedButton(this);
  NextButton->SetupPicture("btn_Next_Blue", 415, 402, 72, 25, false);
  NextButton->OnLeftUp = [this] { Next(); };

  NameField = new TSe_Editor(this);
  NameField->SetupPicture("", 309, 361, 129, 20, false);
  NameField->SetTextColor(kWhite);
  NameField->SetMaxLength(14);
  NameField->SetInputFilter(3);
  NameField->OnEnter = [this] { Next(); };

  // Zodiac, month and day: read-only drop-down lists.
  const TRect chooserRects[3] = {{113, 333, 150, 351}, {113, 359, 151, 377}, {168, 359, 205, 377}};
  // The row number doubles as the Chooser value, so chooserRects must stay in the order zodiac,
  // month, day.
  for (int row = 0; row < 3; ++row) {
    const TRect& r = chooserRects[row];
    auto* chooser = new TCL_ComboBox(this);
    // The small font: " 1日" must fit the 37 pixels the day box has.
    chooser->SetFontSize(0);
    chooser->SetupPicture("", r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, false);
    chooser->PixelHit = false;
    chooser->SetTextColor(kWhite);
    chooser->DropList->CloseOnFocusLoss = true;
    chooser->OnItemChange = [this, row](int32_t index) { ChooseItem(static_cast<Chooser>(row), index); };
    Choosers[row] = chooser;
  }
  Choosers[kZodiac]->SetAlignment(2);
  for (int zodiac = 1; zodiac <= 12; ++zodiac) Choosers[kZodiac]->AddItem(ZodiacText(zodiac));
  for (int month = 1; month <= 12; ++month) Choosers[kMonth]->AddItem(rtl::Format(B5("%2d月"), month));
  FillDays();
  // Read-only from here on: a read-only editor no longer moves its caret, so the view set by the
  // first item stays right for the others, which all have the same length.
  for (TCL_ComboBox* chooser : Choosers) {
    chooser->SetItemIndex(0);
    chooser->ReadOnly = true;
  }
  SetVisible(false);
}

TLH_NewRole::~TLH_NewRole() = default;

// KeepChoices is set by RevNameCheck so that a refused name brings back the same character;
// clearing it here lets the next opening start fresh. The window ends 60 pixels above the screen
// centre: 720 by 440 on a 1024 by 768 screen gives x 152 and y 104.
void TLH_NewRole::Show() {
  TMR_FixedForm::Show();
  FocusName();
  if (Player) Player->SceneKind = kNoSceneKind;
  if (!KeepChoices) ResetChoices();
  KeepChoices = false;
  StartShowAnim((ScreenWidth - Width) / 2, (ScreenHeight - Height) / 2 - 60);
}

// GoingBack decides between the login and the password form, which is why Back and RevNameCheck
// set it before StartHideAnim.
void TLH_NewRole::HideAnimDone() {
  Hide();
  if (GoingBack) {
    if (ReturnToLogin) ReturnToLogin();
  } else if (ShowPasswordForm) {
    ShowPasswordForm();
  }
}

void TLH_NewRole::RevOpen() {
  NameField->Clear();
  Show();
}

// Byte 1 of the payload holds the answer; byte 0 is not read here. 0 accepts, 1 and 2 refuse with
// a notice, and other values take the same path as a refusal but without a notice.
void TLH_NewRole::RevNameCheck(std::string_view payload) {
  if (payload.size() < 2) {
    Memo1.Add("name check: payload too short");
    return;
  }
  const auto result = static_cast<uint8_t>(payload[1]);
  if (result == 0) {
    // An earlier Back leaves this true, and HideAnimDone would then return to the login instead of
    // opening the password form.
    GoingBack = false;
    StartHideAnim();
    return;
  }
  // The notice gives the focus back to what held it when it came up: the name field, not the
  // button that sent the name, so typing goes on once the notice is clicked away.
  FocusName();
  if (result == 1) Notice("名字重複使用，請重新取名！", kNoticeMs);
  if (result == 2) Notice("輸入的名字含有不合法字眼", kNoticeMs);
  // Covers a refusal that finds the password form open and this window hidden. KeepChoices must be
  // set before Show, or ResetChoices would wipe the character.
  if (HidePasswordForm) HidePasswordForm();
  KeepChoices = true;
  if (!Visible) Show();
  FocusName();
}

void TLH_NewRole::SetPasswords(const std::string& Password, const std::string& Code) {
  Record.Password = Password;
  Record.SecondCode = Code;
}

// The first failed test ends the attempt with a notice and nothing is sent. The record is
// collected before SedMsg because 1/3 reads it. The window stays open until RevNameCheck gets the
// answer.
void TLH_NewRole::Next() {
  const std::string& name = NameField->Text;
  if (name.empty()) {
    FocusName();
    Notice("請輸入名字", kNoticeMs);
    return;
  }
  if (!IsNameAllowed(name)) {
    FocusName();
    Notice("輸入的名字含有不合法字眼", kNoticeMs);
    return;
  }
  if (Choices.FreePoints != 0) {
    Notice("點數尚未分配完畢", kNoticeMs);
    return;
  }
  CollectRecord();
  if (FConnect) FConnect->SedMsg(1, 3);
}

void TLH_NewRole::Back() {
  GoingBack = true;
  StartHideAnim();
}

// Choices are reset before the preview is synced and dressed, since both steps read them. Clearing
// Record also drops passwords from an earlier attempt.
void TLH_NewRole::ResetChoices() {
  Preview->ResetLook();
  Choices.Reset();
  Record = {};
  SyncPreview();
  DressPreview();
  Preview->SetFace(Choices.FaceChoice);
  // Marked directly because ChooseElement returns early if the choices already hold element 1, and
  // the buttons would then keep their old mark.
  MarkOnly(ElementButtons, 1);
  SetBirthplace(1);
  for (TCL_ComboBox* chooser : Choosers) {
    chooser->SetItemIndex(0);
    chooser->ApplySelection();
  }
}

void TLH_NewRole::DressPreview() {
  if (Choices.Birthplace >= 1 && Choices.Birthplace <= 3)
    Preview->TryOnItem(kGarments[Choices.Birthplace - 1]);
  for (uint16_t item : kCommonWear) Preview->TryOnItem(item);
}

// The figure gets the new dyes through SyncPreview before hair and colour are applied.
// ChooseColourPart(1) also moves the selection, so a change of gender or birthplace ends with the
// first part chosen.
void TLH_NewRole::ApplyDefaultColours() {
  Choices.ApplyDefaultColours();
  SyncPreview();
  Preview->SetHair(Choices.HairChoice);
  ChooseColourPart(1);
}

void TLH_NewRole::ResetColours() {
  Choices.ResetColours();
  ApplyDefaultColours();
}

// Values outside 1..3 change nothing. Both arrows get the hint of the place now chosen, not of the
// one a click would lead to.
void TLH_NewRole::SetBirthplace(uint8_t Birthplace) {
  if (Birthplace < 1 || Birthplace > 3) return;
  Choices.Birthplace = Birthplace;
  ApplyDefaultColours();
  for (TSe_FixedButton* arrow : BirthplaceArrows) {
    if (arrow) arrow->SetHintText(B5(kBirthplaceHints[Birthplace - 1]));
  }
}

// Index counts from 0. The day list is rebuilt because its length depends on the month, and that
// puts the list back to its first item.
void TLH_NewRole::SetMonth(int Index) {
  if (Index < 0 || Index > 11) return;
  Choices.SetMonth(Index);
  FillDays();
  SyncPreview();
}

void TLH_NewRole::FillDays() {
  TCL_ComboBox& days = *Choosers[kDay];
  days.ClearItems();
  const int length = TNewRoleChoices::MonthLength(Choices.Month);
  for (int day = 1; day <= length; ++day) days.AddItem(rtl::Format(B5("%2d日"), day));
  days.SetItemIndex(0);
  days.ApplySelection();
}

// List indexes count from 0 and the stored values from 1, so index 4 gives zodiac or day 5. The
// day is tested against the length of the current month, and an index out of range leaves the
// choice as it was.
void TLH_NewRole::ChooseItem(Chooser Row, int Index) {
  switch (Row) {
    case kZodiac:
      if (Index >= 0 && Index < 12) Choices.Zodiac = static_cast<uint8_t>(Index + 1);
      break;
    case kMonth:
      SetMonth(Index);
      break;
    case kDay:
      if (Index >= 0 && Index < TNewRoleChoices::MonthLength(Choices.Month))
        Choices.Day = static_cast<uint8_t>(Index + 1);
      break;
  }
  SyncPreview();
}

// Birthplace wraps round, from 1 back to 3 and from 3 on to 1, and does not move while Gender is
// 0. A gender step that succeeds dresses the figure again and brings back the default colours.
void TLH_NewRole::StepChoice(int Row, int Tag) {
  switch (Row) {
    case 0:
      if (Choices.StepGender(Tag)) {
        SyncPreview();
        DressPreview();
        ApplyDefaultColours();
      }
      break;
    case 1:
      if (Choices.Gender != 0)
        SetBirthplace(Tag == 0 ? (Choices.Birthplace <= 1 ? 3 : Choices.Birthplace - 1)
                               : (Choices.Birthplace >= 3 ? 1 : Choices.Birthplace + 1));
      break;
    case 2:
      Choices.StepFace(Tag);
      Preview->SetFace(Choices.FaceChoice);
      break;
    case 3:
      Choices.StepHair(Tag);
      Preview->SetHair(Choices.HairChoice);
      break;
    default:
      break;
  }
}

void TLH_NewRole::ChooseElement(int Element) {
  if (Element < 1 || Element > 4 || Element == Choices.Element) return;
  Choices.Element = static_cast<uint8_t>(Element);
  MarkOnly(ElementButtons, Element);
}

// Unlike ChooseElement this does not return early for the part already chosen: ApplyDefaultColours
// relies on the call to put new colours on the figure.
void TLH_NewRole::ChooseColourPart(int Part) {
  if (Part < 1 || Part > 4) return;
  Choices.ColourPart = static_cast<uint8_t>(Part);
  MarkOnly(PartButtons, Part);
  Preview->ApplyPartColor(Part);
}

void TLH_NewRole::StepColour(int Row, bool Up) {
  if (!Choices.StepColour(Row, Up)) return;
  const auto digits = Choices.PartColour(Choices.ColourPart);
  Preview->SetPartColor(digits[0], digits[1], digits[2], Choices.ColourPart);
  Preview->ApplyPartColor(Choices.ColourPart);
}

// Only AboveOthers brings a notice; other results of Plus pass silently.
void TLH_NewRole::StepAttribute(int Stat, int Tag) {
  if (Tag == 1) {
    Choices.Minus(Stat);
  } else if (Choices.Plus(Stat) == TNewRoleChoices::PlusResult::AboveOthers) {
    Notice("單一屬性不可大於其他屬性總合", kAboveOthersMs);
  }
  SyncPreview();
}

// The assignment replaces the whole record, so the passwords are moved out first and put back
// afterwards. Face and hair ids come from the preview figure, not from Choices, and only the low 8
// bits of the face id are kept.
void TLH_NewRole::CollectRecord() {
  const THumanLook& f = Preview->Figure();
  std::string password = std::move(Record.Password);
  std::string code = std::move(Record.SecondCode);
  Record = Choices.CollectRecord(static_cast<uint8_t>(f.FaceId & 0xFF), f.HairId, NameField->Text);
  Record.Password = std::move(password);
  Record.SecondCode = std::move(code);
}

// One-way copy from Choices to the figure's data. Clothes, face and hair style are not part of it
// and need their own Preview calls.
void TLH_NewRole::SyncPreview() {
  THumanLook& f = Preview->Figure();
  f.BodySet = Choices.Gender;
  f.Birthplace = Choices.Birthplace;
  f.LookBytes[0] = Choices.Zodiac;
  f.LookBytes[1] = Choices.Month;
  f.LookBytes[2] = Choices.Day;
  for (int i = 0; i < TNewRoleChoices::kDyeDigits; ++i) f.DyeDigits[i] = Choices.Dye[i];
  for (int i = 0; i < TNewRoleChoices::kStats; ++i) f.Attributes[i] = Choices.Stats[i];
}

// Chosen counts from 1 like the button tags: 3 marks Buttons[2]. The others also get ButtonState
// 0, so the former choice does not keep its old state.
void TLH_NewRole::MarkOnly(std::array<TLH_FixedButton*, 4>& Buttons, int Chosen) {
  for (int i = 0; i < 4; ++i) {
    Buttons[i]->Chosen = i + 1 == Chosen;
    if (!Buttons[i]->Chosen) Buttons[i]->ButtonState = 0;
  }
}

void TLH_NewRole::Notice(std::string_view Utf8, int32_t Ms) {
  if (NoticeBox) NoticeBox->ShowText(B5(Utf8), Ms, false, false);
}

void TLH_NewRole::FocusName() {
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(NameField);
}

void TLH_NewRole::Paint() {
  TMR_FixedForm::Paint();
  if (!Visible) return;
  const TPoint at = GetAbsolutePos();
  PaintElementAnim(at.X, at.Y);
  const auto digits = Choices.PartColour(Choices.ColourPart);
  for (int row = 0; row < 3; ++row) {
    const int bar = PictureIndex(kBars[row]);
    if (bar < 0) continue;
    // Digit 0 still shows 4 pixels, 5 gives 625 / 9 + 4 = 73 and 8 gives 115. 9 is set to 133
    // because the formula would stop at 129.
    const int32_t width = digits[row] >= 9 ? 133 : digits[row] * 125 / 9 + 4;
    Se_CachePicDB->DrawPart(bar, at.X + 537, at.Y + kBarY[row], TRect{0, 0, width, 19});
  }
  DrawPictureNumber(at.X + 590, at.Y + 270, Choices.FreePoints, kDigitKind, kDigitLayout, true, true);
  for (int stat = 0; stat < 6; ++stat) {
    DrawPictureNumber(at.X + kStats[stat].valueX, at.Y + kStats[stat].valueY, Choices.Stats[stat], kDigitKind,
                      kDigitLayout, true, true);
  }
  PaintTexts(at.X, at.Y);
}

void TLH_NewRole::PaintTexts(int32_t X, int32_t Y) {
  if (!DrawFont) return;
  auto text = [&](int32_t x, int32_t y, const std::string& big5) {
    DrawFont->TextOut12(X + x, Y + y, big5, kWhite, kOutline, 0, false);
  };
  // Any gender other than 2 is shown as male, so 0 is too.
  text(134, kArrowRowY[0] - 2, B5(Choices.Gender == 2 ? "女性" : "男性"));
  if (Choices.Birthplace >= 1 && Choices.Birthplace <= 3)
    text(134, kArrowRowY[1] - 2, B5(kBirthplaces[Choices.Birthplace - 1]));
  text(134, kArrowRowY[2] - 2, rtl::Format(B5("造型%d"), static_cast<int>(Choices.FaceChoice)));
  text(134, kArrowRowY[3] - 2, rtl::Format(B5("髮型%d"), static_cast<int>(Choices.HairChoice)));
}

void TLH_NewRole::PaintElementAnim(int32_t X, int32_t Y) {
  if (Choices.Element < 1 || Choices.Element > 4) return;
  frame_change::Mark();  // the element turns
  const uint32_t now = platform::GetTickCount();
  // Unsigned subtraction stays right when the tick counter wraps. One paint moves on by one frame
  // at most, so after a pause the animation continues from where it stood.
  if (now - AnimStamp >= kAnimStepMs) {
    AnimStamp = now;
    AnimFrame = static_cast<uint8_t>((AnimFrame + 1) % 8);
  }
  const int anim = PictureIndex(kElementAnims[Choices.Element - 1]);
  if (anim < 0) return;
  // The frames lie below each other in the picture: frame 3 is cut from 621 to 828.
  const int32_t top = AnimFrame * kAnimFrame;
  Se_CachePicDB->DrawPart(anim, X + 266, Y + 105, TRect{0, top, kAnimFrame, top + kAnimFrame});
}
