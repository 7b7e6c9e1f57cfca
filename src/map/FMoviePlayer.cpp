/*
 * Runs a cut-scene script on a clock and draws it. PlayMovie loads the script and StartPlayback
 * applies step 0; after that, Advance starts a step once its condition holds, and DrawFrame moves
 * the camera and actors and paints them. NextStep ties this together: it is the step waiting to
 * start, the shown step is the one before it, and StopAll sets it to zero. A looping backdrop uses
 * AdvanceBackdrop and then DrawBackdrop, which repaint from a list of compared values while the
 * picture holds still. The rest of the program is reached through MovieHooks, whose members may be
 * empty.
 */
#include "map/FMoviePlayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "characters/BmpLightInfoProcess.h"
#include "characters/MovieHuman.h"
#include "fight/LightInfoProcess.h"
#include "map/EventManage.h"
#include "map/FT_EffectManage.h"
#include "platform/Clock.h"
#include "render/Blend16.h"
#include "render/FigureServices.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/EffectView.h"
#include "runtime/FrameChange.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "runtime/SceneSteps.h"
#include "tables/FTalk.h"
#include "widgets/CL_TalkMsgForm.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace mf = movie_fields;

namespace {

// Must stay lower case, since SameName lowers only its first argument.
constexpr const char* kStoryScene = "1000104.ctn";
constexpr const char* kStoryEnd = "1000105.ctn";
// Sixty bytes are 30 two-byte characters, 720 pixels at the caption's 24 pixels each, which fits a
// screen 800 wide.
constexpr size_t kCaptionBytes = 60;
constexpr int32_t kMovieWrapWidth = 80;

template <typename F, typename... A>
void Call(const F& f, A&&... a) {
  // An empty hook is skipped, so this suits hooks whose result is not needed; the others are
  // tested where they are called.
  if (f) f(std::forward<A>(a)...);
}

bool SameName(const std::string& a, const char* b) {
  return rtl::AnsiLowerCase(a) == b;
}

rSurface16* Target() {
  rSurface16* t = figure_services::BackBuffer;
  return t && t->Pixels ? t : nullptr;
}

// Callers append folder names directly, so the hook's text has to end with a separator. Without
// the hook the paths are relative.
std::string ProgramFolder() {
  return MovieHooks.ProgramFolder ? MovieHooks.ProgramFolder() : std::string();
}

// Captions and talk are talk-table lines with the event engine's player markers.
std::string MovieText(uint16_t TalkId) {
  const std::string text = FTalk ? FTalk->GetText(TalkId) : std::string();
  return EventManage ? EventManage->ExpandResultText(text) : text;
}

}  // namespace

// ---- Movers -----------------------------------------------------------------------------------

void rMovieMover::StartMotion(uint8_t Kind, int32_t PointX, int32_t PointY, uint32_t Now) {
  // Kinds 1 and 2 travel to the point over later calls of Step, and kind 3 places the mover there
  // at once. Another kind, such as 0, leaves a motion already under way untouched.
  switch (Kind) {
    case 1:
    case 2:
      Motion = Kind;
      TargetX = PointX;
      TargetY = PointY;
      MoveTick = Now;
      Idle = X == TargetX && Y == TargetY;
      if (Kind == 2) {
        // The straight distance, rounded and held to 16 bits: from 0, 0 to 300, 400 it is 500. A
        // jump to the present position has length 0 and does not count as jumping.
        JumpLength =
            uint16_t(std::min(65535.0, std::round(std::hypot(double(TargetX - X), double(TargetY - Y)))));
        Jumping = JumpLength != 0;
      }
      break;
    case 3:
      Motion = 3;
      X = TargetX = PointX;
      Y = TargetY = PointY;
      Idle = true;
      break;
    default:
      break;
  }
}

void rMovieMover::Step(uint32_t Now) {
  // Unsigned subtraction gives the right interval even when the tick counter wraps. MoveTick is
  // renewed while idle too, so time spent standing is not added to the next motion.
  const uint32_t elapsed = Now - MoveTick;
  MoveTick = Now;
  Idle = X == TargetX && Y == TargetY;
  if (!Idle && StepTowardTarget(X, Y, TargetX, TargetY, Speed, elapsed)) Idle = true;
  if (Idle) Jumping = false;
}

void rMovieMover::StepSequence(uint32_t Now) {
  // SeqIndex is the one-based pair to show next. With three pairs it runs 1, 2, 3 and then returns
  // to 1 if looping; otherwise it rests at 4, where this test stops it and the last pair stays up.
  if (SeqLength == 0 || SeqIndex > SeqLength || Now - SeqTick < SeqDelay) return;
  SpriteRow = Seq[size_t(SeqIndex - 1)][0];
  HoldFrame = Seq[size_t(SeqIndex - 1)][1];
  ++SeqIndex;
  if (SeqIndex > SeqLength && SeqLoop) SeqIndex = 1;
  SeqTick = Now;
}

// ---- Starting and ending ----------------------------------------------------------------------

TFMoviePlayer::TFMoviePlayer() = default;

TFMoviePlayer::~TFMoviePlayer() {
  // A player going away starts no follow-up scene.
  Name.clear();
  if (Playing()) StopAll();
}

uint8_t TFMoviePlayer::State() const {
  return MovieHooks.MovieState ? MovieHooks.MovieState() : 0;
}

