/*
 * Shows a dialog in which attribute points are taken off a character and, after a confirmation,
 * sent to the server. OpenForPlayer or OpenForGeneral reads the allowance and initial values from
 * a message and passes the slot to OpenFor, which shows the figure and the form. The arrow buttons
 * change Reductions, from which PointsLeft is recounted; the character itself is not touched.
 * SendChange puts the reductions into the connection's state and sends them, and ReceiveResult
 * reports the answer and hides the form.
 */
#include "hud/MR_AttrRegressForm.h"

#include <numeric>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "hud/JobNames.h"
#include "hud/Se_StatusInfoForm.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "tables/FNpc.h"
#include "text/DrawFont.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr uint8_t kTopGrade = 4;
constexpr uint32_t kValueColour = 9563124;
constexpr uint32_t kNameColour = 16185078;
constexpr uint8_t kIdleAction = 8;
// The figure stands at (92, 88); the preview element puts its feet at (Width / 2 - 2, Height - 8).
constexpr int32_t kPreviewWidth = 60, kPreviewHeight = 100;
// The feet lie at (28, 92) inside the element, so it is placed at (64, -4), reaching slightly
// above the form.
constexpr int32_t kPreviewX = 92 - (kPreviewWidth / 2 - 2), kPreviewY = 88 - (kPreviewHeight - 8);

// Tag 1..6 to attribute index, and where its value stands.
constexpr int kTagAttribute[7] = {-1, 1, 0, 4, 5, 3, 2};
// Odd tags stand in the left column and even ones in the right, in rows 23 apart. Entry 0 is
// padding, as tags start at 1.
constexpr int kValueX[7] = {0, 77, 227, 77, 227, 77, 227};
constexpr int kValueY[7] = {0, 133, 133, 156, 156, 179, 179};

void Say(const char* utf8, int32_t ms) {
  if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5(utf8), ms);
}

// Slot 0 is the player, any other a general's slot. The result can be null, so callers test it
// before use.
const THuman* Shown(uint8_t slot) {
  if (!Player) return nullptr;
  if (slot == 0) return Player.get();
  return Player->General(slot);
}

}  // namespace

TMR_AttrRegressForm::TMR_AttrRegressForm() {
  Name = "TMR_AttrRegressForm";
  SetupPicture("AttrRegressForm", 0, 0, 352, 265, true, 0, 0, 352, 265);
  SetMargins(50, 50, 50, 50);
  SetCloseButtonPos(Width - 25, 16);
  CancelButton = new TSe_Button(this);
  CancelButton->SetupPicture("btn_Cancel", Width / 2 + 36, Height - 40, 72, 25, false);
  CancelButton->SetHintText("[ESC]");
  CancelButton->OnLeftUp = [this] { Hide(); };
  OkButton = new TSe_Button(this);
  OkButton->SetupPicture("btn_OK_B", Width / 2 - 72, Height - 40, 72, 25, false);
  OkButton->OnLeftUp = [this] { Confirm(); };
  Preview = new TLH_RoleImage(this);
  Preview->SetPosition(kPreviewX, kPreviewY);
  Preview->SetSize(kPreviewWidth, kPreviewHeight);
  Preview->SetAction(kIdleAction);
  // Tag 3 gives column 0 and row 1: its up button lies at (160, 154) and its down button just left
  // of it at (145, 154).
  for (int i = 1; i <= 6; ++i) {
    const int c = (i - 1) % 2, r = (i - 1) / 2;
    auto* up = new TSe_Button(this);
    up->SetupPicture("btn_Trigon_Up", 160 + 153 * c, 133 + 21 * r, 15, 15, false);
    up->Tag = i;
    up->OnLeftUpTag = [this](int32_t t) { GiveBack(t); };
    UpButtons[size_t(i)] = up;
    auto* down = new TSe_Button(this);
    down->SetupPicture("btn_Trigon_Down", 145 + 153 * c, 133 + 21 * r, 15, 15, false);
    down->Tag = i;
    down->OnLeftUpTag = [this](int32_t t) { TakeBack(t); };
    DownButtons[size_t(i)] = down;
  }
  Visible = false;
}

