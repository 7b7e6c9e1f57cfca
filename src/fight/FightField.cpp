/*
 * Sets up and runs the stage of one fight, from music, background and grid of places to the slots
 * that hold the fighters. A slot index ties together a figure in Fighters and its action process
 * in Attacks, while DrawList points at the same figures in drawing order. The Place functions
 * build a look and end in PlaceCopy, which reserves a slot through AllocFighterSlot and starts the
 * entry. Update moves the figures first, takes out those that fled, then ticks the processes.
 * RemoveFighter swaps in an empty figure, so a slot is never null and its Present flag tells
 * whether it is taken.
 */
#include "fight/FightField.h"

#include <algorithm>
#include <cstdio>

#include "army/CL_CityWarScore.h"
#include "characters/FollowNpc.h"
#include "characters/HumManage.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "fight/FightChance.h"
#include "fight/FightManage.h"
#include "fight/FightPlayback.h"
#include "fight/FightSeams.h"
#include "fight/FighterOps.h"
#include "hud/Se_MainStatus.h"
#include "map/Map.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "widgets/CL_TalkMsgForm.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_PopUpMenu.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace fs = fight_seams;
namespace fc = fight_chance;

namespace {

constexpr uint16_t kInspectSkill = 11002;
constexpr uint16_t kQuietMap = 10991;

std::string FieldName(const char* Prefix, int Number) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%d", Prefix, Number);
  return name;
}

// Pictures of these two fields are loaded again when the map's ambient colour has changed since
// the last load; see LoadBackground.
bool Tinted(uint8_t FieldId) {
  return FieldId == 109 || FieldId == 129;
}

}  // namespace

TFightField::TFightField(uint8_t NewFieldId, uint8_t EventFightNo) {
  // 1. Placement and the controller's inspect state.
  PictureBackground = 1;
  // Centres a 1024 x 768 area on the screen: 1280 x 1024 gives (128, 128), while 800 x 600 gives
  // the negative origin (-112, -84).
  OriginX = ScreenWidth / 2 - 512;
  OriginY = ScreenHeight / 2 - 384;
  FieldId = NewFieldId;
  SpecialFightNo = EventFightNo;
  const uint32_t now = fc::Ticks();
  CountdownTime = MarkCountdownTime = now;
  if (FightManage) {
    FightManage->InspectMode = 0;
    FightManage->CanInspect = Player && Player->FindSkillSlot(kInspectSkill) != 0 ? 1 : 0;
  }
  if (MouseInfo) MouseInfo->SetGameCursor(6);
  // 2, 3. Music and the entry transition.
  ChooseMusic(EventFightNo);
  // The callback captures nothing and looks the field up through the global when it runs, so a
  // transition that ends after the field is gone does nothing.
  fs::Call(fs::Shell.StartTransition, 1, [] {
    if (FightField) FightField->EntryDone();
  });
  // Doubling leaves the even styles 0, 2, 4 and 6. DrawEntry itself turns 6 into 7 once the entry
  // is over, which gives the exit a different movement.
  EntryStyle = static_cast<uint8_t>(fc::Random(4) * 2);
  // 4, 5, 6. Background and places.
  if (FieldId == kJpegField) PictureBackground = 0;
  LoadBackground();
  Layout();
  // 7. The fighters and their action processes.
  for (int slot = 0; slot < kSlots; ++slot) {
    // The figure is built with its own index, so PickIndex leads back from a DrawList entry to its
    // slot and process even after the list has been sorted.
    Fighters[static_cast<size_t>(slot)] = std::make_unique<TFightHum>(slot);
    DrawList.push_back(Fighters[static_cast<size_t>(slot)].get());
    Attacks[static_cast<size_t>(slot)] = std::make_unique<TAttack>(*this, slot);
  }
  // 8. Nothing of an earlier fight's statuses counts in this one.
  if (Player) {
    // Both the player and the active general carry their own effect list, so both are cleared.
    Player->FightEffects.fill(0);
    if (TFollowNpc* g = Player->ActiveGeneral()) g->FightEffects.fill(0);
  }
  // 9. The acting indicator and the thinking marks.
  if (Se_CachePicDB) {
    IndicatorPicture = Se_CachePicDB->FindPicture("icon_indicator");
    IndicatorWidth = Se_CachePicDB->PictureWidth(IndicatorPicture);
    // The frames are stacked vertically in one picture, 11 here and 4 for the thinking mark: a
    // sheet 440 high gives frames of 40.
    IndicatorFrameHeight = Se_CachePicDB->PictureHeight(IndicatorPicture) / 11;
    MarkPicture = Se_CachePicDB->FindPicture("E124");
    MarkWidth = Se_CachePicDB->PictureWidth(MarkPicture);
    MarkFrameHeight = Se_CachePicDB->PictureHeight(MarkPicture) / 4;
  }
  IndicatorTime = MarkTime = now;
  // 10 .. 13.
  if (FightManage) FightManage->SnapshotRewards();
  if (MouseInfo) MouseInfo->FightCursor = true;
  // The NPC talk and a pending question give way to the fight.
  if (DialogBox && DialogBox->Visible) DialogBox->Hide();
  if (TeamQuestionBox && TeamQuestionBox->Visible) TeamQuestionBox->Hide();
  const bool charges = Player && Player->AutoPillCount > 0;
  // Needs both a remaining charge and the manager's consent for this place. Teardown looks at this
  // flag again to decide whether a charge is used up.
  AutoAttack = charges && FightManage && FightManage->CanUseAutoAttackHere() ? 1 : 0;
  if (FightManage) {
    FightManage->SetHoverFighter(-1);
    FightManage->SetClickedFighter(-1);
  }
  // 14, 15. The player stops where he stands and takes a fight pose; the panel's menu closes.
  if (MainStatus && MainStatus->Menu) MainStatus->Menu->Hide();
  if (Player) {
    // The target is set to the current position before SendMove, so that no old walking target
    // remains. A player whose PartyRole is 2 or more keeps the target and sends nothing.
    if (Player->PartyRole < 2) {
      Player->TargetX = Player->MapX;
      Player->TargetY = Player->MapY;
      Player->SendMove(2);
    }
    if (THuman::SpriteRowAction(Player->SpriteRow) == 0) Player->SetAction(8);
  }
}

