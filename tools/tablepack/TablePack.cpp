/*
 * Builds a table file's path and bytes from JSON or CSV text. PackJson offers the parsed source to
 * the plain form, then to the own, formula and stage packers, and finally to the named layouts;
 * PackCsv turns its rows into the same kind of JSON records. Both named routes meet in Pack, where
 * MakeRecord fills a zeroed record through SetField and SetRaw before table_writer makes the file.
 * The first failure ends the work and leaves its reason in error.
 */
#include "tablepack/TablePack.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/AnsiText.h"
#include "tablepack/FormulaLayouts.h"
#include "tablepack/OwnLayouts.h"
#include "tablepack/StageLayouts.h"
#include "tablepack/TableLayouts.h"
#include "tables/TableWriter.h"

namespace tablepack {
namespace {

using nlohmann::json;

// Returns false so that callers can set the reason and leave in one statement.
bool Fail(std::string& error, const std::string& why) {
  error = why;
  return false;
}

// Writes the low byte first: 1001 is 0x03E9 and becomes E9 03. Higher bytes of v are dropped and
// at is not checked, so the caller needs a checked value and an offset inside the record.
void Put(std::string& r, size_t at, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) r[at + i] = static_cast<char>(v >> (8 * i));
}

// An integer from a JSON number or a decimal text (CSV cells), checked against [low, high].
bool Integer(const json& v, int64_t low, int64_t high, int64_t& out) {
  if (v.is_number_integer()) {
    out = v.get<int64_t>();
  } else if (v.is_string()) {
    const std::string s = v.get<std::string>();
    size_t used = 0;
    try {
      // Base 0 takes the radix from the prefix: "0x10" gives 16 and "010" gives 8. stoll throws on
      // a text without digits or beyond 64 bits, which counts as not a number here.
      out = std::stoll(s, &used, 0);
    } catch (...) {
      return false;
    }
    // stoll stops at the first character it cannot use, so "12abc" would pass as 12 without this
    // test.
    if (used != s.size()) return false;
  } else {
    return false;
  }
  return out >= low && out <= high;
}

// Checks one value against its field's kind and writes it in place. r must already have the
// record's full size, because the offsets are used as they stand.
bool SetField(const FieldLayout& f, const json& v, std::string& r, std::string& error) {
  const std::string where = std::string("field \"") + f.name + "\"";
  int64_t n = 0;
  switch (f.kind) {
    case FieldKind::U8:
      if (!Integer(v, 0, 0xFF, n)) return Fail(error, where + ": not a number 0..255");
      Put(r, f.offset, static_cast<uint64_t>(n), 1);
      return true;
    case FieldKind::U16:
      if (!Integer(v, 0, 0xFFFF, n)) return Fail(error, where + ": not a number 0..65535");
      Put(r, f.offset, static_cast<uint64_t>(n), 2);
      return true;
    case FieldKind::U32:
      if (!Integer(v, 0, 0xFFFFFFFFll, n)) return Fail(error, where + ": not a 32-bit number");
      Put(r, f.offset, static_cast<uint64_t>(n), 4);
      return true;
    case FieldKind::I32:
      // The range joins signed and unsigned 32-bit numbers, so -1 and 4294967295 are both accepted
      // and both stored as FF FF FF FF.
      if (!Integer(v, INT32_MIN, 0xFFFFFFFFll, n)) return Fail(error, where + ": not a 32-bit number");
      Put(r, f.offset, static_cast<uint64_t>(n), 4);
      return true;
    case FieldKind::Text: {
      if (!v.is_string()) return Fail(error, where + ": not a text");
      const std::string big5 = platform::Utf8ToAnsi(v.get<std::string>());
      // The limit applies to the converted bytes, not to the UTF-8 source, whose length usually
      // differs.
      if (big5.size() > f.size)
        return Fail(error, where + ": longer than " + std::to_string(f.size) + " bytes");
      // The length goes into one byte, so a layout's text size must not exceed 255. Replacing as
      // many bytes as are written keeps the record's size unchanged.
      r[f.offset] = static_cast<char>(big5.size());
      r.replace(f.offset + 1u, big5.size(), big5);
      return true;
    }
    case FieldKind::F64: {
      double d = 0;
      if (v.is_number()) {
        d = v.get<double>();
      } else if (v.is_string()) {
        try {
          d = std::stod(v.get<std::string>());
        } catch (...) {
          return Fail(error, where + ": not a number");
        }
      } else {
        return Fail(error, where + ": not a number");
      }
      // memcpy is used because offsets such as 75 are not aligned for a double.
      std::memcpy(r.data() + f.offset, &d, sizeof d);
      return true;
    }
    case FieldKind::ZText: {
      if (!v.is_string()) return Fail(error, where + ": not a text");
      const std::string big5 = platform::Utf8ToAnsi(v.get<std::string>());
      // A text of exactly f.size bytes is refused, since one byte must remain for the closing
      // zero. That zero is not written here; it comes from MakeRecord's zero fill.
      if (big5.size() >= f.size)
        return Fail(error, where + ": longer than " + std::to_string(f.size - 1) + " bytes");
      r.replace(f.offset, big5.size(), big5);
      return true;
    }
    case FieldKind::U16Array: {
      json items = v;
      // A CSV cell holds the list as one text, so "1 2 3" is split at blanks into three texts,
      // which Integer then reads like number cells. A blank text gives an empty list.
      if (v.is_string()) {
        items = json::array();
        std::istringstream words(v.get<std::string>());
        for (std::string word; words >> word;) items.push_back(word);
      }
      if (!items.is_array() || items.size() > f.size)
        return Fail(error, where + ": not a list of at most " + std::to_string(f.size) + " numbers");
      for (size_t i = 0; i < items.size(); ++i) {
        if (!Integer(items[i], 0, 0xFFFF, n)) return Fail(error, where + ": not a number 0..65535");
        Put(r, f.offset + 2 * i, static_cast<uint64_t>(n), 2);
      }
      return true;
    }
  }
  // The cases above all return, so only a kind without a case gets here. A new FieldKind needs its
  // own case, which also has to set the error text.
  return false;
}

bool SetRaw(const json& v, std::string& r, std::string& error) {
  if (!v.is_array()) return Fail(error, "\"raw\": not a list");
  for (const json& entry : v) {
    int64_t offset = 0;
    // An offset equal to the record size passes here, but the length check below then allows only
    // an empty hex text.
    if (!entry.is_object() || !entry.contains("offset") || !entry.contains("hex") ||
        !entry["hex"].is_string() || !Integer(entry["offset"], 0, static_cast<int64_t>(r.size()), offset))
      return Fail(error, "\"raw\": each entry needs an offset inside the record and a hex text");
    const std::string hex = entry["hex"].get<std::string>();
    // Two digits make one byte: "0a0b" at offset 24 writes bytes 24 and 25 and so needs a record
    // of at least 26. Checking before the loop means the writes cannot run past the end.
    if (hex.size() % 2 != 0 || static_cast<size_t>(offset) + hex.size() / 2 > r.size())
      return Fail(error, "\"raw\": hex text of odd length or past the record");
    for (size_t i = 0; i < hex.size(); i += 2) {
      try {
        r[static_cast<size_t>(offset) + i / 2] = static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
      } catch (...) {
        return Fail(error, "\"raw\": not a hex text");
      }
    }
  }
  return true;
}

// One record from an object of named fields.
bool MakeRecord(const TableLayout& layout, const json& fields, std::string& r, std::string& error) {
  // Sets the size that the writes below rely on and makes omitted fields zero. It also clears
  // whatever the caller's string held before.
  r.assign(layout.row->recordSize, '\0');
  if (!fields.is_object()) return Fail(error, "a record is not an object");
  // nlohmann::json keeps an object's keys sorted, so fields are applied in that order and not as
  // the source lists them. Where "raw" overlaps a field, the later one wins: "raw" overwrites
  // "id", but "scene1" overwrites "raw".
  for (const auto& [name, value] : fields.items()) {
    if (name == "raw") {
      if (!SetRaw(value, r, error)) return false;
      continue;
    }
    const FieldLayout* field = nullptr;
    for (const FieldLayout& f : layout.fields) {
      // Field names must match exactly, case included, unlike table names in FindLayout.
      if (name == f.name) field = &f;
    }
    if (field == nullptr)
      return Fail(error, "table " + std::string(layout.name) + " has no field \"" + name + "\"");
    if (!SetField(*field, value, r, error)) return false;
  }
  return true;
}

// Builds the whole list before calling the writer, so a bad record stops the work before any file
// bytes are made. records must be a list, which both callers ensure. Record numbers in errors
// start at 1.
bool Pack(const TableLayout& layout, const json& records, const json* slotZero, uint32_t seed,
          PackedTable& out, std::string& error) {
  std::vector<std::string> plain;
  for (size_t i = 0; i < records.size(); ++i) {
    std::string r;
    if (!MakeRecord(layout, records[i], r, error)) {
      error = "record " + std::to_string(i + 1) + ": " + error;
      return false;
    }
    plain.push_back(r);
  }
  std::string zero;
  // A null slotZero leaves zero empty, and that is what the writer receives. A given one follows
  // the same field rules as an ordinary record.
  if (slotZero != nullptr && !MakeRecord(layout, *slotZero, zero, error)) {
    error = "slotZero: " + error;
    return false;
  }
  out.path = layout.row->path;
  return table_writer::WriteTable(*layout.row, plain, table_writer::MakeKeyArea(layout.row->recordSize, seed),
                                  out.bytes, error, zero);
}

// CSV cells: commas separate, double quotes enclose, a doubled quote inside stands for one.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text) {
  // Starts with one open row and keeps at least one until the end, so rows.back() is valid
  // throughout the loop.
  std::vector<std::vector<std::string>> rows(1);
  std::string cell;
  // any remembers that the current line held a character or a quote, so a line of just "" still
  // yields one empty cell.
  bool quoted = false, any = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // The doubled quote must be tested before the closing one: "a""b" gives a"b. Inside quotes,
      // commas and line breaks are ordinary characters.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
      any = true;
    } else if (c == ',') {
      rows.back().push_back(cell);
      cell.clear();
    } else if (c == '\n' || c == '\r') {
      // A CR LF pair counts as one line end, and a lone CR or LF also ends a line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (any || !cell.empty() || !rows.back().empty()) rows.back().push_back(cell);
      cell.clear();
      any = false;
      // A new row opens only after a row with cells, so blank lines vanish and do not count in
      // PackCsv's line numbers.
      if (!rows.back().empty()) rows.emplace_back();
    } else {
      cell += c;
      any = true;
    }
  }
  // Stores the last line when the text does not end with a line break.
  if (any || !cell.empty() || !rows.back().empty()) rows.back().push_back(cell);
  // After a final line break the open row is empty and is dropped; an empty text therefore gives
  // no rows at all.
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

