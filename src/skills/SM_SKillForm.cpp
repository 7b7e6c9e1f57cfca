/*
 * Sorts skills into tabs, builds skill lists from that sorting and runs the skill book window. Tab
 * and OwnerIndex must agree, so SelectTab and SelectOwner each store their own value first and
 * then call the other where the two differ. Both normally end in RefreshSkills, which empties the
 * buttons of the current page and fills them again from the scroll position on. Scrolling only
 * moves the bar; Render notices the move, refills, draws the form and then puts the skill texts on
 * top. Refilling does nothing while the window is hidden, so Show must make it visible first.
 */
#include "skills/SM_SKillForm.h"

#include <algorithm>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "hud/CC_LightButton.h"
#include "hud/JobNames.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "skills/SM_SkillBtn.h"
#include "skills/SM_SkillPanel.h"
#include "skills/SM_SkillTreeForm.h"
#include "skills/SkillRecord.h"
#include "skills/SkillTalk.h"
#include "skills/SkillWindowParts.h"
#include "tables/FNpc.h"
#include "tables/FSkill.h"
#include "text/DrawFont.h"
#include "widgets/HumanLook.h"
#include "widgets/LH_HumHead.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"

namespace {

constexpr int32_t kWidth = 404, kHeight = 470;
constexpr uint32_t kOutline = 0x1E2F40, kWhite = 0xF6F6F6, kCountColour = 0x91EBF4;
// Offsets of 16-bit skill ids in an NPC record, read through NpcWord; a word of 0 holds no skill.
constexpr uint32_t kInnatePassives[3] = {78, 80, 82};
constexpr uint32_t kInnateSkills[4] = {87, 89, 91, 93};
// Indexed by tab number, so entry 0 is only a filler.
constexpr const char* kTabPictures[7] = {"", "TabAttack", "TabAssist", "TabSpec", "TabPassive", "TabFNpc",
                                         "TabEQSkill"};

TSM_SkillBtn* AddButton(TSe_GrBasic* Panel, int32_t Tag) {
  auto* b = new TSM_SkillBtn(Panel);
  b->SetPosition(3, 3);
  b->SetSize(32, 32);
  b->Tag = Tag;
  return b;
}

// A missing table, NPC number 0 and a number without a record all give 0, which callers take as
// "no skill", so they need no checks of their own.
uint16_t NpcWord(uint16_t NpcNo, uint32_t Offset) {
  if (!FNpc || NpcNo == 0) return 0;
  const uint16_t at = FNpc->RecordIndex(NpcNo);
  return at == 0 ? 0 : FNpc->Records.Word(at, Offset);
}

bool NpcKnown(uint16_t NpcNo) {
  return FNpc && NpcNo != 0 && FNpc->RecordIndex(NpcNo) != 0;
}

uint8_t MaxLevelOf(uint16_t SkillId) {
  return FSkill ? FSkill->MaxLevel(SkillId) : 0;
}

// Order is a place in the order of generals, not a team slot; FindGeneralByOrder turns it into a
// slot, with 0 for none. Callers must be ready for null.
TFollowNpc* GeneralOfOrder(int32_t Order) {
  const int32_t slot = Player ? Player->FindGeneralByOrder(Order) : 0;
  return slot != 0 ? Player->General(slot) : nullptr;
}

// Appends unless the list is full: the lists never grow past the fixed list the windows read.
void Append(std::vector<TSkillEntry>& List, uint16_t SkillId, uint8_t Level) {
  if (List.size() < TSM_SKillForm::kListMax) List.push_back({SkillId, Level});
}

// The pointer goes into the vector and may be void after the next Append, which can move the
// entries, so callers use it at once.
TSkillEntry* Find(std::vector<TSkillEntry>& List, uint16_t SkillId) {
  for (TSkillEntry& e : List)
    if (e.SkillId == SkillId) return &e;
  return nullptr;
}

// Kinds 0 and 1 have a colour each; any other value shares the third.
uint32_t GeneralNameColour(const TFollowNpc& General) {
  const uint8_t kind = General.GeneralState;
  return kind == 0 ? 0x6666FF : kind == 1 ? 0x00FFE0 : 0xFF7BFF;
}

}  // namespace

