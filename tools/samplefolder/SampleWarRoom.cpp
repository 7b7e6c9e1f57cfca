// The war fields' pictures in menu\skins\default\: the room list "Form_RoomFight" (472 x 437) with
// its list panel "List_RFight1" (417 x 247), the tabs "Btn_random" and "Btn_together" (76 x 29),
// "Icon_SelectMap", the buttons "Btn_AddFight" and "Btn_JoinFight" (72 x 25, three
// state rows); the war-field room "Form_WarField" (800 x 550) with its side frames and the row mask
// "Mask" (286 x 290). The war's rules txt\WuChao.txt (Big5).
#include <fstream>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "SampleStateButton.h"
#include "platform/AnsiText.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kKey = 0x00FF00;
constexpr uint32_t kRim = 0xC8A860;
constexpr uint32_t kBody = 0x2A1E1A;
constexpr uint32_t kWell = 0x17110F;
constexpr uint32_t kTitle = 0xFFE18C;
constexpr uint32_t kHead = 0x3C2A20;

SampleCanvas Window(SampleLabel& l, int w, int h, const std::u32string& title) {
  SampleCanvas c(w, h, kRim);
  c.Rect(3, 3, w - 3, h - 3, kBody);
  c.Rect(3, 3, w - 3, 30, kHead);
  l.Centred(c, 0, 5, w, 24, 16, title, kTitle);
  return c;
}

// A side of the room: its caption strip and ten row lines.
void Side(SampleLabel& l, SampleCanvas& c, int x, const std::u32string& caption, uint32_t strip) {
  c.Rect(x, 60, x + 300, 84, strip);
  l.Centred(c, x, 60, 300, 24, 16, caption, 0xFFFFFF);
  c.Rect(x, 86, x + 300, 382, kWell);
  c.Frame(x, 86, x + 300, 382, 0x8C7448);
  for (int row = 1; row < 10; ++row) c.Rect(x + 4, 86 + row * 29, x + 296, 87 + row * 29, 0x3A2C24);
}

}  // namespace

KV9_SAMPLE_WRITER(WarRoom) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  const auto button = [&skin, &l](const char* name, int w, int h, pictures_test::Rgb base,
                                  const std::u32string& text) {
    StateButton(l, w, h, base, text).Save(skin / (std::string(name) + ".bmp"));
  };

  SampleCanvas list = Window(l, 472, 437, U"戰場列表");
  list.Rect(20, 66, 452, 327, kWell);
  list.Write(skin / "Form_RoomFight.bmp");
  SampleCanvas panel(417, 247, 0x221814);
  panel.Frame(0, 0, 417, 247, 0x8C7448);
  panel.Rect(1, 1, 416, 27, kHead);
  for (int row = 1; row < 10; ++row) panel.Rect(6, 29 + row * 21, 411, 30 + row * 21, 0x33261F);
  panel.Write(skin / "List_RFight1.bmp");
  button("Btn_random", 76, 29, {110, 80, 50}, U"隨機");
  button("Btn_together", 76, 29, {80, 70, 60}, U"組隊");
  SampleCanvas icon(110, 24, kKey);
  l.Centred(icon, 0, 0, 110, 24, 16, U"選擇戰場：", kTitle);
  icon.Write(skin / "Icon_SelectMap.bmp");
  button("Btn_AddFight", 72, 25, {150, 60, 40}, U"建立");
  button("Btn_JoinFight", 72, 25, {40, 110, 70}, U"加入");

  SampleCanvas room = Window(l, 800, 550, U"戰場");
  Side(l, room, 25, U"藍方", 0x2050A0);
  Side(l, room, 475, U"紅方", 0xA03020);
  l.Centred(room, 339, 60, 120, 20, 16, U"戰場地圖", kTitle);
  room.Rect(30, 455, 640, 525, kWell);
  room.Frame(30, 455, 640, 525, 0x8C7448);
  room.Write(skin / "Form_WarField.bmp");
  SampleCanvas mask(286, 290, 0x0A0808);
  for (int y = 28; y < 290; y += 29) mask.Rect(0, y, 286, y + 1, 0x241C1C);
  mask.Write(skin / "Mask.bmp");

  const fs::path txt = root / "txt";
  fs::create_directories(txt);
  std::string rules;
  for (const char* line : {"一、每方最多十人，由建立者開始戰鬥。", "二、戰鬥時間九十分鐘，時間到即結束。",
                           "三、擊破敵方主營者獲勝。"})
    rules += platform::Utf8ToAnsi(line) + "\r\n";
  std::ofstream(txt / "WuChao.txt", std::ios::binary | std::ios::trunc) << rules;
}
