// The activity window's pictures: its frames "form_Action1".."form_Action3" (597 x 389), the tabs
// "tab_Action1".."tab_Action4" (76 x 29, three state rows), the row buttons "btn_ActionRule" and
// "btn_ActionEnter" (24 x 24, three rows), the guide's sort arrows "Sort_Up" and "Sort_Dn" (9 x 5);
// the rules window's frame "form_module01"; the festival pages' frame "form_Festival" (525 x 462) and
// title "TitleFestival". Its texts: the walker's activity "Race" (txt\Race_BI.txt, its
// announcement, and txt\Race.txt, its rules) and txt\MissionIntro.txt; the award sets of
// Data\ActivityAward_C.dat (set 1: two items always given and two random groups).
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "SampleStateButton.h"
#include "platform/AnsiText.h"

namespace {

using pictures_test::Rgb;
namespace fs = std::filesystem;
using Canvas = SampleRgbCanvas;

constexpr Rgb kGold{230, 200, 130};
constexpr Rgb kLabel{244, 232, 145};
constexpr Rgb kBody{44, 36, 30};
constexpr Rgb kDeep{24, 20, 18};
constexpr Rgb kKey{0, 255, 0};

Canvas Frame(int w, int h, Rgb body) {
  Canvas c(w, h, {120, 96, 60});
  c.Fill(4, 4, w - 8, h - 8, body);
  c.Frame(6, 6, w - 12, h - 12, kGold);
  return c;
}

void WriteLines(const fs::path& path, const std::vector<const char*>& lines) {
  std::string text;
  for (const char* line : lines) text += platform::Utf8ToAnsi(line) + "\r\n";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A 9 x 5 triangle pointing up or down on the colour key.
Canvas Arrow(bool down) {
  Canvas c(9, 5, kKey);
  for (int row = 0; row < 5; ++row) {
    const int half = down ? 4 - row : row;
    c.Fill(4 - half, row, 2 * half + 1, 1, kLabel);
  }
  return c;
}

void Put(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += char(value >> (8 * i));
}

}  // namespace

KV9_SAMPLE_WRITER(Activities) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  for (int n = 1; n <= 3; ++n) {
    Canvas form = Frame(597, 389, kBody);
    form.Fill(31, 62, 536, 18, kDeep);
    form.Frame(29, 84, 533, 262, {90, 80, 60});
    form.Save(skin / ("form_Action" + std::to_string(n) + ".bmp"));
  }
  const char32_t* tabs[4] = {U"公告", U"活動列表", U"任務指引", U"活動介紹"};
  for (int n = 0; n < 4; ++n)
    StateButton(l, 76, 29, {110, 80, 50}, tabs[n])
        .Save(skin / ("tab_Action" + std::to_string(n + 1) + ".bmp"));
  StateButton(l, 24, 24, {60, 100, 150}, U"規").Save(skin / "btn_ActionRule.bmp");
  StateButton(l, 24, 24, {150, 90, 50}, U"入").Save(skin / "btn_ActionEnter.bmp");
  Arrow(false).Save(skin / "Sort_Up.bmp");
  Arrow(true).Save(skin / "Sort_Dn.bmp");
  Frame(242, 242, kBody).Save(skin / "form_module01.bmp");
  Frame(525, 462, {226, 214, 180}).Save(skin / "form_Festival.bmp");
  Canvas title(64, 24, kKey);
  l.Centred(title, 0, 0, 64, 24, 16, U"節慶", {120, 40, 30});
  title.Save(skin / "TitleFestival.bmp");

  const fs::path txt = root / "txt";
  fs::create_directories(txt);
  WriteLines(txt / "Race_BI.txt", {"每日晚間開放，先到先得。", "%C2獎勵%E：回春丹與福袋。"});
  WriteLines(txt / "Race.txt",
             {"一、等級1以上方可參加。", "二、比賽開始後不得離場。", "三、名次依完成時間排定。"});
  WriteLines(txt / "MissionIntro.txt", {"[每日任務]", "每日任務每天可完成數次，次數於午夜重置。",
                                        "[任務指引]", "點擊指引欄可自動走到任務發布者身旁。"});

  // Set 1: items 31 and 40 always given, then group 1 (31 or 34) and group 2 (36 or 37).
  struct Element {
    uint16_t item;
    int32_t count;
    uint16_t rate;
    uint8_t group;
  };
  const Element set[] = {{31, 2, 1000, 0}, {40, 1, 1000, 0}, {31, 5, 500, 1},
                         {34, 1, 500, 1},  {36, 1, 300, 2},  {37, 1, 700, 2}};
  std::string award;
  Put(award, sizeof set / sizeof set[0], 4);
  for (const Element& e : set) {
    Put(award, 1, 2);     // the set
    Put(award, 2005, 2);  // its icon
    Put(award, e.item, 2);
    Put(award, uint32_t(e.count), 4);
    Put(award, e.rate, 2);
    Put(award, e.group, 1);
  }
  fs::create_directories(root / "Data");
  std::ofstream(root / "Data" / "ActivityAward_C.dat", std::ios::binary | std::ios::trunc) << award;
}
