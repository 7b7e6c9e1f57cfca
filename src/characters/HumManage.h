#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/Human.h"

// The registry of the figures on the current map: other players by slot with an index from id to
// slot, the hovered and clicked figure by pick index, the per-frame tick and the shared pictures.
class THumManage {
 public:
  static constexpr int kPlayers = 1800;
  static constexpr int kMapNpcs = 100;
  static constexpr int kPlaced = 100;
  static constexpr int kEngines = 200;
  static constexpr int kForeign = 10;

  THumManage();
  ~THumManage();

  // Messages about what players wear and do.
  void RevWornList(std::string_view Payload);           // 5/0
  void RevDyeChange(std::string_view Payload);          // 23/53
  void RevOtherCostumeLook(std::string_view Payload);   // 5/12
  void RevOtherCostumeFlags(std::string_view Payload);  // 5/15
  void RevPoses(std::string_view Payload);              // 32/2
  void RevBodyChange(std::string_view Payload);         // 5/5
  void RevTeleport(std::string_view Payload);           // 41/13
  void RevExtraLook(std::string_view Payload);          // 25/34
  void RevPlayerFireworks(std::string_view Payload);    // 23/55
  void RevWaitSign(std::string_view Payload);           // 20/44
  void RevNpcEmote(std::string_view Payload);           // 22/7
  void RevNpcAction(std::string_view Payload);          // 22/8
  void RevFireworks(std::string_view Payload);          // 23/54
  // The rockets and bursts of 23/54, drawn over the scene; a rocket rises five times.
  void UpdateFireworks();
  void ClearFireworks();
  struct TFirework {
    std::unique_ptr<TLight> Light;
    bool Rocket = false;
    int32_t StartX = 0, StartY = 0;
  };
  std::vector<std::unique_ptr<TFirework>> Fireworks;

  // What a pick index names, with the map's ground-object count N.
  struct TPick {
    uint8_t Kind = 0;
    int32_t Slot = 0;
    bool Known = false;  // false above the last range: the slot is left as it was
  };
  static TPick DecodePick(int32_t Pick, int32_t GroundObjects);

  int32_t FindHumanSlot(int32_t Id) const;
  int32_t SlotForHuman(int32_t Id) const;
  // Makes a player figure visible in its slot (creating it); null when no slot is free.
  TPlayers* ShowPlayer(int32_t Id);
  // The figure of a player of the world-player table, named and faced from its entry; null when
  // the id has no entry or no slot is free.
  TPlayers* ShowWorldPlayer(int32_t Id);
  // The figure of a player whose record the world-player table has just read, when it stands on
  // MapNo: created if its slot is empty, given the whole look and placed; null otherwise.
  TPlayers* PlaceRecordedPlayer(int32_t Id, uint16_t MapNo);
  // The scene the local player's own record named, and its map; the name is cleared on a tick
  // once the player stands on another map. A scene change keeps its name and then its number.
  void KeepScene(const std::string& Name, uint16_t MapNo);
  void DropStaleSceneName();
  void RemoveHuman(int32_t Id);
  void ClearHumans();
  // Frees the siege-engine and the foreign NPC objects.
  void FreeGarNpcs();
  void FreeForeignNpcs();
  void RecountHumans();
  void RecountEngines();
  // 28/4: the local player's skill limit.
  void RevSkillLimit(std::string_view Payload);
  // Online-time warnings (71/3), the move to another line (1/11) and a map NPC turned by the server
  // (22/9).
  void RevOnlineTime(std::string_view Payload);
  void RevLineSwitch(std::string_view Payload);
  void RevMapNpcFacing(std::string_view Payload);
  struct TOnlineTime {
    uint32_t Tick = 0;
    uint8_t Received = 0;
    int32_t Minutes = 0;
    int32_t Second = 0;
    std::string PendingWarning;
    uint8_t SkipNext = 0;  // set by a line switch
  };
  TOnlineTime OnlineTime;
  // 14/17: the titles of players. 22/11 and 22/15: figures the server places on the map, picked
  // as kPlacedPick + slot.
  void RevPlayerTitles(std::string_view Payload);
  void PlaceMapFigures(std::string_view Payload);
  void PlaceKindMapFigures(std::string_view Payload);
  void FreePlacedFigures();
  static constexpr int32_t kPlacedPick = 9000;
  // Kept by TPlayers::SetId.
  void IndexId(int32_t OldId, int32_t NewId, int32_t Slot);

