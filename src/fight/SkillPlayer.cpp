/*
 * Turns a skill table into a script and plays it on the fight field, one step at a time. FromTable
 * decodes and bounds the raw bytes, Setup picks the targets and gives each its light process, and
 * then Tick must be called repeatedly. A tick first advances the running effects (random lights,
 * poses, dimming), then checks the current step's wait, and runs that step once the wait is over.
 * The draw methods go through the same light processes layer by layer. Stop puts the fighters and
 * the field back and frees the lights, after which only a new Setup starts anything.
 */
#include "fight/SkillPlayer.h"

#include <algorithm>

#include "fight/Attack.h"
#include "fight/FightChance.h"
#include "fight/FightField.h"
#include "fight/FightGeometry.h"
#include "fight/FightPlayback.h"
#include "map/PictureS.h"
#include "runtime/MemoLines.h"
#include "tables/FSkillMaker.h"

namespace fc = fight_chance;
namespace fg = fight_geometry;

namespace {

// Offsets within a step slot. A record takes 40 bytes and its presence flag is the byte before it,
// so the actor's covers 6 to 45 and the target's 47 to 86.
constexpr size_t kActorAt = 6, kTargetAt = 47;

// Low byte first: 0x34, 0x12 reads as 0x1234.
uint16_t Word(const uint8_t* P) {
  return static_cast<uint16_t>(P[0] | P[1] << 8);
}

// For the bodies refused here, Apply never starts a scripted pose.
bool MayPose(uint16_t Body) {
  return Body != 756 && Body != 1311 && Body != 1478 && !(Body >= 1480 && Body <= 1489);
}

bool Arrived(const TFightHum& F) {
  return F.ScreenX == F.TargetX && F.ScreenY == F.TargetY;
}

TSkillPlayer::TRecord ReadRecord(const uint8_t* P, const std::string& Where) {
  TSkillPlayer::TRecord r;
  r.Action = TSkillPlayer::ActionOf(P[0]);
  r.MoveKind = P[1];
  r.FacePoint = P[2];
  r.Shown = P[3];
  r.Speed = Word(P + 4);
  r.Hit = P[6];
  r.Anchor = P[7];
  r.X = Word(P + 8);
  r.Y = Word(P + 10);
  r.FaceTarget = P[12];
  r.MoveType = P[13];
  // A pose holds at most ten frames; a longer one is left out.
  if (P[14] > TSkillPlayer::kPoseFrames) {
    Memo1.Add(Where + ": a pose of " + std::to_string(P[14]) + " frames left out");
  } else {
    r.Pose.Count = P[14];
    // Frames count from 1, so the pairs fill bytes 17 to 36 and entry 0 of the array stays unused.
    // An index of 0 can then mean that no pose runs.
    for (int k = 1; k <= r.Pose.Count; ++k)
      r.Pose.Frames[static_cast<size_t>(k)] = {P[15 + 2 * k], P[16 + 2 * k]};
  }
  r.Pose.IntervalMs = Word(P + 37);
  r.Pose.Loop = P[39];
  return r;
}

// A light whose slot or anchor is out of range is left out (an empty record).
TLightRecord ReadLight(const uint8_t* P, const std::string& Where) {
  TLightRecord r = TLightRecord::Read(P);
  if (const char* fault = r.Fault(); fault && r.Picture != 0) {
    Memo1.Add(Where + ": light " + std::to_string(r.Picture) + " left out (" + fault + ")");
    // Picture 0 marks the record as empty, and RunLights skips it. A record that was already empty
    // gets no memo line, whatever its other bytes hold.
    r.Picture = 0;
  }
  return r;
}

}  // namespace

// Index 3 gives action 18; an index past the end of the table (17 and up) gives 8.
uint8_t TSkillPlayer::ActionOf(uint8_t Index) {
  static constexpr uint8_t kActions[] = {0, 8, 16, 18, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 50, 58};
  return Index < sizeof kActions ? kActions[Index] : 8;
}

