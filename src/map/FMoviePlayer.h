#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "map/FMovieData.h"

class TBmpLightInfoProcess;
class TLightInfoProcess;
struct rMovieMover;

// Who says a cut-scene talk line: a party actor (1..6) or a scripted one (1..100), shown on the
// side its talk record names.
struct rMovieSpeaker {
  bool Party = false;
  int Slot = 0;
  bool OnRight = false;
};

// What the cut-scene player needs of the shell, the sound and the text layers.
struct TMovieHooks {
  std::function<uint8_t()> MovieState;
  std::function<void(uint8_t)> SetMovieState;
  std::function<std::string()> ProgramFolder;
  std::function<void()> HideAllWindows;
  std::function<void()> ShowServerList;    // a backdrop that does not load
  std::function<void()> ShowStartWindows;  // the agreement, or the server list's download in state 4
  std::function<void(const std::string& Path)> PlayEffect;
  std::function<void(const std::string& Path)> PlayMusic;  // nothing when it already plays
  std::function<bool()> MusicPlaying;
  std::function<std::string()> MusicFile;
  std::function<int32_t()> MusicPosition;
  std::function<void(int32_t)> SetMusicPosition;
  // White text in the 16- or 24-pixel font.
  std::function<void(int32_t X, int32_t Y, const std::string& Text, int Size)> DrawText;
  // The message box with an actor's talk for Ms, not modal, with the actor as its speaker when
  // there is one; hidden when the cut-scene ends.
  std::function<void(const std::string& Text, uint32_t Ms, const rMovieSpeaker* Speaker)> ShowTalk;
  std::function<void()> HideTalk;
  // The frame copied to the still buffer and redrawn shaken; the offset it was drawn at.
  std::function<void(int32_t& OffsetX, int32_t& OffsetY)> ShakeFrame;
  // The frame kept in the still buffer and presented, for the transition that ends the cut-scene.
  std::function<void()> FreezeFrame;
  // The actors' figures: created with the looks of the party and of NpcIds[1..ActorCount]
  // (answering the party's member count), drawn at a mover's place, freed.
  std::function<int(const uint16_t* NpcIds, int ActorCount)> PrepareActors;
  // A mover whose FacePending is set gets its Direction from the figure and the flag cleared.
  std::function<void(bool Party, int Slot, rMovieMover& Mover, int32_t ViewX, int32_t ViewY, int32_t ShakeX,
                     int32_t ShakeY)>
      DrawActor;
  std::function<void()> FreeActors;
};
inline TMovieHooks MovieHooks;

// The music that played when "1000104.ctn" started, resumed when "1000105.ctn" ends.
struct rMusicInfo {
  std::string File;
  int32_t Position = 0;
};
inline rMusicInfo MusicInfo;

// A figure of the cut-scene (or its camera): where it stands, where it goes and how.
struct rMovieMover {
  bool Exists = false;
  bool Shown = false;
  uint8_t Motion = 0;  // 1 walk, 2 jump, 3 place
  int32_t X = 0, Y = 0;
  int32_t TargetX = 0, TargetY = 0;
  double Speed = 0.36;  // px per ms
  uint32_t MoveTick = 0;
  bool Idle = true;
  uint8_t Action = 8;
  uint8_t Direction = 4;
  bool Jumping = false;
  // Turned to the point of its last record when that asked for it (the figure knows the rows).
  bool FacePending = false;
  int32_t FaceFromX = 0, FaceFromY = 0, FaceToX = 0, FaceToY = 0;
  uint16_t JumpLength = 0;
  uint8_t ShowWeapon = 0;
  // A frame sequence: (sprite row, frame) pairs shown one after the other; while one runs the
  // figure shows SpriteRow and holds HoldFrame (255: it animates by its action).
  uint8_t SeqLength = 0, SeqIndex = 0;
  bool SeqLoop = false;
  uint16_t SeqDelay = 0;
  uint32_t SeqTick = 0;
  std::array<std::array<uint8_t, 2>, 10> Seq{};
  uint8_t SpriteRow = 0;
  uint8_t HoldFrame = 255;

  void StartMotion(uint8_t Kind, int32_t PointX, int32_t PointY, uint32_t Now);
  void Step(uint32_t Now);
  void StepSequence(uint32_t Now);
};

// A light effect of the cut-scene while it runs, with what decides when it goes.
struct rMovieLightRun {
  std::unique_ptr<TLightInfoProcess> Process;
  bool EndsAtEndStep = false;
  uint8_t Lifetime = 0;  // 0 ends with its picture, 1 lasts until the end step
  uint16_t EndStep = 0;
};

