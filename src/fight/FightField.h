#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "fight/Attack.h"
#include "fight/FightHum.h"
#include "render/Rect.h"

class TLight;

// The stage of one fight: its background, the 4 x 5 places, the 21 fighter slots with their action
// processes, the entry transition and the fades. Created by 11/250, freed by the end transition.
class TFightField {
 public:
  static constexpr int kColumns = 4;
  static constexpr int kRows = 5;
  static constexpr int kSlots = 21;
  static constexpr uint8_t kNoSlot = 255;
  static constexpr int kTilesX = 20;
  static constexpr int kTilesY = 15;

  struct TPlace {
    int32_t X = 0, Y = 0;
    int32_t OccupantId = 0;  // 0: free
    uint8_t OccupantSlot = 0;
    uint8_t Shared = 0;
  };

  TFightField(uint8_t FieldId, uint8_t EventFightNo);
  ~TFightField();
  TFightField(const TFightField&) = delete;
  // The end of the fight for the player, windows and charges; the destructor frees the rest.
  void Teardown();
  TFightField& operator=(const TFightField&) = delete;

  // Places.
  void ComputeGridLayout();
  void SetFixedLayout();
  void Layout() { FieldId == kJpegField ? SetFixedLayout() : ComputeGridLayout(); }
  static uint8_t SideOfColumn(uint8_t Column);

  // The entry (steps 0..14) and the exit (15..1) transitions, and the entry's completion.
  void DrawEntry(int Step);
  void EntryDone();
  // The field's picture at (X, Y), as the frozen background under the fight.
  void DrawBackground(int32_t X, int32_t Y);

  // Per frame.
  bool Shaking() const { return ShakingOn != 0; }
  void SetShakeOffset(int32_t X, int32_t Y) {
    ShakeX = X;
    ShakeY = Y;
  }
  void Update();
  void StepPlayback() {}
  void StepThrownItems();
  void DrawThrownItems();
  void DrawScriptLayer(int Layer, int Slot);
  void Draw();
  void DrawFighters();
  void DrawOverlays();
  void DrawNameOverlays();
  void DrawInspectInfo();
  void DrawHpBars();
  void DrawCountdown();
  // The stage challenge's stage number near the top of a kind-14 fight.
  void DrawStageNumber();
  void DrawActingIndicator();
  void DrawThinkingMarks();
  // The command phase (52/1): the acting fighter, the countdown and the command choice.
  void BeginCommandPhase();
  void CountDownStatuses();
  void TickCountdown();
  void ClearActingFighter();
  void NextActingFighter();
  void BeginActingChoice();
  void ChooseSkill(uint16_t SkillId);
  void ChooseItem(uint16_t ItemId);
  // The auto-attack pills choose plain attacks for the fighters still waiting for a command.
  void RunAutoAttack();
  // 53/14, 53/15 and 32/1 while fighting.
  void SetFightSkills(std::string_view Payload);
  void FlashStatus(std::string_view Payload);
  void ShowFighterEmote(std::string_view Payload);
  TFightHum* ActingFighter();
  uint8_t NthLivingOfSide(uint8_t Side, int N) const;
  // The fight's tune again, when music is switched back on.
  void PlayFightMusic();
  void StartFadeDark(uint8_t Start, uint8_t Target, uint8_t Step);
  void StartFadeLight(uint8_t Start, uint8_t Target, uint8_t Step);

  // Slots.
  TFightHum& Fighter(int Slot) { return *Fighters[static_cast<size_t>(Slot)]; }
  const TFightHum& Fighter(int Slot) const { return *Fighters[static_cast<size_t>(Slot)]; }
  uint8_t FindFreeSlot() const;
  uint8_t FindFighter(int32_t Id, uint8_t Kind) const;
  uint8_t AllocFighterSlot(int32_t Id, uint8_t Kind);
  // Both return the slot taken, kNoSlot when the fighter found none.
  uint8_t PlaceFromFigure(const THuman& Figure, uint8_t Column, uint8_t Row, int32_t Owner, bool RunIn,
                          const TFighterStats& Stats, uint8_t& State);
  uint8_t PlaceFromNpcTable(uint16_t NpcId, uint8_t Column, uint8_t Row, uint8_t Kind, int32_t Owner,
                            bool RunIn, const TFighterStats& Stats, uint8_t& State);
  uint8_t PlaceWorldPlayer(int32_t Id, uint8_t Column, uint8_t Row, int32_t Owner, bool RunIn,
                           const TFighterStats& Stats, uint8_t& State);
  void MarkPlace(const TFightHum& Fighter, uint8_t Column, uint8_t Row);
  void RemoveFighter(int Slot);
  // The fighter leaves the field at once; slot 0 ends the local player's fight.
  void LeaveFight(int Slot);
  void ResetAllActions();
  // Ends the slot's action process; an exit that ends takes its fighter off the field.
  void ResetAction(int Slot);

