/*
 * Turns plain records into the bytes of a table file. WriteTable checks the counts and sizes, has
 * EncodeRecords scramble the records one by one, and then either hands the result to PackBody or
 * frames it with a slot 0 record in front and the key area behind. The key area that encodes the
 * records must be the one stored in the file, since decoding depends on it.
 */
#include "tables/TableWriter.h"

#include <zlib.h>

#include <random>

#include "tables/TableCodec.h"

namespace table_writer {
namespace {

// compressBound gives the worst-case size for the buffer; compress2 then overwrites size with the
// length really used, and the string is cut to that.
std::string Deflate(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
            static_cast<uLong>(data.size()), Z_BEST_COMPRESSION);
  out.resize(size);
  return out;
}

// Works in place; zero rounds leave the data as it is.
void Scramble(std::string& data, const TableRow& row) {
  for (int round = 0; round < row.packRounds; ++round)
    table_codec::ScrambleBuffer(reinterpret_cast<uint8_t*>(data.data()), data.size(), row.pack);
}

}  // namespace

// The output sequence of mt19937 is fixed by the C++ standard, so a seed gives the same keys on
// any platform.
std::string MakeKeyArea(uint32_t recordSize, uint32_t seed) {
  std::mt19937 random(seed);
  std::string keys(2 * static_cast<size_t>(recordSize), '\0');
  for (char& c : keys) c = static_cast<char>(random() & 0xFF);
  return keys;
}

bool EncodeRecords(const TableRow& row, const std::vector<std::string>& records, const std::string& keyArea,
                   std::string& body, std::string& error) {
  const size_t size = row.recordSize;
  if (keyArea.size() != 2 * size) {
    error = "key area of the wrong size";
    return false;
  }
  body.clear();
  for (size_t i = 0; i < records.size(); ++i) {
    std::string record = records[i];
    if (record.size() != size) {
      error = "record " + std::to_string(i + 1) + " is not " + std::to_string(size) + " bytes";
      return false;
    }
    // Records are numbered from 1 because slot 0 comes first, and the number can enter the affine
    // mask, so the same plain record is stored differently at another position.
    if (!table_codec::EncodeRecord(row.decode, reinterpret_cast<uint8_t*>(record.data()), size, i + 1,
                                   reinterpret_cast<const uint8_t*>(keyArea.data()))) {
      error = "record " + std::to_string(i + 1) + " has a text longer than its field";
      return false;
    }
    body += record;
  }
  return true;
}

std::string PackBody(const TableRow& row, const std::string& body, const std::string& keyArea) {
  std::string out = Deflate(body);
  Scramble(out, row);
  // The tail is the key area cut or zero-filled to keyTail bytes. It is scrambled as a buffer of
  // its own, apart from the body.
  std::string tail = keyArea.substr(0, row.keyTail);
  tail.resize(row.keyTail, '\0');
  Scramble(tail, row);
  return out + tail;
}

bool WriteTable(const TableRow& row, const std::vector<std::string>& records, const std::string& keyArea,
                std::string& out, std::string& error, const std::string& slotZero) {
  // Capacity includes slot 0: a capacity of 201 accepts 200 records and refuses 201.
  if (records.size() + 1 > row.capacity) {
    error = "more records than the table holds";
    return false;
  }
  if (!slotZero.empty() && slotZero.size() != row.recordSize) {
    error = "slot 0 record of the wrong size";
    return false;
  }
  std::string body;
  if (!EncodeRecords(row, records, keyArea, body, error)) return false;
  if (row.form == TableForm::Packed) {
    out = PackBody(row, body, keyArea);
    return true;
  }
  out.clear();
  // Slot 0 goes out as given, without passing through EncodeRecord.
  if (row.form != TableForm::NoSlotZero)
    out = slotZero.empty() ? std::string(row.recordSize, '\0') : slotZero;
  out += body;
  out += keyArea;
  return true;
}

std::string WritePlain(const std::vector<std::string>& records) {
  std::string out(4, '\0');
  const uint32_t count = static_cast<uint32_t>(records.size());
  // Lowest byte first: a count of 300 (0x12C) is written as 2C 01 00 00.
  for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<char>(count >> (8 * i));
  for (const std::string& record : records) out += record;
  return out;
}

}  // namespace table_writer
