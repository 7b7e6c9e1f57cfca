/*
 * Runs the status window for the player, who is number 0, or for one of the player's generals,
 * numbered from 1 by order. Tabs, arrows, opening, closing, confirming and cancelling lead to
 * SelectCharacter, which drops unsent points and aims shown_ at the live record. The first
 * AllocatePoint swaps shown_ to a private copy, and later clicks change that copy alone.
 * ConfirmPoints sends the copy's six attributes to the server and selects the character again;
 * CancelPoints just selects again. Most neighbouring windows are reached through StatusFormHooks,
 * and an unwired hook does nothing.
 */
#include "hud/Se_StatusInfoForm.h"

#include <algorithm>
#include <utility>

#include "characters/FNpcManage.h"
#include "characters/FollowNpc.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "hud/CL_FNpcUpGradeForm.h"
#include "hud/LH_AnimateButton.h"
#include "hud/SM_SysTemBar.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/Calculator.h"
#include "tables/FItem.h"
#include "widgets/CL_StarLight.h"
#include "widgets/LH_HumHead.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/WidgetHooks.h"

namespace {

// The index is the tag of a plus button, 1 to 6; entry 0 is a filler, as no button has that tag.
constexpr const char* kHelp[7] = {"",
                                  "力量\r影響物理的的攻擊力、防禦力、\r命中、爆擊以及出手速度",
                                  "體質\r影響HP上限與物理的防禦力、命中\r閃躲以及出手速度",
                                  "敏捷\r影響物理的命中、閃躲、爆擊以及\r出手速度",
                                  "智慧\r影響法術的攻擊力、防禦力、命中\r爆擊以及出手速度",
                                  "能量\r影響SP上限與法術的防禦力、命中\r閃躲以及出手速度",
                                  "精神\r影響法術的命中、閃躲、爆擊以及\r出手速度"};

void Say(const char* Text, int Ms) {
  if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5(Text), Ms);
}

TSe_FixedButton* MakeFixed(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W,
                           int32_t H) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  return b;
}

TSe_panel* MakeIcon(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* p = new TSe_panel(Parent);
  p->SetupPicture("", X, Y, W, H, false);
  p->StateRows = false;
  return p;
}

void PortraitOf(TLH_HumHead& Portrait, const THuman& Character) {
  THumanLook look(0);
  ReadLook(Character, look);
  Portrait.SetHuman(&look);
}

// A general's id is its NPC number.
uint16_t NpcNumber(int32_t Id) {
  // An id outside 1 to 65535 becomes 0 instead of being cut to 16 bits, where 65537 would pass for
  // NPC 1.
  return Id > 0 && Id <= 65535 ? static_cast<uint16_t>(Id) : 0;
}

int32_t GeneralCount() {
  return Player ? Player->GeneralCount : 0;
}

}  // namespace

