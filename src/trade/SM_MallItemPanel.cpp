/*
 * Fills and draws one goods card. SetGoods stores the name, prices and badge, switches the try-on
 * and gift buttons to suit the item and starts the badge animation; Paint then works from those
 * fields. The purchase limit is not stored but looked up at each draw, so the counter follows the
 * player's current values. Goods without a known item turn SetGoods into Clear, which hides the
 * card. EndDate, FiveZhuMode and GiftOffered are public settings that SetGoods takes no values
 * for, so the card's user sets them.
 */
#include "trade/SM_MallItemPanel.h"

#include "characters/Light.h"
#include "characters/Player.h"
#include "items/ItemTalk.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "tables/MallLimit.h"
#include "tables/RoleCountRd.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "trade/SM_MallItemImg.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr uint8_t kGoodsKind = 21;
constexpr uint32_t kWhite = 0xFFFFFF, kYellow = 0xFFFF, kRed = 0xFF, kOutline = 0x1E2F40;
// Indexed by badge number 1..4; entry 0 stands for no badge.
constexpr const char* kBadgePictures[] = {"", "icon_New", "icon_Hot", "icon_LimitTime", "icon_Twoforone"};
// Indexed by the counter's reset kind 0..3.
constexpr int kLimitTexts[] = {4489, 4490, 4491, 4492};

// The three buttons share height and size and differ in picture and X. The tag carries the card
// number, which tells a click handler which card was pressed.
TSe_FixedButton* CardButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Number) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, 91, 46, 25, false);
  b->Tag = Number;
  return b;
}

}  // namespace

TSM_MallItemPanel::TSM_MallItemPanel(TSe_GrBasic* Parent, int32_t Number) : TSe_panel(Parent) {
  SetupPicture("Panel_MALLitemBG", 0, 0, kWidth, kHeight, false);
  Tag = Number;
  Icon = new TSM_MallItemImg(this);
  Icon->SetupPicture("", 15, 32, 32, 32, false);
  Icon->SetSlotKind(kGoodsKind, 255);
  FitButton = CardButton(this, "btn_Fit", 7, Number);
  BuyButton = CardButton(this, "btn_Buy_M", 57, Number);
  GiftButton = CardButton(this, "btn_Gift", 107, Number);
  BadgeLight = std::make_unique<TLight>();
  // Clear writes to the icon and the badge light, so it has to come after both are created. The
  // card starts hidden.
  Clear();
}

TSM_MallItemPanel::~TSM_MallItemPanel() = default;

// The mall form's TryOn makes its own test of positions and use types, so a change to the accepted
// goods has to be made there as well.
bool TSM_MallItemPanel::CanTryOn(uint16_t ItemId) {
  if (!FItem || FItem->RecordIndex(ItemId) == 0) return false;
  const uint8_t slot = FItem->EquipSlot(ItemId), use = FItem->UseType(ItemId);
  const bool worn = (slot >= 1 && slot <= 7) || (slot >= 14 && slot <= 20);
  return (worn && use != 49) || use == 18 || use == 23 || use == 26 || use == 27;
}

bool TSM_MallItemPanel::CanGift(uint16_t ItemId) {
  return FItem && FItem->RecordIndex(ItemId) != 0 && (FItem->RestrictFlags(ItemId) & 0x02) == 0;
}

void TSM_MallItemPanel::SetFit(bool On) {
  // Picture and enabled state change together so the grey button does not react. SetupPicture also
  // sets the place, hence the button's own X and Y are passed back.
  FitButton->SetupPicture(On ? "btn_Fit" : "btn_Fit_Gray", FitButton->X, FitButton->Y, 46, 25, false);
  FitButton->ButtonEnabled = On;
}

void TSM_MallItemPanel::SetGift(bool On) {
  GiftButton->SetupPicture(On ? "btn_Gift" : "btn_Gift_Gray", GiftButton->X, GiftButton->Y, 46, 25, false);
  GiftButton->ButtonEnabled = On;
}

void TSM_MallItemPanel::Clear() {
  Visible = false;
  ItemName.clear();
  Icon->Empty();
  PriceSilver = PriceFiveZhu = 0;
  Badge = 0;
  EndDate = 0;
  *BadgeLight = TLight();
}

