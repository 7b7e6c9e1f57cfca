// The mall's fitting room: goods tried on a private copy of the player's look, turned in eight
// directions; nothing is sent to the server.
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "runtime/Big5Text.h"
#include "tables/FItem.h"
#include "trade/FGoodsSale.h"
#include "trade/MallTalk.h"
#include "trade/SM_MallForm.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_panel.h"

namespace {

// Reads a little-endian 16-bit value; a record too short to hold both bytes gives 0, which callers
// treat as no value.
uint16_t Word(const std::string& Record, size_t At) {
  return Record.size() >= At + 2 ? uint16_t(uint8_t(Record[At]) | uint8_t(Record[At + 1]) << 8) : 0;
}

// The answer is bit 0 of record byte 125; unknown items and shorter records count as not covering
// the hair.
bool CoversHair(uint16_t ItemId) {
  if (!FItem || ItemId == 0 || FItem->RecordIndex(ItemId) == 0) return false;
  const std::string r = FItem->GetRecord(ItemId);
  return r.size() > 125 && (uint8_t(r[125]) & 1) != 0;
}

}  // namespace

// Out is reset first, so without a player it keeps the defaults: gender 1, direction 12, on foot.
// CostumeDisplay is not copied and stays off.
void TSM_MallForm::ModelFromPlayer(TFittingModel& Out) const {
  Out = {};
  if (!Player) return;
  Out.Gender = Player->BodySet == 2 ? 2 : 1;
  for (size_t s = 0; s < Out.Equip.size(); ++s) Out.Equip[s] = Player->Equip[s].ItemId();
  for (size_t s = 0; s < Out.Costume.size(); ++s)
    Out.Costume[s] = uint16_t(Player->Costumes[s][0] | Player->Costumes[s][1] << 8);
  Out.HairColour = Player->HairId;
  Out.LookWord = Player->FaceId;
}

void TSM_MallForm::PrepareModel() {
  // OwnLook is kept beside the model because TryOn goes back to it when the same goods are tried a
  // second time.
  ModelFromPlayer(OwnLook);
  FittingModel = OwnLook;
  FittingModel.Direction = 12;
  FittingModel.Mount = 0;
  ShowMountArrows(false);
  ShowModel();
}

void TSM_MallForm::ResetModel() {
  ModelFromPlayer(OwnLook);
  FittingModel = OwnLook;
  // Costumes are shown at once on tab 5, the tab whose hat check in TryOn looks at the costume
  // positions. The direction is 12 again through the default that ModelFromPlayer restores.
  FittingModel.CostumeDisplay = Tab == 5;
  FittingModel.Mount = 0;
  ShowMountArrows(false);
  ShowModel();
}

void TSM_MallForm::ShowMountArrows(bool On) {
  if (LookLeft) LookLeft->Visible = On;
  if (LookRight) LookRight->Visible = On;
}

// Tries the goods of a card on the model, or takes them off again: choosing goods the model
// already has brings back the player's own item, hair or look word, or dismounts. Goods that
// cannot be tried, or that are for the other gender, leave the model as it was.
void TSM_MallForm::TryOn(int Card) {
  if (!FGoodsSale || !FItem || Card < 1 || Card > kCards || Page < 1) return;
  rGoodsSale g;
  // Catalogue positions run through the pages: card 3 on page 2 is position 9 * 1 + 3 = 12.
  if (!FGoodsSale->Find(uint8_t(Tab), uint8_t(kCards * (Page - 1) + Card), g)) return;
  const uint16_t id = g.ItemId;
  if (FItem->RecordIndex(id) == 0) return;
  const uint8_t slot = FItem->EquipSlot(id), use = FItem->UseType(id);
  const bool worn = slot >= 1 && slot <= 13, costume = slot >= 14 && slot <= 20;
  // Positions 8..13 count as worn below, but get past this test just with one of the listed use
  // types.
  if (!((slot >= 1 && slot <= 7) || costume || use == 18 || use == 23 || use == 26 || use == 27)) return;
  const uint8_t sex = FItem->SexRestriction(id);
  if ((sex == 1 || sex == 2) && sex != FittingModel.Gender) {
    mall_talk::Notice(B5(FittingModel.Gender == 1 ? "只限女生使用" : "只限男生使用"));
    return;
  }
  const std::string record = FItem->GetRecord(id);
  if (worn) {
    FittingModel.CostumeDisplay = false;
    uint16_t& place = FittingModel.Equip[slot];
    place = place == id ? OwnLook.Equip[slot] : id;
  } else if (costume) {
    FittingModel.CostumeDisplay = true;
    // Costume positions 14..20 become indexes 1..7, so position 16 is index 3.
    uint16_t& place = FittingModel.Costume[size_t(slot - 13)];
    place = place == id ? OwnLook.Costume[size_t(slot - 13)] : id;
  } else if (use == 18) {
    const uint16_t mount = uint16_t(FItem->UseValue(id));
    if (FittingModel.Riding() && FittingModel.Mount == mount) {
      FittingModel.Mount = 0;
      // Riding directions lie ten above those on foot, so dismounting while facing 22 leaves the
      // model facing 12.
      if (FittingModel.Direction >= 18) FittingModel.Direction = uint8_t(FittingModel.Direction - 10);
      ShowMountArrows(false);
    } else {
      // Added just when mounting from foot; a change from one mount to another would otherwise
      // push the direction out of 18..25.
      if (!FittingModel.Riding()) FittingModel.Direction = uint8_t(FittingModel.Direction + 10);
      FittingModel.Mount = mount;
      CollectMountLooks(id);
    }
  } else {
    // The record holds one value per gender, at byte 29 for gender 1 and at byte 31 for the other.
    const uint16_t value = Word(record, FittingModel.Gender == 1 ? 29 : 31);
    if (use == 23) {
      FittingModel.HairColour = value == FittingModel.HairColour ? OwnLook.HairColour : value;
      // A hat that covers the hair comes off the model.
      if (Tab == 5 && CoversHair(FittingModel.Costume[1])) FittingModel.Costume[1] = 0;
      // Which hat is checked follows the tab: costume position 1 on tab 5, worn position 1
      // elsewhere.
      if (Tab != 5 && CoversHair(FittingModel.Equip[1])) FittingModel.Equip[1] = 0;
    } else {
      FittingModel.LookWord = value == FittingModel.LookWord ? OwnLook.LookWord : value;
    }
  }
  // ApplyView acts on the value 2 alone, so the request has to be set before the call.
  ViewRequest = 2;
  ApplyView();
  ShowModel();
}

