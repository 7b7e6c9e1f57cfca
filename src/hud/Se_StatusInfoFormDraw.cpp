/*
 * Draws the character status window and works out the numbers it shows. On each paint of a
 * character, the effect tables are first copied into Shown, and the derived values and attribute
 * rows are then read from that copy, so the fill must come before the drawing. AsGeneral picks the
 * branch nearly everywhere: a null result means the character is treated as the player. Painting
 * also sets which icons, arrows and buttons are visible, so those follow the character's state
 * without separate update calls. Render adds only the mouse hints, on top of what the base form
 * does.
 */
#include <cmath>

#include "characters/FNpcManage.h"
#include "characters/FollowNpc.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "hud/CL_FNpcUpGradeForm.h"
#include "hud/JobNames.h"
#include "hud/LH_AnimateButton.h"
#include "hud/Se_StatusInfoForm.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/Calculator.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "text/DrawFont.h"
#include "widgets/CL_StarLight.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/WidgetHooks.h"

namespace {

// Colours hold blue in the high byte and red in the low one, so 0x0000FF is red.
constexpr uint32_t kValueColour = 0x91EBF4, kRed = 0x0000FF, kGreen = 0x30FF50, kOutline = 0x1E2F40;
constexpr uint32_t kWhite = 0xF6F6F6;
// Row tops relative to the window, 21 apart. Index r places derived value r in the left column and
// value r + 6 in the right one.
constexpr int32_t kRowsY[6] = {352, 373, 394, 415, 436, 457};
constexpr const char* kBirthplaces[4] = {"", "中原", "江南", "西北"};
constexpr const char* kElementPictures[5] = {"", "Panel_Earth", "Panel_Water", "Panel_Fire", "Panel_Wind"};
constexpr const char* kElementHints[5] = {"",
                                          "地系之人，天性堅忍，在物理的防禦力、\r法術的命中上較其他系優秀",
                                          "水系之人，心如明鏡，在法術的防禦力、\r物理的命中上較其他系優秀",
                                          "火系之人，崇尚血性，在物理、\r法術的傷害力上較其他系優秀",
                                          "風系之人，飄逸絕倫，在出手的速度、\r物理的閃躲上較其他系優秀"};
// Indexed by Talent, as kGradeLights is, so both must keep the same order. The index is not a
// ranking: Score gives 4 the most, then 1, 2 and 3.
constexpr const char* kGradeTexts[5] = {"", "上品", "中品", "下品", "極品"};
constexpr const char* kGradeLights[5] = {"", "LGold", "LSilver", "LCopper", "LBlueFire"};
constexpr const char* kVigourHelp = "活力值 每戰鬥一場武將活力下降，當活力為0時武將攻防減半";
// Indexed 1 to 6 in the order of kButtonCodes; entry 0 only fills the place so that button numbers
// can be used directly.
constexpr const char* kHelp[7] = {"",
                                  "力量\r影響物理的的攻擊力、防禦力、\r命中、爆擊以及出手速度",
                                  "體質\r影響HP上限與物理的防禦力、命中\r閃躲以及出手速度",
                                  "敏捷\r影響物理的命中、閃躲、爆擊以及\r出手速度",
                                  "智慧\r影響法術的攻擊力、防禦力、命中\r爆擊以及出手速度",
                                  "能量\r影響SP上限與法術的防禦力、命中\r閃躲以及出手速度",
                                  "精神\r影響法術的命中、閃躲、爆擊以及\r出手速度"};
// The attribute rows in button order: code and place.
struct TAttrRow {
  // Indexes the effect tables as it is, and SixAttrs after subtracting 27, so it must stay within
  // 27 to 32.
  uint8_t Code;
  int32_t X, Y;
};
// Same order as kButtonCodes and kHelp: the first three rows form the left column, the last three
// the right. Changing one list alone would put a value beside another attribute's hint.
constexpr TAttrRow kAttrRows[6] = {{28, 84, 246},  {31, 84, 267},  {30, 84, 288},
                                   {27, 234, 246}, {32, 234, 267}, {29, 234, 288}};

const TCalculator& Calc() {
  // Stands in while no global calculator exists, so callers can use the reference without a check.
  // The global is looked up again on each call, so a calculator set later is picked up.
  static const TCalculator fallback;
  return Calculator ? *Calculator : fallback;
}

void Text(int32_t X, int32_t Y, const std::string& S, uint32_t Colour, int Style) {
  if (DrawFont) DrawFont->TextOut16(X, Y, S, Colour, kOutline, Style, false);
}

bool MouseIn(const TSe_HInputDevice& Input, int32_t X, int32_t Y, int32_t W, int32_t H) {
  // The right and bottom edges are outside: X 224 with W 39 covers 224 to 262.
  const TPoint m = Input.GetMousePos();
  return m.X >= X && m.X < X + W && m.Y >= Y && m.Y < Y + H;
}

void Hint(const char* S, int32_t X, int32_t Y) {
  if (WidgetHooks.ShowRowHint) WidgetHooks.ShowRowHint(B5(S), X, Y);
}

// Null means the caller takes the player's path. Both the kind and the real type must match, so an
// object merely marked as a general is not read as a TFollowNpc.
const TFollowNpc* AsGeneral(const THuman& Character) {
  return Character.Kind == kKindGeneral ? dynamic_cast<const TFollowNpc*>(&Character) : nullptr;
}

// "h:nn:ss" of a span of milliseconds.
std::string TimeLeft(uint32_t Ms) {
  // Part seconds are dropped: 3,725,900 ms gives 3725 s, shown as 1:02:05.
  const uint32_t s = Ms / 1000;
  return rtl::Format("%d:%.2d:%.2d", s / 3600, s / 60 % 60, s % 60);
}

}  // namespace