TFightField::~TFightField() {
  // Must be set before the processes are discarded: it tells an ending process to leave its
  // fighter alone while the field is being freed.
  Closing = true;
  for (auto& a : Attacks)
    if (a) a->Discard();
}

namespace {

// Event fights number these from 1, so music 1 to 3 maps to index 0 to 2.
const char* const kFightTunes[] = {"Sound\\WC0007.ogg", "Sound\\WC0008.ogg", "Sound\\WC0010.ogg"};

// The tune without a chosen one: quiet on the arena map and in a city's main scene.
const char* PlainFightTune() {
  namespace cs = character_seams;
  const uint16_t mapNo = Player ? Player->MapNo : 0;
  const bool city = cs::Ask(cs::CityHooks.CityOfScene, uint8_t{0}, mapNo, uint8_t{3}) != 0;
  const bool quiet = (Player && Player->MapNo == kQuietMap) || city;
  return quiet ? kFightTunes[2] : kFightTunes[0];
}

}  // namespace

// An event fight may name its own tune; a music number outside 1 to 3, or an ordinary fight, falls
// back to the plain choice. The accepted number is kept in FightManage->FightMusic, which outlives
// this call and is where PlayFightMusic finds it.
void TFightField::ChooseMusic(uint8_t EventFightNo) {
  const char* file = nullptr;
  EventFightIndex = 0;
  if (EventFightNo != 0 && FightManage) {
    EventFightIndex = FightManage->FindEventFight(EventFightNo);
    const uint8_t music = FightManage->EventFightMusic(EventFightIndex);
    if (music >= 1 && music <= 3) {
      file = kFightTunes[music - 1];
      FightManage->FightMusic = music;
    }
  }
  if (!file) file = PlainFightTune();
  fs::Call(fs::Shell.PlayBattleMusic, std::string(file));
}

void TFightField::PlayFightMusic() {
  const uint8_t music = FightManage ? FightManage->FightMusic : 0;
  // With no usable stored number the plain tune is worked out again from the player's current map,
  // by the same rule as at the start.
  const char* file = music >= 1 && music <= 3 ? kFightTunes[music - 1] : PlainFightTune();
  fs::Call(fs::Shell.PlayBattleMusic, std::string(file));
}

