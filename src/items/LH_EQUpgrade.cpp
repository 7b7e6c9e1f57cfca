/*
 * Lets the player lay equipment, a material and a charm from the bag into three work icons and
 * upgrade the equipment through message 47. PickFromBag fills the icons with LoadEquipment and
 * PutMaterial; Apply chooses strengthening, fusion or spiritualising by the material, and each
 * checks its rules, takes a snapshot and sends. RevResult writes the answer into the carried item
 * and then reloads the icon from it. EquipSource, MaterialSource and CharmSource hold the bag
 * slots behind the icons, with 0 for none, and SyncBagGrid brings them into line with the bag on
 * each paint.
 */
#include "items/LH_EQUpgrade.h"

#include <algorithm>
#include <cstring>

#include "characters/Player.h"
#include "items/ItemButton.h"
#include "items/ItemSeams.h"
#include "items/ItemTalk.h"
#include "items/LH_ShowMsgPanel.h"
#include "items/LH_SpecialIntension.h"
#include "items/Thing.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "items/UpgradeRules.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "widgets/CL_StarLight.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_HInputDevice.h"

namespace tk = item_talk;
namespace ur = upgrade_rules;

namespace {

// Byte offsets into an item record. The sockets are three two-byte values, at 20, 22 and 24.
constexpr size_t kStrength = 12;
constexpr size_t kSockets = 20;

TThing* CarriedAt(int Slot) {
  return ThingManage ? ThingManage->Carried(Slot) : nullptr;
}

// A missing thing, item id 0 and a count of 0 all mean an empty slot, so callers may pass the
// result of CarriedAt unchecked.
bool Holds(const TThing* T) {
  return T && T->ItemId() != 0 && T->Count() != 0;
}

// Returns a copy of the icon's raw bytes; it keeps the old values when the icon is changed
// afterwards.
rThingData FieldsOf(const TLH_ItemImage& Icon) {
  rThingData d;
  std::memcpy(&d, Icon.Record, sizeof d);
  return d;
}

bool InFight() {
  return item_seams::Fact(item_seams::TUseFact::FightState) != 0;
}

TLH_ItemImage* WorkIcon(TSe_GrBasic* Parent, int32_t X, int32_t Y, const char* Hint) {
  auto* icon = new TLH_ItemImage(Parent);
  icon->SetupPicture("", X, Y, 34, 34, true, 0, 0, 32, 32);
  icon->Draggable = false;
  icon->SetHintText(tk::B5Text(Hint));
  return icon;
}

// The payload's bytes from position At, or nothing when it is shorter.
struct TAnswer {
  std::string_view P;
  // The readers below do not check bounds, so call this first with the full length needed: Has(3)
  // covers offsets 0 to 2.
  bool Has(size_t Bytes) const { return P.size() >= Bytes; }
  uint8_t U8(size_t At) const { return uint8_t(P[At]); }
  uint16_t U16(size_t At) const { return uint16_t(U8(At) | U8(At + 1) << 8); }
  // The halves are joined low word first as unsigned values, so four bytes of 0xFF come out as -1
  // without shifting into a sign bit.
  int32_t I32(size_t At) const { return int32_t(uint32_t(U16(At)) | uint32_t(U16(At + 2)) << 16); }
};

void Dropped(const char* What, size_t Size) {
  Memo1.Add(std::string("47/") + What + ": payload of " + std::to_string(Size) + " bytes, dropped");
}

}  // namespace

