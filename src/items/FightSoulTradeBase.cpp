/*
 * Builds, fills and draws one half of a two-sided trade window; the side number decides the layout
 * and what may be edited. A click on a filled cell of side 1 stores the soul's name, level, serial
 * and level values, highlights the cell and then builds the text for the active tab, and Paint
 * only draws what those steps stored. Side 2 is filled from outside through the same SelectSoul
 * and ShowDetails. Detail text is read from a cell's soul, so a cell must be filled, and on side 1
 * also highlighted, before ShowDetails runs.
 */
#include "items/FightSoulTradeBase.h"

#include <algorithm>

#include "characters/Player.h"
#include "hud/EffectNames.h"
#include "items/FightSoulImage.h"
#include "items/FightSoulTradeMgr.h"
#include "runtime/RunTime.h"
#include "tables/FSkill.h"
#include "tables/FStatusSkill.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "trade/TradeCommon.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace fs = fight_soul;

namespace {

constexpr uint32_t kSideText = 16185078, kOutline = 1978176, kMoneyText = 9562356;
constexpr int kMaxPieces = 4;

// Status is a 1-based record number, so 0 and anything above Count give an empty string instead of
// a read outside the table. At is the offset inside the record where the effect to format begins.
std::string StatusEffect(uint16_t Status, size_t At) {
  if (!FStatusSkill || Status == 0 || Status > FStatusSkill->Count) return {};
  return FormatStatusSkillEffect(1, FStatusSkill->Records.Record(Status) + At, 0);
}

// Lines of a set skill's text: each piece that ends at a "#13"; what follows the last one is not
// shown.
void AddSplit(std::vector<std::string>& Lines, const std::string& Text) {
  // With "A#13B#13C" the first pass takes "A" and moves from to 4, the second takes "B" and moves
  // it to 8, and the third finds no marker and returns. Pieces after the fourth are dropped.
  size_t from = 0;
  for (int n = 0; n < kMaxPieces; ++n) {
    const size_t end = Text.find("#13", from);
    if (end == std::string::npos) return;
    Lines.push_back(Text.substr(from, end - from));
    from = end + 3;
  }
}

void Centred(int32_t X, int32_t Y, const std::string& Text, int Size = 16) {
  if (!DrawFont) return;
  // X is the middle of the text, so half the measured width is taken off to get the left edge. The
  // width must be measured at the size that is drawn, or the text sits off centre.
  const int32_t left = X - TDrawFont::TextWidth(Text, Size) / 2;
  if (Size == 16)
    DrawFont->TextOut16(left, Y, Text, kSideText, kOutline, 2, false);
  else
    DrawFont->TextOut12(left, Y, Text, kSideText, kOutline, 2, false);
}

}  // namespace

// Gives an empty list for a soul id without a table record and for a tab other than 1 or 2, which
// includes the 0 of a side with no tab chosen yet.
std::vector<std::string> SoulDetailLines(const TFightSoulRecord& Record, int Tab) {
  std::vector<std::string> lines;
  TSoulTableRecord table;
  if (!fs::TableRecord(Record.SoulId, table)) return lines;
  if (Tab == 1) {
    for (int line = 1; line <= fs::EffectLineCount(table.Grade); ++line) {
      // Lines are numbered from 1 while Effects starts at 0, hence line - 1 below. A line the
      // soul's level has not reached is skipped, and the later ones are still tested.
      if (Record.Level < fs::ShownLevel(line)) continue;
      const TSoulEffect& e = Record.Effects[size_t(line - 1)];
      lines.push_back(rtl::Format("Lv%d:", fs::EffectLevel(line)) + EffectName(e.Code) +
                      rtl::Format("+%d", e.Value));
    }
  } else if (Tab == 2 && FSkill) {
    for (size_t i = 0; i < 3; ++i) {
      const uint16_t skill = table.SetSkills[i];
      if (skill == 0 || FSkill->RecordIndex(skill) == 0) continue;
      const std::string name = FSkill->GetName(skill);
      // A description text wins over the status record: the effect is put together from the status
      // table only when the set skill has no text of its own.
      if (table.DescriptionTexts[i] != 0) {
        AddSplit(lines, name + ": " + GetGameText(table.DescriptionTexts[i]));
      } else if (const uint16_t status = FSkill->StatusRecord(skill); status != 0) {
        lines.push_back(name + ": " + StatusEffect(status, 55) + " " + StatusEffect(status, 74));
      }
    }
  }
  return lines;
}