// Builds all child widgets once, for both the player and the generals. Some share a place, so
// ShowThePlayer and ShowGeneral decide which of them are visible.
TSe_StatusInfoForm::TSe_StatusInfoForm() : preview_(std::make_unique<THuman>(-1)) {
  Name = "TSe_StatusInfoForm";
  // Centred vertically from the screen height at construction: a height of 600 gives 43.
  SetupPicture("Form_Status", 0, (ScreenHeight - 514) / 2, kWidth, kHeight, false);
  CanMinimise = false;
  MakeFixed(this, "btn_close_s", kWidth - 25, 16, 17, 17)->OnLeftUp = [this] { Hide(); };
  const char* tabs[2] = {"TabPlayer", "TabFNpc"};
  for (int t = 0; t < 2; ++t) {
    auto* b = new TSe_Button(this);
    b->SetupPicture(tabs[t], t == 0 ? 220 : 272, 37, 52, 29, false);
    b->Tag = t;
    // The tag carries the tab number, so one handler body serves both tabs.
    b->OnLeftDownTag = [this](int32_t tag) { SelectTab(tag); };
    Tabs[size_t(t)] = b;
  }
  SummaryButton = MakeFixed(this, "Btn_RoleCountAttr", 65, 37, 41, 21);
  SummaryButton->OnLeftUp = [this] {
    if (StatusFormHooks.ToggleAttributeSummary) StatusFormHooks.ToggleAttributeSummary(X + Width, Y);
  };
  Portrait = new TLH_HumHead(this);
  Portrait->SetPosition(68, 68);
  Portrait->SetSize(50, 50);
  LeftArrow = MakeFixed(this, "FNpcArrowLeft", 46, 81, 14, 26);
  LeftArrow->SetHintText(B5("前一位武將"));
  LeftArrow->OnLeftUp = [this] { PrevGeneral(); };
  LeftArrow->Hide();
  RightArrow = MakeFixed(this, "FNpcArrowRight", 294, 81, 14, 26);
  RightArrow->SetHintText(B5("下一位武將"));
  RightArrow->OnLeftUp = [this] { NextGeneral(); };
  RightArrow->Hide();
  BindIcon = MakeIcon(this, 185, 86, 13, 14);
  ElementIcon = MakeIcon(this, 252, 88, 32, 32);
  PetPicture = MakeIcon(this, 284, 88, 32, 32);
  CoupleButton = MakeFixed(this, "btn_Couple", 275, 130, 46, 25);
  CoupleButton->OnLeftUp = [] {
    if (StatusFormHooks.ToggleCouple) StatusFormHooks.ToggleCouple();
  };
  CoupleButton->Hide();
  BreakthroughButton = new TLH_AnimateButton(this);
  BreakthroughButton->SetupPicture("Btn_NpcStrengthen2", 275, 131, 46, 25, false);
  BreakthroughButton->SetOverlay("Anmi_Strengthen");
  BreakthroughButton->OnLeftUp = [this] {
    // The cast gives null for the player, so just a general reaches the hook.
    auto* g = dynamic_cast<TFollowNpc*>(const_cast<THuman*>(shown_));
    if (g && ShownNumber > 0 && StatusFormHooks.ShowBreakthrough) StatusFormHooks.ShowBreakthrough(*g);
  };
  BreakthroughButton->Hide();
  EffortButton = MakeFixed(this, "btn_Effort", 275, 156, 46, 25);
  EffortButton->OnLeftUp = [] {
    if (StatusFormHooks.ToggleAchievements) StatusFormHooks.ToggleAchievements();
  };
  UpgradeButton = MakeFixed(this, "Btn_NpcUpgrade2", 275, 156, 46, 25);
  // Sits on the same spot as EffortButton: the player's view hides this one, a general's view
  // hides the other.
  UpgradeButton->OnLeftUp = [this] { ShowUpgradeWindow(); };
  UpgradeButton->Hide();
  SkillButton = MakeFixed(this, "btn_Skill", 275, 182, 46, 25);
  SkillButton->OnLeftUp = [this] { ShowSkillWindow(); };
  EquipButton = MakeFixed(this, "btn_Equip", 275, 208, 46, 25);
  EquipButton->OnLeftUp = [this] { ShowEquipWindow(); };
  for (int i = 1; i <= 6; ++i) {
    // Two columns of three: button 5 falls in the second column and second row, at 156 + 152 = 308
    // and 246 + 21 = 267.
    auto* b = MakeFixed(this, "btn_Trigon_Up", 156 + 152 * ((i - 1) / 3), 246 + 21 * ((i - 1) % 3), 15, 15);
    b->Tag = i;
    b->SetHintText(B5(kHelp[i]));
    b->OnLeftUpTag = [this](int32_t tag) { AllocatePoint(tag); };
    PlusButtons[size_t(i)] = b;
  }
  OkButton = MakeFixed(this, "btn_OK_SRed", 230, 306, 41, 21);
  OkButton->OnLeftUp = [this] { ConfirmPoints(); };
  CancelButton = MakeFixed(this, "btn_Cancel_SRed", 280, 306, 41, 21);
  CancelButton->OnLeftUp = [this] { CancelPoints(); };
  Stars = new TCL_StarLight(this);
  Stars->SetPosition(135, 329);
  auto* close = MakeFixed(this, "btn_close", 142, kHeight - 37, 72, 25);
  close->SetHintText("[ESC]");
  close->OnLeftUp = [this] { Hide(); };
  GradeLight = std::make_unique<TLight>();
  // Pictures are looked up once, here; without a cache at this moment the indices keep their
  // initial values.
  if (Se_CachePicDB) {
    eatPicture_ = Se_CachePicDB->FindPicture("Panel_EatTime");
    upgradePanel_ = Se_CachePicDB->FindPicture("Panel_NpcUpGrade");
    armyPanel_ = Se_CachePicDB->FindPicture("Panel_Army");
    scoreIcon_ = Se_CachePicDB->FindPicture("icon_FNpcScore");
    intensionPanel_ = Se_CachePicDB->FindPicture("FNpcIntension");
    onlinePanel_ = Se_CachePicDB->FindPicture("Panel_OnlineTime");
  }
  Visible = false;
}

