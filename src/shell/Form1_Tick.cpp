#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "army/CY_Organ.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "fight/FightManage.h"
#include "hud/BK_GamePlatform.h"
#include "hud/NpcSpeech.h"
#include "hud/Se_ReFillForm.h"
#include "items/GdThingManage.h"
#include "map/CY_Door.h"
#include "map/EventManage.h"
#include "map/FMoviePlayer.h"
#include "map/FT_EffectManage.h"
#include "map/Map.h"
#include "map/Se_CloudManage.h"
#include "map/se_MapFrame.h"
#include "minigames/SportManage.h"
#include "missions/LH_MissionForm.h"
#include "platform/Clock.h"
#include "platform/TcpSocket.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "runtime/FrameChange.h"
#include "shell/DamagedFiles.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/Form5.h"
#include "shell/GameScreenHud.h"
#include "shell/Ogg.h"
#include "shell/SharedUtils.h"
#include "shell/SteamManager.h"
#include "shell/TickTrace.h"
#include "shell/WaitSign.h"
#include "trade/INNAnsForm.h"
#include "widgets/HitPass.h"
#include "widgets/LH_StrToExpression.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_DragItem.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_UIHandler.h"
#include "widgets/jo_Cursor.h"

using ticktrace::Step;

namespace {

constexpr unsigned kFrameTimerPeriodMs = 2;
constexpr uint32_t kFrameGateMs = 16;
constexpr uint32_t kMinimizedFrameMs = 60;
constexpr uint32_t kHoldToWalkMs = 400;
constexpr double kHoldCursorResetDays = 1000.0 / 86400000.0;
constexpr int32_t kFrameCountLimit = 2147483647;

// The values of TFCtrl::MovieState, named so that the tick's switch answers every one.
enum class MovieStates : uint8_t {
  None = 0,
  Playing = 1,        // started by a map event
  Stopped = 2,        // the tick frees the player
  PlayingStory = 3,   // started by the server or the story window
  Backdrop = 4,       // the opening backdrop behind the login windows
  EndTransition = 5,  // ended, a transition still to run
};

// This tick's answer of TForm1::OutOfWorldFrameDue, taken before the input device forgets the
// element under the mouse.
bool drawOutOfWorld = true;

bool PlayerInFight() {
  return Player && Player->InFight != 0;
}

}  // namespace

void TForm1::StartFrameTimer() {
  if (frameTimerRunning_) return;
  TimerPeriod = kFrameTimerPeriodMs;
  Platform.events->StartFrameTimer(kFrameTimerPeriodMs);
  frameTimerRunning_ = true;
}

void TForm1::StopFrameTimer() {
  if (!frameTimerRunning_) return;
  Platform.events->StopFrameTimer();
  Platform.events->ResetFrameEvent();
  frameTimerRunning_ = false;
}

void TForm1::WaitForFrameEvent() {
  // Socket input wakes the wait too, so it is handled between ticks as soon as it arrives.
  Platform.events->WatchSockets(platform::TcpSocket::WatchList());
  if (Platform.events->WaitForFrameOrInput() != platform::WakeReason::FrameEvent) {
    frame_change::Mark();  // input or a socket: handled before the next tick, which draws
    return;
  }
  Platform.events->ResetFrameEvent();
  RunFrameTick();
}

void TForm1::RunFrameTick() {
  const uint32_t now = platform::timeGetTime();
  // Unsigned difference, so the gate keeps working when the millisecond counter wraps.
  if (hasTicked_ && static_cast<uint32_t>(now - LastTickTime) < kFrameGateMs) {
    HoldUntilGateOpens();
    return;
  }
  ++FrameCount;
  DXTimer1Timer();
  if (FrameCount == kFrameCountLimit) FrameCount = 0;
  LastTickTime = now;
  hasTicked_ = true;
  HoldUntilGateOpens();
}

