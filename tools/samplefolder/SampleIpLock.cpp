#include "SampleIpLock.h"

#include <cstdint>
#include <fstream>
#include <string>

#include "SampleCanvas.h"
#include "platform/AnsiText.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kKey = 0x00FF00;  // the transparent colour

// A frame of two rims around a dark body, with a title band.
SampleCanvas Frame(int w, int h, uint32_t rim, uint32_t body, uint32_t band) {
  SampleCanvas c(w, h, body);
  c.Rect(4, 4, w - 4, 40, band);
  c.Frame(0, 0, w, h, rim);
  c.Frame(3, 3, w - 3, h - 3, rim);
  return c;
}

// Three discs joined by lines: one line branching into two.
SampleCanvas BranchIcon() {
  SampleCanvas c(32, 32, kKey);
  c.Line(15, 24, 15, 14, 3, 0xE0C070);
  c.Line(15, 14, 7, 6, 3, 0xE0C070);
  c.Line(15, 14, 24, 6, 3, 0xE0C070);
  c.Disc(16, 26, 4, 0x60A0F0);
  c.Disc(7, 6, 4, 0xF0F0F0);
  c.Disc(25, 6, 4, 0xF07050);
  return c;
}

const char* const kHelp[] = {
    "IP鎖可以限制帳號只能從您設定的IP位址登入遊戲。",
    "您最多可以設定五組IP位址，每組可選擇：",
    "固定式：鎖定完整的四碼位址。",
    "浮動式：鎖定前三碼，第四碼不鎖定。",
    "不鎖定：此組不做限制。",
    "設定完成後，從其他位址登入將被拒絕，請小心設定。",
};

}  // namespace

void WriteSampleIpLock(const fs::path& root) {
  fs::create_directories(root / "txt");
  std::string text;
  for (const char* line : kHelp) text += platform::Utf8ToAnsi(line) + "\r\n";
  std::ofstream(root / "txt" / "IPLockDetal.txt", std::ios::binary) << text;

  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  Frame(344, 348, 0xC8A860, 0x1C2430, 0x2C3448).Write(skin / "form_TradeCode.bmp");
  SampleCanvas branch = Frame(350, 290, 0xC8A860, 0x1C2430, 0x2C3448);
  branch.Rect(30, 76, 320, 100, 0x101820);   // behind the memo
  branch.Rect(30, 107, 318, 241, 0x101820);  // behind the line list
  branch.Write(skin / "form_CarbonReset.bmp");
  BranchIcon().Write(skin / "icon_Branch.bmp");
}
