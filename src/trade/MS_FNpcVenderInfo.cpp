/*
 * Shows one general in full: portrait figure, skills, equipment, attributes, loyalty and bind
 * state. Whatever is shown is first copied by ShowGeneral into the panel's own General, from which
 * the icons are refreshed and Paint draws the figures. With BrowseOwn set, the arrows walk through
 * the player's generals by way of StepGeneral, which keeps GeneralOrder, GeneralNo and GeneralId
 * in step; otherwise the owning window calls ShowGeneral itself. Reset blanks everything and, when
 * browsing, returns to the first general.
 */
#include "trade/MS_FNpcVenderInfo.h"

#include <string>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "items/FightSoulIcon.h"
#include "render/Se_CachePicDB.h"
#include "runtime/RunTime.h"
#include "tables/FNpc.h"
#include "text/DrawFont.h"
#include "trade/CY_TradeFNpcMenu.h"
#include "trade/TradeGeneralShow.h"
#include "trade/TradeGeneralView.h"
#include "widgets/CL_StarLight.h"
#include "widgets/CY_EquipImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"

namespace tg = trade_general;

namespace {

constexpr int32_t kWidth = 282, kHeight = 552;
constexpr uint32_t kNameColour = 16185078;
constexpr int32_t kNameOutline = 1978176;
constexpr uint32_t kStatColour = 1123131;
constexpr uint32_t kAttrColour = 9563124;
constexpr int32_t kGreyOutline = 8421504;
// Equipment places 1 to 13 run down the left column, along the bottom row and up the right column;
// place p uses entry p - 1.
constexpr std::array<std::pair<int32_t, int32_t>, 13> kEquipAt{{{31, 93},
                                                                {31, 137},
                                                                {31, 181},
                                                                {31, 225},
                                                                {31, 269},
                                                                {83, 269},
                                                                {135, 269},
                                                                {187, 269},
                                                                {239, 269},
                                                                {239, 225},
                                                                {239, 181},
                                                                {239, 137},
                                                                {239, 93}}};
// Strength, constitution, agility, wisdom, energy, spirit by their place in SixAttrs.
constexpr std::array<size_t, 6> kAttrRows{1, 4, 3, 0, 5, 2};

}  // namespace

TMS_FNpcVenderInfo::TMS_FNpcVenderInfo(TSe_GrBasic* Owner, bool BrowseOwnGenerals)
    : TSe_panel(Owner), BrowseOwn(BrowseOwnGenerals ? 1 : 0), General(std::make_unique<TFollowNpc>(-2)) {
  Name = "TMS_FNpcVenderInfo";
  SetupPicture("", 237, 0, kWidth, kHeight, false);
  for (size_t p = 1; p <= 13; ++p) {
    auto* icon = new TCY_EquipImage(this);
    icon->SetupPicture("", kEquipAt[p - 1].first, kEquipAt[p - 1].second, 32, 32, false);
    icon->Draggable = false;
    EquipIcons[p] = icon;
  }
  for (int i = 1; i <= 7; ++i) {
    auto* icon = new TSM_TradSkilBtn(this);
    // Icons 32 pixels wide at a step of 36 leave gaps of 4: the first stands at X 27, the seventh
    // at 243.
    icon->SetupPicture("", 36 * i - 9, 313, 32, 32, false);
    SkillIcons[size_t(i)] = icon;
  }
  RightArrow = new TSe_FixedButton(this);
  RightArrow->SetupPicture("FNPCArrowRight", 212, 162, 14, 26, false);
  RightArrow->OnLeftUp = [this] { NextGeneral(); };
  LeftArrow = new TSe_FixedButton(this);
  LeftArrow->SetupPicture("FNPCArrowLeft", 76, 162, 14, 26, false);
  LeftArrow->OnLeftUp = [this] { PrevGeneral(); };
  // The arrows exist in both modes, so the members are never null after construction; only their
  // visibility differs.
  RightArrow->Visible = LeftArrow->Visible = BrowseOwn != 0;
  BindIcon = new TSe_Button(this);
  BindIcon->SetupPicture("Icon_BLock", 78, 97, 14, 13, false);
  BindIcon->Visible = false;
  SoulIcon = TFightSoulIcon::Create(this, 75, 95);
  Show = std::make_unique<TTradeGeneralShow>(
      *this,
      TTradeGeneralShow::TPlaces{
          {151, 248}, {176, 97}, {194, 102}, {214, 102}, {104, 92}, {150, 461}, {142, 443}, {142, 417}});
  // Twelve unlit bases from (176, 97) would reach past the window's edge: only the lit stars show.
  Show->Sparkle->DrawBases = false;
}

