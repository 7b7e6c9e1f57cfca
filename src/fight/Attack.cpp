/*
 * Plays a fighter's current fight action, such as a strike, a run on or off the field, a cast or a
 * skill script, together with its lights. Starting an action ends the previous one and builds a
 * process object, a small state machine that Tick advances one step at a time. The ending work
 * sits in the process destructors: they put fighters back in place, apply pending effects, stop
 * lights or take the fighter out. Field.Closing switches that work off while things are torn down.
 * Processes share the field's fighters and the holder's lights, which the DrawLayer calls paint.
 */
#include "fight/Attack.h"

#include <algorithm>

#include "characters/Light.h"
#include "characters/Player.h"
#include "fight/FightChance.h"
#include "fight/FightField.h"
#include "fight/FightGeometry.h"
#include "fight/FightPlayback.h"
#include "fight/FightSeams.h"
#include "fight/SkillPlayer.h"
#include "tables/FSkillMaker.h"

namespace fc = fight_chance;
namespace fg = fight_geometry;
namespace fs = fight_seams;

namespace {

// Now() counts in days, as ElapsedMs needs: a difference of 0.00001 day is 864 ms.
constexpr double kMsPerDay = 86400000.0;
constexpr double kWalkSpeed = 0.12;
constexpr uint8_t kJumpAction = 32, kStrikeAction = 34, kLieAction = 26, kCastAction = 42;
constexpr uint8_t kStandAction = 16, kStruckAction = 30;

// True from the given number of milliseconds on, the exact value included.
bool ElapsedMs(double Since, uint32_t Ms) {
  return (character_seams::Now() - Since) * kMsPerDay >= Ms;
}

// Exact equality on both axes. It also holds for a fighter that has no move under way, so the
// states below start a move before they wait for this.
bool Arrived(const TFightHum& F) {
  return F.ScreenX == F.TargetX && F.ScreenY == F.TargetY;
}

// The -1 that stands for no target fails here, so slots from outside are tested with this before
// Fighter is called.
bool ValidSlot(int Slot) {
  return Slot >= 0 && Slot < TFightField::kSlots;
}

// The common ending of an action: applies pending effects if Hits is above 0, puts the fighter on
// its own grid place and gives back its dead, status or normal look.
void RestorePoseOn(TFightField& Field, int Slot, uint8_t Hits) {
  if (!ValidSlot(Slot)) return;
  TFightHum& f = Field.Fighter(Slot);
  // Done before HP is read below, so that damage still pending can decide between the dead and the
  // living look.
  if (Hits > 0) fight_playback::FlushEffects(f, Hits);
  f.HoldFrame = THuman::kNoFrame;
  int32_t x = f.ScreenX, y = f.ScreenY;
  // A fighter whose column or row lies outside the grid has no place to return to and stays where
  // it is drawn.
  if (f.Column < TFightField::kColumns && f.Row < TFightField::kRows) {
    x = Field.Place(f.Column, f.Row).X;
    y = Field.Place(f.Column, f.Row).Y;
  }
  // Screen, map and target position are made equal, which cancels any remaining move and makes
  // Arrived true.
  f.ScreenX = f.MapX = f.TargetX = x;
  f.ScreenY = f.MapY = f.TargetY = y;
  f.Jumping = 0;
  f.Shown = 1;
  // The dead take move type 8 and return early, so the saved standing look below cannot raise
  // them. Their speed is kept in the status look.
  if (f.HP <= 0) {
    f.SavedLook[1].Speed = f.Speed;
    f.SetMoveType(8);
    return;
  }
  // Look 0 is the normal one and look 1 the one under a status. Without a running status, look 1
  // is refreshed from look 0, so no stale status look remains.
  const bool underStatus = f.Status1 && f.Status1->SkillId != 0;
  if (!underStatus) f.SavedLook[1] = f.SavedLook[0];
  const TFightHum::TSavedLook& look = f.SavedLook[underStatus ? 1 : 0];
  // The move type first: a fighter still lying as dead or fleeing keeps its action.
  if (f.MoveType != look.MoveType) f.SetMoveType(look.MoveType);
  f.SetMoveSpeed(look.Speed);
  f.SetAction(look.Action);
  f.SpriteRow = look.SpriteRow;
}

using TProcess = TAttack::TProcess;

// Plain attack: jump in front of the target, strike once, jump back.
class THandFight : public TProcess {
 public:
  // Without a valid target the process is done from the start, and neither Step nor the destructor
  // touches a target.
  THandFight(TAttack& Owner, int32_t TargetSlot) : A(Owner), Target(TargetSlot) {
    if (!ValidSlot(Target)) {
      Done = true;
      return;
    }
    uint8_t& count = A.Field.Fighter(Target).Attackers;
    // Stops at 255 instead of wrapping to 0.
    if (count < 255) ++count;
    // True for the only attacker at this moment: the count goes 0 to 1 for the first and 1 to 2
    // for the second, which gets false and leaves out light 6.
    First = count < 2;
  }
  // Undoes the constructor's count and restores both fighters. The effects flushed here cover an
  // attack cut off before its hit frame.
  ~THandFight() override {
    if (A.Field.Closing) return;
    RestorePoseOn(A.Field, A.Slot, 1);
    if (!ValidSlot(Target)) return;
    RestorePoseOn(A.Field, Target, 1);
    uint8_t& count = A.Field.Fighter(Target).Attackers;
    if (count > 0) --count;
    for (int i = 6; i <= 9; ++i) A.ResetLight(i);
  }
  // States: 1 starts the jump, 2 waits for the landing and begins the strike, 3 hits once and
  // starts the way back, 4 waits for the return.
  void Step() override {
    if (Done) return;
    TFightHum& actor = A.Field.Fighter(A.Slot);
    TFightHum& target = A.Field.Fighter(Target);
    switch (State) {
      case 1: {
        const fg::TPoint p = fg::FreePointOnAxis(target, 1, 60, 0);
        actor.SetAction(kJumpAction);
        actor.SetMoveSpeed(0.72);
        actor.StartJump(p.X, p.Y, true);
        State = 2;
        break;
      }
      case 2:
        if (!Arrived(actor)) break;
        actor.SetAction(kStrikeAction);
        // The strike starts at frame 0 so that hit frame 1 is still ahead.
        actor.Frame = 0;
        actor.SpriteRow = actor.RowToward(target.ScreenX, target.ScreenY);
        State = 3;
        break;
      case 3:
        // A figure without frames never shows its hit frame: it strikes at once.
        if (!HitDone && (actor.Frame == kHitFrame || actor.FrameCount <= 1)) {
          Hit(actor, target);
        } else if (HitDone && actor.Frame == 0) {
          // Frame 0 after the hit means the strike has gone round once. A figure with one frame
          // gets here on the step after its hit, since HitDone keeps the two branches apart.
          actor.SetAction(kJumpAction);
          int32_t x = 0, y = 0;
          actor.PlacePoint(x, y);
          actor.StartJump(x, y, false);
          target.SetAction(kStandAction);
          A.ResetLight(6);
          State = 4;
        }
        break;
      case 4:
        if (Arrived(actor)) Done = true;
        break;
      default:
        break;
    }
  }
  bool Finished() const override { return Done; }

