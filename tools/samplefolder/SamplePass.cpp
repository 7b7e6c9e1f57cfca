// The season pass: the window "Form_PassDocument" (770 x 590) with its page backgrounds
// "Form_PassDocument_01" (page 1 from (18, 64)) and "_02" (page 2), the purchase window
// "Form_PassDocument_03" (331 x 640), the parts "PassDocument_00".."_15" (the score marker "firebase" is the
// periphery's), the tabs "ArmyTag14"/"ArmyTag15", the buttons "Btn_PassDoc01", "Btn_Riding", "btn_Cancel_M".
// And the tables: levels of 100, 100 and 200 points (NPassLv_C.dat); twelve level rewards (level L: L x item
// 7201 on the bought track with flag 7100 + L, two of item 4 on the free track with flag 7200 + L; the first
// of each page shows reward 5, 10 or 12 large) and the gift pair (NPassAward_C.dat); an active general's
// showcase of 張飛 (NPC 18) before an inactive one of item 21 (NPassGoodAward_C.dat); the season (1, 2)
// from 30 days before to 60 days after the folder was written, counted by counter 3001, and the next
// season's date (11, 2) (NPassTime_C.dat); period 1's missions 1 (always done), 2 (counter 3003 at 5)
// and 3 (counter 3003 at 10) with done flags 7300 + number, and its score steps 100 and 101 (counter 3002
// at 50 and 100, flags 7400 and 7401) (NPassMission_C.dat); the price of 300 official silver with the gifts
// of items 22 and 5 and the bought flag 7099 (NPassInfo_C.dat). The award windows' tables: choice group 43
// (the choice box's id) of three items (Exchange_C.dat), 32 login and online awards (award 32 at 30 minutes,
// LoginAward_C.dat) and redeem exchanges of kinds 1 and 2 paid in an item and in money (Redeem_C.dat). The
// texts "txt\NPassRule_BI.txt" and "txt\NPassAD_BI.txt".
#include <chrono>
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

namespace fs = std::filesystem;

constexpr uint32_t kKey = 0x00FF00;
constexpr uint32_t kRim = 0xC8A860;
constexpr uint32_t kBody = 0x231C2E;
constexpr uint32_t kPanel = 0x2E2640;
constexpr uint32_t kTitle = 0xFFE18C;

struct Bytes {
  std::string s;
  Bytes& u8(uint32_t v) {
    s.push_back(char(v));
    return *this;
  }
  Bytes& u16(uint32_t v) { return u8(v & 0xFF).u8(v >> 8 & 0xFF); }
  Bytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  Bytes& zeros(int n) {
    s.append(size_t(n), '\0');
    return *this;
  }
};

void Save(const fs::path& path, const Bytes& b) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << b.s;
}

void WriteLines(const fs::path& path, const std::vector<const char*>& lines) {
  std::string text;
  for (const char* line : lines) text += platform::Utf8ToAnsi(line) + "\r\n";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A civil date-time of the local clock, as the tables store it.
struct TDate {
  int year, month, day, hour, minute;
};

TDate DaysFromNow(int Days) {
  const auto when = std::chrono::system_clock::now() + std::chrono::hours(24 * Days);
  const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(when)};
  return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())), 12, 0};
}

void PutDate(Bytes& b, const TDate& d) {
  b.u16(uint32_t(d.year))
      .u8(uint32_t(d.month))
      .u8(uint32_t(d.day))
      .u8(uint32_t(d.hour))
      .u8(uint32_t(d.minute));
}

