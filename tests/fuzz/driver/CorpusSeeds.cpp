/*
 * Supplies starting inputs for the fuzz targets, each handed to a callback as target name, seed
 * name and bytes. AddSeeds runs the groups one after another; they share no state and differ only
 * in where their bytes come from: sample files, test writers, the test server's message builders
 * or bytes spelled out by hand. Many inputs open with a pick byte that tells the target which
 * reader to use, so a seed's head must agree with the body behind it. WriteSampleFolder is
 * separate and writes the sample files themselves under a given root.
 */
#include "CorpusSeeds.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ArmySteps.h"
#include "CrowdSteps.h"
#include "MallSteps.h"
#include "RoomSteps.h"
#include "SampleAgree.h"
#include "SampleCursors.h"
#include "SampleEvents.h"
#include "SampleHelp.h"
#include "SampleIpLock.h"
#include "SampleSkins.h"
#include "ServerList.h"
#include "WorldSteps.h"
#include "eventpack/EventPack.h"
#include "fight/CheatSettings.h"
#include "map/CY_WmgData.h"
#include "net/FrameCutter.h"
#include "net/MessageBuilder.h"
#include "net/PayloadCodec.h"
#include "net/ProtocolKeys.h"
#include "platform/IniFile.h"
#include "sample_formula.h"
#include "sample_maps.h"
#include "sample_tables.h"
#include "sample_tables2.h"
#include "sound/OggFixtures.h"
#include "support/FigureArchiveWriter.h"
#include "support/JpegFixtures.h"
#include "support/LightPackWriter.h"
#include "support/PeerReplies.h"
#include "support/PictureFixtures.h"

