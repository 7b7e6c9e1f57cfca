/*
 * Fills the hooks through which the cut-scene player reaches state, windows, sound, text and
 * actors, and the hooks through which input, replies and the controller reach the player. Most
 * callbacks check their global when they run and fall back to false, zero, an empty string or no
 * action. Actors must be prepared before they can be drawn or speak, since both look them up by
 * party flag and slot. The main form is captured by reference and must outlive the hooks.
 */
#include "shell/MovieWiring.h"

#include <tuple>

#include "characters/MovieHuman.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "map/FMoviePlayer.h"
#include "net/EventReplySeams.h"
#include "net/ReplySeams.h"
#include "shell/ConfigManage.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/GameFormTable.h"
#include "shell/MainInputHooks.h"
#include "shell/Ogg.h"
#include "shell/ResetToLogin.h"
#include "shell/SharedUtils.h"
#include "text/DrawFont.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/Se_UIHandler.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// The agreement first unless it was accepted, else (behind the login) the server list's download.
void ShowStartWindows() {
  // A missing configuration counts as not agreed, so the agreement is shown in that case too.
  const bool agreed = ConfigManage && ConfigManage->ReadAgree != 0;
  if (!agreed) {
    if (GameFormSeams.ShowAgreement) GameFormSeams.ShowAgreement();
    return;
  }
  // The download starts in movie state 4 alone; in another state an accepted agreement leads to no
  // action here.
  if (FCtrl && FCtrl->MovieState == 4 && GameFormSeams.StartServerListDownload)
    GameFormSeams.StartServerListDownload();
}

void WireSound() {
  MovieHooks.PlayEffect = [](const std::string& path) {
    if (Ogg) Ogg->PlayEffect(path);
  };
  MovieHooks.PlayMusic = [](const std::string& path) {
    if (Ogg) Ogg->PlayMusic(path);
  };
  // MapMusic is tested separately because the sound object can exist with no music loaded. File
  // name and position then fall back to an empty string and 0.
  MovieHooks.MusicPlaying = [] { return Ogg && Ogg->MapMusic && Ogg->MapMusic->Playing(); };
  MovieHooks.MusicFile = [] { return Ogg && Ogg->MapMusic ? Ogg->MapMusic->FileName() : std::string(); };
  MovieHooks.MusicPosition = [] { return Ogg && Ogg->MapMusic ? int32_t(Ogg->MapMusic->Position()) : 0; };
  MovieHooks.SetMusicPosition = [](int32_t position) {
    if (Ogg && Ogg->MapMusic) Ogg->MapMusic->SetPosition(position);
  };
}

// The actor as the message box's speaker: its own look, kind and name, found again by its number.
TSpeaker SpeakerOf(const rMovieSpeaker& speaker) {
  // The default speaker is returned when the slot has no figure. ShowTalk recognises it by its Id
  // of 0 and shows the text without a speaker.
  TSpeaker s;
  const TMovieHuman* figure = !MovieActors    ? nullptr
                              : speaker.Party ? MovieActors->Party(speaker.Slot)
                                              : MovieActors->Scripted(speaker.Slot);
  if (!figure) return s;
  s.Id = figure->Id;
  s.Kind = figure->Kind;
  s.Name = figure->Name;
  s.NpcPicture = figure->NpcNo;
  std::tie(s.FrameWidth, s.FrameHeight) = BodyFrameSize(figure->BodySet, figure->BodyId, kSpeakerRow);
  // Together with the slot this identifies the actor again later: 1 stands for a party figure, 2
  // for a scripted one.
  s.CutSceneActor = speaker.Party ? 1 : 2;
  s.CutSceneSlot = speaker.Slot;
  return s;
}

// The actors are cut-scene figures of the characters; the movie player moves them.
void WireActors() {
  MovieHooks.PrepareActors = [](const uint16_t* npcIds, int count) {
    // The container is made once and reused by later cut-scenes. The result is the player's team
    // member count, or 0 without a player.
    if (!MovieActors) MovieActors = std::make_unique<TMovieActors>();
    MovieActors->Prepare(npcIds, count);
    return Player ? int{Player->TeamMemberCount} : 0;
  };
  MovieHooks.DrawActor = [](bool party, int slot, rMovieMover& m, int32_t viewX, int32_t viewY,
                            int32_t shakeX, int32_t shakeY) {
    TMovieHuman* figure = !MovieActors ? nullptr
                          : party      ? MovieActors->Party(slot)
                                       : MovieActors->Scripted(slot);
    if (!figure) return;
    // A turn request is served once, at the first draw that finds the figure. The mover is passed
    // by reference, so the new direction lasts for later frames. If both points coincide, say
    // (5,5) and (5,5), there is no direction to work out and the old one stays, but the request is
    // still cleared.
    if (m.FacePending) {
      m.FacePending = false;
      if (m.FaceFromX != m.FaceToX || m.FaceFromY != m.FaceToY)
        m.Direction = figure->DirectionTo(m.FaceFromX, m.FaceFromY, m.FaceToX, m.FaceToY);
    }
    TMovieActors::TPose pose;
    pose.SceneX = m.X;
    pose.SceneY = m.Y;
    pose.TargetX = m.TargetX;
    pose.TargetY = m.TargetY;
    pose.Action = m.Action;
    pose.Direction = m.Direction;
    pose.Idle = m.Idle;
    pose.Jumping = m.Jumping;
    pose.JumpLength = m.JumpLength;
    pose.ShowWeapon = m.ShowWeapon;
    pose.Sequence = m.SeqLength != 0;
    pose.SpriteRow = m.SpriteRow;
    pose.HoldFrame = m.HoldFrame;
    TMovieActors::Draw(*figure, pose, viewX, viewY, shakeX, shakeY);
  };
  MovieHooks.FreeActors = [] {
    // The container itself is kept, so the next PrepareActors fills the same object.
    if (MovieActors) MovieActors->Clear();
  };
}

}  // namespace

