/*
 * Runs the refining tab as a state machine stepped mainly by painting. Put fills the inputs and
 * RefineClick starts the animation; when it ends, Draw calls SendRefine, and the server's answer
 * enters through Result. Draw then plays the result animation and the flight, after which State is
 * Finished and new gems may be put in. The inputs hold only an item number and a bind kind, so the
 * carried slots are looked up at the moment of sending. Update runs before each paint and keeps
 * the inputs in step with the carried items.
 */
#include "items/RefineTab.h"

#include <cmath>
#include <cstring>

#include "characters/Player.h"
#include "items/CC_AlchemySuccessive.h"
#include "items/ItemButton.h"
#include "items/ItemSeams.h"
#include "items/ItemTalk.h"
#include "items/ResultAnimation.h"
#include "items/SM_EquipForm.h"
#include "items/SM_HumanItem.h"
#include "items/Thing.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "items/UpgradeRules.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/FrameChange.h"
#include "runtime/MemoLines.h"
#include "tables/FItem.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/LH_TimeBar.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/WidgetHooks.h"

namespace tk = item_talk;
namespace ur = upgrade_rules;

namespace {

constexpr uint32_t kBoxMs = 2000;
constexpr uint8_t kSortBar = 1;

bool SortRunning() {
  return ActionTimeBar && ActionTimeBar->Kind == kSortBar;
}

TLH_ItemImage* Slot(TSe_GrBasic* Parent, int32_t X, int32_t Y, const char* Hint) {
  auto* icon = new TLH_ItemImage(Parent);
  icon->SetupPicture("", X, Y, 32, 32, false);
  icon->Draggable = false;
  icon->SetHintText(tk::B5Text(Hint));
  icon->Visible = false;
  return icon;
}

// Pieces of one item with different bind kinds are counted and looked up separately throughout
// this tab.
uint8_t BindOf(const TLH_ItemImage& Icon) {
  return Icon.Record[thing_data::kBindKind];
}

// Only grades 1 to 9 can be refined. Without the item table the grade reads as 0 and is refused.
bool GradeInRange(uint16_t Id) {
  const uint32_t grade = FItem ? FItem->Grade(Id) : 0;
  return grade >= 1 && grade <= 9;
}

bool IsGem(uint16_t Id) {
  return ur::Known(Id) && FItem->ItemClass(Id) == ur::kMaterialClass && FItem->ItemSubClass(Id) == ur::kFusion;
}

void Sound(bool Success) {
  if (WidgetHooks.PlayEffect) WidgetHooks.PlayEffect(Success ? "sound\\WA0196.ogg" : "sound\\WA0165.ogg");
}

}  // namespace

TRefineTab::TRefineTab(TSM_EquipForm& Form) : form_(Form), animation_(std::make_unique<TResultAnimation>()) {
  Input1 = Slot(&Form, 70, 100, "放置煉化寶珠");
  Input2 = Slot(&Form, 210, 100, "放置煉化寶珠、鎧玉或其它防爆煉化道具");
  Output = Slot(&Form, 140, 200, "煉化產出物");
  RefineButton = ItemButton(&Form, "Btn_Alchemy", 38, 276, 72, 25);
  RefineButton->OnLeftUp = [this] { RefineClick(); };
  SuccessiveButton = ItemButton(&Form, "btn_SpecNpcUpgrade", 120, 276, 72, 25);
  // Panel is read when the button is clicked, so this handler may be set before the panel is
  // created below.
  SuccessiveButton->OnLeftUp = [this] { Panel->Toggle(); };
  ClearButton = ItemButton(&Form, "Btn_Clear", 202, 276, 72, 25);
  ClearButton->OnLeftUp = [this] { ClearSlots(); };
  for (TSe_Button* b : {RefineButton, SuccessiveButton, ClearButton}) b->Visible = false;
  Panel = new TCC_AlchemySuccessive(&Form, *this);
}

TRefineTab::~TRefineTab() = default;

void TRefineTab::SetShown(bool Shown) {
  // A running sort is cancelled on opening the tab, as it would move the carried gems.
  if (Shown && SortRunning()) ActionTimeBar->Cancel();
  for (TSe_GrBasic* e : std::initializer_list<TSe_GrBasic*>{Input1, Input2, Output, RefineButton,
                                                            SuccessiveButton, ClearButton})
    e->Visible = Shown;
}

void TRefineTab::Empty(TLH_ItemImage& Icon) {
  Icon.ClearItem();
  Icon.Count = 0;
}

