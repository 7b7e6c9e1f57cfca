// The fight-soul windows' pictures: "Form_FightSoul" (570 x 462: the equip or level-up panel on the
// left, the soul grid of 3 x 4 cells of 80 px from (295, 55) on the right), the cell "FightSoul_001",
// the grade frames "FightSoul_002".."FightSoul_004", the panel parts "FightSoul_005" (panel),
// "FightSoul_006" (figure backdrop), "FightSoul_007" (name plate), "FightSoul_008" (closed cell),
// "FightSoul_009" (value frame), the selection strip "FightSoul_010" (six 80 x 80 frames down), the
// souls "6001".."6005" and "1000", the tabs "ArmyTag10" and "ArmyTag13" (50 x 29), "Editor_L",
// "icon_Resource0" (money) and "icon_Resource7" (essence), the level digits "Number_IB" (10 x 13 a
// digit), the buttons "btn_IntensionUpgrade", "btn_Dismantle" (72 x 25; "btn_OK" is the creation window's),
// "Btn_FightSoul03", "Btn_FightSoul02" (84 x 25), the level-up window "Form_FightSoul_2" (308 x 376)
// and the soul trade window "Form_FightSoul_3" (626 x 626) with "Tag_01", "Tag_02" (38 x 29) and
// "Btn_Wish_PrevPage", "Btn_Wish_NextPage" (20 x 20).
#include <string>

#include "SampleCanvas.h"
#include "SampleDotDigits.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "SampleStateButton.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kKey = 0x00FF00;
constexpr uint32_t kRim = 0xC8A860;
constexpr uint32_t kBody = 0x1E1A2C;
constexpr uint32_t kWell = 0x100E18;
constexpr uint32_t kTitle = 0xFFE18C;
constexpr uint32_t kInk = 0xFFFAEB;

SampleCanvas Window(SampleLabel& l, int w, int h, const std::u32string& title) {
  SampleCanvas c(w, h, kRim);
  c.Rect(3, 3, w - 3, h - 3, kBody);
  c.Rect(3, 3, w - 3, 32, 0x3C3020);
  l.Centred(c, 0, 6, w, 24, 16, title, kTitle);
  return c;
}

SampleCanvas SoulForm(SampleLabel& l) {
  SampleCanvas c = Window(l, 570, 462, U"戰魂");
  c.Rect(292, 52, 536, 376, kWell);
  c.Frame(292, 52, 536, 376, 0x6E5A3C);
  return c;
}

SampleCanvas Cell(uint32_t Rim, uint32_t Fill) {
  SampleCanvas c(80, 80, Fill);
  c.Frame(2, 2, 78, 78, Rim);
  c.Frame(3, 3, 77, 77, Rim);
  return c;
}

SampleCanvas GradeFrame(uint32_t Colour) {
  SampleCanvas c(80, 80, kKey);
  for (int i = 4; i < 7; ++i) c.Frame(i, i, 80 - i, 80 - i, Colour);
  return c;
}

SampleCanvas ClosedCell() {
  SampleCanvas c = Cell(0x505050, 0x1A1A1A);
  c.Line(20, 20, 58, 58, 3, 0x606060);
  c.Line(58, 20, 20, 58, 3, 0x606060);
  return c;
}

SampleCanvas Strip() {
  SampleCanvas c(80, 480, kKey);
  for (int f = 0; f < 6; ++f) {
    const uint32_t glow = 0xFFF000 - 0x001E00 * uint32_t(f);
    c.Frame(0, f * 80, 80, f * 80 + 80, glow);
    c.Frame(1 + f % 3, f * 80 + 1 + f % 3, 79 - f % 3, f * 80 + 79 - f % 3, glow);
  }
  return c;
}

SampleCanvas Soul(uint32_t Body, uint32_t Core) {
  SampleCanvas c(80, 80, kKey);
  c.SmoothDisc(40, 38, 24, Body);
  c.SmoothDisc(40, 38, 14, Core);
  c.SmoothDisc(34, 32, 5, 0xFFFFFF);
  return c;
}

