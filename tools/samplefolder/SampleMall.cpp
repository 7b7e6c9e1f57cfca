// The item mall's pictures: "Form_Mall" (800 x 544, the fitting room and the 5 x 5 box grid on the
// left, the card area on the right), the 13 category tabs "Tab_MallKind1".."13" (76 x 29), the card
// "Panel_MALLitemBG" (161 x 121) with its buttons "btn_Fit", "btn_Buy_M", "btn_Gift" and their gray
// forms (46 x 25), the badge lights "icon_New", "icon_Hot" (four frames) and "icon_LimitTime",
// "icon_Twoforone" (six), the box pages "Tab_1", "Tab_2", "btn_ToItem", the bottom row's
// "btn_MallFill", the balance label "icon_Credit" (官銀 left, 五銖 right), the fitting room's
// "Arrow_L1", "Arrow_R1", "btn_Undo"; the purchase dialog "Panel_MallPop" (180 x 194) with
// "Btn_Check_Gray", "btn_OKS", "btn_Cancel_S" (its check marks and arrows come from other writers);
// the quick buy "Form_QuickBuy" (371 x 464); the store value "Form_StoreValue" (600 x 490) with
// "ArmyTag11", "ArmyTag12" and the badges "G01".."G10"; the item-code window "Form_A04" (410 x 350)
// (its "btn_OK" from another writer); the card flip "Form_OpporAndFate" (460 x 460), its cards "Light_Oppor"
// and "Light_Fate" (142 x 236, six frames: three button states, the disabled back, the card edge-on and face
// up) and "DiscountLine".
#include <cstdio>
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
constexpr Rgb kInk{255, 250, 235};
constexpr Rgb kGold{230, 200, 130};
constexpr Rgb kRed{150, 50, 40};
constexpr Rgb kGray{110, 110, 110};

Canvas Window(SampleLabel& l, int w, int h, const std::u32string& title, Rgb body) {
  Canvas c(w, h, {150, 120, 70});
  c.Fill(3, 3, w - 6, h - 6, body);
  c.Fill(3, 3, w - 6, 26, {90, 40, 30});
  l.Centred(c, 0, 5, w, 24, 16, title, {255, 225, 140});
  return c;
}

Canvas MallForm(SampleLabel& l) {
  Canvas c = Window(l, 800, 544, U"聚寶閣", {40, 30, 36});
  c.Fill(6, 32, 270, 506, {52, 40, 44});
  c.Frame(6, 32, 270, 506, {120, 90, 60});
  c.Fill(60, 60, 170, 220, {70, 58, 62});
  l.Centred(c, 6, 36, 270, 20, 14, U"試穿間", kInk);
  l.Centred(c, 6, 306, 270, 20, 14, U"百寶箱", kInk);
  for (int n = 0; n < 25; ++n) c.Frame(79 + 38 * (n % 5), 333 + 38 * (n / 5), 34, 34, {150, 120, 80});
  c.Fill(286, 98, 494, 370, {48, 38, 42});
  return c;
}

Canvas Card(SampleLabel&) {
  Canvas c(161, 121, {150, 120, 70});
  c.Fill(2, 2, 157, 117, {64, 48, 40});
  c.Fill(4, 3, 153, 18, {96, 60, 40});
  return c;
}

Canvas Badge(SampleLabel& l, const std::u32string& text, int frames, Rgb colour) {
  const int w = text.size() > 2 ? 56 : 32, h = 16;
  Canvas c(w, h * frames, kKey);
  for (int f = 0; f < frames; ++f) {
    const Rgb shade = Lift(colour, (f % 2) * 40);
    c.Fill(0, f * h + 1, w, h - 2, shade);
    l.Centred(c, 0, f * h, w, h, 12, text, kInk);
  }
  return c;
}

Canvas Gray(SampleLabel& l, int w, int h, const std::u32string& text) {
  Canvas c(w, h * 4, kKey);
  for (int row = 0; row < 4; ++row) {
    c.Fill(1, row * h + 1, w - 2, h - 2, kGray);
    c.Frame(0, row * h, w, h, {170, 170, 170});
    l.Centred(c, 0, row * h, w, h, 14, text, {200, 200, 200});
  }
  return c;
}

Canvas Credit(SampleLabel& l) {
  Canvas c(310, 18, kKey);
  l.Draw(c, 4, 1, 14, U"官銀：", {255, 230, 120});
  l.Draw(c, 165, 1, 14, U"五銖：", {160, 230, 255});
  return c;
}

Canvas Arrow(bool left, int w, int h) {
  Canvas c(w, h * 3, kKey);
  for (int row = 0; row < 3; ++row)
    for (int y = 0; y < h; ++y) {
      const int half = h / 2, reach = (half - std::abs(y - half)) * w / std::max(1, half);
      for (int x = 0; x < reach && x < w; ++x)
        c.Set(left ? w - 1 - x : x, row * h + y, Lift({220, 180, 90}, row * 20));
    }
  return c;
}

Canvas Check(bool on, bool gray) {
  Canvas c(16, 16, {30, 30, 30});
  c.Frame(0, 0, 16, 16, gray ? kGray : kGold);
  if (on) c.Fill(4, 4, 8, 8, gray ? kGray : Rgb{255, 220, 90});
  return c;
}

