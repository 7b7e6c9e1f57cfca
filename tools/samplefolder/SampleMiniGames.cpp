// The rename window's frame "Form_ChgName" (444 x 245) with its title, its request line and the
// box under its name editor (its "btn_OK" comes from the creation window's writer); the birthplace
// buttons "BirthPlace01".."03" (38 x 38, three state rows; its frame "form_module" is the skins').
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "SampleStateButton.h"

namespace {

using pictures_test::Rgb;
namespace fs = std::filesystem;
using Canvas = SampleRgbCanvas;

constexpr Rgb kGold{230, 200, 130};
constexpr Rgb kLabel{244, 232, 145};
constexpr Rgb kInk{255, 250, 235};
constexpr Rgb kDeep{30, 34, 46};

}  // namespace

KV9_SAMPLE_WRITER(MiniGames) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  Canvas form(444, 245, {120, 96, 60});
  form.Fill(4, 4, 436, 237, {46, 40, 56});
  form.Frame(6, 6, 432, 233, kGold);
  l.Centred(form, 0, 14, 444, 24, 16, U"角色改名", kLabel);
  l.Centred(form, 0, 66, 444, 20, 14, U"您的角色名稱必須更改，請輸入新的名稱。", kInk);
  l.Draw(form, 60, 128, 14, U"新名稱", kLabel);
  form.Fill(112, 123, 137, 29, kDeep);
  form.Frame(112, 123, 137, 29, {90, 80, 60});
  form.Save(skin / "Form_ChgName.bmp");

  const char32_t* places[3] = {U"中", U"江", U"西"};
  const Rgb colours[3] = {{150, 110, 60}, {60, 110, 160}, {160, 80, 50}};
  for (int n = 0; n < 3; ++n)
    StateButton(l, 38, 38, colours[n], places[n])
        .Save(skin / ("BirthPlace0" + std::to_string(n + 1) + ".bmp"));
}