TLH_EQUpgrade::TLH_EQUpgrade() {
  Name = "form_EqUpgrade";
  SetupPicture("form_module", 0, 0, kWidth, kHeight, true, 0, 0, 242, 242);
  SetMargins(55, 55, 55, 55);
  Sparkles = new TCL_StarLight(this);
  Sparkles->SetPosition(kWidth / 2 - 85, 89);
  Sparkles->SetSize(170, 20);
  MaterialIcon = WorkIcon(this, 80, 275, "強化裝備道具或鑲嵌物品\r可藉由任務獎勵, 商城福袋或各類福袋中取得");
  EquipIcon = WorkIcon(this, 151, 275, "放置要強化的裝備");
  CharmIcon = WorkIcon(this, 220, 275, "放置提高成功機率道具\r可藉由任務獎勵, 商城福袋或各類福袋中取得");
  for (int n = 1; n <= kCarried; ++n) {
    auto* icon = new TLH_ItemImage(this);
    // Five icons to a row, 36 pixels apart: slot 7 lands in the second column of the second row,
    // at 114, 367.
    icon->SetupPicture("", 78 + ((n - 1) % 5) * 36, 331 + ((n - 1) / 5) * 36, 32, 32, false);
    icon->Draggable = false;
    icon->SetSlotKind(1, 255);
    // The tag is the bag slot, which the click handlers receive as their argument.
    icon->Tag = n;
    icon->OnLeftUpTag = [this](int32_t slot) { PickFromBag(slot); };
    icon->OnRightUpTag = [this](int32_t slot) { ReleaseFromBag(slot); };
    Grid[size_t(n)] = icon;
  }
  OkButton = ItemButton(this, "btn_OK", 51, 517, 72, 25);
  OkButton->OnLeftUp = [this] { Apply(); };
  SpecialButton = ItemButton(this, "btn_SpecialIntension", 130, 517, 72, 25);
  SpecialButton->OnLeftUp = [this] { ToggleSpecial(); };
  ResetButton = ItemButton(this, "btn_Reset_Red", 208, 517, 72, 25);
  ResetButton->OnLeftUp = [this] { Reset(); };
  BottomCloseButton = ItemButton(this, "btn_Close", 130, 552, 72, 25);
  BottomCloseButton->OnLeftUp = [this] { Hide(); };
  ResultPanel = new TLH_ShowMsgPanel(this, kWidth / 2 - 101, kHeight / 2 - 44);
  SpecialPanel = new TLH_SpecialIntension(this);
  Visible = false;
}

TLH_EQUpgrade::~TLH_EQUpgrade() = default;

bool TLH_EQUpgrade::SpecialRunning() const {
  return SpecialPanel->Running();
}

void TLH_EQUpgrade::Show() {
  if (InFight()) return tk::Box("戰鬥中，無法使用。", 1500);
  TLH_Form::Show();
  Reset();
  ResultPanel->Hide();
  SpecialPanel->Hide();
  // Reset clears these flags only when equipment was loaded, so they are cleared here for the
  // other case too.
  ConfirmedRisk = SecondFlag = false;
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(this);
}

void TLH_EQUpgrade::Hide() {
  // Loading slot 0 takes the lock mark off the carried equipment; left set, it would keep the item
  // grey in the grid and refused by PickFromBag.
  LoadEquipment(0, true);
  PutMaterial(0, 1);
  PutMaterial(0, 2);
  ResultPanel->Hide();
  TLH_Form::Hide();
}

void TLH_EQUpgrade::Reset() {
  if (EquipSource != 0) LoadEquipment(0, true);
  if (MaterialIcon->ItemId() != 0) PutMaterial(0, 1);
  if (CharmIcon->ItemId() != 0) PutMaterial(0, 2);
  SpecialPanel->Hide();
}

// A new item sets both levels at once. For a change to the same item only the target moves, and
// DisplayedLevel keeps its old value.
void TLH_EQUpgrade::SetSparkles(uint8_t Count, bool NewItem) {
  Sparkles->TargetLevel = Count;
  if (NewItem) Sparkles->DisplayedLevel = Count;
}

void TLH_EQUpgrade::PickFromBag(int Slot) {
  if (SpecialRunning()) return;
  const TThing* t = CarriedAt(Slot);
  // The Known test comes before the direct uses of FItem below. A locked item is skipped, which
  // includes the equipment already loaded.
  if (!Holds(t) || !ur::Known(t->ItemId()) || t->LockMark) return;
  const uint16_t id = t->ItemId();
  if (ur::IsBodyPosition(FItem->EquipSlot(id))) {
    if (ur::NeverTakesPart(id) || FItem->UseType(id) == 49 || Slot == EquipSource) return;
    LoadEquipment(Slot, true);
    ResultPanel->Hide();
    // Consent to losing an item was given for the previous equipment and must not carry over to
    // this one.
    ConfirmedRisk = SecondFlag = false;
    SpecialPanel->ExtraFlag = false;
    return;
  }
  // 1 stands for the material icon, another non-zero value for the charm icon, and 0 for an item
  // that fits neither.
  const int which = ur::MaterialPlace(id);
  if (which == 0 || Slot == (which == 1 ? MaterialSource : CharmSource)) return;
  PutMaterial(Slot, which);
}

