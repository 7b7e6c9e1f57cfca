// The achievement book and the titles windows: "Form_Reel" (665 x 510: the tag column from (90, 115),
// the panel area from (220, 100)), the rows "btn_Reel" (87 x 50), "EffortRedLine", "Icon_RedCircle",
// the panels "Panel_Effort3" (overview), "Panel_Effort2" (three rows of 110), the cells "Panel16",
// "Panel17", "EffortReach", "bar_Blue", "bar_Gray", the buttons "Btn_CloseEffort" (96 x 57),
// "Btn_TakeOut" (41 x 21); the titles window "Form_Title" (326 x 430), "btn_UseTitle", "Btn_Radio",
// "Btn_UnRadio", the congratulation window "Form_GetEffort" (280 x 240) and "btn_QueryTitle", the
// other player's window "Form_QueryEffort" (352 x 332) with its tabs "Tab_QueryEffort1".."5", the
// achievement window "Form_Effort" (665 x 480) with its kind buttons, "Panel_Effort1", "bar_Orange",
// the small bar "bar_H7", "bar_w4" and its arrows, "Btn_ChangeTitle". And
// the tables: "ACValue_C.dat" (group 2 on counter 5: thresholds 10, 20, 40), "AchievementData_C.dat"
// (tag 2 sub-tag 1 on counter 5: 10 with a reward of item 4, 20 without, 40 with item 5) and
// "ACTag_C.dat" (tags 1, 2 and 2/1); their names are the game texts 9401..9423.
#include <fstream>
#include <string>
#include <vector>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "SampleStateButton.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kKey = 0x00FF00;
constexpr uint32_t kRim = 0xC8A860;
constexpr uint32_t kBody = 0x231C2E;
constexpr uint32_t kWell = 0x15111E;
constexpr uint32_t kTitle = 0xFFE18C;

struct Bytes {
  std::string s;
  Bytes& u8(uint32_t v) {
    s.push_back(char(v));
    return *this;
  }
  Bytes& u16(uint32_t v) { return u8(v & 0xFF).u8(v >> 8 & 0xFF); }
  Bytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
};

SampleCanvas Window(SampleLabel& l, int w, int h, const std::u32string& title) {
  SampleCanvas c(w, h, kRim);
  c.Rect(3, 3, w - 3, h - 3, kBody);
  c.Rect(3, 3, w - 3, 32, 0x3C3020);
  l.Centred(c, 0, 6, w, 24, 16, title, kTitle);
  return c;
}

SampleCanvas ReelForm(SampleLabel& l) {
  SampleCanvas c = Window(l, 665, 510, U"成就");
  c.Rect(86, 112, 210, 474, kWell);
  c.Frame(86, 112, 210, 474, 0x6E5A3C);
  c.Rect(216, 78, 574, 442, 0x1B1626);
  return c;
}

SampleCanvas Panel(int w, int h, uint32_t fill) {
  SampleCanvas c(w, h, fill);
  c.Frame(0, 0, w, h, 0x8C7448);
  return c;
}

SampleCanvas RowsPanel() {
  SampleCanvas c(350, 330, kKey);
  for (int r = 0; r < 3; ++r) {
    c.Rect(0, r * 110, 350, r * 110 + 104, 0x2A2438);
    c.Frame(0, r * 110, 350, r * 110 + 104, 0x8C7448);
  }
  return c;
}

SampleCanvas Bar(uint32_t fill, uint32_t rim) {
  SampleCanvas c(240, 12, fill);
  c.Frame(0, 0, 240, 12, rim);
  return c;
}

SampleCanvas Stamp(SampleLabel& l) {
  SampleCanvas c(64, 40, kKey);
  c.Frame(2, 2, 62, 38, 0x3050E0);
  c.Frame(3, 3, 61, 37, 0x3050E0);
  l.Centred(c, 0, 0, 64, 40, 16, U"達成", 0x3050E0);
  return c;
}

SampleCanvas RedLine() {
  SampleCanvas c(87, 12, kKey);
  c.Rect(0, 5, 87, 7, 0xB03020);
  return c;
}

// Three state rows of 16 x 16.
SampleCanvas Radio(bool On, int Rows = 3) {
  SampleCanvas c(16, 16 * Rows, kKey);
  for (int r = 0; r < Rows; ++r) {
    c.SmoothDisc(8, 8 + 16 * r, 7.5, r == 1 ? 0xF0D890 : 0xC8A860);
    c.SmoothDisc(8, 8 + 16 * r, 5.5, 0x15111E);
    if (On) c.SmoothDisc(8, 8 + 16 * r, 3.5, 0xFFE18C);
  }
  return c;
}

void WriteFile(const fs::path& path, const Bytes& b) {
  std::ofstream(path, std::ios::binary) << b.s;
}

