/*
 * Shows one offered general in a trade window, partly through child widgets and partly by painting
 * at places relative to the window. Set stores what is shown; Draw and ShowGradeHint only read it
 * and do nothing until Set has been given a general. The grade light belongs to a private
 * TFollowNpc that is never shown itself. The functions for the equipment frame are static and use
 * none of this state.
 */
#include "trade/TradeGeneralShow.h"

#include <string>

#include "characters/FNpcManage.h"
#include "characters/FollowNpc.h"
#include "characters/Light.h"
#include "characters/PortraitFigure.h"
#include "items/EquipRules.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "tables/FNpc.h"
#include "text/PictureNumbers.h"
#include "widgets/CL_StarLight.h"
#include "widgets/HumanLook.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/WidgetHooks.h"

namespace {

// The constructor turns the place of the feet into the image's corner with this size: feet at
// (100, 200) put the corner at (69, 103), and the standing point (31, 97) inside the image falls
// on (100, 200) again.
constexpr int32_t kFigureWidth = 66, kFigureHeight = 105;
constexpr int kStarDigits = 19, kStarDigitLayout = 12;  // "Num_YRNs"
constexpr TRect kStarMark{132, 0, 143, 12};             // the mark's cell of "Num_YRNs"

}  // namespace

TTradeGeneralShow::TTradeGeneralShow(TSe_GrBasic& Window, const TPlaces& Places)
    : window_(Window), places_(Places), light_(std::make_unique<TFollowNpc>(-2)) {
  Figure = new TLH_RoleImage(&Window);
  // The role image stands its figure at (width / 2 - 2, height - 8) of itself.
  Figure->SetPosition(Places.Figure.X - kFigureWidth / 2 + 2, Places.Figure.Y - kFigureHeight + 8);
  Figure->SetSize(kFigureWidth, kFigureHeight);
  Figure->SetAction(8);
  Figure->Visible = false;
  Sparkle = new TCL_StarLight(&Window);
  Sparkle->SetPosition(Places.Sparkle.X, Places.Sparkle.Y);
  Sparkle->Visible = false;
}

// Defined here because the header only declares TFollowNpc, and the unique_ptr needs the complete
// type to delete it.
TTradeGeneralShow::~TTradeGeneralShow() = default;

const char* TTradeGeneralShow::GradeName(uint8_t Grade) {
  // The null at index 0 lets a grade index the table directly.
  static constexpr const char* kNames[5] = {nullptr, "上品", "中品", "下品", "極品"};
  return Grade >= 1 && Grade <= 4 ? kNames[Grade] : nullptr;
}

void TTradeGeneralShow::Set(const THuman* General, uint8_t Stars, uint8_t Grade, uint8_t Badges) {
  shown_ = General != nullptr;
  Figure->Visible = Sparkle->Visible = shown_;
  // With no general the values passed in are ignored and stored as 0, so nothing of the last offer
  // remains.
  stars_ = shown_ ? Stars : 0;
  badges_ = shown_ ? Badges : 0;
  Sparkle->TargetLevel = stars_;
  if (General) {
    THumanLook look(0);
    ReadLook(*General, look);
    Figure->SetHuman(&look);
  }
  const uint8_t grade = shown_ ? Grade : 0;
  // The light is rebuilt only when the grade changes. Setting the same grade again keeps the
  // running light instead of starting it over.
  if (grade == grade_) return;
  grade_ = grade;
  // A general without a grade has no light to start.
  light_->TalentLight.reset();
  light_->Talent = grade_;
  light_->UpdateTalentLight();
}

void TTradeGeneralShow::Draw() {
  if (!shown_) return;
  // Asked anew on each draw, so the painted parts follow the window when it moves.
  const TPoint at = window_.GetAbsolutePos();
  if (Se_CachePicDB) {
    if (const int digits = Se_CachePicDB->FindPicture("Num_YRNs"); digits >= 0)
      Se_CachePicDB->DrawPart(digits, at.X + places_.Mark.X, at.Y + places_.Mark.Y, kStarMark);
  }
  DrawPictureNumber(at.X + places_.Digits.X, at.Y + places_.Digits.Y, stars_, kStarDigits, kStarDigitLayout,
                    false, false);
  TFNpcManage::DrawStarBadge(badges_, at.X + places_.Badge.X, at.Y + places_.Badge.Y);
  // There may be no light, as for a general without a grade; its place is refreshed before each
  // draw for the same reason as above.
  if (TLight* light = light_->TalentLight.get(); light && light->Picture >= 0) {
    light->X = at.X + places_.Light.X;
    light->Y = at.Y + places_.Light.Y;
    light->Draw();
  }
}

void TTradeGeneralShow::ShowGradeHint(const TSe_HInputDevice& Input) const {
  const char* name = shown_ ? GradeName(grade_) : nullptr;
  if (!name || !WidgetHooks.ShowRowHint) return;
  const TPoint at = window_.GetAbsolutePos();
  const TPoint m = Input.GetMousePos();
  const int32_t x = at.X + places_.HintSpot.X, y = at.Y + places_.HintSpot.Y;
  // The far edges are excluded: a spot at x = 100 takes 100..115.
  if (m.X >= x && m.X < x + 16 && m.Y >= y && m.Y < y + 16)
    WidgetHooks.ShowRowHint(B5(name), at.X + places_.HintAt.X, at.Y + places_.HintAt.Y);
}

uint8_t TTradeGeneralShow::FrameVariant(const TFollowNpc& General) {
  return uint8_t(equip_rules::SetGrade(General.Equip));
}

std::string TTradeGeneralShow::FramePicture(uint8_t Job, uint8_t Variant) {
  using G = equip_rules::TSetGrade;
  // Tested before the cast, so only values from Normal to Best become a TSetGrade; variant 0 has
  // no frame.
  if (Variant < uint8_t(G::Normal) || Variant > uint8_t(G::Best)) return {};
  return equip_rules::SetFramePicture(Job, G(Variant));
}

void TTradeGeneralShow::DrawFrame(const TFollowNpc& General, uint8_t Variant, int32_t X, int32_t Y) {
  // Without the NPC table the job counts as 0. An empty name or an unknown picture gives -1 and
  // draws nothing.
  const std::string frame = FramePicture(FNpc ? FNpc->GetJob(General.NpcNo) : 0, Variant);
  const int32_t picture = frame.empty() || !Se_CachePicDB ? -1 : Se_CachePicDB->FindPicture(frame);
  if (picture >= 0) Se_CachePicDB->Draw(picture, X, Y);
}
