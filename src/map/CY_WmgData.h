#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One directory entry of an MMG pack: 29 bytes on disk (a short string of capacity 20, the data's
// offset and size).
struct rWmgEntry {
  std::string Name;
  int32_t Offset = 0;
  uint32_t Size = 0;
  bool Usable = false;  // offset and size lie inside the file
};

// An MMG pack: entry data followed by a directory of 29-byte entries and a u16 entry count at the
// very end. The directory is read once; the pack's bytes are held only after LoadIntoMemory.
// A damaged directory (larger than the file) reads as empty, and an entry that points outside
// the file is never found, so no look-up ever reads outside the pack; either tells the player
// which file is damaged.
class TCY_WmgData {
 public:
  static constexpr size_t kEntrySize = 29;
  static constexpr size_t kMaxNameLength = 20;

  // Root is the program folder; FileName a Windows-style path below it ("Data\Ground.MMG").
  TCY_WmgData(std::string Root, std::string FileName);

  bool LoadIntoMemory(const std::string& FileName);
  // Copies the entry into Stream (resized to the entry's size); false, Stream untouched, when the
  // name is unknown or the pack is not in memory. Stream's read position is the caller's.
  bool ReadEntry(std::string_view Name, std::vector<uint8_t>& Stream) const;
  // The entry's offset, 0 when the name is unknown.
  int32_t EntryOffset(std::string_view Name) const;
  // The first entry of that name (any case), nullptr when there is none or it is damaged.
  const rWmgEntry* FindEntry(std::string_view Name) const;

  // The pack file on disk, empty when it was not found.
  const std::string& NativePath() const { return nativePath_; }
  const std::vector<std::string>& Names() const { return names_; }
  const std::vector<rWmgEntry>& Directory() const { return directory_; }
  // The file was there but its directory was not sound (the player was told once).
  bool Damaged() const { return damaged_; }

 private:
  bool ReadDirectory(const std::vector<uint8_t>& tail, int64_t fileSize, const std::string& FileName);
  void ReportMissing(const std::string& FileName) const;
  // A memo line (FileName + MemoLine, none when empty) and, the first time, the player's notice.
  void ReportDamaged(const std::string& FileName, const std::string& MemoLine);

  std::string root_;
  std::string nativePath_;
  std::vector<std::string> names_;
  std::vector<rWmgEntry> directory_;
  std::vector<uint8_t> pack_;
  bool inMemory_ = false;
  bool damaged_ = false;
};

// The map pack "Data\Ground.MMG", opened at start-up for the whole run.
inline std::unique_ptr<TCY_WmgData> GroundPack;
// The ground-object animation pack "Data\Wem.MMG", opened beside it.
inline std::unique_ptr<TCY_WmgData> WemPack;
