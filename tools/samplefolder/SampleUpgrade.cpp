// The equipment-improvement windows' pictures: the strengthening window's buttons
// ("btn_SpecialIntension", "btn_Reset_Red", 72 x 25, three state rows), the result panel "Panel23"
// (120 x 120, nine-slice with margins 22), the source frame "icon_SelFeather" (34 x 34 on the colour
// key), the socket-clearing window's title "icon_ClearFeather" and its button "btn_ClearFeather",
// and the refining tab's buttons "Btn_Alchemy" and "btn_SpecNpcUpgrade". The window frames, OK,
// close and cancel buttons, check boxes and number fields come from the other writers.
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

Canvas ResultPanel() {
  Canvas c(120, 120, kKey);
  c.Fill(2, 2, 116, 116, {40, 30, 24});
  c.Frame(0, 0, 120, 120, kGold);
  c.Frame(3, 3, 114, 114, {150, 110, 60});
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
}