 private:
  static constexpr uint8_t kHitFrame = 1;

  // Plays the target's reaction, the lights and the effects of one strike. Step calls it once,
  // because it sets HitDone.
  void Hit(TFightHum& Actor, TFightHum& TargetFighter) {
    Actor.PlayHitReaction(TargetFighter.Column, TargetFighter.Row, 1);
    TFightHum::TEffectRecord record;
    const bool found = fight_playback::FindEffect(Actor, TargetFighter.Column, TargetFighter.Row, record);
    const int32_t tx = TargetFighter.ScreenX, ty = TargetFighter.ScreenY;
    // Light 6 needs an effect record for the target's place with a reaction other than 1, and an
    // attacker that was alone when it began.
    if (found && record.Reaction != 1 && First)
      A.StartLight(6, 10000, 40, 1, 4, 4, 2, tx + fc::Random(60), ty + fc::Random(60), 255, false, 0);
    const int32_t sx = tx + fc::Random(60) - 5, sy = ty + fc::Random(60) - 10;
    // Picks one of two versions of light 7 at random: frames 1 to 9 with a 25 ms delay, or 1 to 4
    // with 50 ms.
    if (fc::Random(2) == 0)
      A.StartLight(7, 10040, 25, 1, 9, 9, 2, sx, sy, 10, false, 12);
    else
      A.StartLight(7, 10040, 50, 1, 4, 9, 2, sx, sy, 10, false, 12);
    fight_playback::PlayEffectsOn(Actor, TargetFighter.Column, TargetFighter.Row, 1, kStruckAction);
    HitDone = true;
  }