// Builds a blank record with just the item number, low byte first (0x1234 is stored as 0x34,
// 0x12), and the bind kind. The count comes last because CountOf reads both back from the icon.
void TRefineTab::Fill(TLH_ItemImage& Icon, uint16_t Id, uint8_t Bind) {
  uint8_t record[49] = {};
  record[0] = uint8_t(Id);
  record[1] = uint8_t(Id >> 8);
  record[thing_data::kBindKind] = Bind;
  Icon.SetItemRecord(record);
  Icon.Count = CountOf(Icon);
}

int TRefineTab::CountOf(const TLH_ItemImage& Icon) const {
  return ThingManage && Icon.ItemId() != 0 ? ThingManage->CountItemBound(Icon.ItemId(), BindOf(Icon)) : 0;
}

// Finds the first carried slot at or after From with the icon's item and bind kind; 0 means none.
// A From below 1 starts at slot 1.
int TRefineTab::FirstSlotOf(const TLH_ItemImage& Icon, int From) const {
  if (!Player) return 0;
  for (int n = std::max(From, 1); n <= TSM_EquipForm::kCarried; ++n) {
    const TThing& t = Player->BagItems[size_t(n)];
    if (t.ItemId() == Icon.ItemId() && t.Record[thing_data::kBindKind] == BindOf(Icon) && t.Count() > 0) return n;
  }
  return 0;
}

void TRefineTab::Put(int CarriedSlot) {
  if (Busy()) return tk::Box("煉化進行中", kBoxMs);
  // A finished round counts as idle again as soon as the next item is chosen.
  if (State == Finished) State = Idle;
  const TThing* t = ThingManage ? ThingManage->Carried(CarriedSlot) : nullptr;
  if (!t || !ur::Known(t->ItemId()) || FItem->UseType(t->ItemId()) != ur::kRefiningUse) return;
  const uint16_t id = t->ItemId();
  const uint8_t cls = FItem->ItemClass(id), sub = FItem->ItemSubClass(id);
  TLH_ItemImage* into = nullptr;
  // The first fusion gem goes to Input1. While Input1 is filled, another gem or an armour jade
  // goes to Input2 and replaces what was there; a jade never enters Input1.
  if (cls == ur::kMaterialClass && sub == ur::kFusion && Input1->ItemId() == 0)
    into = Input1;
  else if (cls == ur::kMaterialClass && (sub == ur::kFusion || sub == ur::kArmourJade))
    into = Input2;
  if (!into) return;
  Fill(*into, id, t->Record[thing_data::kBindKind]);
  CheckGems();
}

// The money test is skipped for an armour jade and in a successive run, which also needs no second
// input. Each failure shows its box and returns false through the comma expression.
bool TRefineTab::CheckCost() {
  const uint16_t second = Input2->ItemId();
  const bool jade = ur::Known(second) && FItem->ItemSubClass(second) == ur::kArmourJade;
  if (!Successive && !jade && (!Player || Player->Gold < kMoneyNeeded)) return tk::Box("金錢不足", kBoxMs), false;
  if (Input1->ItemId() == 0 || (!Successive && second == 0))
    return tk::Box("寶珠數量不足，無法進行煉化！", kBoxMs), false;
  if (!ThingManage || ThingManage->FreeSlotCount() == 0)
    return tk::Box("裝備物品欄已滿，請先清出欄位才能繼續", kBoxMs), false;
  return true;
}

// Besides testing, this empties the input at fault, so callers must expect the slots to change. It
// also serves Put, where one or both inputs may still be empty.
bool TRefineTab::CheckGems() {
  const uint16_t first = Input1->ItemId(), second = Successive ? 0 : Input2->ItemId();
  const int a = CountOf(*Input1), b = CountOf(*Input2);
  if ((first != 0 && a == 0) || (second != 0 && b == 0))
    return tk::Box("寶珠數量不足，無法進行煉化！", kBoxMs), false;
  // The same gem in both inputs needs two pieces of that bind kind: with a = 1 the second input is
  // emptied. Different bind kinds draw on separate counts and pass.
  if (first != 0 && second == first && BindOf(*Input1) == BindOf(*Input2) && a < 2) {
    Empty(*Input2);
    return tk::Box("寶珠數量不足！", kBoxMs), false;
  }
  if (first != 0 && !GradeInRange(first)) {
    Empty(*Input1);
    return tk::Box("寶珠階級已達最高", kBoxMs), false;
  }
  const uint16_t gem = Input2->ItemId();
  if (IsGem(gem) && !GradeInRange(gem)) {
    Empty(*Input2);
    return tk::Box("寶珠階級已達最高", kBoxMs), false;
  }
  // Two gems must share a grade: 3 with 3 passes, while 3 with 4 empties Input2.
  if (IsGem(gem) && first != 0 && FItem->Grade(gem) != FItem->Grade(first)) {
    Empty(*Input2);
    return tk::Box("寶珠階級不同，無法進行煉化！", kBoxMs), false;
  }
  return true;
}