void TSM_MallForm::CollectMountLooks(uint16_t ItemId) {
  if (!FItem || FItem->UseType(ItemId) != 18) return;
  MountLooks.fill(0);
  MountLookCount = 0;
  MountLookIndex = 0;
  const std::string r = FItem->GetRecord(ItemId);
  // The first look is the item's own use value, the same mount TryOn has just set, so starting at
  // index 1 agrees with what is shown. The other four come from the record, and a zero adds
  // nothing to the count.
  const uint16_t looks[5] = {uint16_t(FItem->UseValue(ItemId)), Word(r, 137), Word(r, 141), Word(r, 143),
                             Word(r, 145)};
  for (size_t e = 0; e < 5; ++e) {
    MountLooks[e + 1] = looks[e];
    MountLookCount = uint8_t(MountLookCount + (looks[e] != 0));
  }
  if (MountLookCount >= 1) MountLookIndex = 1;
  ShowMountArrows(MountLookCount > 1);
}

void TSM_MallForm::PrevMountLook() {
  // Stops at the first look instead of wrapping round.
  if (MountLookCount < 2 || MountLookIndex < 2) return;
  --MountLookIndex;
  FittingModel.Mount = MountLooks[MountLookIndex];
  ShowModel();
}

void TSM_MallForm::NextMountLook() {
  if (MountLookCount < 2 || MountLookIndex >= MountLookCount) return;
  const uint8_t old = MountLookIndex++;
  if (old < 5) FittingModel.Mount = MountLooks[MountLookIndex];
  ShowModel();
}

// Turns within the eight directions of the current range and wraps: 8 goes to 15 on foot, 18 goes
// to 25 riding.
void TSM_MallForm::TurnLeft() {
  const uint8_t low = FittingModel.Riding() ? 18 : 8, high = uint8_t(low + 7);
  FittingModel.Direction = FittingModel.Direction <= low ? high : uint8_t(FittingModel.Direction - 1);
  ShowModel();
}

// The reverse of TurnLeft: 15 goes to 8 on foot, 25 goes to 18 riding.
void TSM_MallForm::TurnRight() {
  const uint8_t low = FittingModel.Riding() ? 18 : 8, high = uint8_t(low + 7);
  FittingModel.Direction = FittingModel.Direction >= high ? low : uint8_t(FittingModel.Direction + 1);
  ShowModel();
}

void TSM_MallForm::ApplyView() {
  if (ViewRequest != 2) return;
  // Dropping to 1 marks the request as served, so further calls do nothing until TryOn asks again.
  ViewRequest = 1;
  if (LeftPanel) LeftPanel->Visible = true;
}

// The preview element draws the model: the player's look with the model's items, hair, look word,
// costume display and facing.
void TSM_MallForm::ShowModel() {
  if (!ModelView || !Player) return;
  THumanLook look(0);
  // The player's look is read first as the base, and the model's values are then laid over it; the
  // other way round the tried goods would be lost.
  ReadLook(*Player, look);
  look.Id = -3;
  for (size_t s = 0; s < FittingModel.Equip.size(); ++s) look.Equipment[s] = FittingModel.Equip[s];
  for (size_t s = 0; s < FittingModel.Costume.size(); ++s) look.Costume[s] = FittingModel.Costume[s];
  look.HairId = uint8_t(FittingModel.HairColour);
  look.FaceId = FittingModel.LookWord;
  // Bit 0 alone carries the costume display; the player's other flags are kept.
  look.LookFlags = uint8_t(FittingModel.CostumeDisplay ? (look.LookFlags | 1) : (look.LookFlags & ~1));
  look.MountNpc = FittingModel.Mount;
  ModelView->SetHuman(&look);
  ModelView->SetAction(FittingModel.Riding() ? 18 : 8);
  ModelView->Figure().SpriteRow = FittingModel.Direction;
  ModelView->RefreshDye();
}
