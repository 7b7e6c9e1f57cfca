/*
 * Runs the trade window in which two players exchange money, items and one general each. Open sets
 * the partner and shows a cleared window; SubmitOffer sends the player's side as 25/52 and locks
 * it, and ApplyPartnerOffer fills the other side from the server's 25/53. The two may come in
 * either order, and ConfirmTrade sends its decision only when both OfferMade and PartnerOffered
 * are set. The player's side is read again from Player on each paint, while the partner's side is
 * written when the offer arrives.
 */
#include "trade/MS_TradePlusMenu.h"

#include <algorithm>

#include "characters/FollowNpc.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "items/FightSoul.h"
#include "items/FightSoulIcon.h"
#include "items/ItemTalk.h"
#include "items/ThingData.h"
#include "items/WireItem.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "tables/FNpc.h"
#include "text/DrawFont.h"
#include "trade/CY_TradeFNpcMenu.h"
#include "trade/CY_TradeImage.h"
#include "trade/CY_TradeMenu.h"
#include "trade/TradeCommon.h"
#include "trade/TradeGeneralShow.h"
#include "trade/TradeGeneralView.h"
#include "trade/TradeSeams.h"
#include "widgets/CY_EquipImage.h"
#include "widgets/MS_Editor.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_DragItem.h"
#include "widgets/Se_FixedButton.h"

namespace tg = trade_general;
namespace tk = item_talk;
namespace ts = trade_seams;

namespace {

constexpr int32_t kWidth = 800, kHeight = 550;
constexpr uint32_t kNameColour = 16185078;
constexpr int32_t kNameOutline = 1978176;
constexpr uint32_t kStatColour = 1123131;
constexpr uint32_t kAttrColour = 9563124;
constexpr uint32_t kGreyOutline = 8421504;
// Bytes taken by one item in the partner's offer; ApplyPartnerOffer steps through the list by this
// size.
constexpr size_t kWireItem = 40;
// Equipment places run down the left column, along the bottom and up the right column. Place p is
// entry p - 1, so place 6 is at (83, 235).
constexpr std::array<std::pair<int32_t, int32_t>, 13> kEquipAt{{{31, 59},
                                                                {31, 103},
                                                                {31, 147},
                                                                {31, 191},
                                                                {31, 235},
                                                                {83, 235},
                                                                {135, 235},
                                                                {187, 235},
                                                                {239, 235},
                                                                {239, 191},
                                                                {239, 147},
                                                                {239, 103},
                                                                {239, 59}}};
// The six attributes by their place in SixAttrs, at y 148 (strength) .. 253 (spirit).
constexpr std::array<size_t, 6> kAttrRows{1, 4, 3, 0, 5, 2};

// Makes a field for display only. The player's own money field is built separately because it must
// take typing.
TSe_Editor* Edit(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, uint8_t Alignment) {
  auto* e = new TSe_Editor(Parent);
  e->ReadOnly = true;
  e->Alignment = Alignment;
  e->SetupPicture("", X, Y, W, 18, false);
  e->SetTextColor(kNameColour);
  e->OutlineColor = kNameOutline;
  return e;
}

TSe_FixedButton* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W,
                        int32_t H) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  return b;
}

TSe_Button* Decoration(TSe_GrBasic* Parent, const char* Name, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture(Name, X, Y, W, H, false);
  b->Visible = false;
  return b;
}

TCY_EquipImage* EquipIcon(TSe_GrBasic* Parent, int32_t X, int32_t Y) {
  auto* icon = new TCY_EquipImage(Parent);
  icon->SetupPicture("", X, Y, 32, 32, false);
  icon->Draggable = false;
  return icon;
}

void ShowNumber(TSe_Editor& Edit, int64_t Value) {
  Edit.SetText(std::to_string(Value));
  Edit.UpdateLayout();
}

// Without a player this is 0, so ClampMoney and SubmitOffer then allow no money at all.
int32_t CarriedMoney() {
  return Player ? Player->Gold : 0;
}

}  // namespace