TSkillPlayer::TScript TSkillPlayer::FromTable(const TFSkillMaker& Table) {
  TScript s;
  const uint8_t* g = Table.General();
  s.Id = Word(g);
  s.Area = g[2];
  s.Hits = g[3];
  // Steps, Repeats and the table's step slots are all indexed from 1, so the cap at kSteps keeps
  // later indexing within the arrays.
  s.StepCount = std::min<uint8_t>(g[4], kSteps);
  s.Looping = g[6];
  const std::string name = "script " + std::to_string(s.Id);
  for (int i = 1; i <= s.StepCount; ++i) {
    const uint8_t* p = Table.StepSlot(static_cast<size_t>(i));
    const std::string where = name + " step " + std::to_string(i);
    TStep& t = s.Steps[static_cast<size_t>(i)];
    t.WaitKind = p[0];
    t.WaitParam = Word(p + 1);
    t.WaitPicture = p[3];
    t.HasActor = p[5] != 0;
    t.Actor = ReadRecord(p + kActorAt, where);
    t.HasTarget = p[46] != 0;
    t.Target = ReadRecord(p + kTargetAt, where);
    t.LightCount = std::min<uint8_t>(p[87], kLights);
    // Counting from 1 puts light 1 at byte 142 and light 4 at 304 to 357, right before the sound
    // byte.
    for (int k = 1; k <= t.LightCount; ++k)
      t.Lights[static_cast<size_t>(k)] = ReadLight(p + 88 + k * TLightRecord::kSize, where);
    t.Sound = p[358];
    if (t.Sound >= kSounds) {
      Memo1.Add(where + ": sound " + std::to_string(t.Sound) + " left out");
      t.Sound = 0;
    }
    t.HasShake = p[359] != 0;
    t.Shake = p[360];
    t.HasFade = p[361] != 0;
    t.FadeStart = p[362];
    t.FadeTarget = p[363];
    t.FadeStep = p[364];
    t.FadeDirection = p[365];
    t.JumpBack = p[366];
    t.Repeat = p[367];
    // Tick uses JumpBack as the next step without checking it, so a target outside 1..StepCount
    // has to be dropped here. With Repeat 0 the jump is never read.
    if (t.Repeat != 0 && (t.JumpBack < 1 || t.JumpBack > s.StepCount)) {
      Memo1.Add(where + ": jump back to step " + std::to_string(t.JumpBack) + " left out");
      t.Repeat = 0;
    }
    t.HasDimming = p[368] != 0;
    t.DimStart = p[369];
    t.DimTarget = p[370];
    t.DimStep = p[371];
  }
  for (int i = 0; i < kSounds; ++i) {
    const uint8_t* t = Table.Tail(static_cast<size_t>(i));
    // The first byte is the length, held to 10 characters; the text follows it.
    s.Sounds[static_cast<size_t>(i)].assign(reinterpret_cast<const char*>(t + 1), std::min<size_t>(t[0], 10));
  }
  for (int g = 1; g <= kGroups; ++g) {
    // Groups are numbered from 1 in the script but from 0 in the table, and so are their lights,
    // hence the - 1 in both lookups.
    const uint8_t* h = Table.SmallBlock(static_cast<size_t>(g - 1));
    TScript::TGroup& group = s.Groups[static_cast<size_t>(g)];
    const std::string where = name + " group " + std::to_string(g);
    group.From = h[0];
    group.Times = h[1];
    group.IntervalMs = Word(h + 2);
    group.Count = h[4];
    if (group.Count > kLights) {
      Memo1.Add(where + ": " + std::to_string(group.Count) + " lights cut to " + std::to_string(kLights));
      group.Count = kLights;
    }
    for (int k = 1; k <= group.Count; ++k)
      group.Lights[static_cast<size_t>(k)] =
          ReadLight(Table.GroupEntry(static_cast<size_t>(g - 1), static_cast<size_t>(k - 1)), where);
  }
  return s;
}

