/*
 * Owns the start and end of four growth tables and answers questions of the prompts, the buff
 * window, the notices and the quest actions from them. Three tables load from the program folder,
 * while the event buffs start empty and are filled by a notice hook. The closures test the table
 * pointers when they run, so a question asked before creation or after freeing gets a false or
 * empty answer.
 */
#include "shell/GrowthWiring.h"

#include "characters/NoticeSeams.h"
#include "characters/Player.h"
#include "characters/PromptSeams.h"
#include "characters/QuestSeams.h"
#include "hud/MR_BuffForm.h"
#include "items/ThingData.h"
#include "skills/FAddExpStyle.h"
#include "skills/FChangeBody.h"
#include "skills/FEventBuff.h"
#include "skills/FHolidayTime.h"
#include "tables/FItem.h"

namespace {

namespace cs = character_seams;

// The new table replaces the global one before it is loaded, so an earlier table is destroyed and
// the load works on the object others will see.
template <class T>
void CreateAndLoad(std::unique_ptr<T>& table, const std::string& folder) {
  table = std::make_unique<T>();
  table->LoadDataFile(folder);
}

// Costume places count from 1 and the result from 0, so place 1 lands in items[0]. Without a
// player all entries stay 0.
TFAddExpStyle::CostumeItems WornCostumes() {
  TFAddExpStyle::CostumeItems items{};
  if (!Player) return items;
  for (size_t s = 1; s <= items.size(); ++s) {
    const auto& bytes = Player->Costumes[s];
    // The number is stored low byte first: bytes 0x39 and 0x30 give 0x3039, which is 12345.
    items[s - 1] = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);  // the record's item number
  }
  return items;
}

std::vector<TDoubleExpPeriod> ActivePeriods() {
  std::vector<TDoubleExpPeriod> periods;
  const double now = BuffFormHooks.ServerNow ? BuffFormHooks.ServerNow() : 0.0;
  if (!FAddExpStyle || !FAddExpStyle->IsActiveNow(now)) return periods;
  const auto worn = WornCostumes();
  // Records count from 1. The second bound keeps a Count larger than the table's capacity from
  // running past it.
  for (uint32_t r = 1; r <= FAddExpStyle->Count && r <= TFAddExpStyle::kRecords; ++r) {
    if (!FAddExpStyle->InPeriod(r, now)) continue;
    TDoubleExpPeriod p;
    p.Name = FAddExpStyle->Title(r);
    // The table holds the bonus in tens of percent, so a stored 5 becomes 50.
    p.Percent = FAddExpStyle->BonusTens(r) * 10;
    p.Meets = FAddExpStyle->WearsSet(r, worn);
    for (int k = 1; k <= TFAddExpStyle::kSetItems; ++k)
      if (const uint16_t item = FAddExpStyle->SetItem(r, k); item != 0 && FItem) p.Items.push_back(FItem->GetName(item));
    periods.push_back(std::move(p));
  }
  return periods;
}

// The buff of an event: its entry and its number there, or false.
bool FindEventBuff(uint8_t Kind, uint16_t Id, uint32_t& Entry, int& Buff) {
  if (!FEventBuff) return false;
  Entry = FEventBuff->RecordIndex(Kind);
  Buff = FEventBuff->FindBuff(Kind, Id);
  // Both numbers count from 1 and 0 means not found. The outputs are written even on failure, so
  // callers use them after a true result alone.
  return Entry != 0 && Buff != 0;
}

}  // namespace

void CreateGrowthTables(const std::string& ProgramFolder) {
  CreateAndLoad(FHolidayTime, ProgramFolder);
  FEventBuff = std::make_unique<TFEventBuff>();
  CreateAndLoad(FChangeBody, ProgramFolder);
  CreateAndLoad(FAddExpStyle, ProgramFolder);
}

void FreeGrowthTables() {
  FAddExpStyle.reset();
  FChangeBody.reset();
  FEventBuff.reset();
  FHolidayTime.reset();
}

void WireGrowthTables() {
  cs::PromptHooks.InHoliday = [](int32_t holiday, double now) {
    // The sign is tested before the cast, since -1 would turn into 4294967295.
    return FHolidayTime && holiday > 0 && FHolidayTime->InPeriod(uint32_t(holiday), 0, now);
  };
  BuffFormHooks.ActivePeriods = ActivePeriods;
  cs::NoticeHooks.FillEventBuffs = [](int32_t value, std::string_view data) {
    if (FEventBuff) FEventBuff->Fill(value, data);
  };
  cs::NoticeHooks.EventBuffName = [](uint8_t kind, uint16_t id, std::string& name) {
    uint32_t entry = 0;
    int buff = 0;
    if (!FindEventBuff(kind, id, entry, buff)) return false;
    name = FEventBuff->BuffName(entry, buff);
    return true;
  };
  BuffFormHooks.EventBuff = [](uint8_t kind, uint16_t id, TEventBuffEntry& out) {
    uint32_t entry = 0;
    int buff = 0;
    if (!FindEventBuff(kind, id, entry, buff)) return false;
    out.Name = FEventBuff->BuffName(entry, buff);
    out.ValidForDay = FEventBuff->DailyOnly(entry);
    out.Bonus = FEventBuff->BuffEffects(entry, buff);
    return true;
  };
  quest_seams::ActionHooks.EventBuffEffects = [](uint8_t kind, uint16_t id,
                                                 std::array<std::pair<uint8_t, int32_t>, 2>& effects) {
    uint32_t entry = 0;
    int buff = 0;
    if (!FindEventBuff(kind, id, entry, buff)) return false;
    effects = FEventBuff->BuffEffects(entry, buff);
    return true;
  };
}
