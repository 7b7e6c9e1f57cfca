/*
 * Runs two pop-up skill choosers: a small one for the acting special NPC or the active general,
 * and a tabbed, scrolling one for the player that slides in from the right edge. Both collect a
 * list of skill entries and pass it to FillSkillButtons, which lays it over the button grid and
 * disables what the owner's SP cannot pay for. A click on a usable button hands the skill id to
 * SkillChooserHooks.ChooseSkill and closes the chooser.
 */
#include "hud/SkillChoosers.h"

#include <cmath>
#include <cstdlib>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "render/CosTable.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "tables/FNpc.h"
#include "tables/FSkill.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/se_SkillButton.h"

namespace {

// An unset hook is skipped, since calling an empty std::function would throw.
template <typename F, typename... A>
void Call(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

constexpr uint8_t kPassive = 3;
constexpr uint16_t kSelfSkill = 11001;
constexpr uint16_t kFirstNpcWithSkills = 24010, kLastNpcWithSkills = 24011;
constexpr uint32_t kNpcSkillOffsets[] = {87, 89, 91, 93};

Tse_SkillButton* SkillButton(TSe_GrBasic* parent, int32_t x, int32_t y, int32_t tag) {
  auto* b = new Tse_SkillButton(parent);
  b->SetPosition(x, y);
  b->SetSize(27, 27);
  b->IconCell = 24;
  b->Tag = tag;
  b->SlotKind = 3;  // shown only: no drag out of a chooser
  // Its rows show the state; the fourth marks a skill the fighter's SP cannot pay for.
  b->FramePicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("btn_blank2") : -1;
  return b;
}

// Null when there is no fight or the acting index lies outside the slots, such as the -1 that
// means nobody is acting.
const TFightHum* ActingFighter() {
  if (!FightField || FightField->ActingIndex < 0 || FightField->ActingIndex >= TFightField::kSlots)
    return nullptr;
  return &FightField->Fighter(FightField->ActingIndex);
}

}  // namespace

// Without the skill table no skill counts as passive, so none is filtered out.
bool IsPassiveSkill(uint16_t SkillId) {
  return FSkill && FSkill->CastKind(SkillId) == kPassive;
}

// The list position moves separately from the buttons, so skipped passives leave no gap: active A,
// passive B, active C fill buttons 0 and 1 with A and C. An id of 0 ends the list, and later
// buttons stay cleared. An empty IsPassive skips nothing.
void FillSkillButtons(const std::vector<Tse_SkillButton*>& Buttons, const std::vector<TSkillEntry>& List,
                      const std::function<bool(uint16_t)>& IsPassive,
                      const std::function<int32_t(uint16_t)>& SpCost, int32_t Sp) {
  size_t entry = 0;
  for (Tse_SkillButton* b : Buttons) {
    b->ClearSlot();
    b->Disabled = false;
    while (entry < List.size() && List[entry].SkillId != 0 && IsPassive && IsPassive(List[entry].SkillId))
      ++entry;
    if (entry >= List.size() || List[entry].SkillId == 0) continue;
    const TSkillEntry& e = List[entry++];
    b->SetSkillSmall(e.SkillId, e.Level);
    // A cost equal to the SP is still payable: cost 20 is enabled at 20 SP and disabled at 19.
    b->Disabled = SpCost && SpCost(e.SkillId) > Sp;
  }
}

TSe_NPCSkillForm::TSe_NPCSkillForm() {
  Name = "TSe_NPCSkillForm";
  SetupPicture("form_skill_s", 0, 0, 86, 114, true, 21, 4, 86, 114);
  Visible = false;
  for (int i = 0; i < kButtons; ++i) {
    // Three buttons to a row, 28 pixels apart: button 4 lands at 31, 31.
    Buttons[size_t(i)] = SkillButton(this, 3 + 28 * (i % 3), 3 + 28 * (i / 3), i);
    Buttons[size_t(i)]->OnLeftUpTag = [this](int32_t tag) { UseSkill(tag); };
  }
}

// An acting fighter of kind 15 takes precedence over the player's active general. With neither,
// the form stays as it is.
void TSe_NPCSkillForm::Show() {
  const TFightHum* acting = ActingFighter();
  const bool special = acting && acting->Kind == 15;
  const TFollowNpc* general = Player ? Player->ActiveGeneral() : nullptr;
  if (!special && !general) return;
  SetPosition(ScreenWidth - 30, ScreenHeight - 238);
  TSe_FixedForm::Show();
  if (special)
    FillNpcSkills(acting->NpcNo);
  else
    FillGeneralSkills(*general);
}

void TSe_NPCSkillForm::FillGeneralSkills(const TFollowNpc& Owner) {
  // Keeps a pointer, not a copy, so it is valid only as long as the general object is.
  General = &Owner;
  const std::vector<TSkillEntry> list =
      SkillChooserHooks.GeneralSkills ? SkillChooserHooks.GeneralSkills(Owner) : std::vector<TSkillEntry>{};
  FillSkillButtons(
      {Buttons.begin(), Buttons.end()}, list, IsPassiveSkill,
      [&Owner](uint16_t id) { return Owner.GeneralSkillSpCost(id); }, Owner.SP);
}

void TSe_NPCSkillForm::FillNpcSkills(uint16_t NpcNo) {
  std::vector<TSkillEntry> list;
  // Only NPCs 24010 and 24011 have their skills read; for others the list stays empty and the
  // buttons are cleared.
  if (NpcNo >= kFirstNpcWithSkills && NpcNo <= kLastNpcWithSkills && FNpc && FNpc->RecordIndex(NpcNo) != 0) {
    const std::string record = FNpc->GetRecord(NpcNo);
    for (const uint32_t at : kNpcSkillOffsets) {
      // Both bytes of the id must lie inside the record; a shorter one ends the search.
      if (at + 1 >= record.size()) break;
      // The low byte comes first: F9 then 2A gives 0x2AF9, which is 11001.
      const auto id = static_cast<uint16_t>(uint8_t(record[at]) | uint8_t(record[at + 1]) << 8);
      if (id != 0) list.push_back({id, FSkill ? FSkill->MaxLevel(id) : uint8_t{0}});
    }
  }
  // With no cost function nothing is disabled, so the SP of 0 has no effect.
  FillSkillButtons({Buttons.begin(), Buttons.end()}, list, IsPassiveSkill, {}, 0);
}

// Closes the form even if nothing was chosen, unlike TCL_MiniSkillForm::UseSkill, which stays open
// after a click on an empty or disabled button.
void TSe_NPCSkillForm::UseSkill(int32_t Tag) {
  // The frame makes an empty button clickable too: it chooses nothing.
  if (Tag >= 0 && Tag < kButtons && FightField && !Buttons[size_t(Tag)]->Disabled &&
      Buttons[size_t(Tag)]->SkillId() != 0)
    Call(SkillChooserHooks.ChooseSkill, Buttons[size_t(Tag)]->SkillId());
  Hide();
}

TCL_MiniSkillForm::TCL_MiniSkillForm() {
  Name = "TCL_MiniSkillForm";
  SetupPicture("form_skill_s", ScreenWidth - kWidth, ScreenHeight - 221, kWidth, kHeight, false);
  Draggable = false;
  Visible = false;
  const char* tabs[4] = {"", "Btn_Atk", "Btn_Auxiliary", "Btn_Spec"};
  for (uint8_t t = 1; t <= 3; ++t) {
    auto* b = new TSe_FixedButton(this);
    b->SetupPicture(tabs[t], 3, 3 + 39 * (t - 1), 17, 35, false);
    b->Tag = t;
    b->OnLeftDownTag = [this](int32_t tag) { SelectTab(uint8_t(tag)); };
    TabButtons[t] = b;
  }
  for (int i = 0; i < kButtons; ++i) {
    Buttons[size_t(i)] = SkillButton(this, 24 + 28 * (i % 3), 7 + 28 * (i / 3), i);
    Buttons[size_t(i)]->OnLeftUpTag = [this](int32_t tag) { UseSkill(tag); };
  }
  ScrollBar = new TSe_ScrollButton(this);
  ScrollBar->SetupPicture("rail_H6", 106, 0, 13, 118, true, 0, 0, 13, 101);
  ScrollBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  ScrollBar->SetCapSizes(18, 50);
  ScrollBar->OnScroll = [this] { Refresh(); };
  // Must come last: selecting a tab touches the tab buttons, the scroll bar and, through Refresh,
  // the skill buttons.
  SelectTab(1);
}

void TCL_MiniSkillForm::Show() {
  TSe_FixedForm::Show();
  SlideTarget = 8;
  Refresh();
}

// Only starts the slide out; Paint hides the form for real once the frame count is back at 0.
void TCL_MiniSkillForm::Hide() {
  SlideTarget = 0;
}

// Turns a slide frame into visible pixels along a sine, so the movement is not even: frame 4 looks
// up step 33 and frame 8 step 65, scaled to 118.
int32_t TCL_MiniSkillForm::ShownWidth(int32_t Frame) {
  const int k = static_cast<int>(std::lround((Frame + 0.1) * 64.0 / 8.0));
  return std::abs(static_cast<int32_t>(std::trunc(Sin256(k) * 118)));
}

// Each call moves the slide one frame towards its target. The step comes before the test for 0,
// otherwise a form just shown at frame 0 would hide itself again.
void TCL_MiniSkillForm::Paint() {
  if (SlideFrame < SlideTarget)
    ++SlideFrame;
  else if (SlideFrame > SlideTarget)
    --SlideFrame;
  if (SlideFrame == 0) {
    TSe_FixedForm::Hide();
    return;
  }
  // The fixed forms' clamping would keep the window whole: the slide places it after that.
  X = ScreenWidth - ShownWidth(SlideFrame);
  Y = ScreenHeight - 238;
  TSe_FixedForm::Paint();
}

void TCL_MiniSkillForm::SelectTab(uint8_t NewTab) {
  if (NewTab < 1 || NewTab > 3) return;
  for (uint8_t t = 1; t <= 3; ++t) TabButtons[t]->Latched = t == NewTab;
  Tab = NewTab;
  // Reset before Refresh, which reads the position to find the first skill shown.
  ScrollBar->SetScrollPos(0);
  Refresh();
}

// A transformed player gets the transformation's skills for the tab in place of the usual ones.
void TCL_MiniSkillForm::Refresh() {
  const TSkillChooserHooks& h = SkillChooserHooks;
  const bool transformed = Player && Player->TransformId != 0;
  const auto& source = transformed ? h.TransformSkills : h.PlayerSkills;
  const std::vector<TSkillEntry> all = source ? source(Tab) : std::vector<TSkillEntry>{};
  const int32_t count = static_cast<int32_t>(all.size());
  // Rows are rounded up: 13 skills make 5 rows, of which 4 show at once.
  ScrollBar->SetRange((count + 2) / 3, 4);
  // Position counts rows of three, so 1 starts at entry 3. A position beyond the end is cut to the
  // list size and leaves the grid empty.
  const size_t first = std::min(all.size(), size_t(3 * std::max(ScrollBar->Position, 0)));
  const std::vector<TSkillEntry> shown(all.begin() + std::ptrdiff_t(first), all.end());
  const TPlayer* p = Player.get();
  // The empty filter means passive skills are listed here too.
  FillSkillButtons(
      {Buttons.begin(), Buttons.end()}, shown, {},
      [p](uint16_t id) { return p ? int32_t{p->SkillSpCost(id)} : 0; }, p ? p->SP : 0);
}

void TCL_MiniSkillForm::UseSkill(int32_t Tag) {
  if (Tag < 0 || Tag >= kButtons || !FightField || Buttons[size_t(Tag)]->Disabled) return;
  const uint16_t id = Buttons[size_t(Tag)]->SkillId();
  if (id == 0) return;
  Call(SkillChooserHooks.ChooseSkill, id);
  // Skill 11001 also confirms the target right after being chosen, so that hook must run second.
  if (id == kSelfSkill) Call(SkillChooserHooks.ConfirmActingTarget);
  Hide();
}
