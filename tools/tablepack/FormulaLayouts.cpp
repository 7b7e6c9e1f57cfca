/*
 * Turns a JSON description of a table into the bytes and the path of its file. PackFormulaLayout
 * chooses by the "table" name: three tables have a packer of their own, the others are described
 * by the list in PlainLayouts. Records and Record do the shared work of building fixed-size
 * records from optional hex bytes and named fields. A packer either fills out and returns true, or
 * leaves the reason in error and returns false. Nothing is written to disk here, and no state is
 * kept between calls except the constant list.
 */
#include "tablepack/FormulaLayouts.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "runtime/RunTime.h"
#include "tables/FBlissBag.h"
#include "tables/Formula.h"
#include "tables/TableWriter.h"
#include "trade/FGoodsSale.h"

namespace tablepack {
namespace {

using nlohmann::json;

bool Fail(std::string& error, const std::string& why) {
  error = why;
  return false;
}

// Writes the low byte first: 300 in two bytes becomes 2C 01. The string is not grown, so at +
// bytes must lie inside it.
void Put(std::string& r, size_t at, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) r[at + i] = static_cast<char>(v >> (8 * i));
}

bool Hex(const json& v, std::string& out) {
  out.clear();
  if (!v.is_string()) return false;
  const std::string hex = v.get<std::string>();
  if (hex.size() % 2 != 0) return false;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const std::string pair = hex.substr(i, 2);
    // Tested before the conversion because std::stoi throws on a pair without digits and would
    // accept a sign or a blank, as in "+5".
    if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    out += static_cast<char>(std::stoi(pair, nullptr, 16));
  }
  return true;
}

// One named field of a record: offset and width in bytes; values may be negative when signed.
struct Field {
  const char* name;
  uint16_t offset;
  uint8_t width;
  bool isSigned = false;
};

// A table whose file needs no more than equal-sized records; adding one to the list below is
// enough to have it packed.
struct PlainLayout {
  const char* table;
  const char* path;
  uint32_t recordSize;
  std::vector<Field> fields;
};

// Fields are packed without alignment, and each must end within the record size, since Put does
// not check. In RoleCount the last field starts at 11 and is 2 wide, which gives the 13. Bytes
// without a name, and the whole of BattleSoulEXP, can be set through "hex" only and are otherwise
// zero.
const std::vector<PlainLayout>& PlainLayouts() {
  static const std::vector<PlainLayout> layouts{
      {"StoreValue",
       "Data\\StoreValue_C.dat",
       19,
       {{"category", 0, 1},
        {"byte1", 1, 1},
        {"amount", 2, 2},
        {"price", 4, 4},
        {"itemId", 8, 2},
        {"itemCount", 10, 1},
        {"word11", 11, 2},
        {"word13", 13, 2},
        {"byte15", 15, 1},
        {"counterId", 16, 2},
        {"badge", 18, 1}}},
      {"MallLimit", "Data\\MallLimit_C.dat", 6, {{"itemId", 0, 2}, {"counterId", 2, 2}, {"limit", 4, 2}}},
      {"RoleCount",
       "Data\\RoleCount_Info_C.dat",
       13,
       {{"id", 0, 2}, {"limit", 2, 4}, {"value", 6, 4}, {"resetKind", 10, 1}, {"textId", 11, 2}}},
      {"BattleSoul",
       "Data\\BattleSoul_C.dat",
       32,
       {{"nameText", 2, 2},
        {"grade", 6, 1},
        {"picture", 7, 2},
        {"effect1", 9, 2},
        {"effect2", 11, 2},
        {"effect3", 13, 2},
        {"set", 18, 1},
        {"tradeable", 19, 1}}},
      {"BattleSoulEXP", "Data\\BattleSoulEXP_C.dat", 43, {}},
  };
  return layouts;
}

