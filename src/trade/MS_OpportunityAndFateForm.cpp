/*
 * Runs a two-card draw for a discounted mall item as an exchange with the server over message 66.
 * Start asks with sub-code 50, the 66/50 answer opens the form, a click on a card sends 51 and
 * starts the flip, and 66/51 names the offer. From the flip on, Advance, called by Paint, moves
 * State forward, so the offer appears once the animation has ended and the item has come, in
 * either order. The buttons send 52 to buy or 53 to close. Offers are found by id in
 * FDiscountItemData, which RevItems fills, and Hide clears the round through Reset.
 */
#include "trade/MS_OpportunityAndFateForm.h"

#include <algorithm>

#include "characters/Light.h"
#include "characters/Player.h"
#include "items/ItemTalk.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "trade/FDiscountItemData.h"
#include "trade/MallTalk.h"
#include "widgets/CY_ItemImage.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr uint32_t kNoteColour = 9563124, kWhite = 0xFFFFFF, kOutline = 0x1E2F40;
constexpr uint8_t kOfferKind = 32;
constexpr const char* kCardHint = "選我！選我！";

// Passes only the message numbers; anything else the message needs must already stand in
// FConnect->State. Without a connection it does nothing.
void Send(uint8_t Sub) {
  if (FConnect) FConnect->SedMsg(66, Sub);
}

// Reads four bytes, lowest first: 2C 01 00 00 gives 0x12C = 300. The cast to uint8_t keeps a byte
// above 127 from being sign-extended over the higher ones. The caller must have checked that At +
// 4 bytes exist.
int32_t I32(std::string_view P, size_t At) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= uint32_t(uint8_t(P[At + i])) << (8 * i);
  return int32_t(v);
}

TSe_FixedButton* Card(TSe_GrBasic* Parent, const char* Picture, int32_t X, int Tag) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, 80, 142, 236, false);
  b->Tag = Tag;
  return b;
}

}  // namespace

TMS_OpportunityAndFateForm::TMS_OpportunityAndFateForm() {
  Name = "TMS_OpportunityAndFateForm";
  SetupPicture("Form_OpporAndFate", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth, kHeight,
               false);
  OpportunityCard = Card(this, "Light_Oppor", 252, 1);
  FateCard = Card(this, "Light_Fate", 66, 2);
  // Cards and buttons both use tags 1 and 2, but with separate handlers: a card's tag goes to
  // FlipCard, a button's to ButtonClick.
  for (TSe_FixedButton* c : {OpportunityCard, FateCard})
    c->OnLeftUpTag = [this](int32_t tag) { FlipCard(tag); };
  OfferIcon = new TCY_ItemImage(this);
  OfferIcon->SetupPicture("", (kWidth - 32) / 2, (kHeight - 32) / 2, 32, 32, false);
  OfferIcon->SetSlotKind(kOfferKind, 255);
  OfferIcon->Draggable = false;
  BuyButton = new TSe_FixedButton(this);
  BuyButton->SetupPicture("btn_Buy_M", 385, 370, 46, 25, false);
  BuyButton->Tag = 3;
  CloseSmallButton = new TSe_FixedButton(this);
  CloseSmallButton->SetupPicture("btn_close_s", kWidth - 24, 4, 17, 17, false);
  CloseSmallButton->Tag = 1;
  CloseButton = new TSe_FixedButton(this);
  CloseButton->SetupPicture("btn_close", (kWidth - 72) / 2, kHeight - 40, 72, 25, false);
  CloseButton->Tag = 2;
  for (TSe_FixedButton* b : {BuyButton, CloseSmallButton, CloseButton})
    b->OnLeftUpTag = [this](int32_t tag) { ButtonClick(tag); };
  FlipLight = std::make_unique<TLight>();
  // Reset writes through FlipLight, the cards, the icon and the buy button, so it can run only
  // after all of them exist.
  Reset();
  Visible = false;
}

// Defined here, where TLight is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
TMS_OpportunityAndFateForm::~TMS_OpportunityAndFateForm() = default;

// Puts the form back to two face-down cards with no offer. LightX and LightY are left alone, as
// the next flip sets them again.
void TMS_OpportunityAndFateForm::Reset() {
  *FlipLight = TLight();
  for (TSe_FixedButton* c : {OpportunityCard, FateCard}) {
    c->Visible = true;
    c->ButtonEnabled = true;
    c->SetHintText(B5(kCardHint));
  }
  OfferIcon->Empty();
  OfferIcon->Visible = false;
  BuyButton->Visible = false;
  OfferId = 0;
  OfferItem.fill(0);
  ChosenCard = 0;
  State = kWaiting;
  OfferArrived = 0;
  Mode = 0;
  UsedItem = 0;
}

