// The sample folder's game tables, written by the table packer from the sources below.
#include "sample_tables.h"
#include "SamplePack.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "tablepack/TablePack.h"

namespace {

// Builds the sample folder's items, characters, scenes and gathering data from JSON kept as text.
// Each entry is one whole table, with its "table" name and its "records". WriteSampleTables walks
// the array in order, passes each text through WithNeutralDyes, which alters just the Npc table,
// and hands the result to PackAndSave with the root folder. No state is carried here from one
// table to the next. The records do share ids, though: Npc_Memoir's 1 and 2 describe Npc 1 and 2,
// and scenes 1001 to 1003 have the numbers of the maps in sample_maps.cpp, so renumber both sides
// together.
const char* const kSources[] = {
    R"({"table": "Item", "records": [
      {"id": 1, "name": "木劍", "class": 1, "subClass": 2, "picture": 2001, "equipSlot": 1, "level": 1,
       "maxStack": 1, "checkValue": 20240101, "description": "練習用的木劍。"},
      {"id": 2, "name": "竹簡", "class": 1, "subClass": 4, "picture": 2002, "equipSlot": 1, "level": 5,
       "maxStack": 1, "raw": [{"offset": 98, "hex": "840300002c010000"}], "description": "記載兵法的竹簡。"},
      {"id": 3, "name": "布衣", "class": 2, "subClass": 1, "picture": 2003, "equipSlot": 2, "level": 1,
       "maxStack": 1, "raw": [{"offset": 98, "hex": "2c01000064000000"}], "description": "粗布縫成的衣服。"},
      {"id": 4, "name": "金創藥", "class": 16, "picture": 2004, "maxStack": 99, "raw": [{"offset": 98, "hex": "3200000014000000"}], "description": "回復少量體力。"},
      {"id": 5, "name": "饅頭", "class": 16, "picture": 2005, "maxStack": 99, "raw": [{"offset": 98, "hex": "0a00000004000000"}], "description": "填飽肚子的食物。"},
      {"id": 11, "name": "赤銅盔", "class": 2, "picture": 2001, "equipSlot": 1, "figure1": 2100, "figure2": 3100,
       "dye1": 944000000, "dye1Set2": 944000000, "maxStack": 1, "raw": [{"offset": 98, "hex": "b004000090010000"}], "description": "染成赤色的頭盔。"},
      {"id": 12, "name": "青鋼盔", "class": 2, "picture": 2001, "equipSlot": 1, "figure1": 2100, "figure2": 3100,
       "dye1": 449000000, "dye1Set2": 449000000, "maxStack": 1, "raw": [{"offset": 98, "hex": "dc050000f4010000"}], "description": "染成青色的頭盔。"},
      {"id": 13, "name": "鎖子甲", "class": 2, "picture": 2003, "equipSlot": 3, "figure1": 2101, "figure2": 3101,
       "dye2": 933, "dye2Set2": 933, "dye3": 494949000, "dye3Set2": 494949000, "maxStack": 1,
       "raw": [{"offset": 98, "hex": "6009000020030000"}], "description": "鐵環綴成的鎧甲。"},
      {"id": 15, "name": "點鋼槍", "class": 1, "picture": 2001, "equipSlot": 6, "figure1": 2102, "figure2": 3102,
       "dye4": 339, "dye4Set2": 339, "dye5": 944000000, "dye5Set2": 944000000, "maxStack": 1,
       "raw": [{"offset": 98, "hex": "d0070000bc020000"}], "description": "槍頭精鋼打造。"},
      {"id": 21, "name": "紫羅袍", "class": 2, "picture": 2003, "equipSlot": 15, "figure1": 2103, "figure2": 3103,
       "dye2": 494, "dye2Set2": 494, "dye3": 838494000, "dye3Set2": 838494000, "maxStack": 1,
       "description": "華麗的時裝長袍。"},
      {"id": 22, "name": "高冠", "class": 2, "picture": 2001, "equipSlot": 14, "figure1": 2104, "figure2": 3104,
       "dye1": 994000000, "dye1Set2": 994000000, "maxStack": 1, "description": "時裝高冠。"},
      {"id": 7201, "name": "強化石", "class": 70, "subClass": 1, "picture": 2005, "maxStack": 50,
       "description": "強化裝備用的石頭。"},
      {"id": 7202, "name": "精鋼石", "class": 70, "subClass": 8, "picture": 2005, "maxStack": 50, "useValue": 6,
       "description": "強化至+6以前不會失敗。"},
      {"id": 7203, "name": "防爆符", "class": 70, "subClass": 6, "picture": 2005, "maxStack": 50,
       "raw": [{"offset": 135, "hex": "6400"}], "description": "強化失敗時保護裝備。"},
      {"id": 7204, "name": "紅寶珠", "class": 70, "subClass": 3, "useType": 64, "grade": 1, "picture": 2004,
       "maxStack": 50, "description": "可以煉化的一階寶珠。"},
      {"id": 7205, "name": "鎧玉", "class": 70, "subClass": 9, "useType": 64, "picture": 2004, "maxStack": 50,
       "description": "煉化時保護寶珠。"},
      {"id": 7206, "name": "火靈石", "class": 70, "subClass": 5, "picture": 2005, "maxStack": 50,
       "raw": [{"offset": 114, "hex": "03"}], "description": "使武器帶有火屬性。"},
      {"id": 7207, "name": "紅寶珠二階", "class": 70, "subClass": 3, "useType": 64, "grade": 2, "picture": 2004,
       "maxStack": 50, "description": "可以煉化的二階寶珠。"},
      {"id": 7210, "name": "青龍刀", "class": 1, "subClass": 2, "picture": 2001, "equipSlot": 6, "level": 1,
       "maxStack": 1, "useValue": 1, "effect": 74,
       "raw": [{"offset": 39, "hex": "87000000"}, {"offset": 141, "hex": "4a00"}, {"offset": 147, "hex": "78000000"}],
       "description": "可以強化的大刀。"},
      {"id": 7220, "name": "染髮劑", "class": 38, "useType": 23, "figure1": 1, "figure2": 1, "picture": 2004,
       "maxStack": 10, "description": "調整頭髮的顏色。"},
      {"id": 39023, "name": "鑽頭", "class": 70, "subClass": 3, "picture": 2005, "maxStack": 50,
       "description": "在裝備上打出一個孔。"},
      {"id": 39025, "name": "化羽器", "class": 38, "picture": 2005, "maxStack": 50,
       "description": "化去裝備上的融合材料。"},
      {"id": 39101, "name": "鼓舞秘笈", "class": 40, "useType": 67, "useValue": 1003, "picture": 2002,
       "maxStack": 10, "description": "武將可從中學會鼓舞。"},
      {"id": 22188, "name": "技能升級書", "class": 40, "useType": 66, "picture": 2002, "maxStack": 50,
       "description": "修練武將技能的書。"},
      {"id": 39102, "name": "關平召喚令", "class": 38, "subClass": 25, "useType": 31, "useValue": 8,
       "picture": 2005, "maxStack": 10, "description": "關平突破所需的道具。"},
      {"id": 39103, "name": "轉生信物", "class": 37, "effect": 65, "picture": 2004, "maxStack": 10,
       "raw": [{"offset": 35, "hex": "4100"}, {"offset": 39, "hex": "08000000"}, {"offset": 43, "hex": "0200"}],
       "description": "關平轉生為諸葛亮的信物。"},
      {"id": 39104, "name": "屬性轉換石", "class": 38, "useType": 39, "picture": 2005, "maxStack": 10,
       "description": "轉換自身的屬性。"},
      {"id": 31, "name": "回春丹", "class": 38, "picture": 2004, "maxStack": 50, "description": "服下回復體力。"},
      {"id": 32, "name": "青釭劍", "class": 1, "subClass": 2, "picture": 2001, "equipSlot": 6, "level": 1,
       "maxStack": 1, "raw": [{"offset": 119, "hex": "01"}], "description": "削鐵如泥的寶劍。"},
      {"id": 33, "name": "行囊", "class": 67, "picture": 2005, "bagSize": 10, "maxStack": 1,
       "description": "可放十件物品的行囊。"},
      {"id": 34, "name": "虎骨酒", "class": 46, "picture": 2004, "maxStack": 10,
       "raw": [{"offset": 33, "hex": "1c004e00"}, {"offset": 39, "hex": "780000006e000000"}],
       "description": "飲下後力量大增。"},
      {"id": 35, "name": "雙倍經驗符", "class": 38, "subClass": 13, "picture": 2005, "maxStack": 10,
       "raw": [{"offset": 139, "hex": "6400000001"}], "description": "一段時間內經驗值加倍。"},
      {"id": 36, "name": "修理錘", "class": 38, "subClass": 10, "picture": 2005, "maxStack": 10,
       "raw": [{"offset": 98, "hex": "690000001e000000"}, {"offset": 110, "hex": "01000000"}], "description": "修理裝備的耐久。"},
      {"id": 37, "name": "副本重置令", "class": 38, "subClass": 32, "picture": 2005, "maxStack": 10,
       "description": "扣減一次今日已完成的副本次數。"},
      {"id": 38, "name": "遺忘之書", "class": 38, "picture": 2005, "maxStack": 10, "useType": 20,
       "useValue": 255, "description": "遺忘一項已學會的技能。"},
      {"id": 40, "name": "福袋", "class": 38, "picture": 2005, "maxStack": 10,
       "description": "打開可得一樣隨機物品。"},
      {"id": 41, "name": "號角", "class": 38, "picture": 2005, "maxStack": 10, "useType": 33,
       "description": "增加一次世界頻道發話次數。"},
      {"id": 42, "name": "伐木斧", "class": 38, "subClass": 37, "picture": 2001, "equipSlot": 6, "useType": 49,
       "maxStack": 1, "raw": [{"offset": 155, "hex": "A961"}], "description": "在採集場伐木用的工具。"},
      {"id": 43, "name": "選擇寶箱", "class": 38, "subClass": 77, "picture": 2005, "maxStack": 10,
       "raw": [{"offset": 115, "hex": "0200"}], "description": "從三樣物品中選擇兩樣。"},
      {"id": 28920, "name": "通行證經驗", "class": 16, "picture": 2005, "maxStack": 99, "description": "累積通行證等級。"},
      {"id": 28921, "name": "活動積分", "class": 16, "picture": 2004, "maxStack": 99, "description": "活動的積分。"},
      {"id": 28922, "name": "銀兩", "class": 78, "subClass": 2, "picture": 2005, "maxStack": 1, "description": "身上的金錢。"},
      {"id": 37504, "name": "軍團玉璽", "class": 38, "picture": 2005, "maxStack": 1,
       "description": "創立軍團時可代替十萬霜幣。"},
      {"id": 21957, "name": "雲梯", "class": 38, "picture": 2001, "maxStack": 10, "useValue": 1,
       "description": "軍團研發的攻城器械。"},
      {"id": 21958, "name": "投石車", "class": 38, "picture": 2001, "maxStack": 10, "useValue": 2,
       "description": "軍團研發的攻城器械。"},
      {"id": 21959, "name": "井闌", "class": 38, "picture": 2001, "maxStack": 10, "useValue": 3,
       "description": "軍團研發的攻城器械。"},
      {"id": 21960, "name": "床弩", "class": 38, "picture": 2001, "maxStack": 10, "useValue": 4,
       "description": "軍團研發的攻城器械。"},
      {"id": 21961, "name": "霹靂車", "class": 38, "picture": 2001, "maxStack": 10, "useValue": 5,
       "description": "軍團研發的攻城器械。"},
      {"id": 21962, "name": "木牛", "class": 38, "picture": 2001, "maxStack": 10, "useValue": 6,
       "description": "軍團研發的攻城器械。"},
      {"id": 21963, "name": "衝車", "class": 38, "picture": 2001, "maxStack": 10, "useValue": 7,
       "description": "軍團研發的攻城器械。"},
      {"id": 21964, "name": "槍兵令牌", "class": 38, "picture": 2004, "maxStack": 10, "useValue": 8,
       "description": "派遣軍團兵種的令牌。"},
      {"id": 21965, "name": "刀兵令牌", "class": 38, "picture": 2004, "maxStack": 10, "useValue": 10,
       "description": "派遣軍團兵種的令牌。"},
      {"id": 21966, "name": "戟兵令牌", "class": 38, "picture": 2004, "maxStack": 10, "useValue": 11,
       "description": "派遣軍團兵種的令牌。"},
      {"id": 21967, "name": "弓兵令牌", "class": 38, "picture": 2004, "maxStack": 10, "useValue": 12,
       "description": "派遣軍團兵種的令牌。"},
      {"id": 21968, "name": "弩兵令牌", "class": 38, "picture": 2004, "maxStack": 10, "useValue": 13,
       "description": "派遣軍團兵種的令牌。"},
      {"id": 21969, "name": "騎兵令牌", "class": 38, "picture": 2004, "maxStack": 10, "useValue": 14,
       "description": "派遣軍團兵種的令牌。"},
      {"id": 21970, "name": "盾兵令牌", "class": 38, "picture": 2004, "maxStack": 10, "useValue": 15,
       "description": "派遣軍團兵種的令牌。"},
      {"id": 21971, "name": "斧兵令牌", "class": 38, "picture": 2004, "maxStack": 10, "useValue": 16,
       "description": "派遣軍團兵種的令牌。"},
      {"id": 21972, "name": "象兵令牌", "class": 38, "picture": 2004, "maxStack": 10, "useValue": 17,
       "description": "派遣軍團兵種的令牌。"},
      {"id": 21973, "name": "藥師兵令牌", "class": 38, "picture": 2004, "maxStack": 10, "useValue": 18,
       "description": "派遣軍團兵種的令牌。"},
      {"id": 21974, "name": "醫護兵令牌", "class": 38, "picture": 2004, "maxStack": 10, "useValue": 19,
       "description": "派遣軍團兵種的令牌。"}]})",
    R"({"table": "Npc", "records": [
      {"id": 1, "name": "趙雲", "kind": 1, "level": 30, "job": 1, "weaponKind": 1, "weaponLook": 1, "innate1": 11},
      {"id": 2, "name": "諸葛亮", "kind": 1, "level": 35, "job": 3, "weaponKind": 2, "weaponLook": 0},
      {"id": 3, "name": "村長", "kind": 5, "level": 1, "body": 1003},
      {"id": 4, "name": "盜匪", "kind": 5, "level": 5},
      {"id": 5, "name": "守衛", "kind": 5, "level": 10, "body": 1002},
      {"id": 6, "name": "村民", "kind": 5, "level": 1, "body": 1004},
      {"id": 7, "name": "藥師", "kind": 5, "level": 1, "body": 1003},
      {"id": 8, "name": "關平", "kind": 1, "level": 18, "body": 1003},
      {"id": 10, "name": "山賊", "kind": 6, "level": 8, "body": 1001, "job": 1},
      {"id": 11, "name": "盜匪頭目", "kind": 6, "level": 12, "body": 1003, "job": 1},
      {"id": 12, "name": "妖狐", "kind": 6, "level": 15, "body": 1005, "job": 3},
      {"id": 13, "name": "商人", "kind": 5, "level": 1, "body": 1004},
      {"id": 14, "name": "雜貨商", "kind": 5, "level": 1, "body": 1004},
      {"id": 15, "name": "掌櫃", "kind": 5, "level": 1, "body": 1003},
      {"id": 16, "name": "工匠師傅", "kind": 5, "level": 1, "body": 1003},
      {"id": 17, "name": "工作台", "kind": 5, "level": 1, "body": 1002},
      {"id": 18, "name": "張飛", "kind": 1, "level": 30, "job": 1, "body": 1001},
      {"id": 19, "name": "黃忠", "kind": 1, "level": 35, "job": 1, "body": 1004},
      {"id": 101, "name": "衝車", "kind": 6, "body": 2484},
      {"id": 102, "name": "箭塔", "kind": 6, "body": 2480},
      {"id": 103, "name": "城門", "kind": 6, "body": 2482},
      {"id": 104, "name": "守軍", "kind": 16, "body": 1004}]})",
    R"({"table": "Npc_Memoir", "records": [
      {"id": 1, "text": "常山真定人，勇而有謀。"},
      {"id": 2, "text": "琅邪陽都人，號臥龍。"}]})",
    R"({"table": "WeapBody", "records": [
      {"looks": [100, 101, 102]},
      {"looks": [200, 201]}]})",
    R"({"table": "SceneSet", "records": [
      {"id": 1, "kind": 1, "name": "新手村", "music": "WC0002", "minLevel": 1, "maxLevel": 10},
      {"id": 2, "kind": 1, "name": "洛陽城", "music": "WC0003", "minLevel": 10, "maxLevel": 30, "weather": 1},
      {"id": 3, "kind": 5, "name": "比武場", "rules": 16},
      {"id": 1001, "kind": 1, "name": "小村", "minLevel": 1, "maxLevel": 30},
      {"id": 1002, "kind": 0, "name": "城郊", "minLevel": 1, "maxLevel": 30},
      {"id": 1003, "kind": 1, "name": "竹林", "minLevel": 1, "maxLevel": 30},
      {"id": 1004, "kind": 2, "name": "黃巾洞", "minLevel": 3, "maxLevel": 30}]})",
    R"({"table": "SceneTable", "records": [
      {"id": 1, "linkCount": 1, "raw": [{"offset": 24, "hex": "0200"}]},
      {"id": 2, "linkCount": 1, "raw": [{"offset": 24, "hex": "0100"}]},
      {"id": 1001, "linkCount": 2, "raw": [{"offset": 39, "hex": "EA030100000101"}, {"offset": 54, "hex": "EB030100000102"}]},
      {"id": 1002, "linkCount": 1, "raw": [{"offset": 39, "hex": "E9030100000101"}]},
      {"id": 1003, "linkCount": 1, "raw": [{"offset": 39, "hex": "E9030100000101"}]}]})",
    R"({"table": "MapSw", "records": [{"id": 3, "scene1": 2, "door1": 1}]})",
    R"({"table": "Gather", "records": [{"scene": 1, "tool1": 1, "tool2": 2},
      {"scene": 1003, "tool1": 25001, "raw": [{"offset": 18, "hex": "01"}, {"offset": 63, "hex": "0A00"}]}]})",
};