// A general brings its own tables. For anything else the Character argument only decides the
// branch, and the values come from the global Player.
void TSe_StatusInfoForm::FillShownTables(const THuman& Character, TShownTables& Tables) {
  // Clearing first leaves all three tables zero when there is no Player, instead of keeping the
  // previous character's effects.
  Tables = {};
  if (const TFollowNpc* g = AsGeneral(Character)) {
    Tables.Equip = g->EffectBlocks[0];
    Tables.Bonus = g->BonusBlock();
    Tables.Temporary = g->FightEffects;
    return;
  }
  if (!Player) return;
  Tables.Equip = Player->EquipEffects;
  Tables.Bonus = Player->SkillEffects;
  Tables.Temporary = Player->BuffEffects;
  if (Player->InFight != 0) {
    // In a fight, entry 0 is taken from the fight table alone, while entries 1 to 255 are the sum
    // of fight effects and buffs.
    Tables.Temporary[0] = Player->FightEffects[0];
    for (size_t c = 1; c < 256; ++c) Tables.Temporary[c] = Player->FightEffects[c] + Player->BuffEffects[c];
  }
}

// Reads only its arguments and the calculator, so T must already be filled for the same character.
// An entry turns red when the temporary table lowers its own code; a loss through equipment or
// bonus does not colour it.
std::array<TStatusValue, 12> TSe_StatusInfoForm::DerivedValues(const THuman& Ch, const TShownTables& T) {
  const auto bonus = [&](uint8_t c) { return T.Equip[c] + T.Bonus[c] + T.Temporary[c]; };
  // The full attribute, equipment included, goes into the formulas: base 50 with equipment 8,
  // bonus 5 and temporary -3 gives 60.
  const auto attr = [&](uint8_t c) { return int32_t(Ch.SixAttrs[size_t(c - 27)]) + bonus(c); };
  const auto low = [&](uint8_t c) { return T.Temporary[c] < 0; };
  const int32_t L = Ch.Level, job = JobOf(Ch), bp = BirthplaceOf(Ch), el = ElementOf(Ch);
  const int32_t Int = attr(27), Str = attr(28), Spi = attr(29), Agi = attr(30), Con = attr(31),
                Ene = attr(32);
  const TFollowNpc* g = AsGeneral(Ch);
  // A general with no Vitality left gets divisor 2 for physical damage and defence. The division
  // is on integers, so 301 becomes 150, and both values are red even without a lowering effect.
  const int32_t K = g && g->Vitality == 0 ? 2 : 1;
  const TCalculator& c = Calc();
  const auto whole = [](int32_t v, bool red) { return TStatusValue{std::to_string(v), red}; };
  const auto round = [](double v, bool red) { return TStatusValue{std::to_string(std::lround(v)), red}; };
  const auto rate = [](double v, bool red) { return TStatusValue{rtl::Format("%3.2n%%", v), red}; };
  std::array<TStatusValue, 12> v;
  v[0] = whole(c.CalcActionSpeed(L, Con, Agi, Str, Int, Ene, Spi, job, bp, el, bonus(80)), low(80));
  v[1] =
      whole(c.CalcPhysicalDamage(L, Str, Agi, job, bp, el, bonus(74), T.Equip[134]) / K, K == 2 || low(74));
  v[2] = whole(c.CalcPhysicalDefence(L, Str, Con, job, bp, el, bonus(76) + T.Bonus[98], T.Equip[136]) / K,
               K == 2 || low(76));
  v[3] = round(c.CalcPhysicalDodge(L, Agi, Con, job, bp, el, bonus(70)), low(70));
  v[4] = round(c.CalcPhysicalHit(L, Str, Agi, Con, job, bp, el, bonus(72)), low(72));
  v[5] = rate(c.CalcPhysicalCritRate(Str, Agi, job, bp, bonus(78)), low(78));
  v[7] = whole(c.CalcMagicDamage(L, Int, Spi, job, bp, el, bonus(75), T.Equip[135]), K == 2 || low(75));
  v[8] = whole(c.CalcMagicDefence(L, Int, Ene, job, bp, el, bonus(77), T.Equip[137]), K == 2 || low(77));
  v[9] = round(c.CalcMagicDodge(L, Spi, Ene, job, bp, el, bonus(71)), low(71));
  v[10] = round(c.CalcMagicHit(L, Int, Spi, Ene, job, bp, el, bonus(73)), low(73));
  v[11] = rate(c.CalcMagicCritRate(Int, Spi, job, bp, bonus(79)), low(79));
  return v;
}

