// The chat input bar's and the emote window's pictures: "main_ChannelBG", "main_TextInput",
// "channel_Panel", the channel buttons "btn_channel_1" .. "btn_channel_9", "channel_setting",
// "channel_unSel", "channel_isSel", "Btn_ChatR", "btn_Channel3Switch", "btn_ChannelSwitch",
// "btn_emote"; "form_Emotion" with its tabs "btn_040" .. "btn_042", "btn_close_s",
// "icon_ChannelEmoGrids", the emotes "E100" .. "E123" (four frames of 32 px) and the action buttons
// "btn_Action1" .. "btn_Action11". Buttons hold three state rows (normal, hover, pressed).
#include <algorithm>
#include <cmath>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"

namespace {

using pictures_test::Rgb;
namespace fs = std::filesystem;
using Canvas = SampleRgbCanvas;

// Paints each picture of the bar and the emote window in memory and saves it as a BMP under the
// skin folder. The small helpers build whole canvases and return them by value, and the writer at
// the end names and saves them. One SampleLabel, opened from the font path, is passed by reference
// to the helpers that draw text. The skin folder has to be made before the first save, because
// opening a file for writing creates no folders.
constexpr Rgb kKey{0, 255, 0};
constexpr Rgb kGold{230, 200, 130};
constexpr Rgb kInk{255, 250, 235};

// Row 0 keeps the colour, row 1 adds 40 to each channel and row 2 takes two thirds. So {190, 150,
// 60} becomes {230, 190, 100} and then {126, 100, 40}. The cap at 255 comes before the cast, since
// uint8_t would wrap 260 round to 4.
Rgb Shade(Rgb c, int row) {
  if (row == 1)
    return {uint8_t(std::min(255, c.r + 40)), uint8_t(std::min(255, c.g + 40)),
            uint8_t(std::min(255, c.b + 40))};
  if (row == 2) return {uint8_t(c.r * 2 / 3), uint8_t(c.g * 2 / 3), uint8_t(c.b * 2 / 3)};
  return c;
}

// State row n starts at y = n * h, so h is the height of one state and the picture is three times
// as tall.
Canvas Button(SampleLabel& l, int w, int h, Rgb base, const std::u32string& label, int size) {
  Canvas c(w, h * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    c.Fill(1, row * h + 1, w - 2, h - 2, Shade(base, row));
    c.Frame(0, row * h, w, h, kGold);
    // The pressed row draws its label one pixel right and down, so the text seems to sink with the
    // button.
    if (!label.empty()) l.Centred(c, row == 2 ? 1 : 0, row * h + (row == 2 ? 1 : 0), w, h, size, label, kInk);
  }
  return c;
}

// The canvas starts in the border colour and the inside is painted over it. A 50 x 34 panel with
// border 2 gets a 46 x 30 inside.
Canvas Panel(int w, int h, Rgb inside, Rgb border, int borderWidth) {
  Canvas c(w, h, border);
  c.Fill(borderWidth, borderWidth, w - 2 * borderWidth, h - 2 * borderWidth, inside);
  return c;
}

// Measures from pixel centres, so a disc at 16 in a 32-pixel frame is symmetrical: radius 13
// covers pixels 3 to 28. Every call scans the whole canvas.
void Disc(Canvas& c, double cx, double cy, double r, Rgb colour) {
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r) c.Set(x, y, colour);
}

// An emote: a face that bobs over four frames, coloured by its number, with a mark of its own.
Canvas Emote(SampleLabel& l, int i) {
  Canvas c(32, 32 * 4, kKey);
  // The remainders keep the channels within 200..254, 150..249 and 60..179, so the casts lose
  // nothing. Number 23 gives {251, 217, 79}.
  const Rgb face{uint8_t(200 + (i * 7) % 55), uint8_t(150 + (i * 29) % 100), uint8_t(60 + (i * 53) % 120)};
  for (int f = 0; f < 4; ++f) {
    // Frames 1 and 3 sit one pixel higher. The disc still starts two pixels below the frame's top,
    // so it never spills into the frame above.
    const int top = f * 32, lift = f % 2;
    Disc(c, 16, top + 16 - lift, 13, {90, 60, 30});
    Disc(c, 16, top + 16 - lift, 12, face);
    // In a UTF-32 literal one index is one character, so i must stay inside the string.
    l.Centred(c, 0, top + 4 - lift, 32, 24, 14,
              std::u32string(1, U"怒哭氣鬼汗救淚愛笑點問歉睡無喝吃瘋冷救愕滴筋疑驚慢"[i]), Rgb{60, 30, 20});
  }
  return c;
}

}  // namespace