namespace corpus {

namespace {

using C = TPayloadCodec;

// Puts the pick and other small fields in front of a body. The head is copied by iterator range,
// so zero bytes in it are kept.
std::string Prefix(std::initializer_list<uint8_t> head, const std::string& rest) {
  return std::string(head.begin(), head.end()) + rest;
}

// An entry of a sample pack, read by the client's own pack reader.
std::string PackEntry(const std::string& packName, const std::string& entry) {
  // The pack reader works on a file below a root folder, so the sample's bytes are first written
  // to a temporary Data folder and the reader is pointed at that.
  const std::string bytes = SampleFile(packName);
  std::string pattern = (std::filesystem::temp_directory_path() / "kv9packXXXXXX").string();
  // mkdtemp replaces the six X characters in place, which is why the pattern is a modifiable
  // string and the root is formed only afterwards. If no folder can be made, the result is empty.
  if (!mkdtemp(pattern.data())) return {};
  const std::string root = pattern + "/";
  std::filesystem::create_directories(root + "Data");
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the pack opens it.
  std::ofstream(root + "Data/" + packName, std::ios::binary)
      .write(bytes.data(), std::streamsize(bytes.size()));
  TCY_WmgData pack(root, "Data\\" + packName);
  pack.LoadIntoMemory("Data\\" + packName);
  std::vector<uint8_t> out;
  pack.ReadEntry(entry, out);
  // The error code keeps a failed clean-up from throwing and losing the entry already read.
  std::error_code ignored;
  std::filesystem::remove_all(pattern, ignored);
  return Bytes(out);
}

// A dispatcher input: for each message (family byte, then payload) its length byte, family and
// payload, as the target cuts them.
std::string Messages(const std::vector<std::string>& messages) {
  std::string out;
  for (const std::string& m : messages) {
    // The length byte counts the payload without the family, so at most 255 bytes fit. A message
    // of 5 bytes gets the length 4 and takes 6 bytes in the output. An empty message has no family
    // byte to send, and one that is too long is dropped without notice, which shortens the seed.
    if (m.empty() || m.size() - 1 > 255) continue;
    out += static_cast<char>(m.size() - 1);
    out += m;
  }
  return out;
}

void TableSeeds(const AddSeed& add) {
  add("table_packed", "item", Prefix({1, 1, 0}, SampleFile("Item_TW.dat")));
  add("table_packed", "npc", Prefix({0, 1, 0}, SampleFile("Npc_TW.dat")));
  add("table_scrambled", "scene_set", Prefix({0, 1, 0}, SampleFile("SceneSet_TW.dat")));
  add("table_scrambled", "scene_table", Prefix({1, 1, 0}, SampleFile("SceneTable_TW.dat")));
  add("table_scrambled", "memoir", Prefix({2, 1, 0}, SampleFile("Npc_Memoir_TW.dat")));
  add("table_scrambled", "weapon_looks", Prefix({3, 1, 0}, SampleFile("WeapBody_TW.dat")));
  add("table_sizefirst", "map_switches", Prefix({1, 3, 0}, SampleFile("MapSw_TW.dat")));
  add("table_sizefirst", "gathering", Prefix({0, 1, 0}, SampleFile("Gather_TW.dat")));
  // Each row gives the pick, an id for the target and the sample file. The last row reuses pick 1,
  // so StatusSkill goes through the same reader as Skill.
  const struct {
    uint8_t pick;
    uint16_t id;
    const char* file;
  } second[] = {
      {0, 10001, "Mark_TW.dat"},      {1, 1001, "Skill_TW.dat"},      {2, 0, "Tso_TW.dat"},
      {3, 1, "Talk_TW.dat"},          {4, 1, "Effort_TW.dat"},        {5, 1, "Title_TW.dat"},
      {6, 1, "CollectEffect_TW.dat"}, {7, 1, "LifeSkill_TW.dat"},     {8, 1001, "SkillTree1_TW.dat"},
      {9, 1, "Festival_TW.dat"},      {1, 1002, "StatusSkill_TW.dat"}};
  for (const auto& s : second) {
    std::string name = s.file;
    // Cuts the seed name at the first underscore: "SkillTree1_TW.dat" becomes "SkillTree1".
    name = name.substr(0, name.find('_'));
    add("game_tables2", name,
        Prefix({s.pick, static_cast<uint8_t>(s.id), static_cast<uint8_t>(s.id >> 8)}, SampleFile(s.file)));
  }
  // 0x11, 0x27 is 10001 with the low byte first, the same order in which the loop above splits its
  // ids.
  add("mark_step", "steps", Prefix({0, 0x11, 0x27, 1}, SampleFile("MarkStep_TW.dat")));
  add("mission_graph", "sheet", SampleFile("MissionGraph1_1_TW.dat"));
  add("text_data", "texts", SampleFile("TextData_C.dat"));
  add("suit_collect", "styles", Prefix({1}, SampleFile("SuitCollect_C.dat")));
  add("suit_collect", "effects", Prefix({0}, SampleFile("SuitCollectEffect_C.dat")));
  add("formula", "formula", SampleFile("Formula_TW.dat"));
  add("mall_tables", "store_value", Prefix({0}, SampleFile("StoreValue_C.dat")));
  add("mall_tables", "mall_limit", Prefix({1}, SampleFile("MallLimit_C.dat")));
  add("mall_tables", "role_count", Prefix({2}, SampleFile("RoleCount_Info_C.dat")));
  add("mall_tables", "souls", Prefix({3}, SampleFile("BattleSoul_C.dat")));
  add("mall_tables", "soul_levels", Prefix({4}, SampleFile("BattleSoulEXP_C.dat")));
  add("bliss_bag", "page1", SampleFile("BlissBagPage1.bin"));
  add("skill_script", "1001", PackEntry("Skill.MMG", "1001.skl"));
  add("skill_script", "1002", PackEntry("Skill.MMG", "1002.skl"));
  std::string plain(3 * 12, '\0');
  // The 36 bytes count up from 0, so no two are equal, and the 3 in the head below matches the
  // three records of 12 bytes.
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(i);
  add("table_plain", "three_records", Prefix({11, 3, 0, 0, 0}, plain));
}

// One block of each layout, with a role, a door, a menu, an event, a fight and a group.
void EventSeeds(const AddSeed& add) {
  add("event_archive", "sample", SampleFile("Eve.Emg"));
  for (const char* version : {"2007122109", "2008051314", "2008070210", "2008070215", "2010010100"}) {
    // A fresh block for each version, so nothing parsed for one layout carries over into the next.
    // The version is pasted in without quotes and is therefore a JSON number.
    TEventBlock block;
    eventpack::ParseBlockJson(std::string(R"({"scene": 1002, "version": )") + version + R"(,
        "roles": [{"number": 1, "npc": 3, "events": [1], "walkMode": 4, "points": [[2, 2], [5, 2]]}],
        "doors": [{"number": 1, "events": [2], "dest": 1001, "light": 1, "lightX": 10, "lightY": 20}],
        "surfaces": [{"number": 1, "lines": [[1, 1, 1, 1], [0, 0, 2, 0]]}],
        "events": [{"number": 1, "label": "a", "conditions": [{"type": 1, "value": 2}]}],
        "fights": [{"number": 1, "music": 2, "enemies": [7], "formation": [1]}],
        "groups": [{"number": 1, "members": [1]}], "switches": [{"object": 1}]})",
                              block);
    add("event_archive", std::string("block_") + version, Bytes(eventpack::EncodeBlock(block)));
  }
}