TSkillPlayer::TSkillPlayer(TFightField& OwnerField, int ActorSlot)
    : Field(OwnerField), Actor(ActorSlot), OwnLights(std::make_unique<TLightInfoProcess>()) {}

// Resets only the shake. Fades, alpha and poses go back in Stop, so call that first if the script
// may still be running.
TSkillPlayer::~TSkillPlayer() {
  Field.ShakingOn = 0;
}

void TSkillPlayer::Setup(const TScript& NewScript, int TargetSlot) {
  Script = NewScript;
  Target = TargetSlot;
  const fg::TTargets t = fg::TargetsByArea(Script.Area, TargetSlot);
  TargetCount = t.Count;
  std::copy(t.Slots.begin(), t.Slots.end(), Targets.begin());
  Repeats = {};
  PoseIndex = {};
  // Must come before the slots are filled below: a process left from an earlier script would make
  // the loop skip its slot, and DrawOrder would keep old pointers.
  FreeLights();
  const bool valid = Actor >= 0 && Actor < TFightField::kSlots;
  const uint8_t side = valid ? Field.Fighter(Actor).Side : 0;
  OwnLights->SetActors(Actor, TargetCount > 0 ? Targets[0] : Target, side);
  for (int i = 0; i < TargetCount; ++i) {
    const uint8_t slot = Targets[static_cast<size_t>(i)];
    // One process per slot: a target listed twice would otherwise replace its process and leave a
    // dangling pointer in DrawOrder.
    if (slot >= TFightField::kSlots || SlotLights[slot]) continue;
    SlotLights[slot] = std::make_unique<TLightInfoProcess>();
    SlotLights[slot]->SetActors(Actor, slot, side);
    DrawOrder.push_back(SlotLights[slot].get());
  }
  GroupFired = {};
  // From 0, a group's first interval is measured from tick 0, not from the step that opens the
  // group.
  GroupTick = {};
  Step = 1;
  Finished = false;
  Stopped = false;
  StepStart = fc::Ticks();
  // The server marked the fighter's status: the status script starts with a flash.
  if (Script.Looping && valid && Field.Fighter(Actor).FlashStatus) {
    // Clearing the mark makes it flash once. The light starts after FreeLights, which would have
    // removed it.
    Field.Fighter(Actor).FlashStatus = 0;
    StartLight(*OwnLights, TLightRecord::Flash());
  }
}

TLightInfoProcess* TSkillPlayer::TargetLights(int Slot) {
  return Slot >= 0 && Slot < TFightField::kSlots ? SlotLights[static_cast<size_t>(Slot)].get() : nullptr;
}

void TSkillPlayer::StartLight(TLightInfoProcess& Process, const TLightRecord& Record) {
  Process.Record = Record;
  Process.Start();
}

// Starts the lights of one step. A per-target light runs in the process of each target, the others
// in the actor's own, which is the one that picture waits look at.
void TSkillPlayer::RunLights(const TStep& S) {
  for (int k = 1; k <= S.LightCount; ++k) {
    const TLightRecord& r = S.Lights[static_cast<size_t>(k)];
    if (r.Picture == 0) continue;
    if (!r.PerTarget) {
      StartLight(*OwnLights, r);
      continue;
    }
    for (int i = 0; i < TargetCount; ++i)
      if (TLightInfoProcess* p = TargetLights(Targets[static_cast<size_t>(i)])) StartLight(*p, r);
  }
}