TSe_StatusInfoForm::~TSe_StatusInfoForm() = default;

uint8_t TSe_StatusInfoForm::JobOf(const THuman& Character) {
  return Character.Profession;
}

uint8_t TSe_StatusInfoForm::BirthplaceOf(const THuman& Character) {
  return Character.Attr48;
}

uint8_t TSe_StatusInfoForm::ElementOf(const THuman& Character) {
  return Character.Attr24;
}

// Needs a Player, which SelectCharacter has checked. The preview figure gets a copy of the look,
// while shown_ points at the live record, so later changes to the player's figures can be seen
// through it.
void TSe_StatusInfoForm::ShowThePlayer() {
  preview_->AssignLook(*Player);
  preview_->SetAction(17);
  shown_ = Player.get();
  Tabs[0]->Latched = true;
  Tabs[1]->Latched = false;
  Stars->Hide();
  if (Player->MarriedState == 1 || Player->MarriedState == 2 || Player->MarriedState == 4)
    CoupleButton->Show();
  // Off, the skill button moves up into its place.
  EffortButton->SetVisible(StatusFormHooks.AchievementsOn && StatusFormHooks.AchievementsOn());
  // The stats record keeps the birth sign beside the birthplace, as the creation record sends it.
  PetPicture->SetupPicture(rtl::Format("BPet_%d", Player->RecordByte), 284, 88, 32, 32, false);
  PetPicture->Show();
  UpgradeButton->Hide();
  BreakthroughButton->Hide();
}

// N is an order number and has to be turned into a slot first. A failed lookup returns before
// anything is changed, which lets SelectCharacter fall back to someone else.
bool TSe_StatusInfoForm::ShowGeneral(uint8_t N) {
  const int32_t slot = Player->FindGeneralByOrder(N);
  TFollowNpc* g = Player->General(slot);
  if (slot < 1 || !g) return false;
  PetPicture->Hide();
  preview_->AssignLook(*g);
  preview_->SetAction(17);
  shown_ = g;
  Tabs[0]->Latched = false;
  Tabs[1]->Latched = true;
  // Remembered for the generals' tab and for the upgrade window, which both go back to this one.
  RememberedGeneral = N;
  Stars->Show();
  UpgradeButton->Show();
  CoupleButton->Hide();
  EffortButton->Hide();
  const bool summons = FItem && FItem->HasSummonItem(NpcNumber(g->Id));
  BreakthroughButton->SetVisible(g->GeneralState == 1 && summons);
  return true;
}