void TFMoviePlayer::PlayMovie(const std::string& MovieName) {
  // The script is loaded into a separate object, so a failed load leaves the current Script in
  // place for StopMovie to end.
  TFMovieData data(ProgramFolder());
  if (!data.LoadMovie(MovieName)) {
    Memo1.Add("cut-scene " + MovieName + " did not load");
    Call(MovieHooks.HideAllWindows);
    if (State() == 4) {
      // The login road waits in state 4 (the agreement, the server list); an idle backdrop keeps it.
      Call(MovieHooks.ShowServerList);
      return;
    }
    StopMovie();
    return;
  }
  Name = MovieName;
  const size_t cut = Name.find_last_of("\\/");
  // The folder is cut off because StopAll compares the bare name with the two story scenes.
  if (cut != std::string::npos) Name = Name.substr(cut + 1);
  Script = std::move(data.Script);
  StartPlayback();
}

void TFMoviePlayer::StartPlayback() {
  // StopAll comes first because it clears the movers, lights and NextStep that are set up below.
  StopAll();
  const uint32_t now = platform::GetTickCount();
  // Actor 1 is the leader (the local player alone), 2.. the members.
  const int members = MovieHooks.PrepareActors
                          ? MovieHooks.PrepareActors(Script->NpcIds.data(), int(Script->ActorCount()))
                          : 0;
  // The hook counts the members besides the leader. Two members give 3 slots in use; 7 are held to
  // 4, giving 5, the last slot of Party.
  const int partyCount = std::clamp(members, 0, rMovieScript::kMaxParty - 1) + 1;
  // The movers must be marked as existing before ApplyActors, which passes over those that are
  // not. Slot 0 is set too, though the step loops begin at 1.
  for (int i = 0; i <= partyCount; ++i) Party[size_t(i)] = rMovieMover{true};
  for (int i = 0; i <= Script->ActorCount(); ++i) Actors[size_t(i)] = rMovieMover{true};
  const rMovieStep& first = Script->Steps[0];
  ApplyActors(first, now);
  Camera = rMovieMover{true};
  ApplyCamera(first, now);
  if (FT_EffectManage) FT_EffectManage->WeatherBits = 0;
  SetBackground(first);
  // Step 0 gives only its actors, camera and background here. Its sound, talk, fade and lights are
  // not started, since StartStep is reached from step 1 on.
  NextStep = 1;
  CaptionIndex = 1;
  CaptionTick = now;
  StepTick = now;
  Remembered = {};
  bool namesMusic = false;
  // Music is remembered only when some step may replace it, so a silent script leaves the current
  // music alone at its end.
  for (int s = 0; s <= Script->StepCount(); ++s) namesMusic |= Script->Steps[size_t(s)].Music[0] != 0;
  if (namesMusic && MovieHooks.MusicPlaying && MovieHooks.MusicPlaying()) {
    const std::string file = MovieHooks.MusicFile ? MovieHooks.MusicFile() : std::string();
    const int32_t position = MovieHooks.MusicPosition ? MovieHooks.MusicPosition() : 0;
    // MusicInfo outlives the change to the closing scene, while Remembered is cleared by each
    // StartPlayback.
    if (SameName(Name, kStoryScene)) MusicInfo = {file, position};
    Remembered = {file, position};
  }
  Call(MovieHooks.HideAllWindows);
  // The box is a strip across the screen during a cut-scene, so its lines are longer.
  if (DialogBox) DialogBox->WrapWidth = kMovieWrapWidth;
  Call(MovieHooks.ShowStartWindows);
  frame_change::Mark();
}

void TFMoviePlayer::StopAll() {
  ShakeStrength = 0;
  ShakeX = ShakeY = 0;
  if (DialogBox) DialogBox->WrapWidth = TSe_TalkMsgFormPlus::kWrapWidth;
  Call(MovieHooks.HideTalk);
  if (TeamQuestionBox && TeamQuestionBox->Visible) TeamQuestionBox->Hide();
  if (FT_EffectManage) FT_EffectManage->WeatherBits = 0;
  for (rMovieMover& a : Party) a = {};
  for (rMovieMover& a : Actors) a = {};
  Call(MovieHooks.FreeActors);
  FreeLights();
  Camera = {};
  // Has to be taken before NextStep is cleared. The cleanup above runs in either case, but the
  // music and the follow-up belong only to a scene that was really playing.
  const bool wasPlaying = Playing();
  NextStep = 0;
  DarkOn = WhiteOn = false;
  effect_view::OffsetX = effect_view::OffsetY = 0;
  StartedFollowUp = false;
  if (!wasPlaying) return;
  const std::string current = MovieHooks.MusicFile ? MovieHooks.MusicFile() : std::string();
  // The story scene leaves the music to its closing scene. For others the old file is started
  // again only if a different one is current, so music that simply ran on is not set back.
  if (!SameName(Name, kStoryScene) && !Remembered.File.empty() && Remembered.File != current) {
    Call(MovieHooks.PlayMusic, Remembered.File);
    Call(MovieHooks.SetMusicPosition, Remembered.Position);
  }
  if (SameName(Name, kStoryEnd) && !MusicInfo.File.empty()) {
    Call(MovieHooks.PlayMusic, MusicInfo.File);
    Call(MovieHooks.SetMusicPosition, MusicInfo.Position);
  }
  if (SameName(Name, kStoryScene)) {
    // The story goes on with its closing scene on this player.
    PlayMovie(kStoryEnd);
    // Set after PlayMovie returns, because the nested StopAll clears it. That nested call finds
    // NextStep at zero and returns early, so the story scene does not start its follow-up twice.
    // If the closing scene fails to load, this stays false.
    StartedFollowUp = Playing();
  }
}