// ---- Classification and lists ----

bool TSM_SKillForm::IsPassiveSkill(uint16_t SkillId) {
  // An id without a record counts as not passive.
  const rSkillRecord r = SkillRecordOf(SkillId);
  return r.Id != 0 && r.Type == 3;
}

// Type 3 goes to tab 4 before the target kind is looked at. Other types are sorted by target kind,
// so kind 6 gives tab 3. Unknown skills and kinds missing from the switch, such as 9 or 13, give
// 0, which matches no tab and keeps the skill out of the counts and lists.
int32_t TSM_SKillForm::SkillTabOf(uint16_t SkillId) {
  const rSkillRecord r = SkillRecordOf(SkillId);
  if (r.Id == 0) return 0;
  if (r.Type == 3) return 4;
  switch (r.TargetKind) {
    case 1: case 2: case 3: case 15:
      return 1;
    case 8: case 12: case 17: case 19: case 20: case 21:
      return 2;
    case 0: case 4: case 5: case 6: case 7: case 14: case 16: case 22: case 23: case 24: case 25:
      return 3;
    default:
      return 0;
  }
}

int32_t TSM_SKillForm::CountSkillsOfTab(int32_t Tab, bool WithLifeSkills, bool WithEquipment) {
  if (Tab < 1 || Tab > 4 || !Player) return 0;
  int32_t n = 0;
  // Slots are numbered from 1 and may have gaps, so an id of 0 is passed over instead of ending
  // the loop.
  for (size_t i = 1; i <= 150; ++i) {
    const uint16_t id = uint16_t(Player->Skills[i].Id);
    n += id != 0 && SkillTabOf(id) == Tab;
  }
  if (WithEquipment) {
    const TEquipSkillList& e = Player->EquipSkills;
    // Capped at kMax so that a larger Count cannot run past the fixed list.
    for (int i = 1; i <= std::min<int>(e.Count, TEquipSkillList::kMax); ++i) {
      const uint16_t id = e.Entries[size_t(i)].SkillId;
      // A skill that is also learned was counted above and must not count twice.
      n += id != 0 && SkillTabOf(id) == Tab && Player->FindSkillSlot(id) == 0;
    }
  }
  if (WithLifeSkills && Tab == 3)
    for (int s = 1; s <= 2; ++s) n += Player->LifeSkillId(s) != 0;
  return n;
}

std::vector<TSkillEntry> TSM_SKillForm::BuildSkillList(int32_t Tab, bool WithLifeSkills) {
  std::vector<TSkillEntry> list;
  // The count doubles as the guard: it is 0 without a player or for a tab outside 1..4, so the
  // code below can use Player unchecked.
  if (CountSkillsOfTab(Tab, WithLifeSkills, true) == 0) return list;
  if (WithLifeSkills && Tab == 3) {
    for (int s = 1; s <= 2; ++s) {
      const uint16_t id = Player->LifeSkillId(s);
      if (id != 0) Append(list, id, Player->LifeSkillLevel(id));
    }
  }
  for (size_t i = 1; i <= 150; ++i) {
    const uint16_t id = uint16_t(Player->Skills[i].Id);
    if (id != 0 && SkillTabOf(id) == Tab) Append(list, id, Player->Skills[i].Level);
  }
  const TEquipSkillList& e = Player->EquipSkills;
  for (int i = 1; i <= std::min<int>(e.Count, TEquipSkillList::kMax); ++i) {
    const TEquipSkill& s = e.Entries[size_t(i)];
    if (s.SkillId == 0 || SkillTabOf(s.SkillId) != Tab) continue;
    // A skill both learned and granted by equipment stays one entry with the higher level: learned
    // at 3 and granted at 5 gives 5, while granted at 2 leaves 3.
    if (TSkillEntry* found = Find(list, s.SkillId))
      found->Level = std::max(found->Level, s.Level);
    else
      Append(list, s.SkillId, s.Level);
  }
  return list;
}

