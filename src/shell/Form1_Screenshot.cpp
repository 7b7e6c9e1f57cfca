#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "characters/Player.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "render/Pixel16.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/ScreenshotHooks.h"
#include "shell/SharedUtils.h"
#include "text/DrawFont.h"

namespace {

// A lookup that takes longer gives no address: a screenshot never waits long on the network.
constexpr auto kLookupTimeOut = std::chrono::milliseconds(300);
constexpr uint32_t kSavedMessageMs = 2000;
// Names of the next seconds tried when the current one is taken.
constexpr int kNameAttempts = 3600;

std::string LastIPv4OfHost() {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) return {};
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &list) != 0 || !list) return {};
  std::string last;
  for (const addrinfo* a = list; a; a = a->ai_next) {
    if (a->ai_family != AF_INET || !a->ai_addr) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
    if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) last = text;
  }
  freeaddrinfo(list);
  return last;
}

// A 24-bit bottom-up bitmap file of B, G, R rows given top row first.
std::string EncodeBmp24(const std::vector<uint8_t>& bgr, int32_t width, int32_t height, int32_t rowBytes) {
  const uint32_t imageBytes = static_cast<uint32_t>(rowBytes) * static_cast<uint32_t>(height);
  std::string file(54, '\0');
  const auto put16 = [&](size_t at, uint32_t v) {
    file[at] = static_cast<char>(v);
    file[at + 1] = static_cast<char>(v >> 8);
  };
  const auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>(v >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, 54 + imageBytes);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  put16(26, 1);
  put16(28, 24);
  put32(34, imageBytes);
  file.reserve(54 + imageBytes);
  for (int32_t y = height - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const char*>(bgr.data()) + static_cast<size_t>(y) * rowBytes;
    file.append(row, static_cast<size_t>(rowBytes));
  }
  return file;
}

// Black text on the white box of a plain canvas, drawn into the copy only.
void PrintLine(uint16_t* pixels, int32_t width, int32_t height, int32_t y, const std::string& text) {
  if (!DrawFont || text.empty()) return;
  TRect box{0, y, TDrawFont::TextWidth(text, 12) - 1, y + 13};
  FillRect16(width, height, pixels, box, 0xFFFFFF);
  DrawFont->TextOut12(0, y, text, 0x000000, 0x000000, 0, false);
}

}  // namespace

std::string TForm1::GetIP() {
  // The lookup runs on its own thread; one that outlives the time-out finishes unobserved.
  auto result = std::make_shared<std::promise<std::string>>();
  std::future<std::string> answer = result->get_future();
  std::thread([result] { result->set_value(LastIPv4OfHost()); }).detach();
  if (answer.wait_for(kLookupTimeOut) != std::future_status::ready) return {};
  return answer.get();
}

void TForm1::GetPicAndSave2() {
  if (!FCtrl || !FCtrl->InWorld || FCtrl->AccountName.empty()) return;
  // The back buffer is empty between ticks: the next frame is taken before it is presented.
  ScreenshotRequested = true;
}

bool TForm1::SaveScreenshot(const rSurface16& frame) {
  ScreenshotRequested = false;
  if (!FCtrl || !FCtrl->InWorld || FCtrl->AccountName.empty() || !frame.Pixels) return false;
  namespace fs = std::filesystem;
  const std::string root = ProgramFolder();
  const auto folder = platform::ResolveForWrite(root, FCtrl->UserFolder + "\\photo\\");
  std::error_code error;
  if (!folder || (!fs::is_directory(*folder, error) && !fs::create_directories(*folder, error))) {
    Memo1.Add("Screenshot: no photo folder");
    return false;
  }
  platform::InvalidatePathCache(root);
  const std::string base = fs::path(*folder).string() + (folder->back() == '/' ? "" : "/");

  // The first free name from this second on: a second picture within one second takes the next.
  const double now = platform::Now();
  std::string stamp;
  for (int k = 0; k < kNameAttempts; ++k) {
    stamp = rtl::FormatDateTime("mmddhhnnss", now + k / 86400.0);
    if (!fs::exists(base + stamp + ".bmp", error)) break;
  }

  // A copy of the frame with the date and the address printed in its corner.
  const int32_t width = frame.Width;
  const int32_t height = frame.Height;
  std::vector<uint16_t> copy(static_cast<size_t>(width) * height);
  for (int32_t y = 0; y < height; ++y)
    std::copy_n(RowAt(frame.Pixels, frame.Pitch, y), width, copy.data() + static_cast<size_t>(y) * width);
  const std::string address = GetIP();
  if (DrawFont) {
    const int32_t oldWidth = DrawFont->Width;
    const int32_t oldHeight = DrawFont->Height;
    uint16_t* oldPixels = DrawFont->Pixels;
    DrawFont->SetTarget(width, height, copy.data());
    const std::string dateText =
        rtl::FormatDateTime("dddd, mmmm d\"" + B5("日") + "\", yyyy, hh:mm:ss AM/PM", now);
    PrintLine(copy.data(), width, height, 0, dateText);
    PrintLine(copy.data(), width, height, 15, address);
    DrawFont->SetTarget(oldWidth, oldHeight, oldPixels);
  }
  const int32_t rowBytes = (width * 3 + 3) & ~3;
  std::vector<uint8_t> bgr(static_cast<size_t>(rowBytes) * height, 0);
  PresentBuffer(width, height, bgr.data(), copy.data(), 24, rowBytes, width * 2);

  if (!ft_CheckBmp) ft_CheckBmp = std::make_unique<Tft_CheckBmp>();
  Tft_CheckBmp& check = *ft_CheckBmp;
  const TPlacedPlayer self = ScreenshotHooks.LocalPlayer ? ScreenshotHooks.LocalPlayer() : TPlacedPlayer{};
  check.SetPlace(self.Id, Player ? Player->MapNo : 0, self.X, self.Y);
  check.SetAddress(address);
  check.SetTimeStamp(stamp);
  check.SetSums(SumPicture(bgr.data(), width, height, rowBytes, check.Settings));
  check.ClearPlayers();
  const int highest = ScreenshotHooks.HighestPlayerSlot ? ScreenshotHooks.HighestPlayerSlot() : 0;
  for (int slot = 1; slot <= std::min(highest, Tft_CheckBmp::kMaxPlayers); ++slot) {
    TPlacedPlayer other;
    if (ScreenshotHooks.PlayerInSlot && ScreenshotHooks.PlayerInSlot(slot, other)) check.AddPlayer(other);
  }

  const std::string picture = base + stamp + ".bmp";
  if (!check.WriteCheckFile(base + stamp + ".bft") ||
      !platform::WriteFileAtomically(picture, EncodeBmp24(bgr, width, height, rowBytes))) {
    Memo1.Add("Screenshot not saved: " + picture);
    return false;
  }
  platform::InvalidatePathCache(root);
  // The player reads the name as the game names it, in Big5 below the program folder: the disk's
  // own spelling of a Big5 folder would show as blanks.
  if (ScreenshotHooks.ShowText)
    ScreenshotHooks.ShowText(B5("己存檔到") + FCtrl->UserFolder + "\\photo\\" + stamp + ".bmp",
                             kSavedMessageMs);
  return true;
}