TFightSoulTradeBase::TFightSoulTradeBase(TFightSoulTradeMgr& Window, int NewSide)
    : Side(NewSide), X0(NewSide == 1 ? 360 : 28), window_(Window) {
  for (int t = 1; t <= 2; ++t) {
    auto* tab = new TSe_FixedButton(&Window);
    // The two tabs stand 36 pixels apart: on side 1, where X0 is 360, they land at 518 and 554.
    // They stay hidden until there is a soul to describe.
    tab->SetupPicture(t == 1 ? "Tag_01" : "Tag_02", X0 + 122 + t * 36, 416, 38, 29, false);
    tab->OnLeftUp = [this, t] { TabClicked(t); };
    tab->Visible = false;
    TabButtons[size_t(t)] = tab;
  }
  for (int i = 1; i <= kCells; ++i) {
    auto* cell = new TFightSoulImage(&Window);
    // Cells fill row by row, three to a row and 80 pixels apart. Cell 5 gives column 4 % 3 = 1 and
    // row 4 / 3 = 1, so it sits at X0 + 80, 165.
    cell->SetPosition(X0 + (i - 1) % 3 * 80, 85 + (i - 1) / 3 * 80);
    cell->Tag = i;
    cell->OnLeftUpTag = [this](int32_t c) { CellClicked(c); };
    Cells[size_t(i)] = cell;
  }
  LargeCell = new TFightSoulImage(&Window);
  LargeCell->SetPosition(275, Side == 1 ? 117 : 214);
  MoneyField = new TSe_Editor(&Window);
  MoneyField->SetupPicture("", X0 + 120, 378, 105, 16, false);
  MoneyField->SetTextColor(kMoneyText);
  MoneyField->OutlineColor = kOutline;
  MoneyField->SetInputFilter(1);
  MoneyField->ReadOnly = Side != 1;
  MoneyField->OnChange = [this] { MoneyChanged(); };
  MoneyField->SetText("0");
}

// Leaves ChosenSerial alone on purpose: CellClicked calls this first and afterwards still compares
// the old serial to notice a second click on the same soul.
void TFightSoulTradeBase::ClearChosen() {
  ChosenName.clear();
  ChosenLevel = 0;
  ChosenValues = {};
  Lines.clear();
}

// Empties the side's offer but keeps HasOwner, OwnerName and Locked, so callers set those
// separately. DetailTab returns to 0, which makes the next cell click start on tab 1 again.
void TFightSoulTradeBase::Reset() {
  ClearChosen();
  ChosenSerial = 0;
  MoneyField->SetText("0");
  for (int i = 1; i <= kCells; ++i) Cells[size_t(i)]->Clear();
  LargeCell->Clear();
  for (int t = 1; t <= 2; ++t) {
    TabButtons[size_t(t)]->Visible = false;
    TabButtons[size_t(t)]->Latched = false;
    TabButtons[size_t(t)]->ButtonState = 0;
  }
  DetailTab = 0;
}

void TFightSoulTradeBase::SetLocked(bool Value) {
  Locked = Value;
  // Side 2 shows the other player's money, so its field stays read-only even when the side is
  // unlocked.
  MoneyField->ReadOnly = Value || Side != 1;
}

int TFightSoulTradeBase::HighlightedCell() const {
  for (int i = 1; i <= kCells; ++i)
    if (Cells[size_t(i)]->Selected) return i;
  return 0;
}

void TFightSoulTradeBase::CellClicked(int Cell) {
  if (Locked || Cell < 1 || Cell > kCells || !Cells[size_t(Cell)]->HasSoul) return;
  ClearChosen();
  for (int t = 1; t <= 2; ++t) TabButtons[size_t(t)]->Visible = true;
  if (DetailTab == 0) {
    DetailTab = 1;
    TabButtons[1]->Latched = true;
    TabButtons[1]->ButtonState = 2;
  }
  // Read before the loop below clears every highlight; afterwards a second click on the chosen
  // soul would look like a first one.
  const bool wasChosen = Cells[size_t(Cell)]->Selected;
  for (int i = 1; i <= kCells; ++i) Cells[size_t(i)]->Selected = false;
  if (Side != 1) return;
  const TFightSoulRecord& record = Cells[size_t(Cell)]->Soul;
  // A second click takes the soul back out of the offer. Its name, level and lines are already
  // cleared above, and with serial 0 as well TabClicked does nothing until a soul is chosen again.
  if (wasChosen && record.Serial == ChosenSerial) {
    ChosenSerial = 0;
    return;
  }
  SelectSoul(record);
  // The details come from the highlighted cell, so it is highlighted first.
  Cells[size_t(Cell)]->Selected = true;
  ShowDetails();
}

