/*
 * Parses INI text into an ordered list of sections and entries, answers lookups and edits on that
 * list, and turns it back into text. Lines that are not usable keys are stored with an empty key,
 * which IsKey never matches, so reads and deletes pass over them and ToText writes them back.
 * Lookups use the first section of a matching name, while the deleting methods go through all of
 * them. Edits change memory only, until Save writes the whole text to the path given at
 * construction.
 */
#include "platform/IniFile.h"

#include <climits>
#include <cstdint>

#include "platform/AnsiCase.h"
#include "platform/FileRead.h"
#include "platform/Paths.h"

namespace platform {

namespace {

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decimal within the int range, or up to eight hex digits after "$" or "0x" (as a 32-bit pattern).
bool ParseInteger(std::string_view text, int& out) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  bool hex = false;
  if (!text.empty() && text.front() == '$') {
    hex = true;
    text.remove_prefix(1);
  } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    hex = true;
    text.remove_prefix(2);
  }
  // A sign or prefix with nothing after it, such as "-" or "0x", is not a number.
  if (text.empty()) return false;
  if (hex) {
    // Leading zeros count too: "$000000001" has nine digits and fails.
    if (text.size() > 8) return false;
    uint32_t value = 0;
    for (char c : text) {
      const int digit = HexDigit(c);
      if (digit < 0) return false;
      value = value << 4 | static_cast<uint32_t>(digit);
    }
    // Negating as unsigned wraps instead of overflowing: "-$1" becomes 0xFFFFFFFF, which is -1,
    // the same as "$FFFFFFFF".
    out = static_cast<int>(negative ? 0u - value : value);
    return true;
  }
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    // Checked at each digit, so a long run of digits cannot overflow the 64-bit value. One past
    // INT_MAX is let through because "-2147483648" needs it; without a minus sign the range check
    // below rejects it.
    if (value > static_cast<int64_t>(INT_MAX) + 1) return false;
  }
  if (negative) value = -value;
  if (value < INT_MIN || value > INT_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

// The empty test keeps a lookup of "" from matching stored comments and blank lines.
bool IsKey(const std::string& entryKey, const std::string& key) {
  return !entryKey.empty() && EqualsIgnoreAnsiCase(entryKey, key);
}

}  // namespace

IniFile::IniFile(std::string nativePath) : path_(std::move(nativePath)) {
  // Settings files are small; anything near this is damage.
  constexpr size_t kMaxIniBytes = size_t{16} << 20;
  const FileContents file = ReadWholeFile(path_, kMaxIniBytes);
  unreadable_ = file.Unreadable();
  if (file.Ok()) LoadFromText(std::string(file.Text()));
}

// The headerless section has an empty name, so without the flag test a lookup of "" would find it.
// The pointer goes into sections_ and holds only until sections are added or removed.
const IniFile::Section* IniFile::Find(const std::string& section) const {
  for (const Section& s : sections_) {
    if (!s.headerless && EqualsIgnoreAnsiCase(s.name, section)) return &s;
  }
  return nullptr;
}

// A new section goes to the end of the file. The reference is into a vector, so adding another
// section may invalidate it.
IniFile::Section& IniFile::FindOrAdd(const std::string& section) {
  for (Section& s : sections_) {
    if (!s.headerless && EqualsIgnoreAnsiCase(s.name, section)) return s;
  }
  sections_.push_back(Section{section, {}, false});
  return sections_.back();
}

bool IniFile::SectionExists(const std::string& section) const {
  return Find(section) != nullptr;
}

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
  const Section* s = Find(section);
  if (!s) return false;
  for (const Entry& e : s->entries) {
    if (IsKey(e.key, key)) return true;
  }
  return false;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& def) const {
  const Section* s = Find(section);
  if (!s) return def;
  for (const Entry& e : s->entries) {
    if (IsKey(e.key, key)) return e.value;  // the first of duplicates wins
  }
  return def;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
  const Section* s = Find(section);
  if (!s) return def;
  for (const Entry& e : s->entries) {
    if (!IsKey(e.key, key)) continue;
    int value = 0;
    // The first matching key decides: if its text does not parse, the default is returned and
    // later duplicates are not tried.
    return ParseInteger(e.value, value) ? value : def;
  }
  return def;
}