  TAttack& A;
  int32_t Target;
  uint8_t State = 1;
  bool HitDone = false, First = false, Done = false;
};

// The run onto the field from behind the fighter's side.
class TEnterFight : public TProcess {
 public:
  explicit TEnterFight(TAttack& Owner) : A(Owner) {
    if (A.Field.Fighter(A.Slot).HP == 0) A.Field.Fighter(A.Slot).SetAction(kLieAction);
  }
  // Also serves an entry that is cut short: the fighter is set on its place wherever it was on the
  // way.
  ~TEnterFight() override {
    if (!A.Field.Closing) RestorePoseOn(A.Field, A.Slot, 1);
  }
  void Step() override {
    TFightHum& f = A.Field.Fighter(A.Slot);
    // The fighter is first set at the outer point, then sent to its place. StartSet has to come
    // first, as GoToPlace moves it on from there.
    if (State == 1) {
      int32_t x = 0, y = 0;
      f.PlaceAxisPoint(2, 80, x, y);
      f.StartSet(x, y, false);
      f.SetMoveSpeed(kWalkSpeed);
      GoToPlace(f);
      State = 2;
    } else if (State == 2 && Arrived(f)) {
      State = 3;
    }
  }
  bool Finished() const override { return State == 3; }

 private:
  // These id lists count only for figures that are not players; GoToPlace tests that first, since
  // a player may carry the same number.
  static bool SetsAtOnce(int32_t Id) { return Id == 29206 || Id == 37001 || (Id >= 37007 && Id <= 37009); }
  static bool RunsIn(int32_t Id) { return Id >= 37002 && Id <= 37006; }

  // Chooses how the fighter reaches its place, first match first: set at once, run, or jump. The
  // fight state comes before the figure's kind, and the jump is for everything left over.
  void GoToPlace(TFightHum& F) {
    int32_t x = 0, y = 0;
    F.PlacePoint(x, y);
    const uint8_t state = Player ? Player->InFight : 0;
    // In fight states 4 and 5 the others simply stand on their places, while slot 0 still gets the
    // moving entry.
    if ((state == 4 || state == 5) && A.Slot != 0) return F.StartSet(x, y, true);
    const bool npc = F.Kind != 0 && F.Kind != kKindPlayer && F.Kind != kKindLocalPlayer;
    if (F.NpcKind == 12 || (npc && RunsIn(F.Id))) return F.StartRun(x, y, true);
    if (F.NpcKind == 21 || (npc && SetsAtOnce(F.Id))) return F.StartSet(x, y, true);
    // A fighter that enters dead keeps lying while it is carried in.
    if (F.HP != 0) F.SetAction(kJumpAction);
    F.StartJump(x, y, true);
  }

