#pragma once
#include <string_view>

// The game server's answers to game-master commands, its GM speech relays and the mute notices
// (families 16 and 199). Each takes the payload without its family byte: byte 0 is the sub-code.
void RevGmMuteNotice(std::string_view Payload);    // 16/3
void RevGmPlayerPos(std::string_view Payload);     // 16/4
void RevGmPlayerRecord(std::string_view Payload);  // 16/5
void RevGmNameQuery(std::string_view Payload);     // 16/6
void RevGmActionResult(std::string_view Payload);  // 16/9
void RevGmMuteList(std::string_view Payload);      // 16/10
void RevGmLockList(std::string_view Payload);      // 16/11
void RevGmBanTimeList(std::string_view Payload);   // 16/12
void RevGmNameList(std::string_view Payload);      // 16/14, 16/15
void RevGmSysNotice(std::string_view Payload);     // 16/18
void RevGmPlayerLine(std::string_view Payload);    // 16/20
void RevGmIpList(std::string_view Payload);        // 16/21
void RevGmPlayerName(std::string_view Payload);    // 16/22
void RevGmSpeakTooFast(std::string_view Payload);  // 16/24
void RevGmBoardLine(std::string_view Payload);     // 16/25, 16/26
void RevGmSerialList(std::string_view Payload);    // 16/27
void RevGmCommandResult(std::string_view Payload); // 16/28
void RevGmPlayerEquip(std::string_view Payload);   // 16/29
void RevGmMapInfo(std::string_view Payload);       // 16/30
void RevGmServerCount(std::string_view Payload);   // 16/31
void RevGmRelayChat(std::string_view Payload);     // 199/4
void RevGmRelayAll(std::string_view Payload);      // 199/6

// The byte size each block of 16/5 must inflate to: the player record, bank, inn and inn extra.
inline constexpr size_t kGmRecordBlockSizes[4] = {28215, 5116, 10669, 3264};