void TForm1::HoldUntilGateOpens() {
  // The frame timer need not wake the loop before the gate lets the next tick through.
  const uint32_t since = platform::timeGetTime() - LastTickTime;
  Platform.events->HoldFrameEvent(since < kFrameGateMs ? kFrameGateMs - since : 0);
}

void TForm1::CloseAfter(uint32_t Ms) {
  closePending_ = true;
  closeStamp_ = platform::GetTickCount();
  closeDelay_ = Ms;
}

void TForm1::DXTimer1Timer() {
  if (closePending_ && TickElapsedAtLeast(closeDelay_, closeStamp_)) {
    closePending_ = false;
    Close();
    if (Closed()) return;
  }
  RunTick();
  ReleaseHeldInput();
}

void TForm1::RunTick() {
  FrameTime = platform::timeGetTime();
  ShowDamagedPictures(loadingDialogs_);
  if (LoadingActive) {
    frame_change::Mark();
    loadingDialogs_.ShowPending();
    if (EndFailedLoading()) return;
    Step("TOgg.Pump");
    if (Ogg) Ogg->Pump();
    Step("TForm1.DrawLoadingScreen");
    DrawLoadingScreen();
    return;
  }
  // Maps go missing only in the world; a notice the player has not seen waits there.
  if (FCtrl && FCtrl->InWorld) missingMapNotice_.Tell();
  Step("TForm1.CY_DelSedQueue");
  CY_DelSedQueue();
  Step("TForm1.CY_DelRevQueue");
  CY_DelRevQueue();

  if (!NotMinimized) {
    if (!TickElapsedAtLeast(kMinimizedFrameMs, MinimizedStamp)) return;
    MinimizedStamp = platform::GetTickCount();
  }

  Step("CheckReconnect");
  CheckReconnect();
  Step("SendKeepAlive");
  SendKeepAlive();
  if (SteamManager) {
    Step("TSteamManager.Pump");
    SteamManager->Pump();
  }
  TickTime = platform::timeGetTime();
  Step("DeliverHttpResults");
  DeliverHttpResults();
  Step("TSe_HInputDevice.ClearStopObject");
  const bool outOfWorld = !FCtrl || !FCtrl->InWorld;
  const bool canDraw = Platform.display->CanDraw();
  // The backdrop moves every tick, drawn or not, and marks the frame when what it shows changed.
  if (outOfWorld && canDraw && FCtrl && FCtrl->MovieState == 4 && FMoviePlayer) {
    Step("TFMoviePlayer.AdvanceLooped");
    if (FMoviePlayer->AdvanceBackdrop()) frame_change::Mark();
  }
  const bool draw = outOfWorld && canDraw && OutOfWorldFrameDue();
  // The render pass finds the element under the mouse again; a tick that draws nothing keeps the
  // one the last drawn frame found, and the hit pass that found it, as nothing under the mouse
  // changed since.
  if (!outOfWorld || !canDraw || draw) {
    if (Se_HInputDevice) Se_HInputDevice->ClearStopObject();
    HitPass.Done = false;
  }

  if (outOfWorld) {
    drawOutOfWorld = draw;
    OutOfWorldFrame();
  } else {
    InWorldFrame();
  }
}

bool TForm1::OutOfWorldFrameDue() {
  // Taken first, so the marks are cleared whatever else decides.
  const bool marked = frame_change::Take(FrameTime);
  if (marked || !SkipUnchangedFrames || ScreenshotRequested || !Platform.display->FrameKept()) return true;
  // A transition moves every tick. (The cut-scene backdrop marks the frames it changes.)
  if (TransitionKind != 0) return true;
  return static_cast<uint32_t>(FrameTime - lastFrameDrawn_) >= frame_change::kHeartbeatMs;
}