void TLH_EQUpgrade::ReleaseFromBag(int Slot) {
  // EquipSource is 0 when nothing is loaded, so slot 0 has to be ruled out separately.
  if (Slot == EquipSource && Slot != 0 && !SpecialRunning()) LoadEquipment(0, true);
}

bool TLH_EQUpgrade::PlaceFromBag(int Slot) {
  const TThing* t = CarriedAt(Slot);
  if (!Holds(t) || !ur::Known(t->ItemId())) return false;
  const int which = ur::MaterialPlace(t->ItemId());
  if (which == 0) return false;
  // Show resets the work icons, so the material has to go in after it.
  Show();
  PutMaterial(Slot, which);
  return true;
}

// Moves the lock mark to the new slot and rebuilds the icon, name and sparkles from the carried
// record. Clearing relies on slot 0 holding no item. The old mark is removed first, so reloading
// the same slot ends with it locked again.
void TLH_EQUpgrade::LoadEquipment(int Slot, bool ResetFree) {
  if (TThing* previous = CarriedAt(EquipSource)) previous->LockMark = 0;
  TThing* t = CarriedAt(Slot);
  if (!Holds(t)) {
    EquipIcon->ClearItem();
    EquipSource = 0;
    SpecialPanel->Hide();
    ResultPanel->Hide();
    ConfirmedRisk = SecondFlag = false;
    FreeAttempts = 0;
    ItemName.clear();
    SetSparkles(0, true);
    return;
  }
  // Compared before the icon and EquipSource are overwritten; afterwards the two would match for
  // any item.
  const bool newItem = EquipSource != Slot || EquipIcon->ItemId() != t->ItemId();
  uint8_t record[49];
  std::memcpy(record, t->Record.data(), sizeof record);
  EquipIcon->SetItemRecord(record);
  const rThingData d = FieldsOf(*EquipIcon);
  SetSparkles(d.Strength, newItem);
  EquipSource = Slot;
  t->LockMark = 1;
  ItemName = ur::NameWithSex(d.ThingId);
  NameColour = ur::GradeColour(d.Grade, NameColour);
  // Strength 0 gives three tries without the risk question, 1 gives two, 2 gives one, and 3 or
  // more none. With ResetFree false the count that Strengthen has already lowered is kept.
  if (ResetFree) FreeAttempts = d.Strength < 3 ? 3 - d.Strength : 0;
}

void TLH_EQUpgrade::PutMaterial(int Slot, int Which) {
  TLH_ItemImage* icon = Which == 1 ? MaterialIcon : CharmIcon;
  // A reference, so the assignments below reach MaterialSource or CharmSource itself.
  int& source = Which == 1 ? MaterialSource : CharmSource;
  const rThingData held = FieldsOf(*icon);
  if (Slot != 0 && held.ThingId != 0 && !Holds(CarriedAt(Slot)) && ThingManage) {
    // The stack was used up: the next stack of the same item and binding takes its place.
    if (const int next = ThingManage->FindItemSlotBound(held.ThingId, held.BindKind, false, 0); next != 0)
      Slot = next;
  }
  const TThing* t = CarriedAt(Slot);
  if (Slot == 0 || !Holds(t)) {
    icon->ClearItem();
    icon->Count = 0;
    source = 0;
    return;
  }
  const uint8_t bind = t->Record[thing_data::kBindKind];
  // The icon gets a bare record with the id low byte first, a count of 1 and the binding. The
  // binding must be kept, because the search for the next stack reads it back from the icon.
  uint8_t record[49] = {};
  record[0] = uint8_t(t->ItemId());
  record[1] = uint8_t(t->ItemId() >> 8);
  record[2] = 1;
  record[thing_data::kBindKind] = bind;
  icon->SetItemRecord(record);
  // The number on the icon is counted by item and binding, not taken from the record, where it is
  // always 1.
  icon->Count = ThingManage ? ThingManage->CountItemBound(t->ItemId(), bind) : t->Count();
  source = Slot;
}