void TMS_OpportunityAndFateForm::Hide() {
  TSe_Form::Hide();
  Reset();
}

// Only sends the request; the form opens when RevPage gets the answer. An unknown item number is
// dropped silently, and a round past kWaiting is refused with a message.
void TMS_OpportunityAndFateForm::Start(uint16_t ItemNumber) {
  if (ItemNumber == 0 || !FItem || FItem->RecordIndex(ItemNumber) == 0) return;
  if (State != kWaiting) return mall_talk::Box(B5("機會與命運使用中。"), 2000);
  UsedItem = ItemNumber;
  if (!FConnect) return;
  FConnect->State.Trade.OfferedGoods = UsedItem;
  Send(50);
}

void TMS_OpportunityAndFateForm::FlipCard(int CardNumber) {
  ChosenCard = 0;
  if ((CardNumber != 1 && CardNumber != 2) || State != kWaiting) return;
  ChosenCard = uint8_t(CardNumber);
  Send(51);
  OfferIcon->Empty();
  OfferIcon->Visible = false;
  OfferItem.fill(0);
  OfferArrived = 0;
  const bool opportunity = CardNumber == 1;
  const char* picture = opportunity ? "Light_Oppor" : "Light_Fate";
  // The card's picture holds its turning frames one under the other, each as tall as the card.
  const int index = Se_CachePicDB ? Se_CachePicDB->FindPicture(picture) : -1;
  // A picture 1180 high gives 1180 / 236 = 5 frames. The clamp keeps at least one frame for a
  // short or missing picture and fits the count into the uint8_t that Start is given.
  const int frames = index >= 0 ? std::clamp(Se_CachePicDB->PictureHeight(index) / 236, 1, 255) : 1;
  FlipLight->Start(picture, 100, 1, uint8_t(frames), uint8_t(frames), 0, 0, 0, 255, false, 0, 0, 0, 0, 1,
                   1.0);
  // The light is placed by the middle of its bottom edge. For a 142 x 236 frame over the
  // Opportunity card that is 71 + 252 = 323 and 236 + 80 = 316. FrameWidth and FrameHeight are
  // read after Start for this reason.
  LightX = FlipLight->FrameWidth / 2 + (opportunity ? 252 : 66);
  LightY = FlipLight->FrameHeight + 80;
  TSe_FixedButton& chosen = opportunity ? *OpportunityCard : *FateCard;
  TSe_FixedButton& other = opportunity ? *FateCard : *OpportunityCard;
  chosen.Visible = false;
  other.SetHintText("");
  other.ButtonEnabled = false;
  OfferIcon->SetPosition(opportunity ? 285 : 124, opportunity ? 145 : 127);
  State = kFlipping;
}

void TMS_OpportunityAndFateForm::CloseAndSend() {
  Send(53);
  Hide();
}

void TMS_OpportunityAndFateForm::ButtonClick(int Button) {
  // Buying needs a revealed offer, a free bag slot and enough official silver; silver equal to the
  // price passes. The form stays open until RevBuyResult reports success.
  if (Button == 3) {
    if (State != kOfferShown || !FDiscountItemData) return;
    const int r = FDiscountItemData->FindOffer(OfferId);
    if (r < 0) return;
    if (!Player || Player->FreeBagSlots() == 0) return mall_talk::Box(B5("身上空間不足"), 2000);
    if (Player->OfficialSilver < FDiscountItemData->Offer(r).OfferPrice)
      return mall_talk::Box(B5("您的官銀不足，無法購買此項商品"), 2000);
    return Send(52);
  }
  if (Button != 1 && Button != 2) return;
  // Before a flip there is no discount to lose, so the form closes without asking.
  if (State == kWaiting) return CloseAndSend();
  item_talk::Confirm(B5("關閉此介面將失去此次使用道具所享有的折扣機會，您確定要關閉？"),
                     [this] { CloseAndSend(); }, {});
}

void TMS_OpportunityAndFateForm::RevPage(std::string_view Payload) {
  if (Payload.size() < 2) return;
  // The reset comes before the mode is stored because Reset sets Mode to 0.
  Reset();
  Mode = uint8_t(Payload[1]);
  if (Mode != 1) return;
  BuyButton->Visible = false;
  Show();
}

