#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The army war: the own war record and that of a war the player helps defend, the side of an army,
// the battlefield scenes, and the war news of family 39 in the defender's or the attacker's view.
// Side 1 defends, side 2 attacks.
class TOrganBattleManage {
 public:
  uint32_t DefenderArmyId = 0;
  uint32_t AttackerArmyId = 0;
  uint8_t Strongholds = 0;  // held by side 1, of five
  uint8_t OwnSide = 0;      // 0 before the first record
  uint32_t HelpDefenderArmyId = 0;
  uint32_t HelpAttackerArmyId = 0;
  std::string HelpDefenderName;
  std::string HelpAttackerName;

  static constexpr uint8_t kStrongholds = 5;

  uint8_t SideOfArmy(int64_t ArmyId) const;
  static bool IsWarScene(uint32_t Scene) { return Scene >= 47101 && Scene <= 47103; }
  // The war news line of a kind in the view that applies (empty when the kind writes none).
  std::string NewsLine(uint8_t Kind, const std::string& First, const std::string& Second) const;

  // ---- Family 39, each given the payload from the sub-code on ----
  void ReceiveWarNews(std::string_view Payload);
  void ReceiveWarRecord(std::string_view Payload);
  static void ReceiveWarRefusal(std::string_view Payload);
  void ReceiveHelpWarRecord(std::string_view Payload);

 private:
  bool DefenderView() const;
};

inline std::unique_ptr<TOrganBattleManage> OrganBattleManage;