void TFMoviePlayer::StopMovie() {
  // Read before StopAll, which may replace Script with the closing scene's.
  const bool transition = Script && Script->EndsWithTransition();
  StopAll();
  // The closing scene is already running on this player, so the movie state must stay as it is.
  if (StartedFollowUp) {
    StartedFollowUp = false;
    return;
  }
  // State 5 needs both state 1 and a script that ends with a transition; other endings go to state
  // 2.
  Call(MovieHooks.SetMovieState, uint8_t(State() == 1 && transition ? 5 : 2));
}

// ---- Steps ------------------------------------------------------------------------------------

bool TFMoviePlayer::CanStartStep(int s) const {
  if (!Script || s < 1 || s > Script->StepCount()) return false;
  const rMovieStep& step = Script->Steps[size_t(s)];
  // The click comes on top of the step's own condition: both must hold.
  if (step.Click == 1 && !Clicked) return false;
  // The script numbers the awaited actor from 0, the arrays from 1, so 0 means the leader in
  // Party[1].
  const size_t actor = size_t(step.Head[4]) + 1;
  switch (step.Head[0]) {
    case 0:
      return true;
    case 1:
      // An actor the party does not have counts as arrived.
      return actor >= Party.size() || !Party[actor].Exists || Party[actor].Idle;
    case 2:
      return actor >= Actors.size() || !Actors[actor].Exists || Actors[actor].Idle;
    case 3:
      // The wait is in milliseconds since the shown step started, 65535 at most.
      return platform::GetTickCount() - StepTick >= mf::U16(step.Head.data(), 1);
    // An unknown condition holds the step back.
    default:
      return false;
  }
}

bool TFMoviePlayer::WaitsForClick() const {
  // True from the moment the step is next, even while its other condition is open, so an early
  // click is kept until the step can start.
  return Script && NextStep >= 1 && NextStep <= Script->StepCount() &&
         Script->Steps[size_t(NextStep)].Click == 1 && !Clicked;
}

void TFMoviePlayer::ClickContinue() {
  if (WaitsForClick()) Clicked = true;
}

const rMovieStep& TFMoviePlayer::ShownStep() const {
  // With NextStep at 4 the shown step is 3. The clamp gives step 0 when nothing plays, and keeps
  // the index inside the script. Script must not be null.
  const int shown = std::clamp(NextStep - 1, 0, int(Script->StepCount()));
  return Script->Steps[size_t(shown)];
}

void TFMoviePlayer::ApplyActors(const rMovieStep& Step, uint32_t Now) {
  const auto apply = [Now](rMovieMover& m, const rMovieActor& a) {
    // A step that does not apply to an actor leaves its motion, action and sequence running from
    // earlier steps.
    if (!m.Exists || a.Applies == 0) return;
    const uint8_t* r = a.Record.data();
    static constexpr uint8_t kActions[14] = {0, 8, 16, 18, 26, 28, 30, 32, 34, 42, 44, 46, 50, 58};
    // At most ten pairs fit between byte 19 and the delay at byte 39. A sequence replaces the
    // action table; with length 0, the record's byte 0 picks the action, and values past the table
    // give 8.
    m.SeqLength = std::min<uint8_t>(r[16], 10);
    if (m.SeqLength == 0) {
      m.Action = r[0] < 14 ? kActions[r[0]] : 8;
      m.HoldFrame = 255;
    } else {
      for (size_t i = 0; i < m.Seq.size(); ++i) m.Seq[i] = {r[19 + 2 * i], r[20 + 2 * i]};
      m.SeqDelay = mf::U16(r, 39);
      m.SeqLoop = r[41] == 1;
      m.SeqIndex = 1;
      m.SpriteRow = m.Seq[0][0];
      m.HoldFrame = m.Seq[0][1];
      m.SeqTick = Now - m.SeqDelay;  // the next update shows a pair at once
    }
    // Stored in thousandths: 360 gives 0.36.
    m.Speed = mf::U16(r, 4) / 1000.0;
    m.Shown = r[3] != 0;
    m.ShowWeapon = r[42];
    // Directions are stored from 1, and 0 keeps the present one. The default 5 gives direction 4.
    if (r[2] == 0 && r[15] != 0) m.Direction = uint8_t(r[15] - 1);
    m.FacePending = r[2] != 0 && r[1] != 0;
    if (m.FacePending) {
      // The starting point is saved before StartMotion, because kind 3 overwrites X and Y at once
      // and both ends would then be the same.
      m.FaceFromX = m.X;
      m.FaceFromY = m.Y;
      m.FaceToX = mf::I32(r, 6);
      m.FaceToY = mf::I32(r, 10);
    }
    m.StartMotion(r[1], mf::I32(r, 6), mf::I32(r, 10), Now);
  };
  for (size_t i = 1; i < Party.size() && i < Step.Party.size(); ++i) apply(Party[i], Step.Party[i]);
  for (size_t i = 1; i <= Script->ActorCount(); ++i) apply(Actors[i], Step.Actors[i]);
}