void TFightField::LoadBackground() {
  // Without the picture cache BackPicture stays -1, and DrawBackground then draws nothing.
  if (!Se_CachePicDB) return;
  TSe_CachePicDB& pics = *Se_CachePicDB;
  const std::string name = FieldName("FField", FieldId);
  // This branch returns early, so the JPG field gets neither a tint nor a FieldLight. BackPicture
  // is an index among the JPGs here and among the ordinary pictures below; PictureBackground tells
  // DrawBackground which of the two it is.
  if (FieldId == kJpegField) {
    BackPicture = pics.FindJpg(name);
    // The first lookup spares a second load when the picture is still cached from an earlier
    // fight.
    if (BackPicture < 0) {
      pics.LoadJpgFile("pic\\", name);
      BackPicture = pics.FindJpg(name);
    }
    if (BackPicture >= 0) BackRect = {0, 0, pics.JpgWidth(BackPicture), pics.JpgHeight(BackPicture)};
    return;
  }
  BackPicture = pics.FindPicture(name);
  if (BackPicture < 0) BackPicture = pics.FindPicture("FField101");
  FieldLight = std::make_unique<TLight>();
  FieldLight->Start(FieldName("FFieldL", FieldId), 250, 1, 7, 7, 1, ScreenWidth / 2 - 1,
                    ScreenHeight / 2 + 263, 255, true, 0, 0, 0, 0.36, 1, 1.0);
  const std::array<uint8_t, 3> tint = Map ? Map->AmbientColour : std::array<uint8_t, 3>{};
  // A cached picture keeps the colour it was loaded with. When that differs from the map's present
  // one, the picture is released and the index set to -1, which leads into the load below; an
  // equal colour keeps the cached picture.
  if (Tinted(FieldId) && FightManage && BackPicture >= 0 && FightManage->FieldTintCache != tint) {
    pics.ReleasePicture(BackPicture);
    BackPicture = -1;
  }
  if (BackPicture < 0) {
    pics.LoadFromArchive(name, 0, MakeARGB(0, tint[0], tint[1], tint[2]));
    BackPicture = pics.FindPicture(name);
    if (Tinted(FieldId) && FightManage) FightManage->FieldTintCache = tint;
  }
  if (BackPicture >= 0) BackRect = {0, 0, pics.PictureWidth(BackPicture), pics.PictureHeight(BackPicture)};
}

// Columns 0 and 1 belong to side 2, columns 2 and 3 to side 1. A column beyond these has no side
// and gives 0.
uint8_t TFightField::SideOfColumn(uint8_t Column) {
  if (Column <= 1) return 2;
  if (Column <= 3) return 1;
  return 0;
}

// One column to the right moves 67 right and 35 down, one row moves 67 left and 33 down, and
// columns 2 and 3 are pushed away by the gap. On a wide screen place (0, 0) is (452, 264) and
// place (3, 4) is (452 + 201 - 268 + 200, 264 + 105 + 132 + 104) = (585, 605). Draw repeats this
// through Layout, so it may touch X and Y but not the occupants.
void TFightField::ComputeGridLayout() {
  // The steps of a 75-px slanted grid and the 225-px gap between the sides, rounded once.
  constexpr int32_t kColX = 67, kColY = 35, kRowX = -67, kRowY = 33, kGapX = 200, kGapY = 104;
  // A width of exactly 800 still counts as narrow and takes the smaller base.
  const bool narrow = ScreenWidth <= 800;
  GridBaseX = narrow ? 340 : 452;
  GridBaseY = narrow ? 180 : 264;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      TPlace& p = Places[static_cast<size_t>(c)][static_cast<size_t>(r)];
      p.X = GridBaseX + c * kColX + r * kRowX + (c >= 2 ? kGapX : 0);
      p.Y = GridBaseY + c * kColY + r * kRowY + (c >= 2 ? kGapY : 0);
    }
  }
}

void TFightField::SetFixedLayout() {
  // Indexed by column, then row, then X and Y; the points follow this field's picture rather than
  // a regular grid.
  static constexpr int32_t kFixed[kColumns][kRows][2] = {
      {{530, 78}, {410, 117}, {357, 142}, {304, 170}, {134, 270}},
      {{614, 229}, {508, 298}, {393, 357}, {232, 419}, {144, 461}},
      {{662, 372}, {627, 397}, {582, 423}, {542, 451}, {502, 480}},
      {{749, 429}, {714, 451}, {676, 480}, {633, 508}, {590, 539}},
  };
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      TPlace& p = Places[static_cast<size_t>(c)][static_cast<size_t>(r)];
      p.X = kFixed[c][r][0];
      p.Y = kFixed[c][r][1];
    }
  }
}

