// The chat rooms' pictures: the room window "Form_ChatRoom" (600 x 450) and its strip
// "ChatRForm_Small" (67 x 25), the room list "Form_ChatRoomList" (600 x 437), the create dialog
// "Form_CreatChatRoom" (390 x 373), the password dialogs "Form_ChatRoomPass" and "Form_ChangePass"
// (444 x 245), each with the labels of its fields; the lock mark "CheckBox_isChk" (12 x 12); the
// buttons "Btn_CreateChatRoom", "Btn_JoinChatRoom", "Btn_SortThing_B", "Btn_Build" (72 x 25),
// "btn_Clear_S", "Btn_ChagnePass" (41 x 21), "BtnMinSwitch5", "BtnMaxSwitch" (17 x 17) and the
// room bar's channels "Btn_Channel_ChatRoom_1", "Btn_Channel_ChatRoom_2" (52 x 34), each three
// state rows.
#include <filesystem>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "SampleSocialParts.h"

using namespace sample_social;

namespace {

struct Label {
  int x, y, size;
  std::u32string text;
};

Canvas Dialog(SampleLabel& l, int w, int h, const std::u32string& title,
              std::initializer_list<Label> labels) {
  Canvas c(w, h, kDark);
  c.Frame(0, 0, w, h, kGold);
  c.Frame(3, 3, w - 6, h - 6, Rgb{120, 100, 60});
  c.Fill(4, 4, w - 8, 24, Rgb{60, 50, 34});
  l.Draw(c, 14, 8, 16, title, kGold);
  for (const Label& a : labels) l.Draw(c, a.x, a.y, a.size, a.text, kInk);
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(ChatRooms) {
  const std::filesystem::path skin = root / "menu" / "skins" / "default";
  std::filesystem::create_directories(skin);
  SampleLabel l(fontPath);
  auto save = [&](const std::string& name, const Canvas& c) { c.Save(skin / (name + ".bmp")); };

  Canvas room = Dialog(l, 600, 450, U"聊天室", {});
  room.Fill(26, 62, 416, 324, kPanel);  // the talk log
  room.Frame(26, 62, 416, 324, Rgb{90, 110, 140});
  room.Fill(451, 62, 130, 270, kPanel);  // the members
  room.Frame(451, 62, 130, 270, Rgb{90, 110, 140});
  room.Fill(10, 402, 410, 40, Rgb{16, 20, 30});  // the input bar
  room.Frame(10, 402, 410, 40, kGold);
  l.Draw(room, 456, 42, 14, U"成員", kGold);
  save("Form_ChatRoom", room);
  Canvas strip(67, 25, kDark);
  strip.Frame(0, 0, 67, 25, kGold);
  l.Draw(strip, 4, 6, 12, U"聊", kGold);  // the enlarge button sits at x 20
  save("ChatRForm_Small", strip);

  Canvas list = Dialog(l, 600, 437, U"聊天室列表", {{90, 81, 16, U"類別"}});
  list.Fill(26, 112, 548, 245, kPanel);
  list.Frame(26, 112, 548, 245, Rgb{90, 110, 140});
  save("Form_ChatRoomList", list);

  save("Form_CreatChatRoom", Dialog(l, 390, 373, U"建立聊天室",
                                    {{70, 125, 16, U"房間名稱"},
                                     {70, 169, 16, U"類別"},
                                     {92, 213, 16, U"設定密碼"},
                                     {70, 257, 16, U"確認密碼"},
                                     {40, 292, 12, U"勾選後可設定4至6位的英文或數字密碼。"}}));
  save("Form_ChatRoomPass", Dialog(l, 444, 245, U"輸入密碼", {{40, 130, 16, U"密碼"}}));
  save("Form_ChangePass",
       Dialog(l, 444, 245, U"更改密碼",
              {{30, 100, 16, U"舊密碼"}, {30, 130, 16, U"新密碼"}, {30, 160, 16, U"再次輸入"}}));
  Canvas lock(12, 12, kKey);
  lock.Fill(2, 5, 8, 7, kGold);
  lock.Frame(3, 1, 6, 6, kGold);
  save("CheckBox_isChk", lock);

  const Rgb blue{60, 80, 120}, green{60, 120, 70}, brown{120, 90, 50};
  save("Btn_CreateChatRoom", Button(l, 72, 25, green, U"建立"));
  save("Btn_JoinChatRoom", Button(l, 72, 25, blue, U"加入"));
  save("Btn_SortThing_B", Button(l, 72, 25, brown, U"重新整理"));
  save("Btn_Build", Button(l, 72, 25, green, U"建立"));
  save("btn_Clear_S", Button(l, 41, 21, brown, U"刪除"));
  save("Btn_ChagnePass", Button(l, 41, 21, blue, U"密碼"));
  save("BtnMinSwitch5", Button(l, 17, 17, blue, U"-"));
  save("BtnMaxSwitch", Button(l, 17, 17, blue, U"+"));
  save("Btn_Channel_ChatRoom_1", Button(l, 52, 34, green, U"聊天室"));
  save("Btn_Channel_ChatRoom_2", Button(l, 52, 34, Rgb{120, 70, 110}, U"密語"));
}
