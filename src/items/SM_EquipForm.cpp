// The equipment window: layout, tabs, the shown character and the per-frame paint.
#include "items/SM_EquipForm.h"

#include <algorithm>
#include <cstring>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "hud/HudHighlight.h"
#include "items/EquipFormSeams.h"
#include "items/EquipRules.h"
#include "items/ItemSeams.h"
#include "items/ItemTalk.h"
#include "items/RefineTab.h"
#include "items/SM_BackPackForm.h"
#include "items/SM_EquipImage.h"
#include "items/SM_HumanItem.h"
#include "items/ThingManage.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "widgets/CL_StarLight.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_DragItem.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_panel.h"
#include "widgets/WidgetHooks.h"

namespace tk = item_talk;
using item_seams::TUseFact;

namespace {

// The background set-ups, the corner close button, the bottom button and the money text are placed
// from these sizes. Tabs, slots and side buttons use fixed coordinates, so resizing the window
// does not move them.
constexpr int32_t kWidth = 580, kHeight = 380;
// kCarriedKind has to stay 1, because Drop tests the plain number 1 to recognise a carried slot.
constexpr uint8_t kCarriedKind = 1, kAnyOwner = 255, kPreviewAction = 8;
constexpr uint32_t kPlayerName = 16185078, kMoneyText = 9562356, kMoneyOutline = 1978176;
// Paint indexes this by the general's state capped at 2, so a state of 2 or more takes the last
// colour.
constexpr uint32_t kGeneralNames[3] = {6711039, 65504, 16743423};
constexpr uint16_t kGlowPicture = 13013, kTabGlowPicture = 13014;

// Hint is the text an empty slot shows. The toggles leave it blank because their text depends on a
// flag and comes from kToggleHints.
struct TPlace {
  const char* Hint;
  int32_t X, Y;
};
// The index is the worn position and also the index into the TEquip array that FillWorn reads, so
// the order here cannot change alone. Entry 0 only keeps the positions counting from 1.
constexpr TPlace kWornPlaces[TSM_EquipForm::kWorn + 1] = {
    {"", 0, 0},         {"頭部", 34, 106},  {"背部", 34, 150},  {"衣服", 34, 194},  {"護腕", 34, 238},
    {"鞋子", 34, 282},  {"武器", 86, 282},  {"副手", 138, 282}, {"特殊", 190, 282}, {"手鐲", 242, 282},
    {"戒指", 242, 238}, {"香囊", 242, 194}, {"佩玉", 242, 150}, {"項鍊", 242, 106}};
// The index is the costume slot, which is also the toggle's number and its bit in CostumeFlags.
// The order differs from the worn positions: 2 is the clothes here but the back piece there, so an
// index cannot be carried from one table to the other.
constexpr TPlace kCostumePlaces[TSM_EquipForm::kCostumes + 1] = {{"", 0, 0},
                                                                 {"時裝頭部", 34, 149},
                                                                 {"時裝衣服", 34, 237},
                                                                 {"時裝武器", 86, 281},
                                                                 {"時裝背部", 138, 281},
                                                                 {"時裝副手", 190, 281},
                                                                 {"時裝鞋子", 242, 237},
                                                                 {"時裝護腕", 242, 149}};
// Each entry belongs to the costume slot with the same index and has its own offset from it. Slot
// 1 at 34,149 has its toggle at 50,178, so moving a slot means moving its toggle here too.
constexpr TPlace kTogglePlaces[TSM_EquipForm::kCostumes + 1] = {
    {"", 0, 0},     {"", 50, 178},  {"", 50, 266},  {"", 110, 298},
    {"", 162, 298}, {"", 214, 298}, {"", 258, 266}, {"", 258, 178}};
// A toggle's hint names what a click does: while its bit is set the worn piece is hidden under an
// empty costume slot, so a click shows it again.
constexpr const char* kToggleHints[TSM_EquipForm::kCostumes + 1][2] = {
    {"", ""},
    {"無時裝不顯示裝備頭部", "無時裝顯示裝備頭部"},
    {"無時裝不顯示裝備衣服", "無時裝顯示裝備衣服"},
    {"無時裝不顯示裝備武器", "無時裝顯示裝備武器"},
    {"無時裝不顯示裝備背甲", "無時裝顯示裝備背甲"},
    {"無時裝不顯示裝備副手", "無時裝顯示裝備副手"},
    {"無時裝不顯示裝備鞋子", "無時裝顯示裝備鞋子"},
    {"無時裝不顯示裝備護腕", "無時裝顯示裝備護腕"}};
// Indexed by TTab, so a new tab needs an entry here, one in ShowTab's background table and a
// higher kTabs.
constexpr const char* kTabPictures[TSM_EquipForm::kTabs + 1] = {"",        "TabEQ",    "TabEQ2",
                                                                "TabFNPC", "TabStyle", "TabAlchemy"};

// Returns the element it was given, so that the constructor can create, place and store a child in
// one statement. Without a hint the element's hint text is left alone.
template <class T>
T* Place(T* Element, const std::string& Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
         const char* Hint = nullptr) {
  Element->SetupPicture(Picture, X, Y, W, H, false);
  if (Hint) Element->SetHintText(tk::B5Text(Hint));
  return Element;
}

// Calling an empty std::function throws, so a button whose hook was not installed does nothing
// instead.
void Call(const std::function<void()>& Hook) {
  if (Hook) Hook();
}

// Writes From.size() bytes without a check; the caller must supply a buffer at least that long.
void Copy(const TItemBytes& From, uint8_t* To) {
  std::memcpy(To, From.data(), From.size());
}

// Shows one record in a slot. An item id of 0 means the slot is empty: the icon is cleared and its
// hint names the piece that belongs there. Both the worn and the costume slots go through here on
// each paint of their tab.
void ShowRecord(TCY_ItemImage& Icon, const TItemBytes& Record, const char* EmptyHint) {
  if (item_stack::ItemIdOf(Record) == 0) {
    Icon.Empty();
    Icon.SetHintText(tk::B5Text(EmptyHint));
    return;
  }
  uint8_t bytes[TSe_ItemImage::kRecordSize];
  Copy(Record, bytes);
  Icon.SetItem(bytes);
}

}  // namespace