// Takes a team slot of 1..4, not the order that the window's owner index uses. A slot outside that
// range or without a general gives an empty list.
std::vector<TSkillEntry> TSM_SKillForm::BuildGeneralSkillList(int32_t TeamSlot, bool WithPassives) {
  std::vector<TSkillEntry> list;
  TFollowNpc* g = Player && TeamSlot >= 1 && TeamSlot <= 4 ? Player->General(TeamSlot) : nullptr;
  if (!g) return list;
  for (int k = 1; k <= 4; ++k)
    if (const THuman::TSkillSlot* s = g->SkillSlot(k); s && s->Id != 0) Append(list, uint16_t(s->Id), s->Level);
  if (WithPassives) {
    for (int k = 1; k <= 3; ++k) {
      const uint16_t id = NpcWord(g->NpcNo, kInnatePassives[k - 1]);
      // An innate passive is listed only when its slot flag is set. It is entered with level 0,
      // which the general page likewise uses for passives.
      if (g->SkillSlotFlags[size_t(k)] != 0 && id != 0) Append(list, id, 0);
    }
  }
  const TEquipSkillList& e = g->EquipSkills;
  for (int i = 1; i <= std::min<int>(e.Count, TEquipSkillList::kMax); ++i) {
    const TEquipSkill& s = e.Entries[size_t(i)];
    if (s.SkillId == 0) continue;
    // Unlike in BuildSkillList, the equipment's level replaces the listed one even when it is
    // lower, so a passive entered at 0 and granted at 2 ends at 2.
    if (TSkillEntry* found = Find(list, s.SkillId))
      found->Level = s.Level;
    else
      Append(list, s.SkillId, s.Level);
  }
  return list;
}

// Lists the skills of the NPC the player is transformed into, each at the skill table's highest
// level. The result is empty when the player is not transformed, because NPC number 0 is never
// known.
std::vector<TSkillEntry> TSM_SKillForm::BuildTransformSkillList(int32_t Tab) {
  std::vector<TSkillEntry> list;
  if (!Player || !NpcKnown(Player->TransformId)) return list;
  for (const uint32_t at : kInnateSkills) {
    const uint16_t id = NpcWord(Player->TransformId, at);
    if (id != 0 && SkillTabOf(id) == Tab) Append(list, id, MaxLevelOf(id));
  }
  return list;
}

// ---- The window ----

