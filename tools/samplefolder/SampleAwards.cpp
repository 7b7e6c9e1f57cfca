// The award windows: the choose-items window "Form_SelectItem" (400 x 575; its check boxes are the
// dialogs' "Btn_Check" and "Btn_UnCheck"); the award window "Form_AwardUI_01" (login tab, 808 x 600)
// and "Form_AwardUI_02" (exchange tabs), its tabs "Tab_AwardUI_01".."03" (52 x 29), the exchange
// row "panel_AwardUI_01", the count plate "panel_AwardUI_02" and the cost frame "panel_AwardUI_03";
// the countdown's panel "icon_SktreePanel1" (38 x 38, nine-sliced); the item swap window
// "Form_SwapItem" (288 x 516) and its button "btn_SwapItem", and its tables: category 1 offers the
// robe (21) for five items and the high cap (22) for 50 money and two elixirs (31).
#include <fstream>
#include <iostream>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SamplePack.h"
#include "SampleRegistry.h"
#include "SampleStateButton.h"
#include "tablepack/TablePack.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kKey = 0x00FF00;
constexpr uint32_t kRim = 0xC8A860;
constexpr uint32_t kBody = 0x231C2E;
constexpr uint32_t kTitle = 0xFFE18C;

SampleCanvas Window(SampleLabel& l, int w, int h, const std::u32string& title) {
  SampleCanvas c(w, h, kRim);
  c.Rect(3, 3, w - 3, h - 3, kBody);
  c.Rect(3, 3, w - 3, 32, 0x3C3020);
  l.Centred(c, 0, 6, w, 24, 16, title, kTitle);
  return c;
}

// The login tab: seven columns of four rows of day awards and the column of online awards.
const char* const kSwapTables[] = {
    R"({"table": "SwapItem", "records": [
      {"flags": 1, "category": 1, "offer": 1, "require": 1, "reward": 21, "rewardCount": 1},
      {"flags": 1, "category": 1, "offer": 2, "require": 2, "reward": 22, "rewardCount": 1}]})",
    R"({"table": "SwapRequire", "records": [
      {"id": 1, "money": 0, "item1": 4, "count1": 1, "item2": 5, "count2": 1, "item3": 7201, "count3": 1,
       "item4": 28920, "count4": 1, "item5": 28921, "count5": 1},
      {"id": 2, "money": 50, "item1": 31, "count1": 2}]})",
};

void WriteSwapTables(const fs::path& root) {
  for (const char* source : kSwapTables) sample_pack::PackAndSave(root, source);
}

// The swap window: the reward box, the offer list and the requirement rows.
SampleCanvas SwapForm(SampleLabel& l) {
  SampleCanvas c = Window(l, 288, 516, U"物品兌換");
  c.Rect(26, 73, 68, 115, 0x15111E);
  c.Frame(26, 73, 68, 115, 0x8C7448);
  c.Rect(26, 129, 251, 303, 0x15111E);
  c.Frame(26, 129, 251, 303, 0x8C7448);
  c.Rect(26, 328, 251, 410, 0x2A2438);
  c.Frame(26, 328, 251, 410, 0x8C7448);
  c.Rect(26, 412, 178, 438, 0xE8E0C8);  // under the black money texts
  c.Rect(63, 444, 197, 466, 0x15111E);
  return c;
}

SampleCanvas LoginTab(SampleLabel& l) {
  SampleCanvas c = Window(l, 808, 600, U"福利");
  for (int i = 0; i < 28; ++i) {
    const int x = 58 + 85 * (i % 7), y = 125 + 122 * (i / 7);
    c.Rect(x, y, x + 52, y + 95, 0x2A2438);
    c.Frame(x, y, x + 52, y + 95, 0x6E5A3C);
  }
  for (int i = 0; i < 4; ++i) {
    const int y = 100 + 122 * i;
    c.Rect(670, y, 760, y + 118, 0x2A2438);
    c.Frame(670, y, 760, y + 118, 0x6E5A3C);
  }
  return c;
}

SampleCanvas Panel(int w, int h, uint32_t fill, uint32_t rim) {
  SampleCanvas c(w, h, fill);
  c.Frame(0, 0, w, h, rim);
  return c;
}

SampleCanvas CostFrame() {
  SampleCanvas c(64, 64, kKey);
  c.Frame(12, 12, 52, 52, 0x8C7448);
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Awards) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  const auto save = [&skin](const char* name, const auto& picture) {
    picture.Write(skin / (std::string(name) + ".bmp"));
  };
  const auto button = [&skin, &l](const char* name, int w, int h, pictures_test::Rgb base,
                                  const std::u32string& text) {
    StateButton(l, w, h, base, text).Save(skin / (std::string(name) + ".bmp"));
  };
  save("Form_SelectItem", Window(l, 400, 575, U"選擇物品"));
  save("Form_AwardUI_01", LoginTab(l));
  save("Form_AwardUI_02", Window(l, 808, 600, U"福利"));
  button("Tab_AwardUI_01", 52, 29, {110, 60, 40}, U"登入");
  button("Tab_AwardUI_02", 52, 29, {110, 60, 40}, U"兌換");
  button("Tab_AwardUI_03", 52, 29, {110, 60, 40}, U"禮券");
  save("panel_AwardUI_01", Panel(740, 92, 0x2A2438, 0x8C7448));
  save("panel_AwardUI_02", Panel(80, 30, 0x15111E, 0x6E5A3C));
  save("panel_AwardUI_03", CostFrame());
  save("icon_SktreePanel1", Panel(38, 38, 0x2A2438, kRim));
  save("Form_SwapItem", SwapForm(l));
  button("btn_SwapItem", 72, 25, {60, 110, 60}, U"兌換");
  WriteSwapTables(root);
}
