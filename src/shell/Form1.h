#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/TcpSocket.h"
#include "render/PresentedFrame.h"
#include "render/Rect.h"
#include "render/Surface16.h"
#include "shell/ClickMarker.h"
#include "shell/CursorMap.h"
#include "shell/DamagedFiles.h"
#include "shell/GameLink.h"
#include "shell/LoadingDialogs.h"
#include "shell/StatusFeed.h"

class TLoadingThread;

// The main form: start-up, the idle-driven frame loop, presenting, and the handlers of the main
// window. Its sections below are filled by the subsystems named in each heading; each section's
// methods live in a source file of their own (Form1_<Topic>.cpp).
class TForm1 {
 public:
  explicit TForm1(platform::Platform& platform);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // ---- Program entry and start-up (Form1.cpp) ----
  void FormCreate();
  void DoFormCreateInit();
  // The application's exception handler: the message goes to the developer memo, nothing else.
  void HandleExcepts(const std::string& message);
  std::string ReadSetupIniString(const std::string& fileName, const std::string& section,
                                 const std::string& key);
  // Runs on the loading thread: builds every window, then ends the loading state (Form1_Building.cpp).
  void CreateGameForms();
  void RegisterPicturePacks();
  void AdvanceLoadStep();
  // A failed building keeps the loading state; the main thread's next tick reports it and closes.
  void FailLoading(const std::string& reason);
  bool EndFailedLoading();
  std::atomic<bool> LoadFailed{false};
  int ExitStatus = 0;  // what Run returns
  void WaitForLoadingThread();
  // Message boxes any thread may open: the loading thread's wait for the main thread to show them.
  platform::Dialogs& SafeDialogs() { return loadingDialogs_; }

  // The message loop: handles waiting input, then the idle handler, until the form closes.
  int Run();
  void HandleEvent(const platform::InputEvent& event);
  // The close command: asks in the world, then destroys the form's contents.
  void Close();
  // Closes the form from the frame loop once Ms milliseconds have passed, without waiting here.
  void CloseAfter(uint32_t Ms);
  bool Closed() const { return closed_; }

  // ---- Frame pacing and the main tick (Form1_Tick.cpp) ----
  void StartFrameTimer();
  void StopFrameTimer();
  void WaitForFrameEvent();
  void RunFrameTick();
  void DXTimer1Timer();
  void PresentBackBuffer();
  void HoldUntilGateOpens();
  void FlipSurface();
  void MoviePlayHandler();
  void MovieStopHandler();
  void DrawSafeLockPicture();
  void DrawSceneLogo();
  void DXTimer1Activate();
  void DXTimer1Deactivate();
  void FormPaint();

  // ---- Shut-down (Form1.cpp) ----
  bool FormCloseQuery();
  void FormDestroy();
  // The update swap and the library move in the program folder (Form1_Update.cpp).
  void ApplySelfUpdate();
  void InstallPendingDlls(const std::string& extension);

  // ---- Screen mode and back buffer (Form1_Screen.cpp) ----
  void SetScreenMode(int width, int height, int mode);
  void WindowsKind(bool flag);

  // ---- Loading screen (Form1_Loading.cpp) ----
  // Start-up: registers the backgrounds and a random animation from "pic\", looks up the caption,
  // bar and rail pictures and picks a random tip line.
  void PrepareLoadingScreen();
  // One loading frame, at most every 100 ms; presents it.
  void DrawLoadingScreen();
  int LoadBackPicture = -1;
  int LoadAnimPicture = -1;
  uint8_t LoadAnimFrame = 0;
  int LoadIconPicture = -1;
  int LoadBarPicture = -1;
  int LoadRailPicture = -1;
  std::vector<std::string> LoadTips;  // Big5 lines of the tips file
  int LoadTipIndex = -1;
  // Progress, advanced by the loading thread while the main thread draws.
  std::atomic<int32_t> LoadStep{0};
  std::atomic<int32_t> LoadStepCount{15};
  // Called on the loading thread each time the bar moves on (tools that show the loading screen
  // hold the thread here until the frame is on the screen); empty in the client.
  std::function<void(int32_t)> LoadStepReached;

