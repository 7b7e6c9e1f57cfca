// The user agreement in both forms (txt\Agree.txt in Big5 and txt\Agree1.dat scrambled with the
// agreement key) and the window pictures of the agreement and the picture-code challenges, in
// menu\skins\default\: panels and buttons of three state rows (the frame, the small close button and the
// scroll bar come with the periphery widgets' pictures).
#include "SampleAgree.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "SampleCanvas.h"
#include "platform/AnsiText.h"
#include "shell/ft_Agree.h"

namespace {

namespace fs = std::filesystem;

using Canvas = SampleCanvas;

// A framed panel: a light rim, a darker body.
void Panel(const fs::path& path, int w, int h, uint32_t rim, uint32_t body) {
  Canvas c(w, h, body);
  c.Frame(0, 0, w, h, rim);
  c.Frame(2, 2, w - 2, h - 2, rim);
  c.Write(path);
}

// A button of three state rows (normal, hover, pressed), each h high.
void Button(const fs::path& path, int w, int h, const uint32_t (&bodies)[3]) {
  Canvas c(w, h * 3, 0);
  for (int row = 0; row < 3; ++row) {
    c.Rect(0, row * h, w, row * h + h, bodies[row]);
    c.Frame(0, row * h, w, row * h + h, 0xE8D8A0);
  }
  c.Write(path);
}

const char* const kAgreement[] = {
    "一、本遊戲資料為開發與測試用的範例。", "",
    "二、請妥善保管帳號與密碼，",           "    不得轉讓或借予他人使用。",
    "三、不得使用外掛程式破壞遊戲公平。",   "",
    "四、違反規定者將停止其帳號使用權利。", "五、按下「確定」即表示您同意以上條款。",
};

}  // namespace

void WriteSampleAgree(const fs::path& root) {
  fs::create_directories(root / "txt");
  std::string text;
  for (const char* line : kAgreement) text += platform::Utf8ToAnsi(line) + "\r\n";
  std::ofstream(root / "txt" / "Agree.txt", std::ios::binary) << text;
  const uint8_t key = TAgreeSettings{}.Key;
  for (char& c : text) c = char(c ^ key);
  std::ofstream(root / "txt" / "Agree1.dat", std::ios::binary) << text;

  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  // The challenges cut 264 x 218 from it, the secondary code dialog 279 x 141: a plain body without
  // a rim, so neither shows an edge in the middle of its window.
  Panel(skin / "panel_03.bmp", 279, 218, 0x202830, 0x202830);
  Panel(skin / "panel5.bmp", 134, 38, 0x807050, 0x101010);
  Panel(skin / "Editor_S.bmp", 61, 24, 0x807050, 0x000000);
  Button(skin / "btn_module.bmp", 60, 25, {0x504030, 0x706040, 0x302010});
}
