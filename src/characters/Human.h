#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "items/Equip.h"
#include "render/FigureServices.h"

// A siege-engine seat a figure sits on.
struct TGar {
  int32_t Engine = 0;
  uint8_t SeatKind = 0;
  uint8_t CityKind = 0;  // the city-war kind of the local player's map at seating
};

class THorse;
class TLight;
class TPictureS;
class TVenderItem;
class TFNpcVenderItem;
class TFollowNpc;

// Figure kinds of the pick index and the depth list.
enum : uint8_t {
  kKindLocalPlayer = 1,
  kKindPlayer = 2,
  kKindMapNpc = 3,
  kKindGeneral = 4,
  kKindGroundObject = 5,
  kKindEngine = 6,
  kKindForeignNpc = 16,
  kKindDoorLight = 18,
  kKindMonster = 20,
  kKindActor = 22,
};

// Attribute codes of the stat messages.
enum : uint8_t {
  kAttrHP = 25,
  kAttrSP = 26,
  kAttrLevel = 35,
  kAttrExperience = 36,
  kAttrBodySet = 41,
  kAttrProfession = 49,
  kAttr50 = 50,
  kAttrSkill = 110,
  kAttrMaxHP = 205,
  kAttrMaxSP = 206,
};

// Every figure on the map or the fight field. The sprite drawer's per-figure fields (pick index,
// kind, screen position, map kind, dye digits, riding) come from TSpriteFigure.
class THuman : public TSpriteFigure {
 public:
  static constexpr int kRouteMax = 70;
  static constexpr uint8_t kNoFrame = 255;

  explicit THuman(int32_t PickIndex);
  ~THuman() override;
  THuman(const THuman&) = delete;
  THuman& operator=(const THuman&) = delete;