// The central switch for the shown character. It ends any pending allocation, so points that were
// placed but not confirmed are lost.
void TSe_StatusInfoForm::SelectCharacter(uint8_t N) {
  ShownNumber = N;
  pending_ = false;
  // shown_ may point at this copy, so it dangles from here until it is set again. Each path below
  // does that before the portrait reads it; a new path has to do the same.
  copy_.reset();
  if (!Player) {
    shown_ = nullptr;
    return;
  }
  int32_t slot = 0;
  if (N > 0) {
    if (!ShowGeneral(N)) {
      const int32_t first = Player->FirstGeneralOrder();
      // Falls back to the first general, then to the player. If order 3 is gone and the first is
      // 1, general 1 is tried; should that fail too, the first equals N and 0 is chosen, so the
      // recursion ends.
      return SelectCharacter(GeneralCount() > 0 && first > 0 && first != N ? uint8_t(first) : 0);
    }
    slot = Player->FindGeneralByOrder(N);
  } else {
    ShowThePlayer();
  }
  // The slot is still 0 for the player, which keeps the button hidden.
  UpdateBreakthroughButton(slot);
  PortraitOf(*Portrait, *shown_);
}

// Has the last word on this button, after ShowGeneral's simpler test. It starts from hidden and
// still, then judges the two separately: being shown depends on the general's state and summon
// item, the animation on a strengthen level up to 4 and a fitting item at hand.
void TSe_StatusInfoForm::UpdateBreakthroughButton(int32_t Slot) {
  BreakthroughButton->Hide();
  BreakthroughButton->SetAnimating(false);
  const TFollowNpc* g = Player && Slot >= 1 ? Player->General(Slot) : nullptr;
  if (!g) return;
  const uint16_t npc = NpcNumber(g->Id);
  if (g->GeneralState == 1 && TFNpcManage::CanStrengthenGeneral(g->Id) && FItem && FItem->HasSummonItem(npc))
    BreakthroughButton->Show();
  if (g->StrengthenLevel <= 4 && ThingManage && ThingManage->HasItemForTarget(npc))
    BreakthroughButton->SetAnimating(true);
}

// Asking for the generals' tab with no general gives a message and shows the player instead.
void TSe_StatusInfoForm::SelectTab(int32_t Tab) {
  if (Tab == 1 && GeneralCount() == 0) {
    Say("您沒有帶武將", 1000);
    Tab = 0;
  }
  SelectCharacter(Tab == 1 ? RememberedGeneral : 0);
}

void TSe_StatusInfoForm::NextGeneral() {
  const int32_t count = GeneralCount();
  if (count == 0) return SelectTab(0);
  // Wraps past the last: with three generals 3 leads to 1, and from the player's 0 it also goes to
  // 1.
  SelectCharacter(uint8_t(ShownNumber + 1 > count ? 1 : ShownNumber + 1));
}

void TSe_StatusInfoForm::PrevGeneral() {
  const int32_t count = GeneralCount();
  if (count == 0) return SelectTab(0);
  // Wraps the other way: both 1 and 0 lead to the last general.
  SelectCharacter(uint8_t(ShownNumber > 1 ? ShownNumber - 1 : count));
}

// Chooses whom to show. In states 0, 4 and 12 it follows the equipment window if that is open,
// else the last number; in other states it follows the fighter whose turn it is.
void TSe_StatusInfoForm::Show() {
  TSe_Form::Show();
  if (SM_SysTemBar) SM_SysTemBar->Attention[1] = 0;
  const uint8_t state = Player ? Player->InFight : 0;
  if (state == 0 || state == 4 || state == 12) {
    const int32_t equipShown = StatusFormHooks.EquipWindowShown ? StatusFormHooks.EquipWindowShown() : -1;
    SelectCharacter(uint8_t(equipShown >= 0 ? equipShown : ShownNumber));
  } else if (const int32_t acting = StatusFormHooks.ActingFighterId ? StatusFormHooks.ActingFighterId() : -1;
             acting != -1) {
    // Player can't be null in this branch, because without one the state would have read 0 above.
    const int32_t slot = Player->FindGeneralById(acting);
    const TFollowNpc* g = Player->General(slot);
    // An acting fighter who is not one of the generals falls to number 0, the player.
    SelectCharacter(slot >= 1 && g ? g->Order : 0);
  } else if (!shown_) {
    // With no own fighter acting the shown character stays; before the first, that is the player.
    SelectCharacter(0);
  }
  pending_ = false;
}