// Tag 1 gives index 1 and tag 2 gives index 0, so tags and indices must not be mixed. A tag
// outside 1..6 gives -1, which the button handlers test before indexing.
int TMR_AttrRegressForm::AttributeOfTag(int Tag) {
  return Tag >= 1 && Tag <= 6 ? kTagAttribute[Tag] : -1;
}

uint32_t TMR_AttrRegressForm::NameColour(const TFollowNpc* General) {
  if (!General) return kNameColour;
  switch (General->GeneralState) {
    case 0: return 0x6666FF;
    case 1: return 0x00FFE0;
    case 2: return 0xFF7BFF;
    default: return kNameColour;
  }
}

uint16_t TMR_AttrRegressForm::CurrentValue(int i) const {
  const THuman* h = Shown(GeneralSlot);
  return h && i >= 0 && i < 6 ? h->SixAttrs[size_t(i)] : 0;
}

void TMR_AttrRegressForm::OpenForPlayer(std::string_view Payload) {
  // The last byte read is at index 9, hence ten bytes.
  if (Payload.size() < 10) return Memo1.Add("42/1 too short: " + std::to_string(Payload.size()) + " bytes");
  PointsAllowed = TPayloadCodec::ByteAt(Payload, 1);
  ResetValue = TPayloadCodec::U16At(Payload, 2);
  for (size_t i = 0; i < 6; ++i) InitialValues[i] = TPayloadCodec::ByteAt(Payload, 4 + i);
  OpenFor(0);
}

void TMR_AttrRegressForm::OpenForGeneral(std::string_view Payload) {
  if (Payload.size() < 6) return Memo1.Add("42/4 too short: " + std::to_string(Payload.size()) + " bytes");
  const uint16_t npc = TPayloadCodec::U16At(Payload, 1);
  if (!Player || !FNpc) return;
  const int32_t slot = Player->FindGeneralById(npc);
  const TFollowNpc* g = slot >= 1 ? Player->General(slot) : nullptr;
  if (!g || g->Talent != kTopGrade) return;
  // This message carries no initial values, so they come from the general's table record; without
  // one the form is not opened.
  const uint32_t record = FNpc->RecordIndex(g->NpcNo);
  if (record == 0) return;
  // Intelligence, Strength, Spirit and Agility lie at 63, Constitution at 59, Energy at 61.
  for (size_t i = 0; i < 4; ++i) InitialValues[i] = FNpc->Records.Word(record, 63 + 2 * i);
  InitialValues[4] = FNpc->Records.Word(record, 59);
  InitialValues[5] = FNpc->Records.Word(record, 61);
  // Every early return lies above, so a refused message leaves the former allowance and reset
  // value in place.
  PointsAllowed = TPayloadCodec::ByteAt(Payload, 3);
  ResetValue = TPayloadCodec::U16At(Payload, 4);
  OpenFor(uint8_t(slot));
}

void TMR_AttrRegressForm::OpenFor(uint8_t Slot) {
  PointsLeft = PointsAllowed;
  GeneralSlot = Slot;
  if (const THuman* h = Shown(Slot)) {
    ShowLookIn(*Preview, *h);
    Preview->SetAction(kIdleAction);
  }
  Show();
}

void TMR_AttrRegressForm::Show() {
  TSe_Form::Show();
  // Reductions start from zero at each opening, which matches the full PointsLeft that OpenFor has
  // just set.
  Reductions.fill(0);
}

void TMR_AttrRegressForm::ReceiveResult(std::string_view Payload) {
  const uint8_t result = TPayloadCodec::ByteAt(Payload, 1);
  if (result == 0) {
    Say("恢復點數成功", 1200);
    if (WidgetHooks.PlayEffect) WidgetHooks.PlayEffect("sound\\WA0014.ogg");
  } else if (result == 1) {
    Say("恢復點數失敗", 1200);
  }
  // A result other than 0 or 1 shows no message, but the form is hidden all the same.
  Hide();
}

