#pragma once
#include <cstdint>
#include <string_view>

class TPlayer;

// Small server messages that only store a value of the local player or show a notice; the shell
// registers each under its handler's name (TPlayer.OnSkillInsight for 23/131 and so on).
namespace player_notices {

void OnSkillInsight(TPlayer& Self, std::string_view Payload);       // 23/131
void OnDoubleExpBlessing(TPlayer& Self, std::string_view Payload);  // 23/132
void OnExpiryOrVip(TPlayer& Self, std::string_view Payload);        // 23/133
void OnItemUsedLine(TPlayer& Self, std::string_view Payload);       // 23/134
void SetVipUntil(TPlayer& Self, std::string_view Payload);          // 23/135
void AnnounceBoss(TPlayer& Self, std::string_view Payload);         // 2/15
void OnQuestKillCount(TPlayer& Self, std::string_view Payload);     // 24/19
void SetCityMoney(TPlayer& Self, std::string_view Payload);         // 26/9
void RevStallLicence(TPlayer& Self, std::string_view Payload);      // 23/79
void OnEventBuffTable(TPlayer& Self, std::string_view Payload);     // 23/142
void OnEventBlessing(TPlayer& Self, std::string_view Payload);      // 23/143
void OnOnlineTreasure(TPlayer& Self, std::string_view Payload);     // 23/144
void OnBattleTalk(TPlayer& Self, std::string_view Payload);         // 92/30
void RevAccountKind(TPlayer& Self, std::string_view Payload);       // 1/40
void RevFallenGeneral(TPlayer& Self, std::string_view Payload);     // 19/6
void RevQuestTaken(TPlayer& Self, std::string_view Payload);        // 24/18
// The answer to the server's check (25/41): a byte of the player's id under the mask both sides fix.
uint8_t CheckAnswer(const TPlayer& Self);
// The byte 1/40 sends about the account; kept, though nothing reads it.
inline uint8_t AccountKind = 0;
// The registry's three: the values the war and general windows read from the local player.
void SetWarScore(std::string_view Payload);      // 23/137
void SetExpSlotState(std::string_view Payload);  // 91/2
void SetPopInfoState(std::string_view Payload);  // 91/6
// New names and transformation looks of any player the client knows.
void OnPlayerNameChanged(std::string_view Payload);  // 1/35
void OnTransformLooks(std::string_view Payload);     // 5/20
// Emote 118 over the player named, the local player or another on the map.
void OnEmote118(std::string_view Payload);  // 11/6

}  // namespace player_notices
