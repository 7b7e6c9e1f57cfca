/*
 * Shows packages for sale as a grid of cards, page by page, and sends the player to a web page to
 * pay. Opening the window selects the first tab, which loads page 1; paging then refills the same
 * nine card objects from the offer table. A card copies what it needs from its offer when filled,
 * so painting reads no table row. The cards are not widgets themselves: they own positions and
 * texts, while their button and icon are children of the window. No purchase is sent from here.
 */
#include "trade/StoreValueUI.h"

#include "characters/Player.h"
#include "items/ItemTalk.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "tables/RoleCountRd.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "trade/MallSeams.h"
#include "widgets/CY_ItemImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr int32_t kWidth = 600, kHeight = 490;
constexpr uint8_t kOfferKind = 3;
constexpr uint32_t kWhite = 0xFFFFFF, kYellow = 0xFFFF, kOutline = 0x1E2F40;
// Indexed by a counter's reset kind, 0 to 3; Fill checks the range before using it.
constexpr int kCounterTexts[] = {9397, 4477, 4478, 4479};

TSe_FixedButton* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W,
                        int32_t H) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  return b;
}

}  // namespace

// ---- One card ----

TStoreValuePart::TStoreValuePart(TStoreValueUI& Owner, int CardIndex) : Window(Owner), Index(CardIndex) {
  // Cards count from 1, left to right and then down. Card 5 gives column 1, row 1, so its button
  // sits at 150 + 178 = 328 and 158 + 125 = 283.
  const int col = (Index - 1) % 3, row = (Index - 1) / 3;
  BuyButton = Button(&Window, "btn_Buy_M", 150 + 178 * col, 158 + 125 * row, 46, 25);
  // The handler takes nothing from the card: whichever card is clicked, the same page opens.
  BuyButton->OnLeftUp = [] { TStoreValueUI::OpenDepositPage(); };
  Icon = new TCY_ItemImage(&Window);
  Icon->SetupPicture("icon_ItemGrid_01", 63 + 178 * col, 107 + 125 * row, 32, 32, false);
  // The grid cell is the icon's frame, drawn behind whatever item the card shows.
  Icon->BackPicture = Icon->Picture;
  Icon->ShowBack = true;
  Icon->Picture = -1;
  Icon->Draggable = false;
  Reset();
}

// Fill writes the amount, name, counter and badge only when the offer has them, so whatever it may
// skip must be cleared here, or a reused card would show the last offer's values.
void TStoreValuePart::Reset() {
  Shown = false;
  BuyButton->Visible = false;
  Icon->Visible = false;
  Icon->Empty();
  BadgePicture = -1;
  AmountTextId = 0;
  PriceValue = 0;
  CounterValue = 0;
  CounterLimit = 0;
  CounterText.clear();
  ItemName.clear();
  Row = 0;
}

void TStoreValuePart::Fill(const TSoreValueObj& Offer, int NewTab) {
  const rStoreValue& r = Offer.Record;
  Shown = true;
  Tab = NewTab;
  Row = Offer.RecordNo;
  BuyButton->Visible = true;
  Icon->Visible = true;
  if (Tab == 1) AmountTextId = TStoreValueUI::AmountText(r.Price);
  if (r.ItemId != 0) {
    ItemName = item_talk::ItemName(r.ItemId);
    Icon->SetItemNumber(r.ItemId, r.ItemCount);
    Icon->Count = r.ItemCount;
  }
  if (r.CounterId != 0 && RoleCountRd) {
    const rRoleCount c = RoleCountRd->GetRecord(r.CounterId);
    // This bound protects the lookup in the four counter texts; a record with a higher kind leaves
    // the card without a counter line.
    if (c.ResetKind < 4) {
      CounterText = GetGameText(kCounterTexts[c.ResetKind]);
      // The player's value reads 0 when there is no player or the list is too short for this
      // counter id.
      CounterValue =
          Player && r.CounterId < Player->RoleCountValues.size() ? Player->RoleCountValues[r.CounterId] : 0;
      CounterLimit = c.Limit;
    }
  }
  PriceValue = int32_t(r.Price);
  // Badges 1 to 10 map to pictures G01 to G10, so 7 looks up G07. Other values keep the -1 from
  // Reset, and Paint then draws no badge.
  if (r.Badge >= 1 && r.Badge <= 10 && Se_CachePicDB)
    BadgePicture = Se_CachePicDB->FindPicture(rtl::Format("G%.2d", int32_t{r.Badge}));
}