void FileSeeds(const AddSeed& add) {
  EventSeeds(add);
  add("map_pack", "ground", SampleFile("Ground.MMG"));
  add("map_loader", "village", PackEntry("Ground.MMG", "1001.Map"));
  add("skin_list", "skins", SampleFile("Skins.Flst"));
  // The two texts travel as one input with a zero byte between them. It is added as a char, since
  // the string literal "\0" would add nothing.
  add("help_file", "newbie", SampleFile("NewBie_B.txt") + '\0' + SampleFile("NewBie_C.txt"));
  add("help_file", "system", SampleFile("System_A.txt") + '\0' + SampleFile("System_C.txt"));
  add("cursor_file", "cursor1", SampleFile("cursor1.ani"));
  add("cursor_file", "cursor2", SampleFile("cursor2.ani"));
  add("bmp", "rgb24", Bytes(pictures_test::SolidBmp24(5, 3, {200, 100, 50})));
  add("bmp", "indexed8",
      Bytes(pictures_test::MakeBmp8(4, 2, {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}}, {0, 1, 2, 1, 2, 0, 1, 2})));
  // One entry is stored as it is and the other deflated, so the seed holds both forms side by
  // side.
  const std::vector<pictures_test::ArchiveEntry> entries = {
      {"a.bmp", pictures_test::SolidBmp24(3, 2, {1, 2, 3})},
      {"b.bmp", pictures_test::Deflate(pictures_test::SolidBmp24(4, 4, {9, 8, 7}))}};
  add("archive", "two_pictures", Bytes(pictures_test::MakeArchive(entries)));
  // Sums above 255 wrap in the cast: x = 15, y = 15, k = 2 gives 135 + 75 + 80 = 290, stored as
  // 34. That puts sharp edges into the otherwise smooth picture.
  add("jpeg", "colour",
      Bytes(pictures_test::MakeJpeg(
          24, 16, 3, [](int x, int y, int k) { return uint8_t(x * 9 + y * 5 + k * 40); }, 75)));
  // One component instead of three, and the values stay in range: the largest is 8 * 6 * 3 = 144.
  add("jpeg", "grey",
      Bytes(pictures_test::MakeJpeg(
          9, 7, 1, [](int x, int y, int) { return uint8_t(x * y * 3); }, 90)));

  light_pack::Picture picture;
  picture.Number = 20;
  picture.Frames = {light_pack::Solid(0, 3, 2, 1), light_pack::Solid(1, 2, 2, 2)};
  add("light_pack", "two_frames", Bytes(light_pack::Write({picture}, 1.0)));

  namespace fa = figure_archive;
  fa::Figure figure;
  figure.Id = 1000;
  figure.Actions = {{fa::SolidFrame(5, 3, 7), fa::SolidFrame(4, 4, 9)}};
  // The first component runs through every value from 0 to 255, so no two palette slots share a
  // colour.
  for (int i = 0; i < 256; ++i)
    fa::SetColour(figure.Colours, i, uint8_t(i), uint8_t(i / 2), uint8_t(255 - i));
  add("figure_archive", "entry", Prefix({0}, Bytes(fa::BuildEntry(figure))));

  // Short Ogg Vorbis sounds (a quarter of a second): mono and stereo.
  add("ogg", "mono", sound_fixtures::EncodeSineOgg(1, 8000, 2000));
  add("ogg", "stereo", sound_fixtures::EncodeSineOgg(2, 11025, 2000, 880.0));

  // Writing through the ini class gives the seed the exact text form that class produces, with
  // strings, a number and a flag among the values.
  platform::IniFile ini("");
  ini.WriteString("System", "LightAddress", "127.0.0.1");
  ini.WriteInteger("System", "Volume", 80);
  ini.WriteBool("Login", "Agree", true);
  add("ini", "settings", ini.ToText());

  // The font slot 0 (half-width 8 x 12, 1 bit), "Ab" and 864 bytes of glyphs.
  std::string font = Prefix({0, 2, 13, 0}, "Ab");
  // The product is cut to one byte, so i = 7 gives 259 - 256 = 3. As 37 is odd, all 256 values
  // appear before the pattern repeats.
  for (int i = 0; i < 864; ++i) font += static_cast<char>(i * 37);
  add("font_file", "half_width", font);
}

