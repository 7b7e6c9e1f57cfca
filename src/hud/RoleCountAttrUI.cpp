/*
 * Shows the role counters of the player or of the general now fighting, and hands the same
 * counters to other code as attribute bonuses. All values live in Player->RoleCountValues, where
 * each character type has a base id and a row number is added to it. SelectTab loads the chosen
 * character's look into the portrait, and Paint draws only while that portrait holds a figure. The
 * bonus methods depend on neither the tab nor the portrait.
 */
#include "hud/RoleCountAttrUI.h"

#include <algorithm>
#include <string>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "hud/JobNames.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/RoleCountRd.h"
#include "text/DrawFont.h"
#include "widgets/LH_HumHead.h"
#include "widgets/Se_Button.h"
#include "widgets/WidgetHooks.h"

namespace {

// Indexed by row number, which starts at 1; entry 0 is only a filler and is not drawn. The order
// must match that of the counter ids, since Paint uses one number for both.
constexpr TPoint kPlaces[TRoleCountAttrUI::kRows + 1] = {
    {0, 0},     {227, 153}, {77, 153},  {227, 197}, {77, 197},  {77, 175},  {227, 175},
    {117, 289}, {117, 398}, {117, 309}, {117, 419}, {117, 245}, {117, 357}, {117, 267},
    {117, 378}, {117, 329}, {117, 441}, {117, 218}, {77, 133},  {227, 133}};

// Returns -1 for a kind that has no counters, which RoleCounterBonus turns into a bonus of 0.
int32_t BaseOf(uint8_t Kind) {
  if (Kind == 1 || Kind == 2 || Kind == 9) return TRoleCountAttrUI::kPlayerBase;
  if (Kind == 4 || Kind == 14) return TRoleCountAttrUI::kGeneralBase;
  return -1;
}

TFollowNpc* ActiveGeneral() {
  // Slots run from 1 to 4, and 0 means that no general is fighting.
  if (!Player || Player->FightingGeneralSlot == 0 || Player->FightingGeneralSlot > 4) return nullptr;
  return Player->General(Player->FightingGeneralSlot);
}

void ShowIn(TLH_HumHead& Portrait, const THuman& Character) {
  THumanLook look(0);
  ReadLook(Character, look);
  Portrait.SetHuman(&look);
}

uint32_t NameColour(const THuman& Shown) {
  // Compared by address, so any other object counts as the general and is coloured by the state of
  // the active one. Without an active general, state 0 applies.
  if (&Shown == Player.get()) return 0xF6F6F6;
  const TFollowNpc* g = ActiveGeneral();
  const uint8_t cls = g ? g->GeneralState : 0;
  return cls == 0 ? 0x6666FF : cls == 1 ? 0x00FFE0 : 0xFF7BFF;
}

}  // namespace

TRoleCountAttrUI::TRoleCountAttrUI() {
  Name = "TRoleCountAttrUI";
  SetupPicture("Form_Status2", 0, 0, 352, 542, false);
  X = 0;
  Y = (ScreenHeight - 514) / 2;
  const char* names[] = {"", "TabPlayer", "TabFNpc"};
  for (int t = 1; t <= 2; ++t) {
    auto* b = new TSe_Button(this);
    b->SetupPicture(names[t], t == 1 ? 220 : 272, 37, 52, 29, false);
    b->Tag = t;
    b->OnLeftDownTag = [this](int32_t tag) { SelectTab(tag); };
    Tabs[size_t(t)] = b;
  }
  Portrait = new TLH_HumHead(this);
  Portrait->SetPosition(68, 68);
  Portrait->SetSize(50, 50);
}

TRoleCountAttrUI::~TRoleCountAttrUI() = default;

uint16_t TRoleCountAttrUI::RoleCounterBonus(uint8_t Kind, uint8_t Code) {
  const int32_t base = BaseOf(Kind);
  // The search skips entry 0, so a code's position is also its row: a code found at entry 3 reads
  // counter base + 3. An unknown code ends at kCodes.end() and gives 0.
  const auto row = std::find(kCodes.begin() + 1, kCodes.end(), Code);
  if (base < 0 || row == kCodes.end() || !Player) return 0;
  const int32_t id = base + static_cast<int32_t>(row - kCodes.begin());
  if (!TRoleCountRd::IsValidId(id)) return 0;
  return static_cast<uint16_t>(Player->RoleCountValues[size_t(id)]);
}

