// The stage challenge's tables and pictures. Tables (packed from their readable form): activity 1
// "異象討伐" of tab 1 running from 2020 to 2099 and activity 2 "舊日討伐" of tab 1 ended in 2021
// (Data\StageActInfo_C.dat); stage 101 "黃巾之亂" (experience, counted on counter 2 with a limit of 3,
// general group 1) and stage 102 "虎牢關" (boss, a ticket of item 4, after 101) (Data\StageInfo_C.dat);
// general group 1 "蜀國武將" (Data\NpcLimitGroup_C.dat). Pictures: the window "Form_NewBoss" and its
// room page "Form_NewBoss2" (808 x 600), the activity card "NewBoss_ChooseStage" (370 x 110) with the
// activity pictures "11" and "12" (80 x 80), the stage page "NewBoss_ChooseTeam" (480 x 500), the
// member frames "NewBoss_CharacterFrame" and "NewBoss_ChooseFrame" (122 x 350), the job pictures
// "Job_Tank".."Job_Healer" (102 x 158), "Ready", "TeamMemberOn"/"TeamMemberOff" (16 x 16),
// "FrameTitle1"/"FrameTitle2" (18 x 18, clear of a leader's name of ten letters), the tabs
// "Tab_Team" and "Tab_AwardUI_03" (52 x 29) and the buttons of the window and its dialogs. The boss
// tables: bosses 12 and 13 with a behaviour for 12, the level table, stage 7 with bosses 12 and 13
// and its two talk lines by NPC 25018 (Data\NewBoss_C.dat, NewBossBehavior_C.dat, NewBossLevel_C.dat,
// NewBossPosition_C.dat, NewBossTalk_C.dat) and the speaker's portrait "npc_25018" (96 x 120). The
// war fields' battlefields (Data\BattleField_TW.dat, scrambled by the table packer, ten records as
// the client expects): 1..3 of kind 1, 4..10 of kind 2.
#include <fstream>
#include <iostream>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SamplePack.h"
#include "SampleRegistry.h"
#include "SampleStateButton.h"
#include "tablepack/TablePack.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kKey = 0x00FF00;
constexpr uint32_t kRim = 0xC8A860;
constexpr uint32_t kBody = 0x2A1E1A;
constexpr uint32_t kWell = 0x17110F;
constexpr uint32_t kTitle = 0xFFE18C;

const char* const kTables[] = {
    R"({"table": "StageActInfo", "records": [
      {"id": 1, "tab": 1, "name": "異象討伐", "picture1": 11, "picture2": 12,
       "start": [2020, 1, 1, 0, 0], "end": [2099, 12, 31, 23, 59]},
      {"id": 2, "tab": 1, "name": "舊日討伐", "picture1": 11, "picture2": 12,
       "start": [2020, 1, 1, 0, 0], "end": [2021, 1, 31, 23, 59]}]})",
    R"({"table": "StageInfo", "records": [
      {"act": 1, "stage": 101, "kind": 1, "name": "黃巾之亂", "repeatLimit": 3, "counter": 2, "refreshDays": 1,
       "minLevel": 100, "rounds": 30, "groups": [1, 0, 0], "firstAward": 1, "firstClear": 5001,
       "firstClaimed": 5002, "repeatAward": 1, "repeatA": 5003, "repeatB": 5004},
      {"act": 1, "stage": 102, "kind": 3, "name": "虎牢關", "refreshDays": 129, "minLevel": 110, "jobLimit": 1,
       "prerequisite": 101, "ticket": 4, "ticketCount": 1, "rounds": 20, "firstAward": 1, "firstClear": 5011,
       "firstClaimed": 5012}]})",
    R"({"table": "NpcLimitGroup", "records": [{"id": 1, "name": "蜀國武將", "members": [8]}]})",
    R"({"table": "BattleField", "records": [
      {"id": 1, "name": "官渡戰場", "side1": 6, "side2": 10, "kind": 1, "description": "兩軍對峙於官渡"},
      {"id": 2, "name": "赤壁戰場", "side1": 10, "side2": 10, "kind": 1, "description": "火燒連環船"},
      {"id": 3, "name": "長坂坡", "side1": 5, "side2": 5, "kind": 1, "description": "單騎救主"},
      {"id": 4, "name": "演武場4", "side1": 5, "side2": 5, "kind": 2},
      {"id": 5, "name": "演武場5", "side1": 5, "side2": 5, "kind": 2},
      {"id": 6, "name": "演武場6", "side1": 5, "side2": 5, "kind": 2},
      {"id": 7, "name": "演武場7", "side1": 5, "side2": 5, "kind": 2},
      {"id": 8, "name": "演武場8", "side1": 5, "side2": 5, "kind": 2},
      {"id": 9, "name": "演武場9", "side1": 5, "side2": 5, "kind": 2},
      {"id": 10, "name": "演武場10", "side1": 5, "side2": 5, "kind": 2}]})",
};