  // Geometry over the places.
  int FighterAt(int Column, int Row) const;
  int FighterNear(int32_t X, int32_t Y) const;
  int FindPlayerFighter(int32_t Id) const;
  int FindGeneralFighter(int32_t Id, int32_t OwnerId) const;
  uint8_t OwnSide() const;
  int CountLivingOfSide(uint8_t Side) const;
  int HighestLevelOfSide(uint8_t Side) const;
  const TPlace& Place(int Column, int Row) const {
    return Places[static_cast<size_t>(Column)][static_cast<size_t>(Row)];
  }
  // The order of drawing: true when A goes before B.
  static bool DrawsBefore(const TFightHum& A, const TFightHum& B);
  // Fighters that stand for no one but the field's scenery, drawn first at one point.
  static bool IsSceneryFighter(int32_t Id) { return Id == 35683 || Id == 35831; }
  static bool IsUninspectable(int32_t Id) { return Id == 45004 || Id == 45005 || Id == 45007 || Id == 45008; }

  static constexpr uint8_t kJpegField = 111;

  int32_t OriginX = 0, OriginY = 0;
  uint8_t PictureBackground = 1;
  int32_t BackPicture = -1;
  TRect BackRect{};
  uint8_t FieldId = 0;
  std::unique_ptr<TLight> FieldLight;
  std::array<std::array<TPlace, kRows>, kColumns> Places{};
  int32_t GridBaseX = 340, GridBaseY = 180;
  std::array<std::unique_ptr<TFightHum>, kSlots> Fighters;
  std::array<std::unique_ptr<TAttack>, kSlots> Attacks;
  std::vector<TFightHum*> DrawList;
  std::vector<std::unique_ptr<TLight>> ThrownItems;  // loot in flight
  uint8_t PlacedCount = 0;

  uint8_t EntryStyle = 0;
  std::array<std::array<int32_t, kTilesY>, kTilesX> EntryTileStart{};
  std::array<std::array<uint8_t, kTilesY>, kTilesX> EntryTileDone{};
  std::array<std::array<int32_t, kTilesY>, kTilesX> EntryDelays{};

  uint8_t ShakingOn = 0;
  int32_t ShakeX = 0, ShakeY = 0;
  uint8_t FadeDark = 0, FadeLight = 0, FadeLevel = 0, FadeTarget = 0, FadeStep = 0, FadeDown = 0;

  int8_t ActingIndex = -1;
  // A question window speaks through a fighter: the acting fighter's commands are not shown.
  uint8_t HideActingCommands = 0;
  uint8_t Countdown = 255;
  uint32_t CountdownTime = 0;
  uint8_t MarkCountdown = 255;
  uint32_t MarkCountdownTime = 0;
  uint8_t ShowMarks = 0;
  uint8_t TurnSeconds = 20;
  int32_t IndicatorPicture = -1, IndicatorWidth = 0, IndicatorFrameHeight = 0;
  uint8_t IndicatorFrame = 0;
  uint32_t IndicatorTime = 0;
  int32_t MarkPicture = -1, MarkWidth = 0, MarkFrameHeight = 0;
  uint8_t MarkFrame = 0;
  uint32_t MarkTime = 0;
  uint8_t TargetIndex = 0;
  uint8_t AutoAttack = 0;
  uint8_t FightKind = 0, FightRule = 0;
  uint8_t EventFightIndex = 0;
  uint8_t SpecialFightNo = 0;  // the fight-start message's fight number; 0 for an ordinary fight
  uint16_t StageNumber = 0;    // 98/40; 0 draws none
  uint8_t Watching = 0;  // the local player watches this fight
  bool Closing = false;  // the field is being freed: ending processes leave the fighters alone

 private:
  void ChooseMusic(uint8_t EventFightNo);
  // The cursor of a chosen command: plain attack, capture, or a target to choose.
  void CursorForCommand(uint16_t Skill);
  bool CanBeActing(const TFightHum& F) const;
  // Fills the acting fighter's skill slots for a skill it chose; false refuses it.
  bool FindSkillSlots(TFightHum& F, uint16_t SkillId);
  void LoadBackground();
  void DrawEntryPiece(int32_t SrcX, int32_t SrcY, int32_t W, int32_t H, int32_t X, int32_t Y);
  void GiveFallSpeeds();
  void RunFade(bool Dark);
  void StartFade(bool Dark, uint8_t Start, uint8_t Target, uint8_t Step);
  uint8_t PlaceCopy(const THuman& Source, int32_t Id, uint8_t Kind, uint8_t Column, uint8_t Row,
                    int32_t Owner, bool RunIn, const TFighterStats& Stats, uint8_t& State);
};

inline std::unique_ptr<TFightField> FightField;