void TFMoviePlayer::ApplyCamera(const rMovieStep& Step, uint32_t Now) {
  const uint8_t* c = Step.Camera.data();
  // Without this flag the camera goes on toward its earlier target.
  if (c[0] == 0) return;
  Camera.Speed = mf::U16(c, 10) / 1000.0;
  Camera.StartMotion(c[1], mf::I32(c, 2), mf::I32(c, 6), Now);
}

void TFMoviePlayer::StartFade(const rMovieStep& Step) {
  const uint8_t* f = Step.Fade.data();
  // A step without a fade keeps the one in progress. A new fade is either white or dark, so
  // setting one switches the other off.
  if (f[0] == 0) return;
  WhiteOn = f[4] == 1;
  DarkOn = !WhiteOn;
  FadeLevel = f[1];
  FadeTarget = f[2];
  FadeStep = f[3];
  Descending = FadeTarget < FadeLevel;
}

void TFMoviePlayer::SetBackground(const rMovieStep& Step) {
  const std::string name = mf::ShortString(Step.Background.data(), 20);
  if (name.empty()) return;
  // An empty name has kept the old picture; from here on the old index is given up, so a failed
  // load leaves no background. The name is stored all the same, for KeepBackground to try again.
  Background = -1;
  BackgroundName = name;
  if (!Se_CachePicDB) return;
  Se_CachePicDB->LoadFromArchive(name, 1);
  Background = Se_CachePicDB->FindJpg(name);
  BackgroundGeneration = Se_CachePicDB->JpgGeneration();
  if (Background < 0) Memo1.Add(B5("無法載入") + ProgramFolder() + "pic\\" + name + ".jpg");
}

void TFMoviePlayer::KeepBackground() {
  if (BackgroundName.empty() || !Se_CachePicDB) return;
  const uint32_t generation = Se_CachePicDB->JpgGeneration();
  // The index is looked up again once the cache's generation has changed, since it may no longer
  // mean this picture. The archive is read only if the picture is gone.
  if (generation == BackgroundGeneration) return;
  BackgroundGeneration = generation;
  Background = Se_CachePicDB->FindJpg(BackgroundName);
  if (Background >= 0) return;
  Se_CachePicDB->LoadFromArchive(BackgroundName, 1);
  Background = Se_CachePicDB->FindJpg(BackgroundName);
  // Read again after loading, so that a change caused by the load itself is not taken for a new
  // one on the next frame.
  BackgroundGeneration = Se_CachePicDB->JpgGeneration();
}

// The caller has checked s with CanStartStep. A looped start leaves out bitmap lights, the music
// position and captions.
void TFMoviePlayer::StartStep(int s, bool Looped) {
  const rMovieStep& step = Script->Steps[size_t(s)];
  const uint32_t now = platform::GetTickCount();
  const std::string sound = mf::ShortString(step.Sound.data(), 10);
  if (!sound.empty()) Call(MovieHooks.PlayEffect, ProgramFolder() + "sound\\" + sound + ".OGG");
  ApplyCamera(step, now);
  ApplyActors(step, now);
  StartLights(s, Looped, now);
  StartTalk(step);
  // The first byte says whether the step changes the shake; a strength of 0 then ends it, while a
  // clear first byte lets it go on.
  if (step.Shake[0] != 0) ShakeStrength = step.Shake[1];
  StartFade(step);
  // Weather does not carry over: a step that names none switches it off.
  if (FT_EffectManage) FT_EffectManage->WeatherBits = step.Weather[0] != 0 ? step.Weather[1] : 0;
  SetBackground(step);
  // A step's music position applies once, when it starts.
  const std::string music = mf::ShortString(step.Music.data(), 6);
  const int32_t position = mf::I32(step.Music.data(), 7);
  // Music with position 0 is not started here, but by RequestMusic on the following calls of
  // Advance.
  if (!Looped && !music.empty() && position != 0) {
    Call(MovieHooks.PlayMusic, ProgramFolder() + "Sound\\" + music + ".ogg");
    if (MovieHooks.MusicPlaying && MovieHooks.MusicPlaying()) Call(MovieHooks.SetMusicPosition, position);
  }
  StepTick = now;
  NextStep = s + 1;
  if (Looped) {
    // Index 0 makes AdvanceCaption and CaptionLines do nothing, so the backdrop runs without
    // captions.
    CaptionIndex = 0;
  } else {
    // One click lets one step start; the next waiting step needs its own.
    Clicked = false;
    CaptionIndex = 1;
    CaptionTick = now;
  }
  frame_change::Mark();
}

// An actor drawn as one piece speaks for itself; a layered figure leaves the box without speaker.
void TFMoviePlayer::StartTalk(const rMovieStep& Step) {
  if (!MovieHooks.ShowTalk) return;
  const auto talk = [](const rMovieMover& m, const rMovieActor& a, bool party, int slot) {
    const uint16_t id = mf::U16(a.Talk.data(), 0);
    // Applies is not consulted, so an actor the step does not move can still speak.
    if (!m.Exists || id == 0) return;
    const std::string text = MovieText(id);
    if (text.empty()) return;
    const TMovieHuman* figure = !MovieActors ? nullptr
                                : party      ? MovieActors->Party(slot)
                                             : MovieActors->Scripted(slot);
    const rMovieSpeaker speaker{party, slot, FTalk && FTalk->SpeakerSide(id) != 0};
    // The speaker is a local object, so the hook may use the pointer only during the call.
    MovieHooks.ShowTalk(text, mf::U16(a.Talk.data(), 2), figure && figure->BodySet == 0 ? &speaker : nullptr);
  };
  for (size_t i = 1; i < Party.size() && i < Step.Party.size(); ++i)
    talk(Party[i], Step.Party[i], true, int(i));
  for (size_t i = 1; i <= Script->ActorCount(); ++i) talk(Actors[i], Step.Actors[i], false, int(i));
}