// A plain record file: records of raw bytes only, the table's layout being the reader's own.
bool PackPlain(const json& source, PackedTable& out, std::string& error) {
  const std::string path = source["plain"].is_string() ? source["plain"].get<std::string>() : "";
  // Refuses an empty path, a leading slash, a drive colon and two dots in a row, even inside a
  // file name. A "plain" value that is not a text ends here too, as an empty path.
  if (path.empty() || path.front() == '\\' || path.front() == '/' || path.find(':') != std::string::npos ||
      path.find("..") != std::string::npos)
    return Fail(error, "\"plain\": not a path below the program folder");
  int64_t size = 0;
  if (!source.contains("recordSize") || !Integer(source["recordSize"], 1, 0xFFFF, size))
    return Fail(error, "\"recordSize\": not a number 1..65535");
  if (!source.contains("records") || !source["records"].is_array()) return Fail(error, "no \"records\" list");
  TableRow row;
  row.recordSize = static_cast<uint32_t>(size);
  // With an empty field list MakeRecord accepts no key but "raw". The layout points at the local
  // row, so it must not outlive this call.
  const TableLayout layout{"plain", &row, {}};
  std::vector<std::string> records;
  for (size_t i = 0; i < source["records"].size(); ++i) {
    std::string r;
    if (!MakeRecord(layout, source["records"][i], r, error)) {
      error = "record " + std::to_string(i + 1) + ": " + error;
      return false;
    }
    records.push_back(r);
  }
  out.path = path;
  out.bytes = table_writer::WritePlain(records);
  return true;
}

}  // namespace

