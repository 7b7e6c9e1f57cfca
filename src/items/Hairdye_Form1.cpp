/*
 * Shows an item's look on a preview figure and, in dye mode, lets the player change three colour
 * levels and send them. OpenWithItem remembers the carried slot and calls SetItem, which copies
 * the player's look, puts the item's hair or face on it and picks the body part to colour.
 * ChangeLevel then alters the preview's levels, Paint reads them for the bars, and Confirm sends
 * them with the slot. PreviewOnly switches the same window to a smaller layout without level
 * buttons or sending.
 */
#include "items/Hairdye_Form1.h"

#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "items/ItemButton.h"
#include "items/ItemTalk.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "tables/FItem.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"

namespace tk = item_talk;

namespace {

constexpr uint8_t kStandAction = 8;
constexpr int32_t kRowY[3] = {237, 261, 286}, kBarY[3] = {235, 260, 284};
constexpr const char* kBars[3] = {"icon_RedBar", "icon_GreenBar", "icon_BlueBar"};
constexpr uint32_t kHeadHidesHair = 125;

// Record index 0 means not found, so an id must pass here before its record is read.
bool Known(uint16_t Id) {
  return Id != 0 && FItem && FItem->RecordIndex(Id) != 0;
}

}  // namespace

THairdye_Form1::THairdye_Form1() {
  Name = "THairdye_Form1";
  SetupPicture("Form_Hairdye1", 400, 100, kWidth, kDyeHeight, true, 0, 0, kWidth, kDyeHeight);
  Preview = new TLH_RoleImage(this);
  Preview->SetPosition(83, 110);
  Preview->SetSize(66, 105);
  Preview->SetAction(kStandAction);
  auto* left = ItemButton(this, "Btn_RL", kWidth / 2 - 55, 200, 17, 21);
  left->OnLeftUp = [this] { Preview->TurnLeft(); };
  auto* right = ItemButton(this, "Btn_RR", kWidth / 2 + 38, 200, 17, 21);
  right->OnLeftUp = [this] { Preview->TurnRight(); };
  for (int colour = 0; colour < 3; ++colour) {
    for (int tag = 0; tag < 2; ++tag) {
      auto* b = ItemButton(this, tag == 0 ? "btn_Trigon_Up" : "btn_Trigon_Down", tag == 0 ? 181 : 29, kRowY[colour],
                           15, 15);
      b->Tag = tag;
      // The row is captured by value because the loop variable is gone when the click comes; the
      // direction arrives as the button's tag.
      b->OnLeftUpTag = [this, colour](int32_t t) { ChangeLevel(colour, t); };
      // Up and down lie side by side per colour: green down is 2 * 1 + 1 = 3.
      LevelButtons[size_t(2 * colour + tag)] = b;
    }
  }
  OkButton = ItemButton(this, "btn_ok_B", 30, kDyeHeight - 36, 72, 25);
  OkButton->OnLeftUp = [this] { Confirm(); };
  CancelButton = ItemButton(this, "btn_cancel", 140, kDyeHeight - 36, 72, 25);
  CancelButton->OnLeftUp = [this] { Hide(); };
  CloseButton = ItemButton(this, "btn_close_s", kWidth - 25, 16, 17, 17);
  CloseButton->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

THairdye_Form1::~THairdye_Form1() = default;

void THairdye_Form1::CopyPlayerLook() {
  if (!Player) return;
  THumanLook look(0);
  ReadLook(*Player, look);
  Preview->SetHuman(&look);
  Preview->SetAction(kStandAction);
}

// A sex restriction of 1 or 2 must equal the body; other values suit everyone. Body 0, also used
// without a player, fails any such restriction. Use types 24 and 25 are refused here although
// SetItem handles them.
bool THairdye_Form1::CanPreview(uint16_t Id) const {
  if (!Known(Id)) return false;
  const uint8_t sex = FItem->SexRestriction(Id), body = Player ? Player->BodySet : 0;
  if ((sex == 1 || sex == 2) && sex != body) {
    tk::Notice(body == 0 ? "變身中,該裝備暫無法裝備" : body == 1 ? "只限女生使用" : "只限男生使用");
    return false;
  }
  const uint8_t use = FItem->UseType(Id);
  return use == 23 || use == 26 || use == 27;
}

void THairdye_Form1::SetItem(uint16_t Id, bool OnlyPreview) {
  if (!Known(Id)) return;
  CopyPlayerLook();
  const uint8_t body = Preview->Figure().BodySet;
  if (body != 1 && body != 2) return;
  // The item record keeps one look number per body, at 29 for body 1 and at 31 for body 2.
  const uint16_t lookNumber = FItem->Records.Word(FItem->RecordIndex(Id), body == 1 ? 29 : 31);
  PreviewOnly = OnlyPreview;
  DyePart = 0;
  switch (FItem->UseType(Id)) {
    case 23: {
      DyePart = 2;
      // HairId is a single byte: 300 would turn into 44, another hair.
      if (lookNumber > 255) return;
      Preview->Figure().HairId = uint8_t(lookNumber);  // the look number itself, not a creation choice
      TitleName = "Title_Hair";
      uint16_t& head = Preview->Figure().Equipment[1];
      // A head item with this bit set is taken off the preview figure, so that the new hair can be
      // seen. The player's own equipment is not touched.
      if (Known(head) && (FItem->Records.Byte(FItem->RecordIndex(head), kHeadHidesHair) & 1) != 0) head = 0;
      break;
    }
    case 24:
      DyePart = 4;
      TitleName = "Title_Eye";
      break;
    case 25:
      DyePart = 1;
      TitleName = "Title_Skin";
      break;
    case 26:
    case 27:
      DyePart = FItem->UseType(Id) == 26 ? 3 : 4;
      if (lookNumber > 255) return;
      Preview->Figure().FaceId = lookNumber;
      TitleName = "Title_Hair";
      break;
    default:
      return;
  }
  // Needs the part chosen in the switch above, so it cannot move before it.
  Preview->ApplyPartColor(DyePart);
  for (TSe_Button* b : LevelButtons) b->Visible = !PreviewOnly;
  OkButton->Visible = !PreviewOnly;
  // The buttons hang 36 above the lower edge, so their Y follows the height: 314 for dyeing, 241
  // for a preview.
  const int32_t height = PreviewOnly ? kPreviewHeight : kDyeHeight;
  SetupPicture(PreviewOnly ? "Form_Hairdye2" : "Form_Hairdye1", 200, 100, kWidth, height, true, 0, 0, kWidth, height);
  if (PreviewOnly) {
    CancelButton->SetupPicture("btn_close", kWidth / 2 - 36, height - 36, 72, 25, false);
  } else {
    CancelButton->SetupPicture("btn_cancel", 120, height - 36, 72, 25, false);
    OkButton->SetPosition(30, height - 36);
  }
}

void THairdye_Form1::OpenWithItem(int CarriedSlot) {
  const TThing* t = ThingManage ? ThingManage->Carried(CarriedSlot) : nullptr;
  if (!t || t->ItemId() == 0) return;
  DyeSlot = uint8_t(CarriedSlot);
  SetItem(t->ItemId(), false);
  // SetItem gives up on a transformed figure, so the window stays closed and the player is told
  // why.
  if (Preview->Figure().BodySet == 0) return tk::Notice("變身中,該裝備暫無法裝備");
  Show();
}

void THairdye_Form1::Show() {
  TSe_Form::Show();
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(this);
}

// Levels stop at 0 and 9, and a click that changes nothing ends early. From 9, 4, 0, green down
// gives 9, 3, 0, while red up does nothing.
void THairdye_Form1::ChangeLevel(int Colour, int Tag) {
  if (Colour < 0 || Colour > 2 || DyePart == 0) return;
  const TThing* t = ThingManage ? ThingManage->Carried(DyeSlot) : nullptr;
  if (t && (t->ItemId() == kFixedColours[0] || t->ItemId() == kFixedColours[1]))
    return tk::Box("此彩裝無法改變顏色！", 2000);
  uint8_t (&colours)[3] = Preview->Figure().CurrentColours;
  uint8_t v = colours[Colour];
  if (Tag == 0 && v < 9) ++v;
  else if (Tag == 1 && v > 0) --v;
  if (v == colours[Colour]) return;
  // colours refers to the figure's own levels, so the change is made in a copy and reaches the
  // figure through SetPartColor.
  uint8_t next[3] = {colours[0], colours[1], colours[2]};
  next[Colour] = v;
  Preview->SetPartColor(next[0], next[1], next[2], DyePart);
}

void THairdye_Form1::Confirm() {
  if (PreviewOnly || DyeSlot == 0) return;
  const uint8_t* c = Preview->Figure().CurrentColours;
  // Four raw bytes, not digits: slot 5 with levels 9, 3, 0 becomes 5, 9, 3, 0. A level of 0 is
  // kept, as the string's length is counted.
  ColorText = {char(DyeSlot), char(c[0]), char(c[1]), char(c[2])};
  if (FConnect) {
    // SedMsg is given only the two message numbers, so the values must be in the state before the
    // call.
    FConnect->State.Item.DyeValues = ColorText;
    FConnect->SedMsg(23, 38);
  }
  ColorText.clear();
  // Blocks a second sending until OpenWithItem names a slot again.
  DyeSlot = 0;
  Hide();
}

void THairdye_Form1::Paint() {
  TSe_Form::Paint();
  if (!Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  if (!TitleName.empty()) Se_CachePicDB->Draw(Se_CachePicDB->FindPicture(TitleName), at.X + 90, at.Y + 15);
  if (PreviewOnly) return;
  const uint8_t* c = Preview->Figure().CurrentColours;
  for (int k = 0; k < 3; ++k) {
    const int32_t bar = Se_CachePicDB->FindPicture(kBars[k]);
    if (bar < 0) continue;
    // Multiplying before dividing keeps the fraction: level 5 gives 625 / 9 + 4 = 73 pixels, level
    // 0 still 4, level 9 the full 129.
    Se_CachePicDB->DrawPart(bar, at.X + 47, at.Y + kBarY[k], TRect{0, 0, c[k] * 125 / 9 + 4, 19});
  }
}