// ---- Light effects ----------------------------------------------------------------------------

void TFMoviePlayer::StartLight(const rMovieLight& Light) {
  const uint8_t* r = Light.Record.data();
  const uint8_t layer = r[1];
  auto process = std::make_unique<TLightInfoProcess>();
  process->Record = TLightRecord::Read(r);
  process->Record.Follow = 0;  // the record's last two bytes hold its end step
  process->ScenePoints = true;
  process->Start();
  // Layer 0 and layers past the lists have no place to be drawn, so the process is dropped when it
  // leaves scope.
  if (layer == 0 || layer >= kLightLayers) return;
  LightLists[layer].push_back({std::move(process), r[11] != 0, r[39], mf::U16(r, 52)});
}

// The lights whose start step is this one; a repeating light also takes the next repeat slot, with
// its first firing counted. The backdrop starts no bitmap lights.
void TFMoviePlayer::StartLights(int s, bool Looped, uint32_t Now) {
  if (!Looped) {
    for (int l = 1; l <= Script->BmpLightCount(); ++l) {
      const rMovieBmpLight& light = Script->BmpLights[size_t(l)];
      if (light.StartStep != s) continue;
      auto process = std::make_unique<TBmpLightInfoProcess>();
      process->Record = TBmpLightInfoProcess::TRecord::Read(light.Record.data());
      process->Start();
      const uint8_t layer = process->Record.Slot;
      if (layer != 0 && layer < kLightLayers) BmpLightLists[layer].push_back(std::move(process));
    }
  }
  for (int l = 1; l <= Script->LightCount(); ++l) {
    const rMovieLight& light = Script->Lights[size_t(l)];
    if (light.StartStep == s) StartLight(light);
  }
  for (int l = 1; l <= Script->LightCount(); ++l) {
    const rMovieLight& light = Script->Lights[size_t(l)];
    if (light.StartStep != s || light.Repeat[1] == 0) continue;
    rMovieRepeat& slot = Repeats[size_t(NextRepeat)];
    // The slots form a ring; when they are all taken, the one filled longest ago is overwritten.
    NextRepeat = (NextRepeat + 1) % kRepeatSlots;
    slot = {true, light, 1, Now};
  }
}

void TFMoviePlayer::FireRepeats(uint32_t Now) {
  for (rMovieRepeat& slot : Repeats) {
    if (!slot.Used) continue;
    const uint8_t count = slot.Light.Repeat[1];
    // Fired starts at 1 for the firing made by StartLights. A count of 2 with a delay of 500
    // therefore fires again after about 500 and 1000 milliseconds, three times in all, and then
    // frees the slot. One call fires a slot at most once, however late it comes.
    if (slot.Fired > count || Now - slot.LastFired < mf::U16(slot.Light.Repeat.data(), 2)) continue;
    StartLight(slot.Light);
    slot.LastFired = Now;
    ++slot.Fired;
    if (slot.Fired > count) slot = {};
    frame_change::Mark();
  }
}

// From the last entry to the first: the lights that are over go, the others are drawn.
void TFMoviePlayer::DrawLightLayer(int Layer) {
  auto& bitmaps = BmpLightLists[size_t(Layer)];
  // Going backwards, an erase shifts only entries already visited.
  for (size_t i = bitmaps.size(); i-- > 0;) {
    TBmpLightInfoProcess* p = bitmaps[i].get();
    if (!p || p->Ended(Layer) || (p->Record.Loop != 0 && p->Record.EndStep < NextStep)) {
      bitmaps.erase(bitmaps.begin() + std::ptrdiff_t(i));
      continue;
    }
    p->StepAndDraw(Layer);
  }
  auto& lights = LightLists[size_t(Layer)];
  for (size_t i = lights.size(); i-- > 0;) {
    const rMovieLightRun& run = lights[i];
    // With lifetime 0 the light lasts until its process stops. An end step counts as reached when
    // that step is shown: with end step 3, starting step 3 makes NextStep 4 and the light goes.
    // Another lifetime without the end-step flag stays until FreeLights.
    const bool over = !run.Process || (run.Lifetime == 0 && run.Process->Stopped(Layer)) ||
                      ((run.EndsAtEndStep || run.Lifetime == 1) && run.EndStep < NextStep);
    if (over) {
      lights.erase(lights.begin() + std::ptrdiff_t(i));
      continue;
    }
    run.Process->DrawPicture(Layer);
  }
}

void TFMoviePlayer::FreeLights() {
  for (auto& list : LightLists) list.clear();
  for (auto& list : BmpLightLists) list.clear();
  Repeats = {};
  NextRepeat = 0;
}