// The hex bytes are laid down first and the named fields over them, so a named field wins. Names
// that match no field are passed over without an error.
bool Record(const json& source, uint32_t size, const std::vector<Field>& fields, std::string& r,
            std::string& error) {
  r.assign(size, '\0');
  if (!source.is_object()) return Fail(error, "a record is not an object");
  if (source.contains("hex")) {
    std::string bytes;
    if (!Hex(source["hex"], bytes) || bytes.size() > size)
      return Fail(error, "\"hex\": not a hex text of at most " + std::to_string(size) + " bytes");
    r.replace(0, bytes.size(), bytes);
  }
  for (const Field& f : fields) {
    if (!source.contains(f.name)) continue;
    const json& v = source[f.name];
    // A width of 2 gives 65535 and a width of 4 gives 4294967295. Widths must stay below 8, as a
    // shift by 64 bits is undefined.
    const int64_t most = (int64_t{1} << (8 * f.width)) - 1;
    const int64_t least = f.isSigned ? -(most / 2) - 1 : 0;
    if (!v.is_number_integer() || v.get<int64_t>() < least || v.get<int64_t>() > most)
      return Fail(error, std::string("\"") + f.name + "\": out of range");
    Put(r, f.offset, static_cast<uint64_t>(v.get<int64_t>()), f.width);
  }
  return true;
}

// Appends to out and numbers a bad record by out.size() + 1, so out must come in empty for the
// count to start at 1. The first bad record ends the work.
bool Records(const json& source, uint32_t size, const std::vector<Field>& fields,
             std::vector<std::string>& out, std::string& error) {
  if (!source.contains("records") || !source["records"].is_array()) return Fail(error, "no \"records\" list");
  for (const json& record : source["records"]) {
    std::string r;
    if (!Record(record, size, fields, r, error))
      return Fail(error, "record " + std::to_string(out.size() + 1) + ": " + error);
    out.push_back(r);
  }
  return true;
}

// Builds the block in the clear, scrambles it with the key, and stores the key right behind it, so
// the file is twice kBlockSize long. Levels are written after coefficients and win where both
// touch the same bytes.
bool PackFormula(const json& source, PackedTable& out, std::string& error) {
  constexpr size_t kBlock = TFormula::kBlockSize;
  std::string block(kBlock, '\0');
  for (const json& c : source.value("coefficients", json::array())) {
    if (!c.is_object() || !c.contains("offset") || !c["offset"].is_number_integer() || !c.contains("value") ||
        !c["value"].is_number())
      return Fail(error, "a coefficient needs an \"offset\" and a \"value\"");
    const int64_t at = c["offset"].get<int64_t>();
    // The last offset at which an 8-byte double still fits; memcpy below checks nothing and needs
    // no alignment.
    if (at < 0 || at > static_cast<int64_t>(kBlock - 8))
      return Fail(error, "a coefficient lies outside the block");
    const double value = c["value"].get<double>();
    std::memcpy(block.data() + at, &value, sizeof value);
  }
  for (const json& l : source.value("levels", json::array())) {
    if (!l.is_object() || !l.contains("level") || !l["level"].is_number_integer() || !l.contains("exp") ||
        !l["exp"].is_number_integer())
      return Fail(error, "a level needs a \"level\" and an \"exp\"");
    const int64_t level = l["level"].get<int64_t>(), exp = l["exp"].get<int64_t>();
    if (level < 2 || level > 301 || exp < 0 || exp > 0xFFFFFFFFll)
      return Fail(error, "levels are 2..301 with an experience of 0..4294967295");
    Put(block, TFormula::kLevelTable + 4 * static_cast<size_t>(level), static_cast<uint64_t>(exp), 4);
  }
  const int64_t seed = source.value("keySeed", int64_t{1});
  std::string key = table_writer::MakeKeyArea(static_cast<uint32_t>(kBlock), static_cast<uint32_t>(seed));
  key.resize(kBlock);
  // The descrambling passes are XOR passes: running them over the plain block scrambles it.
  TFormula::Descramble(reinterpret_cast<uint8_t*>(block.data()),
                       reinterpret_cast<const uint8_t*>(key.data()));
  out.path = "Data\\Formula_TW.dat";
  out.bytes = block + key;
  return true;
}