TSM_SKillForm::TSM_SKillForm() {
  Name = "TSM_SKillForm";
  SetupPicture("form_skill", 0, 100, kWidth, kHeight, false);
  Visible = false;
  if (Se_CachePicDB) {
    titlePicture_ = Se_CachePicDB->FindPicture("Title_Skill");
    const char* names[4] = {"icon_skill", "icon_PassiveSkill", "icon_SpecSkill", "icon_EquipSkill"};
    for (size_t i = 0; i < 4; ++i) captions_[i] = Se_CachePicDB->FindPicture(names[i]);
  }
  // The same handlers go on the form and on the scrollable pages' panels. The general page gets
  // none, since it has no scroll bar.
  const auto wheel = [this](TSe_GrBasic* e) {
    e->OnWheelUp = [this] { Scroll(false); };
    e->OnWheelDown = [this] { Scroll(true); };
  };
  wheel(this);
  // Drawn over the header panel: earlier children are drawn on top.
  Portrait = new TLH_HumHead(this);
  Portrait->SetPosition(85, 67);
  Portrait->SetSize(50, 50);
  Memo = skill_parts::BookFrame(this, CloseSmall, CloseButton);
  PreviousButton = skill_parts::Button(this, "FNpcArrowLeft", 65, 81, 14, 26, "前一位");
  PreviousButton->OnLeftUp = [this] { PreviousGeneral(); };
  NextButton = skill_parts::Button(this, "FNpcArrowRight", 328, 81, 14, 26, "下一位");
  NextButton->OnLeftUp = [this] { NextGeneral(); };
  for (int32_t t = 1; t <= 6; ++t) {
    auto* b = new TSe_FixedButton(this);
    // Tabs stand 52 apart: tab 1 at 47, tab 5 at 255. Tab 6 is set by hand to 305, two pixels left
    // of where the formula would put it.
    b->SetupPicture(kTabPictures[t], t == 6 ? 305 : 52 * t - 5, 37, 52, 29, false);
    b->Tag = t;
    b->OnLeftDownTag = [this](int32_t tag) { SelectTab(tag); };
    TabButtons[size_t(t)] = b;
  }
  TreeButton = new TCC_LightButton(this);
  TreeButton->Setup("Light_MissionTree", 358, 36, 31, 25, 150, 18);
  TreeButton->SetHintText(B5("技能樹"));
  TreeButton->OnLeftUp = [this] { ToggleSkillTree(); };
  ScrollUp = skill_parts::Button(this, "btn_Bar2", 372, 124, 13, 13);
  ScrollUp->OnLeftDown = [this] { Scroll(false); };
  wheel(ScrollUp);
  ScrollBar = skill_parts::ScrollBar(this, 372, 137, 215);
  ScrollDown = skill_parts::Button(this, "btn_Bar1", 372, 352, 13, 13);
  ScrollDown->OnLeftDown = [this] { Scroll(true); };
  wheel(ScrollDown);
  for (int32_t i = 1; i <= kMainPanels; ++i) {
    TSM_SkillPanel* p = skill_parts::BookPanel(this, i);
    wheel(p);
    Panels[size_t(i)] = p;
    Buttons[size_t(i)] = AddButton(p, i);
    wheel(Buttons[size_t(i)]);
  }
  GeneralPage = new TSM_SkillPanel(this);
  GeneralPage->SetPosition(23, 125);
  GeneralPage->SetSize(361, 242);
  // Entry 0 is unused. Panels 1..4 form the left column and 5..7 the right one for passives, and
  // RefreshGeneralPage relies on that split. Panel 4 stands apart at 193, which is 318 on the
  // form, to leave room for the caption Paint draws at 290.
  const int32_t generalY[kGeneralPanels + 1] = {0, 33, 73, 113, 193, 33, 73, 113};
  for (int32_t i = 1; i <= kGeneralPanels; ++i) {
    auto* p = new TSM_SkillPanel(GeneralPage);
    p->SetupPicture(i <= 4 ? "Panel_Skill" : "Panel_PassiveSkill", i <= 4 ? 3 : 175, generalY[i], 174, 40, false);
    p->Tag = i;
    GeneralPanels[size_t(i)] = p;
    GeneralButtons[size_t(i)] = AddButton(p, i);
  }
  EquipPage = new TSM_SkillPanel(this);
  EquipPage->SetPosition(23, 125);
  EquipPage->SetSize(361, 242);
  for (int32_t i = 1; i <= kEquipPanels; ++i) {
    auto* p = new TCL_SkillPanel(EquipPage);
    // Odd panels go left and even ones right, two to a row: panel 1 is at (3, 33), panel 2 at
    // (175, 33), panel 3 at (3, 73) and panel 10 at (175, 193).
    p->SetPosition(i % 2 == 1 ? 3 : 175, 33 + 40 * ((i - 1) / 2));
    p->SetTag(i);
    wheel(p);
    EquipPanels[size_t(i)] = p;
  }
  ShowGeneralPage(false);
  ShowEquipPage(false);
  // SelectTab does not run here, so the state for the default tab 1 is set by hand. The portrait
  // is first placed when Show calls SelectOwner.
  TabButtons[1]->Latched = true;
  Owner = Player.get();
}

TSM_SKillForm::~TSM_SKillForm() = default;

int32_t TSM_SKillForm::PresentGenerals() const {
  return Player ? Player->PresentGeneralCount() : 0;
}

// SelectOwner looks the owner up again, as the team may have changed while the window was hidden.
// Its own refill is skipped until the form is visible, hence the RefreshSkills at the end.
void TSM_SKillForm::Show() {
  SelectOwner(OwnerIndex);
  TSe_Form::Show();
  RefreshSkills();
}

// Going back to the player after hiding makes the next Show open on a player tab, and spares a
// refill and a focus change that nobody would see.
void TSM_SKillForm::Hide() {
  TSe_Form::Hide();
  SelectOwner(0);
}

void TSM_SKillForm::ShowMainPage(bool On) {
  for (int32_t i = 1; i <= kMainPanels; ++i) Panels[size_t(i)]->SetVisible(On);
}