bool PackJson(std::string_view text, PackedTable& out, std::string& error) {
  // Exceptions are switched off, so malformed text comes back as a discarded value and ends in the
  // ordinary error return.
  const json source = json::parse(text, nullptr, false);
  if (source.is_discarded() || !source.is_object()) return Fail(error, "not a JSON object");
  // Comes first, so a source with both "plain" and "table" is packed as a plain file.
  if (source.contains("plain")) return PackPlain(source, out, error);
  bool handled = false;
  const bool packed = PackOwnLayout(source, out, error, handled);
  // handled decides, not the result: a packer that recognised the source but failed has already
  // set the error, and trying the next one would hide it.
  if (handled) return packed;
  const bool formula = PackFormulaLayout(source, out, error, handled);
  if (handled) return formula;
  const bool stage = PackStageLayout(source, out, error, handled);
  if (handled) return stage;
  if (!source.contains("table") || !source["table"].is_string()) return Fail(error, "no \"table\" name");
  const TableLayout* layout = FindLayout(source["table"].get<std::string>());
  if (layout == nullptr) return Fail(error, "unknown table \"" + source["table"].get<std::string>() + "\"");
  if (!source.contains("records") || !source["records"].is_array()) return Fail(error, "no \"records\" list");
  // The seed defaults to 1, the same value that PackCsv uses.
  int64_t seed = 1;
  if (source.contains("keySeed") && !Integer(source["keySeed"], 0, 0xFFFFFFFFll, seed))
    return Fail(error, "\"keySeed\": not a 32-bit number");
  // Points into source, which outlives the call to Pack.
  const json* slotZero = source.contains("slotZero") ? &source["slotZero"] : nullptr;
  return Pack(*layout, source["records"], slotZero, static_cast<uint32_t>(seed), out, error);
}