  int32_t Id = 0;
  uint8_t BodySet = 0;
  uint8_t Attr48 = 0;
  uint8_t RecordByte = 0;
  uint8_t PairValue = 0;
  uint8_t PairLimit = 0;
  uint8_t Profession = 0;
  std::string Name;  // Big5, at most 17 bytes
  int32_t MapX = 0, MapY = 0;
  uint16_t NpcNo = 0;
  uint8_t NpcKind = 0;
  std::array<TEquip, 14> Equip{};
  uint8_t CostumeFlags = 0;
  std::array<std::array<uint8_t, 49>, 8> Costumes{};  // 1..7
  uint8_t MouseOver = 0;
  uint8_t Clicked = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t SeatSavedX = 0, SeatSavedY = 0;
  // The walk target last announced to the server; none before the first and after a placement.
  std::optional<int32_t> SentTargetX, SentTargetY;
  int32_t StepX = 0, StepY = 0;
  uint32_t FrameTick = 0;
  uint8_t Present = 0;
  int16_t NpcWord = 0;
  uint8_t HairId = 0;
  uint16_t BodyId = 0;
  uint16_t FaceId = 0;
  uint16_t WeaponBodyId = 0;
  uint8_t ShadowStyle = 0;
  std::array<uint8_t, 45> SavedDyeDigits{};
  uint16_t FigureHeight = 0;
  uint8_t Frame = 0;
  uint8_t HoldFrame = kNoFrame;
  uint8_t FrameCount = 0;
  uint8_t SpriteRow = 0;
  uint8_t StandRow = 0;
  uint8_t Idle = 1;
  uint8_t CellAttr = 0;
  int32_t CellX = 0, CellY = 0;
  int32_t TargetCellX = 0, TargetCellY = 0;
  int32_t RouteLength = 0;
  int32_t RouteIndex = 0;
  std::array<std::array<int32_t, 2>, kRouteMax + 1> RoutePoints{};  // 1-based
  double Speed = 0.16;
  uint32_t MoveTick = 0;
  uint8_t HideMode = 0;
  double HideTimerStart = 0;
  uint32_t HideTimerMs = 0;
  uint8_t ShowName = 1;
  uint8_t ShowShadow = 1;
  uint8_t GeneralCount = 0;
  uint8_t PartyRole = 0;
  uint8_t Seated = 0;
  uint8_t Jumping = 0;
  uint16_t JumpLength = 0;
  int32_t JumpHeight = 0;
  int32_t SavedScreenY = 0;
  int32_t LiftedScreenY = 0;
  std::unique_ptr<THorse> Horse;
  std::unique_ptr<TGar> SeatLink;
  uint8_t Action = 0;
  uint8_t TrailKind = 0;
  uint8_t TrailCount = 0;
  uint8_t TrailPhase = 0;
  std::array<std::array<int32_t, 2>, 6> TrailPoints{};
  uint8_t Zoom1Tenths = 10, Zoom2Tenths = 10;
  uint8_t Silhouette = 0;
  uint8_t EmoteCode = 0;
  double EmoteTime = 0;
  int32_t EmoteX = 0, EmoteY = 0;
  std::unique_ptr<TPictureS> EmotePicture;
  uint8_t ShowWeaponBody = 0;
  uint8_t ShowWeapon = 1;
  uint8_t Attr24 = 0;
  int32_t HP = 0, SP = 0;
  std::array<uint16_t, 6> SixAttrs{};
  uint16_t Level = 0;
  int64_t Experience = 0;
  uint32_t Attr37 = 0;
  uint16_t Attr38 = 0, Attr39 = 0;
  int32_t MaxHP = 0, MaxSP = 0;
  std::array<uint16_t, 6> Attr50{};
  uint8_t Attr62 = 0;
  uint32_t Attr63 = 0;
  uint8_t GeneralCarryLimit = 0;
  uint8_t Jinxed = 0;
  uint16_t ArenaWins = 0;
  uint8_t ArenaRank = 0;
  uint8_t ChallengeWins = 0;
  uint8_t Posing = 0;
  uint8_t DrawingTrail = 0;
  int32_t HpBarPicture = -1, HpRailPicture = -1;
  int32_t ArmyLeaderId = 0;
  std::string Title;
  int32_t TitleIcon = -1;
  uint16_t ExtraLookNo = 0;
  uint8_t HideOverlay = 0;
  uint8_t BeanRising = 0;
  uint32_t BeanTick = 0;
  int32_t BeanRise = 0;
  uint8_t WeaponGlowFrame = 0;
  uint8_t WeaponGlowKind = 0;
  uint8_t WeaponGlowColour = 0;
  uint32_t WeaponGlowTick = 0;
  uint16_t LayerFlags = 0;
  uint8_t AuraIndex = 0;
  std::unique_ptr<TLight> Aura1, Aura2;  // behind and in front of the body
  int32_t AuraOffsetX = 0, AuraOffsetY = 0;
  std::unique_ptr<TPictureS> EffectPicture1, EffectPicture2;
  int32_t EffectOffset1X = 0, EffectOffset1Y = 0;
  int32_t EffectOffset2X = 0, EffectOffset2Y = 0;
  uint8_t UpgradeStar = 0;
  int32_t NameY = 0;
  std::array<uint8_t, 8> CostumeBorrowed{};  // 1..7
  uint8_t EventRankKind = 0;
  uint8_t EventRank = 0;
  int16_t Attr51 = 0;
  uint8_t RecordFlag = 0;
  uint8_t Side = 0;
  // Skill slots of a general (1..4): id, level, experience. The local player's live in TPlayer.
  struct TSkillSlot {
    int32_t Id = 0;
    uint8_t Level = 0;
    int32_t Experience = 0;
  };

