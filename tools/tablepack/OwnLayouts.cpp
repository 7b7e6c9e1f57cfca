/*
 * Packs JSON sources whose files each have a layout of their own, among them step lists, graphs,
 * texts, suit pairs and skill scripts. PackOwnLayout picks the packer by the "script" key or the
 * "table" name. The packer checks each value with the small helpers at the top, places it at its
 * fixed offset or in a source structure, and leaves the final file form to table_writer. Failures
 * return false with the reason in error, so helpers can be chained and left at the first problem.
 * No state is kept between calls.
 */
#include "tablepack/OwnLayouts.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/AnsiText.h"
#include "tables/TableRows2.h"
#include "tables/TableWriter.h"
#include "tables/TableWriter2.h"

namespace tablepack {
namespace {

using nlohmann::json;

bool Fail(std::string& error, const std::string& why) {
  error = why;
  return false;
}

// Stores the value before testing the range, so out may have changed even when the result is
// false; a value that is not an integer leaves it alone. A number written as 1.0 is not an integer
// here.
bool Number(const json& v, int64_t low, int64_t high, int64_t& out) {
  if (!v.is_number_integer()) return false;
  out = v.get<int64_t>();
  return out >= low && out <= high;
}

// A hex text ("0a0b") as bytes.
bool Hex(const json& v, std::string& out) {
  out.clear();
  // Null counts as no bytes, which lets HexField pass an empty json for a missing key. An absent
  // field is thus accepted, while one of the wrong type is refused.
  if (v.is_null()) return true;
  if (!v.is_string()) return false;
  const std::string hex = v.get<std::string>();
  if (hex.size() % 2 != 0) return false;
  for (size_t i = 0; i < hex.size(); i += 2) {
    // std::stoi throws when a pair holds no digit at all, but stops quietly at the first bad
    // character otherwise: "1g" gives 1 with used at 1, which the check below refuses.
    try {
      size_t used = 0;
      out += static_cast<char>(std::stoi(hex.substr(i, 2), &used, 16));
      if (used != 2) return false;
    } catch (...) {
      return false;
    }
  }
  return true;
}

bool HexField(const json& object, const char* name, std::string& out, std::string& error) {
  if (!Hex(object.contains(name) ? object[name] : json(), out))
    return Fail(error, std::string("\"") + name + "\": not a hex text");
  return true;
}

// Low byte first: an id of 500 is stored as F4 01. The caller must leave room, since the string
// does not grow.
void Put(std::string& r, size_t at, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) r[at + i] = static_cast<char>(v >> (8 * i));
}

// The limit applies to the converted ANSI bytes, not to the UTF-8 input or to characters, because
// those bytes are what fills the fixed space in the record.
bool Text(const json& v, size_t most, std::string& out, std::string& error, const char* what) {
  if (!v.is_string()) return Fail(error, std::string(what) + ": not a text");
  out = platform::Utf8ToAnsi(v.get<std::string>());
  if (out.size() > most)
    return Fail(error, std::string(what) + ": longer than " + std::to_string(most) + " bytes");
  return true;
}

// Without "keySeed", or when it is not an integer, the seed is 1.
uint32_t Seed(const json& source) {
  int64_t seed = 1;
  if (source.contains("keySeed")) Number(source["keySeed"], 0, 0xFFFFFFFFll, seed);
  return static_cast<uint32_t>(seed);
}

// {"table": "MarkStep", "records": [{"id": 500, "steps": [{"number": 1, "title": "..", "text": "..",
//   "go": [map, x, y, tag], "back": [map, x, y, tag], "byte47": 0, "byte58": 0, "goals": "hex (28
//   bytes)"}]}]}
bool PackMarkStep(const json& source, PackedTable& out, std::string& error) {
  if (!source.contains("records") || !source["records"].is_array()) return Fail(error, "no \"records\" list");
  std::vector<std::string> entries;
  for (const json& record : source["records"]) {
    // Starts as zeros at full size, so unused steps and unset fields stay zero. Byte 0 holds the
    // number of steps, bytes 1 and 2 the id, and the steps follow from byte 3.
    std::string e(table_rows::kMarkStep.recordSize, '\0');
    int64_t id = 0;
    if (!record.is_object() || !record.contains("id") || !Number(record["id"], 0, 0xFFFF, id))
      return Fail(error, "entry " + std::to_string(entries.size() + 1) + ": no id 0..65535");
    Put(e, 1, static_cast<uint64_t>(id), 2);
    const json steps = record.contains("steps") ? record["steps"] : json::array();
    if (!steps.is_array() || steps.size() > 40) return Fail(error, "\"steps\": not a list of at most 40");
    e[0] = static_cast<char>(steps.size());
    for (size_t s = 0; s < steps.size(); ++s) {
      const json& step = steps[s];
      // Each step takes 190 bytes, so the second starts at 193. Within a step: number at 0, title
      // length at 1 and title from 2, the two points at 37 and 48, text length at 59 and text from
      // 60, goals from 160 to 187.
      const size_t at = 3 + 190 * s;
      int64_t n = 0;
      std::string title, text, goals;
      if (!step.is_object() || !step.contains("number") || !Number(step["number"], 0, 255, n))
        return Fail(error, "a step has no number 0..255");
      e[at] = static_cast<char>(n);
      // A missing title or text takes the default, while one of the wrong type reaches Text and is
      // refused. The helpers have already set error.
      if (!Text(step.value("title", json("")), 24, title, error, "\"title\"") ||
          !Text(step.value("text", json("")), 100, text, error, "\"text\"") ||
          !HexField(step, "goals", goals, error))
        return false;
      if (goals.size() > 28) return Fail(error, "\"goals\": more than 28 bytes");
      e[at + 1] = static_cast<char>(title.size());
      // Replaces as many bytes as it inserts, so the entry keeps its length and the later offsets
      // stay right. The length byte before it tells how much of the space is used.
      e.replace(at + 2, title.size(), title);
      e[at + 59] = static_cast<char>(text.size());
      e.replace(at + 60, text.size(), text);
      e.replace(at + 160, goals.size(), goals);
      // "go" and "back": [map, x, y, tag], the navigation target and the return point.
      for (const auto& [name, offset] : {std::pair{"go", 37}, std::pair{"back", 48}}) {
        if (!step.contains(name)) continue;
        const json& point = step[name];
        int64_t v[4] = {0, 0, 0, 0};
        if (!point.is_array() || point.size() != 4 || !Number(point[0], 0, 0xFFFF, v[0]) ||
            !Number(point[1], 0, 0x7FFFFFFF, v[1]) || !Number(point[2], 0, 0x7FFFFFFF, v[2]) ||
            !Number(point[3], 0, 255, v[3]))
          return Fail(error, std::string(name) + ": not [map, x, y, tag]");
        Put(e, at + offset, static_cast<uint64_t>(v[0]), 2);
        Put(e, at + offset + 2, static_cast<uint64_t>(v[1]), 4);
        Put(e, at + offset + 6, static_cast<uint64_t>(v[2]), 4);
        e[at + offset + 10] = static_cast<char>(v[3]);
      }
      // These are the tag bytes of the two points, 37 + 10 = 47 and 48 + 10 = 58. Being written
      // last, they override a tag given in "go" or "back".
      for (const auto& [name, offset] : {std::pair{"byte47", 47}, std::pair{"byte58", 58}}) {
        if (step.contains(name) && !Number(step[name], 0, 255, n))
          return Fail(error, std::string(name) + ": not 0..255");
        if (step.contains(name)) e[at + offset] = static_cast<char>(n);
      }
    }
    entries.push_back(e);
  }
  // One slot of the capacity is kept back, so the entries may number at most capacity - 1.
  if (entries.size() + 1 > table_rows::kMarkStep.capacity) return Fail(error, "more than 3000 entries");
  out.path = table_rows::kMarkStep.path;
  return table_writer::WriteMarkStep(
      entries, table_writer::MakeKeyArea(table_rows::kMarkStep.recordSize, Seed(source)), out.bytes, error);
}

// {"table": "MissionGraph", "sheet": "2_3", "head": "hex", "nodes": ["hex (51 bytes)", ...],
//  "values": [v1, v2, v3]}
bool PackMissionGraph(const json& source, PackedTable& out, std::string& error) {
  // The sheet becomes part of the file name, so only digits and underscores may pass: "2_3" gives
  // MissionGraph2_3_TW.dat.
  const std::string sheet = source.value("sheet", std::string());
  if (sheet.empty() || sheet.find_first_not_of("0123456789_") != std::string::npos)
    return Fail(error, "\"sheet\": not sheet numbers such as \"2_3\"");
  std::string head;
  if (!HexField(source, "head", head, error)) return false;
  std::vector<std::string> nodes;
  for (const json& node : source.value("nodes", json::array())) {
    std::string bytes;
    // Shorter nodes are filled with zeros to 51 bytes below, so the writer gets equal sizes; a
    // null node becomes 51 zero bytes.
    if (!Hex(node, bytes) || bytes.size() > 51)
      return Fail(error, "a node is not a hex text of at most 51 bytes");
    bytes.resize(51, '\0');
    nodes.push_back(bytes);
  }
  int64_t values[3] = {0, 0, 0};
  const json list = source.value("values", json::array());
  // Values left out stay 0 and those after the third are ignored. The third has the smaller limit
  // because it is passed on as 16 bits.
  for (size_t i = 0; i < 3 && i < list.size(); ++i) {
    if (!Number(list[i], 0, i == 2 ? 0xFFFF : 0xFFFFFFFFll, values[i]))
      return Fail(error, "\"values\": out of range");
  }
  out.path = "Data\\MissionGraph" + sheet + "_TW.dat";
  return table_writer::WriteMissionGraph(head, nodes, table_writer::MakeKeyArea(51, Seed(source)),
                                         static_cast<uint32_t>(values[0]), static_cast<uint32_t>(values[1]),
                                         static_cast<uint16_t>(values[2]), out.bytes, error);
}

// {"table": "TextData", "texts": [{"id": 4488, "text": "..."}]}
bool PackTextData(const json& source, PackedTable& out, std::string& error) {
  std::vector<std::pair<uint32_t, std::string>> texts;
  for (const json& t : source.value("texts", json::array())) {
    int64_t id = 0;
    // The length is measured on the UTF-8 bytes, which are stored without the ANSI conversion that
    // Text does.
    if (!t.is_object() || !t.contains("id") || !Number(t["id"], 0, 0xFFFFFFFFll, id) || !t.contains("text") ||
        !t["text"].is_string() || t["text"].get<std::string>().size() > 0xFFFF)
      return Fail(error, "a text needs an id and a text of at most 65535 bytes");
    texts.emplace_back(static_cast<uint32_t>(id), t["text"].get<std::string>());  // stays UTF-8
  }
  out.path = "Data\\TextData_C.dat";
  out.bytes = table_writer::WriteTextData(texts);
  return true;
}

// {"table": "SuitCollect", "pairs": [[slot, item], ...]}
bool PackSuitCollect(const json& source, PackedTable& out, std::string& error) {
  std::vector<std::pair<uint16_t, uint16_t>> pairs;
  // Pairs are passed on in source order, with repeated slots kept.
  for (const json& p : source.value("pairs", json::array())) {
    int64_t slot = 0, item = 0;
    if (!p.is_array() || p.size() != 2 || !Number(p[0], 0, 0xFFFF, slot) || !Number(p[1], 0, 0xFFFF, item))
      return Fail(error, "a pair is not [slot, item id]");
    pairs.emplace_back(static_cast<uint16_t>(slot), static_cast<uint16_t>(item));
  }
  out.path = "Data\\SuitCollect_C.dat";
  out.bytes = table_writer::WriteSuitCollect(pairs);
  return true;
}

// {"table": "SuitCollectEffect", "records": [{"id": 1, "hex": "rest of the 20 bytes after the id"}]}
bool PackSuitCollectEffect(const json& source, PackedTable& out, std::string& error) {
  std::vector<std::string> records;
  for (const json& r : source.value("records", json::array())) {
    int64_t id = 0;
    std::string rest;
    // The id fills bytes 0 and 1, which leaves 18 of the 20 for the hex: id 1 with "0a" gives 01
    // 00 0A and 17 zeros.
    if (!r.is_object() || !r.contains("id") || !Number(r["id"], 0, 0xFFFF, id) ||
        !HexField(r, "hex", rest, error) || rest.size() > 18)
      return Fail(error, "a record needs an id and at most 18 bytes of hex");
    std::string bytes(20, '\0');
    Put(bytes, 0, static_cast<uint64_t>(id), 2);
    bytes.replace(2, rest.size(), rest);
    records.push_back(bytes);
  }
  out.path = "Data\\SuitCollectEffect_C.dat";
  out.bytes = table_writer::WritePlain(records);
  return true;
}

// Expects a fresh step, because sub-entries are appended. The name and pointer lists tie each JSON
// key to its member, so a new block or byte needs just one more pair.
bool StepFromJson(const json& j, table_writer::TSkillScriptStep& step, std::string& error) {
  if (!j.is_object()) return Fail(error, "a step is not an object");
  const std::pair<const char*, std::string*> blocks[] = {
      {"blockA", &step.blockA}, {"block1", &step.block1}, {"block2", &step.block2}, {"blockB", &step.blockB},
      {"blockC", &step.blockC}, {"blockD", &step.blockD}, {"blockE", &step.blockE}};
  for (const auto& [name, target] : blocks)
    if (!HexField(j, name, *target, error)) return false;
  const std::pair<const char*, uint8_t*> bytes[] = {
      {"byte5", &step.byte5}, {"byte46", &step.byte46}, {"byte358", &step.byte358}};
  for (const auto& [name, target] : bytes) {
    // Declared inside the loop so that a missing byte becomes 0 and does not inherit the one
    // before.
    int64_t n = 0;
    if (j.contains(name) && !Number(j[name], 0, 255, n))
      return Fail(error, std::string(name) + ": not 0..255");
    *target = static_cast<uint8_t>(n);
  }
  // Without "subEntries" the step gets the one default entry; an explicit empty list gives it
  // none.
  for (const json& e : j.value("subEntries", json::array({""}))) {
    std::string bytes;
    if (!Hex(e, bytes)) return Fail(error, "a sub-entry is not a hex text");
    step.subEntries.push_back(bytes);
  }
  return true;
}

// {"script": "Skill\\S1001.skl", "headerLength": 24, "sizes": [...11], "general": "hex",
//  "steps": [{...}], "tails": ["hex"], "small": ["hex", "hex", "hex"], "groups": [["hex"], [], []]}
bool PackScript(const json& source, PackedTable& out, std::string& error) {
  // Indexing a const json needs the key to exist, so the caller must have checked for "script"
  // first.
  const std::string path = source["script"].is_string() ? source["script"].get<std::string>() : "";
  // Here the source itself names the output file, so the path must be relative: a leading slash, a
  // drive colon or ".." anywhere is refused.
  if (path.empty() || path.front() == '\\' || path.front() == '/' || path.find(':') != std::string::npos ||
      path.find("..") != std::string::npos)
    return Fail(error, "\"script\": not a path below the program folder");
  table_writer::TSkillScriptSource script;
  int64_t n = 0;
  if (source.contains("headerLength")) {
    if (!Number(source["headerLength"], 0, 24, n)) return Fail(error, "\"headerLength\": not 0..24");
    script.headerLength = static_cast<uint16_t>(n);
  }
  if (source.contains("sizes")) {
    const json& sizes = source["sizes"];
    // The list is either absent, which leaves the structure's own sizes, or complete; a shorter
    // one is refused.
    if (!sizes.is_array() || sizes.size() != 11) return Fail(error, "\"sizes\": not a list of 11 sizes");
    for (size_t i = 0; i < 11; ++i) {
      if (!Number(sizes[i], 0, 0xFFFF, n)) return Fail(error, "\"sizes\": not 0..65535");
      script.sizes[i] = static_cast<uint16_t>(n);
    }
  }
  if (!HexField(source, "general", script.general, error)) return false;
  for (const json& s : source.value("steps", json::array())) {
    table_writer::TSkillScriptStep step;
    if (!StepFromJson(s, step, error)) return false;
    script.steps.push_back(step);
  }
  for (const json& t : source.value("tails", json::array({""}))) {
    std::string bytes;
    if (!Hex(t, bytes)) return Fail(error, "a tail entry is not a hex text");
    script.tails.push_back(bytes);
  }
  const json small = source.value("small", json::array());
  const json groups = source.value("groups", json::array());
  // There are three small blocks and three groups. Lists may be shorter, leaving the rest as
  // constructed, and entries after the third are ignored.
  for (size_t g = 0; g < 3; ++g) {
    if (g < small.size() && !Hex(small[g], script.small[g]))
      return Fail(error, "a small block is not a hex text");
    if (g >= groups.size()) continue;
    for (const json& e : groups[g]) {
      std::string bytes;
      if (!Hex(e, bytes)) return Fail(error, "a group entry is not a hex text");
      script.groups[g].push_back(bytes);
    }
  }
  out.path = path;
  return table_writer::WriteSkillScript(script, out.bytes, error);
}

}  // namespace

bool PackOwnLayout(const json& source, PackedTable& out, std::string& error, bool& handled) {
  handled = true;
  // Tested before "table", so a source that has both keys is packed as a script.
  if (source.contains("script")) return PackScript(source, out, error);
  const std::string table =
      source.contains("table") && source["table"].is_string() ? source["table"].get<std::string>() : "";
  if (table == "MarkStep") return PackMarkStep(source, out, error);
  if (table == "MissionGraph") return PackMissionGraph(source, out, error);
  if (table == "TextData") return PackTextData(source, out, error);
  if (table == "SuitCollect") return PackSuitCollect(source, out, error);
  if (table == "SuitCollectEffect") return PackSuitCollectEffect(source, out, error);
  handled = false;
  return false;
}

}  // namespace tablepack