// PointsLeft is derived from the sum and not counted up and down: 10 allowed with reductions of 3
// and 2 leaves 5. It is held at 0 if the sum exceeds the allowance.
void TMR_AttrRegressForm::RecountPointsLeft() {
  const int taken = std::accumulate(Reductions.begin(), Reductions.end(), 0);
  PointsLeft = uint16_t(std::max(0, PointsAllowed - taken));
}

void TMR_AttrRegressForm::TakeBack(int Tag) {
  const int i = AttributeOfTag(Tag);
  if (i < 0) return;
  if (PointsLeft == 0) {
    Say("可消除點數以分配完", 1000);
  } else if (InitialValues[size_t(i)] < CurrentValue(i) - Reductions[size_t(i)]) {
    // With an initial value of 20 and a current one of 23, three points can go; at a reduction of
    // 3 the test becomes 20 < 20 and refuses the fourth.
    ++Reductions[size_t(i)];
  } else {
    Say("該數值不可比初始角色數值還低", 1000);
  }
  RecountPointsLeft();
}

void TMR_AttrRegressForm::GiveBack(int Tag) {
  const int i = AttributeOfTag(Tag);
  if (i < 0) return;
  // The reduction is unsigned, so 0 must be caught before the decrement or it would wrap to 65535.
  if (Reductions[size_t(i)] == 0) return Say("該數值不可比目前六圍還高", 1000);
  --Reductions[size_t(i)];
  RecountPointsLeft();
}

void TMR_AttrRegressForm::Confirm() {
  // Nothing left to spend differs from nothing changed: only an untouched allowance is refused
  // here.
  if (PointsLeft == PointsAllowed) return Say("未做任何變更", 1000);
  if (!DialogBox) return;
  // The first callback sends and hides; the second only hides, so the chosen reductions are
  // dropped.
  DialogBox->ShowConfirm(
      B5("確定變更成此設定?"), false,
      [this] {
        SendChange();
        Hide();
      },
      [this] { Hide(); }, false);
}

void TMR_AttrRegressForm::SendChange() {
  if (!FConnect) return;
  auto& k = FConnect->State.Skill;
  k.RegressSubject = GeneralSlot;
  // Entry 0 takes the reset value and the reductions follow one place later, so attribute index 0
  // goes to entry 1. These are amounts to take off, not the new values.
  k.RegressValues[0] = ResetValue;
  for (size_t i = 0; i < 6; ++i) k.RegressValues[i + 1] = Reductions[i];
  FConnect->SedMsg(42, 1);
}

void TMR_AttrRegressForm::Paint() {
  TLH_Form::Paint();
  // Looked up afresh at each paint; when the character is gone, the form is drawn without the
  // texts.
  const THuman* h = Shown(GeneralSlot);
  if (!DrawFont || !h) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut12(at.X + 150, at.Y + 68, h->Name, NameColour(GeneralSlot != 0 && Player ? Player->General(GeneralSlot) : nullptr), 0, 1, false);
  DrawFont->TextOut12(at.X + 150, at.Y + 86, std::to_string(h->Level), kNameColour, 0, 1, false);
  DrawFont->TextOut12(at.X + 150, at.Y + 104, JobName(TSe_StatusInfoForm::JobOf(*h)), kNameColour, 0, 1, false);
  for (int tag = 1; tag <= 6; ++tag) {
    // Shows the value after reduction, then the initial one in brackets: 23 less 2 with an initial
    // 20 reads 21(20).
    const int i = AttributeOfTag(tag);
    const std::string text =
        std::to_string(CurrentValue(i) - Reductions[size_t(i)]) + "(" + std::to_string(InitialValues[size_t(i)]) + ")";
    DrawFont->TextOut12(at.X + kValueX[tag], at.Y + kValueY[tag], text, kValueColour, 0, 1, false);
  }
  DrawFont->TextOut12(at.X + 130, at.Y + 200, std::to_string(PointsLeft), kValueColour, 0, 1, false);
  // Points already taken back are added to Attr38 as a preview: 5 there, 10 allowed and 7 left
  // show 8.
  const int free = int(h->Attr38) + PointsAllowed - PointsLeft;
  DrawFont->TextOut12(at.X + 275, at.Y + 200, std::to_string(free), kValueColour, 0, 1, false);
}
