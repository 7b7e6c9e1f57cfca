/*
 * Collects bag souls to dismantle in one list per grade and turns them into a single request after
 * a yes/no question. Clicks and the select-all buttons both add through ToggleSoul, which refuses
 * locked or worn souls. Entries are copies, so the totals and the painted counts read only the
 * lists, while SendDismantle looks every soul up again in the bag. ToggleSoul neither updates the
 * grade buttons nor calls OnChange, so a caller that uses it directly has to do both.
 */
#include "items/FightSoul_Del.h"

#include <algorithm>
#include <string>

#include "items/FightSoulUI.h"
#include "items/FightSoul_LvUp.h"
#include "items/ItemTalk.h"
#include "runtime/RunTime.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "widgets/Se_FixedButton.h"

namespace fs = fight_soul;
namespace tk = item_talk;

TFightSoul_Del::TFightSoul_Del(TFightSoulUI& Window) : window_(Window) {
  DismantleButton = new TSe_FixedButton(&Window);
  DismantleButton->SetupPicture("btn_Dismantle", 140, 415, 72, 25, false);
  DismantleButton->OnLeftUp = [this] { AskDismantle(); };
  DismantleButton->Visible = false;
  SelectAllButtons[2] = new TSe_FixedButton(&Window);
  SelectAllButtons[2]->SetupPicture("Btn_FightSoul03", 45, 230, 84, 25, false);
  SelectAllButtons[3] = new TSe_FixedButton(&Window);
  SelectAllButtons[3]->SetupPicture("Btn_FightSoul02", 135, 230, 84, 25, false);
  // Only indexes 2 and 3 of SelectAllButtons are filled; 0 and 1 stay null. SetGradeButton gives
  // each button its first click handler here.
  for (int g : {2, 3}) {
    SelectAllButtons[size_t(g)]->Visible = false;
    SetGradeButton(g, false);
  }
}

// One button does both jobs: the pressed state decides whether the next click selects or deselects
// the grade. Grade must be 2 or 3, because the button pointer is used without a null test.
void TFightSoul_Del::SetGradeButton(int Grade, bool Pressed) {
  TSe_FixedButton& b = *SelectAllButtons[size_t(Grade)];
  b.Latched = Pressed;
  b.ButtonState = Pressed ? 2 : 0;
  if (Pressed)
    b.OnLeftUp = [this, Grade] { DeselectAllOfGrade(Grade); };
  else
    b.OnLeftUp = [this, Grade] { SelectAllOfGrade(Grade); };
}

void TFightSoul_Del::Empty() {
  for (auto& list : Chosen) list.clear();
}

void TFightSoul_Del::Activate() {
  Active = true;
  DismantleButton->Visible = true;
  for (int g : {2, 3}) SelectAllButtons[size_t(g)]->Visible = true;
}

// Leaving the tab forgets the whole choice and puts both grade buttons back to selecting, without
// calling OnChange.
void TFightSoul_Del::Deactivate() {
  Active = false;
  DismantleButton->Visible = false;
  Empty();
  for (int g : {2, 3}) {
    SelectAllButtons[size_t(g)]->Visible = false;
    SetGradeButton(g, false);
  }
}

bool TFightSoul_Del::Lists(uint16_t Key, int Grade) const {
  if (!fs::ValidGrade(Grade)) return false;
  const auto& list = Chosen[size_t(Grade)];
  return std::any_of(list.begin(), list.end(), [Key](const TFightSoulDelObj& e) { return e.Key == Key; });
}

// The grade that picks the list comes from the soul table, and an invalid one drops the entry.
// Negative values count as 0, so an entry cannot lower the total. Duplicates are not checked here;
// SelectAllOfGrade filters them with Lists.
void TFightSoul_Del::AddEntry(uint16_t Key, uint16_t SoulId, uint32_t Serial, int32_t Value) {
  const int grade = fs::TableGrade(SoulId);
  if (!fs::ValidGrade(grade)) return;
  Chosen[size_t(grade)].push_back({Key, SoulId, Serial, std::max(0, Value), uint8_t(grade)});
}

// Searches every grade's list, so callers need not know the grade; a key that is not listed
// changes nothing.
void TFightSoul_Del::RemoveKey(uint16_t Key) {
  for (auto& list : Chosen)
    list.erase(
        std::remove_if(list.begin(), list.end(), [Key](const TFightSoulDelObj& e) { return e.Key == Key; }),
        list.end());
}