void TForm1::OutOfWorldFrame() {
  if (!Platform.display->CanDraw()) return;
  if (!drawOutOfWorld) {
    // The frame on the screen is still the one this tick would draw. The windows' pre-render pass
    // draws too (backdrops), so it waits for the next drawn frame; what animates there marks.
    EndOutOfWorldFrame(false);
    return;
  }
  lastFrameDrawn_ = FrameTime;
  ++OutOfWorldFramesDrawn;
  if (FCtrl && FCtrl->MovieState == 4 && FMoviePlayer) FMoviePlayer->DrawBackdrop();
  if (FCtrl && FCtrl->SafeLockShown) {
    Step("TForm1.DrawSafeLockPicture");
    DrawSafeLockPicture();
  }
  if (TransitionKind != 0) {
    Step("TForm1.Transition");
    Transition();
  }
  Step("TSe_UIHandler.PreRenderAll");
  if (Se_UIHandler) Se_UIHandler->PreRenderAll();
  Step("TSe_UIHandler.RenderAll");
  if (Se_UIHandler) Se_UIHandler->RenderAll();
  if (WaitingForServer(*this)) {
    Step("DrawWaitSign");
    DrawWaitSign(BackBuffer);
    frame_change::Mark();  // the sign turns while it shows
  }
  EndOutOfWorldFrame(true);
}

void TForm1::EndOutOfWorldFrame(bool Drawn) {
  Step("TForm1.AboutSound");
  AboutSound();
  Step("Tjo_Cursor.Update");
  if (jo_Cursor) jo_Cursor->Update();
  if (Drawn) {
    Step("TForm1.PresentBackBuffer");
    PresentBackBuffer();
    // A frame that changed may be part of an animation: the next one is drawn too.
    if (frameChanged_) frame_change::Mark();
  }
  Step("FlipSurface");
  FlipSurface();
  if (Form5 && Form5->Visible && FrameCount % 3 == 0) {
    Step("TForm5.FlipSurface");
    Form5->FlipSurface();
  }
  Step("TOgg.Pump");
  if (Ogg) Ogg->Pump();
}

void TForm1::InWorldFrame() {
  // The world draws every tick; the first frame out of it is drawn whole.
  frame_change::Mark();
  Step("TOgg.Pump");
  if (Ogg) Ogg->Pump();
  Step("TEventManage.FinishFrame");
  if (EventManage) EventManage->FinishFrame();
  switch (static_cast<MovieStates>(FCtrl->MovieState)) {
    case MovieStates::Playing:
    case MovieStates::PlayingStory:
      Step("TForm1.MoviePlayHandler");
      MoviePlayHandler();
      return;
    case MovieStates::EndTransition:
      if (Platform.display->CanDraw()) {
        Step("TForm1.CopyStillBufToBuf");
        CopyStillBufToBuf();
        Step("TForm1.PresentBackBuffer");
        PresentBackBuffer();
      }
      if (TransitionKind != 0) {
        Step("TForm1.Transition");
        Transition();
        FCtrl->MovieState = 2;
      } else {
        Step("FlipSurface");
        FlipSurface();
      }
      return;
    case MovieStates::Stopped:
      Step("TForm1.MovieStopHandler");
      MovieStopHandler();
      break;
    case MovieStates::None:
    case MovieStates::Backdrop:
      break;
  }
  WorldUpdate();
}

void TForm1::HoldToWalkStep() {
  if (!fMouse || !Player) return;
  if (Player->Navigating) HoldCursorReset = false;
  // After the release the player walks on toward the mouse until he comes to a stand at the end of
  // his route (a turn of the route stands him still for a frame too).
  const bool standing = Player->Idle != 0 && Player->RouteIndex == Player->RouteLength;
  if (::HoldToWalk && !fMouse->Pressed && standing) {
    ::HoldToWalk = 0;
    if (jo_Cursor) jo_Cursor->SetCursorKind(0);
  }
  if (!fMouse->RepeatDue(kHoldToWalkMs)) return;
  const bool following = Player->PartyRole == 2;
  const bool miniGameHolds = SportManage && SportManage->MouseHeld();
  if (Player->Navigating || following || !Player->MayWalk() || miniGameHolds) return;
  Step("TPlayer.WalkToMouse");
  // The walk keeps the target its route planned (the mouse point, or the nearest cell reached).
  Player->WalkToMouse();
  if (!HoldCursorReset && platform::Now() - MapPressTime >= kHoldCursorResetDays) {
    HoldCursorReset = true;
    ::HoldToWalk = 1;
    if (jo_Cursor) jo_Cursor->SetCursorKind(0);
  }
}