std::string TSe_StatusInfoForm::AttributeRow(int32_t Value, int32_t Equip) {
  // The minus sign comes from the number itself, so the negative form has no plus and one more
  // place: 7 gives "(+7  )" and -5 gives "(-5  )", equally wide.
  return rtl::Format(Equip < 0 ? "%3d(%-4d)" : "%3d(+%-3d)", Value, Equip);
}

std::string TSe_StatusInfoForm::AttributeText(int32_t Value, int32_t Equip) {
  std::string row = AttributeRow(Value, Equip);
  const size_t close = row.rfind(')');
  if (close == std::string::npos) return row;
  // Walks back from the bracket over the padding: in "120(+7  )" the bracket is at 8 and end stops
  // at 6, so two characters go and "120(+7)" remains. Padding before the value is kept.
  size_t end = close;
  while (end > 0 && row[end - 1] == ' ') --end;
  return row.erase(end, close - end);
}

uint16_t TSe_StatusInfoForm::EquipScore(const uint8_t* Record) {
  // An empty pointer, a record with bit 0 of byte 26 set, or a missing item table scores 0.
  if (!Record || (Record[26] & 1) || !FItem) return 0;
  // Ids are stored low byte first, here and in the material words below.
  const uint16_t id = uint16_t(Record[0] | Record[1] << 8);
  if (FItem->RecordIndex(id) == 0) return 0;
  const uint8_t kind = FItem->ItemClass(id);
  if (kind < 1 || kind > 3 || FItem->EquipSlot(id) == 8) return 0;
  // The score starts from the required level. With level 40, one known material of BagSize 3, byte
  // 12 at 2 and byte 13 at 1, it becomes 40 + 8 + 60 + 25 = 133.
  uint16_t score = FItem->RequiredLevel(id);
  for (const int at : {20, 22, 24}) {
    const uint16_t material = uint16_t(Record[at] | Record[at + 1] << 8);
    if (material == 0) continue;
    // A material id that the item table does not know still earns the 5 points for the filled
    // place.
    score = uint16_t(score + 5 + (FItem->RecordIndex(material) ? FItem->BagSize(material) : 0));
  }
  const uint16_t s = Record[12];
  return uint16_t(score + 10 * (s + s * s) + 25 * Record[13]);
}

