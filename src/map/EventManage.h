#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "map/EventArchive.h"
#include "map/EventRecords.h"

// The result a server message 20/1 to 20/6 asks the engine to play.
struct TEventResultRecord {
  uint8_t Mode =
      0;  // 0 effect, 1 talk, 2 door hand-over, 3 fight, 4 NPC move, 5 cut-scene, 6 menu, 10 navigation
  uint8_t Kind = 0;      // effect kind or talk kind
  uint16_t Operand = 0;  // NPC slot, quest slot, ground object ...
  uint8_t Sub = 0;
  int32_t Value = 0;
  uint16_t Ref = 0;  // talk id, fight number, surface number, map number
};

// The map event engine: the event archive, the current scene's block, its NPC figures, doors and
// zones as triggers sent to the game server (family 20), and the results the server sends back.
class TEventManage {
 public:
  // BaseDir is the program folder, under which "Data\Eve.Emg" is opened for the engine's life.
  explicit TEventManage(std::string BaseDir = {});
  ~TEventManage();
  TEventManage(const TEventManage&) = delete;
  TEventManage& operator=(const TEventManage&) = delete;

  void OpenArchive();
  void CloseArchive();
  // Parses the block of the scene Name (its decimal number) into Block; a failure shows its
  // message and keeps what was parsed. Returns the number that keyed the block (12003 for the
  // fallback), 0 on failure.
  uint32_t LoadEventFile(const std::string& Name, TEventBlock& Block);

  // Map entry: the block of EventSceneNo, its NPC figures, taken cells, door lights and zones.
  // Runs after the scene's picture map is loaded, so positions take that map's origin.
  void EnterMap();
  // The two halves of map entry, around the picture map's load.
  void LoadBlock();
  void SetUpBlock();
  // The picture map the loaded block names (Fallback for the shared block or none).
  uint16_t PictureMapNo(uint16_t Fallback) const;
  // The door lights again, after the feature switches changed.
  void RebuildDoorLights();
  void ClearMap(bool KeepHumans);
  // Triggers.
  void ClickNpc(int Slot);
  bool ClickDoor(int32_t MouseX, int32_t MouseY);
  void CheckTriggers();
  // The zone and prompt pass at once, where the player stands (its look changed).
  void RecheckZones();
  void FinishFrame();
  void TalkClosed();
  void AnswerChoice(uint8_t Code);
  void AnswerChoiceNumbered(int32_t Index);
  // Scene change: the pending scene becomes the current one and its map is entered. MapNo is the
  // map the player stands on (figures, cities); SceneSet names the block, the scene's name and rules.
  void TakePendingScene(const std::string& Name, uint16_t MapNo, uint16_t SceneSet, int32_t X, int32_t Y,
                        uint8_t Entry);
  void EnterPendingScene();
  void ShowSceneName();
  // The quest prompt over the NPC of role Slot: its events' conditions, group by group, against
  // the local player, at most once a second per NPC.
  void EvaluatePrompt(int Slot);
  // Results (20/1 to 20/6).
  void Inter_RunResults();
  // The last NPC walking for an event arrived.
  void NpcArrived();
  // The talk-text expansion of results: "#001" the name, "#002" the form of address, "||" a break.
  std::string ExpandResultText(const std::string& Text) const;
  // The same for a given player: the own name and sex for the player's id, else the world
  // player's of that id.
  std::string ExpandTalkText(const std::string& Text, int32_t PlayerId) const;
  static std::string ExpandText(const std::string& Text, const std::string& Name, uint8_t Sex);

  // 20/42, from the sub-code on: experience gained, sign-up and withdrawal answers.
  void ShowTournamentReply(std::string_view Payload);
  // On an instance map (1..9999) the scene links of its base scenes, copied under its numbers;
  // the copies of the previous instance go first.
  void AddInstanceSceneLinks();
  void DropInstanceSceneLinks();
  uint32_t InstanceLinkBase = 0;  // the first copied scene-link record, 0 none
  // 5/4: the ground objects of kind-1 switches are hidden.
  void HideSwitchedGroundObjects();
  // The arrows over doors of light kind 2, stepped every IndicatorDelay ms (the events' picture
  // layer, under the clouds and door lights).
  void DrawDoorIndicators();
  // The developer overlay over the scene: trigger ranges of the roles, cells of doors and mines.
  void DrawDeveloperOverlay();
  int IndicatorPicture = -1, IndicatorSmallPicture = -1;
  uint8_t IndicatorFrame = 0;
  uint32_t IndicatorTick = 0;
  uint32_t IndicatorDelay = 100;
  uint8_t IndicatorLevel = 30;
  // A picture-code challenge waits for its answer.
  bool ChallengePending = false;

  std::string BaseDir;
  TEventArchive Archive;
  TEventBlock Block;
  uint16_t EventSceneNo = 0;
  uint32_t BlockMapNo = 0;
  bool EventRunning = false;
  bool SceneChanging = false;  // the local player's scene change is under way
  uint8_t TriggerKind = 0;     // 1 click, 2 bump, 3 zone
  uint16_t TriggerNpc = 0;
  int32_t CurrentNpc = 0;
  uint16_t LastDoorSlot = 0;
  uint16_t DoorSlot = 0;
  uint8_t DoorTriggerKind = 0;  // 8 walked in, 4 clicked
  bool NpcSelected = false;
  bool Blocked = false;
  bool ServiceOpen = false;
  bool EndRequest = false;
  bool ZonesPaused = false;
  uint8_t WalkingNpcs = 0;
  bool FirstPassDone = false;
  uint8_t ChoiceAnswer = 0;
  std::string NpcTalkText, PlayerTalkText;
  uint16_t PendingMapNo = 0;
  int32_t PendingX = 0, PendingY = 0;
  uint8_t PendingEntryByte = 0;
  std::string PendingSceneName;
  uint32_t LastCheckTick = 0;
  int32_t LastCheckX = 0, LastCheckY = 0;
  int32_t GuardNpc = 0;
  bool GuardActive = false, GuardChasing = false;
  int16_t CurrentZoneNo = 0;     // door slot the player stands in
  int16_t CurrentNpcAreaNo = 0;  // role whose zone the player stands in
  TEventResultRecord Result;
  // The NPC that faces the player during a talk.
  bool Facing = false;
  int32_t FacingSlot = 0;
  uint8_t FacingSavedRow = 0;
  // The click that closed a window stays off the NPCs behind it: a press within a double click's
  // time refuses until the next release.
  void GuardClick();
  void MouseReleased() { ClickGuarded = false; }
  bool ClickGuarded = false;
  uint32_t ClickGuardTick = 0;

 private:
  void EnterRoles();
  void BuildDoorLights();
  void ConvertZones();
  // Stages and sends a family-20 request; 1..4 and 6 hold the engine until the server answers.
  void Send(uint8_t SubCode);
  bool CheckDoorAreas(int32_t X, int32_t Y);
  bool CheckNpcBumps(int32_t X, int32_t Y);
  bool CheckZones(int32_t X, int32_t Y);
  void UpdateGuard(int32_t X, int32_t Y);
  bool ClickRefused() const;
  void RestoreNpcFacing();
  void TurnForTalk(int Slot, bool CheckKind);
  void RunEffect();
  // The NPC of role Slot chases at the player's pace times its role's chase factor.
  void StartGuarding(int Slot);
  void RunTalk();
  void RunNpcMove();
  void RunCutScene();
  void RunMenu();
  void RunNavigation();
};

inline std::unique_ptr<TEventManage> EventManage;