void TSM_MallItemPanel::SetGoods(uint16_t ItemId, uint16_t Silver, uint8_t Quantity, uint8_t NewBadge,
                                 uint16_t FiveZhu) {
  // The card is shown again by the next line, so a card cleared earlier comes back when it gets
  // known goods.
  if (!FItem || ItemId == 0 || FItem->RecordIndex(ItemId) == 0) return Clear();
  Visible = true;
  ItemName = item_talk::ItemName(ItemId);
  Icon->SetItemNumber(ItemId, Quantity);
  Icon->Count = Quantity;
  PriceSilver = Silver;
  PriceFiveZhu = FiveZhu;
  Badge = NewBadge;
  SetFit(CanTryOn(ItemId));
  SetGift(CanGift(ItemId));
  *BadgeLight = TLight();
  // The range test also keeps the picture index inside the table; another badge value leaves the
  // fresh light unstarted.
  if (Badge >= 1 && Badge <= 4)
    BadgeLight->Start(kBadgePictures[Badge], 200, 1, Badge <= 2 ? 4 : 6, Badge <= 2 ? 4 : 6, 0, 0, 0, 255,
                      true, 0, 0, 0, 0, 1, 1.0);
}

void TSM_MallItemPanel::Render(TSe_HInputDevice& Input) {
  // Worked out at each Render because both flags can change at any time, and before the base call
  // so that it sees the current state. Cards priced in 五銖 offer no gifts.
  GiftButton->Visible = GiftOffered && !FiveZhuMode;
  TSe_panel::Render(Input);
}

void TSM_MallItemPanel::DrawLimit(int32_t AtX, int32_t AtY) const {
  if (!MallLimit || !DrawFont) return;
  const rMallLimit limit = MallLimit->GetRecord(Icon->ItemId());
  // A record with item number 0 means the goods have no purchase limit, and nothing is drawn.
  if (limit.ItemId == 0) return;
  const uint8_t kind = RoleCountRd ? RoleCountRd->GetRecord(limit.CounterId).ResetKind : 0;
  // The test keeps the index inside kLimitTexts; a higher kind shows the numbers without a
  // heading.
  const std::string head = kind < 4 ? GetGameText(kLimitTexts[kind]) : std::string();
  // Shows the counter against the limit, such as 2/5. Without a player, or with a counter number
  // beyond the player's list, the counter reads 0.
  const int32_t value = Player && limit.CounterId < Player->RoleCountValues.size()
                            ? Player->RoleCountValues[limit.CounterId]
                            : 0;
  DrawFont->TextOut12(AtX + 60, AtY + 26, head + rtl::Format("%d/%d", value, int32_t{limit.Limit}), kYellow,
                      kOutline, 2, false);
}

void TSM_MallItemPanel::Paint() {
  // The base paints first, so the texts and the badge lie over the card's background.
  TSe_panel::Paint();
  if (!Visible || !DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut12(at.X + 11, at.Y + 6, ItemName, kWhite, kOutline, 2, false);
  DrawLimit(at.X, at.Y);
  const std::string price = FiveZhuMode ? rtl::Format(B5("五銖：%4d錢"), int32_t{PriceFiveZhu})
                                        : rtl::Format(B5("官銀：%4d兩"), int32_t{PriceSilver});
  DrawFont->TextOut12(at.X + 60, at.Y + 39, price, kWhite, kOutline, 2, false);
  // Zero means no end date.
  if (EndDate > 0)
    DrawFont->TextOut12(at.X + 60, at.Y + 55, rtl::FormatDateTime("yyyy/mm/dd", EndDate), kRed, kOutline, 2,
                        false);
  if (Se_CachePicDB) {
    const int frame = Se_CachePicDB->FindPicture("icon_ItemGrid_01");
    // The frame starts 4 pixels left of and above the icon at 15, 32, leaving an even margin on
    // those sides.
    if (frame >= 0) Se_CachePicDB->Draw(frame, at.X + 11, at.Y + 28);
  }
  if (Badge >= 1 && Badge <= 4 && BadgeLight->Picture >= 0) {
    // A light's point is its frame's bottom centre: the badge sits on the icon's lower corner, above
    // the card's buttons.
    BadgeLight->X = at.X + (Badge >= 3 ? 58 : 30);
    // The buttons start at 91, so the badge ends 4 pixels above them.
    BadgeLight->Y = at.Y + 87;
    BadgeLight->Draw();
  }
}