// A repeating light effect: its records, how often it has fired and when it fired last.
struct rMovieRepeat {
  bool Used = false;
  rMovieLight Light;
  uint8_t Fired = 0;
  uint32_t LastFired = 0;
};

// Plays one cut-scene script over the whole screen: background, camera, actors, captions, sound
// and music, light effects in ten layers, fades, weather and letterbox bars. The shell's tick
// drives it by the movie state.
class TFMoviePlayer {
 public:
  static constexpr int kLightLayers = 10;
  static constexpr int kRepeatSlots = 20;

  TFMoviePlayer();
  ~TFMoviePlayer();

  void PlayMovie(const std::string& Name);
  void StopMovie();
  void StopAll();
  void Advance();        // states 1 and 3
  void AdvanceLooped();  // state 4, the backdrop
  void DrawFrame();
  // The backdrop moves every tick and is drawn only when the frame asks: AdvanceBackdrop moves it
  // as AdvanceLooped and DrawFrame together would and answers whether the frame it would draw now
  // differs from the one DrawBackdrop drew last; DrawBackdrop draws it without moving it again.
  bool AdvanceBackdrop();
  void DrawBackdrop();
  // The last AdvanceBackdrop's answer.
  bool BackdropChanged() const { return backdropChanged_; }
  void ClickContinue();

  bool Playing() const { return NextStep != 0; }
  bool CanStartStep(int Step) const;
  // The prompt's second part shows while the next step waits for a click.
  bool WaitsForClick() const;
  // The caption lines of the shown step (empty when there is none).
  void CaptionLines(std::string& First, std::string& Second) const;
  int32_t LetterboxHeight() const;

  std::string Name;
  std::unique_ptr<rMovieScript> Script;
  int Background = -1;
  std::string BackgroundName;  // of the shown step; looked up again when the store's indices move
  uint32_t BackgroundGeneration = 0;
  int32_t ViewX = 0, ViewY = 0;
  std::array<rMovieMover, rMovieScript::kMaxParty + 2> Party{};
  std::array<rMovieMover, rMovieScript::kMaxActors + 1> Actors{};
  rMovieMover Camera;
  int NextStep = 0;
  uint32_t StepTick = 0;
  int32_t ShakeStrength = 0;
  int32_t ShakeX = 0, ShakeY = 0;  // the offset of the last shaken frame
  bool DarkOn = false, WhiteOn = false, Descending = false;
  int32_t FadeLevel = 0, FadeTarget = 0, FadeStep = 0;
  int CaptionIndex = 0;
  uint32_t CaptionTick = 0;
  rMusicInfo Remembered;
  bool Clicked = false;
  bool StartedFollowUp = false;
  // Running light effects and bitmap lights by drawing layer (layer 0 is never drawn, so not kept).
  std::array<std::vector<rMovieLightRun>, kLightLayers> LightLists;
  std::array<std::vector<std::unique_ptr<TBmpLightInfoProcess>>, kLightLayers> BmpLightLists;
  std::array<rMovieRepeat, kRepeatSlots> Repeats;
  int NextRepeat = 0;  // the slot the next repeating light takes

 private:
  void StartPlayback();
  void StartStep(int Step, bool Looped);
  void ApplyActors(const rMovieStep& Step, uint32_t Now);
  void ApplyCamera(const rMovieStep& Step, uint32_t Now);
  void StartFade(const rMovieStep& Step);
  void SetBackground(const rMovieStep& Step);
  // Loads the background again after a map load freed the store's JPEG pictures under it.
  void KeepBackground();
  void StartTalk(const rMovieStep& Step);
  void StartLights(int Step, bool Looped, uint32_t Now);
  void StartLight(const rMovieLight& Light);
  void FireRepeats(uint32_t Now);
  void DrawLightLayer(int Layer);
  void FreeLights();
  void AdvanceCaption(uint32_t Now);
  void RequestMusic();
  void UpdateCamera(uint32_t Now);
  void DrawFade(bool White);
  void DrawLetterbox();
  void DrawCaption();
  void DrawPrompt();
  void DrawActors(uint32_t Now);
  void StepSequences(uint32_t Now);
  const rMovieStep& ShownStep() const;
  uint8_t State() const;
  // No shown actor, shake, running fade or weather that moves every tick: the frame can stay the
  // same from one tick to the next.
  bool CanHoldStill() const;

  bool plainBackdrop_ = true;  // this tick's backdrop moves as DrawFrame draws it
  bool hasDrawnLooks_ = false;
  bool backdropChanged_ = true;
  std::vector<int32_t> looks_, drawnLooks_;  // what the backdrop's frame depends on: now, last drawn
};

inline std::unique_ptr<TFMoviePlayer> FMoviePlayer;