void TSM_SKillForm::ShowGeneralPage(bool On) {
  GeneralPage->SetVisible(On);
  for (int32_t i = 1; i <= kGeneralPanels; ++i) GeneralPanels[size_t(i)]->SetVisible(On);
}

void TSM_SKillForm::ShowEquipPage(bool On) {
  EquipPage->SetVisible(On);
}

void TSM_SKillForm::ShowScroll(bool On) {
  ScrollBar->SetVisible(On);
  ScrollUp->SetVisible(On);
  ScrollDown->SetVisible(On);
}

// Only moves the bar; SyncScroll refills the page on the next Render. On tab 5 the bar is hidden
// and this does nothing.
void TSM_SKillForm::Scroll(bool Down) {
  if (!ScrollBar->Visible) return;
  if (Down)
    ScrollBar->LineDown();
  else
    ScrollBar->LineUp();
}

void TSM_SKillForm::SelectTab(int32_t NewTab) {
  if (NewTab < 1 || NewTab > 6) return;
  if (NewTab == 5 && PresentGenerals() == 0) {
    skill_talk::Box("您沒有帶武將", 1000);
    // Re-choosing tab 5 itself would ask again: that ends on the first player tab.
    SelectTab(Tab == 5 ? 1 : Tab);
    return;
  }
  // Must be set before SelectOwner is called: SelectOwner compares Tab with the owner and would
  // otherwise call back here without end.
  Tab = NewTab;
  if (NewTab <= 4) {
    ShowGeneralPage(false);
    ShowEquipPage(false);
    ShowScroll(true);
    ShowMainPage(true);
    if (OwnerIndex != 0) SelectOwner(0);
  } else if (NewTab == 5) {
    // A general already chosen is kept; coming from any other owner starts at the general of order
    // 1.
    SelectOwner(OwnerIndex >= 1 && OwnerIndex <= 4 ? OwnerIndex : 1);
    // No general of order 1 after all: the owner went back to a player tab.
    if (Tab != 5) return;
    ShowMainPage(false);
    ShowGeneralPage(true);
    ShowScroll(false);
    ShowEquipPage(false);
  } else {
    // Owners 6..9 chosen from elsewhere keep their general.
    SelectOwner(OwnerIndex >= 5 && OwnerIndex <= 9 ? OwnerIndex : 5);
    ShowMainPage(false);
    ShowGeneralPage(false);
    ShowScroll(true);
    ShowEquipPage(true);
  }
  for (int32_t t = 1; t <= 6; ++t) TabButtons[size_t(t)]->Latched = t == NewTab;
  // The bar goes to the top before the refill, which reads its position. LastScroll is reset with
  // it so that SyncScroll does not see a move and refill once more.
  ScrollBar->SetScrollPos(0);
  LastScroll = 0;
  if (Se_HInputDevice && Visible) Se_HInputDevice->SetFocus(this);
  RefreshSkills();
}

// Stores the index, finds the person behind it and switches the tab if it does not fit. For
// example, index 6 chosen on tab 1 calls SelectTab(6), which calls back with 6; by then Tab is 6
// and the exchange stops.
void TSM_SKillForm::SelectOwner(int32_t Index) {
  if (Index < 0 || Index > 9) return;
  OwnerIndex = Index;
  if (Index == 0) {
    Owner = Player.get();
    if (Tab < 1 || Tab > 4) SelectTab(1);
  } else if (Index <= 4) {
    TFollowNpc* g = GeneralOfOrder(Index);
    // A missing general is replaced by the one of order 1. OwnerIndex keeps the requested number
    // until RefreshGeneralPage corrects it.
    if (!g) g = GeneralOfOrder(1);
    if (g) {
      Owner = g;
      if (Tab != 5) SelectTab(5);
    } else {
      Owner = Player.get();
      if (Tab < 1 || Tab > 4) SelectTab(1);
    }
  } else if (Index == 5) {
    Owner = Player.get();
    if (Tab != 6) SelectTab(6);
  } else {
    const TFollowNpc* g = GeneralOfOrder(Index - 5);
    // The cast gives both branches a common pointer type.
    Owner = g ? static_cast<const THuman*>(g) : Player.get();
    if (Tab != 6) SelectTab(6);
  }
  PlacePortrait();
  RefreshSkills();
}

