// The relationship and mail windows' pictures: the frames "form_Relationship" (392 x 399) and
// "form_MailReceive" (392 x 303); the tabs "btn_RelationshipTab1"/"2" (76 x 29), "btn_RPTab1-0"/"1"
// (52 x 28), "btn_RPTab1-2" and "btn_MailBox1"/"2" (74 x 28); the buttons "btn_Add", "btn_MailWrite",
// "Btn_FriendInvite", "btn_Reply", "btn_Forward", "btn_Delete" (46 x 25), "btn_MailSend" and "btn_Cancel_Red"
// (72 x 25), each three state rows; the view marks "icon_Relationship1", "1_2", "1_3",
// "2_1", "2_2" (48 x 22), the name label "icon_MailName" (50 x 24) and the action strips
// "icon_MailAction" .. "icon_MailAction3" (two 55 x 55 cells: writing, reading); the friendship
// item window's list frame "Field_Relationship"; the equipment view's frames "form_PeruseEquip",
// "form_PeruseStyle" (299 x 364) and "form_PeruseFNpc" (299 x 365), its title "icon_PeruseEquip",
// the tabs "TabEQ" and "TabStyle" (50 x 29), the turn buttons "Btn_RR" and "Btn_RL" (17 x 21) and
// the 15 set badges "<class>_Normal|Better|Best" (154 x 166).
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "SampleSocialParts.h"