  // Virtual operations, in slot order.
  virtual void AssignLook(const THuman& Source);
  virtual void ClearLook();
  virtual void DrawNameOverlay();
  void DrawPhase(bool Before) override;
  // Draws the figure on the back buffer: shadow, horse, body layers and effect pictures.
  void Draw(int Mode, uint8_t Alpha, uint32_t Colour);
  // The layer stack; Force is the frame to draw (kNoFrame lets the figure step its own).
  void DrawBodyLayers(int Mode, uint8_t Alpha, uint32_t Colour, uint8_t Force);
  // The HP bar over a fighter's head.
  void DrawHpBar();
  // The emote picture over the head, for 2000 ms after ShowEmote.
  void DrawEmote();
  // The afterimage copies of TrailKind, drawn before the figure's own frame.
  void DrawTrails();
  // Where the slot-2, slot-7 and weapon layers go for a sprite row and frame.
  static bool Slot2Behind(uint8_t Row, uint8_t Frame);
  static bool Slot7Behind(uint8_t Row);
  static bool WeaponBehind(uint8_t Row, uint8_t Frame);
  // Action plus the current direction offset, or the current row while posing.
  uint8_t RowForAction(uint8_t A) const;
  // The figure id a layered figure draws for an item in its set (1000 when it has no graphic).
  int32_t ItemFigure(uint16_t ItemId) const;
  // A player figure gathering shows its tool in place of the weapon.
  virtual bool IsGathering() const { return false; }
  virtual int32_t GatherFigure() const { return 1000; }
  virtual void ApplyJumpArc();
  uint8_t StepFrame(uint8_t& Frame, uint8_t ForceFrame) override;
  virtual void Tick();
  virtual void MoveTowardTarget();
  virtual void DblClick() {}
  virtual void EndPose();
  virtual int64_t GetAttr(uint8_t Code, int32_t Index) const;

  virtual void SetId(int32_t NewId) { Id = NewId; }
  // The look of an NPC-table record (name, kind, body, shadow); an unknown number keeps the look.
  void LoadNpcLook(uint16_t Number);
  // The point added to the screen position while the body layers are drawn.
  void SetDrawOffset(int32_t X, int32_t Y) {
    DrawOffsetX = X;
    DrawOffsetY = Y;
  }
  virtual void SetAttr(uint8_t Code, int32_t Index, int32_t Arg1, int32_t Arg2, int64_t Value);
  void SetMoveSpeed(double NewSpeed) { Speed = NewSpeed; }
  // Replaces the two aura lights (index 1..15; any other value leaves none).
  void SetAura(uint8_t Index);
  // The aura that worn items 1..7 and the upgrade stars earn.
  void SetAuraFromEquipment();
  void DrawAuraBehind();
  void DrawAuraInFront();
  // A picture-sequence effect that follows the figure; X, Y are screen pixels.
  void StartEffectPicture1(uint16_t PictureNo, int32_t X, int32_t Y, double Scale, uint8_t BlitKind,
                           uint8_t Translucency);
  void StartEffectPicture2(uint16_t PictureNo, int32_t X, int32_t Y, double Scale, uint8_t BlitKind,
                           uint8_t Translucency);
  void DrawEffectPicture(int Slot);
  void ShowLevelUpEffect();
  // Pixels per ms added to the base speed: riding, the party leader's horse, slow seats.
  double SpeedBonus() const;
  // The riding part of SpeedBonus alone.
  double RidingBonus() const;
  // Party members stand only when their leader stands; generals when their owner does.
  bool MayStandAtPathEnd() const;
  void StopWalkHere();
  // Whether the army emblem and the marks over the name are drawn.
  bool EmblemVisible() const;
  // False for a player figure wearing a transformation look.
  bool IsNotTransformed() const;
  uint32_t SixAttrSum() const;
  // Whether one more point in base attribute Code (27..32) would outweigh the other five together.
  bool AttrExceedsOthers(uint8_t Code) const;
  // The engine kind of the siege engine the figure sits on, 0 when not seated.
  uint8_t SeatedEngineKind() const;
  // Costume mode is bit 0 of CostumeFlags; bit s marks costume slot s shown empty.
  bool HasCostumeFlags(uint8_t Mask) const { return (CostumeFlags & Mask) == Mask; }
  uint16_t CostumeId(int Slot) const;  // 0 outside 1..7
  // The dye digits from the colour codes of the items worn (costumes in costume mode); unless
  // SelfOnly also the fighter's while the local player fights.
  void RecalcDyeDigits(bool SelfOnly);
  void UpdateLayerFlags();
  // In costume mode, empty costume slots not marked shown-empty borrow the equipment item.
  void FillCostumeGaps();
  // An item record into its slot: Kind 1 the worn set, 2 the local player's second set.
  void SetEquipGraphic(const std::array<uint8_t, 49>& Item, bool Notify, int Kind);
  void UpdateWeaponGlow();
  void RefreshGlowChoice() override;
  // A fallen fighter hides its aura; the fight's figures say so.
  virtual bool IsFallenFighter() const { return false; }
  bool IsPlayerKind() const { return Kind == kKindLocalPlayer || Kind == kKindPlayer; }