// Any nonzero number is true. Words such as "true" do not parse as integers and give the default.
bool IniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

// A missing section gives an empty list, and duplicate keys appear as often as they are stored.
std::vector<std::string> IniFile::ReadSection(const std::string& section) const {
  std::vector<std::string> keys;
  if (const Section* s = Find(section)) {
    for (const Entry& e : s->entries) {
      if (!e.key.empty()) keys.push_back(e.key);
    }
  }
  return keys;
}

// Overwrites the first matching key, the one ReadString returns, and leaves later duplicates
// alone. The spelling of an existing key is kept.
void IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  Section& s = FindOrAdd(section);
  size_t insertAt = 0;
  for (size_t i = 0; i < s.entries.size(); ++i) {
    if (IsKey(s.entries[i].key, key)) {
      s.entries[i].value = value;
      return;
    }
    // For the entries a, comment, b, blank this ends at 3, so a new key goes between b and the
    // blank line. In a section without keys it stays 0, directly below the header.
    if (!s.entries[i].key.empty()) insertAt = i + 1;
  }
  // After the section's last key, so that blank lines and comments below it stay below.
  s.entries.insert(s.entries.begin() + static_cast<std::ptrdiff_t>(insertAt), Entry{key, value});
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

// Removes every section of that name, with the comments stored in it.
void IniFile::EraseSection(const std::string& section) {
  std::erase_if(sections_,
                [&](const Section& s) { return !s.headerless && EqualsIgnoreAnsiCase(s.name, section); });
}

// Removes all duplicates, since a remaining one would become the value that ReadString finds.
void IniFile::DeleteKey(const std::string& section, const std::string& key) {
  for (Section& s : sections_) {
    if (s.headerless || !EqualsIgnoreAnsiCase(s.name, section)) continue;
    std::erase_if(s.entries, [&](const Entry& e) { return IsKey(e.key, key); });
  }
}

void IniFile::LoadFromText(const std::string& text) {
  sections_.clear();
  Section* current = nullptr;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    // For a last line without a newline this passes the end of the text, which ends the loop. A
    // final newline adds no empty entry.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const std::string_view trimmed = Trim(line);
    if (!trimmed.empty() && trimmed.front() == '[') {
      const size_t close = trimmed.find(']');
      // A line with '[' but no ']' is not a header and is handled below as an ordinary line.
      if (close != std::string_view::npos) {
        sections_.push_back(Section{std::string(Trim(trimmed.substr(1, close - 1))), {}, false});
        // Taken anew after each push_back, because growing the vector may move the sections.
        current = &sections_.back();
        continue;
      }
    }
    if (!current) {
      sections_.push_back(Section{{}, {}, true});
      current = &sections_.back();
    }
    // Only the first '=' splits the line: "a=b=c" gives key "a" and value "b=c".
    const size_t equals = trimmed.find('=');
    const std::string_view key =
        equals == std::string_view::npos ? std::string_view{} : Trim(trimmed.substr(0, equals));
    // The empty-key test must come before front(), which may not be called on an empty line. Lines
    // before the first header are kept raw even when they look like "key=value", so lookups do not
    // find them.
    if (current->headerless || key.empty() || trimmed.front() == ';') {
      current->entries.push_back(Entry{{}, std::string(line)});  // kept as written
    } else {
      current->entries.push_back(Entry{std::string(key), std::string(Trim(trimmed.substr(equals + 1)))});
    }
  }
}

// Normalizes as it writes: each line ends in CR LF, and a loaded "a = 1" comes back as "a=1".
std::string IniFile::ToText() const {
  std::string text;
  for (const Section& s : sections_) {
    if (!s.headerless) text += "[" + s.name + "]\r\n";
    for (const Entry& e : s.entries) {
      text += e.key.empty() ? e.value : e.key + "=" + e.value;
      text += "\r\n";
    }
  }
  return text;
}

// An object without a path returns false here before anything is written.
bool IniFile::Save() const {
  return !path_.empty() && !unreadable_ && WriteFileAtomically(path_, ToText());
}

// Loads and parses the whole file on each call; for several values, keep one IniFile.
std::string ReadIniValue(const std::string& nativePath, const std::string& section, const std::string& key) {
  return IniFile(nativePath).ReadString(section, key, "");
}

}  // namespace platform