void WritePassTables(const fs::path& data) {
  Bytes levels;
  levels.u32(4);
  for (uint32_t points : {0u, 100u, 100u, 200u}) levels.u8(0).u16(points);
  Save(data / "NPassLv_C.dat", levels);

  Bytes awards;
  awards.u32(13);
  for (uint32_t level = 1; level <= 12; ++level) {
    const uint32_t showcase = level == 1 ? 5 : level == 6 ? 10 : level == 11 ? 12 : 0;
    awards.u8(2).u8(level).u16(7201).u8(level).u16(7100 + level).u16(4).u8(2).u16(7200 + level).u8(showcase);
  }
  awards.u8(3).u8(0).u16(22).u8(1).u16(0).u16(5).u8(10).u16(0).u8(0);
  Save(data / "NPassAward_C.dat", awards);

  Bytes showcase;
  showcase.u32(2);
  showcase.u8(1).u8(1).u16(18).zeros(14);
  showcase.u8(3).u8(0).u16(21).zeros(14);
  Save(data / "NPassGoodAward_C.dat", showcase);

  Bytes times;
  times.u32(2);
  times.u8(1).u8(2);
  PutDate(times, DaysFromNow(-30));
  PutDate(times, DaysFromNow(60));
  times.u16(3001);
  times.u8(11).u8(2);
  PutDate(times, DaysFromNow(90));
  PutDate(times, DaysFromNow(180));
  times.u16(0);
  Save(data / "NPassTime_C.dat", times);

  struct TMission {
    int32_t no;
    uint16_t desc, title;
    uint8_t op;
    int32_t target, counter, points, extra;
    uint16_t item, count;
  };
  const TMission missions[] = {{1, 4525, 4526, 0, 1, 0, 50, 0, 4, 2},
                               {2, 4527, 4528, 3, 5, 3003, 30, 10, 5, 1},
                               {3, 4527, 4528, 3, 10, 3003, 80, 0, 7201, 2},
                               {100, 4521, 4521, 3, 50, 3002, 100, 0, 0, 0},
                               {101, 4521, 4521, 3, 100, 3002, 200, 0, 0, 0}};
  Bytes list;
  list.u32(5);
  for (const TMission& m : missions) {
    list.u8(1).u32(uint32_t(m.no)).u16(m.desc).u16(m.title).u16(0).zeros(12).u8(m.op).u32(uint32_t(m.target));
    list.u32(uint32_t(m.counter)).u32(0).u32(uint32_t(m.points)).u32(uint32_t(m.extra));
    list.u16(m.item).u16(m.count).zeros(8).u16(uint32_t(m.no < 100 ? 7300 + m.no : 7300 + m.no));
  }
  Save(data / "NPassMission_C.dat", list);

  Bytes info;
  info.u32(1);
  info.u8(1).u16(0).u16(300).u8(0).u16(22).u8(1).u16(7099).u16(5).u8(5);
  Save(data / "NPassInfo_C.dat", info);
}

void WriteAwardTables(const fs::path& data) {
  Bytes exchange;
  exchange.u32(3);
  for (uint32_t item : {4u, 5u, 7201u}) exchange.u16(43).u16(item).u16(item == 7201 ? 3 : 5);
  Save(data / "Exchange_C.dat", exchange);

  Bytes login;
  login.u32(32);
  for (uint32_t id = 1; id <= 32; ++id) {
    const uint32_t minutes = id <= 28 ? 0 : 5 * (id - 28) + (id == 32 ? 10 : 0);  // 10, 15, 20, 30
    login.u16(id).u8(0).u32(minutes).u16(id % 2 ? 4 : 5).u8(id % 5 + 1).u16(7500 + id);
  }
  Save(data / "LoginAward_C.dat", login);

  Bytes redeem;
  redeem.u32(3);
  const struct {
    uint16_t id;
    uint8_t kind;
    uint16_t reward, costItem;
    int32_t cost;
  } exchanges[] = {{1, 1, 7201, 4, 5}, {2, 1, 22, 5, 20}, {3, 2, 21, 0, 0}};
  for (const auto& e : exchanges) {
    redeem.u16(e.id)
        .u8(e.kind)
        .u32(e.id)
        .u16(e.reward)
        .u32(1)
        .u16(e.id == 1 ? 3004 : 0)
        .u16(e.id == 1 ? 3 : 0);
    for (int c = 0; c < 5; ++c) {
      if (c == 0 && e.costItem != 0)
        redeem.u16(e.costItem).u32(uint32_t(e.cost));
      else if (c == 0)
        redeem.u16(28922).u32(500);  // money
      else
        redeem.u16(0).u32(0);
    }
    redeem.zeros(12);
  }
  Save(data / "Redeem_C.dat", redeem);
}

SampleCanvas Window(SampleLabel& l, int w, int h, const std::u32string& title) {
  SampleCanvas c(w, h, kRim);
  c.Rect(3, 3, w - 3, h - 3, kBody);
  c.Rect(3, 3, w - 3, 32, 0x3C3020);
  l.Centred(c, 0, 6, w, 24, 16, title, kTitle);
  return c;
}

// The level tracks: the bought row above, the free row below, five columns.
SampleCanvas PageOne(SampleLabel& l) {
  SampleCanvas c(734, 506, kPanel);
  c.Frame(0, 0, 734, 506, 0x8C7448);
  c.Rect(480, 4, 730, 330, 0x1B1626);
  for (int row = 0; row < 2; ++row)
    for (int i = 1; i <= 5; ++i) {
      const int x = 85 * i + 91 - 18 + 10, y = (row == 0 ? 305 : 420) - 64 + 25;
      c.Rect(x, y, x + 52, y + 52, 0x15111E);
      c.Frame(x, y, x + 52, y + 52, 0x6E5A3C);
    }
  l.Draw(c, 20, 250, 14, U"付費", kTitle);
  l.Draw(c, 20, 365, 14, U"免費", kTitle);
  return c;
}

