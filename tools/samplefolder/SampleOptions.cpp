// The options window's pictures: the switch buttons "btn_on", "btn_off" and the display-mode
// buttons "btn_no1".."btn_no6" (46 × 25), the action buttons "btn_system2".."btn_system14",
// "btn_ChangeBranch" and "btn_SmallGame" (72 × 25), the volume track "icon_VolumeBarOff" and thumb
// "bar_w3", the step buttons "btn_050" and "btn_051" and the title "icon_SystemSet". The request
// settings' check boxes are the dialogs' "Btn_Check" and "Btn_UnCheck".
#include <string>

#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "SampleSocialParts.h"

namespace {

namespace fs = std::filesystem;
using namespace sample_social;

constexpr Rgb kOn{40, 120, 70};
constexpr Rgb kOff{110, 50, 40};
constexpr Rgb kAction{56, 72, 96};

struct TNamed {
  const char* Name;
  const char32_t* Label;
};

constexpr TNamed kActions[] = {
    {"btn_system2", U"武將誌"},   {"btn_system3", U"安全設定"}, {"btn_system4", U"刪除角色"},
    {"btn_system5", U"官方網站"}, {"btn_system6", U"儲值"},     {"btn_system7", U"官銀查詢"},
    {"btn_system8", U"登出"},     {"btn_system9", U"離開"},     {"btn_system10", U"顯示模式"},
    {"btn_system11", U"詢問設定"}, {"btn_system14", U"虛寶碼"},  {"btn_ChangeBranch", U"切換分流"},
    {"btn_SmallGame", U"小遊戲"},
};

Canvas Arrow(bool right) {
  Canvas c(20, 21 * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    const Rgb fill = Shade(kAction, row);
    c.Fill(1, row * 21 + 1, 18, 19, fill);
    c.Frame(0, row * 21, 20, 21, kGold);
    for (int i = 0; i < 6; ++i) {
      const int x = right ? 7 + i : 12 - i;
      c.Fill(x, row * 21 + 10 - (5 - i), 1, 2 * (5 - i) + 1, kInk);
    }
  }
  return c;
}


}  // namespace

KV9_SAMPLE_WRITER(Options) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel label(fontPath);
  Button(label, 46, 25, kOn, U"開").Save(skin / "btn_on.bmp");
  Button(label, 46, 25, kOff, U"關").Save(skin / "btn_off.bmp");
  for (int mode = 1; mode <= 6; ++mode)
    Button(label, 46, 25, kAction, U"模式" + std::u32string(1, char32_t(U'0' + mode)))
        .Save(skin / ("btn_no" + std::to_string(mode) + ".bmp"));
  for (const TNamed& a : kActions) Button(label, 72, 25, kAction, a.Label).Save(skin / (std::string(a.Name) + ".bmp"));

  Canvas track(143, 4, Rgb{90, 90, 100});
  track.Fill(0, 1, 143, 2, Rgb{200, 190, 150});
  track.Save(skin / "icon_VolumeBarOff.bmp");
  Canvas thumb(20, 12 * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    thumb.Fill(0, row * 12, 20, 12, Shade(Rgb{200, 170, 90}, row));
    thumb.Frame(0, row * 12, 20, 12, kInk);
  }
  thumb.Save(skin / "bar_w3.bmp");
  Arrow(false).Save(skin / "btn_050.bmp");
  Arrow(true).Save(skin / "btn_051.bmp");

  Canvas title(66, 24, kKey);
  label.Centred(title, 0, 0, 66, 24, 16, U"系統設定", kGold);
  title.Save(skin / "icon_SystemSet.bmp");
}