  // ---- Game-server socket and queues (Form1_Network.cpp) ----
  void CY_AddSedQueue(const std::string& payload);
  void CY_DelSedQueue();
  void ClientSocket1Read();
  void CY_AddRevQueue(const std::string& payload);
  void CY_DelRevQueue();
  void ClientSocket1Connect();
  void ClientSocket1Disconnect();
  void ClientSocket1Error(int& errorCode);
  void ServerChosen(const std::string& payload);
  void ClientSocket3Read();
  void ClientSocket3Error(int& errorCode);
  // Start-up and shut-down steps of the network: the HTTP pool right after the screen mode, the
  // queues with the game objects, the status feed at the end of start-up; the pool ends first.
  void CreateHttpPool();
  void CreateQueues();
  void OpenStatusFeed();
  void FreeHttpPool();

  platform::TcpSocket ClientSocket1;  // the game server
  platform::TcpSocket ClientSocket3;  // the status feed
  TGameLink GameLink{ClientSocket1};  // framing, the send and receive queues, the socket events
  TStatusFeed StatusFeed{ClientSocket3};

  // ---- Sound (Form1_Sound.cpp) ----
  void AboutSound();
  void SetSystemVolume(int level);

  // ---- Transitions, still snapshots and the click marker (Form1_Transition.cpp, Form1_Still.cpp,
  // Form1_ClickMarker.cpp) ----
  // Kind 1..14; a caller that wants a completion action sets OnTransitionDone right after. Any
  // other kind ends on its first step.
  void StartTransition(int Kind);
  void Transition();
  void CopyBufToStillBuf();
  void RebuildFightBackground();
  void CopyStillBufToBuf();
  void CopyBufToGridBuf();
  void freeGridBuf();
  // Draws the still buffer at a random offset (each axis -5..4) and returns that offset.
  void shakeStillBuf(int32_t& OffsetX, int32_t& OffsetY);
  void MouseArrowPlay();
  // The walking code starts the marker at the point the player walks to (map pixels).
  void StartClickMarker(int32_t X, int32_t Y);
  // Lets the connection controller and the game connection start transitions, and the keys take
  // screenshots.
  void WireTransitionHooks();
  bool GridAllocated() const { return !GridTiles.empty(); }

  // ---- Input routing (Form1_Input.cpp) ----
  // Buttons: 0 left, 1 right, 2 middle.
  void DXDraw1MouseMove(uint32_t shift, int x, int y);
  void DXDraw1MouseDown(int button, uint32_t shift, int x, int y);
  void DXDraw1MouseUp(int button, uint32_t shift, int x, int y);
  void DXDraw1Click();
  void DXDraw1DblClick();
  void FormKeyDown(uint16_t& key, uint32_t shift);
  void FormKeyUp(uint16_t& key, uint32_t shift);
  // One typed character (one or two Big5 bytes).
  void CharInput(const std::string& character);
  bool HandleShortcutKey(uint16_t key, uint32_t shift);
  static bool TypesCharacter(uint16_t key, uint32_t shift);
  void FormMouseWheelUp(uint32_t shift, int x, int y);
  void FormMouseWheelDown(uint32_t shift, int x, int y);
  void KeyboardWalk();
  void SetupMouse(uint8_t mode);
  // Gives the widgets the back buffer and the sound manager.
  void WireWidgets();
  bool TimerEnabled() const { return frameTimerRunning_; }
  bool KeyConsumed = false;
  bool DoubleClicked = false;
  uint8_t CursorMode = 0;
  int DrawCursor = -1;      // the main window's cursor from CursorMap; -2 the standard arrow
  double MapPressTime = 0;  // clock time of the last press on the map, for hold-to-walk

  // ---- Screenshots (Form1_Screenshot.cpp) ----
  // Saves the next frame with its check file, in the world with an account only.
  void GetPicAndSave2();
  // The machine's last IPv4 address as dotted text; empty when the host lookup fails or is slow.
  std::string GetIP();
  // Writes the screenshot of frame; false when nothing was saved.
  bool SaveScreenshot(const rSurface16& frame);
  bool ScreenshotRequested = false;