TMS_TradePlusMenu::TMS_TradePlusMenu() {
  Name = "TMS_TradePlusMenu";
  SetupPicture("Form_TradeFnpcNew", 0, 0, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
  EscClosable = false;
  // Index 0 of both icon arrays stays null; loops over the equipment must start at 1.
  for (int p = 1; p <= 13; ++p) {
    const auto [x, y] = kEquipAt[size_t(p - 1)];
    OwnEquipIcons[size_t(p)] = EquipIcon(this, x, y);
    PartnerEquipIcons[size_t(p)] = EquipIcon(this, x, y + kPartnerDrop);
  }
  // Two rows of eight, the player's first: 1 to 4 are general skills and 5 to 7 innate ones, and
  // the partner's are 9 to 12 and 13 to 15. Places 0 and 8 are hidden, so the first visible icon
  // of a row is at x 250 + 36 = 286.
  for (int i = 0; i < 16; ++i) {
    auto* icon = new TSM_TradSkilBtn(this);
    const int k = i % 8;
    icon->SetupPicture("", 250 + 36 * k, i < 8 ? 89 : 312, 32, 32, false);
    icon->Visible = k != 0;
    SkillIcons[size_t(i)] = icon;
  }
  OfferMoneyEdit = new TMS_Editor(this);
  OfferMoneyEdit->Alignment = 2;
  OfferMoneyEdit->SetInputFilter(1);
  OfferMoneyEdit->SetupPicture("", 321, 247, 105, 18, false);
  OfferMoneyEdit->SetTextColor(kNameColour);
  OfferMoneyEdit->OutlineColor = kNameOutline;
  // Typing and backspace report through separate events, so both must be tied to the clamp.
  OfferMoneyEdit->OnChange = [this] { ClampMoney(); };
  OfferMoneyEdit->OnBackspace = [this] { ClampMoney(); };
  PartnerMoneyEdit = Edit(this, 321, 470, 105, 2);
  // Icons stand five to a row: n = 7 gives column 6 % 5 = 1 and row 6 / 5 = 1, so x = 609 and y =
  // 74 + 36 = 110. The pair at n = 0 is hidden and exists so that the index equals the slot
  // number.
  for (int n = 0; n <= kSlots; ++n) {
    const int32_t x = 573 + 36 * ((n - 1) % 5), row = 36 * ((n - 1) / 5);
    auto* own = new TCY_TradeImage(this);
    own->SetupPicture("", x, 74 + row, 32, 32, false);
    own->SetSlotKind(TCY_TradeImage::kOwn, 255);
    own->Tag = n;
    // Se_DragItem is one global object, so the drop handler and its owner are set anew on each
    // press. The handler is TCY_TradeMenu's, and DropOwner tells it that the drag began in this
    // window.
    own->OnLeftDown = [] {
      if (!Se_DragItem) return;
      Se_DragItem->OnDrop = &TCY_TradeMenu::OwnIconDrop;
      Se_DragItem->DropOwner = MS_TradePlusMenu.get();
    };
    auto* partner = new TCY_TradeImage(this);
    partner->SetupPicture("", x, 297 + row, 32, 32, false);
    partner->SetSlotKind(TCY_TradeImage::kPartner, 255);
    partner->Draggable = false;
    partner->Tag = n;
    if (n == 0) own->Visible = partner->Visible = false;
    OwnItemIcons[size_t(n)] = own;
    PartnerItemIcons[size_t(n)] = partner;
  }
  OwnNameEdit = Edit(this, 340, 60, 140, 1);
  PartnerNameEdit = Edit(this, 340, 283, 140, 1);
  CarriedMoneyEdit = Edit(this, 63, 508, 105, 2);
  AgreeButton = Button(this, "btn_Agree", 528, 505, 72, 25);
  AgreeButton->OnLeftUp = [this] { SubmitOffer(); };
  TradeButton = Button(this, "btn_Trade_gray", 608, 505, 72, 25);
  TradeButton->OnLeftUp = [this] { ConfirmTrade(); };
  CancelButton = Button(this, "btn_Cancel", 688, 505, 72, 25);
  CancelButton->OnLeftUp = [this] { CancelTrade(); };
  CloseButton = Button(this, "btn_close_s", kWidth - 25, 15, 17, 17);
  CloseButton->OnLeftUp = [this] { CancelTrade(); };
  RightArrow = Button(this, "FNPCArrowRight", 212, 128, 14, 26);
  RightArrow->OnLeftUp = [this] { NextGeneral(); };
  LeftArrow = Button(this, "FNPCArrowLeft", 76, 128, 14, 26);
  LeftArrow->OnLeftUp = [this] { PrevGeneral(); };
  HelpButton = Button(this, "Btn_Doc_B", 195, 505, 72, 25);
  HelpButton->OnLeftUp = [this] { ToggleHelp(); };
  OwnSoulIcon = TFightSoulIcon::Create(this, 75, 63);
  PartnerSoulIcon = TFightSoulIcon::Create(this, 75, 286);
  BindIcon = Decoration(this, "Icon_BLock", 77, 62, 14, 13);
  VigourHints = trade_common::MakeVigourHints(*this, 286, 200, 286, 200 + kPartnerDrop);
  OwnShow = std::make_unique<TTradeGeneralShow>(
      *this, TTradeGeneralShow::TPlaces{
                 {151, 214}, {176, 63}, {194, 68}, {214, 68}, {105, 63}, {415, 238}, {407, 220}, {407, 194}});
  PartnerShow = std::make_unique<TTradeGeneralShow>(
      *this,
      TTradeGeneralShow::TPlaces{
          {151, 437}, {176, 286}, {194, 291}, {214, 291}, {105, 286}, {415, 461}, {407, 443}, {407, 417}});
  Visible = false;
}

TMS_TradePlusMenu::~TMS_TradePlusMenu() = default;

// A partner without a slot in HumManage leaves the window as it was. PartnerSlot and the name may
// be set before Show because ResetWindow touches neither of them.
void TMS_TradePlusMenu::Open(int32_t PartnerId) {
  const int32_t slot = HumManage ? HumManage->FindHumanSlot(PartnerId) : 0;
  if (slot < 1 || slot > THumManage::kPlayers) return;
  PartnerSlot = slot;
  PartnerNameEdit->SetText(trade_common::PlayerName(PartnerId));
  Show();
}

void TMS_TradePlusMenu::Show() {
  TSe_Form::Show();
  ShowHelpOnOpen = ts::Ask(ts::TradeHooks.HelpPending, ShowHelpOnOpen, ts::THelpFlag::TradeMenu);
  if (ShowHelpOnOpen) {
    // ToggleOnlineHelp switches the help over, so help that is already open is hidden first;
    // otherwise the toggle could close it.
    if (ts::TradeHooks.HideOnlineHelp) ts::TradeHooks.HideOnlineHelp();
    ToggleHelp();
    ShowHelpOnOpen = false;
    if (ts::TradeHooks.HelpSeen) ts::TradeHooks.HelpSeen(ts::THelpFlag::TradeMenu);
  }
  SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
  ResetWindow();
}

// The other trade fields keep their values until the next Show, which clears them through
// ResetWindow.
void TMS_TradePlusMenu::Hide() {
  TSe_Form::Hide();
  ConfirmedGeneral = 0;
}

void TMS_TradePlusMenu::ToggleHelp() {
  if (ts::TradeHooks.ToggleOnlineHelp) ts::TradeHooks.ToggleOnlineHelp(2, 0, 7);
}

// Changes the picture only. The grey button still takes clicks, and it is the test in ConfirmTrade
// that stops an early one.
void TMS_TradePlusMenu::SetTradeButton(bool Lit) {
  TradeButton->SetupPicture(Lit ? "btn_Trade" : "btn_Trade_gray", 608, 505, 72, 25, false);
}

void TMS_TradePlusMenu::ResetWindow() {
  OwnFigure = std::make_unique<TFollowNpc>(-2);
  PartnerGeneral = std::make_unique<TFollowNpc>(-2);
  for (int i = 0; i < 16; ++i) SkillIcons[size_t(i)]->ClearSlot();
  for (int p = 1; p <= 13; ++p) {
    OwnEquipIcons[size_t(p)]->Empty();
    PartnerEquipIcons[size_t(p)]->Empty();
  }
  for (int n = 1; n <= kSlots; ++n) {
    // The player's item icons are unlocked and deselected but not emptied, since RefreshOwnItems
    // updates them on each paint.
    OwnItemIcons[size_t(n)]->Locked = OwnItemIcons[size_t(n)]->Selected = false;
    TCY_TradeImage& p = *PartnerItemIcons[size_t(n)];
    p.Empty();
    p.SetHintText("");
  }
  OwnGeneralOrder = 0;
  OwnGeneralNo = 0;
  OwnGeneralId = 0;
  PartnerStars = PartnerGrade = PartnerBadges = PartnerSoulSlot = 0;
  OwnNameEdit->SetText(Player ? Player->Name : std::string());
  OfferMoneyEdit->ReadOnly = false;
  OfferMoneyEdit->SetText("0");
  PartnerMoneyEdit->SetText("");
  PartnerMoneyEdit->UpdateLayout();
  OfferMade = PartnerOffered = false;
  AgreeButton->Visible = TradeButton->Visible = true;
  TradePressed = TradeButton->Latched = false;
  SetTradeButton(false);
  OwnSoulIcon->Visible = PartnerSoulIcon->Visible = false;
  // Both figures were replaced above, so the shows must let go of the old ones before the next
  // Draw.
  OwnShow->Set(nullptr, 0, 0, 0);
  PartnerShow->Set(nullptr, 0, 0, 0);
}

// Looks the general up on each call instead of keeping a pointer, so one that has left the player
// since the last paint gives null. Callers must expect null, which also stands for no general
// chosen.
TFollowNpc* TMS_TradePlusMenu::OwnGeneral() const {
  TFollowNpc* g = Player && OwnGeneralNo != 0 ? Player->General(OwnGeneralNo) : nullptr;
  return g && g->Id > 0 ? g : nullptr;
}

// Goes round the player's generals with 0 as the place for no general. With three carried, a step
// up from 3 gives 4 and wraps to 0, and a step down from 0 gives -1 and wraps to 3. Once the offer
// is sent the choice is fixed.
void TMS_TradePlusMenu::StepGeneral(int Delta) {
  if (OfferMade || !Player) return;
  const int32_t carried = Player->PresentGeneralCount();
  OwnGeneralOrder += Delta;
  if (OwnGeneralOrder > carried) OwnGeneralOrder = 0;
  if (OwnGeneralOrder < 0) OwnGeneralOrder = carried;
  OwnGeneralNo = uint8_t(OwnGeneralOrder > 0 ? Player->FindGeneralByOrder(OwnGeneralOrder) : 0);
  const TFollowNpc* g = OwnGeneral();
  OwnGeneralId = g ? g->Id : 0;
  // If the lookup fails, the number is cleared too, so that SubmitOffer does not send a general
  // the window does not show.
  if (!g) OwnGeneralNo = 0;
  // The window shows a copy of the general's look, held by OwnFigure. The copy is replaced before
  // OwnShow->Set below, which must follow in the same call so that OwnShow does not keep the old
  // one.
  OwnFigure = std::make_unique<TFollowNpc>(-2);
  if (g) OwnFigure->AssignLook(*g);
  OwnSoulIcon->SetSlot(g ? fight_soul::SoulSlotCount(*g) : 0);
  OwnSoulIcon->Visible = g != nullptr;
  OwnShow->Set(g ? OwnFigure.get() : nullptr, g ? g->UpgradeStar : 0, g ? g->Talent : 0,
               g ? g->StrengthenLevel : 0);
}

void TMS_TradePlusMenu::NextGeneral() {
  StepGeneral(1);
}

void TMS_TradePlusMenu::PrevGeneral() {
  StepGeneral(-1);
}

// Cuts the typed amount down to the carried money: 500 typed with 300 carried becomes 300.
void TMS_TradePlusMenu::ClampMoney() {
  const int64_t typed = trade_common::ReadAmount(OfferMoneyEdit->GetText());
  OfferMoneyEdit->SetText(std::to_string(std::min<int64_t>(typed, CarriedMoney())));
}

// All checks come before the first change, so a refused offer leaves the icons, the money field
// and the agree button usable.
void TMS_TradePlusMenu::SubmitOffer() {
  if (OfferMoneyEdit->GetText().empty()) OfferMoneyEdit->SetText("0");
  const int64_t amount = trade_common::ReadAmount(OfferMoneyEdit->GetText());
  // Checked again although ClampMoney has limited the typing, because the carried money may have
  // fallen since then.
  if (amount > CarriedMoney()) return tk::Notice("身上金錢不足夠");
  using C = tg::TCheck;
  if (const TFollowNpc* g = OwnGeneral();
      g && tg::Refused(*g, OwnGeneralNo,
                       {C::Quest, C::Retired, C::Equipment, C::Bound, C::Souls, C::TradeDate, C::Fallen}))
    return;
  OfferSlots.clear();
  // All icons are locked, selected or not, so the selection cannot change after sending. Only the
  // slot numbers of selected icons are sent, one byte each: slots 2 and 7 give the two bytes 2 and
  // 7.
  for (int n = 1; n <= kSlots; ++n) {
    TCY_TradeImage& icon = *OwnItemIcons[size_t(n)];
    icon.Locked = true;
    if (icon.Selected) OfferSlots.push_back(static_cast<char>(n));
  }
  ConfirmedGeneral = OwnGeneralNo;
  if (FConnect) {
    // SedMsg is passed only the message numbers, so the offer must be in State.Trade before the
    // call.
    FConnect->State.Trade.OfferMoney = int32_t(amount);
    FConnect->State.Trade.OfferGeneral = OwnGeneralNo;
    FConnect->State.Trade.OfferThird = uint16_t(OwnGeneralId);
    FConnect->State.Trade.OfferSlots = OfferSlots;
    FConnect->SedMsg(25, 52);
  }
  OfferMade = true;
  AgreeButton->Visible = false;
  OfferMoneyEdit->ReadOnly = true;
  // ApplyPartnerOffer makes the opposite test, so the button lights up with whichever offer comes
  // second.
  if (PartnerOffered) SetTradeButton(true);
}

// Value is 1 to accept and 2 to cancel. It is kept in Decision even when there is no connection to
// send it.
void TMS_TradePlusMenu::SendDecision(uint8_t Value) {
  Decision = Value;
  if (!FConnect) return;
  FConnect->State.Trade.Answer = Value;
  FConnect->SedMsg(25, 53);
}

void TMS_TradePlusMenu::ConfirmTrade() {
  if (!OfferMade || !PartnerOffered) return;
  TradePressed = TradeButton->Latched = true;
  if (ts::Ask(ts::TradeHooks.TableGameActive, false)) return tk::Notice("目前禁止此功能");
  SendDecision(1);
}

// Needs no offer from either side, so it works from the moment the window opens. It only sends the
// decision and does not hide the window.
void TMS_TradePlusMenu::CancelTrade() {
  SendDecision(2);
}

// The payload holds the general's record from byte 3, an item count at r.End, then the items. If
// the record or the count cannot be read, the method returns before PartnerOffered is set, and the
// trade cannot be confirmed.
void TMS_TradePlusMenu::ApplyPartnerOffer(std::string_view Payload) {
  tg::rTradeGeneral r;
  // An offer may come before the window was ever opened.
  if (!PartnerGeneral) PartnerGeneral = std::make_unique<TFollowNpc>(-2);
  TFollowNpc& g = *PartnerGeneral;
  if (!tg::ReadTradeGeneral(Payload, 3, g, r, "25/53")) return;
  PartnerStars = r.Stars;
  PartnerGrade = r.Grade;
  PartnerBadges = r.Badges;
  PartnerSoulSlot = r.SoulSlot;
  ShowNumber(*PartnerMoneyEdit, r.Money);
  // r.Skills counts from 0 and the partner's icons from 9, so k = 3 fills icon 12. The innate ones
  // below go into 13 to 15.
  for (size_t k = 0; k < 4; ++k) tg::ShowSkill(*SkillIcons[9 + k], r.Skills[k], r.SkillLevels[k]);
  for (int k = 1; k <= 3; ++k) {
    TSM_TradSkilBtn& icon = *SkillIcons[size_t(12 + k)];
    // The message only marks which innate skills are there; the skill itself is found from the
    // general's NpcNo and its place k.
    if (r.Innate[size_t(k - 1)] != 0)
      tg::ShowSkill(icon, tg::InnateSkill(g.NpcNo, k), 0);
    else
      icon.ClearSlot();
  }
  for (size_t p = 1; p <= 13; ++p) tg::ShowEquip(*PartnerEquipIcons[p], r.Equipment[p]);
  TWorldPayload m(Payload, false);
  const uint8_t count = m.U8(r.End);
  if (m.Short("25/53")) return;
  for (size_t k = 1; k <= count; ++k) {
    // The first item starts just after the count byte. For k = 3 the start is r.End + 1 + 2 * 40 =
    // r.End + 81.
    const size_t at = r.End + 1 + (k - 1) * kWireItem;
    if (!m.Has(at, kWireItem)) {
      Memo1.Add("25/53: the offered items end before their count");
      break;
    }
    // Items past the 25th are read over but have no icon.
    if (k <= size_t(kSlots))
      TCY_TradeMenu::ShowTradePartnerItem(*PartnerItemIcons[k], ReadWireItem(Payload, at - 1));
  }
  PartnerSoulIcon->SetSlot(PartnerSoulSlot);
  PartnerSoulIcon->Visible = g.NpcNo >= 1;
  // An NpcNo of 0 means the partner offers no general; the show is then cleared and Paint skips
  // that side.
  PartnerShow->Set(g.NpcNo != 0 ? &g : nullptr, r.Stars, r.Grade, r.Badges);
  PartnerOffered = true;
  if (OfferMade) SetTradeButton(true);
}

// The partner is looked up on each paint and may be gone by then; a partner not found counts as
// ArmyId 0. The last argument tells the icons whether the two players' armies differ.
void TMS_TradePlusMenu::RefreshOwnItems() {
  const TBasePlayer* partner = HumManage && PartnerSlot >= 1 && PartnerSlot <= THumManage::kPlayers
                                   ? HumManage->Players[size_t(PartnerSlot)].get()
                                   : nullptr;
  const int32_t partnerArmy = partner ? partner->ArmyId : 0;
  RefreshOwnTradeIcons(OwnItemIcons, OfferMade, Player && partnerArmy != Player->ArmyId);
}

// GeneralSkills and SkillSlotFlags are read from index 1, unlike the partner's r.Skills, which
// starts at 0. An innate slot whose flag is off is shown as skill 0.
void TMS_TradePlusMenu::RefreshOwnSkills() {
  const TFollowNpc* g = OwnGeneral();
  for (int k = 1; k <= 4; ++k) {
    TSM_TradSkilBtn& icon = *SkillIcons[size_t(k)];
    if (g)
      tg::ShowSkill(icon, uint16_t(g->GeneralSkills[size_t(k)].Id), g->GeneralSkills[size_t(k)].Level);
    else
      icon.ClearSlot();
  }
  for (int k = 1; k <= 3; ++k) {
    const uint16_t skill = g && g->SkillSlotFlags[size_t(k)] ? tg::InnateSkill(g->NpcNo, k) : 0;
    tg::ShowSkill(*SkillIcons[size_t(4 + k)], skill, 0);
  }
}

void TMS_TradePlusMenu::RefreshOwnEquipment() {
  const TFollowNpc* g = OwnGeneral();
  for (int p = 1; p <= 13; ++p) {
    TCY_EquipImage& icon = *OwnEquipIcons[size_t(p)];
    const uint16_t id = g ? g->Equip[size_t(p)].ItemId() : 0;
    // This runs on each paint, so an icon is set again only when its item number changes. Without
    // a general the number is 0, and an icon that held something gets a blank record.
    if (icon.ItemId() != id) tg::ShowEquip(icon, g ? g->Equip[size_t(p)].Record : TItemBytes{});
  }
}

void TMS_TradePlusMenu::RefreshBindIcon() {
  const TFollowNpc* g = OwnGeneral();
  BindIcon->Visible = g && (g->BindState & TFollowNpc::kBound);
  // Also guards the lines below: the icon is visible only when g is not null.
  if (!BindIcon->Visible) return;
  std::string hint;
  g->BindStateText(hint);
  BindIcon->SetHintText(hint);
}

// A side without a general keeps its last variant, which does no harm because Paint does not draw
// that side.
void TMS_TradePlusMenu::UpdateFrameVariants() {
  const TFollowNpc* own = OwnGeneral();
  if (own) OwnFrameVariant = TTradeGeneralShow::FrameVariant(*own);
  if (PartnerGeneral && PartnerGeneral->NpcNo != 0)
    PartnerFrameVariant = TTradeGeneralShow::FrameVariant(*PartnerGeneral);
}

// Draws either side with the same offsets: Drop is 0 for the player and kPartnerDrop for the
// partner. DrawFont is used without a test, so the caller must check it, as Paint does.
void TMS_TradePlusMenu::DrawSide(const TFollowNpc& g, int32_t Drop, uint8_t Variant) {
  const TPoint at = GetAbsolutePos();
  const int32_t y = at.Y + Drop;
  TTradeGeneralShow::DrawFrame(g, Variant, at.X + 74, y + 58);
  // The name in the FNpc table goes first; the general's own Name is used when the table is not
  // loaded or has no such record.
  const std::string name = FNpc && FNpc->RecordIndex(g.NpcNo) ? FNpc->GetName(g.NpcNo) : g.Name;
  DrawFont->TextOut16(at.X + 315, y + 130, name, kNameColour, kNameOutline, 2, false);
  DrawFont->TextOut12(at.X + 315, y + 155, rtl::Format("%d/%d", g.HP, g.MaxHP), kStatColour, kGreyOutline, 2,
                      false);
  DrawFont->TextOut12(at.X + 315, y + 177, rtl::Format("%d/%d", g.SP, g.MaxSP), kStatColour, kGreyOutline, 2,
                      false);
  DrawFont->TextOut12(at.X + 315, y + 199, rtl::Format("%d/%d", int32_t{g.Vitality}, int32_t{g.MaxVitality}),
                      kStatColour, kGreyOutline, 2, false);
  const auto& bonus = g.BonusBlock();
  // The row sets the height and kAttrRows the attribute. Row 5 is attribute 2, drawn at y + 148 +
  // 105 = y + 253 as SixAttrs[2] plus bonus[29].
  for (size_t row = 0; row < kAttrRows.size(); ++row) {
    const size_t attr = kAttrRows[row];
    DrawFont->TextOut12(at.X + 503, y + 148 + 21 * int32_t(row),
                        rtl::Format("%3d", g.SixAttrs[attr] + bonus[27 + attr]), kAttrColour, kGreyOutline, 2,
                        false);
  }
  DrawFont->TextOut12(at.X + 324, y + 222, rtl::Format("%3d", int32_t{g.Loyalty}), kAttrColour, kGreyOutline,
                      2, false);
  DrawFont->TextOut12(at.X + 485, y + 129, rtl::Format("%3d", int32_t{g.Level}), kAttrColour, kGreyOutline, 2,
                      false);
}

// The form is painted first so that the texts and figures lie over it. UpdateFrameVariants must
// run before DrawSide, which is given the variants it stores.
void TMS_TradePlusMenu::Paint() {
  TSe_Form::Paint();
  if (Se_CachePicDB) {
    const TPoint at = GetAbsolutePos();
    const int32_t attr = Se_CachePicDB->FindPicture("icon_TradeFNpcAttr");
    if (attr >= 0) {
      Se_CachePicDB->Draw(attr, at.X + 458, at.Y + 142);
      Se_CachePicDB->Draw(attr, at.X + 459, at.Y + 366);
    }
  }
  RefreshOwnSkills();
  UpdateFrameVariants();
  RefreshOwnItems();
  RefreshBindIcon();
  if (DrawFont) {
    if (const TFollowNpc* own = OwnGeneral()) DrawSide(*own, 0, OwnFrameVariant);
    if (PartnerGeneral && PartnerGeneral->NpcNo != 0)
      DrawSide(*PartnerGeneral, kPartnerDrop, PartnerFrameVariant);
  }
  OwnShow->Draw();
  PartnerShow->Draw();
  RefreshOwnEquipment();
}

void TMS_TradePlusMenu::Render(TSe_HInputDevice& Input) {
  // Set before the form renders, so money gained or spent shows in the same frame.
  if (Visible) ShowNumber(*CarriedMoneyEdit, CarriedMoney());
  TSe_Form::Render(Input);
  // Tested again because input handled in TSe_Form::Render may have hidden the window. The grade
  // hints come last so that they lie above the rest of the form.
  if (!Visible) return;
  OwnShow->ShowGradeHint(Input);
  PartnerShow->ShowGradeHint(Input);
}