void TRefineTab::StartRefining() {
  animation_->Start(kRefining);
  State = Refining;
}

void TRefineTab::RefineClick() {
  if (Busy()) return tk::Box("煉化進行中", kBoxMs);
  Successive = false;
  if (!CheckCost()) {
    State = Idle;
    return;
  }
  if (CheckGems()) return StartRefining();
  State = Idle;
  ClearSlots();
}

// Called when the refining animation ends. Cost and gems are checked again because money and
// carried items may have changed while it played.
void TRefineTab::SendRefine() {
  if (!CheckCost()) {
    State = Idle;
    return;
  }
  if (!CheckGems()) {
    // State must leave Refining first, since ClearSlots refuses to work while Busy is true.
    State = Idle;
    return ClearSlots();
  }
  const int s1 = FirstSlotOf(*Input1, 1);
  if (s1 == 0 || !FConnect) return;
  TItemStage& stage = FConnect->State.Item;
  stage.IconSlot1 = uint8_t(s1);
  if (Successive) {
    FConnect->SedMsg(47, 9);
  } else {
    int s2 = FirstSlotOf(*Input2, 1);
    // Both inputs may name one slot only if it holds two pieces. If slot 4 holds a single gem, the
    // search for the second goes on from slot 5.
    if (s2 == s1 && Player->BagItems[size_t(s1)].Count() < 2) s2 = FirstSlotOf(*Input2, s1 + 1);
    if (s2 == 0) return;
    stage.IconSlot2 = uint8_t(s2);
    FConnect->SedMsg(47, 8);
  }
  State = Sent;
}

// Byte 1 is the carried slot and byte 2 the outcome, where 1 is success. Short payloads and slots
// outside the carried range are logged and dropped before any state changes.
void TRefineTab::Result(std::string_view Payload) {
  if (Payload.size() < 3) return Memo1.Add("47/8: payload of " + std::to_string(Payload.size()) + " bytes, dropped");
  const int slot = uint8_t(Payload[1]);
  if (slot < 1 || slot > TSM_EquipForm::kCarried)
    return Memo1.Add("47/8: result slot " + std::to_string(slot) + " out of range, dropped");
  Success = uint8_t(Payload[2]) == 1;
  ResultSlot = slot;
  const TThing& t = Player->BagItems[size_t(slot)];
  ResultItem = t.ItemId();
  // Showing the item in the output also blanks its carried slot, so that it does not appear in two
  // places before the flight lands.
  const auto show = [&] {
    Output->SetItem(ResultItem, 1);
    HiddenSlot = slot;
  };
  const char* text = Success ? "煉化成功！" : "煉化失敗！";
  // A failed try in a successive run shows no item and hides no slot; success in such a run stops
  // the series below.
  if (Success || !Successive) show();
  tk::Notice(text);
  tk::ChatLine(tk::B5Text(text));
  Sound(Success);
  animation_->Start(Success ? kSuccess : kFailure);
  if (Success || !Successive) tk::ChatLine(tk::FormatNumberName("得到 %d 個%s ", t.Count(), tk::ItemName(ResultItem)));
  if (Success && Successive) Panel->Stopped = true;
  // Only a tab still waiting for the answer goes on to the flight. If End has already reset State,
  // no later step would clear the output or uncover the slot, so both are done at once.
  if (State == Sent) {
    State = ResultShown;
    return;
  }
  Empty(*Output);
  RestoreResultSlot();
}

// Clearing the number is enough: Update blanks a carried icon only while HiddenSlot is not 0.
void TRefineTab::RestoreResultSlot() {
  HiddenSlot = 0;
}

void TRefineTab::ClearSlots() {
  if (Busy()) return tk::Box("煉化進行中", kBoxMs);
  Empty(*Input1);
  Empty(*Input2);
  Empty(*Output);
}

// Does nothing outside the refining pick mode. It resets State without waiting for an outstanding
// answer; Result copes with one that arrives later.
void TRefineTab::End() {
  if (form_.PickMode != TSM_EquipForm::PickRefining) return;
  if (State == ResultShown || State == Flying) RestoreResultSlot();
  form_.SetPickMode(TSM_EquipForm::PickNone);
  State = Idle;
  animation_->Stop();
  Empty(*Input1);
  Empty(*Input2);
  Empty(*Output);
  for (int n = 1; n <= TSM_EquipForm::kCarried; ++n) form_.Carried[size_t(n)]->Dim1 = false;
  if (Panel->Visible) Panel->Hide();
}

