// The quick-sale filter "form_QuickSale": a frame with the equipment, accessory and item panels the
// window's boxes and labels stand in.
#include "SampleRegistry.h"
#include "SampleSocialParts.h"

KV9_SAMPLE_WRITER(SmallWindows) {
  using namespace sample_social;
  const auto skin = root / "menu" / "skins" / "default";
  std::filesystem::create_directories(skin);
  SampleLabel l(fontPath);
  Canvas quickSale = Frame(l, 585, 440, U"快速販賣設定", 98, 392);
  quickSale.Fill(292, 100, 1, 290, Rgb{90, 110, 140});
  quickSale.Fill(293, 276, 264, 1, Rgb{90, 110, 140});
  quickSale.Save(skin / "form_QuickSale.bmp");
}
