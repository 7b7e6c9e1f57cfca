// The wish tree's pictures in menu\skins\default\: the window "Form_WishTree" (554 x 544, a tree
// whose crown holds the card panel), the card "Wish_Card" (60 x 34, three state rows), the own
// card's glow "AnimWishTreeBtn" (four frames of 64 x 38 stacked), the open card "From_WishCard"
// (450 x 243), the buttons "btn_WishTree_Close", "btn_Wish" (92 x 25) and "btn_DelWish" (92 x 27);
// the page arrows come with the fight souls' pictures.
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "SampleStateButton.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kKey = 0x00FF00;

}  // namespace

KV9_SAMPLE_WRITER(WishTree) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  const auto button = [&skin, &l](const char* name, int w, int h, pictures_test::Rgb base,
                                  const std::u32string& text) {
    StateButton(l, w, h, base, text).Save(skin / (std::string(name) + ".bmp"));
  };

  SampleCanvas form(554, 544, 0xC8A860);
  form.Rect(3, 3, 551, 541, 0x2A3A22);
  form.Rect(3, 3, 551, 30, 0x3C2A20);
  l.Centred(form, 0, 5, 554, 24, 16, U"許願樹", 0xFFE18C);
  form.SmoothDisc(277, 232, 196, 0x2F6A2A);  // the crown behind the cards
  form.Rect(252, 400, 302, 530, 0x5A3A1E);   // the trunk
  form.Rect(340, 376, 470, 520, 0x241A14);   // the buttons' board
  form.Frame(340, 376, 470, 520, 0x8C7448);
  form.Write(skin / "Form_WishTree.bmp");

  SampleRgbCanvas card(60, 34 * 3, {0, 255, 0});
  // Light paper, so the grey category on it reads.
  const pictures_test::Rgb paper[] = {{250, 236, 205}, {255, 248, 225}, {230, 214, 182}};
  for (int row = 0; row < 3; ++row) {
    card.Fill(4, row * 34 + 2, 52, 30, paper[row]);
    card.Frame(4, row * 34 + 2, 52, 30, {200, 50, 40});
    card.Fill(28, row * 34, 4, 3, {200, 50, 40});  // the string it hangs by
  }
  card.Save(skin / "Wish_Card.bmp");

  SampleCanvas glow(64, 38 * 4, kKey);
  const uint32_t shades[] = {0xFFF080, 0xFFD040, 0xFFB020, 0xFFD040};
  for (int f = 0; f < 4; ++f)
    for (int t = 0; t < 2; ++t) glow.Frame(t, f * 38 + t, 64 - t, f * 38 + 38 - t, shades[f]);
  glow.Write(skin / "AnimWishTreeBtn.bmp");

  SampleCanvas open(450, 243, 0xE8D8A0);
  open.Rect(3, 3, 447, 240, 0x7A2420);
  open.Rect(8, 8, 442, 235, 0xA8342C);
  open.Frame(8, 8, 442, 235, 0xF0D070);
  open.Write(skin / "From_WishCard.bmp");

  button("btn_WishTree_Close", 72, 25, {90, 70, 60}, U"關閉");
  button("btn_Wish", 92, 25, {170, 60, 50}, U"許願");
  button("btn_DelWish", 92, 27, {80, 70, 60}, U"刪除願望");
}