void TForm1::WorldUpdate() {
  const bool canDraw = Platform.display->CanDraw();
  // 1. The drawing steps below find the hovered figure again.
  if (PlayerInFight()) {
    Step("TFightManage.SetHoverFighter");
    if (FightManage) FightManage->SetHoverFighter(-1);
  } else {
    Step("THumManage.SetHoverPick");
    if (HumManage) HumManage->SetHoverPick(-1);
  }
  // 2.
  HoldToWalkStep();
  // 3.
  Step("THumManage.TickAll");
  if (HumManage) {
    HumManage->TickAll();
    HumManage->DropStaleSceneName();
  }
  Step("TGdThingManage.TickAll");
  if (GdThingManage) GdThingManage->TickAll();
  Step("TSportManage.Tick");
  if (SportManage) SportManage->Tick();
  // 4. The scene.
  if (!StillShown) {
    Step("TMap.Draw");
    if (Map) Map->Draw();
    Step("Tse_MapFrame.FrameUpdate");
    if (se_MapFrame) se_MapFrame->FrameUpdate();
    Step("THumManage.BuildDrawList");
    if (HumManage) {
      HumManage->BuildDrawList();
      HumManage->SortDrawList();
    }
    // The first weather pass lies under the map events' pictures, the clouds and the doors.
    Step("TFT_EffectManage.DrawWeatherFirst");
    if (FT_EffectManage) FT_EffectManage->DrawWeatherFirst();
    Step("TEventManage.DrawDoorIndicators");
    if (EventManage) EventManage->DrawDoorIndicators();
    if (Player && Player->MapKind == 0) {
      Step("TSe_CloudManage.DriftAndDraw");
      if (Se_CloudManage) Se_CloudManage->DriftAndDraw();
    }
    Step("TCY_Door.Draw");
    if (CY_Door) CY_Door->Draw();
    Step("TFT_EffectManage.UpperLayers");
    if (FT_EffectManage) {
      FT_EffectManage->DrawWeatherSecond();
      FT_EffectManage->RunFallingItems();
      FT_EffectManage->RunThrownEffects(0);
      FT_EffectManage->RunWaterBalls();
    }
    Step("TForm1.MouseArrowPlay");
    MouseArrowPlay();
  } else if (TransitionKind == 0) {
    if (FightField && FightField->Shaking()) {
      Step("TForm1.shakeStillBuf");
      int32_t shakeX = 0;
      int32_t shakeY = 0;
      shakeStillBuf(shakeX, shakeY);
      FightField->SetShakeOffset(shakeX, shakeY);
    } else {
      Step("TForm1.CopyStillBufToBuf");
      CopyStillBufToBuf();
    }
  }
  // 5.
  if (TransitionKind != 0) {
    Step("TForm1.Transition");
    Transition();
  }
  // 6.
  if (INNAnsForm) {
    Step("TINNAnsForm.RestTick");
    INNAnsForm->RestTick();
  }
  // 7. The fight field.
  if (PlayerInFight() && StillShown) {
    Step("TFightField.Playback");
    FCtrl->FightFlag = 0;
    if (FightField) {
      FightField->Update();
      FightField->StepPlayback();
    }
  } else if (PlayerInFight()) {
    Step("TFightField.DrawEntry");
    if (FightField) FightField->DrawEntry(TransitionStep - 1);
  } else if (FightField && TransitionKind == 2) {
    Step("TFightField.DrawEntry");
    FCtrl->FightFlag = 0;
    FightField->DrawEntry(TransitionStep);
  }
  // 8.
  Step("TForm1.DrawSceneLogo");
  DrawSceneLogo();
  Step("KeepHudOffGameScreens");
  KeepHudOffGameScreens();
  Step("TSe_UIHandler.PreRenderAll");
  if (Se_UIHandler) Se_UIHandler->PreRenderAll();
  Step("TForm1.KeyboardWalk");
  KeyboardWalk();
  // 9. Figures, fight, mini-games and windows.
  if (canDraw) {
    if (Form5 && Form5->Visible) {
      Step("TForm5.PresentSurface");
      Form5->PresentSurface();
    }
    const bool canvasPrepared = NpcSpeechActive;
    if (NpcSpeechActive) {
      Step("ShowNpcSpeechTick");
      ShowNpcSpeechTick();
    }
    const bool moviePlays = FCtrl->MovieState == 1 || FCtrl->MovieState == 3;
    if (!moviePlays && !StillShown && TransitionKind == 0) {
      Step("THumManage.DrawScene");
      if (HumManage) {
        HumManage->DrawScene();
        HumManage->DrawOverlays();
        HumManage->DrawHeadMark();
        HumManage->DrawEmblems();
      }
    }
    if (PlayerInFight()) {
      Step("TFightField.Draw");
      if (FightField) {
        FightField->Draw();
        FightField->DrawFighters();
        FightField->DrawOverlays();
      }
    }
    Step("TSportManage.Draw");
    if (SportManage) {
      SportManage->Draw(canvasPrepared);
      SportManage->DrawOverlay();
    }
    Step("TGdThingManage.UpdateAndDraw");
    if (GdThingManage) GdThingManage->UpdateAndDraw();
    Step("TLH_StrToExpression.Tick");
    if (LH_StrToExpression) LH_StrToExpression->Tick();
    Step("TEventManage.DrawDeveloperOverlay");
    if (EventManage) EventManage->DrawDeveloperOverlay();
    Step("TSe_UIHandler.RenderAll");
    if (Se_UIHandler) Se_UIHandler->RenderAll();
    if (PlayerInFight() && FightField) {
      Step("TFightField.DrawNameOverlays");
      FightField->DrawNameOverlays();
      FightField->DrawInspectInfo();
    }
    Step("TSe_DragItem.Render");
    if (Se_DragItem && Se_HInputDevice) Se_DragItem->Render(*Se_HInputDevice);
  }
  // 10.
  Step("TFT_EffectManage.RunCountdownAndCelebration");
  if (FT_EffectManage) FT_EffectManage->RunCountdownAndCelebration();
  Step("TForm1.PresentBackBuffer");
  PresentBackBuffer();
  Step("TForm1.AboutSound");
  AboutSound();
  // 11.
  const bool following = Player && Player->PartyRole == 2;
  const bool refillOpen = Se_ReFillForm && Se_ReFillForm->Visible;
  if (!following && !refillOpen) {
    Step("TEventManage.CheckTriggers");
    if (EventManage) EventManage->CheckTriggers();
  }
  // 12.
  if (BK_GamePlatform && BK_GamePlatform->JobPending) {
    Step("TBK_GamePlatform.RunPendingJob");
    BK_GamePlatform->RunPendingJob();
  }
  if (Player && (Player->QuestListChanged || Player->QuestDoneChanged)) {
    Step("TLH_MissionForm.RefreshMissionList");
    if (LH_MissionForm) LH_MissionForm->RefreshMissionList();
  }
  // 13.
  Step("Tjo_Cursor.Update");
  if (jo_Cursor) jo_Cursor->Update();
  Step("TCY_OrganManage.Tick");
  if (CY_OrganManage) CY_OrganManage->Tick();
  // 14, 15.
  if (canDraw) {
    Step("FlipSurface");
    FlipSurface();
  }
  if (Form5 && Form5->Visible) {
    Step("TForm5.FlipSurface");
    Form5->FlipSurface();
  }
}