void WireMovie(TForm1& form) {
  MovieHooks.MovieState = [] { return FCtrl ? FCtrl->MovieState : uint8_t{0}; };
  MovieHooks.SetMovieState = [](uint8_t state) {
    if (FCtrl) FCtrl->MovieState = state;
  };
  MovieHooks.ProgramFolder = [] { return ProgramFolder(); };
  MovieHooks.HideAllWindows = [] {
    if (Se_UIHandler) Se_UIHandler->HideAllWindows();
  };
  // A backdrop that does not load still leads on to the server list.
  MovieHooks.ShowServerList = [] {
    if (GameFormSeams.ShowServerList) GameFormSeams.ShowServerList();
    ShowStartWindows();
  };
  MovieHooks.ShowStartWindows = ShowStartWindows;
  MovieHooks.DrawText = [](int32_t x, int32_t y, const std::string& text, int size) {
    if (!DrawFont) return;
    // Size 24 has its own font call; every other size is drawn at 16.
    if (size == 24)
      DrawFont->TextOut24(x, y, text, kWhite, 0, 2);
    else
      DrawFont->TextOut16(x, y, text, kWhite, 0, 1, false);
  };
  WireSound();
  MovieHooks.ShowTalk = [](const std::string& text, uint32_t ms, const rMovieSpeaker* speaker) {
    if (!DialogBox) return;
    const TSpeaker who = speaker ? SpeakerOf(*speaker) : TSpeaker{};
    // The speaker is a local, so the pointer handed over is valid only until this callback
    // returns. An Id of 0 passes null in its place, for narration as well as for a missing actor.
    DialogBox->SetSpeaker(who.Id != 0 ? &who : nullptr, speaker && speaker->OnRight, true);
    DialogBox->ShowText(text, int32_t(ms), false, false);
  };
  // The actors go with the cut-scene; so does the box's speaker.
  MovieHooks.HideTalk = [] {
    if (!DialogBox) return;
    DialogBox->SetSpeaker(nullptr, false, false);
    if (DialogBox->Visible) DialogBox->Hide();
  };
  // The copy must come first, because the shake works on the still buffer and would otherwise move
  // an older picture. Both offsets are references, so the form can change the caller's values.
  MovieHooks.ShakeFrame = [&form](int32_t& x, int32_t& y) {
    form.CopyBufToStillBuf();
    form.shakeStillBuf(x, y);
  };
  MovieHooks.FreezeFrame = [&form] {
    form.CopyBufToStillBuf();
    form.PresentBackBuffer();
  };

  WireActors();

  // These two hooks live inside the controller, so it must exist when WireMovie runs; otherwise
  // they are not set. The other callbacks test FCtrl at call time instead.
  if (FCtrl) {
    FCtrl->Hooks.CutScenePlayerExists = [] { return FMoviePlayer != nullptr; };
    FCtrl->Hooks.StopCutScene = [] {
      if (FMoviePlayer) FMoviePlayer->StopMovie();
    };
  }
  MainInputHooks.MovieClickContinue = [] {
    if (FMoviePlayer) FMoviePlayer->ClickContinue();
  };
  event_seams::Feedback.CurrentMovie = [](std::string& movie) {
    // On false the caller's string is left untouched.
    if (!FMoviePlayer) return false;
    movie = FMoviePlayer->Name;
    return true;
  };
  event_seams::Feedback.StopMovie = [&form] { form.MovieStopHandler(); };
  reply_seams::Map.PlayOpeningMovie = [](const std::string& file) {
    // A fresh player is built for each opening movie, and the assignment destroys the one before
    // it.
    FMoviePlayer = std::make_unique<TFMoviePlayer>();
    FMoviePlayer->PlayMovie(file);
  };
}