// NPC records without colour codes get the neutral digit 4 in every dye group (0 would darken).
std::string WithNeutralDyes(const char* source) {
  // Every source is parsed here, also those that are returned unchanged below, so a slip in the
  // JSON of any table throws before that table is packed. The parser is strict: a trailing comma
  // after the last record or a comment inside the text is an error. It also accepts nothing but
  // valid UTF-8, so the Chinese names and descriptions depend on the string literals being
  // compiled as UTF-8. The exception is not caught here or in WriteSampleTables and goes on to the
  // caller.
  nlohmann::json table = nlohmann::json::parse(source);
  // The name must match in full, so Npc_Memoir is not taken for Npc. A source without a "table"
  // key compares as the empty string and is passed through too, while a name that is not a string
  // makes value() throw. The other tables get back their original text, not a new dump of the
  // parsed tree. This matters for Item, which has dye fields of its own: item 11 gives dye1 but no
  // dye2, and that gap has to reach the packer as a gap, not as 444444444.
  if (table.value("table", "") != "Npc") return source;
  // The reference is needed: with plain auto the digits would go into copies, and the dump below
  // would lack them. The test is for the key's presence, not its value, so a record that states a
  // dye keeps it, even a 0, and a second pass would change nothing. Fields are filled one by one:
  // a record with just dye2 would still receive the other four. For example, Npc 101 gives id,
  // name, kind and body, and leaves with dye1 to dye5 all at 444444444, nine digits of 4 each. If
  // "records" were missing, the lookup would add it as null and the loop would not run.
  for (auto& record : table["records"])
    for (const char* field : {"dye1", "dye2", "dye3", "dye4", "dye5"})
      if (!record.contains(field)) record[field] = 444444444;
  return table.dump();
}

}  // namespace