void TForm1::PresentBackBuffer() {
  if (!BackBuffer.Pixels) return;
  if (ScreenshotRequested) SaveScreenshot(BackBuffer);
  // What is still on the display is neither converted nor uploaded again: an unchanged frame not
  // at all, a changed one only in the tiles that differ.
  if (!Platform.display->FrameKept()) presented_.Forget();
  frameChanged_ =
      presented_.Compare(BackBuffer.Pixels, BackBuffer.Width, BackBuffer.Height, BackBuffer.Pitch);
  if (!frameChanged_) {
    std::memset(BackBuffer.Pixels, 0, static_cast<size_t>(BackBuffer.ByteSize));
    return;
  }
  platform::SurfaceLock lock;
  if (!Platform.display->Lock(lock)) return;
  // A 16-bit surface with a 5-5-5 red mask is the 15-bit display.
  const int32_t bitCount = lock.bitsPerPixel == 16 && lock.redMask == 0x7C00 ? 15 : lock.bitsPerPixel;
  const bool sameSize = lock.width == BackBuffer.Width && lock.height == BackBuffer.Height;
  if (sameSize) {
    presented_.Present(lock.pixels, lock.pitchBytes, bitCount, lock.keepsPixels);
  } else {
    PresentBufferRect(lock.width, lock.height, lock.pixels, lock.pitchBytes, bitCount, BackBuffer.Pixels,
                      BackBuffer.Pitch, BackBuffer.Width, BackBuffer.Height);
  }
  Platform.display->Unlock();
  presented_.Keep();
  // A surface of another size holds only the overlap: the next frame is written whole.
  if (!sameSize) presented_.Forget();
  std::memset(BackBuffer.Pixels, 0, static_cast<size_t>(BackBuffer.ByteSize));
}

