/*
 * Lets the player give money and bag items to the army. Each paint of the visible window refreshes
 * the slots from the bag, a click marks a slot and recomputes the gains, and the money box sets
 * Money; Paint shows the stock plus these gains. CanDonate guards both opening and sending, by the
 * player's state and the army's caps. Donate packs the amount and the marked slots into one
 * request, and Hide wipes the selection. Resources are numbered 1 to 6, and money feeds resource
 * 1.
 */
#include "army/Se_DonateForm.h"

#include "army/ArmyWindowKit.h"
#include "army/CY_Organ.h"
#include "characters/Player.h"
#include "items/ItemTalk.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "trade/CY_TradeFNpcMenu.h"
#include "trade/CY_TradeMenu.h"
#include "widgets/NineSlice.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace tk = item_talk;

namespace {

constexpr int kRefusalMs = 2000, kCapacityMs = 1200;
constexpr uint32_t kInk = 9563124, kOutline = 1978176;
constexpr uint16_t kPrisonMap = 10701;
// Stays below the largest int32_t, 2,147,483,647, so an accepted amount fits into Money.
constexpr int64_t kTypedLimit = 2000000000;
constexpr char kGoldCap[] = "請建設金庫以增加上限";
constexpr char kStoreCap[] = "請建設倉庫以增加上限";

struct TBundle {
  uint16_t Id;
  // Index 0 belongs to resource 1, hence the r - 1 where it is read. Two of item 53005 give 400 of
  // resource 1, 1000 of resource 4 and 200 each of 5 and 6.
  std::array<int32_t, 6> Gain;
};
constexpr TBundle kBundles[] = {{53005, {200, 0, 0, 500, 100, 100}},      {53006, {300, 0, 0, 1800, 0, 0}},
                                {53007, {500, 0, 0, 1300, 1000, 1000}},  {53008, {400, 0, 1400, 800, 0, 0}},
                                {53009, {700, 0, 500, 1000, 1000, 1000}}, {53010, {700, 0, 1400, 1000, 800, 800}},
                                {53011, {1200, 2400, 200, 1000, 400, 400}}};

int64_t Have(int R) {
  return CY_OrganManage ? CY_OrganManage->Resources[size_t(R)] : 0;
}

int64_t Cap(int R) {
  return CY_OrganManage ? CY_OrganManage->ResourceCap(R) : 0;
}

// The typed amount; -1 when the text is no number.
int64_t Typed(const TSe_Editor& Editor) {
  const std::string& t = Editor.GetText();
  // Eighteen digits fit into an int64_t, so the loop below cannot overflow.
  if (t.empty() || t.size() > 18) return -1;
  int64_t n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

int64_t Purse() {
  return Player ? Player->Gold : 0;
}

// What one unit gives when donated: the resource kind and the amount, two bytes of the item record
// that no other field uses.
uint8_t DonateKind(uint16_t Id) {
  // FItem must be set here; Donatable and ToggleItem test it before calling.
  return FItem->Records.Byte(FItem->RecordIndex(Id), 27);
}
uint8_t DonateValue(uint16_t Id) {
  return FItem->Records.Byte(FItem->RecordIndex(Id), 28);
}

}  // namespace

TSe_DonateItem::TSe_DonateItem(TSe_GrBasic* Parent) : TCY_ItemImage(Parent) {}

void TSe_DonateItem::Paint() {
  if (Selected) {
    const TPoint at = GetAbsolutePos();
    // Drawn before the base class paints, so the mark lies beneath the item's picture.
    Veil(at.X, at.Y, Width, Height, 0, 255, 0, 80);
  }
  TCY_ItemImage::Paint();
}

const std::array<int32_t, 6>* TSe_DonateForm::BundleOf(uint16_t ItemId) {
  for (const TBundle& b : kBundles)
    if (b.Id == ItemId) return &b.Gain;
  return nullptr;
}

int TSe_DonateForm::ResourceOfKind(uint8_t Kind) {
  // Several kinds share a resource: kinds 2 and 10 both give 5. A result of 0 means the kind
  // cannot be donated, which also covers 0, 5 and everything from 12 up.
  static constexpr uint8_t kResource[12] = {0, 1, 5, 6, 3, 0, 1, 2, 3, 4, 5, 6};
  return Kind < 12 ? kResource[Kind] : 0;
}

TSe_DonateForm::TSe_DonateForm() {
  Name = "TSe_DonateForm";
  SetupPicture("form_Donate", 200, 200, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  CanMinimise = false;
  CloseCross = army_kit::Button(this, "btn_close_s", kWidth - 25, 5, 17, 17, [this] { Hide(); });
  for (int n = 1; n <= kSlots; ++n) {
    auto* icon = new TSe_DonateItem(this);
    icon->SetupPicture("", 279 + 36 * ((n - 1) % 5), 68 + 36 * ((n - 1) / 5), 36, 36, true, 0, 0, 32, 32);
    icon->Tag = n;
    icon->Draggable = false;
    icon->OnLeftUpTag = [this](int32_t slot) { ToggleItem(slot); };
    Icons[size_t(n)] = icon;
  }
  OkButton = army_kit::Button(this, "btn_ok_B", 137, 300, 72, 25, [this] { Donate(); });
  CancelButton = army_kit::Button(this, "Btn_cancel", 265, 300, 72, 25, [this] { Hide(); });
  MoneyEditor = new TSe_Editor(this);
  SetupNineSlice(*MoneyEditor, "Editor", 302, 265, 140, 26, 5);
  MoneyEditor->UpdateLayout();
  MoneyEditor->SetAlignment(2);
  MoneyEditor->SetInputFilter(1);
  MoneyEditor->SetMaxLength(10);
  MoneyEditor->SetTextColor(kInk);
  MoneyEditor->OutlineColor = kOutline;
  MoneyEditor->SetText("0");
  MoneyEditor->OnChange = [this] { MoneyChanged(); };
  MoneyEditor->OnEnter = [this] { MoneyChanged(); };
  Visible = false;
}

void TSe_DonateForm::Show() {
  if (CanDonate()) TSe_Form::Show();
}

// Clears the marks, the amount and the gains together, so the next opening starts from nothing and
// its capacity check has no leftovers to refuse.
void TSe_DonateForm::Hide() {
  TSe_Form::Hide();
  for (int n = 1; n <= kSlots; ++n) {
    Icons[size_t(n)]->Selected = 0;
    Icons[size_t(n)]->Empty();
  }
  MoneyEditor->SetText("0");
  Money = 0;
  ResourceGain.fill(0);
  CurrentContribution = 0;
  ItemContribution = 0;
}

void TSe_DonateForm::Toggle(int32_t Contribution) {
  // Set before Show so that the first paint has it; when the window was open, Hide resets it to 0
  // again.
  CurrentContribution = Contribution;
  if (Visible) return Hide();
  Show();
}

void TSe_DonateForm::SetTextColor(uint32_t Color) {
  TSe_Form::SetTextColor(Color);
  for (int n = 1; n <= kSlots; ++n)
    if (Icons[size_t(n)]) Icons[size_t(n)]->SetTextColor(Color);
}

std::string TSe_DonateForm::CapacityRefusal(int64_t Amount) const {
  // Skipped when nothing goes to resource 1, so a full treasury does not block other goods.
  // Filling up to the cap is allowed: with a cap of 1000 and 900 in stock, 100 passes and 101 is
  // refused.
  if ((Amount != 0 || ResourceGain[1] != 0) && Cap(1) < Amount + ResourceGain[1] + Have(1)) return kGoldCap;
  for (int r = 2; r <= 6; ++r)
    if (ResourceGain[size_t(r)] != 0 && Cap(r) < Have(r) + ResourceGain[size_t(r)]) return kStoreCap;
  return {};
}

bool TSe_DonateForm::CanDonate() {
  const bool busy = event_seams::Event.Flag && event_seams::Event.Flag(event_seams::EventFlag::Busy);
  // The first reason that applies is the one shown; capacity is looked at only when none does.
  const char* refusal = busy                                          ? "忙碌中無法捐贈"
                        : Player && Player->InFight                   ? "戰鬥中無法捐贈"
                        : Player && Player->ItemStallOpen             ? "擺攤中無法捐贈"
                        : Player && Player->MapNo == kPrisonMap       ? "關監中無法捐贈"
                        : CY_TradeMenu && CY_TradeMenu->Visible       ? "玩家交易中無法捐贈"
                        : CY_TradeFNpcMenu && CY_TradeFNpcMenu->Visible ? "玩家武將交易中無法捐贈"
                                                                        : nullptr;
  if (refusal) return tk::Box(refusal, kRefusalMs), false;
  const std::string capacity = CapacityRefusal(Money);
  if (capacity.empty()) return true;
  tk::Box(capacity.c_str(), kCapacityMs);
  return false;
}

// Bundles go whatever the slot's marks; other items need a kind, a class, a value and no stall offer.
bool TSe_DonateForm::Donatable(int Slot) const {
  if (!Player || !FItem || Slot < 1 || Slot > kSlots) return false;
  const TThing& t = Player->BagItems[size_t(Slot)];
  const uint16_t id = t.ItemId();
  if (id == 0 || t.Count() == 0) return false;
  const uint8_t cls = FItem->ItemClass(id);
  if (cls == kArmyGoods) return true;
  return ResourceOfKind(DonateKind(id)) != 0 && cls != 0 && DonateValue(id) != 0 && !t.StallMark;
}

void TSe_DonateForm::RefreshItems() {
  for (int n = 1; n <= kSlots; ++n) {
    TSe_DonateItem& icon = *Icons[size_t(n)];
    // A slot whose item left the bag or can no longer be given loses its mark here; the others
    // keep theirs across repaints.
    if (!Donatable(n)) {
      icon.Selected = 0;
      icon.Empty();
      continue;
    }
    const TThing& t = Player->BagItems[size_t(n)];
    uint8_t record[TSe_ItemImage::kRecordSize];
    std::copy(t.Record.begin(), t.Record.end(), record);
    icon.SetItem(record);
    icon.CarriedSlot = uint8_t(n);
  }
}

void TSe_DonateForm::ToggleItem(int Slot) {
  if (Slot < 1 || Slot > kSlots) return;
  TSe_DonateItem& icon = *Icons[size_t(Slot)];
  if (icon.ItemId() != 0) icon.Selected ^= 1;
  // The sums are rebuilt from all marked slots rather than adjusted by the clicked one, so they
  // cannot drift as marks come and go.
  ResourceGain.fill(0);
  ItemContribution = 0;
  for (int n = 1; n <= kSlots && FItem; ++n) {
    const TSe_DonateItem& i = *Icons[size_t(n)];
    if (!i.Selected || i.ItemId() == 0) continue;
    const uint16_t id = i.ItemId();
    const int32_t count = i.Count;
    if (FItem->ItemClass(id) == kArmyGoods) {
      if (const auto* bundle = BundleOf(id))
        for (int r = 1; r <= 6; ++r) ResourceGain[size_t(r)] += (*bundle)[size_t(r - 1)] * count;
      // Bundles raise the resources but add nothing to ItemContribution.
      continue;
    }
    const int32_t value = DonateValue(id) * count;
    if (const int r = ResourceOfKind(DonateKind(id))) ResourceGain[size_t(r)] += value;
    ItemContribution += value;
  }
  const std::string capacity = CapacityRefusal(Money);
  // Only a warning: the mark stays, and CanDonate refuses the donation if the gains still exceed a
  // cap.
  if (!capacity.empty()) tk::Box(capacity.c_str(), kCapacityMs);
}

void TSe_DonateForm::MoneyChanged() {
  const int64_t n = Typed(*MoneyEditor);
  // An empty or non-numeric text counts as 0 without a message. The refusals below leave Money at
  // its last accepted value.
  if (n < 0) {
    Money = 0;
    return;
  }
  if (n > Purse()) return tk::Box("金額超過", kCapacityMs);
  if (Cap(1) < n + ResourceGain[1] + Have(1)) return tk::Box(kGoldCap, kCapacityMs);
  if (n + Have(1) > kTypedLimit) return tk::Box("金額超過上限", kCapacityMs);
  Money = int32_t(n);
  // Writing the number back drops leading zeros: "007" becomes "7".
  MoneyEditor->SetText(std::to_string(n));
}

void TSe_DonateForm::Donate() {
  if (!CanDonate()) return;
  // An empty box gives -1, raised to 0 so that items can be donated without money.
  const int64_t amount = std::max<int64_t>(Typed(*MoneyEditor), 0);
  if (amount > Purse()) return tk::Box("金額超過", kCapacityMs);
  Request.clear();
  // The amount goes out as four bytes, lowest first, then one byte for each marked slot. 100,000
  // with slots 3 and 7 becomes A0 86 01 00 03 07.
  for (int i = 0; i < 4; ++i) Request += char((uint32_t(amount) >> (8 * i)) & 0xFF);
  for (int n = 1; n <= kSlots; ++n)
    if (Icons[size_t(n)]->Selected && Icons[size_t(n)]->ItemId() != 0) Request += char(n);
  if (FConnect) {
    // The request has to be stored before SedMsg, which receives only the message numbers.
    FConnect->State.Army.Donation = Request;
    FConnect->SedMsg(39, 15);
  }
  Request.clear();
  Hide();
}

void TSe_DonateForm::Paint() {
  if (Visible) RefreshItems();
  TSe_Form::Paint();
  const TPoint at = GetAbsolutePos();
  if (Se_CachePicDB) {
    TSe_CachePicDB& pics = *Se_CachePicDB;
    pics.Draw(pics.FindPicture("icon_ItemGrids"), at.X + 263, at.Y + 51);
    pics.DrawPart(pics.FindPicture("Icon_MoneyLabel"), at.X + 265, at.Y + 271, TRect{0, 0, 35, 18});
    pics.Draw(pics.FindPicture("icon_Resource"), at.X + 42, at.Y + 52);
    const int row = pics.FindPicture("panel17");
    for (int r = 1; r <= 6; ++r) {
      const int32_t y = at.Y + 79 + 29 * (r - 1);
      if (row >= 0) pics.Draw(row, at.X + 42, y);
      const int icon = pics.FindPicture("icon_Resource" + std::to_string(r));
      if (icon >= 0) pics.Draw(icon, at.X + 42, y + (32 - pics.PictureHeight(icon)) / 2);
    }
  }
  if (!DrawFont) return;
  for (int r = 1; r <= 6; ++r) {
    // Resource 1 combines the typed money with what the marked items add; the other rows come from
    // items alone.
    const int64_t gain = r == 1 ? int64_t{Money} + ResourceGain[1] : ResourceGain[size_t(r)];
    DrawFont->TextOut16(at.X + 100, at.Y + 88 + 29 * (r - 1), rtl::Format("%d+%d", Have(r), gain), kInk, kOutline,
                        2, false);
  }
  // One point for every ten of value, rounded down: 500 money and items worth 125 preview as 62.
  const int64_t preview = (int64_t{ItemContribution} + Money) / 10;
  DrawFont->TextOut16(at.X + 42, at.Y + 263,
                      tk::B5Text("貢獻度:") + rtl::Format("%d+%d", int64_t{CurrentContribution}, preview), kInk,
                      kOutline, 2, false);
}