// The macro supplies root and fontPath.
KV9_SAMPLE_WRITER(Chat) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  auto save = [&](const std::string& name, const Canvas& c) { c.Save(skin / (name + ".bmp")); };

  // The bar.
  Canvas background(354, 18, kKey);
  background.Fill(0, 4, 354, 14, {40, 34, 26});
  background.Fill(0, 4, 354, 1, kGold);
  save("main_ChannelBG", background);
  save("main_TextInput", Panel(50, 34, {22, 22, 30}, {150, 120, 70}, 2));
  save("channel_Panel", Panel(50, 50, {30, 28, 40}, {150, 120, 70}, 3));
  save("channel_setting", Panel(21, 34, {50, 44, 36}, {110, 90, 60}, 1));
  // The detached chat window's emote grid cell frame.
  Canvas grid(34, 34, kKey);
  grid.Frame(0, 0, 34, 34, kGold);
  save("icon_EmoteGrid", grid);
  Canvas unSel(9, 9, {20, 20, 20});
  unSel.Frame(0, 0, 9, 9, {200, 200, 200});
  save("channel_unSel", unSel);
  Canvas isSel(9, 9, kKey);
  // Draws a tick from five columns two pixels tall, whose tops run 4, 5, 6, 5, 4.
  for (int k = 0; k < 5; ++k) isSel.Fill(2 + k, 4 + (k < 2 ? k : 4 - k), 1, 2, {255, 240, 120});
  save("channel_isSel", isSel);
  // Entry 0 is a filler that lets the button number index both tables directly.
  const char32_t* names[10] = {U"", U"全", U"輕", U"團", U"盟", U"隊", U"密", U"GM", U"世", U"陣"};
  const Rgb colours[10] = {{},
                           {150, 60, 60},
                           {70, 110, 150},
                           {150, 110, 50},
                           {120, 90, 150},
                           {60, 130, 90},
                           {160, 70, 130},
                           {110, 110, 110},
                           {60, 120, 160},
                           {150, 130, 60}};
  for (int n = 1; n <= 9; ++n)
    save("btn_channel_" + std::to_string(n), Button(l, 52, 34, colours[n], names[n], 16));
  save("Btn_ChatR", Button(l, 52, 44, {90, 70, 120}, U"聊天室", 14));
  save("btn_Channel3Switch", Button(l, 20, 20, {70, 90, 120}, U"三", 12));
  save("btn_ChannelSwitch", Button(l, 20, 20, {120, 90, 70}, U"系", 12));
  save("btn_emote", Button(l, 21, 21, {190, 150, 60}, U"☺", 14));

  // The emote window.
  Canvas form = Panel(241, 452, {36, 32, 44}, {150, 120, 70}, 3);
  form.Fill(3, 3, 235, 30, {60, 48, 32});
  l.Centred(form, 0, 4, 241, 28, 16, U"表情動作", {255, 225, 140});
  l.Draw(form, 34, 270, 12, U"快捷欄 Ctrl+1..5", {230, 220, 190});
  l.Draw(form, 34, 330, 12, U"快捷欄 Ctrl+Z..B", {230, 220, 190});
  // Two rows of five slots. The step of 36 is less than the width of 38, so neighbouring frames
  // overlap by two pixels.
  for (int j = 0; j < 10; ++j) form.Frame(33 + 36 * (j % 5), 290 + 60 * (j / 5), 38, 38, {110, 90, 60});
  save("form_Emotion", form);
  save("btn_040", Button(l, 67, 29, {90, 70, 50}, U"符號", 14));
  save("btn_041", Button(l, 52, 29, {90, 70, 50}, U"表情", 14));
  save("btn_042", Button(l, 52, 29, {90, 70, 50}, U"動作", 14));
  save("btn_close_s", Button(l, 17, 17, {140, 50, 40}, U"×", 12));
  Canvas grids(206, 351, {28, 26, 34});
  // Six rows of five cells, here with a two-pixel gap; the last, n = 29, starts at (158, 193).
  for (int n = 0; n < 30; ++n) grids.Frame(14 + 36 * (n % 5), 13 + 36 * (n / 5), 34, 34, {90, 80, 60});
  save("icon_ChannelEmoGrids", grids);
  for (int i = 0; i < 24; ++i) save("E" + std::to_string(100 + i), Emote(l, i));
  const char32_t* actions[11] = {U"坐", U"揮", U"挨", U"備", U"躺", U"跳", U"特", U"攻", U"走", U"站", U"秘"};
  for (int k = 0; k < 11; ++k)
    save("btn_Action" + std::to_string(k + 1), Button(l, 32, 32, {70, 100, 130}, actions[k], 16));
}