void TLH_EQUpgrade::Apply() {
  // While the special panel is open, upgrades go through StartSpecial instead.
  if (SpecialPanel->Visible) return;
  if (MaterialIcon->ItemId() == 0) return tk::Notice("請選擇材料放入！");
  if (EquipIcon->ItemId() == 0) return tk::Notice("請選擇裝備放入！");
  const rThingData eq = FieldsOf(*EquipIcon);
  if (eq.Durability == 0) return tk::Notice("裝備耐久不足");
  const uint16_t material = MaterialIcon->ItemId();
  if (!ur::Known(material) || FItem->ItemClass(material) != ur::kMaterialClass) return;
  switch (FItem->ItemSubClass(material)) {
    case ur::kStone:
    case ur::kLimitedStone:
      if (ur::UseValue(eq.ThingId) == 0) return tk::Notice("此裝備不能進行強化！");
      // A limited stone works only below its own value: one with value 5 is accepted at strengths
      // 0 to 4.
      if (FItem->ItemSubClass(material) == ur::kLimitedStone && ur::UseValue(material) <= eq.Strength)
        return tk::Box("無法使用該物品進行強化", 1200);
      return Strengthen();
    case ur::kFusion:
      return Fuse();
    case ur::kSpiritStone:
      return Spiritualise();
    default:
      return;
  }
}

void TLH_EQUpgrade::Strengthen() {
  const rThingData eq = FieldsOf(*EquipIcon);
  if (eq.Strength >= 10) return tk::Notice("已至最強，無法再進行強化！");
  const bool limited = FItem && FItem->ItemSubClass(MaterialIcon->ItemId()) == ur::kLimitedStone;
  const int protection = CharmIcon->ItemId() != 0 ? ur::Protection(CharmIcon->ItemId()) : 0;
  // The question appears only for an ordinary stone with protection under 100, no free tries left
  // and no consent yet. Agreeing sets ConfirmedRisk and enters the method again, so the icons are
  // read and checked afresh.
  if (!limited && protection < 100 && FreeAttempts == 0 && !ConfirmedRisk) {
    tk::Confirm(
        tk::B5Text("您的防爆符已經用盡,強化失敗時裝備將會消失,是否確定要強化?"),
        [this] {
          ConfirmedRisk = true;
          Strengthen();
        },
        [] {});
    return;
  }
  // Consent is withdrawn once the attempt is covered, so Send passes false and a later uncovered
  // attempt asks again.
  if (ConfirmedRisk && (protection >= 100 || limited)) ConfirmedRisk = false;
  if (FreeAttempts > 0) --FreeAttempts;
  // The snapshot must precede the send, as the answer changes the equipment that the icon shows.
  ResultPanel->TakeSnapshot(*EquipIcon);
  Send(1);
}

void TLH_EQUpgrade::SendFuse() {
  ResultPanel->TakeSnapshot(*EquipIcon);
  Send(3);
}

void TLH_EQUpgrade::Fuse() {
  const uint16_t material = MaterialIcon->ItemId();
  const rThingData eq = FieldsOf(*EquipIcon);
  if (!ur::Known(eq.ThingId) || !ur::Known(material)) return;
  // The sockets are taken to be filled from the front, so the first n entries are the ones in use.
  const int n = ur::NonZeroSockets(eq);
  // A drill opens a further socket and needs no free one; the other materials need at least one
  // opened socket.
  if (ur::IsDrill(material)) {
    if (n >= 3) return tk::Notice("該裝備附加格數已滿3格！");
    return SendFuse();
  }
  if (n == 0) return tk::Notice("該裝備上無任何附加格數！");
  if (!ur::FitsPosition(material, FItem->EquipSlot(eq.ThingId)))
    return tk::Notice("該融合材料無法融合至此裝備上！");
  if (ur::IsRefiningOrb(material)) {
    // Looks through the sockets in use, because a second refining orb is not allowed on the same
    // item.
    for (int i = n; i >= 1; --i)
      if (ur::IsRefiningOrb(eq.Sockets[i - 1])) return tk::Notice("每個裝備只能融入一個煉化寶珠");
  }
  // The value 1 marks an opened socket with nothing in it. Sockets of 300, 1, 0 give n = 2 and are
  // sent at once; 300, 301, 0 has no free socket, so the player is asked before an old material is
  // overwritten.
  for (int i = n; i >= 1; --i)
    if (eq.Sockets[i - 1] == 1) return SendFuse();
  tk::Confirm(tk::B5Text("目前格數皆有融合材料，新增融合材料將會隨機附蓋舊有融合材料！\r確定要融合?"),
              [this] { SendFuse(); }, [] {});
}