// The remembered number goes back to 1 first, so the generals' tab doesn't ask for an order from
// the character being left.
void TSe_StatusInfoForm::ForgetCharacter() {
  RememberedGeneral = 1;
  SelectCharacter(0);
}

// Going back to the player before closing drops unsent points and any pointer to a general, who
// might leave while the window is closed.
void TSe_StatusInfoForm::Hide() {
  SelectCharacter(0);
  copy_.reset();
  TSe_Form::Hide();
}

void TSe_StatusInfoForm::AllocatePoint(int32_t I) {
  if (I < 1 || I > 6 || !shown_ || !Player) return;
  const uint8_t code = kButtonCodes[size_t(I)];
  // The first click makes the copy, and later clicks go on with it. It has to be of the matching
  // class, because the cast to TFollowNpc below decides how the bonuses are found.
  if (!pending_) {
    if (shown_->Kind == kKindGeneral)
      copy_ = std::make_unique<TFollowNpc>(-1, 0);
    else
      copy_ = std::make_unique<THuman>(-1);
    // The look must be taken over before shown_ is redirected, or the copy would be filled from
    // itself.
    copy_->AssignLook(*shown_);
    shown_ = copy_.get();
    pending_ = true;
  }
  THuman& c = *copy_;
  // Tested before the point is added, so a refused click leaves the attributes as they were.
  if (c.AttrExceedsOthers(code)) return Say("單一屬性不可大於其他屬性總合", 1200);
  // Codes 27 to 32 map to indices 0 to 5; constitution, code 31, is entry 4.
  ++c.SixAttrs[size_t(code - 27)];
  // Four bonus tables that sum() adds up; one that isn't filled counts as zero. For a general that
  // is d, while the player fills all four.
  TEffectTable a{}, b{}, fight{}, d{};
  if (auto* g = dynamic_cast<TFollowNpc*>(&c)) {
    g->RecalcFightSoulBonus();
    g->RecalcGeneralBonusAttrs();
    // Both recalculations must run first, as they bring the copy's own bonuses up to date with the
    // new point.
    b = g->BonusBlock();
    const int32_t slot = Player->FindGeneralByOrder(ShownNumber);
    // Equipment and fight effects come from the real general, because the fresh copy can't be
    // relied on to have them. If the lookup fails, both tables stay zero.
    if (const TFollowNpc* real = slot >= 1 ? Player->General(slot) : nullptr) {
      a = real->EffectBlocks[0];
      fight = real->FightEffects;
    }
    g->EffectBlocks[0] = a;
    g->FightEffects = fight;
  } else {
    a = Player->EquipEffects;
    b = Player->SkillEffects;
    fight = Player->FightEffects;
    d = Player->BuffEffects;
  }
  const auto sum = [&](uint8_t k) { return a[k] + b[k] + fight[k] + d[k]; };
  if (Calculator) {
    // Codes 31 and 32 raise the attribute itself, 205 and 206 are passed on separately. A
    // constitution of 40 with bonuses of 5 and 3 goes in as 48.
    c.MaxHP = Calculator->CalcMaxHP(c.Level, c.SixAttrs[31 - 27] + sum(31), JobOf(c), sum(205));
    c.MaxSP = Calculator->CalcMaxSP(c.Level, c.SixAttrs[32 - 27] + sum(32), JobOf(c), sum(206));
  }
  if (c.Attr38 > 0) --c.Attr38;
}

