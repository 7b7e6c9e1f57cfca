// The online help window: its frame "Form_A02" (also the activity notice's), the text panel "Panel-B02" and an
// inline picture "icon_HelpKey", in menu\skins\default\; and the help
// files of txt\Help in Big5 — beginner help (six chapters, the legal-name pages among them),
// system help and game descriptions.
#include "SampleHelp.h"

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "SampleCanvas.h"
#include "platform/AnsiText.h"

namespace {

namespace fs = std::filesystem;
using Canvas = SampleCanvas;

constexpr uint32_t kRim = 0xE8D8A0;
constexpr uint32_t kParchment = 0xE6D7B0;
constexpr uint32_t kInk = 0x6B4A22;

void Framed(const fs::path& path, int w, int h, uint32_t body) {
  Canvas c(w, h, body);
  c.Frame(0, 0, w, h, kRim);
  c.Frame(3, 3, w - 3, h - 3, kRim);
  c.Write(path);
}

void WriteLines(const fs::path& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += platform::Utf8ToAnsi(line) + "\r\n";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

void WriteSampleHelp(const fs::path& root) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  // A parchment body: the activity notice writes dark text straight onto it.
  {
    Canvas c(242, 242, kParchment);
    c.Frame(0, 0, 242, 242, kInk);
    c.Frame(3, 3, 239, 239, kInk);
    c.Write(skin / "Form_A02.bmp");
  }
  Framed(skin / "Panel-B02.bmp", 198, 145, 0x141008);
  // The four tabs carry captions: SampleHelpTabs.cpp.
  Canvas key(24, 16, 0x00FF00);
  key.Rect(2, 2, 22, 14, 0xF0C040);
  key.Frame(2, 2, 22, 14, 0x403010);
  key.Write(skin / "icon_HelpKey.bmp");

  // The sample folder's help texts live in txt\help (the tips file is there too).
  const fs::path help = root / "txt" / "help";
  fs::create_directories(help);
  WriteLines(help / "NewBie_A.txt",
             {"001 遊戲開始", "003 移動與對話", "005 戰鬥", "006 物品", "007 防沉迷說明", "008 實名登記"});
  WriteLines(help / "NewBie_B.txt", {"001 建立角色", "004 進入遊戲", "005 走路", "007 和NPC對話", "009 攻擊",
                                     "010 道具欄", "011 在線時間", "013 填寫方式", "015 注意事項"});
  WriteLines(
      help / "NewBie_C.txt",
      {"000 選擇性別、出生地與五行，", "000 再分配五點屬性點數。", "000 名字確認後設定密碼與暗碼。",
       "000 登入後即可看到所在的城鎮。", "000 用滑鼠左鍵點地面就能走過去，", "000 按住左鍵可以一直走。",
       "000 點NPC即可對話，", "000 [icon_HelpKey#004] 鍵可開啟對話選單。", "000 點選敵人即可進入戰鬥。",
       "000 道具欄可以整理身上的物品。", "000 累計在線時間過長時，遊戲收益會降低，", "000 請適當休息。",
       "000 請填寫真實姓名、出生年月日與身份字號，", "000 資料送出後即可繼續遊戲。",
       "000 不填寫的話，將無法有任何動作。"});
  WriteLines(help / "System_A.txt", {"001 系統設定"});
  WriteLines(help / "System_B.txt", {"001 畫面與音效", "057 軍團團徽"});
  // Lines 56..66 of the system text are the army emblem editor's help.
  std::vector<std::string> system(56, "000 ");
  system[0] = "000 在選項視窗可以調整畫面與音量。";
  for (const char* line :
       {"000 團徽是24x24格、16色的圖案。", "000 左下調色盤點選顏色，", "000 黃框標示目前的顏色。",
        "000 畫點：按住左鍵拖曳作畫。", "000 畫線、畫方框、畫圓框：", "000 按下起點、放開於終點。",
        "000 填滿：把相連的同色格換色。", "000 上一筆、下一筆可復原與重做，", "000 全部刪除清空畫布。",
        "000 範本可載入、儲存為MySample，", "000 團長與副團長可上傳團徽。"})
    system.push_back(line);
  WriteLines(help / "System_C.txt", system);
  WriteLines(help / "KV_A.txt", {"001 世界觀", "002 五行"});
  WriteLines(help / "KV_B.txt", {"000 亂世之中，群雄並起。", "000 地、水、火、風四系各有所長。"});
}
