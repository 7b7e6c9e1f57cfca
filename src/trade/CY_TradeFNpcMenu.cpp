/*
 * Runs the window in which two players trade generals and money. Show resets both halves; the
 * arrows choose the own general, SubmitOffer checks and sends the offer and freezes that half, and
 * ReadPartnerGeneral fills the other half from the server's payload. OfferMade and PartnerOffered
 * may be set in either order; the second one lights the trade button, and ConfirmTrade sends
 * nothing until both are set. Paint rereads the own general each time, while the partner's half
 * keeps what was last received.
 */
#include "trade/CY_TradeFNpcMenu.h"

#include <algorithm>

#include "characters/FollowNpc.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "items/FightSoul.h"
#include "items/FightSoulIcon.h"
#include "items/ItemTalk.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FNpc.h"
#include "text/DrawFont.h"
#include "trade/TradeCommon.h"
#include "trade/TradeGeneralShow.h"
#include "trade/TradeGeneralView.h"
#include "trade/TradeSeams.h"
#include "widgets/CY_EquipImage.h"
#include "widgets/MS_Editor.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"

namespace tk = item_talk;
namespace tg = trade_general;
namespace ts = trade_seams;

namespace {

constexpr int32_t kWidth = 559, kHeight = 552;
constexpr int32_t kPartnerShift = -260;  // the partner's side lies this far left of the own side
constexpr uint32_t kNameColour = 16185078;
constexpr int32_t kNameOutline = 1978176;
constexpr uint32_t kStatColour = 1123131;
constexpr uint32_t kAttrColour = 9563124;
constexpr uint32_t kGreyOutline = 8421504;
// Starts of the four icon blocks in one shared numbering: equipment 0..13 own and 14..27 partner,
// skills 28..35 own and 36..43 partner. Place 0 of each block holds a hidden icon, so real places
// count from 1.
constexpr int kOwnEquip = 0, kPartnerEquip = 14, kOwnSkill = 28, kPartnerSkill = 36;
// Equipment positions 1..13, stored at position - 1: down the left column, along the bottom and up
// the right column. These are own-side coordinates; the partner's icons add kPartnerShift.
constexpr std::array<std::pair<int32_t, int32_t>, 13> kEquipAt{{{291, 93},
                                                                {291, 137},
                                                                {291, 181},
                                                                {291, 225},
                                                                {291, 269},
                                                                {343, 269},
                                                                {395, 269},
                                                                {447, 269},
                                                                {499, 269},
                                                                {499, 225},
                                                                {499, 181},
                                                                {499, 137},
                                                                {499, 93}}};
// The six attributes by their place in SixAttrs, at y 372 (strength) .. 477 (spirit).
constexpr std::array<size_t, 6> kAttrRows{1, 4, 3, 0, 5, 2};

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

void ShowNumber(TSe_Editor& Edit, int64_t Value) {
  Edit.SetText(std::to_string(Value));
  Edit.UpdateLayout();
}

int32_t CarriedMoney() {
  return Player ? Player->Gold : 0;
}

}  // namespace