  // 23/31 and 23/32 (payload from the sub-code): other players' stall boards open and close.
  void RevStallTitles(std::string_view Payload);
  void RevStallClosed(std::string_view Payload);

  void SetHoverPick(int32_t Pick);
  void SetClickPick(int32_t Pick);
  void ClickHovered();
  void DblClickHovered();
  void TickAll();
  // The figure a pick index names, null when there is none.
  THuman* FigureAt(int32_t Pick);

  // One entry of the per-frame depth list.
  struct TDrawEntry {
    int32_t Index = 0;  // slot in the thing's own table
    int16_t Owner = 0;  // generals: 0 the local player, else the owner's player slot
    uint8_t Kind = 0;
    int32_t SortY = 0;
  };
  // Every source at its fullest: the local player, 1800 players, 100 map NPCs, 100 monsters, 4
  // own generals, 7200 generals of other players, 255 ground objects, 200 engines, 10 foreign
  // NPCs and 30 door lights.
  static constexpr int kDrawListSize = 1 + 1800 + 100 + 100 + 4 + 7200 + 255 + 200 + 10 + 30;

  void BuildDrawList();
  // Back to front: by sort y, then kind, then index; entries Start..End (clamped to the list), or
  // the whole list.
  void SortDrawList(int32_t Start, int32_t End);
  void SortDrawList() { SortDrawList(0, DrawCount - 1); }
  // The figures and map things back to front, then their names and boards.
  void DrawScene();
  void DrawOverlays();
  // Scenes on which the registry draws nothing (their own screens draw the figures).
  static bool SceneWithoutFigures(int32_t Scene);
  // Spreads a colour code (three 3-digit parts of a decimal number) over the dye digits of a group,
  // for the parts the equipment slot kind colours (255: all). Digits holds 45 entries.
  static void UnpackDyeCode(uint8_t* Digits, uint32_t Code, int SlotKind, int Group);
  // The emblems of players over their heads: the war emblem during a city war, else the army's.
  void DrawEmblems();
  // The "Camp" mark over the local player's head (23/41) and the city-war guest banner.
  void DrawHeadMark();
  void DrawWarGuestBanner();
  // Reacts to a processed inn answer.
  void InnAnswered() {}

  // Siege engines and posts (EngineMessages.cpp, EngineClicks.cpp, CampBattle.cpp, OrganPosts.cpp)
  // and city-war troops (ForeignNpcs.cpp). Payloads start with the sub-code.
  void RevEngines(std::string_view Payload);          // 41/1
  void RevTakeSeats(std::string_view Payload);        // 41/2
  void RevLeaveSeats(std::string_view Payload);       // 41/3
  void RevEngineStates(std::string_view Payload);     // 41/7
  void RevEngineAttr(std::string_view Payload);       // 8/4
  void RevOrganPosts(std::string_view Payload);       // 41/52
  void PlaceCampEngines(std::string_view Payload);    // 92/8
  void OnCampBattleNotice(std::string_view Payload);  // 92/12
  void SetCampSides(std::string_view Payload);        // 92/13
  void RevForeignNpcs(std::string_view Payload);      // 41/20
  void RevForeignNpcMove(std::string_view Payload);   // 41/21
  void RevForeignNpcGone(std::string_view Payload);   // 41/22
  void RecountForeignNpcs();
  int32_t CountWrecks() const;
  void FadeOldestWreck();
  void ListWreck(int32_t Slot);    // a new wreck, the oldest fading out of a full list
  void ForgetWreck(int32_t Slot);  // a repaired one
  // The clicks on an engine or troop slot, each in its own cursor mode.
  void ClickEngine();
  void JoinEngineFightAt();
  void WatchEngineFightAt();
  void AttackEngineAt();
  void ClickGarrisonPost();
  void ClickOrganPost();
  void ClickCampPost();
  void WatchClickedEngineFight();
  void ClickedEngineInFight();
  void AttackClickedEngine();
  void WatchForeignNpcFightAt();
  void JoinForeignNpcFightAt();
  void RightClickHovered();
  // The local player or the other player with that id, null when none.
  TBasePlayer* PlayerById(int32_t Id);
  // A party member on its seated leader's engine while drawn (Mode 1) and back (Mode 2); Which 1
  // the local player, 2 the other player in Slot.
  void PlaceSeatedMember(int Which, int Mode, int32_t Slot);
  void PlaceSeatedFollower(int Which, int Mode, int32_t Slot);
  // The figure sits on a fixed post that holds it as its garrison.
  bool GarrisonedOnPost(const THuman& Figure) const;
  // The engine in a slot 1..200, null when none.
  TGarNpc* Engine(int32_t Slot) const {
    return Slot >= 1 && Slot <= kEngines ? Engines[static_cast<size_t>(Slot)].get() : nullptr;
  }
  std::array<int32_t, 51> WreckList{};  // 1..50, oldest first; 0 empty