// The search starts at 1 because slot 0 is kept for the local player. That is what lets 0 mean
// that no slot is free.
uint8_t TFightField::FindFreeSlot() const {
  for (int s = 1; s < kSlots; ++s) {
    if (!Fighter(s).Present) return static_cast<uint8_t>(s);
  }
  return 0;
}

// Id and Kind must both match, since one number can occur under different kinds. Slot 0 is not
// searched, so 0 means not found, also when the local player is in no fight.
uint8_t TFightField::FindFighter(int32_t Id, uint8_t Kind) const {
  if (!Player || Player->InFight == 0) return 0;
  for (int s = 1; s < kSlots; ++s) {
    const TFightHum& f = Fighter(s);
    if (f.Present && f.Id == Id && f.Kind == Kind) return static_cast<uint8_t>(s);
  }
  return 0;
}

uint8_t TFightField::AllocFighterSlot(int32_t Id, uint8_t Kind) {
  // At 20 placed fighters room is made first: those with MoveType 7 leave at once, and those
  // already leaving have their process ended, which takes them off the field. The pass does not
  // stop at the first one. If it frees nobody, the caller gets kNoSlot.
  if (PlacedCount >= 20) {
    bool freed = false;
    for (int s = 0; s < kSlots; ++s) {
      TFightHum& f = Fighter(s);
      if (!f.Present) continue;
      if (f.MoveType == 7) {
        LeaveFight(s);
        freed = true;
      } else if (f.Leaving) {
        ResetAction(s);
        freed = true;
      }
    }
    if (!freed) return kNoSlot;
  }
  // The local player takes slot 0 if it is empty. In that case slot keeps its initial 0 as a valid
  // result, unlike the 0 from FindFreeSlot, which means failure.
  const bool own = Player && Id == Player->Id && (Kind == kKindLocalPlayer || Kind == kKindPlayer);
  uint8_t slot = 0;
  if (!own || Fighter(0).Present) {
    slot = FindFreeSlot();
    if (slot == 0) return kNoSlot;
  }
  // Counts the slot as taken before its figure is filled in. The caller has to place a fighter
  // there next, because FindFreeSlot goes by Present and not by this count.
  ++PlacedCount;
  return slot;
}

uint8_t TFightField::PlaceCopy(const THuman& Source, int32_t Id, uint8_t Kind, uint8_t Column, uint8_t Row,
                               int32_t Owner, bool RunIn, const TFighterStats& Stats, uint8_t& State) {
  // Checked before a slot is reserved, so a bad place leaves PlacedCount unchanged.
  if (Column >= kColumns || Row >= kRows) return kNoSlot;
  const uint8_t slot = AllocFighterSlot(Id, Kind);
  if (slot == kNoSlot) return kNoSlot;
  TFightHum& f = Fighter(slot);
  f.PlaceAt(Source, Column, Row, Owner, Stats, State);
  // The entry run goes first: a fighter that runs in does not get action 26 here even with 0 HP.
  // One that appears in place with 0 HP does.
  if (RunIn)
    Attacks[slot]->Start(TAttack::kEntryRun);
  else if (f.HP == 0)
    f.SetAction(26);
  return slot;
}

uint8_t TFightField::PlaceFromFigure(const THuman& Figure, uint8_t Column, uint8_t Row, int32_t Owner,
                                     bool RunIn, const TFighterStats& Stats, uint8_t& State) {
  return PlaceCopy(Figure, Figure.Id, Figure.Kind, Column, Row, Owner, RunIn, Stats, State);
}