  // ---- State ----
  platform::Platform& Platform;
  std::string Caption;
  rSurface16 BackBuffer;
  std::vector<uint16_t> StillBuffer;  // 1024 x 768 pixels and 16 spare bytes
  uint8_t ScreenMode = 0;             // 1 full screen, 2 windowed
  std::vector<uint16_t> BackBufferPixels;
  TRect ClipRect;  // the whole screen
  TCursorMap CursorMap;
  std::vector<std::string> MovieQueue;  // cut-scene names waiting to be played
  bool NotMinimized = true;
  uint32_t MinimizedStamp = 0;
  uint32_t LastTickTime = 0;
  uint32_t TickTime = 0;
  uint32_t TimerPeriod = 0;
  bool InitDone = false;
  bool CloseConfirmed = false;
  uint8_t TransitionKind = 0;
  int TransitionStep = 0;
  bool StillShown = false;
  std::function<void()> OnTransitionDone;
  // The tile grid of the tile transitions: 20 columns x 15 rows of 40 x 40 pixels (tile index =
  // column * 15 + row), empty while no tile transition runs; and each tile's fall speed.
  std::vector<uint16_t> GridTiles;
  int32_t GridSpeeds[300] = {};
  TClickMarker ClickMarker;
  // Hold-to-walk: the cursor is reset once per press after a second of holding.
  bool HoldCursorReset = false;
  uint32_t LoadingScreenStamp = 0;
  // Out of the world, a tick whose frame would equal the one on the screen draws nothing (off to
  // draw every frame, as the screenshot tools do to compare).
  bool SkipUnchangedFrames = true;
  uint32_t OutOfWorldFramesDrawn = 0;  // counts the out-of-world ticks that drew

 private:
  bool closePending_ = false;
  TMissingMapNotice missingMapNotice_;
  uint32_t closeStamp_ = 0;
  uint32_t closeDelay_ = 0;
  void DrawTransitionStep(uint8_t kind, int step);
  void GiveTileSpeeds(uint8_t kind);
  // Whether the still buffer holds a Width x Height picture.
  bool StillHolds(int32_t width, int32_t height) const;
  void CreateWorldObjects();
  void StartLoadingThread();
  void OutOfWorldFrame();
  // Whether this tick's out-of-world frame can differ from the one on the screen.
  bool OutOfWorldFrameDue();
  // Sound, cursor, present (when Drawn), flips and the sound pump after the windows.
  void EndOutOfWorldFrame(bool Drawn);
  void InWorldFrame();
  void WorldUpdate();
  void HoldToWalkStep();
  void RouteInput(const platform::InputEvent& event);
  bool clickPending_ = false;  // a left press whose release is a click
  // A press where the last render pass did not look waits, with the input after it, for the next
  // tick's pass at the press's own position (a press right after a move would else hit what the
  // mouse left). Released at the end of the tick, so nothing waits longer than one tick.
  bool HoldForHitPass(const platform::InputEvent& event);
  void HoldPress(const platform::InputEvent& press);
  void ReleaseHeldInput();
  void RunTick();
  std::deque<platform::InputEvent> heldInput_;

  // Declared before the loading thread, which may wait on a box until it is joined.
  TLoadingDialogs loadingDialogs_{Platform.dialogs.get()};
  std::unique_ptr<TLoadingThread> loadingThread_;
  bool frameTimerRunning_ = false;
  bool hasTicked_ = false;
  // The frame the display holds, so what did not change is not written again.
  TPresentedFrame presented_;
  bool frameChanged_ = true;     // the last present put a new frame on the display
  uint32_t lastFrameDrawn_ = 0;  // FrameTime of the last out-of-world frame drawn
  bool closed_ = false;
  bool destroyed_ = false;
  std::mutex loadFailureMutex_;
  std::string loadFailure_;
};

// The main form, while it exists.
extern TForm1* Form1;

// Reconnection, keep-alive and the HTTP result delivery of the tick (Form1_Network.cpp until their
// own units exist).
void CheckReconnect();
void SendKeepAlive();
void DeliverHttpResults();