SampleCanvas PageTwo() {
  SampleCanvas c(734, 506, kPanel);
  c.Frame(0, 0, 734, 506, 0x8C7448);
  return c;
}

// Drawn over a locked slot: a grey frame around its icon and the word under it.
SampleCanvas Locked(SampleLabel& l) {
  SampleCanvas c(62, 56, kKey);
  c.Frame(13, 1, 49, 37, 0x909090);
  c.Frame(14, 2, 48, 36, 0x909090);
  c.Rect(6, 39, 56, 55, 0x303030);
  l.Centred(c, 6, 39, 50, 16, 12, U"未解鎖", 0xC0C0C0);
  return c;
}

SampleCanvas Strip(int w, int h, uint32_t fill, uint32_t rim) {
  SampleCanvas c(w, h, fill);
  c.Frame(0, 0, w, h, rim);
  return c;
}

SampleCanvas Showcase(SampleLabel& l, const std::u32string& text) {
  SampleCanvas c(210, 180, 0x1B1626);
  c.Frame(0, 0, 210, 180, 0x8C7448);
  l.Centred(c, 0, 4, 210, 20, 14, text, kTitle);
  return c;
}

SampleCanvas Row() {
  SampleCanvas c(340, 86, 0x2A2438);
  c.Frame(0, 0, 340, 86, 0x8C7448);
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Pass) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  fs::create_directories(root / "Data");
  fs::create_directories(root / "txt");
  WritePassTables(root / "Data");
  WriteAwardTables(root / "Data");
  WriteLines(root / "txt" / "NPassAD_BI.txt", {"本季通行證火熱開放！", "完成任務累積通行證經驗，",
                                               "每升一級即可領取免費獎勵，", "購買通行證再得付費獎勵。"});
  WriteLines(root / "txt" / "NPassRule_BI.txt",
             {"[通行證規則]", "1. 完成每期任務可獲得通行證經驗。", "2. 等級達到後即可領取該等級獎勵。",
              "3. 購買通行證後可領取付費獎勵。"});
  SampleLabel l(fontPath);
  const auto save = [&skin](const char* name, const auto& picture) {
    picture.Write(skin / (std::string(name) + ".bmp"));
  };
  const auto button = [&skin, &l](const char* name, int w, int h, pictures_test::Rgb base,
                                  const std::u32string& text) {
    StateButton(l, w, h, base, text).Save(skin / (std::string(name) + ".bmp"));
  };
  save("Form_PassDocument", Window(l, 770, 590, U"通行證"));
  save("Form_PassDocument_01", PageOne(l));
  save("Form_PassDocument_02", PageTwo());
  save("Form_PassDocument_03", Window(l, 331, 640, U"購買通行證"));
  save("PassDocument_00", Strip(340, 70, 0x3A2E24, 0x8C7448));
  save("PassDocument_01", Locked(l));
  save("PassDocument_02", Strip(470, 20, 0x15111E, 0x6E5A3C));
  save("PassDocument_03", Strip(466, 14, 0x30A0F0, 0x80C0F0));
  save("PassDocument_04", Showcase(l, U"武將"));
  save("PassDocument_05", Showcase(l, U"時裝"));
  save("PassDocument_06", Showcase(l, U"珍寶"));
  save("PassDocument_07", Showcase(l, U"獎勵"));
  save("PassDocument_08", Strip(440, 20, 0x3A2E24, 0x6E5A3C));
  save("PassDocument_09", Strip(40, 20, 0x2060C0, 0x80C0F0));
  save("PassDocument_10", Strip(640, 12, 0x15111E, 0x6E5A3C));
  save("PassDocument_11", Strip(35, 8, 0xF0A030, 0xF0D090));
  save("PassDocument_12", Strip(8, 12, 0xC8A860, 0xFFE18C));
  save("PassDocument_13", Strip(16, 16, 0x3A2E24, 0x6E5A3C));
  save("PassDocument_15", Row());
  button("ArmyTag14", 76, 29, {110, 60, 40}, U"通行證");
  button("ArmyTag15", 76, 29, {110, 60, 40}, U"任務");
  button("Btn_PassDoc01", 41, 21, {60, 110, 60}, U"購買");
  button("Btn_Riding", 41, 21, {50, 80, 140}, U"騎乘");
  button("btn_Cancel_M", 46, 25, {90, 70, 50}, U"取消");
}