void TSM_SKillForm::PlacePortrait() {
  if (!Owner) return;
  THumanLook look(0);
  ReadLook(*Owner, look);
  Portrait->SetHuman(&look);
}

// On tab 5 the index runs through 1..n; on tab 6 through 5..n+5, where 5 is the player. With two
// generals, tab 6 goes 5, 6, 7 and back to 5.
void TSM_SKillForm::NextGeneral() {
  const int32_t n = PresentGenerals();
  int32_t index = OwnerIndex + 1;
  if (Tab == 5 && index > n) index = 1;
  if (Tab == 6 && index > n + 5) index = 5;
  SelectOwner(index);
}

void TSM_SKillForm::PreviousGeneral() {
  const int32_t n = PresentGenerals();
  int32_t index = OwnerIndex - 1;
  // If the last general has left, n is 0 and SelectOwner(0) returns to the player's page.
  if (Tab == 5 && index < 1) index = n;
  if (Tab == 6 && index < 5) index = n + 5;
  SelectOwner(index);
}

void TSM_SKillForm::ToggleSkillTree() {
  if (!SM_SkillTreeForm) return;
  if (SM_SkillTreeForm->Visible)
    SM_SkillTreeForm->Hide();
  else
    SM_SkillTreeForm->Show();
}

void TSM_SKillForm::RefreshSkills() {
  if (!Visible || !Player) return;
  if (Tab <= 4) {
    // Equipment skills are left out because RefreshPlayerPage does not show them; counting them
    // would add empty rows. Two panels make a row, so 13 skills need 7 rows, of which 6 are
    // visible.
    const int32_t n = CountSkillsOfTab(Tab, true, false);
    ScrollBar->SetRange((n + 1) / 2, 6);
  }
  // The page follows OwnerIndex and not Tab, so the two must already agree here.
  if (OwnerIndex == 0)
    RefreshPlayerPage();
  else if (OwnerIndex <= 4)
    RefreshGeneralPage();
  else
    RefreshEquipPage();
}

void TSM_SKillForm::RefreshPlayerPage() {
  for (int32_t i = 1; i <= kMainPanels; ++i) Buttons[size_t(i)]->ClearSkill();
  if (Player->TransformId != 0) {
    ShowTransformSkills();
    return;
  }
  const int32_t p = std::max(ScrollBar->Position, 0);
  int32_t button = 1;
  int32_t lifeCount = 0;
  if (Tab == 3) {
    for (int s = 1; s <= 2; ++s) {
      const uint16_t id = Player->LifeSkillId(s);
      if (id == 0) continue;
      ++lifeCount;
      // Life skills are shown only at the top position but are still counted, as the start of the
      // learned skills below depends on their number.
      if (p != 0) continue;
      SetSkillButton(*Buttons[size_t(button)], button, id, Player->LifeSkillLevel(id));
      ++button;
    }
  }
  // Below the first row the life skills count as the first entries of the list.
  const int32_t first = p == 0 ? 1 : 2 * p + 1 - lifeCount;
  int32_t ordinal = 0;
  for (size_t i = 1; i <= 150 && button <= kMainPanels; ++i) {
    const uint16_t id = uint16_t(Player->Skills[i].Id);
    if (id == 0 || SkillTabOf(id) != Tab) continue;
    if (++ordinal < first) continue;
    SetSkillButton(*Buttons[size_t(button)], button, id, Player->Skills[i].Level);
    ++button;
  }
}