// The sources are handled one at a time, so when one of them throws, those before it have already
// been through PackAndSave and those after it are not reached; nothing here undoes the earlier
// ones. The root is passed on as it came: this function neither checks it nor adds a subfolder.
// WriteSampleFormula feeds its own tables to the same PackAndSave but without the dye step, so an
// Npc table placed there would not get the neutral digits.
void WriteSampleTables(const std::filesystem::path& root) {
  // The loop takes its length from the array, so a new table needs just one more literal in
  // kSources and no count to update. Such a literal ends at the first closing parenthesis directly
  // followed by a double quote. A description whose last character is an ASCII closing parenthesis
  // would therefore cut the text short; give that literal a delimiter of its own, or use the
  // full-width parenthesis. Records are passed on as listed and are not sorted here: in Item, id
  // 31 comes after 39104.
  for (const char* source : kSources) {
    // The dyes have to be filled in before packing, since PackAndSave receives the finished text
    // and the result is not touched again here. The string returned by WithNeutralDyes is a
    // temporary that lives until the end of this statement, long enough for the call to read it.
    // The result is kept in a local for the report below.
    const tablepack::PackedTable table = sample_pack::PackAndSave(root, WithNeutralDyes(source));
    // The size is that of the packed table, not of its JSON text, so it need not follow the length
    // of the source. The line is printed after PackAndSave has returned, so a table that throws
    // leaves no line, and the last one printed names the last table that got through.
    std::cout << table.path << ": " << table.bytes.size() << " bytes\n";
  }

}