void TLH_EQUpgrade::SendSpiritualise() {
  ResultPanel->TakeSnapshot(*EquipIcon);
  Send(4);
}

void TLH_EQUpgrade::Spiritualise() {
  const uint16_t material = MaterialIcon->ItemId();
  const rThingData eq = FieldsOf(*EquipIcon);
  if (!ur::Known(material)) return;
  if (!ur::Known(eq.ThingId) || FItem->EquipSlot(eq.ThingId) != 6) return tk::Notice("此物品不可靈化！");
  // An unmarked weapon goes straight to the send. A different element asks before replacing the
  // old one, and the same element is refused once the level cap is above 9.
  if (eq.SpiritMark != 0) {
    if (eq.SpiritMark != ur::SpiritElement(material)) {
      tk::Confirm(tk::B5Text("此武器已有附加屬性，確定要覆蓋原有屬性嗎？"), [this] { SendSpiritualise(); },
                  [] {});
      return;
    }
    if (eq.SpiritLevelCap > 9) return tk::Notice("已是最大靈性等級，無法再進行修復！");
  }
  SendSpiritualise();
}

// Used for 47/1, 47/3 and 47/4. The slots and flags go into the connection state before SedMsg; a
// slot of 0 means that the icon is empty.
void TLH_EQUpgrade::Send(uint8_t Sub) {
  if (!FConnect) return;
  TItemStage& s = FConnect->State.Item;
  s.UpgradeSlot = uint8_t(EquipSource);
  s.Material1 = uint8_t(MaterialSource);
  s.Material2 = uint8_t(CharmSource);
  s.Option1 = ConfirmedRisk;
  s.Option2 = SecondFlag;
  FConnect->SedMsg(47, Sub);
}

// Sends the panel's own options and no material slots, since ToggleSpecial has emptied both icons.
void TLH_EQUpgrade::SendSpecial() {
  if (!FConnect) return;
  TItemStage& s = FConnect->State.Item;
  s.UpgradeSlot = uint8_t(EquipSource);
  s.SpecialOption = SpecialPanel->Option;
  s.SpecialSwitch = SpecialPanel->ExtraFlag;
  FConnect->SedMsg(47, 2);
}

void TLH_EQUpgrade::SendStop() {
  if (FConnect) FConnect->SedMsg(47, 7);
}

void TLH_EQUpgrade::ApplySpecialSwitch(bool On) {
  // With the middle button hidden, the outer two move closer together.
  OkButton->SetPosition(On ? 51 : 71, 517);
  ResetButton->SetPosition(On ? 208 : 188, 517);
  SpecialButton->Visible = On;
  if (!On && SpecialPanel->Visible) SpecialPanel->Hide();
}

void TLH_EQUpgrade::ToggleSpecial() {
  if (SpecialPanel->Visible) return SpecialPanel->Hide();
  const rThingData eq = FieldsOf(*EquipIcon);
  if (eq.ThingId == 0) return tk::Notice("請選擇裝備放入！");
  if (eq.Durability == 0) return tk::Notice("裝備耐久不足");
  if (eq.Strength >= 10) return tk::Notice("已至最強，無法再進行強化！");
  if (ur::UseValue(eq.ThingId) == 0) return tk::Notice("此裝備不能進行強化！");
  PutMaterial(0, 1);
  PutMaterial(0, 2);
  SpecialPanel->Show();
  ConfirmedRisk = SecondFlag = false;
  // The panel opens to the right of the window, so the window moves left when both would not fit
  // on the screen.
  if (X + Width + SpecialPanel->Width > ScreenWidth) X = ScreenWidth - Width - SpecialPanel->Width;
  // Above the result panel, which shows beside the window after every answer of the run.
  SpecialPanel->SetPosition(Width, std::max(0, ResultPanel->Y - SpecialPanel->Height - 4));
  SpecialPanel->TargetField->SetText(std::to_string(eq.Strength + 1));
  SpecialPanel->CountField->SetText("1");
}

