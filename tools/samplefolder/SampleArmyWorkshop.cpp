// The army workshop and purchase windows: the frames "Form_OrgMake", "Form_OrgTakeOut" and
// "Form_BuyOrgReSrc" with their row labels, the titles "Title_OrgMakeWeapon", "Title_OrgMakeArmy",
// "Title_OrgWeaponTakeOut" and "Title_OrgArmyTakeOut", the treasury's "Title_CityBank", the research, conscription and maximum
// buttons and the cost board "icon_OrgMakeRes" (the count arrows "arrow_up1" / "arrow_dw1" are
// the ones another window's writer makes).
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
constexpr Rgb kLabel{244, 232, 145};
constexpr Rgb kDark{36, 32, 44};
constexpr Rgb kRim{150, 120, 70};

Canvas Frame(int w, int h) {
  Canvas c(w, h, kRim);
  c.Fill(3, 3, w - 6, h - 6, kDark);
  c.Fill(3, 3, w - 6, 40, {60, 48, 32});
  return c;
}

Canvas Title(SampleLabel& l, const std::u32string& text) {
  Canvas c(l.Width(text, 16) + 4, 20, kKey);
  l.Draw(c, 2, 1, 16, text, {255, 225, 140});
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(ArmyWorkshop) {
  const auto skin = root / "menu" / "skins" / "default";
  std::filesystem::create_directories(skin);
  SampleLabel l(fontPath);
  auto save = [&](const std::string& name, const Canvas& c) { c.Save(skin / (name + ".bmp")); };

  save("Form_OrgMake", Frame(297, 422));
  save("Form_OrgTakeOut", Frame(297, 422));
  save("Title_OrgMakeWeapon", Title(l, U"器械研發"));
  save("Title_OrgMakeArmy", Title(l, U"軍團徵兵"));
  save("Title_OrgWeaponTakeOut", Title(l, U"領取器械"));
  save("Title_OrgArmyTakeOut", Title(l, U"領取兵令"));
  // The treasury's title is a banner as wide as the middle of the header it shares with the bank
  // (the window draws it at (81, 12)): it covers the bank's caption.
  Canvas bank(288, 23, {60, 48, 32});
  l.Centred(bank, 0, 0, 288, 23, 16, U"軍團寶庫", {255, 225, 140});
  save("Title_CityBank", bank);
  // Narrower than their 72-px places: the start and maximum places overlap by 21 px.
  save("Btn_Research", StateButton(l, 50, 25, {80, 110, 150}, U"研發"));
  save("Btn_Conscript", StateButton(l, 50, 25, {80, 110, 150}, U"徵兵"));
  save("Btn_MaxResearch", StateButton(l, 50, 25, {120, 90, 60}, U"最大量"));
  save("Btn_MaxConscript", StateButton(l, 50, 25, {120, 90, 60}, U"最大量"));

  // The cost board under the list: the six resources in two columns of three rows, the numbers
  // drawn right-aligned to x 139 and 265 of the window (112 and 238 here) at 23-px steps.
  Canvas board(244, 70, kKey);
  board.Frame(0, 0, 244, 70, kGold);
  const char32_t* names[6] = {U"金", U"糧", U"礦", U"木", U"布", U"皮"};
  for (int r = 0; r < 6; ++r) l.Draw(board, 6 + 126 * (r / 3), 3 + 23 * (r % 3), 16, names[r], kLabel);
  save("icon_OrgMakeRes", board);

  // The purchase window: a row label left of each amount box (rows at 82 + 29 (r - 1)), the
  // column heads and the gold-left label.
  Canvas buy = Frame(316, 310);
  l.Centred(buy, 0, 10, 316, 24, 16, U"軍團資源購買", {255, 225, 140});
  l.Draw(buy, 100, 58, 16, U"數量", kLabel);
  l.Draw(buy, 222, 58, 16, U"單價", kLabel);
  const char32_t* goods[5] = {U"糧", U"礦", U"木", U"布", U"皮"};
  for (int r = 0; r < 5; ++r) l.Draw(buy, 50, 86 + 29 * r, 16, goods[r], kLabel);
  l.Draw(buy, 20, 235, 16, U"軍團金", kLabel);
  save("Form_BuyOrgReSrc", buy);
}
