// The army's founding, response, charter, self-recommendation and salary windows: the title
// labels "icon_CreateArmyName", "icon_ChangeDeclare" and "icon_Salary", the response list's title
// "Title_Respond", its nine-slice button "btn_Respond" (one row) and the veto button "Btn_Reject"
// (three state rows: normal, hover, pressed).
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "SampleStateButton.h"

namespace {

using pictures_test::Rgb;
using Canvas = SampleRgbCanvas;

constexpr Rgb kKey{0, 255, 0};
constexpr Rgb kGold{230, 200, 130};
constexpr Rgb kInk{255, 250, 235};
constexpr Rgb kLabel{244, 232, 145};

// A label of 16-px text on the colour key, as wide as its text.
Canvas Label(SampleLabel& l, const std::u32string& text) {
  Canvas c(l.Width(text, 16) + 4, 20, kKey);
  l.Draw(c, 2, 1, 16, text, kLabel);
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(ArmyFounding) {
  const auto skin = root / "menu" / "skins" / "default";
  std::filesystem::create_directories(skin);
  SampleLabel l(fontPath);
  auto save = [&](const std::string& name, const Canvas& c) { c.Save(skin / (name + ".bmp")); };

  save("icon_CreateArmyName", Label(l, U"請輸入軍團名稱"));
  save("icon_ChangeDeclare", Label(l, U"修改軍團規章"));
  save("icon_Salary", Label(l, U"請輸入兌換的貢獻度"));
  // Over the list's columns: founder at 10 px, army at 154 px, supporters from 298 px.
  Canvas title(372, 22, kKey);
  l.Draw(title, 10, 2, 16, U"創團者", kLabel);
  l.Draw(title, 154, 2, 16, U"軍團名稱", kLabel);
  l.Draw(title, 298, 2, 16, U"響應人數", kLabel);
  save("Title_Respond", title);
  // The respond button is cut as a nine-slice from its whole picture: one row.
  Canvas respond(72, 25, kKey);
  respond.Fill(1, 1, 70, 23, {80, 120, 80});
  respond.Frame(0, 0, 72, 25, kGold);
  l.Centred(respond, 0, 0, 72, 25, 14, U"響應", kInk);
  save("btn_Respond", respond);
  save("Btn_Reject", StateButton(l, 72, 25, {140, 70, 70}, U"否決"));
}