  TAttack& A;
  uint8_t State = 1;
};

// The run off the field; its end takes the fighter out of the fight.
class TExitFight : public TProcess {
 public:
  // Marks the fighter as leaving before its first step. Slot 0 also asks the shell for receive
  // pause 3.
  explicit TExitFight(TAttack& Owner) : A(Owner) {
    A.Field.Fighter(A.Slot).Leaving = 1;
    if (A.Slot == 0) fs::Call(fs::Shell.SetReceivePause, uint8_t{3});
  }
  // Clears the statuses and skills, then leaves the fight. All seven status objects must exist, as
  // each is called without a null check.
  ~TExitFight() override {
    if (A.Field.Closing) return;
    TFightHum& f = A.Field.Fighter(A.Slot);
    for (TBaseStatus* s :
         {f.Status1.get(), f.Status2.get(), f.Status3.get(), static_cast<TBaseStatus*>(f.FaintStatus.get()),
          f.Status4.get(), f.Status5.get(), f.Status6.get()})
      s->Clear();
    f.FightSkills = {};
    // Last, because leaving can reset the holder that is destroying this process, and the fighter
    // is not to be touched afterwards.
    A.Field.LeaveFight(A.Slot);
  }
  void Step() override {
    TFightHum& f = A.Field.Fighter(A.Slot);
    if (State == 1) {
      int32_t x = 0, y = 0;
      f.PlaceAxisPoint(2, 60, x, y);
      f.SetAction(0);
      f.SetMoveSpeed(kWalkSpeed);
      f.StartRun(x, y, true);
      State = 2;
    } else if (State == 2 && Arrived(f)) {
      State = 3;
    }
  }
  bool Finished() const override { return State == 3; }

 private:
  TAttack& A;
  uint8_t State = 1;
};

// A failed escape: a few steps out, a stumble back, then the fighter stands again.
class TExitFail : public TProcess {
 public:
  explicit TExitFail(TAttack& Owner) : A(Owner) {}
  ~TExitFail() override {
    if (A.Field.Closing) return;
    RestorePoseOn(A.Field, A.Slot, 1);
    for (int i = 1; i < TAttack::kLights; ++i) A.ResetLight(i);
  }
  // Two legs on the same axis: a run to distance 30, then a move in the lying action to 60. The
  // destructor, not a state, brings the fighter back to its place.
  void Step() override {
    TFightHum& f = A.Field.Fighter(A.Slot);
    int32_t x = 0, y = 0;
    switch (State) {
      case 1:
        f.PlaceAxisPoint(2, 30, x, y);
        f.SetAction(0);
        f.SetMoveSpeed(kWalkSpeed);
        f.StartRun(x, y, true);
        State = 2;
        break;
      case 2:
        if (Arrived(f)) State = 3;
        break;
      case 3:
        f.PlaceAxisPoint(2, 60, x, y);
        f.SetAction(kLieAction);
        f.SetMoveSpeed(kWalkSpeed);
        f.StartRun(x, y, true);
        Since = character_seams::Now();
        State = 4;
        break;
      case 4:
        // Needs both the arrival and 800 ms since the second leg began, so a quick arrival does
        // not cut the lying pose short.
        if (Arrived(f) && ElapsedMs(Since, 800)) State = 5;
        break;
      default:
        break;
    }
  }
  bool Finished() const override { return State == 5; }