bool PackBlissBagPage(const json& source, PackedTable& out, std::string& error) {
  int64_t page = 0, perPage = 0, total = 0;
  for (auto [name, value] : {std::pair{"page", &page}, {"perPage", &perPage}, {"total", &total}}) {
    if (!source.contains(name) || !source[name].is_number_integer() || source[name].get<int64_t>() < 0 ||
        source[name].get<int64_t>() > 0xFFFF)
      return Fail(error, std::string("\"") + name + "\": not 0..65535");
    *value = source[name].get<int64_t>();
  }
  std::vector<std::string> records;
  if (!Records(source, TFBlissBag::kRecordSize, {{"bagId", 0, 2}, {"needSlots", 3, 1}}, records, error))
    return false;
  std::string plain;
  for (const std::string& r : records) plain += r;
  // compressBound gives the worst case for the buffer; compress then puts the true length into
  // size, and the string is cut to it before the header records z.size().
  uLongf size = compressBound(plain.size());
  std::string z(size, '\0');
  if (compress(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
               plain.size()) != Z_OK)
    return Fail(error, "cannot compress the page");
  z.resize(size);
  // Family, sub-code, page, records per page, total, compressed length.
  std::string head(12, '\0');
  head[0] = 23;
  head[1] = static_cast<char>(122);
  Put(head, 2, static_cast<uint64_t>(page), 2);
  Put(head, 4, static_cast<uint64_t>(perPage), 2);
  Put(head, 6, static_cast<uint64_t>(total), 2);
  Put(head, 8, z.size(), 4);
  out.path = "Server\\BlissBagPage" + std::to_string(page) + ".bin";
  out.bytes = head + z;
  return true;
}

// The mall catalogue as the server sends it (66/6, family byte first), record 1 on from the
// records given; the client's own packer writes the block.
bool PackGoodsSale(const json& source, PackedTable& out, std::string& error) {
  std::vector<std::string> records;
  if (!Records(source, TFGoodsSale::kRecordSize,
               {{"quantity", 0, 1},
                {"priceSilver", 1, 2},
                {"priceFiveZhu", 3, 2},
                {"badge", 5, 1},
                {"category", 6, 1},
                {"position", 7, 1},
                {"itemId", 8, 2}},
               records, error))
    return false;
  // The extra one is the blank record 0 that is put in front of the goods below.
  if (records.size() + 1 > TFGoodsSale::kRecords) return Fail(error, "more than 65,535 goods");
  // The sale's last day: "yyyy-mm-dd", or a day number counted from 1899-12-30 as the client keeps it.
  for (size_t i = 0; i < records.size(); ++i) {
    const json& r = source["records"][i];
    if (!r.contains("endDate")) continue;
    double date = 0;
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // Exactly three conversions are wanted: "2020-05" yields two, and "2020-05-01x" yields four
    // because %c catches the tail. A plain number is taken as the day count itself, where 2 is
    // 1900-01-01.
    if (r["endDate"].is_number())
      date = r["endDate"].get<double>();
    else if (!r["endDate"].is_string() ||
             std::sscanf(r["endDate"].get<std::string>().c_str(), "%d-%d-%d%c", &y, &m, &d, &tail) != 3 ||
             !rtl::TryEncodeDate(y, m, d, date))
      return Fail(error, "record " + std::to_string(i + 1) + ": \"endDate\": not a date");
    std::memcpy(records[i].data() + 10, &date, sizeof date);
  }
  // Two goods give three records in raw, the first all zero, but the count handed to PackBlock is
  // 2.
  std::string raw(TFGoodsSale::kRecordSize, '\0');
  for (const std::string& r : records) raw += r;
  out.path = "Server\\GoodsSale.bin";
  out.bytes = char(66) + TFGoodsSale::PackBlock(raw, static_cast<uint16_t>(records.size()));
  return true;
}

}  // namespace

// Stays handled when a known table fails to pack, so the caller can tell a bad source from a name
// that belongs elsewhere. In the latter case error is left untouched.
bool PackFormulaLayout(const json& source, PackedTable& out, std::string& error, bool& handled) {
  handled = true;
  const std::string table =
      source.contains("table") && source["table"].is_string() ? source["table"].get<std::string>() : "";
  if (table == "Formula") return PackFormula(source, out, error);
  if (table == "BlissBagPage") return PackBlissBagPage(source, out, error);
  if (table == "GoodsSale") return PackGoodsSale(source, out, error);
  for (const PlainLayout& layout : PlainLayouts()) {
    if (table != layout.table) continue;
    std::vector<std::string> records;
    if (!Records(source, layout.recordSize, layout.fields, records, error)) return false;
    out.path = layout.path;
    out.bytes = table_writer::WritePlain(records);
    return true;
  }
  handled = false;
  return false;
}

}  // namespace tablepack
