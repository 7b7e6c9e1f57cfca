/*
 * Lets the player look through the generals on another player's stall and buy one. Pressing a
 * portrait toggles its mark and releasing it runs ChooseGeneral, which records the place, asks the
 * server for the details and shows the general in the Info panel. Buy then checks the player, the
 * price and the chosen general before SendPurchase sends the request. CurrentPlace and the
 * portraits' Selected marks are separate state, and a purchase needs both. Places count from 1 to
 * 4, with 0 meaning none.
 */
#include "trade/MS_BuyFNpcVenderMenu.h"

#include <string>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "items/ItemTalk.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "tables/FNpc.h"
#include "text/DrawFont.h"
#include "trade/FNpcVenderManage.h"
#include "trade/MS_FNpcVenderImg.h"
#include "trade/MS_FNpcVenderInfo.h"
#include "trade/StallParts.h"
#include "trade/StallRules.h"
#include "trade/TradeCommon.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace tk = item_talk;
using stall_parts::Button;
using stall_parts::DrawPicture;
using stall_parts::Editor;

namespace {

constexpr int32_t kWidth = 537, kHeight = 536;
constexpr uint32_t kNameColour = 16185078;
constexpr int32_t kNameOutline = 1978176;
constexpr int kAskLoyalty = 20;

TSe_Editor* Shown(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, int32_t H, uint8_t Alignment) {
  TSe_Editor* e = Editor(Parent, X, Y, W, H);
  e->ReadOnly = true;
  e->SetAlignment(Alignment);
  return e;
}

}  // namespace