// Defined here because the unique_ptr members need the complete TFollowNpc and TTradeGeneralShow
// to delete them, and the header only declares both.
TMS_FNpcVenderInfo::~TMS_FNpcVenderInfo() = default;

// Moves by Delta through the generals present, wrapping at both ends: with three generals, 3 + 1
// gives 4 and becomes 1, and 1 - 1 gives 0 and becomes 3. The order is a rank among present
// generals, which FindGeneralByOrder turns into the player's general number.
void TMS_FNpcVenderInfo::StepGeneral(int Delta) {
  if (!BrowseOwn || !Player) return;
  const int32_t count = Player->PresentGeneralCount();
  // With no general left the three position fields go back to 0 and a blank general is shown, so
  // no stale number remains for the stall window to add.
  if (count <= 0) {
    GeneralOrder = 0;
    GeneralNo = 0;
    GeneralId = 0;
    const TFollowNpc none(-2);
    return ShowGeneral(none);
  }
  GeneralOrder += Delta;
  // This also covers a list that has shrunk since the last step, as an order beyond the new count
  // falls back to 1.
  if (GeneralOrder > count) GeneralOrder = 1;
  if (GeneralOrder < 1) GeneralOrder = count;
  GeneralNo = uint8_t(Player->FindGeneralByOrder(GeneralOrder));
  const TFollowNpc* g = GeneralNo ? Player->General(GeneralNo) : nullptr;
  GeneralId = g ? g->Id : 0;
  if (g) return ShowGeneral(*g);
  const TFollowNpc none(-2);
  ShowGeneral(none);
}

void TMS_FNpcVenderInfo::NextGeneral() {
  StepGeneral(1);
}

void TMS_FNpcVenderInfo::PrevGeneral() {
  StepGeneral(-1);
}

// A new TFollowNpc is built each time, so nothing of the previously shown general survives.
// UpgradeStar, Retired and GeneralDate are copied separately beside AssignLook. GeneralNo and
// GeneralId are not touched here; they belong to StepGeneral.
void TMS_FNpcVenderInfo::ShowGeneral(const TFollowNpc& Source, uint8_t Soul) {
  General = std::make_unique<TFollowNpc>(-2);
  General->AssignLook(Source);
  General->UpgradeStar = Source.UpgradeStar;
  General->Retired = Source.Retired;
  General->GeneralDate = Source.GeneralDate;
  SoulSlot = Soul;
  SoulIcon->SetSlot(Soul);
  SoulIcon->Visible = Source.Id > 0;
  const bool shown = General->Id != 0;
  // Show gets a plain pointer to the copy this panel owns. Replacing General destroys the old
  // object, so each replacement must be followed by a new Set, as Reset also does.
  Show->Set(shown ? General.get() : nullptr, General->UpgradeStar, General->Talent, General->StrengthenLevel);
  RefreshIcons();
}

// Empties the icons and figure first, then lets NextGeneral raise the order from 0 to 1. In the
// own window this shows the first general; in a buyer's window StepGeneral returns at once and the
// panel stays blank.
void TMS_FNpcVenderInfo::Reset() {
  General = std::make_unique<TFollowNpc>(-2);
  for (size_t p = 1; p <= 13; ++p) EquipIcons[p]->Empty();
  for (size_t i = 1; i <= 7; ++i) SkillIcons[i]->ClearSlot();
  Show->Set(nullptr, 0, 0, 0);
  SoulIcon->Visible = false;
  GeneralOrder = 0;
  GeneralNo = 0;
  GeneralId = 0;
  NextGeneral();
}

