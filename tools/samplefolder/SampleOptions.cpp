// The options window's pictures: the switch buttons "btn_on", "btn_off" and the display-mode
// buttons "btn_no1".."btn_no6" (46 × 25), the action buttons "btn_system2".."btn_system14",
// "btn_ChangeBranch" and "btn_SmallGame" (72 × 25), the volume track "icon_VolumeBarOff" and thumb
// "bar_w3", the step buttons "btn_050" and "btn_051" and the title "icon_SystemSet" (the request
// settings' check boxes are the dialogs' "Btn_Check" and "Btn_UnCheck"); the account, security,
// resolution, mini-game and service windows; the PK board, attribute reset, teleport scroll and
// money hub with its buttons.
#include <array>
#include <initializer_list>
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


// A window drawn whole: frame, title band and the given wells (x, y, w, h) for boxes and lists.
Canvas Window(SampleLabel& label, int w, int h, const std::u32string& title, std::initializer_list<std::array<int, 4>> wells) {
  Canvas c(w, h, kDark);
  c.Frame(0, 0, w, h, kGold);
  c.Frame(3, 3, w - 6, h - 6, Rgb{120, 100, 60});
  c.Fill(4, 4, w - 8, 28, Rgb{60, 50, 34});
  label.Centred(c, 0, 6, w, 24, 16, title, kGold);
  for (const auto& r : wells) {
    c.Fill(r[0], r[1], r[2], r[3], Rgb{12, 16, 24});
    c.Frame(r[0], r[1], r[2], r[3], Rgb{90, 110, 140});
  }
  return c;
}

// A picture of one state with a caption (titles, tiles, icons).
Canvas Plate(SampleLabel& label, int w, int h, Rgb base, const std::u32string& text, int size) {
  Canvas c(w, h, kKey);
  c.Fill(0, 0, w, h, base);
  c.Frame(0, 0, w, h, kGold);
  label.Centred(c, 0, 0, w, h, size, text, kInk);
  return c;
}

constexpr TNamed kHubButtons[] = {
    {"Btn_TradeNpc", U"武將交易"}, {"btn_TradeThing", U"物品交易"}, {"btn_Mall", U"商城"},
    {"btn_EqUpgrade", U"裝備強化"}, {"btnVenderStall", U"擺攤"},     {"Btn_LottoFour", U"四星彩"},
    {"btn_NpcUpgrade", U"武將強化"}, {"btn_Wardrobe_2", U"衣櫃"},    {"btn_StallFNpc", U"武將攤"},
    {"btn_Gather", U"採集"},         {"btn_Slot", U"拉霸"},          {"btn_PokeHole", U"戳戳樂"},
    {"btn_Auction", U"拍賣場"},      {"btn_FNpcExpSlot", U"經驗拉拉"}, {"btn_Fly", U"前往"},
    {"btn_Save", U"儲存"},
};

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

  // The account, security, resolution and service windows.
  Window(label, 444, 315, U"刪除角色", {{112, 108, 125, 16}, {112, 144, 125, 16}, {112, 180, 125, 16}, {112, 216, 125, 16}})
      .Save(skin / "form_DeleteRole.bmp");
  Window(label, 450, 325, U"修改密碼",
         {{109, 90, 129, 18}, {109, 120, 129, 18}, {109, 150, 129, 18}, {109, 180, 129, 18}, {109, 210, 129, 18},
          {109, 240, 129, 18}})
      .Save(skin / "form_changePassword.bmp");
  Window(label, 280, 300, U"安全設定", {}).Save(skin / "Form_SafeSet.bmp");
  Button(label, 151, 25, kAction, U"修改密碼及暗碼").Save(skin / "btn_ChangePwd.bmp");
  {
    // The two radio pairs' headings and labels are part of the picture.
    Canvas dpi = Window(label, 258, 230, U"顯示模式", {{20, 70, 218, 40}, {20, 134, 218, 40}});
    label.Draw(dpi, 24, 50, 16, U"視窗模式", kGold);
    label.Draw(dpi, 24, 114, 16, U"解析度", kGold);
    label.Draw(dpi, 50, 83, 16, U"全螢幕", kGold);
    label.Draw(dpi, 157, 83, 16, U"視窗", kGold);
    label.Draw(dpi, 50, 147, 16, U"800×600", kGold);
    label.Draw(dpi, 157, 147, 16, U"1024×768", kGold);
    dpi.Save(skin / "Form_SetDpi.bmp");
  }
  Window(label, 372, 318, U"小遊戲", {}).Save(skin / "Form_Game.bmp");
  Window(label, 400, 439, U"客服中心", {}).Save(skin / "Form_Forum.bmp");
  Plate(label, 100, 100, Rgb{40, 60, 90}, U"", 16).Save(skin / "icon_Game0.bmp");
  Plate(label, 100, 100, Rgb{60, 90, 60}, U"數獨", 24).Save(skin / "icon_Game1.bmp");
  Plate(label, 100, 100, Rgb{90, 60, 40}, U"自摸棋", 24).Save(skin / "icon_Game2.bmp");
  Canvas selection(104, 104, kKey);
  selection.Frame(0, 0, 104, 104, Rgb{255, 230, 120});
  selection.Frame(1, 1, 102, 102, Rgb{255, 230, 120});
  selection.Save(skin / "icon_GameSel.bmp");
  Plate(label, 32, 32, Rgb{150, 60, 40}, U"活", 16).Save(skin / "icon_ActJoin.bmp");
  Canvas unradio(16, 16, kKey);
  unradio.Frame(2, 2, 12, 12, kGold);
  unradio.Save(skin / "icon_UnRadio.bmp");

  // The PK board, the attribute reset, the teleport scroll and the money hub.
  Window(label, 354, 398, U"PK排行榜", {{26, 100, 291, 250}}).Save(skin / "Form_PKBoard.bmp");
  Button(label, 52, 29, kAction, U"本週").Save(skin / "PKBoarTag0.bmp");
  Button(label, 52, 29, kAction, U"總榜").Save(skin / "PKBoarTag1.bmp");
  Window(label, 352, 265, U"屬性還原", {{20, 60, 312, 56}, {20, 128, 312, 68}}).Save(skin / "AttrRegressForm.bmp");
  Window(label, 221, 239, U"", {{24, 50, 173, 100}}).Save(skin / "Form_FlyScrollS.bmp");
  Plate(label, 80, 22, Rgb{60, 50, 34}, U"傳送卷軸", 16).Save(skin / "TitleFlyScrollS.bmp");
  Window(label, 247, 400, U"", {{65, 340, 100, 18}}).Save(skin / "Form_Money.bmp");
  Plate(label, 60, 22, Rgb{60, 50, 34}, U"聚寶閣", 16).Save(skin / "Title_Money.bmp");
  for (const TNamed& b : kHubButtons) Button(label, 72, 25, kAction, b.Label).Save(skin / (std::string(b.Name) + ".bmp"));
}