void TRefineTab::Update() {
  // A sort would move the gems the refining is about to name by carried slot.
  if (Busy() && SortRunning()) {
    ActionTimeBar->Cancel();
    tk::Box("忙碌中，無法重整", kBoxMs);
  }
  // Dims the carried items that cannot be refined; empty slots stay undimmed.
  for (int n = 1; n <= TSM_EquipForm::kCarried; ++n) {
    TSM_HumanItem& icon = *form_.Carried[size_t(n)];
    const uint16_t id = icon.ItemId();
    icon.Dim1 = id != 0 && (!FItem || FItem->UseType(id) != ur::kRefiningUse);
  }
  // Carried stacks can shrink while a gem lies in an input, so the shown count follows them and an
  // input with none left is emptied.
  for (TLH_ItemImage* input : {Input1, Input2}) {
    if (input->ItemId() == 0) continue;
    const int count = CountOf(*input);
    if (count > 0)
      input->Count = count;
    else
      Empty(*input);
  }
  // The two-piece rule of CheckGems, applied without a message box because this runs at every
  // paint.
  if (Input1->ItemId() != 0 && Input1->ItemId() == Input2->ItemId() && BindOf(*Input1) == BindOf(*Input2) &&
      CountOf(*Input1) < 2)
    Empty(*Input2);
  if (HiddenSlot != 0) form_.Carried[size_t(HiddenSlot)]->Empty();
}

// Records the start and end of the flight as the lower middle of each icon; Draw takes off 16 and
// 32 pixels to get the picture's corner.
void TRefineTab::StartFlight() {
  const TPoint out = Output->GetAbsolutePos(), to = form_.Carried[size_t(ResultSlot)]->GetAbsolutePos();
  fromX_ = out.X + 17;
  fromY_ = out.Y + Output->Height;
  toX_ = to.X + 17;
  toY_ = to.Y + form_.Carried[size_t(ResultSlot)]->Height;
  flightStart_ = platform::GetTickCount();
  // The picture must be taken before the output is emptied on the next line.
  flightPicture_ = Output->Picture;
  Empty(*Output);
  State = Flying;
}

void TRefineTab::Draw() {
  const TPoint centre{Output->GetAbsolutePos().X + Output->Width / 2, Output->GetAbsolutePos().Y + Output->Height / 2};
  switch (State) {
    case Refining:
      if (!animation_->Draw(centre.X, centre.Y, UITargets.Main)) SendRefine();
      break;
    case ResultShown:
      if (animation_->Draw(centre.X, centre.Y, UITargets.Main)) break;
      // A failed successive try has nothing to fly. A start time of 0 makes Flying treat the whole
      // distance as covered, so the next paint finishes the round.
      if (Successive && !Success) {
        RestoreResultSlot();
        Empty(*Output);
        State = Flying;
        flightStart_ = 0;
        break;
      }
      StartFlight();
      break;
    case Flying: {
      const double distance = std::hypot(double(toX_ - fromX_), double(toY_ - fromY_));
      // At 0.46 px per ms a flight of 230 px takes 500 ms; after 250 ms, 115 px are covered and f
      // is 0.5.
      const double travelled = flightStart_ == 0 ? distance : (platform::GetTickCount() - flightStart_) * kFlightSpeed;
      if (travelled >= distance) {
        // The slot is uncovered before Ready tells the successive panel that this round is over.
        RestoreResultSlot();
        if (Successive) Panel->Ready = true;
        State = Finished;
        break;
      }
      const double f = distance > 0 ? travelled / distance : 1.0;
      if (Se_CachePicDB && flightPicture_ >= 0)
        Se_CachePicDB->Draw(flightPicture_, int32_t(fromX_ + (toX_ - fromX_) * f) - 16,
                            int32_t(fromY_ + (toY_ - fromY_) * f) - 32);
      frame_change::Mark();
      break;
    }
    default:
      break;
  }
}

// ---- The equipment window's side of the tab ----

void TSM_EquipForm::ShowRefineTab() {
  // A tool pick is ended before the mode changes. PickRefining has to be set here, because
  // TRefineTab::End cleans up only in that mode.
  EndToolPick();
  NameBox->Clear();
  ShowTab(TabRefining);
  SetPickMode(PickRefining);
  Refine->State = TRefineTab::Idle;
  item_seams::Open(item_seams::TUseWindow::OnlineTipOnce, 2);
}

void TSM_EquipForm::EndRefine() {
  Refine->End();
}

void TSM_EquipForm::RefineResult(std::string_view Payload) {
  Refine->Result(Payload);
}

bool TSM_EquipForm::RefineBusy() const {
  return Refine->Busy();
}