 private:
  TAttack& A;
  uint8_t State = 1;
  double Since = 0;
};

// Inspect and item use: the actor casts, then two lights play on the target until one has stopped.
class TCastOn : public TProcess {
 public:
  TCastOn(TAttack& Owner, int32_t TargetSlot, bool Inspect)
      : A(Owner), Target(TargetSlot), Inspect(Inspect) {}
  ~TCastOn() override {
    if (A.Field.Closing) return;
    RestorePoseOn(A.Field, A.Slot, 1);
    // An action on oneself has the same slot twice; the test keeps the fighter from being restored
    // a second time.
    if (ValidSlot(Target) && Target != A.Slot) RestorePoseOn(A.Field, Target, 1);
    for (int i = 1; i < TAttack::kLights; ++i) A.ResetLight(i);
  }
  void Step() override {
    TFightHum& actor = A.Field.Fighter(A.Slot);
    switch (State) {
      case 1:
        if (Inspect) {
          const fg::TPoint p = fg::FreePointNear(actor, 0, 0);
          actor.StartSet(p.X, p.Y, false);
          actor.SetAction(kCastAction);
          // Light 1 goes to layer 1 and the lights on the target to layer 3, so DrawLayer can draw
          // them at different times.
          A.StartLightAt(1, 1, 10079, 50, 1, 22, 22, 2, actor.ScreenX + 5, actor.ScreenY, 30, false, 113);
        } else {
          actor.SetAction(kCastAction);
          A.StartLightAt(1, 1, 10082, 50, 1, 20, 20, 1, actor.ScreenX + 6, actor.ScreenY, 30, false, 70);
        }
        Since = character_seams::Now();
        State = 2;
        break;
      case 2: {
        if (!ElapsedMs(Since, 800)) break;
        // With no valid target the lights play on the actor itself.
        const TFightHum& t = ValidSlot(Target) ? A.Field.Fighter(Target) : actor;
        if (Inspect) {
          A.StartLightAt(2, 3, 10001, 80, 1, 15, 15, 2, t.ScreenX, t.ScreenY, 30, true, 40);
          A.StartLightAt(3, 3, 10001, 60, 1, 15, 15, 2, t.ScreenX - 10, t.ScreenY, 30, true, 40);
        } else {
          A.StartLightAt(2, 3, 10028, 33, 1, 24, 24, 2, t.ScreenX, t.ScreenY - 35, 20, false, 50);
          A.StartLightAt(3, 3, 10033, 32, 1, 25, 25, 2, t.ScreenX, t.ScreenY, 20, false, 10);
        }
        State = 3;
        break;
      }
      case 3:
        // Waits for the slower light of the pair: light 2 for inspect (80 ms delay against 60),
        // light 3 for item use (25 frames of 32 ms, 800 ms, against 24 of 33, 792 ms). The
        // destructor stops whatever is left.
        if (!A.LightRunning(Inspect ? 2 : 3)) State = 4;
        break;
      default:
        break;
    }
  }
  bool Finished() const override { return State == 4; }

 private:
  TAttack& A;
  int32_t Target;
  bool Inspect;
  uint8_t State = 1;
  double Since = 0;
};

// A skill script; its stop puts the fighters back with what they still hold pending.
class TScriptProcess : public TProcess {
 public:
  TScriptProcess(TAttack& Owner, const TSkillPlayer::TScript& Script, int32_t TargetSlot)
      : Player(Owner.Field, Owner.Slot), A(Owner) {
    Player.Setup(Script, TargetSlot);
  }
  ~TScriptProcess() override {
    // Stop does the ending work of a script, so it is left out while the field closes.
    if (!A.Field.Closing) Player.Stop();
  }
  void Step() override { Player.Tick(); }
  bool Finished() const override { return Player.Finished; }

  // Public so that ScriptPlayer can hand it out. Inside this class the name hides the global local
  // player.
  TSkillPlayer Player;

 private:
  TAttack& A;
};

// No script to play: the action ends at once with its effects applied.
class TScriptStandIn : public TProcess {
 public:
  // Finished from the start, so the next Tick destroys it; the destructor's restore with one hit
  // then applies the pending effects.
  explicit TScriptStandIn(TAttack& Owner) : A(Owner) {}
  ~TScriptStandIn() override {
    if (!A.Field.Closing) RestorePoseOn(A.Field, A.Slot, 1);
  }
  void Step() override {}
  bool Finished() const override { return true; }

 private:
  TAttack& A;
};

}  // namespace

