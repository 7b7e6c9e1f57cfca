#include "shell/Form1.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <thread>

#include "army/CY_Organ.h"
#include "army/CityManage.h"
#include "army/OrganBattleManage.h"
#include "characters/HumManage.h"
#include "characters/MovieHuman.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "fight/FightField.h"
#include "fight/FightManage.h"
#include "hud/BK_GamePlatform.h"
#include "hud/Se_ReFillForm.h"
#include "items/GdThingManage.h"
#include "map/CY_Door.h"
#include "map/CY_WmgData.h"
#include "map/CombineBitmapManage.h"
#include "map/EventManage.h"
#include "map/FMoviePlayer.h"
#include "map/FT_EffectManage.h"
#include "map/Map.h"
#include "map/MoveController.h"
#include "map/Se_CloudManage.h"
#include "map/se_MapFrame.h"
#include "minigames/SM_GameManage.h"
#include "minigames/SportManage.h"
#include "net/FConnect.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Signals.h"
#include "render/FigureSets.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/FrameChange.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "shell/AchievementWiring.h"
#include "shell/AwardWiring.h"
#include "shell/CloseHooks.h"
#include "shell/ConfigManage.h"
#include "shell/ConstIniMge.h"
#include "shell/FCtrl.h"
#include "shell/FigureStartUp.h"
#include "shell/Form5.h"
#include "shell/FuncsManage.h"
#include "shell/GameFormTable.h"
#include "shell/GrowthWiring.h"
#include "shell/ItemWiring.h"
#include "shell/LoadingThread.h"
#include "shell/LoginWiring.h"
#include "shell/MapFrameWiring.h"
#include "shell/MapWiring.h"
#include "shell/MovieWiring.h"
#include "shell/Ogg.h"
#include "shell/PassWiring.h"
#include "shell/ProgramVersion.h"
#include "shell/ProtocolWiring.h"
#include "shell/ResetToLogin.h"
#include "shell/SharedUtils.h"
#include "shell/SteamManager.h"
#include "shell/TickTrace.h"
#include "shell/TimeManage.h"
#include "tables/GameTables.h"
#include "text/DrawFont.h"
#include "trade/INNAnsForm.h"
#include "widgets/LH_StrToExpression.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_DragItem.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_UIHandler.h"
#include "widgets/WidgetHooks.h"
#include "widgets/jo_Cursor.h"

TForm1* Form1 = nullptr;

namespace {

// 1024 x 768 16-bit pixels plus 16 bytes: the frozen frame of transitions and screen shake.
constexpr size_t kStillBufferBytes = 1572880;

// Creates a single instance once: a re-run of the start-up sequence keeps what the first run made.
template <class T, class... Args>
void CreateOnce(std::unique_ptr<T>& global, Args&&... args) {
  if (!global) global = std::make_unique<T>(std::forward<Args>(args)...);
}

constexpr char kCloseQuestion[] = "確定結束遊戲?";
constexpr char kTrashWarning[] = "您的垃圾桶中還有物品，登出後會自動清除！";
// "KV9 Vantor " followed by the version text.
const char kCaptionPrefix[] = "KV9 Vantor ";

}  // namespace

TForm1::TForm1(platform::Platform& platform) : Platform(platform) {
  Form1 = this;
}