  // Movement and animation.
  uint8_t DirectionTo(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) const;
  void TurnToTarget();
  void FaceToward(int32_t X, int32_t Y);
  // Map position, screen position and walk target at once.
  void PlaceAt(int32_t X, int32_t Y);
  // The server put the figure where it stands: the next walk is announced whatever its target.
  virtual void ForgetSentTarget();
  // Faces a direction 0..7 within the current action group (cut-scene figures).
  void FaceDirection(uint8_t Dir);
  // A direction 0..7 reduced to the directions an action has (8, 4 or 2).
  static uint8_t DirectionForAction(uint8_t Dir, uint8_t Action);
  static uint8_t MakeSpriteRow(uint8_t Dir, uint8_t Action) { return static_cast<uint8_t>(Action + Dir); }
  uint8_t IdleActionCode() const;
  void SetAction(uint8_t NewAction);
  // False when the local player may not pose here (a special cell, gathering).
  bool StartPose(uint8_t NewAction);
  void ApplyStep();
  uint8_t CellUnder();
  static uint8_t ApplyMapKindFor(int32_t MapNo);
  uint8_t ApplyMapKind(int32_t MapNo);
  static bool IsEightWayAction(uint8_t A) { return A == 0 || A == 8 || A == 18 || A == 50; }
  // Bodies a fight recolours on side 1 during a city war.
  static bool IsWarTintBody(uint16_t Body) {
    return Body == 24 || Body == 159 || (Body >= 161 && Body <= 164);
  }
  static uint8_t SpriteRowAction(uint8_t Row);
  static uint8_t SpriteRowDirection(uint8_t Row);
  void ShowEmote(uint8_t Code);
  // A seated figure with its engine (src/characters/EngineSeats.cpp).
  void DrawSeated();
  void DrawSeatEngine();
  void DrawSeatEngineFront();
  void MoveEngineWithRider();
  // A party member placed on its leader's engine (Mode 1), put back (Mode 2).
  void SeatOffset(uint8_t SeatKind, int32_t Position, const THuman& Leader, int Mode);

  // A skill slot through the one checked accessor: a general's 1..4 here, the local player's
  // 1..150 in TPlayer; null outside.
  virtual TSkillSlot* SkillSlot(int32_t Slot);

 protected:
  void UnpackWornColours(uint8_t* Digits) const;
  std::array<TSkillSlot, 5> GeneralSkills{};
  uint8_t Loyalty = 0;
  bool LocalPlayerFighting() const;
};

// Base of the NPC kinds; each sets its kind byte.
class TBaseNpc : public THuman {
 public:
  using THuman::THuman;
};
#include "characters/FollowNpc.h"   // needs TBaseNpc above
#include "characters/ForeignNpc.h"  // needs TBaseNpc above
#include "characters/GarNpc.h"      // needs TBaseNpc above
#include "characters/MapNpc.h"      // needs TBaseNpc above

class TBasePlayer : public THuman {
 public:
  // The local player (pick 0) gets generals with picks 1900..1904, another player generals of
  // pick -1 owned by its slot.
  explicit TBasePlayer(int32_t Pick);
  ~TBasePlayer() override;
  virtual void CloseItemStall();
  virtual void CloseGeneralStall();
  bool IsGathering() const override { return Gathering != 0; }
  int32_t GatherFigure() const override { return GatherOutfitFigure; }

