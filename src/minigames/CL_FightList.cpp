/*
 * Shows the occupied places of the fight field as buttons and passes a click on to the fighter
 * standing there. Button tags 1 to 20 are the link between the two: PlaceOf turns a tag into group
 * and place for both Refresh and PickFighter. Paint refreshes on each draw, so buttons, hints and
 * cursor follow the field, and the list hides itself once the field is gone.
 */
#include "minigames/CL_FightList.h"

#include <string>

#include "fight/FightField.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "widgets/Se_Button.h"
#include "widgets/jo_Cursor.h"

namespace {

// One row of five per picture; each runs right to left from x 201.
struct TRow {
  const char* Picture;
  // Right is an offset for the running tag, not a screen edge: x is Right - 40 * tag, so tag 1
  // gives 241 - 40 = 201 and tag 6 gives 441 - 240 = 201.
  int32_t Right, Y;
};
constexpr TRow kRows[] = {
    {"Btn_Red", 241, 53}, {"Btn_LightRed", 441, 75}, {"Btn_LightBlue", 641, 161}, {"Btn_Blue", 841, 183}};

// The place of button Tag (1..20) on the field: group (column) and place (row).
const TFightField::TPlace* PlaceOf(int32_t Tag) {
  if (!FightField || Tag < 1 || Tag > TCL_FightList::kButtons) return nullptr;
  // Tag 7 gives group 1, place 1; the range test above keeps both indices inside the field.
  return &FightField->Place((Tag - 1) / 5, (Tag - 1) % 5);
}

}  // namespace

TCL_FightList::TCL_FightList() {
  Name = "TCL_FightList";
  SetupPicture("Form_FightList", 0, 0, kWidth, kHeight, false);
  CursorKind = 6;
  for (int n = 1; n <= kButtons; ++n) {
    const TRow& row = kRows[(n - 1) / 5];
    auto* b = new TSe_Button(this);
    b->SetupPicture(row.Picture, row.Right - 40 * n, row.Y, 36, 16, false);
    b->Tag = n;
    b->OnLeftUpTag = [this](int32_t tag) { PickFighter(tag); };
    Buttons[size_t(n - 1)] = b;
  }
  CloseButton = new TSe_Button(this);
  CloseButton->SetupPicture("btn_close_s", kWidth - 25, 10, 17, 17, false);
  CloseButton->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

void TCL_FightList::Show() {
  if (ScreenWidth == 1024)
    SetPosition((ScreenWidth - Width) / 2, ScreenHeight);
  else
    SetPosition(ScreenWidth / 2 - 220, 600);
  Refresh();
  TSe_Form::Show();
}

void TCL_FightList::Paint() {
  TSe_Form::Paint();
  Refresh();
  // Refresh may just have cleared Visible, in which case the arrows must not be drawn.
  if (!Visible || !Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  Se_CachePicDB->Draw(Se_CachePicDB->FindPicture("Arrow_DownRed"), at.X + 118, at.Y + 96);
  Se_CachePicDB->Draw(Se_CachePicDB->FindPicture("Arrow_UpBlue"), at.X + 118, at.Y + 127);
}

void TCL_FightList::Refresh() {
  if (!FightField) {
    for (TSe_Button* b : Buttons) {
      b->SetHintText("");
      b->Visible = false;
    }
    Visible = false;
    return;
  }
  for (TSe_Button* b : Buttons) {
    // Dereferenced without a test: the field was checked above and the constructor gave the
    // buttons tags 1 to 20.
    const TFightField::TPlace& place = *PlaceOf(b->Tag);
    b->Visible = place.OccupantId != 0;
    if (b->Visible && place.OccupantSlot < TFightField::kSlots && FightField->Fighters[place.OccupantSlot])
      b->SetHintText(FightField->Fighter(place.OccupantSlot).Name);
  }
  // The targeting cursor stays in force over the list.
  const uint8_t kind = jo_Cursor ? uint8_t(jo_Cursor->CurrentKind) : CursorKind;
  CursorKind = kind;
  for (TSe_Button* b : Buttons) b->CursorKind = kind;
}

void TCL_FightList::PickFighter(int32_t Tag) {
  const TFightField::TPlace* place = PlaceOf(Tag);
  // Checked again at the click, as the occupant may have changed since the last paint.
  if (!place || place->OccupantId == 0 || place->OccupantSlot >= TFightField::kSlots) return;
  if (!FightField->Fighters[place->OccupantSlot]) return;
  FightField->Fighter(place->OccupantSlot).ConfirmActionTarget();
}
