#pragma once
#include <string>
#include <vector>

namespace platform {

// INI settings files: section and key names compare without regard to (ASCII) case, so files edited
// by hand still read; a missing file or key gives the default; unknown sections and keys survive a
// save; and a save replaces the file whole (temporary name, then rename), so a crash never leaves
// half a file.
class IniFile {
 public:
  IniFile() = default;
  // Reads the file when it exists (FileRead.h). A file that exists but cannot be read leaves the
  // object empty and marked unreadable; Save then refuses, so nothing of the file is lost.
  explicit IniFile(std::string nativePath);

  const std::string& Path() const { return path_; }
  bool Unreadable() const { return unreadable_; }
  bool SectionExists(const std::string& section) const;
  bool ValueExists(const std::string& section, const std::string& key) const;
  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
  // A value that is not a whole number (decimal or $hex / 0x hex) gives the default.
  int ReadInteger(const std::string& section, const std::string& key, int def) const;
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;
  std::vector<std::string> ReadSection(const std::string& section) const;  // key names in order

  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);
  void EraseSection(const std::string& section);
  void DeleteKey(const std::string& section, const std::string& key);

  void LoadFromText(const std::string& text);
  std::string ToText() const;
  bool Save() const;  // to Path()

 private:
  // A line that is not "key=value" (comment, blank, garbage) is kept as an entry with an empty key
  // and the line as its value, so that a save writes it back.
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
    bool headerless = false;  // the lines before the first section header
  };
  const Section* Find(const std::string& section) const;
  Section& FindOrAdd(const std::string& section);

  std::string path_;
  bool unreadable_ = false;
  std::vector<Section> sections_;
};

// Reads one value the way TForm1.ReadSetupIniString does: empty when the file, section or key is absent
// or the file cannot be read.
std::string ReadIniValue(const std::string& nativePath, const std::string& section, const std::string& key);

}  // namespace platform