SampleCanvas Window(SampleLabel& l, int w, int h, const std::u32string& title) {
  SampleCanvas c(w, h, kRim);
  c.Rect(3, 3, w - 3, h - 3, kBody);
  c.Rect(3, 3, w - 3, 30, 0x3C2A20);
  l.Centred(c, 0, 5, w, 24, 16, title, kTitle);
  return c;
}

SampleCanvas Panel(int w, int h, uint32_t fill, uint32_t rim = 0x8C7448) {
  SampleCanvas c(w, h, fill);
  c.Frame(0, 0, w, h, rim);
  return c;
}

// A frame with a see-through middle.
SampleCanvas Ring(int w, int h, uint32_t rim, int thick) {
  SampleCanvas c(w, h, kKey);
  for (int t = 0; t < thick; ++t) c.Frame(t, t, w - t, h - t, rim);
  return c;
}

SampleCanvas Badge(SampleLabel& l, int w, int h, uint32_t fill, const std::u32string& text) {
  SampleCanvas c = Panel(w, h, fill, 0xE8D8A0);
  l.Centred(c, 0, 0, w, h, 14, text, 0xFFFFFF);
  return c;
}

void Put(std::string& Out, uint32_t Value, size_t Width) {
  for (size_t i = 0; i < Width; ++i) Out.push_back(char((Value >> (8 * i)) & 0xFF));
}

std::string Counted(uint32_t Count, const std::string& Records) {
  std::string out;
  Put(out, Count, 4);
  return out + Records;
}

void WriteBossTables(const fs::path& data) {
  std::string bosses, behaviour, levels, positions, talks;
  for (uint16_t id : {12, 13}) {
    std::string r;
    Put(r, id, 2);
    r.resize(31, '\0');
    Put(r, 1000u * id, 4);  // one list entry
    Put(r, 1, 2);
    Put(r, 1, 1);
    r.resize(101, '\0');
    bosses += r;
  }
  Put(behaviour, 12, 2);
  Put(behaviour, 1, 1);
  for (int i = 0; i < 10; ++i) Put(behaviour, uint32_t(i), 2);
  for (int level = 0; level <= 10; ++level) levels += std::string(11, char(level));
  Put(positions, 7, 2);
  Put(positions, 12, 2);
  Put(positions, 13, 2);
  positions.resize(22, '\0');
  const std::pair<uint16_t, const char*> lines[] = {{1, "黃巾賊眾聽令，今日必取爾等首級！"},
                                                    {2, "蒼天已死，黃天當立！"}};
  for (const auto& [id, text] : lines) {
    Put(talks, 7, 2);
    Put(talks, id, 2);
    Put(talks, 25018, 2);
    Put(talks, uint32_t(std::string(text).size()), 2);
    talks += text;
  }
  const std::pair<const char*, std::string> files[] = {{"NewBoss_C.dat", Counted(2, bosses)},
                                                       {"NewBossBehavior_C.dat", Counted(1, behaviour)},
                                                       {"NewBossLevel_C.dat", Counted(11, levels)},
                                                       {"NewBossPosition_C.dat", Counted(1, positions)},
                                                       {"NewBossTalk_C.dat", Counted(2, talks)}};
  fs::create_directories(data);
  for (const auto& [name, bytes] : files)
    std::ofstream(data / name, std::ios::binary | std::ios::trunc) << bytes;
}

void WriteTables(const fs::path& root) {
  for (const char* source : kTables) sample_pack::PackAndSave(root, source);
}

}  // namespace