// Runs on each tick, even while a step waits or a looping script holds past its last step. Times
// counts firings, not lights: 4 firings of a per-target light on 3 targets make 12 processes.
void TSkillPlayer::StepGroups() {
  const uint32_t now = fc::Ticks();
  const bool valid = Actor >= 0 && Actor < TFightField::kSlots;
  const uint8_t side = valid ? Field.Fighter(Actor).Side : 0;
  for (size_t g = 1; g <= kGroups; ++g) {
    const TScript::TGroup& group = Script.Groups[g];
    if (group.Count == 0 || Step < group.From || GroupFired[g] >= group.Times) continue;
    if (now - GroupTick[g] < group.IntervalMs) continue;
    // Restarting from now means a late tick fires once and does not catch up on missed intervals.
    GroupTick[g] = now;
    ++GroupFired[g];
    const TLightRecord& r = group.Lights[static_cast<size_t>(fc::Random(group.Count) + 1)];
    const auto fire = [&](int target) {
      // Each firing gets a process of its own, so a new light does not replace an earlier one
      // still playing in the same picture slot. They are kept until FreeLights.
      auto p = std::make_unique<TLightInfoProcess>();
      p->SetActors(Actor, target, side);
      StartLight(*p, r);
      GroupLights[g].push_back(std::move(p));
    };
    if (!r.PerTarget) {
      fire(TargetCount > 0 ? Targets[0] : Target);
      continue;
    }
    for (int i = 0; i < TargetCount; ++i) fire(Targets[static_cast<size_t>(i)]);
  }
}

// SlotLights owns what DrawOrder points to, so the two must be emptied together. The actor's own
// process lives as long as the player and only loses its pictures and follow data.
void TSkillPlayer::FreeLights() {
  OwnLights->FreePictures();
  OwnLights->Follows = {};
  for (auto& p : SlotLights) p.reset();
  for (auto& list : GroupLights) list.clear();
  DrawOrder.clear();
}

template <typename Each>
void TSkillPlayer::ForEachProcess(int PictureSlot, bool WithGroups, Each&& Do) {
  const bool all = std::all_of(DrawOrder.begin(), DrawOrder.end(), [&](const TLightInfoProcess* p) {
    return p->Picture(PictureSlot) != nullptr;
  });
  // The comparison reads the picture of each process, so one missing picture rules sorting out and
  // the order of the last sort stays. Sorting by Y first draws pictures lower on the screen later,
  // over those higher up.
  if (all && DrawOrder.size() > 1) {
    std::stable_sort(DrawOrder.begin(), DrawOrder.end(), [&](TLightInfoProcess* a, TLightInfoProcess* b) {
      const TPictureS& x = *a->Picture(PictureSlot);
      const TPictureS& y = *b->Picture(PictureSlot);
      if (x.Y != y.Y) return x.Y < y.Y;
      if (x.X != y.X) return x.X < y.X;
      return x.Number < y.Number;
    });
  }
  for (TLightInfoProcess* p : DrawOrder) Do(*p);
  Do(*OwnLights);
  if (!WithGroups) return;
  for (auto& list : GroupLights)
    for (auto& p : list) Do(*p);
}

void TSkillPlayer::DrawLowerLayer() {
  if (Step == 0) return;
  ForEachProcess(1, true, [](TLightInfoProcess& p) { p.DrawPicture(1); });
}

void TSkillPlayer::DrawOnFighter(int Slot) {
  if (Step == 0) return;
  // When the actor is also a target, both processes draw here, the target's first.
  for (TLightInfoProcess* p : {TargetLights(Slot), Slot == Actor ? OwnLights.get() : nullptr})
    if (p)
      for (int k = 2; k <= 5; ++k) p->DrawPicture(k);
}

void TSkillPlayer::DrawUpperLayers() {
  if (Step == 0) return;
  for (auto& list : GroupLights)
    for (auto& p : list)
      for (int k = 2; k <= 5; ++k) p->DrawPicture(k);
  // Goes layer by layer rather than process by process, so picture 7 of any light covers picture 6
  // of all the others.
  for (int k = 6; k < TLightInfoProcess::kPictures; ++k)
    ForEachProcess(k, true, [k](TLightInfoProcess& p) { p.DrawPicture(k); });
}

