// The pictures of the windows an NPC talk opens: the assist window's frame "Form_Assist" (251 x 430,
// its list panel at (24, 106)), the sworn-title window's "Form_Sworn" (256 x 236) and title
// "Title_Sworn" (56 x 24), the buttons "Btn_Assist", "btn_Clear_R" (72 x 25), "btn_SeekName"
// (70 x 25) and the page arrows "Arrow_L2", "Arrow_R2" (27 x 19), each three state rows; the editor
// ground "editorBG" (137 x 26, stretched) and the notice board's scroll bar "rail_H3" (20 x 101)
// with its thumb "bar_H3" (three 20 x 101 cells). The OK button "btn_ok_B" is the quantity dialog's.
#include <filesystem>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "SampleSocialParts.h"

using namespace sample_social;

KV9_SAMPLE_WRITER(NpcTalk) {
  const std::filesystem::path skin = root / "menu" / "skins" / "default";
  std::filesystem::create_directories(skin);
  SampleLabel l(fontPath);
  auto save = [&](const std::string& name, const Canvas& c) { c.Save(skin / (name + ".bmp")); };
  const Rgb green{60, 120, 70};

  Canvas assist = Frame(l, 251, 430, U"資助", 106, 262);
  assist.Fill(36, 292, 124, 24, Rgb{16, 20, 30});  // the amount editor
  assist.Frame(36, 292, 124, 24, kGold);
  l.Draw(assist, 30, 80, 14, U"等級(值)  名字", kInk);
  l.Draw(assist, 30, 365, 14, U"金錢", kInk);
  save("Form_Assist", assist);

  save("Form_Sworn", Frame(l, 256, 236, U"", 60, 180));
  Canvas title(56, 24, kKey);
  l.Centred(title, 0, 0, 56, 24, 16, U"結拜", kGold);
  save("Title_Sworn", title);
  save("Btn_Assist", Button(l, 72, 25, green, U"資助"));
  save("btn_Clear_R", Button(l, 72, 25, Rgb{140, 60, 50}, U"刪除"));
  save("btn_SeekName", Button(l, 70, 25, Rgb{60, 80, 120}, U"搜尋"));
  save("Arrow_L2", Button(l, 27, 19, Rgb{110, 80, 50}, U"<"));
  save("Arrow_R2", Button(l, 27, 19, Rgb{110, 80, 50}, U">"));
  Canvas rail(20, 101, Rgb{30, 26, 40});
  rail.Frame(0, 0, 20, 101, Rgb{90, 80, 110});
  save("rail_H3", rail);
  Canvas thumb(60, 101, kKey);
  for (int cell = 0; cell < 3; ++cell) {
    thumb.Fill(cell * 20 + 1, 1, 18, 99, Shade(Rgb{200, 170, 100}, cell));
    thumb.Frame(cell * 20, 0, 20, 101, Rgb{120, 100, 60});
  }
  save("bar_H3", thumb);
  Canvas editor(137, 26, Rgb{16, 20, 30});
  editor.Frame(0, 0, 137, 26, kGold);
  save("editorBG", editor);
}