// The lights are made once and reused until the holder dies, so the other methods use them without
// a null check.
TAttack::TAttack(TFightField& OwnerField, int32_t OwnSlot) : Field(OwnerField), Slot(OwnSlot) {
  for (auto& l : Lights) l = std::make_unique<TLight>();
}

// Ends without touching any fighter, but reads and writes Field.Closing, so the field must outlive
// its holders.
TAttack::~TAttack() {
  Discard();
}

// Reset comes first: it finishes the old action with its effects and clears the fields that are
// set next. The process is built last, when the holder already shows the new action.
void TAttack::Start(uint8_t NewKind, int32_t TargetSlot) {
  Reset();
  Kind = NewKind;
  Target = TargetSlot;
  switch (NewKind) {
    case kPlainAttack:
      Process = std::make_unique<THandFight>(*this, TargetSlot);
      break;
    case kEntryRun:
      Process = std::make_unique<TEnterFight>(*this);
      break;
    case kExit:
      Process = std::make_unique<TExitFight>(*this);
      break;
    case kInspect:
    case kItemUse:
      Process = std::make_unique<TCastOn>(*this, TargetSlot, NewKind == kInspect);
      break;
    case kFailedEscape:
      Process = std::make_unique<TExitFail>(*this);
      break;
    // Kinds without a process, such as kEscape, just set the fields; the holder keeps them until
    // it is started again or reset.
    default:
      break;
  }
}

void TAttack::StartScript(uint16_t SkillId, int32_t TargetSlot) {
  Reset();
  Kind = kScript;
  Target = TargetSlot;
  ScriptSkill = SkillId;
  // A missing script falls back to the common one; with neither (or an empty one) the action still
  // ends with its effects applied.
  const std::string name = std::to_string(SkillId) + ".skl";
  // Skill 123 looks for 123.skl and then for 10006.skl. ScriptSkill keeps the requested number
  // even when the common script plays.
  if (FSkillMaker &&
      (FSkillMaker->LoadSkillScript(name, true) || FSkillMaker->LoadSkillScript("10006.skl", true))) {
    const TSkillPlayer::TScript script = TSkillPlayer::FromTable(*FSkillMaker);
    if (script.Id != 0) {
      Process = std::make_unique<TScriptProcess>(*this, script, TargetSlot);
      return;
    }
  }
  Process = std::make_unique<TScriptStandIn>(*this);
}

// Plays a script the caller already holds, with no loading and no fallback; ScriptSkill comes from
// the script itself.
void TAttack::PlayScript(const TSkillPlayer::TScript& Script, int32_t TargetSlot) {
  Reset();
  Kind = kScript;
  Target = TargetSlot;
  ScriptSkill = Script.Id;
  Process = std::make_unique<TScriptProcess>(*this, Script, TargetSlot);
}

const TSkillPlayer* TAttack::ScriptPlayer() const {
  const auto* script = dynamic_cast<const TScriptProcess*>(Process.get());
  return script ? &script->Player : nullptr;
}

TSkillPlayer* TAttack::ScriptPlayer() {
  auto* script = dynamic_cast<TScriptProcess*>(Process.get());
  return script ? &script->Player : nullptr;
}

void TAttack::Reset() {
  // The end may reset this holder again (an exit removes its fighter).
  std::unique_ptr<TProcess> ending = std::move(Process);
  Kind = 0;
  Target = -1;
  ScriptSkill = 0;
  // Destroyed after the fields are cleared: code reached from the destructor sees an idle holder,
  // and nothing is overwritten after it returns.
  ending.reset();
}

// Drops the action without its ending. Closing is raised for the destructor and then put back to
// its former value, so a field that is already closing stays so.
void TAttack::Discard() {
  const bool closing = Field.Closing;
  Field.Closing = true;
  Process.reset();
  Field.Closing = closing;
  Kind = 0;
}