bool PackCsv(std::string_view tableName, std::string_view csv, PackedTable& out, std::string& error) {
  const TableLayout* layout = FindLayout(tableName);
  if (layout == nullptr) return Fail(error, "unknown table \"" + std::string(tableName) + "\"");
  const std::vector<std::vector<std::string>> rows = ParseCsv(csv);
  if (rows.empty()) return Fail(error, "no header line");
  json records = json::array();
  for (size_t i = 1; i < rows.size(); ++i) {
    // A row must have as many cells as the header, so trailing empty cells still need their
    // commas.
    if (rows[i].size() != rows[0].size())
      return Fail(error, "line " + std::to_string(i + 1) + " has " + std::to_string(rows[i].size()) +
                             " cells, not " + std::to_string(rows[0].size()));
    json record = json::object();
    for (size_t c = 0; c < rows[0].size(); ++c) {
      // Empty cells are left out, so the field stays zero; passed on, an empty text would fail as
      // a number.
      if (!rows[i][c].empty()) record[rows[0][c]] = rows[i][c];
    }
    records.push_back(record);
  }
  // A CSV source cannot give a slotZero record or a key seed. It has no raw bytes either, since a
  // "raw" column would hold a text where SetRaw wants a list.
  return Pack(*layout, records, nullptr, 1, out, error);
}

}  // namespace tablepack