void TFMoviePlayer::AdvanceCaption(uint32_t Now) {
  // The 84 caption bytes are 21 entries of four: a duration, then a talk id. Index 3 reads bytes 8
  // to 11. An id of 0 ends the list early.
  if (CaptionIndex < 1 || CaptionIndex > 21) return;
  const uint8_t* entry = ShownStep().Captions.data() + (CaptionIndex - 1) * 4;
  if (mf::U16(entry, 2) == 0) return;
  if (Now - CaptionTick < mf::U16(entry, 0)) return;
  CaptionTick = Now;
  ++CaptionIndex;
  frame_change::Mark();
}

void TFMoviePlayer::RequestMusic() {
  // Advance asks on each call, so the hook receives the same file again and again while a step is
  // shown.
  const std::string music = mf::ShortString(ShownStep().Music.data(), 6);
  if (!music.empty()) Call(MovieHooks.PlayMusic, ProgramFolder() + "Sound\\" + music + ".ogg");
}

void TFMoviePlayer::StepSequences(uint32_t Now) {
  for (rMovieMover& a : Party)
    if (a.Exists) a.StepSequence(Now);
  for (rMovieMover& a : Actors)
    if (a.Exists) a.StepSequence(Now);
}

void TFMoviePlayer::Advance() {
  if (!Playing() || !Script) return;
  const int s = NextStep;
  // Nothing below may run after StopMovie, which can already have put another script on this
  // player.
  if (s > Script->StepCount()) {
    StopMovie();
    return;
  }
  const uint32_t now = platform::GetTickCount();
  StepSequences(now);
  FireRepeats(now);
  AdvanceCaption(now);
  RequestMusic();
  if (!CanStartStep(s)) return;
  // The last step is not started here; meeting its condition is what triggers the transition. The
  // frame must be frozen before StopMovie frees the actors and lights.
  if (s == Script->StepCount() && Script->EndsWithTransition()) {
    // The transition starts from one more frame of the shown step.
    DrawFrame();
    Call(MovieHooks.FreezeFrame);
    StopMovie();
    return;
  }
  StartStep(s, false);
  // Starting the last step ends the scene in the same call. With five steps, step 4 is the last
  // one that stays on screen, and step 5 serves as the end mark.
  if (NextStep > Script->StepCount()) StopMovie();
}

void TFMoviePlayer::AdvanceLooped() {
  if (!Playing() || !Script) return;
  if (Script->StepCount() == 0) return;
  // The loop returns to step 1, so step 0's placement is not repeated and actors go on from where
  // the last round left them.
  if (NextStep > Script->StepCount()) NextStep = 1;
  StepSequences(platform::GetTickCount());
  FireRepeats(platform::GetTickCount());
  AdvanceCaption(platform::GetTickCount());
  if (!CanStartStep(NextStep)) return;
  StartStep(NextStep, true);
  if (NextStep > Script->StepCount()) NextStep = 1;
}

// ---- Drawing ----------------------------------------------------------------------------------

void TFMoviePlayer::UpdateCamera(uint32_t Now) {
  Camera.Step(Now);
  // The camera point is the middle of the view: X 400 on a screen 800 wide gives 0.
  ViewX = Camera.X - ScreenWidth / 2;
  ViewY = Camera.Y - ScreenHeight / 2;
  if (Script->FreeCamera != 1 && Background >= 0 && Se_CachePicDB) {
    const int32_t w = Se_CachePicDB->JpgWidth(Background);
    const int32_t h = Se_CachePicDB->JpgHeight(Background);
    // The view is held inside the picture: 1100 on a picture 1600 wide and a screen of 800 becomes
    // 800. The order decides for small pictures: a narrow one starts at the left edge, while a low
    // one of 500 on a screen of 600 gives -100 and sits at the bottom.
    ViewY = std::max(0, ViewY);
    ViewY = std::min(ViewY, h - ScreenHeight);
    ViewX = std::min(ViewX, w - ScreenWidth);
    ViewX = std::max(0, ViewX);
  }
  effect_view::OffsetX = ViewX;
  effect_view::OffsetY = ViewY;
}

void TFMoviePlayer::DrawFade(bool White) {
  if (!(White ? WhiteOn : DarkOn)) return;
  if (rSurface16* t = Target()) {
    const uint32_t colour =
        White ? MakeARGB(uint32_t(FadeLevel), 255, 255, 255) : MakeARGB(uint32_t(FadeLevel), 40, 40, 40);
    BlendColorRect16(t->Width, t->Height, t->Pixels, t->Pitch, 0, 0, t->Width, t->Height, colour, false);
  }
  if (FadeLevel == FadeTarget) return;
  // The fade advances once per drawn frame, so another frame must be asked for until it reaches
  // its target.
  frame_change::Mark();
  if (Descending) {
    // A step may pass the target for one frame and is then set to it: from 100 toward 90 by 25,
    // the level goes to 75 and then to 90.
    FadeLevel = FadeTarget >= FadeLevel ? FadeTarget : std::max(0, FadeLevel - FadeStep);
  } else {
    FadeLevel = FadeTarget <= FadeLevel ? FadeTarget : std::min(255, FadeLevel + FadeStep);
  }
}

int32_t TFMoviePlayer::LetterboxHeight() const {
  if (!Script || Script->Letterbox == 0 || ScreenWidth == 800) return 0;
  // The open area is 600 high: a screen of 768 gives bars of 84. The result can be negative on a
  // lower screen, so callers test for more than 0.
  return (ScreenHeight - 600) / 2;
}