uint8_t TFightField::PlaceFromNpcTable(uint16_t NpcId, uint8_t Column, uint8_t Row, uint8_t Kind,
                                       int32_t Owner, bool RunIn, const TFighterStats& Stats,
                                       uint8_t& State) {
  THuman temp(-1);
  temp.SetId(NpcId);  // a number the table lacks still names its fighter
  temp.LoadNpcLook(NpcId);
  temp.Kind = Kind;
  // The table gives only the general look. If the owner and this general can be found, the name,
  // equipment and aura of the owner's own general replace it; otherwise the table's look stays.
  if (Kind == kKindGeneral) {
    const TBasePlayer* owner = nullptr;
    if (Player && Owner == Player->Id) {
      owner = Player.get();
    } else if (HumManage) {
      // Slots from 1 to kPlayers are valid indexes; a result outside that range leaves owner null.
      const int32_t s = HumManage->FindHumanSlot(Owner);
      if (s >= 1 && s <= THumManage::kPlayers) owner = HumManage->Players[static_cast<size_t>(s)].get();
    }
    // 0 means that the owner has no general of this number.
    const int32_t g = owner ? owner->FindGeneralById(NpcId) : 0;
    if (const THuman* general = g ? owner->General(g) : nullptr) {
      temp.Name = general->Name.substr(0, 17);
      // Entries 1 to 13 are copied; entry 0 keeps what the table look gave it.
      for (size_t i = 1; i <= 13; ++i) temp.Equip[i] = general->Equip[i];
      temp.ShowWeaponBody = general->ShowWeaponBody;
      temp.SetAura(general->AuraIndex);
      if (owner == Player.get()) temp.UpgradeStar = general->UpgradeStar;
    }
  }
  return PlaceCopy(temp, temp.Id, Kind, Column, Row, Owner, RunIn, Stats, State);
}

uint8_t TFightField::PlaceWorldPlayer(int32_t Id, uint8_t Column, uint8_t Row, int32_t Owner, bool RunIn,
                                      const TFighterStats& Stats, uint8_t& State) {
  // Asked before the copy, so that an unknown Id does not put a blank figure on the field.
  if (!WHumManage || !WHumManage->WorldPlayerById(Id)) return kNoSlot;
  TPlayers temp(-1);
  WHumManage->CopyWorldLook(Id, temp);
  temp.Kind = kKindPlayer;
  return PlaceCopy(temp, Id, kKindPlayer, Column, Row, Owner, RunIn, Stats, State);
}

void TFightField::MarkPlace(const TFightHum& F, uint8_t Column, uint8_t Row) {
  if (Column >= kColumns || Row >= kRows) return;
  TPlace& p = Places[Column][Row];
  // A place records a single occupant, the latest one. Shared notes that somebody stood there
  // already, and RemoveFighter then searches the slots for the one who stays.
  if (p.OccupantId != 0) p.Shared = 1;
  p.OccupantId = F.Id;
  p.OccupantSlot = static_cast<uint8_t>(F.PickIndex);
}

void TFightField::RemoveFighter(int Slot) {
  if (Slot < 0 || Slot >= kSlots) return;
  // The fighter's action ends first; an exit would remove the fighter a second time.
  TAttack& process = *Attacks[static_cast<size_t>(Slot)];
  if (process.Kind == TAttack::kExit)
    process.Discard();
  else
    process.Reset();
  TFightHum& f = Fighter(Slot);
  if (f.Column < kColumns && f.Row < kRows) {
    TPlace& p = Places[f.Column][f.Row];
    // A shared place keeps the other fighter as its occupant, whichever of the two goes first.
    if (p.OccupantSlot == Slot) {
      // The remaining fighter is found by comparing places slot by slot. If nobody is found,
      // OccupantSlot still names the leaving fighter and the place is set free.
      if (p.Shared) {
        for (int s = 0; s < kSlots; ++s) {
          const TFightHum& o = Fighter(s);
          if (s != Slot && o.Present && o.Column == f.Column && o.Row == f.Row) {
            p.OccupantId = o.Id;
            p.OccupantSlot = static_cast<uint8_t>(s);
            break;
          }
        }
        if (p.OccupantSlot == Slot) p.OccupantId = 0;
      } else {
        p.OccupantId = 0;
      }
    }
    // After one of the two has gone the place is no longer shared, whichever of them was the
    // recorded occupant.
    p.Shared = 0;
  }
  const auto it = std::find(DrawList.begin(), DrawList.end(), &f);
  if (it == DrawList.end()) return;
  // Has to run while the old figure still exists, as it is destroyed a few lines below.
  f.LaunchThrows();
  // The DrawList entry is switched to the new figure before the old one is freed, so the list
  // holds no dangling pointer. After the move the reference f is dead, and so is any other
  // reference to the old figure.
  auto fresh = std::make_unique<TFightHum>(Slot);
  *it = fresh.get();
  Fighters[static_cast<size_t>(Slot)] = std::move(fresh);
  // The guard keeps the unsigned count from wrapping from 0 to 255.
  if (PlacedCount > 0) --PlacedCount;
  // Done last, when the slot is already empty, so the turn is passed on with this fighter gone.
  if (ActingIndex == Slot) NextActingFighter();
}