void TStoreValuePart::Paint(int32_t OriginX, int32_t OriginY) const {
  if (!Shown || !DrawFont) return;
  // The card's top left corner, on the same 178 by 125 grid as the constructor. Card 9 is column
  // 2, row 2, so it starts at 393, 313 from the window's origin. Change the spacing in both places
  // together.
  const int32_t x = OriginX + 37 + 178 * ((Index - 1) % 3), y = OriginY + 63 + 125 * ((Index - 1) / 3);
  if (AmountTextId != 0)
    DrawFont->TextOut12(x + 6, y + 8, GetGameText(AmountTextId), kWhite, kOutline, 2, false);
  if (!ItemName.empty()) DrawFont->TextOut12(x + 6, y + 8, ItemName, kWhite, kOutline, 2, false);
  if (BadgePicture >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(BadgePicture, x + 5, y + 25);
  if (!CounterText.empty()) {
    DrawFont->TextOut12(x + 85, y + 30, CounterText, kYellow, kOutline, 2, false);
    // The limit is unsigned 32-bit; widening it keeps a value above 2147483647 from printing as
    // negative.
    DrawFont->TextOut12(x + 85, y + 50, rtl::Format("%d/%d", CounterValue, int64_t{CounterLimit}), kWhite,
                        kOutline, 2, false);
  }
  // The game text is a format with one number; the checked formatter takes it whatever it holds.
  if (PriceValue > 0)
    DrawFont->TextOut12(x + 85, y + (Tab == 1 ? 60 : 70), rtl::Format(GetGameText(4482), PriceValue), kYellow,
                        kOutline, 2, false);
}

// ---- The window ----

TStoreValueUI::TStoreValueUI() {
  Name = "TStoreValueUI";
  SetupPicture("Form_StoreValue", 0, 0, kWidth, kHeight, false);
  SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
  SetCloseButtonPos(kWidth - 25, 4);
  // Slots are numbered by tab, so slot 0 of the array stays null and must not be touched by loops
  // over it.
  TabButtons[1] = Button(this, "ArmyTag11", 30, 27, 52, 29);
  TabButtons[1]->OnLeftUp = [this] { SelectTab(1); };
  TabButtons[2] = Button(this, "ArmyTag12", 82, 27, 52, 29);
  TabButtons[2]->OnLeftUp = [this] { SelectTab(2); };
  TabButtons[2]->Visible = false;
  PrevButton = Button(this, "Arrow_L4", 240, 443, 20, 24);
  PrevButton->OnLeftUp = [this] { PrevPage(); };
  NextButton = Button(this, "Arrow_R4", 330, 443, 20, 24);
  NextButton->OnLeftUp = [this] { NextPage(); };
  for (int i = 1; i <= kCards; ++i) Parts.push_back(std::make_unique<TStoreValuePart>(*this, i));
  Offers = std::make_unique<TStoreValueData>();
  Visible = false;
}

void TStoreValueUI::LoadOffers(const std::string& ProgramFolder) {
  // A fresh table replaces the old one, so loading again cannot mix rows of two reads.
  Offers = std::make_unique<TStoreValueData>();
  Offers->LoadDataFile(ProgramFolder);
}

TStoreValueUI::~TStoreValueUI() = default;

// Only exact amounts match: 1000 gives 4470, while 1500 gives 0 and the card gets no amount line.
int TStoreValueUI::AmountText(uint32_t Amount) {
  switch (Amount) {
    case 100:
      return 4467;
    case 300:
      return 4468;
    case 500:
      return 4469;
    case 1000:
      return 4470;
    case 2000:
      return 4471;
    case 3000:
      return 4472;
    case 5000:
      return 4473;
    case 10000:
      return 4474;
    case 20000:
      return 4475;
    case 30000:
      return 4476;
    default:
      return 0;
  }
}

void TStoreValueUI::Show() {
  TLH_Form::Show();
  SelectTab(1);
}

void TStoreValueUI::SelectTab(int T) {
  if (T < 1 || T > 2) return;
  TabButtons[1]->Latched = TabButtons[2]->Latched = false;
  // ShowPage returns without touching the cards when the tab has no list, so they are emptied here
  // first; otherwise the previous tab's offers would stay on screen.
  for (auto& part : Parts) part->Reset();
  TabButtons[size_t(T)]->Latched = true;
  CurrentTab = T;
  ShowPage(1);
}

void TStoreValueUI::ShowPage(int P) {
  const auto list = Offers ? Offers->GetOffers(kOfferKind, CurrentTab) : std::nullopt;
  if (!list) return;
  for (int i = 1; i <= kCards; ++i) {
    TStoreValuePart& part = *Parts[size_t(i - 1)];
    part.Reset();
    // Zero-based place in the list: page 2, card 1 is 9 * 1 + 1 - 1 = 9, the tenth offer. Places
    // past the end leave the card empty, as on a partly filled last page.
    const int n = kCards * (P - 1) + i - 1;
    if (n >= 0 && n < int(list->size())) part.Fill((*list)[size_t(n)], CurrentTab);
  }
  Page = P;
  // Rounds up: 9 offers make 1 page, 10 make (10 + 8) / 9 = 2, and an empty list makes 0, which
  // also stops NextPage.
  PageCount = (int(list->size()) + kCards - 1) / kCards;
}

void TStoreValueUI::PrevPage() {
  if (Page > 1) ShowPage(Page - 1);
}

void TStoreValueUI::NextPage() {
  if (Page < PageCount) ShowPage(Page + 1);
}

void TStoreValueUI::RefreshPage() {
  ShowPage(Page);
}

void TStoreValueUI::OpenDepositPage() {
  const auto& h = mall_seams::MallHooks;
  std::string site = h.DepositSite ? h.DepositSite() : std::string();
  while (!site.empty() && site.back() == '/') site.pop_back();
  // Without a site or a way to open it the click does nothing. The slashes were trimmed above so
  // that the joined address has exactly one before the path.
  if (site.empty() || !h.OpenAddress) return;
  h.OpenAddress(site + "/deposit/");
}

void TStoreValueUI::Paint() {
  TLH_Form::Paint();
  const TPoint at = GetAbsolutePos();
  if (DrawFont)
    DrawFont->TextOut12(at.X + 280, at.Y + 445, rtl::Format("%d/%d", Page, PageCount), kWhite, kOutline, 2,
                        false);
  // Cards are drawn by hand after the form, at its current absolute position, so they lie over the
  // background and follow the window when it moves.
  for (const auto& part : Parts) part->Paint(at.X, at.Y);
}