  // Generals, slots 1..4; the look-ups return 0 when nothing matches.
  bool SetGeneral(int32_t Slot, int32_t GeneralId);
  void SetGeneralName(int32_t Slot, const std::string& Name);
  void RemoveGeneral(int32_t Slot);
  void RecreateGeneral(int32_t Slot);
  void RenumberGenerals();
  int32_t FreeGeneralSlot() const;
  int32_t FindGeneralByWordId(int32_t GeneralId) const;
  int32_t FindGeneralById(int32_t GeneralId) const;
  int32_t FindGeneralByOrder(int32_t Order) const;
  int32_t FirstGeneralOrder() const;
  int32_t PresentGeneralCount() const;
  void SetFightingGeneral(int32_t GeneralId);
  void ClearFightingGeneral();
  TFollowNpc* General(int32_t Slot) const {
    return Slot >= 0 && Slot <= 4 ? Generals[static_cast<size_t>(Slot)].get() : nullptr;
  }

  // Party.
  int32_t FindTeamMember(int32_t MemberId) const;
  int32_t OwnPartyPosition() const;
  void SetTeamMarker();
  void ClearTeamMarker();

  // Siege-engine seats (src/characters/EngineSeats.cpp).
  void TakeSeat(int32_t EngineIndex);
  void LeaveSeat();

  // Horse.
  void Mount(uint16_t HorseId);
  void Dismount();

  // Stalls: the board shows the title and opens the goods on a click.
  void OpenItemStall(const std::string& Data, int32_t Index);
  void OpenGeneralStall(const std::string& Data, int32_t Index);
  bool HasListedForm() const;
  // Message 9/1 before entering the world: the reply byte goes out with 3/0.
  void AnswerPresenceQuery(uint8_t Value);

  // Overlays.
  void SetTitles(int16_t FirstId, int16_t SecondId);
  void SetChatBubble(const std::string& Text);
  void StartWaiting();
  void StopWaiting() { WaitSignOn = 0; }
  bool LaunchFirework(int32_t Slot, uint8_t Value);
  void StepFirework(int32_t Slot);
  void ClearFireworks();
  void DrawOnMap();
  void DrawNameOverlay() override;
  void DrawTeamMarker();
  void DrawLeaderMark();
  void DrawEffectLight();
  void DrawWaiting();
  void DrawEmblem();
  bool TitleVisible() const;
  // The army filter of the options: filter A 6 shows only players of the local player's army.
  bool ShownByOption() const;
  void DrawTitle();
  void DrawArmyEmblem();
  void DrawItemStall();
  void DrawGeneralStall();
  void DrawChatBubble();
  // The bubble's box for its lines: width 80..160 (160 with a second line), 20 px per line.
  void ChatBubbleSize(int32_t& Width, int32_t& Height) const;

  uint16_t FormId = 0;
  int32_t FightingGeneralId = 0;
  uint8_t FightingGeneralSlot = 0;
  uint8_t ItemStallOpen = 0;
  std::string StallTitle;  // Big5, at most 14 bytes
  std::unique_ptr<TVenderItem> StallItems;
  uint8_t TeamMarked = 0;
  uint8_t WaitSignOn = 0;
  int32_t WaitPicture = -1;
  uint8_t WaitSignFrame = 1;
  double WaitSignTime = 0;
  int32_t EmblemPicture = -1;
  std::array<uint8_t, 4> FireworkState{};  // 1..3
  std::array<uint8_t, 4> FireworkValue{};  // 1..3
  std::unique_ptr<TLight> EffectLight;
  std::array<std::unique_ptr<TLight>, 4> FireworkLights;  // 1..3
  std::unique_ptr<TLight> SecondEffectLight;
  uint32_t ChatBubbleTick = 0;
  std::array<std::string, 7> ChatBubbleLines;  // 1..6
  int32_t BubblePicture = -1;
  uint8_t GeneralStallOpen = 0;
  std::unique_ptr<TFNpcVenderItem> GeneralStallItems;
  double StallLicenceUntil = 0;  // 23/79, read by the stall windows
  uint8_t StallPlaceCount = 0, StallPlaceGroups = 0;
  uint16_t TitleRec1 = 0, TitleRec2 = 0;
  int16_t TitleId1 = 0, TitleId2 = 0;
  std::string TitleText;  // Big5, at most 18 bytes
  uint8_t TitleDrawn = 0;
  uint8_t EmblemDrawn = 0;
  uint8_t PresenceReply = 0;
  std::array<uint8_t, 201> CardBits{};  // counted by statistic 37; no message fills it yet