void WriteTables(const fs::path& data) {
  Bytes values;
  values.u32(3);
  const uint16_t steps[3][3] = {{10, 27, 110}, {20, 28, 105}, {40, 29, 120}};
  for (int i = 0; i < 3; ++i) values.u16(i + 1).u8(2).u16(5).u16(steps[i][0]).u16(steps[i][1]).u16(steps[i][2]);
  WriteFile(data / "ACValue_C.dat", values);

  Bytes achievements;
  achievements.u32(3);
  const struct {
    uint16_t id;
    int32_t target;
    uint16_t reward;
  } list[] = {{1, 10, 4}, {2, 20, 0}, {3, 40, 5}};
  for (const auto& a : list) {
    achievements.u16(a.id).u32(9410u + a.id).u8(2).u8(1).u8(uint8_t(a.id)).u8(0).u32(9420u + a.id);
    achievements.u8(10u * a.id).u8(3).u32(5).u8(3).u32(uint32_t(a.target));
    achievements.u16(a.reward).u8(a.reward ? 2 : 0).u16(9000u + 2 * a.id - 1).u16(9000u + 2 * a.id);
    achievements.u8(0).u8(0).u8(0).u8(0).u8(0);
  }
  WriteFile(data / "AchievementData_C.dat", achievements);

  Bytes tags;
  tags.u32(3);
  tags.u8(1).u8(0).u32(9401).u8(2).u8(0).u32(9402).u8(2).u8(1).u32(9403);
  WriteFile(data / "ACTag_C.dat", tags);
}

}  // namespace

KV9_SAMPLE_WRITER(Achievements) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  fs::create_directories(root / "Data");
  WriteTables(root / "Data");
  SampleLabel l(fontPath);
  const auto save = [&skin](const char* name, const auto& picture) {
    picture.Write(skin / (std::string(name) + ".bmp"));
  };
  const auto button = [&skin, &l](const char* name, int w, int h, pictures_test::Rgb base,
                                  const std::u32string& text) {
    StateButton(l, w, h, base, text).Save(skin / (std::string(name) + ".bmp"));
  };
  save("Form_Reel", ReelForm(l));
  save("Panel_Effort3", Panel(344, 334, 0x2A2438));
  save("Panel_Effort1", Panel(348, 337, 0xB8A888));
  save("Form_Effort", Window(l, 665, 480, U"成就"));
  save("bar_Orange", Bar(0x30A0F0, 0x80C0F0));
  save("bar_H7", Panel(12, 36, 0x403020));
  save("bar_w4", Panel(12, 14, 0xC8A860));
  button("btn_BarArrowUp", 10, 7, {110, 90, 60}, U"");
  button("btn_BarArrowDown", 10, 7, {110, 90, 60}, U"");
  button("Btn_ChangeTitle", 61, 39, {50, 80, 140}, U"換稱號");
  const char32_t* kinds[] = {U"突破", U"經歷", U"傳奇", U"爭雄", U"稱號"};
  const char* kindButtons[] = {"Btn_Break", "Btn_Undergo", "Btn_Legend", "Btn_Hegemony", "Btn_Title"};
  for (int k = 0; k < 5; ++k) button(kindButtons[k], 87, 49, {110, 60, 40}, kinds[k]);
  save("Panel_Effort2", RowsPanel());
  save("Panel16", Panel(120, 24, 0x342C44));  // as wide as the dice table's stake button
  save("Panel17", Panel(155, 26, 0x342C44));
  save("EffortReach", Stamp(l));
  save("bar_Blue", Bar(0xE08030, 0xF0C080));
  save("bar_Gray", Bar(0x505050, 0x808080));
  save("EffortRedLine", RedLine());
  save("Icon_RedCircle", Radio(true, 1));
  save("Form_Title", Window(l, 326, 430, U"稱號"));
  save("Form_GetEffort", Window(l, 280, 240, U""));  // the dialogs on it write their own lines
  save("Btn_Radio", Radio(true));
  save("Btn_UnRadio", Radio(false));
  button("btn_Reel", 87, 50, {110, 60, 40}, U"");
  button("Btn_CloseEffort", 96, 57, {90, 70, 50}, U"關閉");
  button("Btn_TakeOut", 41, 21, {60, 110, 60}, U"領取");
  button("btn_UseTitle", 72, 25, {60, 110, 60}, U"使用");
  button("btn_QueryTitle", 72, 25, {50, 80, 140}, U"查看稱號");
  save("Form_QueryEffort", Window(l, 352, 332, U"成就查詢"));
  const char32_t* tabs[] = {U"突破", U"經歷", U"傳奇", U"爭雄", U"稱號"};
  for (int n = 1; n <= 5; ++n)
    button(("Tab_QueryEffort" + std::to_string(n)).c_str(), 52, 29, {90, 70, 50}, tabs[n - 1]);
}
