#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tables/TableScheme.h"

// Writes table files from plain records: the inverse of the loaders, for tools/tablepack, the
// sample program folder, tests, fuzzers and benchmarks.
namespace table_writer {

// Two key records for a table (any bytes serve; a seed makes them repeatable).
std::string MakeKeyArea(uint32_t recordSize, uint32_t seed);

// A file of the row's scheme holding records 1..n (each exactly recordSize plain bytes). slotZero
// is the filler stored as the first record of the common forms (zeros when empty). False, with the
// reason in error, when a record has the wrong size, a text is longer than its field or the table
// cannot hold that many records.
bool WriteTable(const TableRow& row, const std::vector<std::string>& records, const std::string& keyArea,
                std::string& out, std::string& error, const std::string& slotZero = {});

// The parts of WriteTable: the records as stored (without slot 0 and keys), and a packed file
// around an already stored body.
bool EncodeRecords(const TableRow& row, const std::vector<std::string>& records, const std::string& keyArea,
                   std::string& body, std::string& error);
std::string PackBody(const TableRow& row, const std::string& body, const std::string& keyArea);

// A plain record file: the 32-bit count, then the records.
std::string WritePlain(const std::vector<std::string>& records);

}  // namespace table_writer
