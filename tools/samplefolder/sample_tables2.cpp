// The sample folder's skill, text, filter, mission and collection tables, written by the table
// packer; the skill scripts go into the skill-script pack through the map-pack writer.
#include "sample_tables2.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "MapPackWriter.h"
#include "SampleFightScripts.h"
#include "SamplePack.h"
#include "tablepack/TablePack.h"

namespace {

// Keeps a small set of game data as JSON text and turns it into files below a root folder.
// WriteSampleTables2 takes two paths through it: each text in kSources goes to
// sample_pack::PackAndSave together with the root, while each text in kScripts is only packed in
// memory and becomes one named entry. The entries of SampleFightScripts join the same list before
// mappack::EncodePack turns it into bytes, which Save writes. Records refer to one another by
// number, so a change in one table can need a matching change in another.
const char* const kSources[] = {
    R"({"table": "Talk", "records": [
      {"id": 1, "text": "少俠，歡迎來到新手村。"},
      {"id": 2, "text": "城外盜匪橫行，出門要小心。"},
      {"id": 3, "text": "#001#002，你來了。||城外盜匪橫行，出門要小心。"},
      {"id": 4, "tag": 1, "text": "老夫在此等候多時了。"}]})",
    R"({"table": "Mark", "records": [
      {"id": 10001, "name": "初入江湖", "kind": 12, "level": 1, "startScene": 1002, "startX": 560,
       "startY": 600, "startNpc": 3, "description": "去找村長談談，再帶著趙雲回來。"},
      {"id": 10002, "name": "剿滅盜匪", "kind": 1, "level": 5, "timeLimit": 30, "teamFlags": 1,
       "startScene": 1002, "startX": 600, "startY": 620, "startNpc": 5, "description": "擊退城外的盜匪。"},
      {"id": 10003, "name": "黃巾洞", "kind": 2, "level": 3, "dailyLimit": 3, "startScene": 1004,
       "startX": 300, "startY": 300, "startNpc": 5, "description": "深入黃巾洞，擊敗賊首。"},
      {"id": 10004, "name": "趙雲列傳", "kind": 18, "level": 2, "startScene": 1001, "startX": 400,
       "startY": 400, "startNpc": 1, "description": "聽趙雲說起他的往事。"},
      {"id": 10005, "name": "山賊懸賞", "kind": 16, "level": 8, "startScene": 1003, "startX": 500,
       "startY": 500, "startNpc": 5, "description": "擊殺竹林的山賊。"},
      {"id": 10006, "name": "巡邏城門", "kind": 1, "level": 1, "dailyLimit": 5, "startScene": 1002,
       "startX": 700, "startY": 680, "startNpc": 3, "description": "替村長巡邏城門。"},
      {"id": 10007, "name": "押運糧草", "kind": 3, "level": 10, "dailyLimit": 2, "startScene": 1002,
       "startX": 600, "startY": 620, "startNpc": 5, "description": "把糧草送到城外的營地。"}]})",
    R"({"table": "MarkStep", "records": [
      {"id": 10001, "steps": [{"number": 1, "title": "拜見村長", "text": "到村長家拜見村長。",
                               "go": [1002, 560, 600, 1], "back": [1002, 560, 600, 1],
                               "goals": "0000000000000001010000000100"}]},
      {"id": 10002, "steps": [{"number": 1, "title": "出城", "text": "前往城外。", "go": [1002, 600, 620, 0]},
                              {"number": 2, "title": "擊退盜匪", "text": "擊退五名盜匪，帶回兩份金創藥。",
                               "go": [1002, 640, 660, 0], "back": [1002, 600, 620, 0],
                               "goals": "000000000000000204000000050003040000000200"}]},
      {"id": 10003, "steps": [{"number": 1, "title": "賊首", "text": "擊敗黃巾洞的賊首。",
                               "go": [1004, 300, 300, 0], "back": [1002, 600, 620, 0],
                               "goals": "00000000000000020a0000000100"}]},
      {"id": 10004, "steps": [{"number": 1, "title": "往事", "text": "與趙雲交談。", "go": [1001, 400, 400, 0],
                               "back": [1001, 400, 400, 0]}]},
      {"id": 10005, "steps": [{"number": 1, "title": "山賊", "text": "擊殺三名山賊。", "go": [1003, 500, 500, 0],
                               "back": [1002, 600, 620, 0],
                               "goals": "00000000000000020a0000000300"}]}]})",
    R"({"table": "Skill", "records": [
      {"id": 1001, "name": "基本劍法", "class": 1, "castKind": 1, "targetKind": 1, "learnCost": 1,
       "costFactor": 2.0, "costAddend": 1.0, "maxLevel": 10, "description": "以劍攻擊單一敵人。"},
      {"id": 1002, "name": "金鐘罩", "class": 2, "castKind": 3, "learnCost": 2, "costFactor": 3.0, "maxLevel": 5,
       "description": "受擊時減少所受傷害。"},
      {"id": 1003, "name": "鼓舞", "class": 2, "castKind": 2, "targetKind": 8, "learnCost": 3, "costFactor": 2.0,
       "maxLevel": 10, "description": "提升我方士氣。"},
      {"id": 1004, "name": "治療術", "class": 2, "castKind": 2, "targetKind": 7, "learnCost": 5, "costFactor": 2.0,
       "maxLevel": 10, "requiredLevel": 10, "prerequisite1": 1003, "prerequisite1Level": 1,
       "description": "恢復隊友的生命。"},
      {"id": 1005, "name": "烈焰", "class": 2, "castKind": 2, "targetKind": 1, "element": 3, "learnCost": 5,
       "costFactor": 2.0, "maxLevel": 10, "description": "以火焰攻擊敵人。"},
      {"id": 25001, "name": "採集", "class": 20, "castKind": 3, "maxLevel": 10,
       "description": "採集草藥礦石，製成藥品器物。"},
      {"id": 10000, "name": "攻擊", "castKind": 1, "targetKind": 1, "maxLevel": 1},
      {"id": 10001, "name": "捕捉", "castKind": 1, "targetKind": 1, "maxLevel": 1},
      {"id": 10002, "name": "防禦", "castKind": 1, "targetKind": 21, "maxLevel": 1},
      {"id": 10003, "name": "逃跑", "castKind": 1, "targetKind": 21, "maxLevel": 1},
      {"id": 11002, "name": "觀察", "castKind": 1, "targetKind": 1, "maxLevel": 1},
      {"id": 17001, "name": "軍團攻擊", "maxLevel": 20},
      {"id": 17002, "name": "軍團防禦", "maxLevel": 20},
      {"id": 17003, "name": "軍團生命", "maxLevel": 20},
      {"id": 17004, "name": "軍團速度", "maxLevel": 20},
      {"id": 17007, "name": "行軍", "maxLevel": 20},
      {"id": 17008, "name": "醫術", "maxLevel": 20},
      {"id": 17009, "name": "鍛造", "maxLevel": 20},
      {"id": 17010, "name": "謀略", "maxLevel": 20},
      {"id": 11006, "name": "擺攤", "castKind": 3, "maxLevel": 1}]})",
    R"({"table": "StatusSkill", "records": [
      {"skillId": 1002, "statusKind": 4, "effect1Kind": 11, "effect1Factor": 1.5, "effect1Constant": 5}]})",
    R"({"table": "SkillTree1", "records": [
      {"skillId": 1001, "teacherNpc": 3, "teacherMap": 1002, "teacherX": 640, "teacherY": 560, "column": 2, "row": 1},
      {"line": 1, "column": 3, "row": 1}, {"skillId": 1003, "column": 4, "row": 1},
      {"line": 2, "column": 2, "row": 2}, {"skillId": 1004, "column": 4, "row": 2},
      {"skillId": 1002, "column": 2, "row": 3}, {"skillId": 25001, "column": 6, "row": 3}]})",
    R"({"table": "SkillTree2", "records": [
      {"skillId": 1001, "teacherNpc": 3, "teacherMap": 1002, "teacherX": 640, "teacherY": 560, "column": 2, "row": 1},
      {"line": 1, "column": 3, "row": 1}, {"skillId": 1003, "column": 4, "row": 1},
      {"line": 2, "column": 2, "row": 2}, {"skillId": 1004, "column": 4, "row": 2},
      {"skillId": 1002, "column": 2, "row": 3}, {"skillId": 25001, "column": 6, "row": 3}]})",
    R"({"table": "SkillTree3", "records": [
      {"skillId": 1001, "teacherNpc": 3, "teacherMap": 1002, "teacherX": 640, "teacherY": 560, "column": 2, "row": 1},
      {"line": 1, "column": 3, "row": 1}, {"skillId": 1003, "column": 4, "row": 1},
      {"line": 2, "column": 2, "row": 2}, {"skillId": 1004, "column": 4, "row": 2},
      {"skillId": 1002, "column": 2, "row": 3}, {"skillId": 25001, "column": 6, "row": 3}]})",
    R"({"table": "SkillTree4", "records": [
      {"skillId": 1001, "teacherNpc": 3, "teacherMap": 1002, "teacherX": 640, "teacherY": 560, "column": 2, "row": 1},
      {"line": 1, "column": 3, "row": 1}, {"skillId": 1003, "column": 4, "row": 1},
      {"line": 2, "column": 2, "row": 2}, {"skillId": 1004, "column": 4, "row": 2},
      {"skillId": 1002, "column": 2, "row": 3}, {"skillId": 25001, "column": 6, "row": 3}]})",
    R"({"table": "SkillTree5", "records": [
      {"skillId": 1001, "teacherNpc": 3, "teacherMap": 1002, "teacherX": 640, "teacherY": 560, "column": 2, "row": 1},
      {"line": 1, "column": 3, "row": 1}, {"skillId": 1003, "column": 4, "row": 1},
      {"line": 2, "column": 2, "row": 2}, {"skillId": 1004, "column": 4, "row": 2},
      {"skillId": 1002, "column": 2, "row": 3}, {"skillId": 25001, "column": 6, "row": 3}]})",
    R"({"table": "SkillTree6", "records": [
      {"skillId": 1001, "teacherNpc": 3, "teacherMap": 1002, "teacherX": 640, "teacherY": 560, "column": 2, "row": 1},
      {"line": 1, "column": 3, "row": 1}, {"skillId": 1003, "column": 4, "row": 1},
      {"line": 2, "column": 2, "row": 2}, {"skillId": 1004, "column": 4, "row": 2},
      {"skillId": 1002, "column": 2, "row": 3}, {"skillId": 25001, "column": 6, "row": 3}]})",
    // Recipes 1 and 2 are the walker's; 3 can be studied at level 5, 4 not before level 10.
    R"({"table": "LifeSkill", "records": [
      {"lifeSkillId": 25001, "recipe": 1, "price": 100, "product": 31, "productCount": 1, "level": 1,
       "material1": 4, "count1": 2},
      {"lifeSkillId": 25001, "recipe": 2, "price": 200, "product": 3, "productCount": 1, "level": 2,
       "material1": 5, "count1": 3},
      {"lifeSkillId": 25001, "recipe": 3, "price": 300, "product": 12, "productCount": 1, "level": 4,
       "material1": 11, "count1": 1, "material2": 4, "count2": 5},
      {"lifeSkillId": 25001, "recipe": 4, "price": 800, "product": 13, "productCount": 1, "level": 10,
       "material1": 3, "count1": 2, "material2": 12, "count2": 1}]})",
    R"({"table": "NameTso", "records": [{"word": "gm"}, {"word": "管理員"}, {"word": "系統"}]})",
    R"({"table": "Tso", "records": [{"word": "笨蛋"}, {"word": "fool"}]})",
    R"({"table": "Prompt", "records": [
      {"number": 1, "kind": 1, "title": "移動", "text": "點擊地面即可移動。"}]})",
    R"({"table": "Festival", "records": [
      {"date": 46402, "name": "春節", "page1": "新春佳節，普天同慶。", "page2": "初一至初五，城中設有燈會。"}]})",
    R"({"table": "Suit", "records": [
      {"pieces1": 2, "effect1": 1, "value1": 110, "pieces2": 3, "effect2": 2, "value2": 120},
      {"pieces1": 2, "effect1": 1, "value1": 50, "raw": [{"offset": 0, "hex": "02"},
       {"offset": 28, "hex": "06aaeaabc2ae4d"}]}]})",
    R"({"table": "PopSuit", "records": [{"value": 3, "word": 1}]})",
    // Titles: general 1 (permanent) and 4 (timed), prefix 2 and suffix 3 of one group, general 5
    // that the walker does not own.
    R"({"table": "Title", "records": [
      {"id": 1, "name": "初出茅廬", "flags": 1, "kind": 0, "effect1": 28, "value1": 1},
      {"id": 2, "name": "威震", "flags": 1, "kind": 1, "group": 1, "effect1": 25, "value1": 100},
      {"id": 3, "name": "天下", "flags": 1, "kind": 2, "group": 1, "effect1": 27, "value1": 3},
      {"id": 4, "name": "限時英雄", "flags": 1, "kind": 0, "limit": 7, "effect1": 68, "value1": 10},
      {"id": 5, "name": "無名小卒", "flags": 1, "kind": 0}]})",
    // Achievements of kinds 1..4 with display types 0..3; the walker has 1 (level 10, title 1).
    R"({"table": "Effort", "records": [
      {"id": 1, "category": 1, "name": "初入江湖", "flags": 1, "kind": 1, "subKind": 1, "order": 1, "points": 10,
       "bar": 1, "description": "等級達到 10 級。", "code1": 2, "target1": 10, "title": 1},
      {"id": 2, "category": 2, "name": "百戰老兵", "flags": 1, "kind": 1, "subKind": 1, "order": 2, "points": 20,
       "bar": 1, "description": "等級達到 50 級。", "code1": 2, "target1": 50},
      {"id": 3, "category": 1, "name": "隱世高人", "flags": 1, "kind": 2, "subKind": 1, "order": 1, "display": 2,
       "points": 30, "code1": 2, "target1": 90},
      {"id": 4, "category": 1, "name": "不傳之秘", "flags": 1, "kind": 3, "subKind": 1, "display": 3},
      {"id": 5, "category": 1, "name": "爭雄天下", "flags": 1, "kind": 4, "subKind": 1, "display": 1, "points": 5,
       "title": 2}]})",
    // The five cities of the city war on scenes of their own that no walk enters as a city (a city
    // scene changes the fight rules); 許昌's war scene is 47103.
    R"({"table": "CityInfo", "records": [
      {"name": "許昌", "mapX": 420, "mapY": 260, "scene1": 1205, "x1": 400, "y1": 300, "warScene": 47103},
      {"name": "洛陽", "mapX": 360, "mapY": 220, "scene1": 1201, "x1": 400, "y1": 300, "warScene": 47111},
      {"name": "長安", "mapX": 260, "mapY": 230, "scene1": 1202, "x1": 400, "y1": 300, "warScene": 47112},
      {"name": "成都", "mapX": 180, "mapY": 380, "scene1": 1203, "x1": 400, "y1": 300, "warScene": 47113},
      {"name": "建業", "mapX": 560, "mapY": 330, "scene1": 1204, "x1": 400, "y1": 300, "warScene": 47114}]})",
    // 關平 (8) and 趙雲 (1) break through; transformation 1 offers seven shapes, number 2 one.
    R"({"table": "NpcStrengthen", "records": [
      {"npc": 8, "step1": 3, "step2": 4, "step3": 5, "step4": 6, "step5": 8},
      {"npc": 1, "step1": 2, "step2": 3, "step3": 4, "step4": 5, "step5": 6}]})",
    R"({"table": "ChangeBody", "records": [
      {"number": 1, "shapeCount": 7, "shapes": [10, 11, 12, 4, 5, 6, 3]},
      {"number": 2, "shapeCount": 1, "shapes": [12]}]})",
    // Holiday 1 and the double-experience period run through 2026.
    R"({"table": "HolidayTime", "records": [{"holiday": 1, "start1": 46023, "end1": 46387}]})",
    R"({"table": "AddExpStyle", "records": [
      {"start": 46023, "end": 46387, "bonusTens": 5, "title": "雙倍經驗", "items": [0]}]})",
    // Collection 2 is the mount 24001; effect 1 gives the player 10 of effect 1 for one mount.
    R"({"table": "Collect", "records": [{"flags": 1, "kind": 1, "id": 1, "needed": 1, "part1": 4},
      {"flags": 1, "kind": 1, "id": 2, "needed": 1, "part1": 24001}]})",
    R"({"table": "CollectEffect", "records": [{"id": 1, "value1": 10,
      "raw": [{"offset": 0, "hex": "01"}, {"offset": 1, "hex": "01"}, {"offset": 4, "hex": "0101"},
              {"offset": 6, "hex": "01"}]}]})",
    R"({"table": "SuitCollect", "pairs": [[1, 3], [2, 21]]})",
    R"({"table": "SuitCollectEffect", "records": [{"id": 1, "hex": "0a00"}]})",
    R"({"table": "MissionGraph", "sheet": "1_1", "nodes": ["", "0000"], "values": [0, 0, 0]})",
    // The beginner chapter (tab 4), the first biography page (tab 5) and the dungeons (tab 2).
    R"({"table": "MissionGraph", "sheet": "5_1", "head": "08b773a4e2a4a7b8f4", "values": [2, 4, 10], "nodes": [
      "0008aaeca44aa6bfb4f2000000000000000000000000000000000000000000001127000000000000000000000000000101000c",
      "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000003010001",
      "0009b6cfb7c00ab573adea0000000000000000000000000000000000000000001227000011270000000000000000010401000c",
      "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000005030002",
      "0008bbafb6b3a643b6c7000000000000000000000000000000000000000000001427000012270000000000000000010404000c",
      "0008a473b8e9c461bde0000000000000000000000000000000000000000000001527000000000000000000000000000104000c"]})",
    R"({"table": "MissionGraph", "sheet": "4_1", "head": "0ba643b6c720b2c4a440b3b9", "values": [1, 2, 8], "nodes": [
      "0008bbafb6b3a643b6c7000000000000000000000000000000000000000000001427000000000000000000000000000101000c",
      "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000003010001",
      "0008b6cfb7c0b573adea000000000000000000000000000000000000000000001227000000000000000000000000000401000c"]})",
    R"({"table": "MissionGraph", "sheet": "3_1", "head": "04b0c6a5bb", "values": [0, 1, 6], "nodes": [
      "0006b6c0a479ac7d0000000000000000000000000000000000000000000000001327000000000000000000000000000101000c"]})",
    R"({"table": "TextData", "texts": [
      {"id": 155, "text": "已達成"},
      {"id": 156, "text": "成就積分 %d"},
      {"id": 158, "text": "門檻"},
      {"id": 159, "text": "加成"},
      {"id": 160, "text": "江湖歷練 %d"},
      {"id": 172, "text": "積分 %d"},
      {"id": 173, "text": "%d/%d"},
      {"id": 4464, "text": "分解後可得 %d 點戰魂精華，確定分解嗎？"},
      {"id": 4483, "text": "角色編號："},
      {"id": 4484, "text": "複製角色編號"},
      {"id": 4485, "text": "角色編號已複製"},
      {"id": 4488, "text": "獲得 %d 兩銀子"},
      {"id": 4493, "text": "請先帶上武將"},
      {"id": 4495, "text": "這個兌換碼已經過期"},
      {"id": 4496, "text": "商城餘額不足"},
      {"id": 4497, "text": "背包空間不足"},
      {"id": 4498, "text": "商品已售完"},
      {"id": 4499, "text": "購買失敗（%d）"},
      {"id": 4501, "text": "戰魂交易中，無法進行此操作"},
      {"id": 4502, "text": "戰魂交易次數不足"},
      {"id": 4503, "text": "戰魂資料有異，取消交易"},
      {"id": 4505, "text": "獲得戰魂：%s"},
      {"id": 4506, "text": "武將效期至"},
      {"id": 4509, "text": "%s 增加 %d 點"},
      {"id": 4510, "text": "%s 減少 %d 點"},
      {"id": 4511, "text": "交易次數："},
      {"id": 4512, "text": "點選要分解的戰魂"},
      {"id": 4513, "text": "可得精華：%d"},
      {"id": 4514, "text": "紫色戰魂：%d 個"},
      {"id": 4515, "text": "藍色戰魂：%d 個"},
      {"id": 4516, "text": "綠色戰魂：%d 個"},
      {"id": 4458, "text": "累積登入 %d 天"},
      {"id": 4459, "text": "需要物品"},
      {"id": 4460, "text": "換取獎勵"},
      {"id": 4486, "text": "不限次數"},
      {"id": 4518, "text": "通行證活動尚未開放"},
      {"id": 4519, "text": "下一季通行證將於 %d年%d月%d日 %d:%d 開放"},
      {"id": 4520, "text": "本季開始倒數 %d天%d小時"},
      {"id": 4521, "text": "積分達到 %d"},
      {"id": 4522, "text": "通行證售價：%d 官銀"},
      {"id": 4523, "text": "購買即贈 %d 個%s 與 %d 個%s"},
      {"id": 4524, "text": "購買後可領取以下所有付費獎勵"},
      {"id": 4525, "text": "每日上線 %d 次"},
      {"id": 4526, "text": "每日上線"},
      {"id": 4527, "text": "擊敗盜匪 %d 名"},
      {"id": 4528, "text": "除暴安良"},
      {"id": 4529, "text": "付費獎勵一覽"},
      {"id": 4591, "text": "第%d期任務剩餘 %d天%d小時"},
      {"id": 4592, "text": "通行證功能尚未開放"},
      {"id": 4593, "text": "通行證購買尚未開放"},
      {"id": 4594, "text": "本季開始倒數 %d小時%d分"},
      {"id": 4595, "text": "本季即將開始"},
      {"id": 4596, "text": "第%d期任務剩餘 %d小時%d分"},
      {"id": 4597, "text": "第%d期任務即將結束"},
      {"id": 4607, "text": "組隊中無法進入異象討伐"},
      {"id": 4608, "text": "此活動尚未開放"},
      {"id": 4609, "text": "已經是第一頁"},
      {"id": 4610, "text": "已經是最後一頁"},
      {"id": 4611, "text": "每日刷新"},
      {"id": 4612, "text": "每週%s刷新"},
      {"id": 4613, "text": "一"},
      {"id": 4614, "text": "二"},
      {"id": 4615, "text": "三"},
      {"id": 4616, "text": "四"},
      {"id": 4617, "text": "五"},
      {"id": 4618, "text": "六"},
      {"id": 4619, "text": "日"},
      {"id": 4625, "text": "%s的等級不足"},
      {"id": 4626, "text": "%s尚未通過前置關卡"},
      {"id": 4627, "text": "%s已完成本關卡"},
      {"id": 4628, "text": "%s沒有入場卷"},
      {"id": 4629, "text": "%s的挑戰次數已用完"},
      {"id": 4630, "text": "已經選擇此關卡"},
      {"id": 4631, "text": "確定要更換關卡嗎?"},
      {"id": 4632, "text": "已選擇關卡"},
      {"id": 4633, "text": "已取消"},
      {"id": 4634, "text": "隊伍已滿"},
      {"id": 4635, "text": "已加入隊伍"},
      {"id": 4640, "text": "建立隊伍"},
      {"id": 4641, "text": "公開招募"},
      {"id": 4642, "text": "密碼隊伍"},
      {"id": 4643, "text": "%d秒內無法再次操作"},
      {"id": 4646, "text": "已刷新隊伍列表"},
      {"id": 4649, "text": "對方無法加入"},
      {"id": 4650, "text": "戰鬥中無法加入"},
      {"id": 4654, "text": "%s拒絕了你的邀請"},
      {"id": 4660, "text": "要在頻道招募隊友嗎?"},
      {"id": 4661, "text": "將花費%d兩"},
      {"id": 4662, "text": "招募後無需密碼即可加入"},
      {"id": 4664, "text": "%d秒內無法再次招募"},
      {"id": 4665, "text": "請選擇要踢出的隊友"},
      {"id": 4666, "text": "這個位置沒有隊友"},
      {"id": 4667, "text": "不能踢出自己"},
      {"id": 4668, "text": "確定要踢出選擇的隊友嗎?"},
      {"id": 4670, "text": "確定要交換位置嗎?"},
      {"id": 4677, "text": "%s招募隊友:"},
      {"id": 4678, "text": "快來加入!"},
      {"id": 4679, "text": "確定要離開異象討伐嗎?"},
      {"id": 4680, "text": "武將已標記"},
      {"id": 4681, "text": "操作過於頻繁"},
      {"id": 4682, "text": "戰鬥中無法挑戰"},
      {"id": 4683, "text": "兩個位置都沒有隊友"},
      {"id": 4685, "text": "隊長不能離開"},
      {"id": 4687, "text": "首通獎勵"},
      {"id": 4688, "text": "重複獎勵"},
      {"id": 9001, "text": "江湖聲望"},
      {"id": 9002, "text": "每日俠義值"},
      {"id": 9370, "text": "青龍戰魂"},
      {"id": 9371, "text": "青龍護魂"},
      {"id": 9372, "text": "白虎戰魂"},
      {"id": 9373, "text": "朱雀戰魂"},
      {"id": 9374, "text": "玄武戰魂"},
      {"id": 9386, "text": "戰魂背包已滿"},
      {"id": 9387, "text": "戰魂已鎖定"},
      {"id": 9388, "text": "找不到這個戰魂"},
      {"id": 9389, "text": "找不到這個武將"},
      {"id": 9390, "text": "戰魂已達最高等級"},
      {"id": 9391, "text": "戰魂精華不足"},
      {"id": 9392, "text": "武將的戰魂格已滿"},
      {"id": 9393, "text": "戰魂分解成功"},
      {"id": 9396, "text": "戰魂數量：%d / %d"},
      {"id": 9398, "text": "戰鬥中無法領取獎勵"},
      {"id": 9401, "text": "成就總覽"},
      {"id": 9402, "text": "江湖歷練"},
      {"id": 9403, "text": "初入江湖"},
      {"id": 9411, "text": "小試身手"},
      {"id": 9412, "text": "漸入佳境"},
      {"id": 9413, "text": "名動一方"},
      {"id": 9421, "text": "歷練值達到 10"},
      {"id": 9422, "text": "歷練值達到 20"},
      {"id": 9423, "text": "歷練值達到 40"}]})",
};