bool TSkillPlayer::InAction(int Slot) const {
  if (Slot == Actor) return true;
  for (int i = 0; i < TargetCount; ++i)
    if (Targets[static_cast<size_t>(i)] == Slot) return true;
  return false;
}

// Tells whether the current step may run. Kinds 4 to 6 look only at the actor's own lights, and
// kind 2 only at the main target, not at the others in the area.
bool TSkillPlayer::WaitOver(const TStep& S) {
  const auto valid = [](int slot) { return slot >= 0 && slot < TFightField::kSlots; };
  switch (S.WaitKind) {
    case 0:
      return true;
    case 1:
      return valid(Actor) && Arrived(Field.Fighter(Actor));
    case 2: {
      if (!valid(Target)) break;
      const TFightHum& t = Field.Fighter(Target);
      // A target that is playing a different status script also ends the wait, wherever it stands.
      return Arrived(t) || (t.Status1 && t.Status1->SkillId != 0 && t.Status1->SkillId != Script.Id);
    }
    case 3:
      // Unsigned subtraction stays right when the tick counter wraps.
      return fc::Ticks() - StepStart >= S.WaitParam;
    case 4:
    case 5:
    case 6: {
      const TPictureS* p = OwnLights->Picture(S.WaitPicture);
      if (!p) break;
      if (S.WaitKind == 4) return p->Frame == p->LastFrame;
      if (S.WaitKind == 5) return p->Motion == 0;
      // Needs an exact match, so a frame that comes and goes between two ticks is not noticed.
      return p->Frame == S.WaitParam;
    }
    default:
      break;
  }
  // A missing fighter or picture and other kinds never end: the step holds until the owner stops
  // the script.
  if (WarnedStep != Step) {
    // Remembering the step limits this to one memo line, not one per tick while it holds.
    WarnedStep = Step;
    Memo1.Add("script " + std::to_string(Script.Id) + " step " + std::to_string(Step) + ": wait kind " +
              std::to_string(S.WaitKind) + " holds");
  }
  return false;
}

// Runs at most one step per call. The wait belongs in front of its step: the step's effects start
// only when its own wait is over.
void TSkillPlayer::Tick() {
  if (Finished || Step == 0) return;
  StepGroups();
  StepPoses();
  StepDimming();
  if (Step > Script.StepCount) return;  // a looping script holds
  const TStep& s = Script.Steps[Step];
  if (!WaitOver(s)) return;
  RunStep(s);
  // Timed waits count from the moment the previous step ran.
  StepStart = fc::Ticks();
  uint8_t next = static_cast<uint8_t>(Step + 1);
  if (s.Repeat != 0) {
    uint8_t& count = Repeats[Step];
    // With Repeat 3 the count goes 1, 2, 3 and the step runs three times: two jumps back, then on.
    // The first pass always jumps, so Repeat 1 also gives two runs. Counts last until Setup, so a
    // finished loop that is reached again goes straight through.
    if (count == 0) {
      count = 1;
      next = s.JumpBack;
    } else {
      ++count;
      if (count < s.Repeat) next = s.JumpBack;
    }
  }
  Step = next;
  if (Step <= Script.StepCount) return;
  if (Script.Looping) {
    // Step now lies past StepCount, so later ticks return early and only groups, poses and dimming
    // go on.
    SaveStatusLook(Actor);
    return;
  }
  Finished = true;
  Stop();
}

