/*
 * Supplies the condition text with its data: which fight is special, its victory and defeat lists,
 * the names of the fighters by place and the side of fighter 0. BuildKibitzer makes the text
 * object once and sets the hooks, which look up the fight field and managers at each call.
 */
#include "shell/KibitzerWiring.h"

#include <memory>

#include "fight/FightField.h"
#include "fight/FightManage.h"
#include "hud/SM_SysTemBar.h"
#include "map/EventManage.h"
#include "missions/LH_Kibitzer.h"

namespace {

// Appends without clearing, so a caller that reuses its lists would see the old conditions again.
void CopyConditions(const TFightEvent& Event, std::vector<TFightCondition>& Out) {
  for (const TWinCondition& w : Event.Conditions)
    Out.push_back({w.Type, w.Operand, w.Value, w.JoinFlag, w.Comparison});
}

}  // namespace

bool EventFightConditions(uint8_t Number, TFightConditions& Out) {
  // Slot 0 means that the fight was not found, so Fights is indexed only from 1 up.
  const uint8_t slot = FightManage ? FightManage->FindEventFight(Number) : 0;
  if (slot == 0 || !EventManage) return false;
  // The fight's first event lists the victory conditions, its second the defeat conditions.
  const std::vector<TFightEvent>& events = EventManage->Block.Fights[slot]->FightEvents;
  // A fight without events still answers true, with both lists left as they were.
  if (!events.empty()) CopyConditions(events[0], Out.Victory);
  if (events.size() > 1) CopyConditions(events[1], Out.Defeat);
  return true;
}

TSe_Component* BuildKibitzer(TForm1&) {
  if (!LH_Kibitzer) LH_Kibitzer = std::make_unique<TLH_Kibitzer>();
  SysTemBarHooks.ShowVictoryConditions = [] {
    if (LH_Kibitzer) LH_Kibitzer->ShowConditions();
  };
  KibitzerHooks.SpecialFight = [] { return FightField ? FightField->SpecialFightNo : uint8_t{0}; };
  KibitzerHooks.Conditions = &EventFightConditions;
  // The hook's rows 0..3 are the field's columns of places, its columns the places in them.
  KibitzerHooks.FighterAt = [](int Row, int Column) {
    const int slot = FightField ? FightField->FighterAt(Row, Column) : -1;
    // A negative slot covers both an empty place and a missing field, so FightField is used only
    // when it exists.
    return slot < 0 ? std::string() : FightField->Fighter(slot).Name;
  };
  KibitzerHooks.SideTest = [] {
    return FightField ? TFightField::SideOfColumn(FightField->Fighter(0).Column) : uint8_t{0};
  };
  return nullptr;
}

void FreeKibitzer() {
  LH_Kibitzer.reset();
}