// The skill scripts of the pack, by entry name.
const char* const kScripts[] = {
    R"({"script": "1001.skl", "steps": [{"blockA": "0100000000", "subEntries": [""]}], "tails": [""]})",
    R"({"script": "1002.skl", "steps": [{"blockA": "0200000000", "subEntries": ["", ""]}], "tails": [""]})",
};

// Writes bytes to windowsPath below root, making missing folders and replacing an earlier file.
// The path comes with backslashes and must be relative, because operator/ drops root when its
// right side is an absolute path. The string serves as a byte buffer, so zero bytes in it are
// written like the others.
void Save(const std::filesystem::path& root, const std::string& windowsPath, const std::string& bytes) {
  std::string relative = windowsPath;
  // Outside Windows a backslash is an ordinary character in a file name, so without this loop the
  // file would lie directly in root under the name "Data\Skill.MMG". The loop compares single
  // bytes, which suits ASCII and UTF-8 paths; in Big5 the same value can be the second byte of a
  // character.
  for (char& c : relative)
    if (c == '\\') c = '/';
  // With root "out", the path "Data/Skill.MMG" gives "out/Data/Skill.MMG", and its parent
  // "out/Data" is the folder created next.
  const std::filesystem::path target = root / relative;
  // An ofstream creates a file but not its folders, so the parent has to exist before the open. A
  // folder that is already there is no error; a real failure throws
  // std::filesystem::filesystem_error and leaves Save before the file is opened.
  std::filesystem::create_directories(target.parent_path());
  // Binary mode keeps Windows from expanding line-feed bytes, which would shift the data after
  // them. The stream is a temporary, so it is flushed and closed at the end of this statement,
  // before the size is printed.
  std::ofstream(target, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The size is that of the buffer in memory. WriteSampleTables2 does not send the kSources tables
  // through Save, so this line is printed for the skill pack alone.
  std::cout << relative << ": " << bytes.size() << " bytes\n";
}

}  // namespace