void TSe_StatusInfoForm::ConfirmPoints() {
  // Without a copy there is nothing to send, so this just selects the character again.
  if (!copy_ || !Player) return SelectCharacter(ShownNumber);
  // Intelligence, Strength, Spirit, Agility, Constitution, Energy: codes 27..32 in order.
  AllocationPayload.clear();
  // Each attribute becomes two bytes, low byte first: 300 is stored as 44, 1.
  for (const uint16_t v : copy_->SixAttrs) {
    AllocationPayload.push_back(char(v & 0xFF));
    AllocationPayload.push_back(char(v >> 8));
  }
  if (FConnect) {
    // The outgoing values are put into the connection's state before SedMsg is called. A general
    // is named by slot, not by order number, and goes out under a different message number from
    // the player.
    if (ShownNumber > 0) {
      FConnect->State.Hud.GeneralSlot = uint16_t(Player->FindGeneralByOrder(ShownNumber));
      FConnect->State.Hud.GeneralAttributes = copy_->SixAttrs;
      FConnect->SedMsg(8, 4);
    } else {
      FConnect->State.Hud.PlayerAttributes = copy_->SixAttrs;
      FConnect->SedMsg(8, 3);
    }
  }
  // The copy is dropped here and the live record has not been touched, so the window shows the old
  // values until that record itself is updated.
  SelectCharacter(ShownNumber);
}

// Selecting the same character again destroys the copy and shows the live values, which is all a
// cancel needs.
void TSe_StatusInfoForm::CancelPoints() {
  SelectCharacter(ShownNumber);
}

void TSe_StatusInfoForm::ShowEquipWindow() {
  // The form's right edge is passed on, so the other window can open beside it.
  if (StatusFormHooks.ShowEquipWindow) StatusFormHooks.ShowEquipWindow(X + Width, Y, ShownNumber);
}

void TSe_StatusInfoForm::ShowSkillWindow() {
  if (StatusFormHooks.ShowSkillWindow) StatusFormHooks.ShowSkillWindow(X + Width, Y, ShownNumber);
}

void TSe_StatusInfoForm::ShowUpgradeWindow() {
  if (!CL_FNpcUpGradeForm || !Player) return;
  CL_FNpcUpGradeForm->SelectGeneral(RememberedGeneral);
  // Offers bag slots 1 to 25 in order and stops at the first item of a fitting use type that the
  // upgrade window accepts; after a refusal the search goes on. Without the item table the loop
  // doesn't run.
  for (int s = 1; s <= 25 && FItem; ++s) {
    const uint8_t use = FItem->UseType(Player->BagItems[size_t(s)].ItemId());
    if ((use == 17 || use == 42 || use == 45) && CL_FNpcUpGradeForm->TakeBagItem(s)) break;
  }
  CL_FNpcUpGradeForm->ToggleVisible();
}

// Changes just the preview figure and shown_; the number, tabs and buttons stay as they were. It
// needs a character already on show, with an id other than 0.
void TSe_StatusInfoForm::ShowInnGeneral(int32_t Slot) {
  TFollowNpc* g = Player ? Player->General(Slot) : nullptr;
  if (Slot < 1 || !g || !shown_ || shown_->Id == 0) return;
  preview_->AssignLook(*g);
  shown_ = g;
}

// Moves a button by its picture name; a name outside this table moves nothing.
void TSe_StatusInfoForm::PlaceButton(const std::string& Picture, int32_t PlaceX, int32_t PlaceY) {
  const std::pair<const char*, TSe_FixedButton*> buttons[] = {{"btn_Skill", SkillButton},
                                                              {"btn_Equip", EquipButton},
                                                              {"btn_Couple", CoupleButton},
                                                              {"Btn_NpcUpgrade2", UpgradeButton}};
  for (const auto& [name, button] : buttons)
    if (Picture == name) button->SetPosition(PlaceX, PlaceY);
}