int32_t TSe_StatusInfoForm::Score(const THuman& Character) {
  int32_t score = 0;
  // Equipment places count from 1; place 0 is not scored. For the player this sum is the whole
  // score.
  for (int i = 1; i <= 13; ++i) score += EquipScore(Character.Equip[size_t(i)].Record.data());
  const TFollowNpc* g = AsGeneral(Character);
  if (!g) return score;
  score += g->Level;
  int32_t skills = 0;
  // Each filled skill place and each set slot flag counts once, so this part adds at most 5 * 7 =
  // 35.
  for (int i = 1; i <= 4; ++i) skills += g->GeneralSkills[size_t(i)].Id != 0;
  for (int i = 1; i <= 3; ++i) skills += g->SkillSlotFlags[size_t(i)] != 0;
  score += 5 * skills;
  const int32_t u = g->UpgradeStar;
  score += 10 * (u + u * u);
  const int32_t grade = g->Talent;
  // Grades 1, 2 and 3 give 120, 60 and 20; for grade 1 that is 10 * (3 * 3 + 3).
  if (grade >= 1 && grade <= 3) score += 10 * ((4 - grade) * (4 - grade) + (4 - grade));
  if (grade == 4) score += 200;
  // An id that does not fit 16 bits becomes 0 and skips the lookup; a plain cast would turn it
  // into some other id.
  const uint16_t npc = uint16_t(g->Id > 0 && g->Id <= 65535 ? g->Id : 0);
  if (FNpc && npc && FNpc->RecordIndex(npc) && FNpc->NpcKind(npc) == 38) score += 200;
  const int32_t b = g->StrengthenLevel;
  // The test matters because the formula gives 20 at level 0. Level 1 adds 20 * (1 + 4) = 100,
  // level 2 adds 220.
  if (b > 0) score += 20 * (b + (b + 1) * (b + 1));
  return score;
}