KV9_SAMPLE_WRITER(StageRooms) {
  WriteTables(root);
  WriteBossTables(root / "Data");
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  const auto save = [&skin](const char* name, const auto& picture) {
    picture.Write(skin / (std::string(name) + ".bmp"));
  };
  const auto button = [&skin, &l](const char* name, int w, int h, pictures_test::Rgb base,
                                  const std::u32string& text) {
    StateButton(l, w, h, base, text).Save(skin / (std::string(name) + ".bmp"));
  };
  SampleCanvas form = Window(l, 808, 600, U"異象討伐");
  form.Rect(14, 66, 794, 540, kWell);
  save("Form_NewBoss", form);
  SampleCanvas room = Window(l, 808, 600, U"異象討伐");
  room.Rect(40, 40, 580, 110, kWell);
  save("Form_NewBoss2", room);
  SampleCanvas card = Panel(370, 110, 0x3A2A22);
  card.Rect(8, 12, 188, 100, kWell);
  save("NewBoss_ChooseStage", card);
  save("11", Badge(l, 80, 80, 0x8C3020, U"黃巾"));
  save("12", Badge(l, 80, 80, 0x205080, U"虎牢"));
  SampleCanvas page = Panel(480, 500, 0x2E221C);
  for (int i = 0; i < 4; ++i) page.Frame(8, 8 + i * 125, 472, 120 + i * 125, 0x6E5A3C);
  save("NewBoss_ChooseTeam", page);
  save("NewBoss_CharacterFrame", Ring(122, 350, 0x8C7448, 3));
  save("NewBoss_ChooseFrame", Ring(122, 350, 0x30D0F0, 4));
  const char32_t* jobs[] = {U"坦", U"戰", U"法", U"醫"};
  const char* jobNames[] = {"Job_Tank", "Job_Warrior", "Job_Mage", "Job_Healer"};
  for (int j = 0; j < 4; ++j) {
    SampleCanvas c(102, 158, kKey);
    // In the top right corner, clear of the level written over the cell's left part.
    c.Rect(76, 0, 102, 26, 0x604020);
    c.Frame(76, 0, 102, 26, 0xE8D8A0);
    l.Centred(c, 76, 0, 26, 26, 16, jobs[j], 0xFFFFFF);
    save(jobNames[j], c);
  }
  save("Ready", Badge(l, 60, 26, 0x208040, U"準備"));
  SampleCanvas on(16, 16, kKey), off(16, 16, kKey);
  on.Disc(8, 8, 6, 0x40E060);
  off.Disc(8, 8, 6, 0x505050);
  save("TeamMemberOn", on);
  save("TeamMemberOff", off);
  save("FrameTitle1", Badge(l, 18, 18, 0xA07020, U"隊"));
  save("FrameTitle2", Badge(l, 18, 18, 0xA07020, U"長"));
  SampleCanvas portrait(96, 120, kKey);
  portrait.SmoothDisc(48, 38, 26, 0xC89070);
  portrait.Rect(14, 66, 82, 120, 0xB02020);
  portrait.Rect(30, 10, 66, 22, 0xE0C020);
  save("npc_25018", portrait);
  button("Tab_Team", 52, 29, {110, 80, 50}, U"討伐");
  button("Tab_AwardUI_03", 52, 29, {110, 80, 50}, U"活動");
  button("Btn_Challenge", 73, 25, {150, 60, 40}, U"挑戰");
  button("Btn_Prepare", 73, 25, {60, 110, 60}, U"準備");
  button("Btn_AwardUI_01", 73, 25, {90, 70, 50}, U"開始");
  button("Btn_Join", 46, 25, {60, 110, 60}, U"加入");
  button("Btn_CreateRoom", 73, 25, {60, 100, 150}, U"建立隊伍");
  button("Btn_QuickJoin", 73, 25, {60, 100, 150}, U"快速加入");
  button("Btn_Refresh", 73, 25, {60, 100, 150}, U"刷新");
  button("TeamFull", 46, 25, {90, 90, 90}, U"已滿");
  button("Btn_ChatInvite", 73, 25, {60, 100, 150}, U"招募");
  button("Btn_Kick2", 73, 25, {150, 60, 40}, U"踢出");
  button("Btn_ChangePos", 73, 25, {60, 100, 150}, U"換位");
  button("Btn_Invite", 94, 74, {70, 60, 50}, U"邀請");
}