namespace {

using pictures_test::Rgb;
using Canvas = SampleRgbCanvas;
using namespace sample_social;

// An equipment page: 13 slot squares around the figure's place.
Canvas Peruse(SampleLabel& l, int h, const std::u32string& title, bool style) {
  Canvas c = Frame(l, 299, h, title, 100, 320);
  const int places[][2] = {{31, 106},  {31, 150},  {31, 194},  {31, 238},  {31, 282},  {83, 282}, {135, 282},
                           {187, 282}, {239, 282}, {239, 238}, {239, 194}, {239, 150}, {239, 106}};
  const int costumes[] = {1, 3, 5, 6, 7, 9, 11};  // the style page's places among the above
  for (int i = 0; i < 13; ++i) {
    bool shown = !style;
    for (int k : costumes) shown |= style && k == i;
    if (!shown) continue;
    c.Fill(places[i][0] - 1, places[i][1] - 1, 34, 34, Rgb{20, 24, 34});
    c.Frame(places[i][0] - 2, places[i][1] - 2, 36, 36, kGold);
  }
  c.Fill(80, 74, 141, 19, Rgb{16, 20, 30});
  return c;
}

Canvas Badge(SampleLabel& l, Rgb ring, const std::u32string& label) {
  Canvas c(154, 166, kKey);
  for (int k = 0; k < 4; ++k) c.Frame(k, k, 154 - 2 * k, 166 - 2 * k, ring);
  l.Draw(c, 6, 146, 14, label, ring);
  return c;
}

Canvas Mark(SampleLabel& l, int w, int h, Rgb base, const std::u32string& label) {
  Canvas c(w, h, kKey);
  c.Fill(0, 0, w, h, base);
  c.Frame(0, 0, w, h, kGold);
  l.Centred(c, 0, 0, w, h, 14, label, kInk);
  return c;
}

// Row 0 for the write window (date mode 0), row 1 for the read windows.
Canvas ActionStrip(SampleLabel& l, Rgb base, const std::u32string& write, const std::u32string& read) {
  Canvas c(55, 110, kKey);
  for (int row = 0; row < 2; ++row) {
    c.Fill(2, row * 55 + 2, 51, 51, Shade(base, row == 1 ? 1 : 0));
    c.Frame(2, row * 55 + 2, 51, 51, kGold);
    l.Centred(c, 2, row * 55 + 2, 51, 51, 16, row == 0 ? write : read, kInk);
  }
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Friends) {
  const std::filesystem::path skin = root / "menu" / "skins" / "default";
  std::filesystem::create_directories(skin);
  SampleLabel l(fontPath);
  auto save = [&](const std::string& name, const Canvas& c) { c.Save(skin / (name + ".bmp")); };
  const Rgb blue{60, 80, 120}, red{140, 60, 50}, green{60, 120, 70}, brown{110, 80, 50};

  save("form_Relationship", Frame(l, 392, 399, U"人際關係", 120, 298));
  save("form_MailReceive", Frame(l, 392, 303, U"信件", 144, 254));
  save("btn_RelationshipTab1", Button(l, 76, 29, brown, U"關係"));
  save("btn_RelationshipTab2", Button(l, 76, 29, brown, U"信件"));
  save("btn_RPTab1-0", Button(l, 52, 28, blue, U"好友"));
  save("btn_RPTab1-1", Button(l, 52, 28, red, U"黑名單"));
  save("btn_RPTab1-2", Button(l, 74, 28, blue, U"其他"));
  save("btn_MailBox1", Button(l, 74, 28, blue, U"收件"));
  save("btn_MailBox2", Button(l, 74, 28, blue, U"備份"));
  save("btn_Add", Button(l, 46, 25, green, U"加入"));
  save("btn_MailWrite", Button(l, 46, 25, blue, U"寫信"));
  save("btn_Delete", Button(l, 46, 25, red, U"刪除"));
  save("Btn_FriendInvite", Button(l, 46, 25, green, U"邀請"));
  save("btn_Reply", Button(l, 46, 25, blue, U"回覆"));
  save("btn_Forward", Button(l, 46, 25, blue, U"轉寄"));
  save("btn_MailSend", Button(l, 72, 25, green, U"寄出"));
  save("btn_Cancel_Red", Button(l, 72, 25, red, U"取消"));
  save("icon_Relationship1", Mark(l, 48, 22, blue, U"其他"));
  save("icon_Relationship1_2", Mark(l, 48, 22, red, U"黑名單"));
  save("icon_Relationship1_3", Mark(l, 48, 22, blue, U"好友"));
  save("icon_Relationship2_1", Mark(l, 48, 22, brown, U"收件"));
  save("icon_Relationship2_2", Mark(l, 48, 22, brown, U"備份"));
  save("icon_MailName", Mark(l, 50, 24, brown, U"寄件人"));
  save("icon_MailAction", ActionStrip(l, blue, U"寫", U"讀"));
  save("icon_MailAction1", ActionStrip(l, green, U"寫", U"特"));
  save("icon_MailAction2", ActionStrip(l, brown, U"軍", U"軍"));
  save("icon_MailAction3", ActionStrip(l, red, U"寫", U"系"));

  Canvas field(336, 201, kPanel);
  field.Frame(0, 0, 336, 201, Rgb{90, 110, 140});
  save("Field_Relationship", field);
  save("form_PeruseEquip", Peruse(l, 364, U"觀看裝備", false));
  save("form_PeruseStyle", Peruse(l, 364, U"觀看時裝", true));
  save("form_PeruseFNpc", Peruse(l, 365, U"武將裝備", false));
  save("icon_PeruseEquip", Mark(l, 72, 20, brown, U"裝備"));
  save("TabEQ", Button(l, 50, 29, brown, U"裝備"));
  save("TabStyle", Button(l, 50, 29, brown, U"時裝"));
  save("Btn_RR", Button(l, 17, 21, blue, U">"));
  save("Btn_RL", Button(l, 17, 21, blue, U"<"));
  const struct {
    const char* Name;
    const char32_t* Label;
  } classes[] = {
      {"Citizen", U"百姓"}, {"General", U"猛將"}, {"Hero", U"豪傑"}, {"Sage", U"鬼謀"}, {"Doctor", U"醫者"}};
  const struct {
    const char* Name;
    const char32_t* Label;
    Rgb Ring;
  } levels[] = {{"_Normal", U"套裝", {150, 150, 160}},
                {"_Better", U"精良套裝", {90, 160, 230}},
                {"_Best", U"極品套裝", {240, 200, 80}}};
  for (const auto& c : classes)
    for (const auto& v : levels)
      save(std::string(c.Name) + v.Name, Badge(l, v.Ring, std::u32string(c.Label) + v.Label));
}