void TFMoviePlayer::DrawLetterbox() {
  const int32_t bar = LetterboxHeight();
  rSurface16* t = Target();
  if (bar <= 0 || !t) return;
  const auto fill = [t](int32_t x, int32_t y, int32_t w, int32_t h) {
    FillRectValue16(t->Width, t->Height, t->Pixels, t->Pitch, 0, x, y, TRect{0, 0, w, h});
  };
  fill(0, 0, ScreenWidth, bar);
  fill(0, ScreenHeight - bar, ScreenWidth, bar);
  if (Script->Letterbox == 2) {
    // Kind 2 also closes the sides to leave 800 pixels: a width of 1024 gives 112 on each side.
    const int32_t side = (ScreenWidth - 800) / 2;
    fill(0, 0, side, ScreenHeight);
    fill(ScreenWidth - side, 0, side, ScreenHeight);
  }
}

void TFMoviePlayer::CaptionLines(std::string& First, std::string& Second) const {
  First.clear();
  Second.clear();
  if (!Script || CaptionIndex < 1 || CaptionIndex > 21) return;
  const uint8_t* entry = ShownStep().Captions.data() + (CaptionIndex - 1) * 4;
  const uint16_t talk = mf::U16(entry, 2);
  if (talk == 0) return;
  const std::string text = MovieText(talk);
  const size_t lineFeed = text.find('\n');
  // The first line ends at its line feed (kept) or after 60 bytes.
  const size_t firstEnd =
      lineFeed != std::string::npos && lineFeed < kCaptionBytes ? lineFeed + 1 : kCaptionBytes;
  First = text.substr(0, std::min(firstEnd, text.size()));
  // A text of 100 bytes without a line feed splits into 60 and 40. Whatever lies beyond the second
  // 60 bytes is not shown.
  if (firstEnd < text.size()) Second = text.substr(firstEnd, kCaptionBytes);
}

void TFMoviePlayer::DrawCaption() {
  std::string first;
  std::string second;
  CaptionLines(first, second);
  if (first.empty() || !MovieHooks.DrawText) return;
  int32_t h = ScreenHeight;
  if (LetterboxHeight() > 0 && ScreenHeight == 768) h += 30;
  if (second.empty()) h += 25;
  // The division comes first and drops the remainder. On a 600 high screen one line sits at 625 /
  // 8 * 7 = 546; two lines sit at 525 and 555.
  const int32_t y = (h / 8) * 7;
  const auto line = [](const std::string& s) {
    std::string out = s;
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  };
  const std::string a = line(first);
  // Two bytes make one character of 24 pixels, so 20 bytes are 240 wide and start at 280 on an 800
  // screen. The line feed is removed first, or it would count in the width.
  MovieHooks.DrawText((ScreenWidth - int32_t(a.size() / 2) * 24) / 2, y, a, 24);
  if (second.empty()) return;
  const std::string b = line(second);
  MovieHooks.DrawText((ScreenWidth - int32_t(b.size() / 2) * 24) / 2, y + 30, b, 24);
}

void TFMoviePlayer::DrawPrompt() {
  const uint8_t state = State();
  if ((state != 1 && state != 3) || !MovieHooks.DrawText) return;
  std::string prompt = B5("按[ESC]略過動畫");
  if (WaitsForClick()) prompt += B5("，按左鍵繼續下一步...");
  // Aligned to the right at 8 pixels a byte, with 8 more as a margin.
  MovieHooks.DrawText(ScreenWidth - int32_t(prompt.size() + 1) * 8, 3, prompt, 16);
}

// Every actor takes its step; the shown ones are drawn from the top of the screen down, party
// actors before scripted ones where they stand level.
void TFMoviePlayer::DrawActors(uint32_t Now) {
  struct Shown {
    bool Party;
    int Slot;
    int32_t Y;
  };
  std::vector<Shown> order;
  for (size_t i = 0; i < Party.size(); ++i) {
    if (!Party[i].Exists) continue;
    // Hidden actors step as well, because a later step may wait for their arrival.
    Party[i].Step(Now);
    if (Party[i].Shown) order.push_back({true, int(i), Party[i].Y});
  }
  for (size_t i = 0; i < Actors.size(); ++i) {
    if (!Actors[i].Exists) continue;
    Actors[i].Step(Now);
    if (Actors[i].Shown) order.push_back({false, int(i), Actors[i].Y});
  }
  std::stable_sort(order.begin(), order.end(), [](const Shown& a, const Shown& b) { return a.Y < b.Y; });
  // The hook is given the view position itself, so the shared offset is zero during these calls
  // and is put back for the light layers drawn next.
  effect_view::OffsetX = effect_view::OffsetY = 0;
  if (MovieHooks.DrawActor)
    for (const Shown& s : order)
      MovieHooks.DrawActor(s.Party, s.Slot, s.Party ? Party[size_t(s.Slot)] : Actors[size_t(s.Slot)], ViewX,
                           ViewY, ShakeX, ShakeY);
  effect_view::OffsetX = ViewX;
  effect_view::OffsetY = ViewY;
}

