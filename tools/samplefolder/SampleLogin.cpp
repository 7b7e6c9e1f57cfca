// The login chain's pictures: "Form_Server" and its leave button, "form_Login" with its
// buttons and check box, the keyboards "panel_MinKeyboard" and "Panel_MinKeyBoard2" with the keys
// "btn_A".."btn_Z", "btn_0".."btn_9", "btn_Change" and "btn_Clear_B", and the combo box's
// "btn_CmbBtn" and "panel12-2". Buttons hold three state rows (normal, hover, pressed).
#include "SampleLogin.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "support/PictureFixtures.h"

namespace {

using pictures_test::Rgb;
namespace fs = std::filesystem;

constexpr Rgb kKey{0, 255, 0};

using Canvas = SampleRgbCanvas;

using Labeller = SampleLabel;

// The folder must exist already, since opening a stream creates no directories. Binary mode keeps
// the platform from translating bytes of the picture that look like line ends.
void Save(const fs::path& folder, const std::string& name, const Canvas& c) {
  const auto bytes = pictures_test::MakeBmp24(c.w, c.h, c.px);
  std::ofstream(folder / (name + ".bmp"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A button of three rows: normal, hover (lighter), pressed (darker and shifted by one pixel).
Canvas Button(Labeller& l, int w, int h, Rgb base, const std::u32string& label, int size) {
  Canvas c(w, h * 3, kKey);
  // The sums are computed as int and capped at 255 before narrowing, as a bright channel would
  // otherwise wrap round to a dark one. A base of {40, 80, 150} gives {80, 120, 190} for hover and
  // {26, 53, 100} for pressed.
  const Rgb rows[3] = {base,
                       {uint8_t(std::min(255, base.r + 40)), uint8_t(std::min(255, base.g + 40)),
                        uint8_t(std::min(255, base.b + 40))},
                       {uint8_t(base.r * 2 / 3), uint8_t(base.g * 2 / 3), uint8_t(base.b * 2 / 3)}};
  for (int row = 0; row < 3; ++row) {
    c.Fill(1, row * h + 1, w - 2, h - 2, rows[row]);
    c.Frame(0, row * h, w, h, {230, 210, 150});
    // Drawn after the fill, which would otherwise cover the label. Only the label moves in the
    // pressed row; body and frame stay put, so the rows keep their exact spacing of h.
    l.Centred(c, row == 2 ? 1 : 0, row * h + (row == 2 ? 1 : 0), w, h, size, label, {255, 250, 235});
  }
  return c;
}

// The whole canvas starts in the border colour and the inside is laid over it, so 500 x 434 with a
// border of 4 leaves 492 x 426 for the inside.
Canvas Panel(int w, int h, Rgb inside, Rgb border, int borderWidth) {
  Canvas c(w, h, border);
  c.Fill(borderWidth, borderWidth, w - 2 * borderWidth, h - 2 * borderWidth, inside);
  return c;
}

void WriteServerList(Labeller& l, const fs::path& folder) {
  Canvas form = Panel(500, 434, {34, 40, 62}, {150, 120, 70}, 4);
  form.Fill(4, 4, 492, 44, {60, 48, 32});
  l.Centred(form, 0, 8, 500, 36, 24, U"選擇伺服器", {255, 225, 140});
  l.Draw(form, 40, 60, 16, U"伺服器群組", {230, 220, 190});
  l.Draw(form, 262, 60, 16, U"伺服器", {230, 220, 190});
  // The two wells stand 222 pixels apart, as do the captions above them at 40 and 262, so each
  // caption begins 8 pixels inside its well. Move them together.
  for (int x : {32, 254}) {
    form.Fill(x, 90, 199, 280, {18, 22, 36});
    form.Frame(x, 90, 199, 280, {110, 95, 70});
  }
  Save(folder, "Form_Server", form);

  Save(folder, "btn_Leave_Blue", Button(l, 72, 25, {40, 80, 150}, U"離開", 16));
}

void WriteLoginWindow(Labeller& l, const fs::path& folder) {
  Canvas form = Panel(352, 256, {34, 40, 62}, {150, 120, 70}, 4);
  form.Fill(4, 4, 344, 44, {60, 48, 32});
  l.Centred(form, 0, 8, 352, 36, 24, U"帳號登入", {255, 225, 140});
  l.Draw(form, 66, 100, 16, U"帳號", {230, 220, 190});
  l.Draw(form, 66, 139, 16, U"密碼", {230, 220, 190});
  l.Draw(form, 138, 172, 16, U"記憶帳號", {230, 220, 190});
  // Each field starts 3 rows above its caption, and both pairs are 39 rows apart. The frame
  // follows the fill because both cover the same rectangle.
  form.Fill(119, 97, 150, 24, {14, 16, 26});
  form.Frame(119, 97, 150, 24, {110, 95, 70});
  form.Fill(119, 136, 150, 24, {14, 16, 26});
  form.Frame(119, 136, 150, 24, {110, 95, 70});
  Save(folder, "form_Login", form);
  Save(folder, "btn_logIn", Button(l, 72, 25, {40, 110, 70}, U"登入", 16));
  Save(folder, "btn_Prev_Blue", Button(l, 72, 25, {40, 80, 150}, U"上一步", 16));
}

void WriteKeyboards(Labeller& l, const fs::path& folder) {
  Save(folder, "panel_MinKeyboard", Panel(279, 181, {40, 34, 28}, {150, 120, 70}, 3));
  Canvas big = Panel(316, 211, {40, 34, 28}, {150, 120, 70}, 3);
  l.Draw(big, 12, 4, 12, U"請用滑鼠輸入密碼", {230, 220, 190});
  Save(folder, "Panel_MinKeyBoard2", big);
  // Tags 0 to 25 give A to Z and 26 to 35 give 0 to 9, so tag 27 writes "btn_1". All of these are
  // ASCII, which makes the narrowing to char for the file name lossless.
  for (int tag = 0; tag < 36; ++tag) {
    const char32_t ch = tag < 26 ? char32_t(U'A' + tag) : char32_t(U'0' + tag - 26);
    Save(folder, std::string("btn_") + static_cast<char>(ch),
         Button(l, 28, 28, {90, 70, 45}, std::u32string(1, ch), 18));
  }
  Save(folder, "btn_Change", Button(l, 72, 25, {120, 80, 40}, U"重排", 16));
  Save(folder, "btn_Clear_B", Button(l, 72, 25, {120, 80, 40}, U"清除", 16));
}

void WriteComboParts(Labeller& l, const fs::path& folder) {
  Save(folder, "btn_CmbBtn", Button(l, 13, 18, {120, 95, 60}, U"v", 10));
  Save(folder, "panel12-2", Panel(50, 50, {24, 24, 34}, {150, 120, 70}, 2));
}

}  // namespace

// The folder is created before any picture is saved, and one labeller serves all four groups so
// the font is loaded once.
void WriteSampleLogin(const fs::path& root, const std::string& fontPath) {
  const fs::path folder = root / "menu" / "skins" / "default";
  fs::create_directories(folder);
  Labeller labels(fontPath);
  WriteServerList(labels, folder);
  WriteLoginWindow(labels, folder);
  WriteKeyboards(labels, folder);
  WriteComboParts(labels, folder);
}