// Fills all icons from General and must run after it is replaced. When no general is shown, the
// skills get id 0 and the equipment places are emptied.
void TMS_FNpcVenderInfo::RefreshIcons() {
  const TFollowNpc& g = *General;
  const bool shown = g.Id != 0;
  for (size_t k = 1; k <= 4; ++k)
    tg::ShowSkill(*SkillIcons[k], shown ? uint16_t(g.GeneralSkills[k].Id) : 0, g.GeneralSkills[k].Level);
  // Innate skills 1 to 3 go to icons 5 to 7, and only where the general's slot flag is set; the
  // skill itself is looked up by NpcNo.
  for (int k = 1; k <= 3; ++k) {
    const uint16_t skill = shown && g.SkillSlotFlags[size_t(k)] ? tg::InnateSkill(g.NpcNo, k) : 0;
    tg::ShowSkill(*SkillIcons[size_t(4 + k)], skill, 0);
  }
  for (size_t p = 1; p <= 13; ++p) {
    if (shown && item_stack::ItemIdOf(g.Equip[p].Record) != 0)
      tg::ShowEquip(*EquipIcons[p], g.Equip[p].Record);
    else
      EquipIcons[p]->Empty();
  }
  // The lock shows just for the kBound bit; the hint text is built only when the icon is visible.
  BindIcon->Visible = shown && (g.BindState & TFollowNpc::kBound);
  if (BindIcon->Visible) {
    std::string hint;
    g.BindStateText(hint);
    BindIcon->SetHintText(hint);
  }
}

void TMS_FNpcVenderInfo::Paint() {
  // The own window follows the general's equipment as it changes.
  if (BrowseOwn && Player && GeneralNo != 0)
    if (const TFollowNpc* own = Player->General(GeneralNo); own && own->Id == General->Id)
      for (size_t p = 1; p <= 13; ++p) General->Equip[p] = own->Equip[p];
  TSe_panel::Paint();
  if (Se_CachePicDB) {
    const TPoint at = GetAbsolutePos();
    const int32_t pic = Se_CachePicDB->FindPicture("icon_TradeFNpcAttr");
    if (pic >= 0) Se_CachePicDB->Draw(pic, at.X + 193, at.Y + 365);
  }
  const TFollowNpc& g = *General;
  // Worked out anew on each paint, so the frame follows equipment that was copied in just above.
  FrameVariant = g.Id != 0 ? TTradeGeneralShow::FrameVariant(g) : 0;
  if (g.Id != 0)
    TTradeGeneralShow::DrawFrame(g, FrameVariant, GetAbsolutePos().X + 74, GetAbsolutePos().Y + 92);
  // Show is still drawn when there is no general or no font; only the text is left out.
  if (g.Id == 0 || !DrawFont) return Show->Draw();
  const TPoint at = GetAbsolutePos();
  // The table's name is preferred, with the general's own Name used if the table is absent or has
  // no record for NpcNo.
  const std::string name = FNpc && FNpc->RecordIndex(g.NpcNo) ? FNpc->GetName(g.NpcNo) : g.Name;
  DrawFont->TextOut16(at.X + 50, at.Y + 353, name, kNameColour, kNameOutline, 2, false);
  DrawFont->TextOut12(at.X + 50, at.Y + 378, rtl::Format("%d/%d", g.HP, g.MaxHP), kStatColour, kGreyOutline,
                      2, false);
  DrawFont->TextOut12(at.X + 50, at.Y + 400, rtl::Format("%d/%d", g.SP, g.MaxSP), kStatColour, kGreyOutline,
                      2, false);
  DrawFont->TextOut12(at.X + 50, at.Y + 422,
                      rtl::Format("%d/%d", int32_t{g.Vitality}, int32_t{g.MaxVitality}), kStatColour,
                      kGreyOutline, 2, false);
  // The attributes shown are the base value plus the bonus entry at 27 plus the same index. Row 0
  // takes attribute 1, so SixAttrs[1] + bonus[28] at Y 371; row 5 takes attribute 2, so
  // SixAttrs[2] + bonus[29] at Y 476.
  const TEffectTable& bonus = g.BonusBlock();
  for (size_t row = 0; row < kAttrRows.size(); ++row) {
    const size_t attr = kAttrRows[row];
    DrawFont->TextOut12(at.X + 238, at.Y + 371 + 21 * int32_t(row),
                        rtl::Format("%3d", g.SixAttrs[attr] + bonus[27 + attr]), kAttrColour, kGreyOutline, 2,
                        false);
  }
  DrawFont->TextOut12(at.X + 59, at.Y + 445, rtl::Format("%3d", int32_t{g.Loyalty}), kAttrColour,
                      kGreyOutline, 2, false);
  DrawFont->TextOut12(at.X + 220, at.Y + 352, rtl::Format("%3d", int32_t{g.Level}), kAttrColour, kGreyOutline,
                      2, false);
  Show->Draw();
}

// Handles the grade hint after the panel's own rendering, and only while a general is shown.
void TMS_FNpcVenderInfo::Render(TSe_HInputDevice& Input) {
  TSe_panel::Render(Input);
  if (Visible && General->Id != 0) Show->ShowGradeHint(Input);
}
