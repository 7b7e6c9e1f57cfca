// The marriage windows' pictures: the couple panel "Form_Couple" (352 x 267, labels beside the
// partner's values) with its titles "Title_LoveValue", "Title_MarryDay", "Title_WeddingDay" and the
// love bar's fill "icon_familiar" (180 x 12); the booking window "Form_MarryOrder" (216 x 207); the
// entry window "Form_Wedding" (314 x 406) with "Title_WeddingEnter" and "Title_WeddingMoney"; the
// withdrawal window "Form_WithdrawCashGift" (471 x 194); the invitation window "Form_Invitation"
// (633 x 334) with the tabs "Tab_Relation_0" .. "_3"; the gift recipient's caption "icon_LoverName".
// Tabs hold three state rows (normal, hover, pressed). The arrows, check boxes and radio buttons
// are the dialogs' and the stages' pictures.
#include <filesystem>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "SampleSocialParts.h"

using namespace sample_social;

namespace {

constexpr Rgb kLabel{240, 210, 150};
constexpr Rgb kField{16, 20, 30};

// A caption picture: the text on the transparent key.
Canvas Caption(SampleLabel& l, int w, int h, const std::u32string& text) {
  Canvas c(w, h, kKey);
  l.Draw(c, 0, (h - 14) / 2, 14, text, kLabel);
  return c;
}

// A dark field with a thin gold border, where a value or an editor sits.
void Field(Canvas& c, int x, int y, int w, int h) {
  c.Fill(x, y, w, h, kField);
  c.Frame(x, y, w, h, Rgb{120, 100, 60});
}

Canvas CouplePanel(SampleLabel& l) {
  Canvas c = Frame(l, 352, 267, U"伴侶", 60, 122);
  c.Fill(66, 68, 54, 54, kField);
  c.Frame(66, 68, 54, 54, kGold);
  l.Draw(c, 125, 68, 14, U"名字", kLabel);
  l.Draw(c, 125, 86, 14, U"等級", kLabel);
  l.Draw(c, 125, 104, 14, U"職業", kLabel);
  l.Draw(c, 230, 104, 14, U"屬性", kLabel);
  Field(c, 140, 130, 184, 16);
  l.Draw(c, 29, 155, 14, U"默契", kLabel);
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Marriage) {
  const std::filesystem::path skin = root / "menu" / "skins" / "default";
  std::filesystem::create_directories(skin);
  SampleLabel l(fontPath);
  auto save = [&](const std::string& name, const Canvas& c) { c.Save(skin / (name + ".bmp")); };

  save("Form_Couple", CouplePanel(l));
  save("Title_LoveValue", Caption(l, 84, 18, U"恩愛值"));
  save("Title_MarryDay", Caption(l, 84, 18, U"結婚日"));
  save("Title_WeddingDay", Caption(l, 84, 18, U"紀念"));
  Canvas love(180, 12, kKey);
  for (int x = 0; x < 180; ++x) love.Fill(x, 1, 1, 10, Rgb{uint8_t(200 + x / 4), uint8_t(60 + x / 3), 110});
  save("icon_familiar", love);

  Canvas order = Frame(l, 216, 207, U"預約婚禮會場", 70, 140);
  save("Form_MarryOrder", order);

  Canvas wedding = Frame(l, 314, 406, U"參加婚禮", 100, 262);
  Field(wedding, 28, 324, 149, 18);
  save("Form_Wedding", wedding);
  save("Title_WeddingEnter", Caption(l, 160, 18, U"請選擇要進入的婚禮"));
  save("Title_WeddingMoney", Caption(l, 120, 18, U"請輸入禮金"));

  Canvas gift = Frame(l, 471, 194, U"領取禮金", 40, 150);
  l.Draw(gift, 54, 46, 14, U"禮金餘額", kLabel);
  l.Draw(gift, 54, 126, 14, U"領取金額", kLabel);
  l.Draw(gift, 288, 70, 14, U"身上金錢", kLabel);
  Field(gift, 54, 65, 133, 24);
  Field(gift, 54, 99, 133, 24);
  Field(gift, 288, 89, 133, 24);
  save("Form_WithdrawCashGift", gift);

  Canvas invitation = Frame(l, 633, 334, U"喜帖", 150, 290);
  l.Draw(invitation, 30, 67, 12, U"時間", kLabel);
  l.Draw(invitation, 30, 96, 12, U"分流", kLabel);
  l.Draw(invitation, 281, 70, 12, U"男方", kLabel);
  l.Draw(invitation, 281, 99, 12, U"女方", kLabel);
  l.Draw(invitation, 276, 126, 12, U"主旨", kLabel);
  l.Draw(invitation, 276, 162, 12, U"內容", kLabel);
  Field(invitation, 274, 179, 316, 94);
  l.Draw(invitation, 38, 297, 12, U"全選", kLabel);
  l.Draw(invitation, 103, 297, 12, U"清除", kLabel);
  save("Form_Invitation", invitation);
  const char32_t* tabs[4] = {U"", U"好友", U"軍團", U"輸入"};
  for (int n = 0; n < 4; ++n)
    save("Tab_Relation_" + std::to_string(n), Button(l, 52, 29, Rgb{90, 70, 110}, tabs[n]));

  save("icon_LoverName", Caption(l, 120, 18, U"收禮者姓名"));
}