void TLH_EQUpgrade::StartSpecial() {
  if (SpecialRunning()) return;
  const uint8_t strength = FieldsOf(*EquipIcon).Strength;
  int32_t target = TLH_SpecialIntension::FieldNumber(*SpecialPanel->TargetField);
  // A target that is not above the present strength is raised by one step: strength 4 with 3 typed
  // in gives 5. At strength 10 this would give 11, which the next line refuses.
  if (target <= strength) target = strength + 1;
  if (target > 10 || strength >= 10) return;
  ResultPanel->TakeSnapshot(*EquipIcon);
  SpecialPanel->Current = strength;
  SpecialPanel->Target = uint8_t(target);
  // Writes the corrected target back, so the field shows what the run will aim for.
  SpecialPanel->TargetField->SetText(std::to_string(target));
  SpecialPanel->Begin();
}

// Overwrites part of a carried record in place. The offset and length are not checked here, so
// callers must keep them inside the record.
bool TLH_EQUpgrade::UpdateCarried(int Slot, uint8_t Offset, const std::string& Bytes) {
  TThing* t = CarriedAt(Slot);
  if (!Holds(t)) return false;
  std::memcpy(t->Record.data() + Offset, Bytes.data(), Bytes.size());
  return true;
}

void TLH_EQUpgrade::ChatResult(const std::string& Big5) {
  if (!Big5.empty()) tk::ChatLine(Big5, 10);
}

// Each branch checks the payload length before reading its fields. The carried record is changed
// before LoadEquipment, because the icon is rebuilt from it. The answer carries no bag slot and is
// applied to the equipment loaded at this moment.
void TLH_EQUpgrade::RevResult(std::string_view Payload) {
  const TAnswer a{Payload};
  if (!a.Has(1)) return;
  const uint8_t sub = a.U8(0);
  const int slot = EquipSource;
  std::string text;
  switch (sub) {
    case 1:
    case 2: {
      if (!a.Has(sub == 1 ? 3 : 7)) return Dropped(sub == 1 ? "1" : "2", Payload.size());
      const uint8_t result = a.U8(1), strength = a.U8(2);
      UpdateCarried(slot, kStrength, std::string(1, char(strength)));
      SetSparkles(strength, false);
      if (result == 1) text = tk::B5Text("強化成功");
      if (result == 2 || result == 3) text = tk::B5Text("強化失敗");
      if (sub == 1) {
        // False keeps the free tries as Strengthen left them instead of working them out again
        // from the new strength.
        LoadEquipment(slot, false);
        ResultPanel->ShowResult(TLH_ShowMsgPanel::Strengthened, *EquipIcon);
        break;
      }
      SpecialPanel->Answer(result, strength, a.U16(3), a.U16(5));
      LoadEquipment(slot, true);
      // Result 4 opens no result panel and also leaves the chat text empty.
      if (result != 4) ResultPanel->ShowResult(TLH_ShowMsgPanel::Strengthened, *EquipIcon);
      break;
    }
    case 3:
      if (!a.Has(2)) return Dropped("3", Payload.size());
      if (a.U8(1) == 1) {
        if (!a.Has(5)) return Dropped("3", Payload.size());
        const uint8_t socket = a.U8(2);
        // The socket number is used to compute a write offset, so only 1 to 3 may pass.
        if (socket < 1 || socket > 3) return Memo1.Add("47/3: socket " + std::to_string(socket) + " out of range, dropped");
        // Socket 3 writes the payload bytes 3 and 4 at 20 + 2 * 2 = 24.
        UpdateCarried(slot, uint8_t(kSockets + 2 * (socket - 1)), std::string(Payload.substr(3, 2)));
        text = tk::B5Text("融合成功");
        LoadEquipment(slot, true);
        ResultPanel->ShowResult(TLH_ShowMsgPanel::Fused, *EquipIcon, socket);
      } else if (a.U8(1) == 2) {
        if (!a.Has(6)) return Dropped("3", Payload.size());
        // A failed drilling returns four bytes, which are written from the maximum durability on.
        UpdateCarried(slot, thing_data::kDurabilityMax, std::string(Payload.substr(2, 4)));
        text = tk::B5Text("打洞失敗");
        LoadEquipment(slot, true);
        ResultPanel->ShowResult(TLH_ShowMsgPanel::DrillFailed, *EquipIcon);
      }
      break;
    case 4:
      if (!a.Has(8)) return Dropped("4", Payload.size());
      if (TThing* t = CarriedAt(slot); Holds(t)) {
        t->Record[thing_data::kSpiritMark] = a.U8(1);
        t->Record[thing_data::kSpiritLevel] = a.U8(2);
        t->Record[thing_data::kSpiritLevelCap] = a.U8(3);
        thing_data::PutLong(t->Record, thing_data::kSpiritExp, uint32_t(a.I32(4)));
      }
      text = tk::B5Text("靈化成功");
      LoadEquipment(slot, true);
      ResultPanel->ShowResult(TLH_ShowMsgPanel::Spiritualised, *EquipIcon);
      break;
    case 5:
      if (!a.Has(9)) return Dropped("5", Payload.size());
      if (Player) {
        // These are full balances that replace the old ones; the chat line below appears even
        // without a player.
        Player->OfficialSilver = a.I32(1);
        Player->WuzhuCoins = a.I32(5);
      }
      text = tk::FormatNumber("剩餘官銀:%d", a.I32(1));
      break;
    default:
      return;
  }
  ChatResult(text);
}