void TSe_StatusInfoForm::DrawPicture(int32_t Picture, int32_t PX, int32_t PY) {
  // Picture handles start at -1, which draws nothing.
  if (Picture >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(Picture, PX, PY);
}

void TSe_StatusInfoForm::Paint() {
  TSe_panel::Paint();
  // Without a character, or with one whose Id is 0, only the panel is painted, and the child
  // widgets keep the visibility they last had.
  if (!shown_ || shown_->Id == 0) return;
  FillShownTables(*shown_, Shown);
  DrawTexts(*shown_);
}

void TSe_StatusInfoForm::DrawTexts(const THuman& Ch) {
  const TPoint at = GetAbsolutePos();
  const TFollowNpc* g = AsGeneral(Ch);
  // Element.
  const uint8_t el = ElementOf(Ch);
  ElementIcon->SetVisible(el >= 1 && el <= 4);
  // The picture and hint are set up again only when the element changes. An element outside 1 to 4
  // just hides the icon and leaves shownElement_ alone, so the earlier picture is still right when
  // that element returns.
  if (el >= 1 && el <= 4 && el != shownElement_) {
    shownElement_ = el;
    ElementIcon->SetupPicture(kElementPictures[el], 252, 88, 32, 32, false);
    ElementIcon->SetHintText(B5(kElementHints[el]));
  }
  // Identity.
  const uint8_t cls = g ? g->GeneralState : 0;
  const uint32_t nameColour = !g ? kWhite : cls == 0 ? 0x6666FF : cls == 1 ? 0x00FFE0 : 0xFF7BFF;
  Text(at.X + 159, at.Y + 68, Ch.Name, nameColour, 2);
  Text(at.X + 159, at.Y + 86, std::to_string(Ch.Level), kWhite, 2);
  Text(at.X + 159, at.Y + 104, JobName(JobOf(Ch)), kWhite, 2);
  BindIcon->SetVisible(g != nullptr);
  if (g) {
    Stars->TargetLevel = g->UpgradeStar;
    TFNpcManage::DrawStarBadge(g->StrengthenLevel, at.X + 219, at.Y + 88);
    BindIcon->Picture = g->BindIconPicture();
    std::string hint;
    g->BindStateText(hint);
    BindIcon->SetHintText(hint);
  }
  DrawVitals(Ch, at.X, at.Y);
  // Derived values.
  const auto values = DerivedValues(Ch, Shown);
  for (int r = 0; r < 6; ++r) {
    const TStatusValue& p = values[size_t(r)];
    Text(at.X + 117, at.Y + kRowsY[r], p.Text, p.Red ? kRed : kValueColour, 1);
    // The first magic entry is empty; its place on screen is filled below, with the feeding state
    // for a general or Attr39 for the player.
    if (r == 0) continue;
    const TStatusValue& m = values[size_t(r + 6)];
    Text(at.X + 267, at.Y + kRowsY[r], m.Text, m.Red ? kRed : kValueColour, 1);
  }
  if (g) {
    DrawGeneralExtras(*g, at.X, at.Y);
  } else {
    Text(at.X + 267, at.Y + 352, std::to_string(Ch.Attr39), kValueColour, 1);
  }
  // Attributes.
  for (const TAttrRow& row : kAttrRows) {
    const int32_t equip = Shown.Equip[row.Code], temp = Shown.Temporary[row.Code];
    // Equipment stays out of the value and goes into the bracket: base 50, bonus 5, temporary -3
    // and equipment 8 show as 52(+8), in red because the temporary part is negative.
    const int32_t value = Ch.SixAttrs[size_t(row.Code - 27)] + Shown.Bonus[row.Code] + temp;
    const uint32_t colour = temp > 0 ? kGreen : temp < 0 ? kRed : kValueColour;
    Text(at.X + row.X, at.Y + row.Y, AttributeText(value, equip), colour, 1);
  }
  Text(at.X + 117, at.Y + 310, std::to_string(Ch.Attr38), 0xFFF55E, 2);
  // The plus buttons depend on points being left, but OK and Cancel depend on pending_, so
  // spending the last point does not by itself hide them.
  for (int i = 1; i <= 6; ++i) PlusButtons[size_t(i)]->SetVisible(Ch.Attr38 != 0);
  OkButton->SetVisible(pending_);
  CancelButton->SetVisible(pending_);
  Text(at.X + 118, at.Y + 479, std::to_string(Score(Ch)), kValueColour, 1);
  if (!g) {
    DrawPicture(onlinePanel_, at.X + 29, at.Y + 327);
    Text(at.X + 116, at.Y + 331, std::to_string(Ch.Attr51), kValueColour, 1);
  }
  // With a single general there is nothing to step to, so the arrows need at least two.
  const bool arrows = g && Player && Player->GeneralCount > 1;
  LeftArrow->SetVisible(arrows);
  RightArrow->SetVisible(arrows);
}

void TSe_StatusInfoForm::DrawVitals(const THuman& Ch, int32_t AX, int32_t AY) {
  const TFollowNpc* g = AsGeneral(Ch);
  if (g) DrawPicture(armyPanel_, AX + 27, AY + 193);
  Text(AX + 79, AY + 133, rtl::Format("%d/%d", Ch.HP, Ch.MaxHP), kValueColour, 1);
  Text(AX + 79, AY + 154, rtl::Format("%d/%d", Ch.SP, Ch.MaxSP), kValueColour, 1);
  // Experience is a running total; taking off the total for the current level leaves the progress
  // within it. With 1250 gained and a level total of 1000, 250 is shown against the need of the
  // next level.
  const int64_t into = Ch.Experience - Calc().TotalLevelExp(Ch.Level);
  Text(AX + 79, AY + 175,
       rtl::Format("%s/%s", std::to_string(into), std::to_string(Calc().LevelExp(Ch.Level + 1))),
       kValueColour, 1);
  if (g) {
    Text(AX + 79, AY + 196, rtl::Format("%d/%d", g->Vitality, g->MaxVitality),
         g->Vitality == 0 ? kRed : kValueColour, 1);
    Text(AX + 79, AY + 217, std::to_string(g->Loyalty), kValueColour, 1);
    const uint8_t grade = g->Talent;
    const std::string light = grade >= 1 && grade <= 4 ? kGradeLights[grade] : "";
    // The light is rebuilt only when the wanted picture changes, since a new one on each paint
    // would start its animation over. GradeLight must already exist here, as it is read without a
    // check.
    if (GradeLight->PictureName != light) {
      // A general without a grade has no light to start.
      GradeLight = std::make_unique<TLight>();
      if (!light.empty()) GradeLight->Start(light, 80, 1, 7, 7, 1, 0, 0, 255, true, 0, 0, 0, 0.36, 1, 1.0);
      // Records the wanted name, the empty one included, so the next paint finds a match and keeps
      // this light.
      GradeLight->PictureName = light;
    }
    // The place is set on each paint, so the light follows the window when it moves.
    GradeLight->X = AX + 245;
    GradeLight->Y = AY + 235;
    if (GradeLight->Picture >= 0) GradeLight->Draw();
  } else if (StatusFormHooks.OwnArmyName) {
    Text(AX + 79, AY + 196, StatusFormHooks.OwnArmyName(), kValueColour, 1);
  }
  const uint8_t bp = BirthplaceOf(Ch);
  // The bound keeps the index inside the four entries; a higher value draws nothing.
  if (bp <= 3) Text(AX + 79, AY + 217, B5(kBirthplaces[bp]), kValueColour, 1);
  // The player's birth month and day, which its stats record keeps as a pair.
  if (!g) Text(AX + 221, AY + 217, rtl::Format("%2d/%2d", Ch.PairValue, Ch.PairLimit), kValueColour, 1);
}

void TSe_StatusInfoForm::DrawGeneralExtras(const TFollowNpc& G, int32_t AX, int32_t AY) {
  const uint32_t now = platform::GetTickCount();
  // The remaining time is subtracted only while the end lies ahead, so the unsigned span cannot
  // run below zero.
  if (now < G.GeneralTimerEnd) {
    Text(AX + 267, AY + 352, TimeLeft(G.GeneralTimerEnd - now), kValueColour, 1);
  } else {
    DrawPicture(eatPicture_, AX + 175, AY + 348);
    Text(AX + 267, AY + 352, B5("可進食"), kValueColour, 1);
  }
  DrawPicture(upgradePanel_, AX + 26, AY + 326);
  DrawPicture(scoreIcon_, AX + 28, AY + 475);
  DrawPicture(intensionPanel_, AX + 175, AY + 475);
  // Calling an empty std::function throws, so an unset hook is shown as 0 percent.
  const double percent =
      UpgradeFormHooks.UpgradePercent ? UpgradeFormHooks.UpgradePercent(G.UpgradeStar) : 0.0;
  Text(AX + 267, AY + 479, rtl::Format("%3.1n%%", percent), kValueColour, 1);
}

void TSe_StatusInfoForm::Render(TSe_HInputDevice& Input) {
  TSe_Form::Render(Input);
  // The base form runs first even when the window is hidden; only the hints need a visible window
  // and a character.
  if (!Visible || !shown_) return;
  const TFollowNpc* g = AsGeneral(*shown_);
  if (g && g->Talent < 5 && MouseIn(Input, X + 224, Y + 214, 39, 18))
    Hint(kGradeTexts[g->Talent <= 4 ? g->Talent : 0], X + 224, Y + 189);
  for (int i = 1; i <= 6; ++i) {
    // Turns the button number into column and row, three to a column: i = 5 gives column 1, row 1,
    // so the area starts at X + 176, Y + 264. The hint appears 20 above it.
    const int32_t rx = X + 28 + 148 * ((i - 1) / 3), ry = Y + 243 + 21 * ((i - 1) % 3);
    if (MouseIn(Input, rx, ry, 46, 20)) Hint(kHelp[i], rx, ry - 20);
  }
  if (g && MouseIn(Input, X + 28, Y + 195, 46, 20)) Hint(kVigourHelp, X + 28, Y + 175);
}