void TForm1::FlipSurface() {
  Platform.display->Flip();
}

void TForm1::MoviePlayHandler() {
  if (FMoviePlayer) FMoviePlayer->Advance();
  if (!Platform.display->CanDraw()) return;
  if (FMoviePlayer) FMoviePlayer->DrawFrame();
  if (Se_UIHandler) {
    Se_UIHandler->PreRenderAll();
    Se_UIHandler->RenderAll();
  }
  PresentBackBuffer();
  Platform.display->Flip();
}

void TForm1::MovieStopHandler() {
  FMoviePlayer.reset();
  FCtrl->MovieState = 0;
  if (MovieQueue.empty()) {
    if (Se_UIHandler) Se_UIHandler->ShowMainUI();
    return;
  }
  FCtrl->MovieState = 1;
  FMoviePlayer = std::make_unique<TFMoviePlayer>();
  FMoviePlayer->PlayMovie(MovieQueue.front());
  MovieQueue.erase(MovieQueue.begin());
}

void TForm1::DrawSafeLockPicture() {
  if (!Se_CachePicDB) return;
  const int picture = Se_CachePicDB->FindPicture("form_SafeLock");
  if (picture < 0) return;
  const int32_t left = (ScreenWidth - Se_CachePicDB->PictureWidth(picture)) / 2;
  const int32_t top = (ScreenHeight - Se_CachePicDB->PictureHeight(picture)) / 2;
  Se_CachePicDB->Draw(picture, left, top);
}

void TForm1::DrawSceneLogo() {
  if (!Player || !Se_CachePicDB) return;
  switch (Player->SceneNumber) {
    case 54201:
    case 54301:
    case 54401:
    case 54601:
    case 54611:
    case 54621:
      break;
    default:
      return;
  }
  const int picture = Se_CachePicDB->FindPicture("LogPic1");
  if (picture < 0) return;
  Se_CachePicDB->StretchDraw(picture, TRect{0, 0, ScreenWidth, ScreenHeight}, TRect{0, 0, 1024, 768}, nullptr,
                             255);
}

void TForm1::DXTimer1Activate() {
  if (!FCtrl || !FCtrl->InWorld || !Ogg) return;
  Ogg->ResumeMusic(PlayerInFight() ? 0 : 1);
}

void TForm1::DXTimer1Deactivate() {
  if (!FCtrl || !FCtrl->InWorld || !Ogg) return;
  Ogg->PauseMusic();
}

void TForm1::FormPaint() {
  NotMinimized = true;
}
