#include <memory>

#include "characters/Player.h"
#include "fight/FightField.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_HotKeyForm.h"
#include "hud/Se_InputBar.h"
#include "hud/Se_MainStatus.h"
#include "map/Map.h"
#include "render/Blend16.h"
#include "render/BlendEngine.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "shell/ConfigManage.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/Form5.h"
#include "shell/SharedUtils.h"
#include "social/TalkMsgForm.h"
#include "text/DrawFont.h"

namespace {

// Desktops smaller than this in both directions get 800 x 600 whatever was asked.
constexpr int kSmallDesktopWidth = 1024;
constexpr int kSmallDesktopHeight = 768;

// The game's re-layout after a mode setting in the world: the map centred on the player, the
// player placed on the screen, the status panel, system bar, chat input bar, hot-key bar and chat
// window laid out, and the side window resized when the chat window is docked in it.
void RelayoutWorld() {
  if (Map && Player) {
    Map->CentreViewOn(Player->MapX, Player->MapY);
    Player->ScreenX = Player->MapX - Map->ViewX;
    Player->ScreenY = Player->MapY - Map->ViewY;
  }
  if (MainStatus) MainStatus->Relayout();
  if (SM_SysTemBar) SM_SysTemBar->Relayout();
  if (Se_InputBar) Se_InputBar->Relayout();
  if (Se_HotKeyForm) Se_HotKeyForm->KeepOnScreen();
  if (TalkMsgForm) {
    TalkMsgForm->LayoutControls(false);
    if (TalkMsgForm->DisplayMode == 3 && Form5) Form5->SetSurfaceSize(TalkMsgForm->Width, ScreenHeight);
  }
}

}  // namespace

// The frozen background under the fight: the map darkened, the field's picture over it.
void TForm1::RebuildFightBackground() {
  if (Map) Map->Draw();
  BlendColorRect16(BackBuffer.Width, BackBuffer.Height, BackBuffer.Pixels, BackBuffer.Pitch, 0, 0,
                   BackBuffer.Width, BackBuffer.Height, MakeARGB(180, 0, 0, 0), false);
  FightField->DrawBackground(FightField->OriginX, FightField->OriginY);
  CopyBufToStillBuf();
}

void TForm1::SetScreenMode(int width, int height, int mode) {
  const bool same = width == ScreenWidth && height == ScreenHeight && mode == ScreenMode;
  if (!same) {
    platform::Display& display = *Platform.display;
    display.Finalize();
    const platform::DesktopInfo desktop = display.Desktop();
    if (desktop.width < kSmallDesktopWidth && desktop.height < kSmallDesktopHeight) {
      width = 800;
      height = 600;
    }
    const bool fullScreen = mode == 1;
    // Windowed: a border only when the window is smaller than the desktop in some direction.
    const bool bordered = !fullScreen && (width < desktop.width || height < desktop.height);
    display.Initialize(width, height, fullScreen, bordered);

    ScreenWidth = static_cast<uint16_t>(width);
    ScreenHeight = static_cast<uint16_t>(height);
    ScreenHalfWidth = static_cast<uint16_t>(width / 2);
    ScreenHalfHeight = static_cast<uint16_t>(height / 2);

    // The blend engine's set-up reads the display's layout. Its surface record is only a probe:
    // the back buffer is the form's own pixel vector, freed with the form.
    platform::SurfaceLock lock;
    uint32_t redMask = 0xF800;
    if (display.Lock(lock)) {
      redMask = lock.redMask;
      display.Unlock();
    }
    rSurface16 probe;
    InitPixelFormat(0, 0, redMask, probe);
    FreeSurface16(probe);

    // The back buffer: width x height 5-6-5 pixels, its bytes rounded up to a multiple of 8.
    const size_t pixels = static_cast<size_t>(width) * height;
    BackBufferPixels.assign((pixels + 3) / 4 * 4, 0);
    BackBuffer.Width = width;
    BackBuffer.Height = height;
    BackBuffer.ByteSize = width * height * 2;
    BackBuffer.Pitch = width * 2;
    BackBuffer.Pixels = BackBufferPixels.data();
    BackBuffer.PixelCount = width * height;

    if (!Se_CachePicDB) Se_CachePicDB = std::make_unique<TSe_CachePicDB>(width, height, ProgramFolder());
    Se_CachePicDB->SetScreenSize(width, height);
    Se_CachePicDB->SetTargetDraw(&BackBuffer);
    Se_CachePicDB->SetTargetBuffer(BackBuffer.Pixels);
    CreateDrawFont(ProgramFolder()).SetMainTarget(width, height, BackBuffer.Pixels);

    ClipRect = TRect{0, 0, width, height};
    if (FCtrl && FCtrl->InWorld && Player && Player->InFight && FightField) RebuildFightBackground();
    ScreenMode = static_cast<uint8_t>(mode);
    if (ConfigManage) {
      ConfigManage->FullScreen = static_cast<uint8_t>(mode);
      ConfigManage->ScreenWidth = static_cast<uint16_t>(width);
      ConfigManage->ScreenHeight = static_cast<uint16_t>(height);
    }
  }
  if (FCtrl && FCtrl->InWorld) RelayoutWorld();
}

// The client has no developer coordinate panel; the screen-mode steps still call this.
void TForm1::WindowsKind(bool) {}