TCY_TradeFNpcMenu::TCY_TradeFNpcMenu() {
  Name = "TCY_TradeFNpcMenu";
  SetupPicture("Form_TradeFnpc", 0, 0, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  // Half the window's width and height are taken off the screen's centre, which centres the
  // window.
  SetPosition(ScreenWidth / 2 - 279, ScreenHeight / 2 - 276);
  EscClosable = false;
  PartnerNameEdit = Edit(this, 81, 62, 140, 1);
  OwnNameEdit = Edit(this, 341, 62, 140, 1);
  PartnerMoneyEdit = Edit(this, 78, 471, 100, 2);
  CarriedMoneyEdit = Edit(this, 80, 509, 100, 2);
  OfferMoneyEdit = new TMS_Editor(this);
  OfferMoneyEdit->Alignment = 2;
  OfferMoneyEdit->SetInputFilter(1);
  OfferMoneyEdit->SetMaxLength(7);
  OfferMoneyEdit->SetupPicture("", 338, 471, 100, 18, false);
  OfferMoneyEdit->SetTextColor(kNameColour);
  OfferMoneyEdit->OutlineColor = kNameOutline;
  // Typing and backspace raise separate events, and both must keep the amount within the carried
  // money.
  OfferMoneyEdit->OnChange = [this] { ClampMoney(); };
  OfferMoneyEdit->OnBackspace = [this] { ClampMoney(); };
  for (int i = 0; i < 28; ++i) {
    auto* icon = new TCY_EquipImage(this);
    // Icon 15 is position 1 of the partner's block: x is 291 - 260 = 31 and y is 93. Position 0
    // has no entry in kEquipAt and must not be looked up.
    const int position = i % 14;
    const auto [x, y] = position == 0 ? std::pair{0, 0} : kEquipAt[size_t(position - 1)];
    icon->SetupPicture("", i < 14 ? x : x + kPartnerShift, y, 32, 32, false);
    icon->Draggable = false;
    icon->Visible = position != 0;
    EquipIcons[size_t(i)] = icon;
  }
  for (int i = kOwnSkill; i < 44; ++i) {
    auto* icon = new TSM_TradSkilBtn(this);
    // Eight places per side, 36 pixels apart. Icon 29 is own place 1 at x 287, icon 37 the
    // partner's place 1 at x 27, again 260 further left.
    const int k = (i - kOwnSkill) % 8;
    icon->SetupPicture("", (i < kPartnerSkill ? 251 : -9) + 36 * k, 313, 32, 32, false);
    icon->Visible = k != 0;
    SkillIcons[size_t(i)] = icon;
  }
  AgreeButton = Button(this, "btn_Agree", 298, 505, 72, 25);
  AgreeButton->OnLeftUp = [this] { SubmitOffer(); };
  TradeButton = Button(this, "btn_Trade_gray", 378, 505, 72, 25);
  TradeButton->OnLeftUp = [this] { ConfirmTrade(); };
  CancelButton = Button(this, "btn_Cancel", 458, 505, 72, 25);
  CancelButton->OnLeftUp = [this] { CancelTrade(); };
  CloseButton = Button(this, "btn_close_s", kWidth - 25, 15, 17, 17);
  CloseButton->OnLeftUp = [this] { CancelTrade(); };
  LeftArrow = Button(this, "FNPCArrowLeft", 341, 162, 14, 26);
  LeftArrow->OnLeftUp = [this] { PrevGeneral(); };
  RightArrow = Button(this, "FNPCArrowRight", 467, 162, 14, 26);
  RightArrow->OnLeftUp = [this] { NextGeneral(); };
  PartnerSoulIcon = TFightSoulIcon::Create(this, 74, 93);
  OwnSoulIcon = TFightSoulIcon::Create(this, 334, 93);
  BindIcon = Decoration(this, "Icon_BLock", 338, 95, 14, 13);
  VigourHints = trade_common::MakeVigourHints(*this, 290, 420, 33, 420);
  OwnShow = std::make_unique<TTradeGeneralShow>(
      *this, TTradeGeneralShow::TPlaces{
                 {411, 248}, {436, 93}, {454, 97}, {475, 97}, {364, 92}, {415, 461}, {407, 443}, {419, 443}});
  // These are the own places moved left by 260, except the last two, whose x values are 146 and
  // 164 instead of 147 and 159. They can't be derived from kPartnerShift.
  PartnerShow = std::make_unique<TTradeGeneralShow>(
      *this, TTradeGeneralShow::TPlaces{
                 {151, 248}, {176, 93}, {194, 97}, {215, 97}, {104, 92}, {155, 461}, {146, 443}, {164, 443}});
  Visible = false;
}

// Defined here because deleting the unique_ptr members needs their complete types, which this file
// includes.
TCY_TradeFNpcMenu::~TCY_TradeFNpcMenu() = default;

void TCY_TradeFNpcMenu::Open(int32_t PartnerId) {
  const int32_t slot = HumManage ? HumManage->FindHumanSlot(PartnerId) : 0;
  // A partner who is not among the known player slots leaves the window closed and PartnerSlot
  // unchanged.
  if (slot < 1 || slot > THumManage::kPlayers) return;
  PartnerSlot = slot;
  // ResetWindow does not touch the partner's name, so it may be set before Show.
  PartnerNameEdit->SetText(trade_common::PlayerName(PartnerId));
  Show();
}

void TCY_TradeFNpcMenu::Show() {
  TSe_Form::Show();
  // Each Show starts a new trade: the chosen general, both offers and the partner's data are
  // dropped.
  ResetWindow();
}

void TCY_TradeFNpcMenu::Hide() {
  TSe_Form::Hide();
  // SubmitOffer sets this to the offered general; ResetWindow leaves it alone, so it is cleared on
  // hiding.
  ConfirmedGeneral = 0;
}

void TCY_TradeFNpcMenu::SetTradeButton(bool Lit) {
  TradeButton->SetupPicture(Lit ? "btn_Trade" : "btn_Trade_gray", 378, 505, 72, 25, false);
}

void TCY_TradeFNpcMenu::ResetWindow() {
  // Only the partner's icons are emptied here. The own ones follow at the next Paint, where
  // OwnGeneralNo 0 makes the refresh methods clear them.
  for (int i = kPartnerSkill + 1; i < 44; ++i) SkillIcons[size_t(i)]->ClearSlot();
  for (int i = kPartnerEquip + 1; i < 28; ++i) EquipIcons[size_t(i)]->Empty();
  OwnGeneralNo = 0;
  // Assigning new figures destroys the old ones, which had been handed to PartnerShow and OwnShow.
  // Both Set(nullptr) calls at the end must therefore stay in this method, before anything is
  // drawn.
  PartnerGeneral = std::make_unique<TFollowNpc>(-2);
  OwnFigure = std::make_unique<TFollowNpc>(-2);
  PartnerStars = PartnerGrade = PartnerBadges = PartnerSoulSlot = 0;
  ShowNumber(*PartnerMoneyEdit, 0);
  OwnNameEdit->SetText(Player ? Player->Name : std::string());
  OfferMoneyEdit->ReadOnly = false;
  OfferMoneyEdit->SetText("0");
  OfferMade = PartnerOffered = false;
  AgreeButton->Visible = TradeButton->Visible = true;
  TradePressed = TradeButton->Latched = false;
  SetTradeButton(false);
  PartnerSoulIcon->Visible = OwnSoulIcon->Visible = false;
  OwnShow->Set(nullptr, 0, 0, 0);
  PartnerShow->Set(nullptr, 0, 0, 0);
}

TFollowNpc* TCY_TradeFNpcMenu::OwnGeneral() const {
  // Number 0 means no general is chosen. A slot whose Id is not positive also gives null, so
  // callers need to test only the pointer.
  TFollowNpc* g = Player && OwnGeneralNo != 0 ? Player->General(OwnGeneralNo) : nullptr;
  return g && g->Id > 0 ? g : nullptr;
}

void TCY_TradeFNpcMenu::StepGeneral(int Delta) {
  // After the offer is sent the choice is fixed, so the general shown stays the one that was
  // offered.
  if (OfferMade || !Player) return;
  const int limit = Player->GeneralCarryLimit;
  // The choice runs in a ring through 0, which stands for no general. With a limit of 5, stepping
  // on from 5 gives 0 and stepping back from 0 gives 5. Empty slots are not skipped; they show an
  // empty half.
  int next = OwnGeneralNo + Delta;
  if (next > limit) next = 0;
  if (next < 0) next = limit;
  OwnGeneralNo = uint8_t(next);
  const TFollowNpc* g = OwnGeneral();
  // The figure is a separate object that takes over only the general's look. It is replaced before
  // Set receives the new pointer, or null for an empty slot.
  OwnFigure = std::make_unique<TFollowNpc>(-2);
  if (g) OwnFigure->AssignLook(*g);
  OwnSoulIcon->SetSlot(g ? fight_soul::SoulSlotCount(*g) : 0);
  OwnSoulIcon->Visible = g != nullptr;
  OwnShow->Set(g ? OwnFigure.get() : nullptr, g ? g->UpgradeStar : 0, g ? g->Talent : 0,
               g ? g->StrengthenLevel : 0);
}

void TCY_TradeFNpcMenu::NextGeneral() {
  StepGeneral(1);
}

void TCY_TradeFNpcMenu::PrevGeneral() {
  StepGeneral(-1);
}

void TCY_TradeFNpcMenu::ClampMoney() {
  const int64_t typed = trade_common::ReadAmount(OfferMoneyEdit->GetText());
  // With 500 carried, a typed 800 becomes 500.
  OfferMoneyEdit->SetText(std::to_string(std::min<int64_t>(typed, CarriedMoney())));
}

void TCY_TradeFNpcMenu::SubmitOffer() {
  // An offer without a general, money alone or nothing at all, skips these checks.
  if (OwnGeneralNo != 0 && Player) {
    const TFollowNpc* g = Player->General(OwnGeneralNo);
    using C = tg::TCheck;
    // If one of the listed checks refuses the general, the method returns before anything is
    // stored or sent, and the player can still choose another.
    if (g && g->Id > 0 &&
        tg::Refused(*g, OwnGeneralNo,
                    {C::Quest, C::Retired, C::Souls, C::Equipment, C::Bound, C::Fallen, C::TradeDate}))
      return;
  }
  if (OfferMoneyEdit->GetText().empty()) OfferMoneyEdit->SetText("0");
  const int64_t amount = trade_common::ReadAmount(OfferMoneyEdit->GetText());
  // Checked again here because ClampMoney runs only on typing, and the carried money may have
  // fallen since.
  if (amount > CarriedMoney()) return tk::Notice("身上金錢不足夠");
  ConfirmedGeneral = OwnGeneralNo;
  if (FConnect) {
    // SedMsg gets only the message codes, so amount and general must be in State before the call.
    FConnect->State.Trade.OfferMoney = int32_t(amount);
    FConnect->State.Trade.OfferGeneral = OwnGeneralNo;
    FConnect->SedMsg(25, 11);
  }
  // From here the own half is frozen: StepGeneral refuses, the money box is read-only and the
  // agree button is gone. ResetWindow undoes all of this.
  OfferMade = true;
  AgreeButton->Visible = false;
  OfferMoneyEdit->ReadOnly = true;
  if (PartnerOffered) SetTradeButton(true);
}

void TCY_TradeFNpcMenu::SendDecision(uint8_t Value) {
  // 1 agrees to the trade and 2 cancels it. The value is kept even without a connection.
  Decision = Value;
  if (!FConnect) return;
  FConnect->State.Trade.Answer = Value;
  FConnect->SedMsg(25, 12);
}

void TCY_TradeFNpcMenu::ConfirmTrade() {
  // The grey button differs only in its picture and still takes clicks, so the two offers have to
  // be tested here.
  if (!OfferMade || !PartnerOffered) return;
  TradePressed = TradeButton->Latched = true;
  if (ts::Ask(ts::TradeHooks.TableGameActive, false)) return tk::Notice("目前禁止此功能");
  SendDecision(1);
}

void TCY_TradeFNpcMenu::CancelTrade() {
  // This only sends the answer; the window stays open until Hide is called.
  SendDecision(2);
}

void TCY_TradeFNpcMenu::ReadPartnerGeneral(std::string_view Payload) {
  tg::rTradeGeneral r;
  // An offer may come before the window was ever opened.
  if (!PartnerGeneral) PartnerGeneral = std::make_unique<TFollowNpc>(-2);
  TFollowNpc& g = *PartnerGeneral;
  // A payload that can't be read returns before the icons, the money and PartnerOffered change, so
  // it never counts as an offer.
  if (!tg::ReadTradeGeneral(Payload, 4, g, r, "25/12")) return;
  PartnerStars = r.Stars;
  PartnerGrade = r.Grade;
  PartnerBadges = r.Badges;
  PartnerSoulSlot = r.SoulSlot;
  // Skills fill places 1..4 of the partner's block, icons 37..40; the innate skills below take
  // places 5..7, icons 41..43.
  for (size_t k = 0; k < 4; ++k)
    tg::ShowSkill(*SkillIcons[kPartnerSkill + 1 + k], r.Skills[k], r.SkillLevels[k]);
  // A clear innate flag leaves its icon as it was.
  for (int k = 1; k <= 3; ++k)
    if (r.Innate[size_t(k - 1)] != 0)
      tg::ShowSkill(*SkillIcons[size_t(kPartnerSkill + 4 + k)], tg::InnateSkill(g.NpcNo, k), 0);
  // Empty equipment records are passed over too, so clearing old icons is left to ResetWindow.
  for (size_t p = 1; p <= 13; ++p)
    if (item_stack::ItemIdOf(r.Equipment[p]) != 0)
      tg::ShowEquip(*EquipIcons[kPartnerEquip + p], r.Equipment[p]);
  ShowNumber(*PartnerMoneyEdit, r.Money);
  PartnerOffered = true;
  // The partner's offer came second, so the button lights here; in the other order SubmitOffer
  // lights it.
  if (OfferMade) SetTradeButton(true);
  PartnerSoulIcon->SetSlot(PartnerSoulSlot);
  // NpcNo 0 is an offer without a general: the money is shown, but no soul icon and no figure.
  PartnerSoulIcon->Visible = g.NpcNo >= 1;
  PartnerShow->Set(g.NpcNo != 0 ? &g : nullptr, r.Stars, r.Grade, r.Badges);
}

void TCY_TradeFNpcMenu::RefreshOwnSkills() {
  const TFollowNpc* g = OwnGeneral();
  for (int k = 1; k <= 4; ++k) {
    TSM_TradSkilBtn& icon = *SkillIcons[size_t(kOwnSkill + k)];
    if (g)
      tg::ShowSkill(icon, uint16_t(g->GeneralSkills[size_t(k)].Id), g->GeneralSkills[size_t(k)].Level);
    else
      icon.ClearSlot();
  }
  for (int k = 1; k <= 3; ++k) {
    TSM_TradSkilBtn& icon = *SkillIcons[size_t(kOwnSkill + 4 + k)];
    // Unlike on the partner's side, a clear flag is passed on as skill 0 and does not leave the
    // icon as it was.
    const uint16_t skill = g && g->SkillSlotFlags[size_t(k)] ? tg::InnateSkill(g->NpcNo, k) : 0;
    tg::ShowSkill(icon, skill, 0);
  }
}

void TCY_TradeFNpcMenu::RefreshOwnEquipment() {
  const TFollowNpc* g = OwnGeneral();
  for (int p = 1; p <= 13; ++p) {
    TCY_EquipImage& icon = *EquipIcons[size_t(kOwnEquip + p)];
    if (!g) {
      icon.Empty();
      continue;
    }
    // This runs at every Paint, so an icon is set again only when its item number differs or it is
    // empty.
    if (icon.ItemId() != g->Equip[size_t(p)].ItemId() || icon.Count == 0)
      tg::ShowEquip(icon, g->Equip[size_t(p)].Record);
  }
}

void TCY_TradeFNpcMenu::RefreshBindIcon() {
  const TFollowNpc* g = OwnGeneral();
  // The bind text is built only while the bound flag is set; otherwise the icon is hidden and its
  // old hint stays unused.
  BindIcon->Visible = g && (g->BindState & TFollowNpc::kBound);
  if (!BindIcon->Visible) return;
  std::string hint;
  g->BindStateText(hint);
  BindIcon->SetHintText(hint);
}

void TCY_TradeFNpcMenu::DrawSide(const TFollowNpc& g, int32_t Shift, int32_t Loyalty) {
  const TPoint at = GetAbsolutePos();
  // All coordinates below are those of the own half; Shift is 0 there and kPartnerShift for the
  // partner.
  const int32_t x = at.X + Shift;
  // The table's name is preferred, and the general's own stored name is used when the table has no
  // record.
  const std::string name = FNpc && FNpc->RecordIndex(g.NpcNo) ? FNpc->GetName(g.NpcNo) : g.Name;
  DrawFont->TextOut16(x + 316, at.Y + 356, name, kNameColour, kNameOutline, 2, false);
  // The partner's half needs a one-pixel correction in several places, so Shift is also tested
  // against 0 to tell the halves apart.
  const int32_t lift = Shift == 0 ? 0 : 1;
  DrawFont->TextOut12(x + 315, at.Y + 379 + lift, rtl::Format("%d/%d", g.HP, g.MaxHP), kStatColour,
                      kGreyOutline, 2, false);
  DrawFont->TextOut12(x + 315, at.Y + 401 + lift, rtl::Format("%d/%d", g.SP, g.MaxSP), kStatColour,
                      kGreyOutline, 2, false);
  DrawFont->TextOut12(x + 315, at.Y + 423 + lift,
                      rtl::Format("%d/%d", int32_t{g.Vitality}, int32_t{g.MaxVitality}), kStatColour,
                      kGreyOutline, 2, false);
  const TEffectTable& bonus = g.BonusBlock();
  for (size_t row = 0; row < kAttrRows.size(); ++row) {
    const size_t attr = kAttrRows[row];
    // The shown value is the base plus its bonus, kept from entry 27 on in the same order as
    // SixAttrs. Row 0 reads attribute 1 and bonus 28 at y 372; row 5 reads attribute 2 and bonus
    // 29 at y 477.
    const int32_t value = g.SixAttrs[attr] + bonus[27 + attr];
    DrawFont->TextOut12(x + 503 + (Shift == 0 ? 0 : 1), at.Y + 372 + 21 * int32_t(row),
                        rtl::Format("%3d", value), kAttrColour, kGreyOutline, 2, false);
  }
  DrawFont->TextOut12(x + 324 - (Shift == 0 ? 0 : 1), at.Y + 445, rtl::Format("%3d", Loyalty), kAttrColour,
                      kGreyOutline, 2, false);
  DrawFont->TextOut12(x + 485 - (Shift == 0 ? 0 : 1), at.Y + 353, rtl::Format("%3d", int32_t{g.Level}),
                      kAttrColour, kGreyOutline, 2, false);
}

// The attribute panels of both halves and the three money boxes, cut from the item trade window.
void TCY_TradeFNpcMenu::DrawPanels() {
  if (!Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  const int32_t attr = Se_CachePicDB->FindPicture("icon_TradeFNpcAttr");
  if (attr >= 0)
    for (const int32_t x : {199, 459}) Se_CachePicDB->Draw(attr, at.X + x, at.Y + 367);
  // One 150 by 25 piece of this picture serves all three money boxes. A negative index means the
  // picture was not found, and that part is left out.
  const int32_t boxes = Se_CachePicDB->FindPicture("Form_TradeItem");
  if (boxes >= 0)
    for (const auto& [x, y] : {std::pair{28, 466}, std::pair{288, 466}, std::pair{28, 506}})
      Se_CachePicDB->DrawPart(boxes, at.X + x, at.Y + y, TRect{28, 305, 178, 330});
}

void TCY_TradeFNpcMenu::Paint() {
  // The own icons are brought up to date before the base class paints. The panels come after it
  // and before the texts, which they would otherwise cover.
  RefreshOwnSkills();
  RefreshOwnEquipment();
  RefreshBindIcon();
  TSe_Form::Paint();
  DrawPanels();
  if (!DrawFont) return;
  if (const TFollowNpc* own = OwnGeneral()) DrawSide(*own, 0, own->Loyalty);
  // PartnerGeneral is null until the first reset or offer, and NpcNo 0 means no general has been
  // offered.
  if (PartnerGeneral && PartnerGeneral->NpcNo != 0)
    DrawSide(*PartnerGeneral, kPartnerShift, PartnerGeneral->Loyalty);
  OwnShow->Draw();
  PartnerShow->Draw();
}

void TCY_TradeFNpcMenu::Render(TSe_HInputDevice& Input) {
  // Carried money can change while the window is open, so its box is rewritten at each Render.
  if (Visible) ShowNumber(*CarriedMoneyEdit, CarriedMoney());
  TSe_Form::Render(Input);
  // Visible is tested again because the base call handles input and may have hidden the window.
  // The hints come last so that they lie above the form.
  if (!Visible) return;
  PartnerShow->ShowGradeHint(Input);
  OwnShow->ShowGradeHint(Input);
}