// Replaces the range RefreshSkills has just set from the learned skills. The NPC has four skills
// at most, which fit without scrolling, so one row is given.
void TSM_SKillForm::ShowTransformSkills() {
  ScrollBar->Reset();
  ScrollBar->SetRange(1, 6);
  const uint16_t npc = Player->TransformId;
  if (!NpcKnown(npc)) return;
  int32_t button = 1;
  if (Tab <= 3) {
    for (const uint32_t at : kInnateSkills) {
      const uint16_t id = NpcWord(npc, at);
      // The first empty word ends the list; a skill of another tab is only passed over.
      if (id == 0) break;
      if (SkillTabOf(id) != Tab) continue;
      SetSkillButton(*Buttons[size_t(button)], button, id, MaxLevelOf(id));
      ++button;
    }
  } else {
    // Tab 4 takes the passive words as they are, without asking SkillTabOf.
    for (const uint32_t at : kInnatePassives) {
      const uint16_t id = NpcWord(npc, at);
      if (id == 0) break;
      SetSkillButton(*Buttons[size_t(button)], button, id, MaxLevelOf(id));
      ++button;
    }
  }
}

void TSM_SKillForm::RefreshGeneralPage() {
  for (int32_t i = 1; i <= kGeneralPanels; ++i) GeneralButtons[size_t(i)]->ClearSkill();
  TFollowNpc* g = GeneralOfOrder(OwnerIndex);
  if (!g) {
    if (PresentGenerals() == 0) return;
    // The chosen general is gone, so the page falls back to order 1 and the arrows count on from
    // there.
    OwnerIndex = 1;
    g = GeneralOfOrder(1);
    if (!g) return;
  }
  int32_t button = 1;
  for (int k = 1; k <= 4; ++k) {
    const THuman::TSkillSlot* s = g->SkillSlot(k);
    // Passives are kept out of the left column.
    if (!s || s->Id == 0 || IsPassiveSkill(uint16_t(s->Id))) continue;
    SetSkillButton(*GeneralButtons[size_t(button)], button, uint16_t(s->Id), s->Level);
    ++button;
  }
  if (!NpcKnown(g->NpcNo)) return;
  // Passives start at panel 5. An unset flag takes up no panel, so with only flags 2 and 3 set
  // those passives land on panels 5 and 6; a set flag without a skill id leaves its panel empty.
  button = 5;
  for (int k = 1; k <= 3; ++k) {
    if (g->SkillSlotFlags[size_t(k)] == 0) continue;
    const uint16_t id = NpcWord(g->NpcNo, kInnatePassives[k - 1]);
    if (id != 0) SetSkillButton(*GeneralButtons[size_t(button)], button, id, 0);
    ++button;
  }
}

void TSM_SKillForm::RefreshEquipPage() {
  for (int32_t i = 1; i <= kEquipPanels; ++i) EquipPanels[size_t(i)]->ClearSkill();
  // While transformed, the player's equipment page stays empty.
  if (OwnerIndex == 5 && Player->TransformId != 0) return;
  const TFollowNpc* g = OwnerIndex >= 6 ? GeneralOfOrder(OwnerIndex - 5) : nullptr;
  // A general that left the team since it was chosen: the player's list stands in.
  const TEquipSkillList& list = g ? g->EquipSkills : Player->EquipSkills;
  const int32_t n = std::min<int32_t>(list.Count, TEquipSkillList::kMax);
  ScrollBar->SetRange((n + 1) / 2, 5);
  const int32_t rows = (n + 1) / 2;
  // With 13 entries there are 7 rows. At position 2 the first entry shown is 5, and 13 - 5 + 1 = 9
  // panels are filled; an empty list gives 0 and skips the loop.
  const int32_t first = rows > 1 ? 2 * std::max(ScrollBar->Position, 0) + 1 : 1;
  const int32_t shown = std::min(n - first + 1, kEquipPanels);
  for (int32_t k = 0; k < shown; ++k) {
    const TEquipSkill& e = list.Entries[size_t(first + k)];
    EquipPanels[size_t(k + 1)]->SetSkill(k + 1, e.SkillId, e.Level);
  }
}

void TSM_SKillForm::SyncScroll() {
  if (ScrollBar->Position == LastScroll) return;
  LastScroll = ScrollBar->Position;
  RefreshSkills();
}