TMS_BuyFNpcVenderMenu::TMS_BuyFNpcVenderMenu() {
  Name = "TMS_BuyFNpcVenderMenu";
  SetupPicture("Form_FNpcVender", 0, 0, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  // With false the panel hides its arrows and never steps through the player's own generals; it
  // shows just what ShowChosen hands it.
  Info = new TMS_FNpcVenderInfo(this, false);
  PriceShow = Shown(this, 307, 472, 100, 16, 2);
  TitleEdit = Shown(this, 76, 63, 120, 15, 0);
  for (int i = 1; i <= 4; ++i) {
    auto* image = new TMS_FNpcVenderImg(this);
    image->SetPosition(31, 55 + 66 * i);
    // Runs on release, after the portrait's own LeftMouseDown has already toggled Selected.
    image->OnLeftUp = [this, i] { ChooseGeneral(i); };
    ListImages[size_t(i)] = image;
    ListPrices[size_t(i)] = Shown(this, 98, 90 + 66 * i, 120, 16, 2);
  }
  BuyButton = Button(this, "btn_Buy", 94, 464, 46, 25);
  BuyButton->OnLeftUp = [this] { Buy(); };
  TSe_FixedButton* close = Button(this, "btn_close", 146, 464, 72, 25);
  close->SetHintText(B5("關閉"));
  close->OnLeftUp = [this] { Hide(); };
  Button(this, "btn_close_s", kWidth - 25, 15, 17, 17)->OnLeftUp = [this] { Hide(); };
  auto* vigour = new TSe_FixedButton(this);
  vigour->SetupPicture("", 265, 423, 20, 15, false);
  vigour->SetHintText(B5("活力值 每戰鬥一場武將活力下降，當活力為0時武將攻防減半"));
  Visible = false;
}

TMS_BuyFNpcVenderMenu::~TMS_BuyFNpcVenderMenu() = default;

// Opening empties the list, so rows, prices and details have to be filled in after this call;
// anything set earlier is lost.
void TMS_BuyFNpcVenderMenu::Show() {
  TSe_Form::Show();
  ClearList();
  SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
}

void TMS_BuyFNpcVenderMenu::Hide() {
  TSe_Form::Hide();
  ClearList();
}

// ClearAll on the portraits also resets DetailsRequested, so a new listing asks the server for its
// details again. OwnerId is left as it is.
void TMS_BuyFNpcVenderMenu::ClearList() {
  Info->Reset();
  for (int i = 1; i <= 4; ++i) {
    ListImages[size_t(i)]->ClearAll();
    stall_parts::SetText(*ListPrices[size_t(i)], "");
  }
  CurrentPlace = 0;
  stall_parts::SetText(*PriceShow, "");
}

TMS_FNpcVenderImg* TMS_BuyFNpcVenderMenu::Chosen() const {
  return CurrentPlace >= 1 && CurrentPlace <= 4 ? ListImages[size_t(CurrentPlace)] : nullptr;
}

// The choice is dropped before the checks, so releasing on an empty place leaves nothing chosen
// and Chosen returns null.
void TMS_BuyFNpcVenderMenu::ChooseGeneral(int Place) {
  CurrentPlace = 0;
  if (Place < 1 || Place > 4 || !ListImages[size_t(Place)]->HasGeneral()) return;
  TMS_FNpcVenderImg& image = *ListImages[size_t(Place)];
  CurrentPlace = Place;
  if (FNpcVenderManage) FNpcVenderManage->StallEntry = image.GeneralNo;
  stall_parts::SetText(*PriceShow, ListPrices[size_t(Place)]->GetText());
  // The request carries only its two message numbers; the owner and the general's number travel in
  // State.General and must be set before SedMsg.
  if (!image.DetailsRequested && FConnect) {
    FConnect->State.General.StallOwnerId = OwnerId;
    FConnect->State.General.StallOrder = image.GeneralNo;
    FConnect->SedMsg(15, 33);
  }
  image.DetailsRequested = 1;
  DeselectOthers(Place);
  ShowChosen();
}

// A second press on the same portrait clears its mark while CurrentPlace stays set, so Buy needs
// this test besides Chosen.
bool TMS_BuyFNpcVenderMenu::HasSelection() const {
  for (int i = 1; i <= GeneralCount && i <= 4; ++i)
    if (ListImages[size_t(i)]->Selected) return true;
  return false;
}

void TMS_BuyFNpcVenderMenu::DeselectOthers(int Place) {
  for (int i = 1; i <= 4; ++i)
    if (i != Place) ListImages[size_t(i)]->Selected = 0;
}

void TMS_BuyFNpcVenderMenu::ShowChosen() {
  if (const TMS_FNpcVenderImg* image = Chosen()) Info->ShowGeneral(*image->General, image->SoulSlot);
}

// Compares general ids, not places, over the player's carried generals, up to four; places without
// a general or with id 0 are passed over.
bool TMS_BuyFNpcVenderMenu::HasSameGeneral() const {
  const TMS_FNpcVenderImg* image = Chosen();
  if (!Player || !image) return false;
  for (int i = 1; i <= Player->GeneralCarryLimit && i <= 4; ++i) {
    const TFollowNpc* g = Player->General(i);
    if (g && g->Id != 0 && g->Id == image->General->Id) return true;
  }
  return false;
}

// The checks run in order and the first failure ends the purchase with its own notice: level, free
// general space, table game, gold, duplicate general, loyalty. Loyalty is read from the Info
// panel's copy. A value of 0 refuses, 1 to 20 asks for confirmation first, and 21 or more sends at
// once.
void TMS_BuyFNpcVenderMenu::Buy() {
  if (!HasSelection() || !Player || !Chosen()) return;
  const uint16_t level = trade_common::MinTradeLevel();
  if (Player->Level < level) return tk::BoxB5(tk::FormatNumber("此功能需滿%d級才可使用", level), 1500);
  if (Player->PresentGeneralCount() >= Player->GeneralCarryLimit) return tk::Notice("身上已無武將空間");
  if (stall_rules::TableGameRefused()) return;
  TSe_Editor& price = *ListPrices[size_t(CurrentPlace)];
  // An empty price field is turned into "0" so that ReadAmount gets a number to read.
  if (price.GetText().empty()) stall_parts::SetText(price, "0");
  if (trade_common::ReadAmount(price.GetText()) > Player->Gold) return tk::Notice("您的持有金不足！");
  if (HasSameGeneral()) return tk::Notice("自己有重覆的武將在身上,無法購買此武將！");
  const int loyalty = Info->General->Loyalty;
  if (loyalty == 0) return tk::Notice("武將忠誠為零,不可購買！");
  if (loyalty > kAskLoyalty) return SendPurchase();
  tk::Confirm(
      tk::FormatNumber("購買後得到的武將忠誠度為 %d，確定購買？", loyalty), [this] { SendPurchase(); },
      nullptr);
}

// The chosen general is looked up again because the confirmation may be answered after the list
// was cleared; in that case nothing is sent.
void TMS_BuyFNpcVenderMenu::SendPurchase() {
  const TMS_FNpcVenderImg* image = Chosen();
  if (!image) return;
  if (FNpcVenderManage) {
    FNpcVenderManage->StallEntry = image->GeneralNo;
    FNpcVenderManage->StallGeneralId = image->General->Id;
  }
  if (!FConnect) return;
  // Message 34 is told which general is meant both by its number in the owner's list and by its
  // id.
  FConnect->State.General.StallOwnerId = OwnerId;
  FConnect->State.General.StallOrder = image->GeneralNo;
  FConnect->State.General.StallGeneralId = image->General->Id;
  FConnect->SedMsg(15, 34);
}

void TMS_BuyFNpcVenderMenu::Paint() {
  TSe_Form::Paint();
  const TPoint at = GetAbsolutePos();
  if (Se_CachePicDB) {
    const int32_t gold = Se_CachePicDB->FindPicture("Icon_Gold");
    // This loop counts from 0 while places count from 1: row 0 belongs to place 1, whose price
    // field lies at Y 156, one pixel below the strip.
    for (int i = 0; i < GeneralCount && gold >= 0; ++i) {
      Se_CachePicDB->DrawPart(gold, at.X + 88, at.Y + 155 + 66 * i, TRect{0, 0, 130, 18});
      // The tail piece starts at 201, over the last 17 pixels of the 130-pixel first piece, which
      // shortens the strip to fit the row.
      Se_CachePicDB->DrawPart(gold, at.X + 201, at.Y + 155 + 66 * i, TRect{130, 0, 149, 18});
    }
  }
  if (!DrawFont) return;
  const std::string owner = trade_common::PlayerName(OwnerId);
  // Centres the owner's name in a 112-pixel field, counting 8 pixels per byte: a six-byte name is
  // 48 wide, so it starts 32 pixels in, at 362.
  DrawFont->TextOut16(at.X + 330 + (112 - 8 * int32_t(owner.size())) / 2, at.Y + 63, owner, kNameColour,
                      kNameOutline, 2, false);
  for (int i = 0; i < GeneralCount && i < 4; ++i) {
    const TMS_FNpcVenderImg& image = *ListImages[size_t(i + 1)];
    if (!image.HasGeneral() || !FNpc) continue;
    DrawFont->TextOut16(at.X + 92, at.Y + 128 + 66 * i, FNpc->GetName(image.General->NpcNo), kNameColour,
                        kNameOutline, 2, false);
  }
}