void TRoleCountAttrUI::FillRoleCounterBonus(uint8_t Kind, TEffectTable& Table) {
  // Cleared first because only the codes listed in kCodes are written below; every other effect
  // must read as 0.
  Table.fill(0);
  for (int i = 1; i <= kRows; ++i) Table[kCodes[size_t(i)]] = RoleCounterBonus(Kind, kCodes[size_t(i)]);
}

void TRoleCountAttrUI::FillGeneralRoleCounterBonus(const THuman& Character, TEffectTable& Table) {
  // The table is cleared before the checks, so a character that is no general, or one not in the
  // fighting slot, gets zeros and not the caller's old values.
  Table.fill(0);
  const auto* g = dynamic_cast<const TFollowNpc*>(&Character);
  if (!g || g->Id == 0 || !Player || Player->FightingGeneralSlot == 0 ||
      Player->FightingGeneralSlot != g->Order)
    return;
  FillRoleCounterBonus(g->Kind, Table);
}

void TRoleCountAttrUI::RecalcStats(bool OfPlayer, bool OfGeneral) {
  if (!Player) return;
  if (OfPlayer) Player->RecalcStats();
  if (TFollowNpc* g = OfGeneral ? ActiveGeneral() : nullptr) g->RecalcStats();
}

const THuman* TRoleCountAttrUI::Shown() const {
  // An empty portrait yields no character, even if the player exists, and Paint then draws no
  // text.
  if (!IsShowing()) return nullptr;
  if (Tab == 1) return Player.get();
  return ActiveGeneral();
}

// Tab and the button states change only after the character has been found. Each early return
// leaves the former tab, portrait and buttons as they were.
void TRoleCountAttrUI::SelectTab(int32_t NewTab) {
  if (NewTab == 1) {
    if (!Player) return;
    ShowIn(*Portrait, *Player);
  } else if (NewTab == 2) {
    const TFollowNpc* g = ActiveGeneral();
    if (!g) {
      if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5("您沒有帶武將"), 1000);
      return;
    }
    ShowIn(*Portrait, *g);
  } else {
    return;
  }
  Tab = static_cast<uint8_t>(NewTab);
  for (int t = 1; t <= 2; ++t) Tabs[size_t(t)]->Latched = t == Tab;
}

void TRoleCountAttrUI::Refresh() {
  // Selecting the current tab again reads the character's look afresh. If the general has left in
  // the meantime, SelectTab shows its message and the old portrait stays.
  SelectTab(Tab);
}

bool TRoleCountAttrUI::IsShowing() const {
  return Portrait->Figure().Id != 0;
}

void TRoleCountAttrUI::Show() {
  TLH_Form::Show();
  // Has to be set before Refresh, which loads whichever tab is current; the form thus opens on the
  // player.
  Tab = 1;
  Refresh();
}

void TRoleCountAttrUI::Paint() {
  TLH_Form::Paint();
  const THuman* shown = Shown();
  if (!shown || !DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + 159, at.Y + 68, shown->Name, NameColour(*shown), 0x1E2F40, 2, false);
  DrawFont->TextOut16(at.X + 159, at.Y + 86, std::to_string(shown->Level), 0xF6F6F6, 0x1E2F40, 2, false);
  DrawFont->TextOut16(at.X + 159, at.Y + 104, JobName(shown->Profession), 0xF6F6F6, 0x1E2F40, 2, false);
  for (int i = 1; i <= kRows; ++i)
    DrawFont->TextOut16(at.X + kPlaces[i].X, at.Y + kPlaces[i].Y, RowText(i), 0x91EBF4, 0x1E2F40, 1, false);
}

std::string TRoleCountAttrUI::RowText(int32_t Row) const {
  const int32_t id = (Tab == 1 ? kPlayerBase : kGeneralBase) + Row;
  // The row and id are checked before RoleCountValues is indexed; a row that fails gives an empty
  // text.
  if (Row < 1 || Row > kRows || !TRoleCountRd::IsValidId(id) || !Player) return {};
  const int64_t limit = RoleCountRd ? RoleCountRd->CounterLimit(uint16_t(id)) : 0;
  // The count is shown no higher than its limit, so 63 with a limit of 50 reads "50/50".
  // RoleCounterBonus returns the counter without this cap. If the table is not loaded, the limit
  // is 0.
  const int64_t value = std::min<int64_t>(limit, Player->RoleCountValues[size_t(id)]);
  return rtl::Format("%d/%d", value, limit);
}