  std::map<int32_t, int32_t> IdIndex;  // player id -> slot
  std::string SceneName;               // Big5
  uint16_t SceneMapNo = 0;
  int32_t HumPicture = -1;
  std::array<int32_t, 5> HeadPictures{};       // 1..4
  std::array<int32_t, 8> FacePictures{};       // 1..7
  std::array<int32_t, 8> SmallFacePictures{};  // 1..7
  int32_t ShadowPicture = -1;
  int32_t HorseShadowPicture = -1;
  int32_t MonsterShadowPicture = -1;
  int32_t HighestPlayerSlot = 0;
  int32_t HighestEngineSlot = 0;
  uint8_t HoverValid = 0;
  int32_t HoverPick = -1;
  int32_t HoverSlot = 0;
  uint8_t HoverKind = 0;
  uint8_t ClickValid = 0;
  int32_t ClickPick = -1;
  int32_t ClickSlot = 0;
  uint8_t ClickKind = 0;
  int32_t LeaderIcon = -1;
  int32_t FanIcon = -1;
  std::array<int32_t, 55> OverlayPictures{};  // 1..54
  int32_t CampPicture = -1;
  int32_t GuestWarPicture = -1;
  int32_t ForeignCount = 0;
  uint32_t CreateTick = 0;
  bool FiguresShown = true;
  // The server's 5/4: the player is in the scene. A scene change and the reset clear it; walking
  // and the buff window wait for it.
  bool SceneReady = false;
  std::array<TDrawEntry, kDrawListSize> DrawList{};
  int32_t DrawCount = 0;

  // Figure tables, 1-based; an empty entry is a free slot.
  std::array<std::unique_ptr<TPlayers>, kPlayers + 1> Players;
  // The map NPCs belong to TMapNpcFigures, which keeps these pointers and the count.
  std::array<TMapNpc*, kMapNpcs + 1> MapNpcs{};
  int32_t MapNpcCount = 0;
  std::array<std::unique_ptr<TMapNpc>, kPlaced + 1> PlacedFigures;
  std::array<std::unique_ptr<TGarNpc>, kEngines + 1> Engines;
  std::array<std::unique_ptr<TForeignNpc>, kForeign + 1> ForeignNpcs;

 private:
  void AddFirework(bool Rocket, int32_t X, int32_t Y, uint32_t DelayMs);
  TFollowNpc* GeneralOf(int16_t Owner, int32_t Slot);
  TBasePlayer* PlayerOf(const TDrawEntry& Entry);
  bool GeneralShown(int16_t Owner, bool Overlay, const THuman& General) const;
  bool NameShown(const TPlayers& Player) const;
  void AddEntry(int32_t Index, int16_t Owner, uint8_t Kind, int32_t SortY);
  void ClearClickMarks();
  void RunClick(THuman& Figure);
  int32_t GroundCount() const;
};

inline std::unique_ptr<THumManage> HumManage;
