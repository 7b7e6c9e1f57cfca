/*
 * Draws one cell of a goods grid: icon, name and price. SetGoods copies an entry into the icon's
 * record and the price label, and Paint reads both back, so the cell keeps no copy of the entry
 * itself. HasGoods tells the owning window whether the cell can be chosen, and GoodsIndex which
 * entry of the full list it shows.
 */
#include "trade/LH_SalePanel.h"

#include <cstddef>

#include "items/ItemTalk.h"
#include "items/ThingData.h"
#include "render/Se_CachePicDB.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "widgets/CY_ItemImage.h"
#include "widgets/Se_Editor.h"

namespace {

constexpr uint8_t kGoodsKind = 21;
constexpr uint32_t kNameColour = 0xF6F6F6;
constexpr uint32_t kOutline = 0x1E2F40;

// The price label: a read-only editor that lets presses through to its cell.
class TPriceLabel : public TSe_Editor {
 public:
  using TSe_Editor::TSe_Editor;
  bool HitTest(int32_t, int32_t) override { return false; }
};

// A grade outside 1 to 4 gets the ordinary name colour.
uint32_t GradeColour(uint8_t Grade) {
  switch (Grade) {
    case 1:
      return 0x05FBB3;
    case 2:
      return 0xFBA105;
    case 3:
      return 0xFE01E9;
    case 4:
      return 0x1594FF;
    default:
      return kNameColour;
  }
}

}  // namespace

// Commas go in from the right, so earlier positions stay valid: 1234567 becomes 1234,567 and then
// 1,234,567. The loop stops before position 0, which keeps 123 free of a leading comma. The sign
// is set aside first, so -1234 gives -1,234.
std::string GroupedNumber(int64_t Value) {
  const bool negative = Value < 0;
  std::string digits = std::to_string(negative ? -Value : Value);
  for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(size_t(at), ",");
  return negative ? "-" + digits : digits;
}

TLH_SalePanel::TLH_SalePanel(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Icon = new TCY_ItemImage(this);
  Icon->SetupPicture("icon_ItemGrid_01", 14, 14, 36, 36, false);
  // The grid picture just loaded becomes the background, and Picture is freed for the goods; -1
  // means none.
  Icon->BackPicture = Icon->Picture;
  Icon->ShowBack = true;
  Icon->Picture = -1;
  Icon->SetSlotKind(kGoodsKind, 255);
  Icon->Draggable = false;
  auto* label = new TPriceLabel(this);
  label->Alignment = 2;
  label->ReadOnly = true;
  label->SetTextColor(0x91EBF4);
  label->OutlineColor = 0x1E2F40;
  PriceLabel = label;
  SetLabelPicture("Icon_MoneyLabel", 149, 18);
  label->SetMargins(25, 5, 5, 5);
  // The cell draws the label (its picture and right-aligned price) itself.
  label->Visible = false;
  PixelHit = false;
  // Comes last because it writes to both the icon and the price label.
  ClearCell();
}

void TLH_SalePanel::SetLabelPicture(const std::string& Name, int32_t W, int32_t H) {
  const int index = Se_CachePicDB ? Se_CachePicDB->FindPicture(Name) : -1;
  // The source area is the picture's real size, while W and H set the size on screen; without the
  // picture they serve for both.
  const int32_t pw = index >= 0 ? Se_CachePicDB->PictureWidth(index) : W;
  const int32_t ph = index >= 0 ? Se_CachePicDB->PictureHeight(index) : H;
  PriceLabel->SetupPicture(Name, 10, 55, W, H, true, 0, 0, pw, ph);
}

void TLH_SalePanel::ClearCell() {
  Icon->Empty();
  PriceLabel->SetText("0");
  // 0 is also the index of the first entry, so check HasGoods before using it.
  GoodsIndex = 0;
  HasGoods = false;
}

void TLH_SalePanel::SetGoods(const rSaleGoods& Entry, int32_t Index) {
  // Emptied first, so an unknown or zero thing leaves a blank cell rather than the previous page's
  // goods.
  ClearCell();
  if (!FItem || Entry.ThingId == 0 || FItem->RecordIndex(Entry.ThingId) == 0) return;
  Icon->Picture = FItem->GetPicture(Entry.ThingId);
  // The id is stored low byte first: 300 becomes 44 and 1. The count follows in the third byte.
  Icon->Record[0] = uint8_t(Entry.ThingId);
  Icon->Record[1] = uint8_t(Entry.ThingId >> 8);
  Icon->Record[2] = Entry.Count;
  PriceLabel->SetText(GroupedNumber(Entry.Price));
  GoodsIndex = Index;
  HasGoods = true;
}

void TLH_SalePanel::ShowCount(bool Flag) {
  // Reads the count from the record, so it must be called again after SetGoods for new goods.
  Icon->Count = Flag ? Icon->Record[2] : 0;
}

void TLH_SalePanel::SetSkin(const std::string& PictureName) {
  if (!Se_CachePicDB || PictureName == Skin) return;
  const int index = Se_CachePicDB->FindPicture(PictureName);
  // Skin is not updated when the picture is missing, so a later call with the same name tries
  // again.
  if (index < 0) return;
  const int32_t w = Se_CachePicDB->PictureWidth(index), h = Se_CachePicDB->PictureHeight(index);
  const int32_t x = X, y = Y;
  // The current position is passed back in, so changing the skin does not move the cell.
  SetupPicture(PictureName, x, y, kWidth, kHeight, true, 0, 0, w, h);
  SetMargins(w / 3, h / 3, w / 3, h / 3);
  Skin = PictureName;
}

void TLH_SalePanel::Paint() {
  TSe_panel::Paint();
  const TPoint at = GetAbsolutePos();
  TSe_Editor& label = *PriceLabel;
  label.Visible = true;
  // The qualified call paints just the panel part of the label, its picture, and bypasses the
  // editor's own Paint. Visible is switched on for this call alone.
  label.TSe_panel::Paint();
  label.Visible = false;
  const uint16_t id = Icon->ItemId();
  // An empty cell stops here: it shows the label picture but not the "0" that ClearCell put in it.
  if (!DrawFont || !FItem || id == 0) return;
  const std::string& price = label.GetText();
  // Right-aligned by hand: the measured text width is subtracted so that the price ends 5 pixels
  // inside the label's right edge.
  DrawFont->TextOut16(at.X + label.X + label.Width - 5 - TDrawFont::TextWidth(price, 16), at.Y + label.Y + 1,
                      price, label.TextColor, uint32_t(label.OutlineColor), 2, false);
  const uint8_t slot = FItem->EquipSlot(id);
  // The grade colours names only for things with equip slots 1 to 13; other goods keep the plain
  // colour.
  const uint32_t colour =
      slot >= 1 && slot <= 13 ? GradeColour(Icon->Record[offsetof(rThingData, Grade)]) : kNameColour;
  DrawFont->TextOut16(at.X + 52, at.Y + 18, item_talk::ItemName(id), colour, kOutline, 2, false);
}