// Side 2 holds at most one offered soul, put in cell 1, and needs no highlight. Side 1 follows the
// highlighted cell and gives null when there is none, which leaves the details empty.
const TFightSoulImage* TFightSoulTradeBase::DetailSource() const {
  if (Side == 2) return Cells[1];
  const int cell = HighlightedCell();
  return cell != 0 ? Cells[size_t(cell)] : nullptr;
}

void TFightSoulTradeBase::TabClicked(int Tab) {
  // Locked is not tested here, so the details of either side can still be browsed after an offer
  // is fixed.
  if ((Tab != 1 && Tab != 2) || Tab == DetailTab || (ChosenSerial == 0 && ChosenName.empty())) return;
  for (int t = 1; t <= 2; ++t) {
    TabButtons[size_t(t)]->Latched = t == Tab;
    TabButtons[size_t(t)]->ButtonState = t == Tab ? 2 : 0;
  }
  DetailTab = Tab;
  ShowDetails();
}

void TFightSoulTradeBase::SelectSoul(const TFightSoulRecord& Record) {
  TSoulTableRecord table;
  if (!fs::TableRecord(Record.SoulId, table)) return;
  ChosenName = fs::SoulName(Record.SoulId);
  ChosenLevel = Record.Level;
  ChosenSerial = Record.Serial;
  ChosenValues = {};
  fs::LevelGroup(Record.Level, table.Grade, ChosenValues);
}

void TFightSoulTradeBase::ShowDetails() {
  Lines.clear();
  const TFightSoulImage* source = DetailSource();
  if (source && source->HasSoul) Lines = SoulDetailLines(source->Soul, DetailTab);
}

int64_t TFightSoulTradeBase::Money() const {
  return trade_common::ReadAmount(MoneyField->GetText());
}

// Keeps the typed amount within the player's gold: with 500 gold, "800" becomes "500", and text
// that is no number becomes "0". The field is written only when its text differs, so running this
// again on corrected text changes nothing. Once locked, the agreed figure is left as it is.
void TFightSoulTradeBase::MoneyChanged() {
  if (Locked || Side != 1) return;
  const int64_t money = Player ? Player->Gold : 0;
  const std::string clamped = std::to_string(std::min(Money(), money));
  if (clamped != MoneyField->GetText()) MoneyField->SetText(clamped);
}

void TFightSoulTradeBase::Paint() {
  if (!HasOwner) return;
  const TPoint at = window_.GetAbsolutePos();
  const int32_t x = at.X + X0;
  Centred(x + 125, at.Y + 63, OwnerName);
  Centred(x + 125, at.Y + 353, ChosenName);
  // Level 0 means no soul is chosen, so the value columns stay blank instead of showing zeros.
  if (ChosenLevel > 0) {
    const TSoulLevelGroup& v = ChosenValues;
    Centred(x + 65, at.Y + 380, std::to_string(ChosenLevel));
    Centred(x + 65, at.Y + 400, std::to_string(v.Strength));
    Centred(x + 65, at.Y + 420, std::to_string(v.Constitution));
    Centred(x + 140, at.Y + 400, std::to_string(v.Wisdom));
    Centred(x + 140, at.Y + 420, std::to_string(v.Energy));
    Centred(x + 215, at.Y + 400, std::to_string(v.MaxHP));
  }
  // Centred tests DrawFont itself, but the lines below call it directly and need their own test.
  if (!DrawFont) return;
  const int32_t lx = at.X + (Side == 1 ? 325 : 37);
  for (size_t n = 0; n < Lines.size(); ++n)
    DrawFont->TextOut12(lx, at.Y + 450 + 20 * int32_t(n), Lines[n], kSideText, kOutline, 2, false);
}