// Selected is the state before the click: true takes the soul out, false puts it in. A false
// result means the lists were left as they were.
bool TFightSoul_Del::ToggleSoul(bool Selected, const TFightSoulObj* Soul) {
  if (!Soul || Soul->Record.Owner != 0) return false;
  if (Soul->Record.Locked) {
    tk::BoxB5(GetGameText(9387), 2000);
    return false;
  }
  TSoulTableRecord table;
  if (!fs::TableRecord(Soul->Record.SoulId, table)) return false;
  if (Selected)
    RemoveKey(Soul->Key);
  else
    AddEntry(Soul->Key, Soul->Record.SoulId, Soul->Record.Serial,
             DismantleValue(Soul->Record.Level, table.Grade));
  return true;
}

void TFightSoul_Del::SelectAllOfGrade(int Grade) {
  bool added = false;
  for (const TFightSoulObj& s : window_.BagSouls) {
    // Souls already listed are skipped, so pressing the button after a few single clicks adds just
    // the rest and counts none twice.
    if (s.Record.SoulId == 0 || s.Record.Locked || fs::TableGrade(s.Record.SoulId) != Grade ||
        Lists(s.Key, Grade))
      continue;
    added |= ToggleSoul(false, &s);
  }
  // With nothing added the button keeps its state and OnChange stays quiet.
  if (!added) return;
  if (Grade == 2 || Grade == 3) SetGradeButton(Grade, true);
  if (OnChange) OnChange();
}

void TFightSoul_Del::DeselectAllOfGrade(int Grade) {
  if (!fs::ValidGrade(Grade) || Chosen[size_t(Grade)].empty()) return;
  Chosen[size_t(Grade)].clear();
  if (Grade == 2 || Grade == 3) SetGradeButton(Grade, false);
  if (OnChange) OnChange();
}

void TFightSoul_Del::UpdateGradeButton(int Grade) {
  if (Grade != 2 && Grade != 3) return;
  // The button is pressed when the bag count equals the number chosen: with 5 counted, 5 chosen
  // presses it and 4 releases it.
  SetGradeButton(Grade, window_.CountBagSoulsOfGrade(Grade, true) == int(Chosen[size_t(Grade)].size()));
}

void TFightSoul_Del::SoulLockChanged(const TFightSoulObj& Soul) {
  // The entry has to go first, because the button update compares the bag count with the size of
  // the list.
  RemoveKey(Soul.Key);
  UpdateGradeButton(fs::TableGrade(Soul.Record.SoulId));
}

int32_t TFightSoul_Del::TotalValue() const {
  int32_t total = 0;
  for (const auto& list : Chosen)
    for (const TFightSoulDelObj& e : list) total += e.Value;
  return total;
}

void TFightSoul_Del::AskDismantle() {
  const int32_t total = TotalValue();
  // An empty choice totals 0 and asks nothing.
  if (total == 0) return;
  tk::Confirm(
      rtl::Format(GetGameText(4464), total), [this] { SendDismantle(); }, [] {});
}

// Runs when the question is answered, by which time the bag may have changed. If one soul is gone,
// worn or locked, the method returns before sending, so the request covers the whole choice or is
// not made.
void TFightSoul_Del::SendDismantle() {
  std::vector<uint16_t> keys;
  for (int g = 1; g <= 3; ++g) {
    for (const TFightSoulDelObj& e : Chosen[size_t(g)]) {
      const TFightSoulObj* soul = window_.FindBagSoulBySerial(e.Serial);
      if (!soul || soul->Record.Owner != 0 || soul->Record.Locked) return;
      // The key is read from the soul just found by serial, not from the stored entry.
      keys.push_back(soul->Key);
    }
  }
  if (!keys.empty()) window_.SendDismantle(keys);
}

void TFightSoul_Del::Paint() {
  if (!Active) return;
  const TPoint at = window_.GetAbsolutePos();
  DrawSoulPanel(at.X, at.Y);
  DrawValueField(at.X, at.Y, 350, "icon_Resource7", 356);
  if (!DrawFont) return;
  constexpr uint32_t kWhite = 0xFFFFFF;
  // Essence is optional; a question mark stands in until a value is there.
  DrawFont->TextOut16(at.X + 135, at.Y + 357, window_.SoulEssence ? std::to_string(*window_.SoulEssence) : std::string("?"), kWhite, 0, 2, false);
  const int32_t x = at.X + 39;
  DrawFont->TextOut12(x, at.Y + 125, GetGameText(4512), kWhite, 0, 2, false);
  // Rows run from grade 3 down to grade 1, then the total, at offsets 145, 165, 185 and 205 from
  // the window's top.
  const std::pair<int32_t, int64_t> lines[] = {{4514, int64_t(Chosen[3].size())},
                                               {4515, int64_t(Chosen[2].size())},
                                               {4516, int64_t(Chosen[1].size())},
                                               {4513, TotalValue()}};
  int32_t y = at.Y + 145;
  for (const auto& [text, n] : lines) {
    DrawFont->TextOut12(x, y, rtl::Format(GetGameText(text), n), kWhite, 0, 2, false);
    y += 20;
  }
}
