// The wardrobe's pictures: "Form_FittingRoom1" (500 x 410: the set row with seven costume cells from
// (100, 105), the cabinet grid from (86, 179), the carried grid from (295, 178), the cabinet buttons'
// column), "Form_FittingRoom2" (405 x 229, the Style tab with its cabinet grid from (17, 34)), the
// tab buttons "Tab_Item", "Tab_Style", "Tab_Collect" (76 x 29) and the cabinet buttons
// "Btn_Wardrobe_1" and "Btn_Stable" (38 x 38), each with three state rows; the Collect tab's panels
// "Form_FittingRoom3", "Form_FittingRoom4" and "Form_ColItem" and its buttons "btn_Col_mount",
// "btn_Col_Npc" (38 x 38), "btn_Collect", "btn_Col_take" (46 x 25) and "btn_Apply" (72 x 25). The set buttons, arrows,
// "EqSwap" and the close buttons come from the other writers.
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "SampleStateButton.h"

namespace {

using pictures_test::Rgb;
namespace fs = std::filesystem;
using Canvas = SampleRgbCanvas;

constexpr Rgb kBorder{150, 120, 70}, kBody{36, 32, 44}, kCell{110, 90, 60}, kInk{255, 236, 180};

void Grid(Canvas& c, int x, int y) {
  for (int n = 0; n < 25; ++n) c.Frame(x + 36 * (n % 5), y + 36 * (n / 5), 34, 34, kCell);
}

Canvas Room(SampleLabel& l) {
  Canvas c(500, 410, kBorder);
  c.Fill(3, 3, 494, 404, kBody);
  c.Fill(3, 3, 494, 32, {60, 48, 32});
  l.Centred(c, 0, 4, 500, 28, 16, U"衣櫃", kInk);
  for (int n = 1; n <= 7; ++n) c.Frame(46 + 54 * n, 105, 34, 34, kCell);
  l.Centred(c, 86, 152, 180, 22, 14, U"置衣櫃", kInk);
  l.Centred(c, 295, 152, 180, 22, 14, U"身上物品", kInk);
  Grid(c, 86, 179);
  Grid(c, 295, 178);
  return c;
}

Canvas StyleTab(SampleLabel& l) {
  Canvas c(405, 229, kBorder);
  c.Fill(2, 2, 401, 225, {30, 26, 38});
  l.Centred(c, 17, 8, 180, 22, 14, U"置衣櫃", kInk);
  Grid(c, 17, 34);
  return c;
}

// The Collect tab's panel (467 x 312): the entry grid from (71, 59), the effect list's frame at
// (274, 21) and the detail area below it.
Canvas CollectTab(SampleLabel& l, const std::u32string& Title) {
  Canvas c(467, 312, kBorder);
  c.Fill(2, 2, 463, 308, {30, 26, 38});
  l.Centred(c, 60, 6, 200, 22, 14, Title, kInk);
  Grid(c, 71, 59);
  c.Frame(272, 20, 184, 165, kCell);
  c.Frame(272, 224, 184, 70, kCell);
  return c;
}

// The put-in panel (260 x 255) with the carried grid from (41, 35).
Canvas PutIn(SampleLabel& l) {
  Canvas c(260, 255, kBorder);
  c.Fill(2, 2, 256, 251, kBody);
  l.Centred(c, 0, 6, 260, 22, 14, U"身上物品", kInk);
  Grid(c, 41, 35);
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Wardrobe) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  Room(l).Save(skin / "Form_FittingRoom1.bmp");
  StyleTab(l).Save(skin / "Form_FittingRoom2.bmp");
  StateButton(l, 76, 29, {110, 80, 50}, U"物品").Save(skin / "Tab_Item.bmp");
  StateButton(l, 76, 29, {110, 80, 50}, U"套裝").Save(skin / "Tab_Style.bmp");
  StateButton(l, 76, 29, {110, 80, 50}, U"收集").Save(skin / "Tab_Collect.bmp");
  StateButton(l, 38, 38, {90, 60, 110}, U"衣櫃").Save(skin / "Btn_Wardrobe_1.bmp");
  StateButton(l, 38, 38, {70, 100, 60}, U"馬廄").Save(skin / "Btn_Stable.bmp");
  CollectTab(l, U"座騎收集").Save(skin / "Form_FittingRoom3.bmp");
  CollectTab(l, U"時裝收集").Save(skin / "Form_FittingRoom4.bmp");
  PutIn(l).Save(skin / "Form_ColItem.bmp");
  StateButton(l, 38, 38, {70, 100, 60}, U"座騎").Save(skin / "btn_Col_mount.bmp");
  StateButton(l, 38, 38, {90, 60, 110}, U"時裝").Save(skin / "btn_Col_Npc.bmp");
  StateButton(l, 46, 25, {110, 80, 50}, U"放入").Save(skin / "btn_Collect.bmp");
  StateButton(l, 46, 25, {110, 80, 50}, U"取出").Save(skin / "btn_Col_take.bmp");
  StateButton(l, 72, 25, {60, 100, 60}, U"套用").Save(skin / "btn_Apply.bmp");
}
