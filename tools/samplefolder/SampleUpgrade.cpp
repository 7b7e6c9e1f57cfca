// The equipment-improvement windows' pictures: the strengthening window's buttons
// ("btn_SpecialIntension", "btn_Reset_Red", 72 x 25, three state rows), the result panel "Panel23"
// (212 x 100, nine-slice with margins 22; the quiz and chess windows share it), the source frame
// "icon_SelFeather" (34 x 34 on the colour key), the socket-clearing window's title
// "icon_ClearFeather" and its button "btn_ClearFeather", the refining tab's buttons "Btn_Alchemy"
// and "btn_SpecNpcUpgrade", and the dye window's frames "Form_Hairdye1" (222 x 350, with the three
// level rows) and "Form_Hairdye2" (222 x 277) with its titles "Title_Hair", "Title_Eye" and
// "Title_Skin", and the try-on previews' title "icon_Hairdye". The other window frames, OK, close
// and cancel buttons, check boxes, bars and number fields come from the other writers.
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "SampleStateButton.h"

namespace {

using pictures_test::Rgb;
namespace fs = std::filesystem;
using Canvas = SampleRgbCanvas;

constexpr Rgb kKey{0, 255, 0};
constexpr Rgb kGold{230, 200, 130};

// Every window that shows it cuts its nine parts from the whole 212 x 100.
Canvas ResultPanel() {
  Canvas c(212, 100, kKey);
  c.Fill(2, 2, 208, 98, {40, 30, 24});
  c.Frame(0, 0, 212, 100, kGold);
  c.Fill(3, 3, 1, 96, {150, 110, 60});
  c.Fill(3, 3, 206, 1, {150, 110, 60});
  c.Fill(208, 3, 1, 96, {150, 110, 60});
  c.Fill(0, 96, 212, 1, {150, 110, 60});
  return c;
}

Canvas SourceFrame() {
  Canvas c(34, 34, kKey);
  c.Frame(0, 0, 34, 34, {255, 235, 80});
  c.Frame(1, 1, 32, 32, {255, 200, 40});
  return c;
}

Canvas Title(SampleLabel& l, const std::u32string& text) {
  Canvas c(64, 22, kKey);
  l.Centred(c, 0, 0, 64, 22, 16, text, {255, 225, 140});
  return c;
}

Canvas DyeFrame(SampleLabel& l, int h, bool levels) {
  Canvas c(222, h, {150, 120, 70});
  c.Fill(3, 3, 216, h - 6, {36, 32, 44});
  c.Fill(3, 3, 216, 34, {60, 48, 32});
  c.Fill(60, 105, 102, 120, {44, 40, 56});  // the figure's stage
  c.Frame(59, 104, 104, 122, {110, 90, 60});
  if (!levels) return c;
  const char32_t* names[3] = {U"紅", U"綠", U"藍"};
  for (int k = 0; k < 3; ++k) {
    const int y = 235 + 25 * k - (k == 2 ? 1 : 0);
    c.Fill(46, y - 1, 131, 21, {24, 20, 30});
    c.Frame(45, y - 2, 133, 23, {110, 90, 60});
    l.Draw(c, 8, y, 12, names[k], {255, 236, 180});
  }
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Upgrade) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  StateButton(l, 72, 25, {120, 60, 140}, U"神匠強化").Save(skin / "btn_SpecialIntension.bmp");
  StateButton(l, 72, 25, {150, 50, 40}, U"重置").Save(skin / "btn_Reset_Red.bmp");
  StateButton(l, 72, 25, {60, 90, 130}, U"化去").Save(skin / "btn_ClearFeather.bmp");
  StateButton(l, 72, 25, {140, 80, 40}, U"煉化").Save(skin / "Btn_Alchemy.bmp");
  StateButton(l, 72, 25, {120, 60, 140}, U"連續煉化").Save(skin / "btn_SpecNpcUpgrade.bmp");
  ResultPanel().Save(skin / "Panel23.bmp");
  SourceFrame().Save(skin / "icon_SelFeather.bmp");
  Title(l, U"化羽").Save(skin / "icon_ClearFeather.bmp");
  DyeFrame(l, 350, true).Save(skin / "Form_Hairdye1.bmp");
  DyeFrame(l, 277, false).Save(skin / "Form_Hairdye2.bmp");
  Title(l, U"染髮").Save(skin / "Title_Hair.bmp");
  Title(l, U"染瞳").Save(skin / "Title_Eye.bmp");
  Title(l, U"染膚").Save(skin / "Title_Skin.bmp");
  Title(l, U"試穿").Save(skin / "icon_Hairdye.bmp");
}