// Builds the child elements once; ShowTab later only shows, hides or re-skins them. The handlers
// capture this, and loop handlers also copy their index, so each tab or toggle keeps its own
// number.
TSM_EquipForm::TSM_EquipForm() {
  Name = "TSM_EquipForm";
  SetupPicture("Form_Equip", 0, 0, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SetCloseButtonPos(kWidth - 25, 16);
  for (uint8_t t = 1; t <= kTabs; ++t) {
    // Tabs stand 50 pixels apart, which puts tab 1 at x 43 and tab 5 at x 243.
    Tabs[t] = Place(new TSe_FixedButton(this), kTabPictures[t], 43 + 50 * (t - 1), 37, 50, 29);
    // The refining tab is opened through ShowRefineTab, while the others go straight to ShowTab.
    Tabs[t]->OnLeftUp = [this, t] { t == TabRefining ? ShowRefineTab() : ShowTab(t); };
  }
  NameBox = new TSe_Editor(this);
  NameBox->SetPosition(82, 76);
  NameBox->SetSize(137, 15);
  NameBox->UpdateLayout();
  NameBox->ReadOnly = true;
  BindIcon = Place(new TSe_panel(this), "Icon_BLock", 78, 110, 13, 14);
  StarLight = new TCL_StarLight(this);
  StarLight->SetPosition(176, 106);
  StarLight->Visible = false;
  Preview = new TLH_RoleImage(this);
  Preview->SetPosition(113, 135);
  Preview->SetSize(75, 130);
  Preview->SetAction(kPreviewAction);
  // The same object under a second name: ShowTab hides the figure through FigureArea, while the
  // look is loaded through Preview.
  FigureArea = Preview;
  Preview->OnLeftUp = [this] { FigureClick(); };
  PrevGeneral = Place(new TSe_Button(this), "FNPCArrowLeft", 77, 175, 14, 26, "前一位武將");
  PrevGeneral->OnLeftUp = [this] { NextGeneral(-1); };
  NextGeneralButton = Place(new TSe_Button(this), "FNpcArrowRight", 211, 175, 14, 26, "下一位武將");
  NextGeneralButton->OnLeftUp = [this] { NextGeneral(1); };
  TurnLeft = Place(new TSe_Button(this), "Btn_RL", 103, 244, 17, 21);
  TurnLeft->OnLeftUp = [this] { Preview->TurnLeft(); };
  TurnRight = Place(new TSe_Button(this), "Btn_RR", 189, 244, 17, 21);
  TurnRight->OnLeftUp = [this] { Preview->TurnRight(); };
  // This button and the costume button below cover nearly the same spot. ShowTab keeps them apart
  // by showing this one on the equipment tab and the other on the costume tab.
  SwapButton = Place(new TSe_Button(this), "EqSwap", 75, 248, 22, 22, "裝備快速切換");
  SwapButton->OnLeftUp = [this] { QuickSwap(); };
  CostumeButton = Place(new TSe_Button(this), "EqFight", 80, 242, 16, 28, "顯示時裝");
  CostumeButton->OnLeftUp = [this] { CostumeButtonClick(); };
  FittingButton = Place(new TSe_Button(this), "Btn_Wardrobe", 211, 242, 16, 28, "置衣櫃");
  FittingButton->OnLeftUp = [] { Call(equip_form_seams::WindowHooks.ToggleFittingRoom); };
  // Starts at 0 so that Worn[0] is a real but hidden icon, which lets EmptyWorn walk the whole
  // array without a null test. The costume and carried arrays leave entry 0 null, so their loops
  // must start at 1.
  for (int p = 0; p <= kWorn; ++p) {
    auto* icon = new TSM_EquipImage(this);
    icon->SetPosition(kWornPlaces[p].X, kWornPlaces[p].Y);
    // Kind 2 is how Drop recognises a worn slot, and the Tag set below is the position it reads
    // from it.
    icon->SetSlotKind(2, uint8_t(p));
    icon->Tag = p;
    icon->Visible = p != 0;
    // The press claims the drag before it starts, so that its release comes back to this window's
    // Drop.
    icon->OnLeftDownTag = [this](int32_t) { TakeDrop(); };
    icon->OnLeftUpTag = [this](int32_t position) { WornClick(position); };
    icon->OnDblClickTag = [this](int32_t position) { WornDblClick(position); };
    Worn[size_t(p)] = icon;
  }
  for (int s = 1; s <= kCostumes; ++s) {
    auto* icon = new TSM_StyleImage(this);
    icon->SetPosition(kCostumePlaces[s].X, kCostumePlaces[s].Y);
    icon->Tag = s;
    icon->Visible = false;
    icon->OnLeftDownTag = [this](int32_t) { TakeDrop(); };
    icon->OnLeftUpTag = [this](int32_t slot) {
      // A double click sets this flag, and the next button release clears it and stops. Otherwise
      // that release would also count as a single click on the slot.
      if (DblClickFlag) {
        DblClickFlag = false;
        return;
      }
      // The second argument tells where the slot lies: 0 for carried, the tab number 1 to 3 for
      // worn, and 4 for costumes.
      PickTargetClick(slot, 4);
    };
    icon->OnDblClickTag = [this](int32_t slot) {
      DblClickFlag = true;
      // A dimmed costume slot ignores the double click, though the flag set above still swallows
      // the release.
      if (Costumes[size_t(slot)]->Dim1 || Costumes[size_t(slot)]->Dim2 || !ThingManage) return;
      // A result of 0 means that no carried slot is free, and the costume then stays on.
      const int free = ThingManage->FirstFreeSlot();
      if (free != 0) TakeOffCostume(slot, free);
    };
    Costumes[size_t(s)] = icon;
    auto* toggle = Place(new TSe_Button(this), "btn_SSoff" + std::to_string(s), kTogglePlaces[s].X,
                         kTogglePlaces[s].Y, 20, 22, kToggleHints[s][0]);
    toggle->Visible = false;
    toggle->OnLeftUp = [this, s] { CostumeToggleClick(s); };
    CostumeToggles[size_t(s)] = toggle;
  }
  for (int n = 1; n <= kCarried; ++n) {
    auto* icon = new TSM_HumanItem(this);
    // Five columns of 36-pixel cells, filled row by row. Slot 7 has n - 1 = 6, so column 1 and row
    // 1, which gives x 375 and y 105.
    icon->SetPosition(339 + 36 * ((n - 1) % 5), 69 + 36 * ((n - 1) / 5));
    icon->SetSlotKind(kCarriedKind, kAnyOwner);
    icon->Tag = n;
    icon->OnLeftDownTag = [this](int32_t) { TakeDrop(); };
    icon->OnLeftUpTag = [this](int32_t slot) { CarriedClick(slot); };
    icon->OnDblClickTag = [this](int32_t slot) { CarriedDblClick(slot); };
    icon->OnRightUpTag = [](int32_t slot) {
      if (equip_form_seams::WindowHooks.BlissBagRightClick)
        equip_form_seams::WindowHooks.BlissBagRightClick(slot);
    };
    Carried[size_t(n)] = icon;
  }
  FightSoulButton = Place(new TSe_Button(this), "Btn_FightSoul", 239, 71, 46, 25);
  FightSoulButton->OnLeftUp = [] { Call(equip_form_seams::WindowHooks.OpenFightSoulWindow); };
  PackButton = Place(new TSe_Button(this), "btn_Pack", 295, 71, 38, 38, "行囊[CTRL+P]");
  // Works as a switch: an open pack window is closed, a closed one opens beside this window.
  PackButton->OnLeftUp = [this] {
    if (!SM_BackPackForm) return;
    if (SM_BackPackForm->Visible)
      SM_BackPackForm->Hide();
    else
      SM_BackPackForm->ShowBeside(this);
  };
  BankButton = Place(new TSe_Button(this), "btn_CarryonBank", 295, 115, 38, 38, "隨身錢莊");
  BankButton->OnLeftUp = [this] { CarryOnBankClick(); };
  NpcUpgradeButton = Place(new TSe_Button(this), "btn_NpcUpgrade_s", 295, 159, 38, 38, "武將強化");
  NpcUpgradeButton->OnLeftUp = [this] { GeneralUpgradeClick(); };
  EqUpgradeButton = Place(new TSe_Button(this), "btn_EqUpgrade_s", 295, 203, 38, 38, "裝備升級");
  EqUpgradeButton->OnLeftUp = [] { Call(equip_form_seams::WindowHooks.ToggleUpgrade); };
  EscortButton = Place(new TSe_Button(this), "Btn_PersonRegister", 521, 71, 38, 38, "隨身鏢局");
  EscortButton->OnLeftUp = [this] { EscortClick(); };
  GrocerButton = Place(new TSe_Button(this), "Btn_PersonSale", 521, 115, 38, 38, "隨身雜貨商人");
  GrocerButton->OnLeftUp = [this] { GrocerClick(); };
  TrashButton = Place(new TSe_Button(this), "Btn_PersonTrashCan", 521, 159, 38, 38, "隨身垃圾桶");
  TrashButton->OnLeftUp = [this] { TrashCanClick(); };
  QuickBuyButton = Place(new TSe_Button(this), "Btn_QuickBuy", 521, 203, 38, 38, "快速購物");
  QuickBuyButton->OnLeftUp = [] { Call(equip_form_seams::WindowHooks.QuickBuyRequestOpen); };
  SortButton = Place(new TSe_Button(this), "btn_SortThing", 511, 259, 41, 21);
  SortButton->OnLeftUp = [this] { Sort(); };
  // Centred along the bottom: 580 / 2 - 36 = 254 for a button 72 wide, at y 337.
  BottomCloseButton =
      Place(new TSe_Button(this), "btn_close", kWidth / 2 - 36, kHeight - 43, 72, 25, "[ESC]");
  BottomCloseButton->OnLeftUp = [this] { Hide(); };
  // The last child draws first: the set frame stands behind the figure and takes no click from the
  // buttons and slots over it.
  SetFrame = new TSe_panel(this);
  SetFrame->SetPosition(74, 105);
  SetFrame->SetSize(154, 166);
  SetFrame->PixelHit = false;
  // Must exist before the ShowTab call below, which dereferences Refine as well as the slots,
  // toggles and buttons made above. For the same reason that call has to stay at the end of the
  // constructor.
  Refine = std::make_unique<TRefineTab>(*this);
  ShowTab(TabEquip);
  Visible = false;
}

// Defined here rather than in the header because the unique_ptr members need the complete
// TRefineTab and THudHighlight, which the header only declares.
TSM_EquipForm::~TSM_EquipForm() = default;

// A general's order number is not its slot: the order is looked up first and the slot found, 0 for
// none, then gives the record. The result points into the player's data and can be null at any
// call once a general has left.
THuman* TSM_EquipForm::Shown() const {
  if (!Player) return nullptr;
  if (ShownOrder == 0) return Player.get();
  const int32_t slot = Player->FindGeneralByOrder(ShownOrder);
  return slot != 0 ? Player->General(slot) : nullptr;
}

// The second set belongs to the player, so with EquipSet 2 the shown general is ignored. Callers
// that draw a general must make sure EquipSet is 1, as Paint does.
const std::array<TEquip, 14>* TSM_EquipForm::ShownWorn() const {
  if (EquipSet == 2) return Player ? &Player->Equipment : nullptr;
  const THuman* shown = Shown();
  return shown ? &shown->Equip : nullptr;
}

// Rebuilds the figure from the character's record and then applies the action and PreviewMask. The
// mask must therefore be set before this is called.
void TSM_EquipForm::LoadPreview(const THuman& Character) {
  THumanLook look(0);
  ReadLook(Character, look);
  Preview->SetHuman(&look);
  Preview->SetAction(kPreviewAction);
  Preview->SetLookFlags(PreviewMask);
}

// Changes the character and, where needed, the tab: a general belongs on the general tab and the
// player on another one. ShowTab does not call back here, so the two cannot loop.
void TSM_EquipForm::SelectCharacter(int Order) {
  if (!Player) return;
  // A general who is gone is replaced by the first one, or by the player when there is none.
  // Asking for order 3 with two generals present shows order 1.
  if (Order != 0 && Player->FindGeneralByOrder(Order) == 0)
    Order = Player->FindGeneralByOrder(1) != 0 ? 1 : 0;
  // Has to be worked out before ShownOrder is overwritten, because it asks whether a general was
  // on show until now.
  const bool toPlayerTab = Order == 0 && ShownOrder != 0 && Player->FindGeneralByOrder(1) == 0;
  ShownOrder = uint8_t(Order);
  const THuman* shown = Shown();
  if (!shown) return;
  LoadPreview(*shown);
  if (toPlayerTab || (Order == 0 && Tab == TabGeneral)) return ShowTab(TabEquip);
  if (Order != 0 && Tab != TabGeneral) ShowTab(TabGeneral);
}

// Reloads the figure after a change without leaving the tab, with the same fallback for a missing
// general as SelectCharacter. EquipSet is put back in step with the three equipment tabs and left
// as it is on the other two.
void TSM_EquipForm::RefreshPreview() {
  if (!Visible) return;
  if (ShownOrder != 0 && Player && Player->FindGeneralByOrder(ShownOrder) == 0)
    ShownOrder = Player->FindGeneralByOrder(1) != 0 ? 1 : 0;
  if (const THuman* shown = Shown()) LoadPreview(*shown);
  if (Tab == TabEquip || Tab == TabGeneral) EquipSet = 1;
  if (Tab == TabSecondSet) EquipSet = 2;
}

void TSM_EquipForm::Show() {
  // An open window keeps its character, tab and pick mode; the set-up below is for a fresh
  // opening.
  if (Visible) return TLH_Form::Show();
  TLH_Form::Show();
  // Without the hook this is -1, which leaves the character as it was. 0 stands for the player and
  // a higher value is a general's id, which has to be turned into a slot and then an order.
  const int32_t acting =
      equip_form_seams::FightHooks.ActingFighter ? equip_form_seams::FightHooks.ActingFighter() : -1;
  const int64_t fight = item_seams::Fact(TUseFact::FightState);
  if (fight != 0 && acting >= 0 && Player) {
    const int32_t slot = acting == 0 ? 0 : Player->FindGeneralById(acting);
    const TFollowNpc* g = slot != 0 ? Player->General(slot) : nullptr;
    ShownOrder = g ? g->Order : 0;
  }
  PreviewMask = 0;
  SelectCharacter(ShownOrder);
  Preview->SetAction(kPreviewAction);
  Preview->SetLookFlags(0);
  // Opens on the tab that matches the character, whatever tab was left open at the last Hide. It
  // also recomputes the mask that was cleared above.
  ShowTab(ShownOrder != 0 ? TabGeneral : TabEquip);
  EndEquipPick();
  EndMaterialPick();
  EndUnbindPick();
  // Read after ShowTab, which clears the flag when it opens the general tab. The advice to click
  // that tab therefore does not appear when the window already opened on it.
  if (GeneralTabHighlight) tk::Box("點選武將頁籤之後，對著療傷靈藥雙擊使用\r便可恢復武將的生命力", 7000);
}

// Ends the refining and the pick mode along with the window. Zeroing ShownOrder first means that
// SelectCharacter switches tabs only if the general tab was open.
void TSM_EquipForm::Hide() {
  TLH_Form::Hide();
  EndRefine();
  SetPickMode(PickNone);
  ShownOrder = 0;
  SelectCharacter(0);
}

void TSM_EquipForm::RightMouseDown(uint32_t Shift, int32_t X, int32_t Y) {
  TLH_Form::RightMouseDown(Shift, X, Y);
  // A right press on the window cancels a tool that is waiting for its target.
  EndToolPick();
}

void TSM_EquipForm::EmptyWorn() {
  for (TSM_EquipImage* icon : Worn) icon->Empty();
}

// Switches the tab in a fixed order: settle the character, leave refining, store Tab, then derive
// visibility, EquipSet and mask from it. A number outside 1 to 5, or the general tab with no
// general present, leaves the current tab as it is.
void TSM_EquipForm::ShowTab(uint8_t NewTab) {
  if (NewTab < TabEquip || NewTab > TabRefining) return;
  if (NewTab == TabGeneral) {
    GeneralTabHighlight = false;
    if (!Player || Player->PresentGeneralCount() == 0) return tk::Box("您沒有帶武將", 2000);
    const int64_t fight = item_seams::Fact(TUseFact::FightState);
    // Gives the fighting general's order, or 0 when the slot is outside 1 to 4 or its general is
    // not present.
    const auto orderOfFighter = [] {
      const int32_t slot = Player->FightingGeneralSlot;
      const TFollowNpc* g = slot >= 1 && slot <= 4 ? Player->General(slot) : nullptr;
      return g && g->Present ? int(g->Order) : 0;
    };
    // During a fight the fighting general replaces whichever one was chosen. State 4 is exempt
    // here, as it is in NextGeneral.
    if (fight != 0 && fight != 4 && orderOfFighter() != 0) ShownOrder = uint8_t(orderOfFighter());
    // Outside that case a valid choice is kept. Otherwise the fighting general is taken, and
    // failing that order 1.
    if (ShownOrder == 0 || Player->FindGeneralByOrder(ShownOrder) == 0) {
      const int battle = orderOfFighter();
      ShownOrder = uint8_t(battle != 0 ? battle : 1);
    }
  } else if (NewTab != TabRefining) {
    // The equipment, second set and costume tabs show the player. The refining tab keeps the
    // character that was on show.
    ShownOrder = 0;
  }
  // Compares the old tab with the new one, so it has to run before Tab is overwritten.
  if (Tab == TabRefining && NewTab != TabRefining) EndRefine();
  Tab = NewTab;
  for (uint8_t t = 1; t <= kTabs; ++t) Tabs[t]->Latched = t == Tab;
  // Clears the pieces of the previous tab at once; FillWorn puts the new ones in at the next
  // paint.
  EmptyWorn();
  static constexpr const char* kBackgrounds[kTabs + 1] = {"",           "Form_Equip", "Form_Equip",
                                                          "Form_Equip", "Form_Style", "Form_Alchemy"};
  const int32_t keepX = X, keepY = Y;  // the frame's set-up would centre the window again
  SetupPicture(kBackgrounds[Tab], X, Y, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SetPosition(keepX, keepY);
  // Relies on the enum order, in which the three tabs with worn slots come first.
  const bool equipTabs = Tab <= TabGeneral, costume = Tab == TabCostume, general = Tab == TabGeneral;
  EquipSet = Tab == TabSecondSet ? 2 : 1;
  for (int p = 1; p <= kWorn; ++p) Worn[size_t(p)]->Visible = equipTabs;
  for (int s = 1; s <= kCostumes; ++s) {
    Costumes[size_t(s)]->Visible = costume;
    CostumeToggles[size_t(s)]->Visible = costume;
  }
  SwapButton->Visible = Tab == TabEquip;
  FightSoulButton->Visible = Tab == TabEquip || general;
  FigureArea->Visible = Tab != TabRefining;
  Refine->SetShown(Tab == TabRefining);
  TurnLeft->Visible = TurnRight->Visible = Tab != TabRefining;
  // With a single general there is nothing to step to, so the arrows stay hidden.
  const bool moreGenerals = Player && Player->FindGeneralByOrder(2) != 0;
  PrevGeneral->Visible = NextGeneralButton->Visible = general && moreGenerals;
  BindIcon->Visible = StarLight->Visible = general;
  CostumeButton->Visible = FittingButton->Visible = costume;
  SetFrame->Visible = equipTabs;
  // Bit 0 turns the costume display on for the second set and costume tabs. A general's own flags
  // replace this below, and both must be settled before LoadPreview applies the mask.
  PreviewMask = Tab == TabSecondSet || costume ? 1 : 0;
  if (general) {
    if (const THuman* shown = Shown()) PreviewMask = shown->CostumeFlags;
  }
  if (const THuman* shown = Shown()) LoadPreview(*shown);
}

// Steps through the generals and wraps at both ends. With three present, 3 + 1 becomes 1 and 1 - 1
// becomes 3.
void TSM_EquipForm::NextGeneral(int Step) {
  if (Tab != TabGeneral || !Player) return;
  const int64_t fight = item_seams::Fact(TUseFact::FightState);
  if (fight != 0 && fight != 4) return tk::Box("只能裝備戰鬥人物", 2000);
  const int count = Player->PresentGeneralCount();
  if (count == 0) return;
  int order = ShownOrder + Step;
  if (order > count) order = 1;
  if (order < 1) order = count;
  SelectCharacter(order);
}

// Copies the worn records into the icons and their item ids into the figure, so the second set is
// also seen on the figure while its tab is open.
void TSM_EquipForm::FillWorn() {
  const std::array<TEquip, 14>* worn = ShownWorn();
  const THuman* shown = Shown();
  if (!worn || !shown) return;
  for (int p = 1; p <= kWorn; ++p) {
    TSM_EquipImage& icon = *Worn[size_t(p)];
    ShowRecord(icon, (*worn)[size_t(p)].Record, kWornPlaces[p].Hint);
    // WornClick reads this byte and refuses the click while it is set.
    icon.StallByte = (*worn)[size_t(p)].LockedMark;
    Preview->Figure().Equipment[p] = (*worn)[size_t(p)].ItemId();
  }
  UpdateAura();
}

// Reads the player's record whatever character is selected, which fits because ShowTab resets
// ShownOrder to 0 for the costume tab.
void TSM_EquipForm::FillCostumes() {
  if (!Player) return;
  for (int s = 1; s <= kCostumes; ++s) {
    TItemBytes record{};
    std::memcpy(record.data(), Player->Costumes[size_t(s)].data(), record.size());
    ShowRecord(*Costumes[size_t(s)], record, kCostumePlaces[s].Hint);
    Costumes[size_t(s)]->Count = 0;
    Preview->Figure().Costume[s] = item_stack::ItemIdOf(record);
    // Bit s belongs to slot s, and bit 0 is the display as a whole. With flags 5 (binary 101) the
    // display is on and toggle 2 takes the picture btn_SS2 and its second hint.
    const bool on = (Player->CostumeFlags >> s) & 1;
    CostumeToggles[size_t(s)]->SetupPicture((on ? "btn_SS" : "btn_SSoff") + std::to_string(s),
                                            kTogglePlaces[s].X, kTogglePlaces[s].Y, 20, 22, false);
    CostumeToggles[size_t(s)]->SetHintText(tk::B5Text(kToggleHints[s][on ? 1 : 0]));
  }
  // Comes after the loop, when the figure holds all the current costume ids.
  Preview->RefreshDye();
  const bool shown = Player->CostumeFlags & 1;
  CostumeButton->SetupPicture(shown ? "EqShow" : "EqFight", 80, 242, 16, 28, false);
  CostumeButton->SetHintText(tk::B5Text(shown ? "關閉時裝顯示" : "顯示時裝"));
}

void TSM_EquipForm::FillCarried() {
  if (!Player) return;
  for (int n = 1; n <= kCarried; ++n) {
    const TThing& t = Player->BagItems[size_t(n)];
    TSM_HumanItem& icon = *Carried[size_t(n)];
    // The dimming is saved and put back around ShowSlot, so that refilling the slot from the
    // player's record does not change it.
    const bool dim1 = icon.Dim1, dim2 = icon.Dim2;
    icon.ShowSlot(t, uint8_t(n));
    icon.Dim1 = dim1;
    icon.Dim2 = dim2;
    icon.LockVeil = t.LockMark != 0;
  }
}

// Nothing is cached between frames: the slots are refilled from the player's record, then marked,
// then drawn by the base class. A change to the record thus shows at the next paint without a
// notification.
void TSM_EquipForm::Paint() {
  // The extra test keeps the player's second set off a general's tab, because ShownWorn ignores
  // the general when EquipSet is 2.
  if (Tab <= TabGeneral && !(Tab == TabGeneral && EquipSet == 2)) FillWorn();
  if (Tab == TabCostume) FillCostumes();
  FillCarried();
  UpdatePickMarks();
  if (Tab == TabRefining) Refine->Update();
  UpdateSetFrame();
  TLH_Form::Paint();
  // Follows the base paint so that the refining tab's own drawing lies over the background.
  if (Tab == TabRefining) Refine->Draw();
  const THuman* shown = Tab == TabRefining ? nullptr : Shown();  // the refining tab shows no name
  if (shown) {
    // The cast holds because a non-zero ShownOrder makes Shown return one of the player's
    // generals.
    const TFollowNpc* general = ShownOrder != 0 ? static_cast<const TFollowNpc*>(shown) : nullptr;
    NameBox->SetTextColor(general ? kGeneralNames[std::min<uint8_t>(general->GeneralState, 2)] : kPlayerName);
    NameBox->SetText(shown->Name);
  }
  PaintMoney();
}

// The name, figure and buttons are children: what the window draws over them comes after.
void TSM_EquipForm::Render(TSe_HInputDevice& Input) {
  TLH_Form::Render(Input);
  if (!Visible) return;
  if (Tab == TabGeneral) PaintGeneralTab();
  PaintHighlights();
}

// The amounts are padded to a fixed width so that they end in the same column: a Gold of 1500 is
// drawn as eight spaces and four digits. Positions count from the window's absolute place, here
// 343,265 for the first line.
void TSM_EquipForm::PaintMoney() {
  if (!DrawFont || !Player) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + kWidth / 2 + 53, at.Y + kHeight - 115, rtl::Format("%12d", Player->Gold),
                      kMoneyText, kMoneyOutline, 0, false);
  DrawFont->TextOut16(at.X + kWidth / 2 + 70, at.Y + kHeight - 85,
                      rtl::Format("%10d", Player->OfficialSilver), kMoneyText, kMoneyOutline, 0, false);
  // With feature switch 26 off, the third amount and its icon are both left out.
  if (item_seams::Fact(TUseFact::FeatureSwitch, 26) == 0) return;
  if (Se_CachePicDB) {
    const int32_t baht = Se_CachePicDB->FindPicture("Icon_Baht");
    // A negative index means the picture was not found; the amount below is drawn all the same.
    if (baht >= 0)
      Se_CachePicDB->DrawPartMasked(
          baht, at.X + kWidth / 2 + 157, at.Y + kHeight - 86,
          TRect{0, 0, Se_CachePicDB->PictureWidth(baht), Se_CachePicDB->PictureHeight(baht)});
  }
  DrawFont->TextOut16(at.X + kWidth / 2 + 182, at.Y + kHeight - 85,
                      rtl::Format("%10d", int(item_seams::Fact(TUseFact::FiveCoins))), kMoneyText,
                      kMoneyOutline, 0, false);
}

void TSM_EquipForm::PaintHighlights() {
  if (!(BankHighlight || ItemHighlight || GeneralTabHighlight) || !UITargets.Main || !UITargets.Main->Pixels)
    return;
  // Makes the glow on first use and draws it at the middle of the element. For the 38-pixel bank
  // button at 295,115 that is 314,134 inside the window.
  const auto centre = [](std::unique_ptr<THudHighlight>& Glow, uint16_t Picture, const TSe_GrBasic& On) {
    if (!Glow) Glow = std::make_unique<THudHighlight>(Picture);
    const TPoint at = On.GetAbsolutePos();
    Glow->Draw(at.X + On.Width / 2, at.Y + On.Height / 2, *UITargets.Main);
  };
  if (BankHighlight && BankButton->Visible) centre(BankGlow, kGlowPicture, *BankButton);
  if (ItemHighlight && ThingManage) {
    // Looked up again on every frame, so the glow follows the item when it moves to another slot
    // and disappears when no slot holds it.
    const int slot = ThingManage->FindItemSlot(HighlightItem, false, 0);
    if (slot >= 1 && slot <= kCarried) centre(ItemGlow, kGlowPicture, *Carried[size_t(slot)]);
  }
  if (GeneralTabHighlight) centre(TabGlow, kTabGlowPicture, *Tabs[TabGeneral]);
}

// Turns the highlights off but keeps the glow objects, which are used again the next time.
void TSM_EquipForm::ClearHints() {
  BankHighlight = GeneralTabHighlight = ItemHighlight = false;
  HighlightItem = 0;
}

// Works out the glow level from the player's shown set; a general's figure is left alone. It runs
// with each FillWorn, so the level is set only when it differs.
void TSM_EquipForm::UpdateAura() {
  const std::array<TEquip, 14>* worn = ShownWorn();
  if (!worn || ShownOrder != 0) return;
  const uint8_t level = equip_rules::AuraLevel(equip_rules::AuraSum(*worn));
  if (Preview->Figure().Aura != level) Preview->SetAura(level);
}

// The picture depends on the character's profession and the grade of the shown set. An empty name,
// as on the refining tab, gives picture -1, so a frame from an earlier character or set does not
// remain.
void TSM_EquipForm::UpdateSetFrame() {
  const std::array<TEquip, 14>* worn = ShownWorn();
  const THuman* shown = Shown();
  SetFrameName = Tab == TabRefining || !worn || !shown
                     ? std::string()
                     : equip_rules::SetFramePicture(shown->Profession, equip_rules::SetGrade(*worn));
  SetFrame->Picture = SetFrameName.empty() || !Se_CachePicDB ? -1 : Se_CachePicDB->FindPicture(SetFrameName);
}

// The drag object is shared between windows, so each press on a slot here sets this window as the
// handler and owner of the drop.
void TSM_EquipForm::TakeDrop() {
  if (!Se_DragItem) return;
  Se_DragItem->OnDrop = [this](TSe_DragItem* drag, TSe_GrBasic* target) { Drop(drag, target); };
  Se_DragItem->DropOwner = this;
}
