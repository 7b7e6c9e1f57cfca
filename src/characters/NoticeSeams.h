#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Where the local player's small notices reach tables, windows and files that other parts own. An
// empty hook does nothing (queries answer false).
namespace character_seams {

struct TNoticeHooks {
  // The event-buff table: 23/142 fills it, 23/143 names an entry of it.
  std::function<void(int32_t Value, std::string_view Data)> FillEventBuffs;
  std::function<bool(uint8_t Group, uint16_t Entry, std::string& Name)> EventBuffName;
  // The online-treasure window shows or hides itself by the stage 23/144 stored.
  std::function<void(uint8_t Stage)> SyncTreasureWindow;
  // The battle talk window of 92/30.
  std::function<void(uint16_t First, uint16_t Second, bool Own)> ShowBattleTalk;
  std::function<void()> HideBattleTalk;
  // A new name (1/35): the rename window, the player's folder and the lists that name the id.
  std::function<void()> HideRenameWindow;
  std::function<void(const std::string& NewName)> MovePlayerFolder;
  std::function<void(int32_t Id, const std::string& Name)> RenameFriend;
  std::function<void(int32_t Id, const std::string& Name)> RenameArmyMember;
  std::function<void(int32_t Id, const std::string& Name)> RenameCouple;
  // After the local player's look changed (5/20).
  std::function<void()> RecheckZones;
  std::function<void()> ShowOwnWindowsAgain;  // status, equipment and skill windows when shown
};
inline TNoticeHooks NoticeHooks;

}  // namespace character_seams