TForm1::~TForm1() {
  FormDestroy();
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::HandleExcepts(const std::string& message) {
  Memo1.Add(message);
}

std::string TForm1::ReadSetupIniString(const std::string& fileName, const std::string& section,
                                       const std::string& key) {
  const auto path = platform::ResolveExisting(ProgramFolder(), fileName);
  if (!path) return {};
  return platform::ReadIniValue(*path, section, key);
}

void TForm1::FormCreate() {
  using ticktrace::Step;
  Step("FormCreate.SteamManager");
  CreateOnce(SteamManager);
  Step("FormCreate.DXDraw1");
  Step("FormCreate.StillBuffer");
  StillBuffer.assign(kStillBufferBytes / 2, 0);
  rtl::Randomize();
  NotMinimized = true;
  Step("FormCreate.ProgramFolder");
  SetProgramFolder(Platform.programFolder);

  Step("FormCreate.Config");
  CreateOnce(ConfigManage);
  CreateOnce(ConstIniMge);
  const int width = ConfigManage->ScreenWidth;
  const int height = ConfigManage->ScreenHeight;
  const int mode = ConfigManage->FullScreen;

  Step("FormCreate.Caption");
  Caption = std::string(kCaptionPrefix) + GetClientVersionText();
  Platform.display->SetCaption(Caption);
  if (mode == 2) Platform.display->SetCloseEnabled(false);

  Step("TForm1.SetScreenMode");
  SetScreenMode(width, height, mode);

  // The HTTP worker pool and the store VIP list come here.
  Step("FormCreate.Workers");
  CreateHttpPool();
  CreateOnce(SteamVIPManager, ProgramFolder());
  CursorMap = TCursorMap{};
  Step("FormCreate.FCtrl");
  CreateOnce(FCtrl);
  WireTransitionHooks();
  // Entering the world sets the same mode again: that lays the game out for the world.
  FCtrl->Hooks.ApplyScreenModeAgain = [this] { SetScreenMode(ScreenWidth, ScreenHeight, ScreenMode); };

  InitDone = false;
  try {
    DoFormCreateInit();
  } catch (const std::exception& first) {
    HandleExcepts(first.what());
    DoFormCreateInit();
  }
}

void TForm1::DoFormCreateInit() {
  using ticktrace::Step;
  if (InitDone) return;
  Step("DoFormCreateInit.Random");
  rtl::Randomize();
  Step("DoFormCreateInit.KeyColor");
  if (!loadingThread_) SetKeyColor(0);  // the loading thread's glyphs switch it while they draw
  WindowsKind(false);

  Step("DoFormCreateInit.Ogg");
  CreateOnce(Ogg);
  CreateOnce(fMouse);
  CreateOnce(MouseInfo);

  Step("DoFormCreateInit.Pictures");
  // A re-run after the loading thread of the first attempt started leaves the picture cache, the
  // fonts and the loading screen as they are: that thread is using them.
  if (!loadingThread_) {
    Step("DoFormCreateInit.PictureCache");
    if (!Se_CachePicDB)
      Se_CachePicDB = std::make_unique<TSe_CachePicDB>(ScreenWidth, ScreenHeight, ProgramFolder());
    Se_CachePicDB->SetTargetDraw(&BackBuffer);
    Se_CachePicDB->SetTargetBuffer(BackBuffer.Pixels);
    Se_CachePicDB->FreeAllPictures();
    Se_CachePicDB->FreeAllTga();
    Se_CachePicDB->FreeAllJpgs();
    Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
    // The light packs come here.
    CreateDrawFont(ProgramFolder());
    PrepareLoadingScreen();
  }
  Step("DoFormCreateInit.Player");
  CreateFigureServices(&BackBuffer);
  CreateOnce(Player);
  CreateOnce(WHumManage);
  CreateOnce(HumManage);
  // The receive and send queues come here.
  Step("DoFormCreateInit.Queues");
  CreateQueues();
  Step("DoFormCreateInit.Music");
  SetSystemVolume(1);
  // Music is not worth a failed start: a damaged or unplayable file leaves start-up silent.
  try {
    Ogg->PlayMusic("Sound\\WC0001.ogg");
  } catch (const std::exception& e) {
    Memo1.Add(std::string("Start-up music failed: ") + e.what());
  }
  Step("DoFormCreateInit.Tables");
  CreateGameTables(ProgramFolder(), Platform.display->CanDraw() ? &loadingDialogs_ : nullptr);
  CreateGrowthTables(ProgramFolder());
  CreatePassTables(ProgramFolder());
  CreateSwapTables(ProgramFolder());
  CreateAchievementTables(ProgramFolder());
  Step("DoFormCreateInit.WorldManagers");
  CreateWorldObjects();
  Step("DoFormCreateInit.OutOfWorld");
  FCtrl->SetInWorld(false);
  FCtrl->LinkLost = 0;
  FCtrl->LoggedIn = 0;
  Step("DoFormCreateInit.EventManage");
  CreateOnce(EventManage, ProgramFolder());
  Step("DoFormCreateInit.Things");
  CreateOnce(GdThingManage);
  CreateOnce(Se_DragItem);
  CreateOnce(LH_StrToExpression);
  ClipRect = TRect{0, 0, ScreenWidth, ScreenHeight};
  Step("DoFormCreateInit.InputDevice");
  CreateOnce(Se_HInputDevice);
  CreateOnce(Se_UIHandler, *Se_HInputDevice);
  WireWidgets();
  Step("DoFormCreateInit.LoadingThread");
  StartLoadingThread();
  // The status feed opens here.
  Step("DoFormCreateInit.StatusFeed");
  OpenStatusFeed();
  Step("DoFormCreateInit.FrameTimer");
  StartFrameTimer();
  LoadingScreenStamp = platform::GetTickCount();
  InitDone = true;
  Step("DoFormCreateInit.Done");
}

void TForm1::CreateWorldObjects() {
  CreateOnce(CY_Door);
  CreateOnce(FightManage);
  CreateOnce(CY_OrganManage);
  CreateOnce(CityManage);
  CreateOnce(OrganBattleManage);
  CreateOnce(SportManage);
  CreateOnce(SM_GameManage);
  WireMapSeams(&loadingDialogs_);
  WireMovie(*this);
  WireMapFrame();
  CreateOnce(GroundPack, ProgramFolder(), "Data\\Ground.MMG");
  CreateOnce(WemPack, ProgramFolder(), "Data\\Wem.MMG");
  CreateOnce(MoveController);
  CreateOnce(FT_EffectManage);
  MovieQueue.clear();
  CreateOnce(Map, ProgramFolder());
  CreateOnce(FConnect);
  WireProtocol(*FConnect);
  WireResetToLogin();
  WireLogin(*this);
  CreateOnce(TimeManage);
}

void TForm1::StartLoadingThread() {
  if (loadingThread_) return;
  LoadingActive = true;
  loadingThread_ = std::make_unique<TLoadingThread>([this] { CreateGameForms(); });
}

void TForm1::WaitForLoadingThread() {
  if (!loadingThread_) return;
  // A box the loading thread asks for meanwhile is shown here, or both would wait for good.
  while (!loadingThread_->Finished()) {
    loadingDialogs_.ShowPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  loadingThread_->WaitFor();
}

int TForm1::Run() {
  platform::InputEvent event;
  while (!closed_) {
    try {
      while (!closed_ && Platform.events->PollEvent(event)) HandleEvent(event);
      // Socket events are handled between ticks, like the window messages that carried them.
      if (!closed_) platform::TcpSocket::PollAll();
      if (closed_) break;
      WaitForFrameEvent();
    } catch (const std::exception& e) {
      HandleExcepts(e.what());
    }
  }
  return ExitStatus;
}

void TForm1::HandleEvent(const platform::InputEvent& event) {
  using platform::EventKind;
  // Any input may change what the windows show.
  frame_change::Mark();
  if (event.window == 1) {
    if (Form5) Form5->HandleEvent(event);
    return;
  }
  switch (event.kind) {
    case EventKind::CloseRequest:
      // A signal is no close box: nobody is there to answer the question.
      if (platform::TakeCloseSignal()) CloseConfirmed = true;
      Close();
      break;
    case EventKind::Minimized:
      NotMinimized = false;
      break;
    case EventKind::Restored:
      NotMinimized = true;
      break;
    case EventKind::Paint:
      FormPaint();
      break;
    case EventKind::Activated:
      DXTimer1Activate();
      break;
    case EventKind::Deactivated:
      DXTimer1Deactivate();
      break;
    default:
      if (!HoldForHitPass(event)) RouteInput(event);
      break;
  }
}

void TForm1::Close() {
  if (closed_) return;
  if (!FormCloseQuery()) return;
  closed_ = true;
  FormDestroy();
}

bool TForm1::FormCloseQuery() {
  if (!FCtrl || !FCtrl->InWorld || CloseConfirmed) return true;
  const bool trash = CloseHooks.TrashItemCount && CloseHooks.TrashItemCount() > 0;
  const std::string question = (trash ? B5(kTrashWarning) : std::string()) + B5(kCloseQuestion);
  const bool yes = Platform.dialogs->AskYesNo(question, "KV9Online");
  if (CloseHooks.SetChessQuit) CloseHooks.SetChessQuit();
  return yes;
}

void TForm1::FormDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  SteamManager.reset();
  // The worker pool ends here, before anything it could call back into is freed.
  FreeHttpPool();
  if (FMoviePlayer) FMoviePlayer->StopMovie();
  // The loading thread may still be building; it must end before what it builds is freed, and a
  // box it waits on is shown no more.
  loadingDialogs_.Release();
  WaitForLoadingThread();
  FMoviePlayer.reset();
  MovieActors.reset();
  jo_Cursor.reset();
  // No tick runs after this.
  ticktrace::Step("TForm1.StopFrameTimer");
  StopFrameTimer();
  ConfigManage.reset();
  CY_Door.reset();
  if (EventManage) EventManage->ClearMap(false);
  EventManage.reset();
  Map.reset();
  MoveController.reset();
  WemPack.reset();
  GroundPack.reset();
  UnwireMapSeams();
  FT_EffectManage.reset();
  MovieQueue.clear();
  // A fight still on: its fighters' status lights borrow the light packs' pictures.
  FightField.reset();
  HumManage.reset();
  WHumManage.reset();
  FightManage.reset();
  CY_OrganManage.reset();
  CityManage.reset();
  OrganBattleManage.reset();
  SportManage.reset();
  SM_GameManage.reset();
  fMouse.reset();
  MouseInfo.reset();
  FConnect.reset();
  TimeManage.reset();
  FuncsManage.reset();
  GdThingManage.reset();
  Se_DragItem.reset();
  UnwireItemHooks();
  FreeFigureServices();
  BackBufferPixels.clear();
  BackBuffer = rSurface16{};
  LH_StrToExpression.reset();
  FreeGameForms();
  Se_UIHandler.reset();
  Se_HInputDevice.reset();
  UITargets = TUITargets{};
  Ogg.reset();
  Player.reset();
  CombineBitmapManage.reset();  // after the figures whose emotes borrow its pictures
  if (Se_CachePicDB) {
    Se_CachePicDB->FreeAllPictures();
    Se_CachePicDB->FreeAllTga();
    Se_CachePicDB->FreeAllJpgs();
  }
  Platform.display->Finalize();
  FCtrl.reset();
  SteamVIPManager.reset();
  // Every failure inside these leaves the old program in place; nothing is reported.
  ApplySelfUpdate();
  InstallPendingDlls("so");
  StillBuffer.clear();
  Se_CachePicDB.reset();
  DrawFont.reset();
  ConstIniMge.reset();
  Se_CloudManage.reset();
  se_MapFrame.reset();
  Se_ReFillForm.reset();
  INNAnsForm.reset();
  BK_GamePlatform.reset();
  FreeAchievementTables();
  FreePassTables();
  FreeSwapTables();
  FreeGrowthTables();
  FreeGameTables();
  loadingThread_.reset();
}