Canvas PopPanel(SampleLabel& l) {
  Canvas c(180, 194, {150, 120, 70});
  c.Fill(3, 3, 174, 188, {44, 34, 40});
  c.Frame(19, 40, 40, 40, {120, 90, 60});
  (void)l;
  return c;
}

Canvas FlipCard(SampleLabel& l, const std::u32string& name, Rgb colour) {
  constexpr int w = 142, h = 236;
  Canvas c(w, h * 6, kKey);
  for (int f = 0; f < 6; ++f) {
    const int y = f * h;
    if (f == 4) {  // turning: the card seen edge-on
      c.Fill(52, y + 2, 38, h - 4, Lift(colour, 40));
      c.Frame(50, y, 42, h, kGold);
      continue;
    }
    if (f == 5) {  // face up: the offer's place
      c.Fill(2, y + 2, w - 4, h - 4, {250, 240, 210});
      c.Frame(0, y, w, h, kGold);
      c.Frame(4, y + 4, w - 8, h - 8, Lift(colour, 40));
      l.Centred(c, 0, y + 20, w, 30, 20, name, colour);
      continue;
    }
    const Rgb body = f == 3 ? kGray : Lift(colour, f == 1 ? 30 : f == 2 ? -20 : 0);
    c.Fill(2, y + 2, w - 4, h - 4, body);
    c.Frame(0, y, w, h, kGold);
    l.Centred(c, 0, y + 80, w, 40, 24, name, kInk);
    l.Centred(c, 0, y + 130, w, 24, 14, U"選我！", kInk);
  }
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Mall) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  const auto save = [&](const char* name, const Canvas& c) { c.Save(skin / (std::string(name) + ".bmp")); };
  save("Form_Mall", MallForm(l));
  const char32_t* tabs[] = {U"",     U"熱賣", U"時裝", U"寵物", U"強化", U"衣飾", U"五銖",
                            U"道具", U"坐騎", U"染劑", U"特惠", U"禮包", U"其他", U"快購"};
  for (int t = 1; t <= 13; ++t)
    save(("Tab_MallKind" + std::to_string(t)).c_str(), StateButton(l, 76, 29, {120, 60, 40}, tabs[t]));
  save("Panel_MALLitemBG", Card(l));
  save("btn_Fit", StateButton(l, 46, 25, {60, 100, 60}, U"試穿"));
  save("btn_Fit_Gray", Gray(l, 46, 25, U"試穿"));
  save("btn_Buy_M", StateButton(l, 46, 25, {150, 90, 30}, U"購買"));
  save("btn_Gift", StateButton(l, 46, 25, {140, 50, 90}, U"贈送"));
  save("btn_Gift_Gray", Gray(l, 46, 25, U"贈送"));
  save("icon_New", Badge(l, U"新品", 4, {40, 120, 200}));
  save("icon_Hot", Badge(l, U"熱賣", 4, {200, 60, 40}));
  save("icon_LimitTime", Badge(l, U"限時特價", 6, {160, 80, 160}));
  save("icon_Twoforone", Badge(l, U"買一送一", 6, {40, 140, 80}));
  save("Tab_1", StateButton(l, 52, 33, {90, 60, 40}, U"一"));
  save("Tab_2", StateButton(l, 52, 33, {90, 60, 40}, U"二"));
  save("btn_ToItem", StateButton(l, 38, 38, {60, 90, 120}, U"取出"));
  save("btn_MallFill", StateButton(l, 72, 25, {170, 120, 30}, U"儲值"));
  save("icon_Credit", Credit(l));
  save("Arrow_L1", Arrow(true, 15, 12));
  save("Arrow_R1", Arrow(false, 15, 12));
  save("btn_Undo", StateButton(l, 41, 21, {90, 70, 60}, U"還原"));
  save("Panel_MallPop", PopPanel(l));
  save("Btn_Check_Gray", Check(true, true));
  save("btn_OKS", StateButton(l, 72, 25, {60, 110, 60}, U"確定"));
  save("btn_Cancel_S", StateButton(l, 46, 25, {120, 60, 60}, U"取消"));
  save("Form_QuickBuy", Window(l, 371, 464, U"快速購物", {40, 30, 36}));
  save("Form_StoreValue", Window(l, 600, 490, U"儲值方案", {36, 30, 44}));
  save("ArmyTag11", StateButton(l, 52, 29, {120, 70, 40}, U"方案"));
  save("ArmyTag12", StateButton(l, 52, 29, {120, 70, 40}, U"特惠"));
  for (int g = 1; g <= 10; ++g) {
    Canvas badge(40, 18, Lift(kRed, g * 8));
    l.Centred(badge, 0, 0, 40, 18, 12, U"優惠" + std::u32string(1, char32_t(U'0' + g % 10)), kInk);
    char name[8];
    std::snprintf(name, sizeof name, "G%02d", g);
    save(name, badge);
  }
  save("Form_A04", Window(l, 410, 350, U"虛寶兌換", {36, 36, 44}));
  save("Form_OpporAndFate", Window(l, 460, 460, U"機會與命運", {30, 26, 40}));
  save("Light_Oppor", FlipCard(l, U"機會", {40, 90, 160}));
  save("Light_Fate", FlipCard(l, U"命運", {150, 50, 60}));
  Canvas strike(50, 3, {220, 40, 40});
  save("DiscountLine", strike);
}