bool TAttack::IsFinished() const {
  // kEscape does not end by itself, and a holder without a process has nothing to finish.
  if (Kind == kEscape || !Process) return false;
  return Process->Finished();
}

// A finished process is removed one tick after its last step. The lights move on before Step, so a
// process waiting for a light notices its end in the same tick.
void TAttack::Tick() {
  if (IsFinished()) Reset();
  for (auto& l : Lights) l->Update();
  if (Process) Process->Step();
}

void TAttack::StartLight(int Index, int32_t Number, uint32_t DelayMs, uint8_t First, uint8_t Last,
                         uint8_t PerRow, uint8_t Motion, int32_t X, int32_t Y, uint8_t Level, bool Loop,
                         uint16_t OffsetY) {
  if (Index < 0 || Index >= kLights) return;
  // Mode 1 makes DrawLayer sort the lights by index. The mode holds for all lights of the holder,
  // and the last start decides it.
  LightMode = 1;
  ResetLight(Index);
  Lights[static_cast<size_t>(Index)]->StartNumbered(Number, DelayMs, First, Last, PerRow, Motion, X, Y, Level,
                                                    Loop, OffsetY, 0, 0, 0.36, 1, 1.0);
}

void TAttack::StartLightAt(int Index, uint8_t Layer, int32_t Number, uint32_t DelayMs, uint8_t First,
                           uint8_t Last, uint8_t PerRow, uint8_t Motion, int32_t X, int32_t Y, uint8_t Level,
                           bool Loop, uint16_t OffsetY) {
  if (Index < 0 || Index >= kLights) return;
  StartLight(Index, Number, DelayMs, First, Last, PerRow, Motion, X, Y, Level, Loop, OffsetY);
  // Set after StartLight, which has just put the mode back to 1.
  LightMode = 2;
  LightLayers[static_cast<size_t>(Index)] = Layer;
}

void TAttack::ResetLight(int Index) {
  if (Index < 0 || Index >= kLights) return;
  TLight& l = *Lights[static_cast<size_t>(Index)];
  // Number 0 is what LightRunning takes as stopped; the object itself stays for the next start.
  l.Number = 0;
  l.Motion = 0;
}

bool TAttack::LightRunning(int Index) const {
  return Index >= 0 && Index < kLights && Lights[static_cast<size_t>(Index)]->Number != 0;
}

void TAttack::DrawLight(int Index) {
  if (LightRunning(Index)) Lights[static_cast<size_t>(Index)]->Draw();
}

// In mode 2 each light is drawn on the layer it was started with. Otherwise the index decides: 1
// on layer 1, 2 to 4 on layer 2, 5 and up on layer 3, so lights 6 and 7 of a plain attack come
// with layer 3.
void TAttack::DrawLayer(uint8_t Layer) {
  if (LightMode == 2) {
    for (int i = 0; i < kLights; ++i)
      if (LightLayers[static_cast<size_t>(i)] == Layer) DrawLight(i);
    return;
  }
  switch (Layer) {
    case 1:
      DrawLight(1);
      break;
    case 2:
      // Light 4 is drawn first, before 2 and 3.
      for (const int i : {4, 2, 3}) DrawLight(i);
      break;
    case 3:
      for (int i = 5; i < kLights; ++i) DrawLight(i);
      break;
    default:
      break;
  }
}

// The same restore for code without a field at hand; it does nothing when there is no current
// fight field.
void RestorePose(int Slot, uint8_t Hits) {
  if (FightField) RestorePoseOn(*FightField, Slot, Hits);
}

// Stores the present look as the status look, which the restore gives back as long as Status1
// holds a skill. Without one, the next restore of a living fighter overwrites it with look 0.
void SaveStatusLook(int Slot) {
  if (!FightField || !ValidSlot(Slot)) return;
  TFightHum& f = FightField->Fighter(Slot);
  f.SavedLook[1] = {f.Action, f.Speed, f.SpriteRow, f.MoveType};
}
