/*
 * Lets the player try costumes and mounts on a preview figure without changing what is really
 * worn. TryOn filters the item through CanTryOn, opens the form and then changes either one
 * costume slot or the mount. For a mount it also collects the alternative looks, which the arrow
 * buttons step through. Ride keeps the figure's mount, its action and RiddenHorse in step, so
 * mount changes should go through it.
 */
#include "items/SM_FitForm.h"

#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "items/ItemButton.h"
#include "items/PreviewWindow.h"
#include "tables/FItem.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_Button.h"

namespace {

constexpr uint8_t kStandAction = 8, kRideAction = 18, kFacingRow = 12;
constexpr uint32_t kMountLookWords[4] = {137, 141, 143, 145};

bool Known(uint16_t Id) {
  return Id != 0 && FItem && FItem->RecordIndex(Id) != 0;
}

// Reads FItem unchecked, so callers must have passed Known first.
bool IsCostume(uint16_t Id) {
  const uint8_t position = FItem->EquipSlot(Id);
  return position >= 14 && position <= 20;
}

}  // namespace

TSM_FitForm::TSM_FitForm() {
  Name = "TSM_FitForm";
  FitFigure = BuildPreviewWindow(*this, 83, 106);
  UndoButton = ItemButton(this, "btn_Undo", 37, 62, 41, 21);
  UndoButton->OnLeftUp = [this] { Reset(); };
  LeftArrow = ItemButton(this, "Arrow_L1", 38, 185, 12, 15);
  LeftArrow->OnLeftUp = [this] { StepMountLook(-1); };
  RightArrow = ItemButton(this, "Arrow_R1", 168, 185, 12, 15);
  RightArrow->OnLeftUp = [this] { StepMountLook(1); };
  LeftArrow->Visible = RightArrow->Visible = false;
  Visible = false;
}

TSM_FitForm::~TSM_FitForm() = default;

bool TSM_FitForm::CanTryOn(uint16_t Id) const {
  if (!Known(Id) || !(IsCostume(Id) || FItem->UseType(Id) == kMountUse)) return false;
  const uint8_t sex = FItem->SexRestriction(Id);
  // 0 and values above 2 fit everyone; 1 and 2 need a player whose BodySet is equal.
  return sex == 0 || sex > 2 || (Player && sex == Player->BodySet);
}

void TSM_FitForm::ClearMountLooks() {
  MountLooks = {};
  MountLookCount = MountLook = 0;
  LeftArrow->Visible = RightArrow->Visible = false;
}

void TSM_FitForm::Ride(uint16_t Horse) {
  RiddenHorse = Horse;
  FitFigure->Figure().MountNpc = Horse;
  FitFigure->SetAction(Horse != 0 ? kRideAction : kStandAction);
}

void TSM_FitForm::Reset() {
  if (Player) {
    THumanLook look(0);
    ReadLook(*Player, look);
    FitFigure->SetHuman(&look);
  }
  Ride(0);
  FitFigure->Figure().SpriteRow = kFacingRow;
  FitFigure->SetLookFlags(uint8_t(FitFigure->Figure().LookFlags | 1));
  ClearMountLooks();
}

void TSM_FitForm::Show() {
  // Resets only when the form was hidden; otherwise each TryOn would wipe the costumes tried
  // before it.
  if (!Visible) Reset();
  TLH_Form::Show();
}

void TSM_FitForm::Hide() {
  ClearMountLooks();
  TLH_Form::Hide();
}

void TSM_FitForm::TryOn(uint16_t Id) {
  if (!CanTryOn(Id)) return;
  Show();
  THumanLook& figure = FitFigure->Figure();
  if (IsCostume(Id)) {
    FitFigure->SetLookFlags(uint8_t(figure.LookFlags | 1));
    // Positions 14..20 map to costume slots 1..7.
    const size_t slot = size_t(FItem->EquipSlot(Id) - 13);
    const uint16_t own = Player ? uint16_t(Player->Costumes[slot][0] | Player->Costumes[slot][1] << 8) : 0;
    figure.Costume[slot] = figure.Costume[slot] == Id ? own : Id;
  } else {
    const uint16_t horse = uint16_t(FItem->UseValue(Id));
    // The comparison is with the look now ridden: after stepping to an alternative, the same item
    // mounts its first look again instead of dismounting.
    if (RiddenHorse != 0 && RiddenHorse == horse) {
      Ride(0);
      ClearMountLooks();
    } else {
      Ride(horse);
      ClearMountLooks();
      const uint32_t at = FItem->RecordIndex(Id);
      // Candidates 300, 0, 412, 0, 0 give MountLooks[1] = 300 and MountLooks[2] = 412, a count of
      // 2 and visible arrows.
      uint16_t candidates[5] = {horse};
      for (int k = 0; k < 4; ++k) candidates[k + 1] = FItem->Records.Word(at, kMountLookWords[k]);
      // Only looks that exist are stepped through: a zero between two looks would mount nothing.
      for (uint16_t look : candidates)
        if (look != 0) MountLooks[++MountLookCount] = look;
      if (MountLookCount > 0) MountLook = 1;
      LeftArrow->Visible = RightArrow->Visible = MountLookCount > 1;
    }
  }
  FitFigure->RefreshDye();
}

// Stops at the first and last look without wrapping round.
void TSM_FitForm::StepMountLook(int Step) {
  if (MountLookCount < 2) return;
  if (Step > 0 && MountLook < MountLookCount) ++MountLook;
  else if (Step < 0 && MountLook > 1) --MountLook;
  else return;
  Ride(MountLooks[MountLook]);
}