// True means a skill panel is under the mouse, even an empty one, which adds no line. Render shows
// its general hint on tab 5 only when this is false.
bool TSM_SKillForm::DescribeElement(const TSe_GrBasic* Element) {
  if (!Element) return false;
  const TSe_GrBasic* panel = Element;
  // The panel's tag is used because ClearSkill sets an emptied button's own tag to 0.
  if (dynamic_cast<const TSM_SkillBtn*>(Element) && Element->Parent) panel = Element->Parent;
  uint16_t id = 0;
  if (const auto* equip = dynamic_cast<const TCL_SkillPanel*>(panel)) {
    // The two pages are of the same class as the skill panels and must be ruled out by pointer.
    id = equip->SkillId();
  } else if (dynamic_cast<const TSM_SkillPanel*>(panel) && panel != GeneralPage && panel != EquipPage) {
    const int32_t tag = panel->Tag;
    // Tags start at 1 on both pages, so the owner decides which button array a tag belongs to.
    if (OwnerIndex == 0 && tag >= 1 && tag <= kMainPanels) id = uint16_t(Buttons[size_t(tag)]->Skill);
    if (OwnerIndex >= 1 && OwnerIndex <= 4 && tag >= 1 && tag <= kGeneralPanels)
      id = uint16_t(GeneralButtons[size_t(tag)]->Skill);
  } else {
    return false;
  }
  if (id != 0) Memo->AddLine(SkillRecordOf(id).Description);
  return true;
}

void TSM_SKillForm::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  // Before drawing, so that the frame already shows the rows of the new position.
  SyncScroll();
  TSe_Form::Render(Input);
  DrawSkillTexts();
  // The description is rebuilt each frame; without clearing, lines would pile up.
  Memo->Clear();
  if (!DescribeElement(Input.FStopObject) && Tab == 5)
    Memo->AddLine(B5("武將技能請至各城找武將特技大師袁乞丐學習"));
}

void TSM_SKillForm::Paint() {
  TSe_Form::Paint();
  const TPoint at = GetAbsolutePos();
  if (titlePicture_ >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(titlePicture_, at.X + (Width - 72) / 2, at.Y + 15);
  const auto caption = [&](size_t i, int32_t x, int32_t y) {
    if (captions_[i] >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(captions_[i], at.X + x, at.Y + y);
  };
  if (Tab <= 4 && DrawFont && Player)
    DrawFont->TextOut16(at.X + 30, at.Y + Height - 30,
                        rtl::Format(B5("習得技能:(%d/%d)"), Player->SkillCount, Player->SkillLimit), kCountColour,
                        kOutline, 2, false);
  if (Tab == 5) {
    caption(0, 25, 131);
    caption(1, 198, 131);
    caption(2, 25, 290);
  }
  if (Tab == 6) caption(3, 25, 131);
  const int32_t n = PresentGenerals();
  // Tab 5 needs a second general to move to. On tab 6 one is enough, because the player's own page
  // is part of the round.
  const bool arrows = (Tab == 5 && n > 1) || (Tab == 6 && n >= 1);
  PreviousButton->SetVisible(arrows);
  NextButton->SetVisible(arrows);
}

// Covers the player's and the general's pages; equipment panels write their own text in
// TCL_SkillPanel::Paint.
void TSM_SKillForm::DrawSkillTexts() {
  if (OwnerIndex == 0) {
    for (int32_t i = 1; i <= kMainPanels; ++i) {
      const TSM_SkillBtn& b = *Buttons[size_t(i)];
      if (b.Skill != 0 && Panels[size_t(i)]->Visible)
        DrawSkillNameAndLevel(*Panels[size_t(i)], uint16_t(b.Skill), b.Level, true);
    }
  } else if (OwnerIndex <= 4) {
    for (int32_t i = 1; i <= kGeneralPanels; ++i) {
      const TSM_SkillBtn& b = *GeneralButtons[size_t(i)];
      // Level 0 marks an innate passive here, which is drawn with its name alone.
      if (b.Skill != 0) DrawSkillNameAndLevel(*GeneralPanels[size_t(i)], uint16_t(b.Skill), b.Level, b.Level != 0);
    }
  }
  DrawHeader();
}

void TSM_SKillForm::DrawHeader() {
  if (!Owner) return;
  // The owner's real type decides the colour, so a general is coloured on tab 6 as well.
  const auto* g = dynamic_cast<const TFollowNpc*>(Owner);
  skill_parts::DrawHeader(*this, *Owner, g ? GeneralNameColour(*g) : kWhite);
}