void TMS_OpportunityAndFateForm::RevItem(std::string_view Payload) {
  if (Payload.size() < 5 || !FDiscountItemData) return;
  // The id lies in bytes 1 to 4, after the sub-code, hence the minimum of 5 bytes. It must already
  // be in the discount table, or OfferArrived stays 0.
  const int32_t id = I32(Payload, 1);
  const int r = FDiscountItemData->FindOffer(id);
  if (r < 0) return;
  const uint16_t item = FDiscountItemData->Offer(r).ItemNumber;
  if (!FItem || item == 0 || FItem->RecordIndex(item) == 0) return;
  OfferId = id;
  OfferItem.fill(0);
  // The item number is stored low byte first, as OfferItemId reads it: 300 becomes 44 and 1, and
  // 44 | 1 << 8 is 300 again.
  OfferItem[0] = uint8_t(item);
  OfferItem[1] = uint8_t(item >> 8);
  OfferItem[2] = 1;
  OfferArrived = 1;
}

void TMS_OpportunityAndFateForm::RevBuyResult(std::string_view Payload) {
  if (Payload.size() < 2) return;
  const uint8_t result = uint8_t(Payload[1]);
  if (result == 1) {
    // The name is taken before Hide, whose Reset clears OfferItem.
    const std::string name = item_talk::ItemName(OfferItemId());
    mall_talk::BoughtNotice(name);
    item_talk::ChatLine(item_talk::FormatNumberName("得到 %d 個%s ", 1, name), 0);
    return Hide();
  }
  if (result == 2) mall_talk::Notice(std::string(Payload.substr(2)));
}

void TMS_OpportunityAndFateForm::RevItems(std::string_view Payload) {
  if (!FDiscountItemData) FDiscountItemData = std::make_unique<TFDiscountItemData>();
  FDiscountItemData->Load(Payload);
}

// The two tests are not exclusive: if the item came during the animation, a single call goes from
// kFlipping through kFlipped to kOfferShown.
void TMS_OpportunityAndFateForm::Advance(bool AnimationEnded) {
  if (State == kFlipping && AnimationEnded) State = kFlipped;
  if (State == kFlipped && OfferArrived) {
    State = kOfferShown;
    OfferIcon->SetItem(*reinterpret_cast<const uint8_t(*)[49]>(OfferItem.data()));
    OfferIcon->Count = 1;
    OfferIcon->Visible = true;
    if (Mode == 1) BuyButton->Visible = true;
  }
}

std::string TMS_OpportunityAndFateForm::PriceLine(const rDiscountOffer& o) {
  return o.ListPrice == 99999 ? rtl::Format(B5("官銀：%s　　特價：%d"), "???", o.OfferPrice)
                              : rtl::Format(B5("官銀：%d　　特價：%d"), o.ListPrice, o.OfferPrice);
}

void TMS_OpportunityAndFateForm::Paint() {
  TSe_Form::Paint();
  const TPoint at = GetAbsolutePos();
  // With no light picture the animation counts as ended, so a missing picture cannot hold the
  // offer back.
  bool ended = true;
  if (FlipLight->Picture >= 0) {
    FlipLight->X = at.X + LightX;
    FlipLight->Y = at.Y + LightY;
    ended = !FlipLight->Draw();
  }
  Advance(ended);
  if (!DrawFont) return;
  const int32_t x = at.X, y = at.Y;
  // Looked up on each paint because RevItems may reload the table while the form is open; an id no
  // longer found skips the price text.
  const int r = FDiscountItemData ? FDiscountItemData->FindOffer(OfferId) : -1;
  if (State != kOfferShown) {
    const char* notes[] = {"注意事項：", "翻開「機會」、「命運」後即會扣除道具。",
                           "翻牌後關閉此介面將失去此次使用道具所享有的折扣機會。",
                           "身上必須有空間才可購買所翻出的優惠商品！"};
    for (int i = 0; i < 4; ++i)
      DrawFont->TextOut16(x + 25, y + 315 + 20 * i, B5(notes[i]), kNoteColour, kOutline, 2, false);
    return;
  }
  if (Mode != 1 || r < 0) return;
  const rDiscountOffer& o = FDiscountItemData->Offer(r);
  DrawFont->TextOut24(x + 53, y + 315, B5("恭喜你獲得驚喜優惠價！"), kWhite, kOutline, 2);
  DrawFont->TextOut24(x + 53, y + 343, item_talk::ItemName(o.ItemNumber), kWhite, kOutline, 2);
  DrawFont->TextOut16(x + 53, y + 371, PriceLine(o), kWhite, kOutline, 2, false);
  if (Se_CachePicDB) {
    const int strike = Se_CachePicDB->FindPicture("DiscountLine");
    if (strike >= 0) Se_CachePicDB->Draw(strike, x + 115, y + 372);
  }
}
