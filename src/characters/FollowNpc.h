#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/Human.h"
#include "tables/CalcCharacter.h"

class TLight;
class TBasePlayer;

// A companion general: slots 1..4 of every player figure walk behind their owner on its follow
// trail; the roster messages fill the rest, which the general, fight and skill windows read.
class TFollowNpc : public TBaseNpc {
 public:
  // A bonus skill (1..14) and a fight-soul set skill (1..3).
  struct TBonusSkill {
    uint16_t Id = 0;
    uint8_t Level = 0;
    uint8_t Extra = 0;
  };
  struct TSoulSkill {
    uint16_t Id = 0;
    uint8_t Level = 0;
  };
  enum : uint8_t { kBound = 1, kLocked = 2, kBoundWithShare = 4 };
  static constexpr std::array<uint16_t, 5> FreeGeneralSkills{10000, 10002, 10001, 10003, 10004};

  // The local player's generals take pick indexes 1900..1904 and owner slot 0; another player's
  // take -1 and the player's slot.
  explicit TFollowNpc(int32_t Pick, int32_t OwnerSlot = 0);
  ~TFollowNpc() override;

  void AssignLook(const THuman& Source) override;
  void MoveTowardTarget() override;
  void DrawNameOverlay() override;
  // Stands on the owner's trail point of its order, facing the owner.
  void PlaceOnTrail();
  // The figure on the map, unless a rule hides it.
  void DrawOnMap();
  void DrawTalentLight();
  void UpdateTalentLight();
  bool VisibleByNameMode() const;
  // The owner: the local player for slot 0, else the other player in that slot (null when none).
  TBasePlayer* Owner() const;

  int FindGeneralSkillSlot(uint16_t SkillId) const;
  uint8_t GeneralSkillLevel(uint16_t SkillId) const;
  int32_t GeneralSkillSpCost(uint16_t SkillId) const;
  bool CanPaySkill(uint16_t SkillId) const;
  int FindBonusSkillSlot(uint16_t SkillId) const;
  int CountSkills(bool WithFourth) const;

  // Rebuilds the bonus block from innate, fight-soul and bonus skills, the owner's collections and
  // buffs, and the bind.
  void RecalcGeneralBonusAttrs();
  void AddPassiveSkill(uint16_t SkillId, uint8_t Level);
  void RecalcFightSoulBonus();
  // Runs the stat calculator over the general.
  void RecalcStats();
  // One effect block of a status skill at a level, for this general.
  int32_t StatusEffectValue(const uint8_t* Block, int32_t Level);
  // Three (effect code, value) entries each; zero when the source does not apply.
  using TBonusEntries = std::array<std::pair<uint8_t, int32_t>, 3>;
  TBonusEntries CollectionBonus() const;
  TBonusEntries StyleBonus() const;
  const TEffectTable* OwnerBuffBlock() const;

  int32_t BindIconPicture() const;
  void BindStateText(std::string& Text) const;
  void MarkOnStall();
  void UnmarkOnStall();

  TEffectTable& BonusBlock() { return EffectBlocks[2]; }
  const TEffectTable& BonusBlock() const { return EffectBlocks[2]; }
  bool Hidden() const;

  int32_t OwnerSlot = 0;
  int32_t OwnerId = 0;
  uint8_t Order = 0;  // 1..4 among the owner's present generals: the trail point it follows
  uint8_t OnStall = 0;
  uint8_t GeneralMark = 0;  // 1 once a stage challenge's room has taken the general (98/5)
  uint8_t GeneralByteA = 0;
  uint8_t GeneralState = 0;
  using THuman::GeneralSkills;  // 1..4 used
  using THuman::Loyalty;
  uint16_t MaxVitality = 0, Vitality = 0;
  std::array<uint8_t, 4> SkillSlotFlags{};           // 1..3: innate skills of the NPC record
  std::array<TBonusSkill, 15> GeneralBonusSkills{};  // 1..14, ended by id 0
  std::array<TEffectTable, 3> EffectBlocks{};        // totals, totals without the bonus, bonus
  uint8_t Talent = 0;                                // 1..4 show a talent light
  uint32_t GeneralTimerEnd = 0;
  uint8_t Retired = 0;
  uint8_t BindState = 0;
  double UnbindAt = 0;  // tick count at which the bind ends
  std::unique_ptr<TLight> TalentLight;
  uint8_t BonusNoExtras = 0;
  uint8_t StrengthenLevel = 0;
  std::array<uint8_t, 6> GeneralBytes{};
  uint8_t GeneralByteB = 0;
  double GeneralDate = 0;
  std::array<TSoulSkill, 4> FightSoulSkills{};  // 1..3
  TEffectTable FightSoulBlock{};
  TEquipSkillList EquipSkills;
  TEffectTable FightEffects{};  // the fight's statuses and fight skills
  uint8_t FightStatus127 = 0;   // disarmed in the fight
};