SampleCanvas Plate(SampleLabel& l, int w, int h, uint32_t fill, const std::u32string& text = {}) {
  SampleCanvas c(w, h, fill);
  c.Frame(0, 0, w, h, 0x8C7448);
  if (!text.empty()) l.Centred(c, 0, 0, w, h, 12, text, kInk);
  return c;
}

SampleCanvas Coin(uint32_t Colour, char32_t Mark, SampleLabel& l) {
  SampleCanvas c(16, 16, kKey);
  c.SmoothDisc(8, 8, 7.5, Colour);
  l.Centred(c, 0, 0, 16, 16, 12, std::u32string(1, Mark), 0x3C2800);
  return c;
}

// The image lists stretch these onto 12 rows: dots of 2 px keep every stroke.
SampleCanvas Digits() {
  SampleCanvas c(100, 13, kKey);
  DrawDotDigits([&c](int x, int y) { c.Set(x, y, 0xFFE080); }, 10, 10, 13);
  return c;
}

SampleCanvas TradeForm(SampleLabel& l) {
  SampleCanvas c = Window(l, 626, 626, U"戰魂交易");
  for (const int x0 : {28, 360}) {
    c.Rect(x0 - 2, 83, x0 + 242, 327, kWell);
    c.Frame(x0 - 2, 83, x0 + 242, 327, 0x6E5A3C);
    c.Rect(x0, 345, x0 + 250, 440, 0x28223A);
  }
  c.Rect(273, 115, 357, 199, kWell);
  c.Rect(273, 212, 357, 296, kWell);
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(FightSoul) {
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
  save("Form_FightSoul", SoulForm(l));
  save("FightSoul_001", Cell(0x6E5A3C, 0x201C2A));
  save("FightSoul_002", GradeFrame(0x40C060));
  save("FightSoul_003", GradeFrame(0x4080F0));
  save("FightSoul_004", GradeFrame(0xC050F0));
  save("FightSoul_005", Plate(l, 262, 355, 0x2A2438));
  save("FightSoul_006", Plate(l, 150, 172, 0x342C44));
  save("FightSoul_007", Plate(l, 162, 26, 0x4A3A24));
  save("FightSoul_008", ClosedCell());
  save("FightSoul_009", Plate(l, 240, 190, 0x302A40));
  save("FightSoul_010", Strip());
  save("6001", Soul(0x2E8B57, 0x7FFFD4));
  save("6002", Soul(0x3CB371, 0xC0FFC0));
  save("6003", Soul(0xE0E0E0, 0x8090A0));
  save("6004", Soul(0xD03020, 0xFFC040));
  save("6005", Soul(0x303060, 0x80A0E0));
  save("1000", Soul(0x707070, 0xA0A0A0));
  save("Editor_L", Plate(l, 150, 20, 0x0C0A12));
  save("icon_Resource0", Coin(0xF0C040, U'$', l));
  save("icon_Resource7", Coin(0x60C0F0, U'魂', l));
  save("Number_IB", Digits());
  save("Form_FightSoul_2", Window(l, 308, 376, U"戰魂升級"));
  save("Form_FightSoul_3", TradeForm(l));
  button("ArmyTag10", 50, 29, {110, 80, 50}, U"升級");
  button("ArmyTag13", 50, 29, {110, 80, 50}, U"分解");
  button("btn_IntensionUpgrade", 72, 25, {60, 110, 60}, U"升級");
  button("btn_Dismantle", 72, 25, {130, 60, 50}, U"分解");
  button("Btn_FightSoul03", 84, 25, {50, 80, 140}, U"全選藍魂");
  button("Btn_FightSoul02", 84, 25, {110, 50, 130}, U"全選紫魂");
  button("Tag_01", 38, 29, {90, 70, 50}, U"效果");
  button("Tag_02", 38, 29, {90, 70, 50}, U"技能");
  button("Btn_Wish_PrevPage", 20, 20, {90, 70, 50}, U"<");
  button("Btn_Wish_NextPage", 20, 20, {90, 70, 50}, U">");
}