void MessageSeeds(const AddSeed& add) {
  namespace ts = testsupport;
  namespace srv = testserver;
  // The server helpers return whole messages, but each target starts reading at its own depth. The
  // cut therefore differs from seed to seed, from one byte to five, and must follow any change in
  // what a target skips.
  const std::string own = srv::OwnRecord(0x01020304, 1001, 550, 590, "Walker");
  add("player_records", "own_record", Prefix({1}, own.substr(5)));
  add("player_records", "stats", Prefix({0}, srv::StatsRecord(20).substr(4)));
  const std::string other = srv::OtherRecord(0x01010101, 1, 2, 3, 4, 1001, 500, 500, "Other");
  add("world_players", "record", Prefix({0}, other.substr(1)));
  add("world_players", "arena_record", Prefix({19}, other.substr(2)));

  // Whole messages this time, since the dispatcher reads the family itself. They play in list
  // order: the position repeats the scene and place of the own record, and the walk then leads on
  // from 550, 590 to 560, 600.
  add("dispatcher", "login_and_world",
      Messages({ts::LoginAccepted(1, "walker"), own, srv::StatsRecord(20), srv::ServerTime(),
                ts::FigurePosition(1, 1001, 550, 590), ts::WalkOrder(1, 1, 560, 600),
                ts::LocalAttr(1, 0, 120, 0), ts::NpcMove(1, 2, 30, 40), ts::PlayerLeft(7)}));
  // The arrivals come before the walks and the departure, so the later messages speak of figures
  // the dispatcher has already met.
  srv::Crowd crowd(3, 1001, 550, 590);
  std::vector<std::string> crowdMessages = crowd.Arrivals();
  for (const std::string& walk : crowd.Walks()) crowdMessages.push_back(walk);
  crowdMessages.push_back(crowd.LeaveOne());
  add("dispatcher", "crowd", Messages(crowdMessages));
  add("dispatcher", "disconnect", Messages({ts::DisconnectReason(3, 2), ts::AccountLocked(5000)}));

  std::vector<srv::ListedServer> servers = srv::DefaultServers();
  add("server_list", "json", srv::ServerListJson(servers));
  add("status_feed", "records", srv::FeedRecords(servers));

  // Requests as the client builds them.
  TSendSources sources;
  // The builder asks these callbacks for the values it puts into a request. They return constants,
  // so the values they supply are the same on each run.
  sources.AccountText = [] { return std::string("walker"); };
  sources.ClientVersion = [] { return uint32_t{10203}; };
  sources.ScrambledPassword = [] { return std::string("\x11\x22\x33\x44", 4); };
  sources.ServerAddress = [] { return std::string("127.0.0.1"); };
  sources.LineSwitchPending = [] { return false; };
  sources.ChosenLine = [] { return uint8_t{1}; };
  sources.EnteredCode = [] { return std::string("123456"); };
  sources.SecondCode = [] { return std::string("654321"); };
  const TMessageBuilder builder(sources);
  std::string frames;
  // Each pair is a family and a sub-code, which also form the seed's name, such as "10_2".
  for (const auto& [family, sub] :
       std::array<std::pair<uint8_t, uint8_t>, 4>{{{1, 1}, {1, 4}, {10, 1}, {10, 2}}}) {
    std::optional<std::string> payload;
    try {
      payload = builder.Build(family, sub);
    } catch (const std::bad_function_call&) {
      // Calling an empty std::function throws bad_function_call. A request that needs a source not
      // set above is left out, and the remaining ones are still made.
      continue;
    }
    if (!payload) continue;
    add("request_decoder", std::to_string(family) + "_" + std::to_string(sub), *payload);
    // The payload goes to request_decoder bare, while the stream below needs the framed form. A
    // payload that cannot be framed stays a seed of its own and is missing from the stream only.
    if (const auto frame = TFrameCutter::BuildFrame(*payload)) frames += *frame;
  }
  // The stream as it arrives: scrambled frames; the target unscrambles each piece it cuts.
  TFrameCutter::XorInPlace(frames.data(), frames.size(), protocol_keys::kStreamKey);
  add("frame_cutter", "frames", frames);

  // 23/147 and 17/0 as the constants and clock targets read them (after the family byte).
  add("ConstIniMge", "server_time", srv::ServerTime().substr(2));
  add("ip_lock", "groups", Prefix({2}, std::string(20, '\x7f')));
  add("ip_lock", "current", Prefix({1, 127, 0, 0, 1}, std::string(20, '\x0a')));
  add("ip_lock", "result", Prefix({3, 1}, ""));
  // The 8 in the head equals the number of bytes that follow it.
  add("funcs_manage", "flags", Prefix({1, 8}, std::string(8, '\x01')));
  add("trade_code", "open", Prefix({1}, C::WriteU16(1)));
  add("challenge", "code", Prefix({1, 0, 4, 0}, "\x78\x9c\x03\x00\x00\x00\x00\x01"));
  std::string planner = Prefix({40, 40, 60, 60, 0, 0, 30, 30}, "");
  // Every seventh byte is 0x55, which sets every other bit, and the rest are 0. Neither 96 nor 24
  // is a multiple of 7, so the marks shift from row to row and do not line up as straight columns.
  for (int i = 0; i < 96 * 24; ++i) planner += static_cast<char>(i % 7 == 0 ? 0x55 : 0);
  add("local_planner", "walls", planner);
}