void TSkillPlayer::RunStep(const TStep& S) {
  if (S.Sound != 0) {
    // Holds the sound of the latest step run; a step without one empties it.
    SoundName = Script.Sounds[S.Sound];
    if (Target >= 0 && Target < TFightField::kSlots) {
      const TFightHum& t = Field.Fighter(Target);
      Field.Fighter(Actor).PlayHitReaction(t.Column, t.Row, S.HasTarget && S.Target.Hit ? 1 : 2);
    }
  } else {
    SoundName.clear();
  }
  if (S.HasActor) Apply(Actor, S.Actor, false);
  if (S.HasTarget)
    for (int i = 0; i < TargetCount; ++i) Apply(Targets[static_cast<size_t>(i)], S.Target, true);
  RunLights(S);
  if (S.HasShake) Field.ShakingOn = S.Shake;
  if (S.HasFade) {
    if (S.FadeDirection == 1)
      Field.StartFadeLight(S.FadeStart, S.FadeTarget, S.FadeStep);
    else
      Field.StartFadeDark(S.FadeStart, S.FadeTarget, S.FadeStep);
  }
  if (S.HasDimming) {
    Dimming = true;
    DimTarget = S.DimTarget;
    DimStep = S.DimStep;
    // The start level applies at once. StepDimming has already run in this tick, so the first
    // change towards the target comes with the next one.
    DimLevel = S.DimStart;
    ApplyDimming(DimLevel);
  }
}

// Applies one record to one fighter: speed and visibility, then hit, action or pose, then the
// move, and facing last. A slot out of range is ignored.
void TSkillPlayer::Apply(int Slot, const TRecord& R, bool IsTarget) {
  if (Slot < 0 || Slot >= TFightField::kSlots) return;
  TFightHum& f = Field.Fighter(Slot);
  // A stored 120 gives 0.24 px per ms.
  f.SetMoveSpeed(R.Speed / 500.0);
  f.Shown = R.Shown;
  // A hit record changes action or pose only on a target, and only when PlayEffectsOn returns
  // true. On the actor it leaves both alone.
  if (R.Hit) {
    if (IsTarget) {
      TFightHum& actor = Field.Fighter(Actor);
      if (fight_playback::PlayEffectsOn(actor, f.Column, f.Row, Script.Hits, R.Action)) {
        if (R.Pose.Count != 0 && MayPose(f.BodyId)) {
          StartPose(Slot, R.Pose);
        } else {
          f.HoldFrame = THuman::kNoFrame;
          PoseIndex[static_cast<size_t>(Slot)] = 0;
        }
      }
    }
  } else if (R.Pose.Count == 0) {
    f.SetAction(R.Action);
    // Releasing the frame and clearing the index stops an earlier pose, which would otherwise go
    // on overwriting the row and frame under the new action.
    f.HoldFrame = THuman::kNoFrame;
    PoseIndex[static_cast<size_t>(Slot)] = 0;
  } else if (MayPose(f.BodyId)) {
    StartPose(Slot, R.Pose);
  }
  // Stored one higher so that 0 can mean unchanged: 1 sets move type 0.
  if (R.MoveType != 0) f.SetMoveType(static_cast<uint8_t>(R.MoveType - 1));
  // The point's anchor: the actor for kinds 0, 1, 3 and 5, the target fighter for 2, 4 and 6.
  const int other = IsTarget ? Slot : (TargetCount > 0 ? Targets[0] : Target);
  if (R.MoveKind != 0) {
    if (R.Anchor > 6) {
      Memo1.Add("script " + std::to_string(Script.Id) + ": anchor kind " + std::to_string(R.Anchor) +
                " left out");
    } else {
      const int anchor = R.Anchor == 2 || R.Anchor == 4 || R.Anchor == 6 ? other : Actor;
      const fg::TPoint p = fg::PointFromAnchor(anchor, R.Anchor, R.X, false, R.Y);
      fg::MoveByRecord(f, R.MoveKind, p.X, R.FacePoint != 0, p.Y);
    }
  }
  if (R.FaceTarget) {
    // Targets turn to the actor, and the actor to its first target. This comes last, so it
    // replaces the row that a pose started above has just set, until that pose's next frame.
    const int faced = IsTarget ? Actor : other;
    if (faced >= 0 && faced < TFightField::kSlots && faced != Slot) {
      const TFightHum& t = Field.Fighter(faced);
      f.SpriteRow = f.RowToward(t.ScreenX, t.ScreenY);
    }
  }
}

