// Small windows' pictures: the quick-sale filter "form_QuickSale" (a frame with the equipment,
// accessory and item panels the window's boxes and labels stand in), the repeated bliss-bag opener
// "Form_Bliss" (260 x 234: the item place and the count field), and the memoir book
// "Form_NpcMemoir" (498 x 366: the list, the general's facts, the memoir and his figure) with its
// five level-bracket tabs "Tab_Memoir1".."Tab_Memoir5" (76 x 29, three state rows) and the locked
// entry's question picture "icon_Question" (51 x 78).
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

  // The window stands inside margins of 55: its body is the middle of the picture.
  Canvas bliss(260, 234, kKey);
  bliss.Fill(40, 30, 180, 174, kDark);
  bliss.Frame(40, 30, 180, 174, kGold);
  bliss.Fill(41, 31, 178, 22, Rgb{60, 50, 34});
  l.Draw(bliss, 52, 34, 14, U"福袋連開", kGold);
  l.Draw(bliss, 62, 66, 14, U"連開物品", kInk);
  bliss.Frame(164, 58, 34, 34, Rgb{90, 110, 140});
  l.Draw(bliss, 62, 124, 14, U"連開次數", kInk);
  bliss.Save(skin / "Form_Bliss.bmp");

  Canvas book = Frame(l, 498, 366, U"武將列傳", 76, 322);
  book.Fill(150, 77, 1, 244, Rgb{90, 110, 140});
  l.Draw(book, 170, 94, 14, U"姓名", kGold);
  l.Draw(book, 340, 94, 14, U"等級", kGold);
  l.Draw(book, 170, 114, 14, U"職業", kGold);
  l.Draw(book, 260, 72, 14, U"編號", kGold);
  book.Frame(164, 138, 200, 183, Rgb{120, 100, 60});
  book.Fill(62, 266, 58, 20, Rgb{200, 190, 160});  // under the dark page number
  book.Save(skin / "Form_NpcMemoir.bmp");
  const char32_t* const brackets[] = {U"1-40", U"41-80", U"81-120", U"121-160", U"161-200"};
  for (int t = 1; t <= 5; ++t)
    Button(l, 76, 29, Rgb{70, 60, 40}, brackets[t - 1]).Save(skin / ("Tab_Memoir" + std::to_string(t) + ".bmp"));
  Canvas question(51, 78, kKey);
  question.Fill(4, 4, 43, 70, Rgb{60, 50, 34});
  question.Frame(4, 4, 43, 70, kGold);
  l.Centred(question, 4, 4, 43, 70, 32, U"?", kGold);
  question.Save(skin / "icon_Question.bmp");
}