void NewTargetSeeds(const AddSeed& add) {
  add("agreement", "scrambled", Prefix({1}, SampleFile("Agree1.dat")));
  add("agreement", "plain", Prefix({0}, SampleFile("Agree.txt")));
  // All eight texts go into one input, and each ends with a zero byte, the last one too, so their
  // order and number are fixed by this list.
  std::string help;
  for (const char* name : {"NewBie_A.txt", "NewBie_B.txt", "NewBie_C.txt", "System_A.txt", "System_B.txt",
                           "System_C.txt", "KV_A.txt", "KV_B.txt"})
    help += SampleFile(name) + '\0';
  add("online_tip", "sample_help", help);
  {
    // The defaults are set first and then turned into file bytes by the settings class itself, so
    // the seed follows that class when its format changes.
    TCheatSettings cheat;
    cheat.SetDefaults();
    add("cheat", "defaults", cheat.FileBytes(1));
  }
  {
    // A bar of a skill, an emote and an item, then a strengthened sword with a gem socket.
    const std::string bar = std::string("\x02\xE9\x03\x01\x03\x07\x00\x02\x01\x01\x00\x05", 12);
    // Both records start out as zeros and only the few fields that matter are set, by their offset
    // from the start of the record. The sizes 421 and 49 must stay exact, because the two follow
    // each other without any length between them.
    std::string item(421, '\0');
    item[21] = 1, item[53] = 6, item[33] = 74, item[39] = char(150), item[139] = 1;
    std::string record(49, '\0');
    record[0] = 1, record[3] = 50, record[5] = 3, record[12] = 6, record[19] = 2, record[20] = 1;
    // The leading byte is the bar's length, 12. With the item and the record the seed comes to 1 +
    // 12 + 421 + 49 = 483 bytes.
    add("hot_keys", "sword", std::string(1, char(bar.size())) + bar + item + record);
  }

  std::vector<pictures_test::Rgb> palette;
  // The middle component wraps: i = 100 gives 300, stored as 44.
  for (int i = 0; i < 256; ++i) palette.push_back({uint8_t(i), uint8_t(i * 3), uint8_t(255 - i)});
  // 16 * 16 is 256 pixels, so each palette entry is used by exactly one pixel.
  std::vector<uint8_t> indices(16 * 16);
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = uint8_t(i);
  add("effrgb", "palette16", Bytes(pictures_test::MakeBmp8(16, 16, palette, indices)));

  // Width 8, height 6, no padding, an address, a time stamp, 2 x 8 players, then pixels.
  std::string check = Prefix({8, 6, 0, 9}, "127.0.0.1");
  // Each text is preceded by its length, 14 for this stamp and 9 for the address above, so a
  // changed text needs a changed head.
  check += Prefix({14}, "20261214193000");
  check += '\2';
  // Three bytes for each of the 8 * 6 pixels, 144 in all, matching the width and height at the
  // start.
  for (int i = 0; i < 8 * 6 * 3; ++i) check += static_cast<char>(i * 11);
  add("check_file", "small_picture", check);

  // This text is 18 characters long, the number given as Content-Length in the first response;
  // change both together.
  const std::string list = "[{\"group\": \"one\"}]";
  add("http_response", "plain", Prefix({0}, "HTTP/1.1 200 OK\r\nContent-Length: 18\r\n\r\n" + list));
  add("http_response", "gzip", Prefix({3}, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n" + list));
  // Two responses in one input, split by the "--" line: the first has no body and names a new
  // location, the second carries the list and gives no length.
  add("http_response", "redirect",
      Prefix({2},
             "HTTP/1.1 302 Found\r\nLocation: /moved.txt\r\nContent-Length: 0\r\n\r\n\n--\n"
             "HTTP/1.1 200 OK\r\n\r\n" +
                 list));
  // The chunk size 5 is the length of "hello", and the chunk of size 0 ends the body.
  add("http_response", "chunked",
      Prefix({0}, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n"));

  // The head of an executable of this platform (this program's own), and a script.
  std::ifstream self("/proc/self/exe", std::ios::binary);
  // 64 bytes is the size of a 64-bit ELF header. The string is filled with zeros beforehand, so a
  // short or failed read still gives 64 bytes. The content comes from the running program and may
  // change from build to build.
  std::string head(64, '\0');
  self.read(head.data(), static_cast<std::streamsize>(head.size()));
  add("update_file", "executable_head", head);
  add("update_file", "script", "#!/bin/sh\nexit 0\n");
}

// The army's family-39 payloads (sub-code first) as the test server sends them.
void ArmySeeds(const AddSeed& add) {
  const std::vector<std::string> entry = testserver::ArmyEntryMessages(100, false);
  const char* const names[] = {"army_record", "resources", "facility", "attribute"};
  // Names are matched to messages by position, so a change in the server's order would mislabel
  // the seeds. The loop stops at the shorter of the two lists, and dropping the first byte removes
  // the family.
  for (size_t i = 0; i < entry.size() && i < std::size(names); ++i) add("army", names[i], entry[i].substr(1));
  add("army", "invitation", Prefix({3}, C::WriteI32(2001)));
  add("army", "member_left", Prefix({6}, C::WriteI32(1003)));
  add("army", "vice_appointed", Prefix({12}, C::WriteI32(1005)));
  add("army", "vice_dismissed", Prefix({13}, C::WriteI32(1002)));
  add("army", "siege_reward", Prefix({96}, C::WriteI32(15)));
  // The city war's input: a family pick (0 city, 1 alliance, 2 war, 3 emblems), then the payload.
  const std::vector<std::string> world = testserver::ArmyWorldMessages();
  const char* const worldNames[] = {"army_list", "cities", "broadcast_phase", "broadcast_gate"};
  // Family 43 goes to the alliance pick and any other family to the city pick. The family byte
  // itself is dropped, because the pick stands in for it.
  for (size_t i = 0; i < world.size() && i < std::size(worldNames); ++i)
    add("city_war", worldNames[i], Prefix({uint8_t(world[i][0] == 43 ? 1 : 0)}, world[i].substr(1)));
  // The length 2 is spelled out because the text starts with a zero byte, and a plain literal
  // would become an empty string.
  add("city_war", "war_record",
      Prefix({2, 80}, C::WriteU32(501) + C::WriteU32(502) + std::string("\0\3", 2)));
  add("city_war", "war_news", Prefix({2, 79, 29, 1, 'A', 1, 'B'}, ""));
  // The emblems (pick 3) and the two files (pick 4: the emblem cache, the city table).
  add("city_war", "emblem_index", Prefix({3}, testserver::ArmyEmblemIndex().substr(1)));
  add("city_war", "emblems", Prefix({3}, testserver::ArmyEmblems().substr(1)));
  const std::string emblems = testserver::ArmyEmblems();  // 39/32: id, version, pixels
  // The cache orders its fields differently from the message: id, 288 bytes of pixels, then the
  // version. In the message the id is at 2, the version at 6 and the pixels from 7. Three zero
  // bytes bring the record to 4 + 288 + 1 + 3 = 296 bytes.
  add("city_war", "emblem_cache",
      Prefix({4, 0},
             emblems.substr(2, 4) + emblems.substr(7, 288) + emblems.substr(6, 1) + std::string(3, '\0')));
  add("city_war", "city_table", Prefix({4, 1}, SampleFile("CityInfo_TW.dat")));
}

// The chat rooms' family-82 messages as the test server sends them: a pick (sub-code − 1), then
// the payload after the sub-code; and a room name for the name check (pick 8).
void RoomSeeds(const AddSeed& add) {
  // Asks the test server for its replies to one request, made as player 1001, so the seeds have
  // the form that server sends.
  const auto answer = [](const std::string& request) {
    return testserver::RoomEcho(request, 1001, "Walker");
  };
  std::vector<std::string> messages = answer("\x52\x04");
  // The request is 0x52 (82), the sub-code 1, room 12 with its low byte first, and the length 4 of
  // the password added behind it. The explicit size 5 keeps the zero byte in the literal.
  for (const std::string& m : answer(std::string("\x52\x01\x0C\x00\x04", 5) + "1234")) messages.push_back(m);
  for (const std::string& m : answer("\x52\x03\x02hi")) messages.push_back(m);
  for (const std::string& m : answer("\x52\x06" + C::WriteI32(2001) + "\x02hi")) messages.push_back(m);
  for (const std::string& m : answer(std::string("\x52\x01\x0D\x00\x00", 5))) messages.push_back(m);
  const char* const names[] = {"room_list", "entered", "members", "talk", "whisper", "refused"};
  // Byte 1 of a message is its sub-code, and the pick is one less, so the picks 5 and 6 written by
  // hand below stand for sub-codes 6 and 7. The six names go by position: they expect the five
  // requests above to bring six replies, with the members right after the entry.
  for (size_t i = 0; i < messages.size() && i < std::size(names); ++i)
    add("chat_rooms", names[i], Prefix({uint8_t(messages[i][1] - 1)}, messages[i].substr(2)));
  add("chat_rooms", "joined", Prefix({5}, C::WriteI32(2002) + C::WriteStr8("P2002")));
  add("chat_rooms", "left", Prefix({6}, C::WriteI32(2001)));
  // A member list holding a member numbered 0, which once was counted as well as left free.
  add("chat_rooms", "member_zero",
      Prefix({3}, C::WriteI32(2001) + C::WriteU16(2) + C::WriteI32(2001) + C::WriteStr8("P2201") +
                      C::WriteI32(0) + C::WriteStr8("")));
  // The literal is split before "ab" because those letters are hexadecimal digits and would be
  // read as part of the \x40 escape. 0x5C and 0x40 are also the codes of a backslash and an at
  // sign, here each placed behind a byte above 0x7F.
  add("chat_rooms", "room_name", Prefix({8}, "\xA5\x5C\xA4\x40" "ab"));
}

// The mall's messages as the test server sends them, after the target's pick: the catalogue (0),
// a purchase result (1), a quick-buy result (2), the store's reply (3), a payment address (4), the
// card flip's window (5), offer (6, after the table) and purchase (7), and the table alone (8).
void MallSeeds(const AddSeed& add) {
  std::vector<std::string> mall;
  testserver::MallCommand("mall", mall);
  // The catalogue is the second message the command yields, so the index relies on there being at
  // least two.
  add("mall_messages", "catalogue", Prefix({0}, mall[1].substr(1)));
  testserver::MallState state;
  // The size 13 covers the whole request, which holds zero bytes and would be cut at the first of
  // them without it.
  const std::vector<std::string> bought =
      testserver::MallAnswer(std::string("\x42\x01\x02Me\x02\x01\x01\x04\x00\x14\x00\x01", 13), state);
  add("mall_messages", "bought", Prefix({1}, bought[0].substr(1)));
  add("mall_messages", "quick_bought", Prefix({2, 12, 1}, ""));
  const std::string json = "{\"retcode\": 1}";
  // The text's length, 14 here, goes in front as two bytes and is taken from the string, so the
  // reply can be edited freely.
  add("mall_messages", "store_reply", Prefix({3, 13, 1}, C::WriteU16(uint16_t(json.size())) + json));
  const std::string page = "https://pay.example/1";
  // The length counts only the address; the single "x" between the two is not part of it.
  add("mall_messages", "payment_page",
      Prefix({4, 10}, C::WriteI32(1) + C::WriteI32(int32_t(page.size())) + "x" + page));
  std::vector<std::string> flip;
  testserver::MallCommand("cardflip", flip);
  add("mall_messages", "flip_window", Prefix({5}, flip[1].substr(1)));
  // The first message of the flip command holds the table, and it serves twice: here for the offer
  // and under pick 8 on its own.
  add("mall_messages", "flip_offer", Prefix({6}, flip[0].substr(1)));
  add("mall_messages", "flip_bought", Prefix({7, 52, 1}, ""));
  add("mall_messages", "flip_table", Prefix({8}, flip[0].substr(1)));
}

}  // namespace

// All writers fill the same root, and the folder holds only what is called here, so a new kind of
// sample file needs its own call.
void WriteSampleFolder(const std::filesystem::path& root) {
  WriteSampleTables(root);
  WriteSampleTables2(root);
  WriteSampleFormula(root);
  WriteSampleMaps(root);
  WriteSampleEvents(root);
  WriteSampleSkins(root);
  WriteSampleHelp(root);
  WriteSampleAgree(root);
  WriteSampleIpLock(root);
  WriteSampleCursors(root);
}

// Every group takes the same callback and keeps its data in locals, so a group can be moved or run
// alone. The order here only decides the order in which the callback receives the seeds.
void AddSeeds(const AddSeed& add) {
  TableSeeds(add);
  FileSeeds(add);
  MessageSeeds(add);
  NewTargetSeeds(add);
  ArmySeeds(add);
  RoomSeeds(add);
  MallSeeds(add);
}

}  // namespace corpus