void TFMoviePlayer::DrawFrame() {
  const uint32_t now = platform::GetTickCount();
  // Comes before UpdateCamera, which needs a valid picture index to limit the view by its size.
  KeepBackground();
  if (Playing() && Script) UpdateCamera(now);
  if (Background >= 0 && Se_CachePicDB) Se_CachePicDB->DrawJpg(Background, -ViewX, -ViewY, 0);
  if (!Playing() || !Script) return;
  // The dark fade covers only the background; the white one, drawn later, also covers weather,
  // lights and actors.
  DrawFade(false);
  const rWeatherView view{ViewX, ViewY, ScreenWidth, ScreenHeight};
  if (FT_EffectManage) FT_EffectManage->DrawWeatherFirst(view);
  // Layer 1 lies under the actors, layers 2 to 9 over them.
  DrawLightLayer(1);
  DrawActors(now);
  for (int layer = 2; layer < kLightLayers; ++layer) DrawLightLayer(layer);
  if (FT_EffectManage) FT_EffectManage->DrawWeatherSecond(view);
  DrawFade(true);
  DrawLetterbox();
  if (ShakeStrength != 0 && MovieHooks.ShakeFrame) MovieHooks.ShakeFrame(ShakeX, ShakeY);
  DrawCaption();
  DrawPrompt();
}

// ---- The backdrop, drawn only when it changed -------------------------------------------------

bool TFMoviePlayer::CanHoldStill() const {
  if (!Playing() || !Script) return true;
  // A fade that has reached its target no longer changes the picture, so it does not prevent
  // holding still.
  if (ShakeStrength != 0 || ((DarkOn || WhiteOn) && FadeLevel != FadeTarget)) return false;
  for (const rMovieMover& a : Party)
    if (a.Exists && a.Shown) return false;
  for (const rMovieMover& a : Actors)
    if (a.Exists && a.Shown) return false;
  for (int layer = 0; layer < kLightLayers; ++layer)
    if (!LightLists[size_t(layer)].empty() || !BmpLightLists[size_t(layer)].empty()) return false;
  for (const rMovieRepeat& r : Repeats)
    if (r.Used) return false;
  return !FT_EffectManage || TFT_EffectManage::CanHoldStill(FT_EffectManage->WeatherBits);
}

bool TFMoviePlayer::AdvanceBackdrop() {
  AdvanceLooped();
  plainBackdrop_ = !CanHoldStill();
  if (plainBackdrop_) {
    // DrawFrame does not record what it paints, so the old values are dropped and the first still
    // frame afterwards is painted.
    hasDrawnLooks_ = false;
    return backdropChanged_ = true;
  }
  // The moves DrawFrame makes, in its order; the actors are hidden.
  const bool playing = Playing() && Script;
  if (playing) {
    const uint32_t now = platform::GetTickCount();
    // DrawBackdrop paints without moving anything, so the motion has to happen here, even on ticks
    // where no drawing follows.
    UpdateCamera(now);
    const rWeatherView view{ViewX, ViewY, ScreenWidth, ScreenHeight};
    if (FT_EffectManage) FT_EffectManage->StepStillWeatherFirst(view, now);
    for (rMovieMover& a : Party)
      if (a.Exists) a.Step(now);
    for (rMovieMover& a : Actors)
      if (a.Exists) a.Step(now);
    if (FT_EffectManage) FT_EffectManage->StepStillWeatherSecond(view, now);
  }
  looks_.clear();
  // Whatever can alter the still picture has to be in this list; a value left out would change
  // without a repaint.
  looks_.insert(looks_.end(), {Background, ViewX, ViewY, playing, DarkOn, WhiteOn, FadeLevel, CaptionIndex,
                               NextStep, LetterboxHeight(), ScreenWidth, ScreenHeight});
  if (playing && FT_EffectManage) {
    // The letterbox bars are drawn over the weather.
    const int32_t bar = std::max(0, LetterboxHeight());
    const int32_t side = bar > 0 && Script->Letterbox == 2 ? (ScreenWidth - 800) / 2 : 0;
    // The part left open by the bars: on 1024 by 768 with kind 2 it starts at 112, 84 and measures
    // 800 by 600.
    const rWeatherView seen{side, bar, ScreenWidth - 2 * side, ScreenHeight - 2 * bar};
    FT_EffectManage->AppendStillWeatherLooks({ViewX, ViewY, ScreenWidth, ScreenHeight}, seen, looks_);
  }
  // Compared with what was last painted, not last computed, so a change stays pending until
  // DrawBackdrop runs.
  backdropChanged_ = !hasDrawnLooks_ || looks_ != drawnLooks_;
  return backdropChanged_;
}

void TFMoviePlayer::DrawBackdrop() {
  // Relies on the AdvanceBackdrop call before it for this choice, the view and looks_. Actors and
  // lights are missing from the still path because CanHoldStill rules out visible ones.
  if (plainBackdrop_) {
    DrawFrame();
    return;
  }
  KeepBackground();
  if (Background >= 0 && Se_CachePicDB) Se_CachePicDB->DrawJpg(Background, -ViewX, -ViewY, 0);
  if (Playing() && Script) {
    DrawFade(false);
    const rWeatherView view{ViewX, ViewY, ScreenWidth, ScreenHeight};
    if (FT_EffectManage) FT_EffectManage->PaintStillWeatherFirst(view);
    if (FT_EffectManage) FT_EffectManage->PaintStillWeatherSecond(view);
    DrawFade(true);
    DrawLetterbox();
    DrawCaption();
    DrawPrompt();
  }
  drawnLooks_ = looks_;
  hasDrawnLooks_ = true;
}
