#include <algorithm>

#include "shell/ClientGlobals.h"
#include "shell/Form1.h"

// The least screen mode: the window at the asked size and a 5-6-5 back buffer of that size.
void TForm1::SetScreenMode(int width, int height, int mode) {
  if (width == ScreenWidth && height == ScreenHeight && mode == ScreenMode) return;
  platform::Display& display = *Platform.display;
  display.Finalize();
  const platform::DesktopInfo desktop = display.Desktop();
  if (desktop.width < 1024 && desktop.height < 768) {
    width = 800;
    height = 600;
  }
  const bool fullScreen = mode == 1;
  const bool bordered = !fullScreen && (width < desktop.width || height < desktop.height);
  display.Initialize(width, height, fullScreen, bordered);
  ScreenWidth = static_cast<uint16_t>(width);
  ScreenHeight = static_cast<uint16_t>(height);
  ScreenHalfWidth = static_cast<uint16_t>(width / 2);
  ScreenHalfHeight = static_cast<uint16_t>(height / 2);
  BackBufferPixels.assign(static_cast<size_t>(width) * height, 0);
  BackBuffer.Width = width;
  BackBuffer.Height = height;
  BackBuffer.ByteSize = width * height * 2;
  BackBuffer.Pitch = width * 2;
  BackBuffer.Pixels = BackBufferPixels.data();
  BackBuffer.PixelCount = width * height;
  ScreenMode = static_cast<uint8_t>(mode);
}

void TForm1::WindowsKind(bool) {}
