#include "fight/FightField.h"
#include "fight/FighterOps.h"
#include "net/PayloadCodec.h"

// Small messages about fighters on their places: fight skills (53/14), a status flash (53/15) and
// emotes while fighting (32/1). Each payload starts at the sub-code.

using C = TPayloadCodec;

namespace {

constexpr size_t kSkillEntry = 5;

// The fight-skill entry 1..10 that holds the skill, else the first empty one; 0 when none.
size_t SkillEntryFor(const TFightHum& F, uint16_t SkillId) {
  for (size_t i = 1; i < F.FightSkills.size(); ++i)
    if (F.FightSkills[i].SkillId == SkillId) return i;
  for (size_t i = 1; i < F.FightSkills.size(); ++i)
    if (F.FightSkills[i].SkillId == 0) return i;
  return 0;
}

}  // namespace

void TFightField::SetFightSkills(std::string_view Payload) {
  const size_t count = Payload.size() > 1 ? (Payload.size() - 1) / kSkillEntry : 0;
  for (size_t n = 0; n < count; ++n) {
    const size_t at = 1 + n * kSkillEntry;
    const int slot = FighterAt(C::ByteAt(Payload, at), C::ByteAt(Payload, at + 1));
    if (slot < 0) continue;
    TFightHum& f = Fighter(slot);
    const uint16_t skill = C::U16At(Payload, at + 2);
    const uint8_t level = C::ByteAt(Payload, at + 4);
    if (const size_t entry = SkillEntryFor(f, skill))
      f.FightSkills[entry] = level != 0 ? TFightHum::TFightSkill{skill, level} : TFightHum::TFightSkill{};
    fighter_ops::RecalcFightEffects(f);
  }
}

void TFightField::FlashStatus(std::string_view Payload) {
  const int slot = FighterAt(C::ByteAt(Payload, 1), C::ByteAt(Payload, 2));
  if (slot >= 0) Fighter(slot).FlashStatus = 1;
}

void TFightField::ShowFighterEmote(std::string_view Payload) {
  if (Payload.size() < 6) return;
  const int slot = FindPlayerFighter(C::I32At(Payload, 1));
  if (slot >= 0) Fighter(slot).ShowEmote(C::ByteAt(Payload, 5));
}
