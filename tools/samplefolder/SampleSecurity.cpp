/*
 * Writes the trade security code's help text and pictures under the sample root. Each picture is
 * built in memory and then saved, and each folder is created before its first file because a file
 * stream won't create one. One label object draws the title and button captions; the dialog has
 * only frames and wells.
 */
#include "SampleSecurity.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "platform/AnsiText.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kKey = 0x00FF00;  // the transparent colour
constexpr uint32_t kRim = 0xC8A860;
constexpr uint32_t kBody = 0x1C2430;
constexpr uint32_t kWell = 0x0C1018;

using Label = SampleLabel;

// Three state rows: normal, hover (lighter), pressed (darker).
SampleCanvas Button(Label& label, int w, int h, uint32_t base, const std::u32string& text) {
  SampleCanvas c(w, h * 3, kKey);
  auto shade = [base](int num, int den, int add) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
      // Scales, adds, then caps each byte at 255 so it can't spill into the next channel: base
      // 0x286E46 gives 0x50966E for hover and 0x1A492E for pressed.
      const int v = std::min(255, int(base >> shift & 0xFF) * num / den + add);
      out |= uint32_t(v) << shift;
    }
    return out;
  };
  const uint32_t rows[3] = {base, shade(1, 1, 40), shade(2, 3, 0)};
  for (int row = 0; row < 3; ++row) {
    c.Rect(1, row * h + 1, w - 1, row * h + h - 1, rows[row]);
    c.Frame(0, row * h, w, row * h + h, 0xE6D296);
    // The pressed row's label moves one pixel right and down, so the button seems to sink.
    label.Centred(c, row == 2 ? 1 : 0, row * h + (row == 2 ? 1 : 0), w, h, 16, text, 0xFFFAEB);
  }
  return c;
}

// The new-code dialog: wells behind the two fields and the two pads.
SampleCanvas InputDialog() {
  constexpr int w = 228, h = 314;
  SampleCanvas c(w, h, kBody);
  c.Frame(0, 0, w, h, kRim);
  c.Frame(3, 3, w - 3, h - 3, kRim);
  for (int y : {41, 151}) c.Rect(w - 110, y - 4, w - 22, y + 28, kWell);
  // With w at 228, each pad's well runs from x 35 to 191, and its frame lies one pixel outside.
  for (int top : {70, 180}) {
    c.Rect(w / 2 - 79, top - 4, w / 2 + 77, top + 62, kWell);
    c.Frame(w / 2 - 80, top - 5, w / 2 + 78, top + 63, 0x5A4C30);
  }
  return c;
}

const char* const kHelp[] = {
    "交易安全碼可以保護您的物品與金錢，開啟後交易前需先輸入六位數字的交易密碼。",
    "開啟：設定一組新的交易密碼，需輸入兩次並以滑鼠點選數字鍵。",
    "變更：先輸入暗碼，再設定新的交易密碼。",
    "關閉：輸入暗碼後即可關閉交易安全碼。",
    "數字鍵的位置每次開啟都會重新排列，請勿將交易密碼告訴他人。",
};

}  // namespace

void WriteSampleSecurity(const fs::path& root, const std::string& fontPath) {
  fs::create_directories(root / "txt");
  std::string text;
  for (const char* line : kHelp) text += platform::Utf8ToAnsi(line) + "\r\n";
  // Binary mode keeps Windows from adding a second carriage return to each explicit CRLF.
  std::ofstream(root / "txt" / "TradeSecurityCode.txt", std::ios::binary) << text;

  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  Label label(fontPath);
  InputDialog().Write(skin / "form_TradeCodeInput.bmp");
  SampleCanvas title(88, 30, kKey);
  label.Centred(title, 0, 0, 88, 30, 16, U"交易安全碼", 0xF0D070);
  title.Write(skin / "Icon_TradeCode.bmp");
  Button(label, 80, 25, 0x286E46, U"開啟").Write(skin / "btn_TradeCodeOn.bmp");
  Button(label, 80, 25, 0x785028, U"變更").Write(skin / "btn_TradeCodeChange.bmp");
  Button(label, 80, 25, 0x782828, U"關閉").Write(skin / "btn_TradeCodeOff.bmp");
}
