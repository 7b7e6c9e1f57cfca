#include "fight/BaseStatus.h"

#include "fight/FightField.h"
#include "fight/SkillPlayer.h"
#include "tables/FSkillMaker.h"
#include "tables/FStatusSkill.h"

namespace {

uint8_t KindOfSkill(uint16_t SkillId) {
  return FStatusSkill ? FStatusSkill->StatusKind(SkillId) : 0;
}

bool Empty(const TStrongFaintStatus::TList& List) {
  for (const auto& e : List)
    if (e.SkillId != 0) return false;
  return true;
}

uint8_t FindKind(const TStrongFaintStatus::TList& List, uint8_t Kind) {
  for (size_t i = 0; i < List.size(); ++i)
    if (List[i].SkillId != 0 && List[i].StatusKind == Kind) return static_cast<uint8_t>(i + 1);
  return 0;
}

}  // namespace

TBaseStatus::TBaseStatus(int32_t OwnSlot) : Slot(OwnSlot) {}

TBaseStatus::~TBaseStatus() = default;

void TBaseStatus::StartScript(const std::string& Name) {
  Script.reset();
  ScriptName = Name;
  if (Name.empty() || !FightField || !FSkillMaker || !FSkillMaker->LoadSkillScript(Name, true)) return;
  const TSkillPlayer::TScript script = TSkillPlayer::FromTable(*FSkillMaker);
  if (script.Id == 0) return;
  Script = std::make_unique<TSkillPlayer>(*FightField, Slot);
  Script->Setup(script, Slot);
}

void TBaseStatus::Tick() {
  if (Script) Script->Tick();
}

void TBaseStatus::DrawLowerLayer() {
  if (Script) Script->DrawLowerLayer();
}

void TBaseStatus::DrawOnFighter() {
  if (Script) Script->DrawOnFighter(Slot);
}

void TBaseStatus::DrawUpperLayers() {
  if (Script) Script->DrawUpperLayers();
}

void TBaseStatus::Set(uint16_t NewSkill, uint8_t NewLevel, uint16_t Rounds) {
  Clear();
  if (Rounds == 0 || NewSkill == 0) return;
  SkillId = NewSkill;
  Level = NewLevel;
  RoundsLeft = Rounds;
  StatusKind = KindOfSkill(NewSkill);
  StartScript(std::to_string(NewSkill) + "Me.skl");
}

void TBaseStatus::Clear() {
  SkillId = 0;
  Level = 0;
  RoundsLeft = 0;
  StatusKind = 0;
  ScriptName.clear();
  Script.reset();
}

void TBaseStatus::CountDown() {
  if (SkillId != 0 && RoundsLeft != 0) --RoundsLeft;
}

void TStrongFaintStatus::SetStrong(uint16_t NewSkill, uint8_t NewLevel, uint16_t Rounds) {
  SetIn(Strong, NewSkill, NewLevel, Rounds);
}

void TStrongFaintStatus::SetFaint(uint16_t NewSkill, uint8_t NewLevel, uint16_t Rounds) {
  SetIn(Faint, NewSkill, NewLevel, Rounds);
}

void TStrongFaintStatus::SetIn(TList& List, uint16_t NewSkill, uint8_t NewLevel, uint16_t Rounds) {
  for (auto& e : List)
    if (e.SkillId == NewSkill && NewSkill != 0) e = {};
  Refresh();
  if (Rounds == 0 || NewSkill == 0) return;
  for (auto& e : List) {
    if (e.SkillId != 0) continue;
    e = {NewSkill, NewLevel, Rounds, KindOfSkill(NewSkill)};
    Refresh();
    return;
  }
}

void TStrongFaintStatus::Refresh() {
  const bool strong = !Empty(Strong), faint = !Empty(Faint);
  std::string name;
  if (strong && faint) {
    name = "16003Me.skl";
  } else if (strong) {
    name = "16001Me.skl";
  } else if (faint) {
    name = "16002Me.skl";
    for (const auto& e : Faint)
      if (e.SkillId == 30106) name = "30106Me.skl";
  }
  StartScript(name);
}

void TStrongFaintStatus::Clear() {
  TBaseStatus::Clear();
  Strong = {};
  Faint = {};
}

void TStrongFaintStatus::CountDown() {
  for (TList* list : {&Strong, &Faint})
    for (auto& e : *list)
      if (e.SkillId != 0 && e.RoundsLeft > 0) --e.RoundsLeft;
}

uint8_t TStrongFaintStatus::FindFaintKind(uint8_t Kind) const {
  return FindKind(Faint, Kind);
}

uint8_t TStrongFaintStatus::FindStrongKind(uint8_t Kind) const {
  return FindKind(Strong, Kind);
}