void TSkillPlayer::StartPose(int Slot, const TPose& Pose) {
  const auto k = static_cast<size_t>(Slot);
  Poses[k] = Pose;
  PoseIndex[k] = 1;
  PoseTick[k] = fc::Ticks() - Pose.IntervalMs;  // the first frame comes at once
  // Shows the first frame without waiting for the next tick. It also advances any other fighter's
  // pose that is due.
  StepPoses();
}

// The index names the next frame to show. With 3 frames it ends at 4, which stops the stepping
// while the last frame stays held; a looping pose goes back to 1.
void TSkillPlayer::StepPoses() {
  const bool mirrored = Field.Fighter(Actor).Side == 2;
  const uint32_t now = fc::Ticks();
  for (size_t k = 0; k < PoseIndex.size(); ++k) {
    const TPose& pose = Poses[k];
    uint8_t& index = PoseIndex[k];
    if (index == 0 || index > pose.Count || now - PoseTick[k] < pose.IntervalMs) continue;
    TFightHum& f = Field.Fighter(static_cast<int>(k));
    const auto& frame = pose.Frames[index];
    // The rows are flipped for all fighters when the actor is on side 2, whichever side the posed
    // fighter is on.
    f.SpriteRow = mirrored ? f.OppositeRow(frame[0]) : frame[0];
    f.HoldFrame = frame[1];
    ++index;
    if (index > pose.Count && pose.Loop) index = 1;
    PoseTick[k] = now;
  }
}

// Moves the level by DimStep per tick, not per ms, and stops exactly on the target: 55 less 100
// gives 0. Working in int keeps the 8-bit level from wrapping.
void TSkillPlayer::StepDimming() {
  if (!Dimming || DimLevel == DimTarget) return;
  if (DimLevel < DimTarget)
    DimLevel = static_cast<uint8_t>(std::min<int>(DimLevel + DimStep, DimTarget));
  else
    DimLevel = static_cast<uint8_t>(std::max<int>(DimLevel - DimStep, DimTarget));
  ApplyDimming(DimLevel);
}

// Affects all fighters except the actor and its targets; level 0 also hides them.
void TSkillPlayer::ApplyDimming(uint8_t Level) {
  for (int s = 0; s < TFightField::kSlots; ++s) {
    if (InAction(s)) continue;
    TFightHum& f = Field.Fighter(s);
    f.DrawAlpha = Level;
    f.Shown = Level != 0 ? 1 : 0;
  }
}

void TSkillPlayer::Stop() {
  // Tick calls this at a normal end, so a later call by the owner does nothing until the next
  // Setup.
  if (Stopped) return;
  Stopped = true;
  // Copied first, because the script's id is cleared below.
  const uint16_t id = Script.Id;
  const bool looping = Script.Looping != 0;
  // A status script plays on its own fighter, which never removes itself.
  if (id == 10007 && Target != Actor && Target >= 0 && Target < TFightField::kSlots)
    Field.RemoveFighter(Target);
  Step = 0;
  Finished = true;
  Script.Id = 0;
  Field.ShakingOn = 0;
  Field.FadeDark = Field.FadeLight = 0;
  RestorePose(Actor, looping ? 0 : StopMode);
  // Skips the actor, already restored above, and must run before TargetCount is cleared.
  for (int i = 0; i < TargetCount; ++i)
    if (Targets[static_cast<size_t>(i)] != Actor)
      RestorePose(Targets[static_cast<size_t>(i)], looping ? 0 : 1);
  TargetCount = 0;
  PoseIndex = {};
  FreeLights();
  Dimming = false;
  for (int s = 0; s < TFightField::kSlots; ++s) {
    // Undoes dimming and any hiding by a record, for every slot and not just those in the script.
    Field.Fighter(s).DrawAlpha = 255;
    Field.Fighter(s).Shown = 1;
  }
}
