#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TBasePlayer;
class TFollowNpc;

// The general manager: the handlers of the general messages (families 15 and 19, and 28/2) that
// fill the general figures of the local player and of other players, the set-up of a new general of
// the local player and the star badge of the general windows. It keeps no state of its own.
// Payloads start with the sub-code.
class TFNpcManage {
 public:
  static void DrawStarBadge(uint8_t Stars, int32_t X, int32_t Y);
  static void GeneralChanged(int32_t /*Slot*/) {}
  static void ResetGeneralExtras(int32_t Slot);
  static void InitNewGeneral(int32_t Slot);
  static bool CanStrengthenGeneral(int32_t GeneralId);
  static const std::string& TalentName(uint8_t Talent);

  void GeneralJoined(std::string_view Payload);              // 15/1
  void GeneralLeft(std::string_view Payload);                // 15/2
  void GeneralVitalityChanged(std::string_view Payload);     // 15/3
  void ApplyGeneralLists(std::string_view Payload);          // 15/4
  void PlayersMounted(std::string_view Payload);             // 15/5
  void PlayerDismounted(std::string_view Payload);           // 15/6
  void PlayerGeneralsChanged(std::string_view Payload);      // 15/7
  void RevInitFNpc(std::string_view Payload);                // 15/8
  void GeneralNameChanged(std::string_view Payload);         // 15/9
  void GeneralSkillSlotsChanged(std::string_view Payload);   // 15/20
  void GeneralAuraChanged(std::string_view Payload);         // 15/21
  void GeneralAttrsChanged(std::string_view Payload);        // 15/22
  void GeneralUpgradeStarChanged(std::string_view Payload);  // 15/23
  void ShowGeneralInfo(std::string_view Payload);            // 15/24
  void GeneralMaxVitalityChanged(std::string_view Payload);  // 15/29
  void GeneralBindChanged(std::string_view Payload);         // 15/37
  void GeneralDateChanged(std::string_view Payload);         // 15/39
  void FightingGeneralSet(std::string_view Payload);         // 19/1
  void FightingGeneralCleared(std::string_view Payload);     // 19/2
  void GeneralRetiredChanged(std::string_view Payload);      // 19/7
  void GeneralSkillsChanged(std::string_view Payload);       // 28/2

 private:
  // The local player's general with that id (16-bit ids compare by their low word); null when none.
  static TFollowNpc* LocalGeneral(int32_t GeneralId, bool Word);
};

inline std::unique_ptr<TFNpcManage> FNpcManage;
