#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "map/EventRecords.h"

// One directory entry of the event archive: 32 bytes on disk (a short string of capacity 23, the
// block's offset and size).
struct TEventArchiveEntry {
  std::string Name;
  int32_t Offset = 0;
  int32_t Size = 0;
};

// A load that cannot go on; its text is Big5 and shown to the player.
class TEventLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The event archive "Data\Eve.Emg": a header word, a u16 entry count, 32-byte directory entries and
// one scrambled block per scene, named by the scene number followed by ".eve". Read whole at open.
class TEventArchive {
 public:
  static constexpr size_t kEntrySize = 32;
  static constexpr uint16_t kFallbackScene = 12003;
  enum class OpenResult : uint8_t { Ok, Missing, Empty };

  OpenResult Open(const std::string& NativePath);
  // The same from bytes in memory.
  OpenResult OpenBytes(std::vector<uint8_t> Bytes);
  void Close();
  bool IsOpen() const { return open_; }

  int32_t Header = 0;
  std::vector<TEventArchiveEntry> Entries;  // 1..N; slot 0 unused
  std::vector<std::string> Names;           // directory order, without ".eve"

  // The descrambled block of the scene Name; an unknown name takes "12003". BlockNo is the number
  // that keyed it. Throws TEventLoadError when neither is found or the entry lies outside the file.
  std::vector<uint8_t> ReadBlock(const std::string& Name, uint32_t& BlockNo) const;

 private:
  std::vector<uint8_t> bytes_;
  bool open_ = false;
};

// XORs every byte with the key that the header word and the block number give; any other header
// word leaves the block as stored.
void DescrambleBlock(uint32_t BlockNo, std::vector<uint8_t>& Buffer, int32_t Header);
// The label decoder: every byte lowered by the archive's label shift.
std::string ShiftTextDown(std::string_view Text);
// The archive's name for a directory entry: the four characters from the first "." cut out.
std::string CutEntryName(const std::string& Name);

// Parses one descrambled block into Block (cleared first, slot-0 defaults made). Throws
// TEventLoadError on a read past the end or a number or count outside its table; records read
// before stay in place.
void ParseEventBlock(const std::vector<uint8_t>& Bytes, TEventBlock& Block);