 private:
  bool IsLocal() const { return Kind == kKindLocalPlayer; }
  // The slot of this player in the registry's id index, 0 for the local player.
  int32_t OwnSlot() const;
  bool OverlayHidden() const;
  bool PassesNameFilter() const;
  int32_t OverlayLift() const;

 public:
  // Route planning on the 20-pixel cells in a window of 81 x 81 cells around a flood origin.
  struct TCell {
    int32_t X = 0, Y = 0;
    bool operator==(const TCell&) const = default;
  };
  static constexpr uint8_t kUnreached = 99;
  using TDistanceGrid = std::array<std::array<uint8_t, 82>, 82>;  // [x][y], origin at (41, 41)
  static TDistanceGrid PathDistanceGrid;
  static TCell FloodOrigin;

  static TCell CellOf(int32_t X, int32_t Y);
  static TCell CellPoint(TCell Cell);  // the map point a route walks to in a cell
  static uint8_t CellByte(TCell Cell);
  static bool IsBlocked(TCell Cell) { return (CellByte(Cell) & 5) != 0; }
  static uint8_t GridAt(TCell Cell);  // the distance of a map cell in the last flood
  // Shortest 4-neighbour steps from a cell, up to 98, inside 40 cells (and the screen).
  static void FloodFrom(TCell Origin, bool ScreenOnly, int ExcludedLevel);
  // Moves To along the line toward the flood origin onto the first reached cell.
  static void PullToReached(TCell& To);
  static bool GridLineClear(TCell A, TCell B);  // grid positions; unreached cells block
  void TraceTurnPath(TCell Start, TCell Goal, bool Random);
  bool ShortcutRoute(TCell Goal);
  void AddRoutePoint(int32_t X, int32_t Y);
  void ClearRoute();
  // Plans this figure's route to its target (other players walking by the server's word).
  void PlanPathTo();
  // A route through the walking controller for goals beyond the window.
  void PlanLongPath(int32_t X, int32_t Y);
  void SetWalkTarget(int32_t X, int32_t Y);
  // The first free cell on the line from A toward B (walking-controller grid, columns and rows
  // from 1); B becomes that cell counted from 0. False when there is none or A is B.
  static bool FirstFreeCellOnLine(int32_t AX, int32_t AY, int32_t& BX, int32_t& BY);
  // Puts the figure at a map point, standing, its screen point with it.
  void SetMapPos(int32_t X, int32_t Y);
  // The follow trail around a point, and the generals on it.
  void PlaceGeneralsAround(int32_t X, int32_t Y);
  // Route following before the base step, and the follow trail after it.
  void MoveTowardTarget() override;
  void Tick() override;
  void LeadGenerals();

  std::array<std::array<int32_t, 2>, 5> FollowTrail{};       // 1..4
  std::array<std::pair<int32_t, int32_t>, 5> TeamMembers{};  // 1..4: id, slot
  uint8_t TeamMemberCount = 0;
  uint8_t CityWarOut = 0;
  std::array<std::unique_ptr<TFollowNpc>, 5> Generals;  // 1..4
  uint8_t Gathering = 0;
  int32_t GatherOutfitFigure = 1000;
  std::string MasterName;
  std::string CustomTitle;
  int32_t TeamLeaderId = 0;
  int32_t MarkedMemberId = 0;
  int32_t ArmyId = 0;
  uint8_t CityCamp = 0;  // the camp byte of the city war
  uint16_t TransformId = 0;
};

// Another player.
class TPlayers : public TBasePlayer {
 public:
  explicit TPlayers(int32_t Pick) : TBasePlayer(Pick) {
    Kind = kKindPlayer;
    StandRow = 12;
  }
  void SetId(int32_t NewId) override;
  void MoveTowardTarget() override;
  // A double click makes the player the chat input's whisper target.
  void DblClick() override;
  // Draws the player unless the display options hide it this frame.
  void DrawIfShown();
  void DrawNameOverlay() override;
  // The other-player switch and the army filter; the name overlay keeps only kind-11 seats.
  bool ShownByDisplayRules(bool Overlay) const;
};