void TLH_EQUpgrade::RevWeaponLevel(std::string_view Payload) {
  // A level of 0 changes nothing; other levels go straight into the strength byte of the worn
  // weapon.
  if (Payload.size() < 2 || uint8_t(Payload[1]) == 0 || !Player) return;
  TEquip& weapon = Player->Equip[6];
  if (weapon.ItemId() != 0) weapon.Record[kStrength] = uint8_t(Payload[1]);
}

void TLH_EQUpgrade::SyncBagGrid() {
  for (int n = 1; n <= kCarried; ++n) {
    const TThing* t = CarriedAt(n);
    if (!t) continue;
    TLH_ItemImage& icon = *Grid[size_t(n)];
    uint8_t record[49];
    std::memcpy(record, t->Record.data(), sizeof record);
    // An emptied slot may still hold old bytes, so it is compared and shown as an all-zero record.
    if (!Holds(t)) std::memset(record, 0, sizeof record);
    if (ur::ShownFieldsDiffer(record, icon.Record)) {
      if (record[0] == 0 && record[1] == 0)
        icon.ClearItem();
      else
        icon.SetItemRecord(record);
      icon.Count = t->Count();
      // When the changed slot feeds a work icon, that icon is reloaded. Equipment that is gone
      // clears the icon, while a used-up material moves on to the next matching stack.
      if (n == EquipSource) LoadEquipment(n, true);
      if (n == MaterialSource) PutMaterial(n, 1);
      if (n == CharmSource) PutMaterial(n, 2);
    }
    Greyed[size_t(n)] = !Holds(t) || t->LockMark || !ur::TakesPart(t->ItemId());
    // Empty slots count as greyed but are not dimmed, as there is no item to draw darker.
    icon.Dim1 = Holds(t) && Greyed[size_t(n)];
  }
}

void TLH_EQUpgrade::Render(TSe_HInputDevice& Input) {
  // Keeps the window and its side panel on the screen during a drag. With a joint width of 500 on
  // a 1024 screen, an X of 520 becomes 524, where the panel meets the edge.
  if (Dragging && !Minimised && SpecialPanel->Visible && X + Width + SpecialPanel->Width > ScreenWidth - 5)
    X = ScreenWidth - Width - SpecialPanel->Width;
  TLH_Form::Render(Input);
}

void TLH_EQUpgrade::Paint() {
  // A fight that starts while the window is open closes it, which also releases the locked
  // equipment.
  if (InFight()) return Hide();
  // Runs before the base class paints, so the icons already match the bag.
  SyncBagGrid();
  if (!SpecialPanel->Visible) OkButton->Enabled = ResetButton->Enabled = SpecialButton->Enabled = true;
  TLH_Form::Paint();
  DrawDescription();
  DrawSourceFrames();
}