// Works in two stages: first the tables, one by one, then the pack. The pack is put together in
// memory and written by a single Save call at the end, so an exception while a script is being
// packed means that Save is not reached, although the tables have already been handled by then.
void WriteSampleTables2(const std::filesystem::path& root) {
  // The loop runs over the array itself, so a table added to kSources is picked up with no count
  // to adjust.
  for (const char* source : kSources) sample_pack::PackAndSave(root, source);
  // Both loops below append to this one list because the pack is encoded in a single call. The
  // kScripts entries come first, in array order, and the fight scripts follow.
  std::vector<mappack::Entry> entries;
  // The scripts 1001.skl and 1002.skl carry the numbers of skills 1001 and 1002 in the Skill
  // table, so renumbering one of these skills means changing the script name too if they are to
  // keep matching.
  for (const char* source : kScripts) {
    // Pack hands the result back and is given no root, unlike PackAndSave above, because a script
    // is to become an entry of the pack and not a file of its own.
    const tablepack::PackedTable script = sample_pack::Pack(source);
    // The path that Pack returns becomes the entry's name. The bytes are copied one by one into a
    // vector of uint8_t, and values from 0x80 up keep their bit pattern on the way.
    entries.push_back({script.path, std::vector<uint8_t>(script.bytes.begin(), script.bytes.end())});
  }
  // Moving takes over the names and buffers of these entries instead of copying them, and the
  // moved-from elements are not read again here. No duplicates are removed: an entry with the same
  // name as one from kScripts would be added as a second entry.
  for (mappack::Entry& e : SampleFightScripts()) entries.push_back(std::move(e));
  // This has to come after both loops, since an entry appended later would be missing from the
  // encoded bytes.
  const std::vector<uint8_t> pack = mappack::EncodePack(entries);
  // Save takes a std::string, so the bytes are converted once more. Building the string from two
  // iterators keeps zero bytes, where the constructor for C strings would stop at the first one.
  // The doubled backslash is a single character in this ordinary literal.
  Save(root, "Data\\Skill.MMG", std::string(pack.begin(), pack.end()));
}