void TFightField::LeaveFight(int Slot) {
  if (Slot < 0 || Slot >= kSlots) return;
  RemoveFighter(Slot);
  if (Slot == 0 && FightManage) FightManage->EndOwnFight();
}

void TFightField::CountDownStatuses() {
  for (int s = 0; s < kSlots; ++s) {
    for (TBaseStatus* h : Fighter(s).Holders()) h->CountDown();
  }
}

void TFightField::ResetAllActions() {
  for (int s = 0; s < kSlots; ++s) ResetAction(s);
}

void TFightField::ResetAction(int Slot) {
  Attacks[static_cast<size_t>(Slot)]->Reset();
}

void TFightField::EntryDone() {
  DrawBackground(OriginX, OriginY);
  fs::Call(fs::Shell.SetReceivePause, uint8_t{0});
  // A watcher gives no commands, so for him the panel slides and the fight layout is not set.
  // Teardown skips the matching reset for the same reason.
  const bool watching = Player && Player->InFight == 4;
  if (watching) {
    fs::Call(fs::Hud.SlideFightPanel, uint8_t{1});
  } else {
    fs::Call(fs::Hud.SetFightLayout, uint8_t{1});
    fs::Call(fs::Hud.HideFightPanel, uint8_t{1});
  }
}

void TFightField::Update() {
  TickCountdown();
  const uint32_t now = fc::Ticks();
  // A new mark frame after at least 250 ms, in a cycle of 4. The clock restarts from now, so a
  // long pause advances the mark by one frame and not by several.
  if (now - MarkTime >= 250) {
    MarkTime = now;
    MarkFrame = static_cast<uint8_t>((MarkFrame + 1) % 4);
  }
  for (int s = 0; s < kSlots; ++s) {
    if (Fighter(s).Present) Fighter(s).Update();
    // Checked right after the figure's own step, so one that fled in this frame is gone before the
    // processes tick. LeaveFight replaces the figure, which is why Fighter(s) is fetched anew and
    // the second loop asks for Present again.
    if (Fighter(s).Fled) LeaveFight(s);
  }
  for (int s = 0; s < kSlots; ++s)
    if (Fighter(s).Present) Attacks[static_cast<size_t>(s)]->Tick();
  StepThrownItems();
  fs::Call(fs::AutoPlay.AutoAct);
}

void TFightField::StepThrownItems() {
  for (auto& l : ThrownItems) l->Update();
  // An item whose light has Number 0 after its update is finished; erasing it also frees the
  // light.
  std::erase_if(ThrownItems, [](const std::unique_ptr<TLight>& l) { return l->Number == 0; });
}

void TFightField::Teardown() {
  fs::Call(fs::Hud.HideTestMenus);
  if (FightManage) FightManage->ShowRewards();
  fs::Call(fs::Map.PlaySceneMusic);
  if (!Watching) {
    fs::Call(fs::Hud.SetFightLayout, uint8_t{0});
    fs::Call(fs::Hud.HideFightPanel, uint8_t{0});
    fs::Call(fs::Hud.HideSkillWindows);
  }
  // Undoes the cursor and flag that the constructor set.
  if (MouseInfo) {
    MouseInfo->FightCursor = false;
    MouseInfo->SetGameCursor(0);
  }
  // One use per fight, at its end, and only if auto attack is still on by then.
  if (!Watching && AutoAttack && Player) Player->UseAutoPill();
  fs::Call(fs::Hud.ShowInFightStrip, -1);
  fighter_ops::ClearFightEffects();
  fs::Call(fs::AutoPlay.AfterFight);
  // Hidden through the fight; it shows itself only in a city's main scene.
  if (CL_CityWarScore) CL_CityWarScore->Show();
}
