#include "platform/IniFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <strings.h>

#include "platform/Paths.h"

namespace platform {

namespace {
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}
}  // namespace

IniFile::IniFile(std::string nativePath) : path_(std::move(nativePath)) {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  LoadFromText(ss.str());
}

const IniFile::Section* IniFile::Find(const std::string& section) const {
  for (const auto& s : sections_)
    if (SameName(s.name, section)) return &s;
  return nullptr;
}

IniFile::Section& IniFile::FindOrAdd(const std::string& section) {
  for (auto& s : sections_)
    if (SameName(s.name, section)) return s;
  sections_.push_back({section, {}});
  return sections_.back();
}

bool IniFile::SectionExists(const std::string& section) const { return Find(section) != nullptr; }

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
  const Section* s = Find(section);
  if (!s) return false;
  for (const auto& e : s->entries)
    if (SameName(e.key, key)) return true;
  return false;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
  const Section* s = Find(section);
  if (!s) return def;
  for (const auto& e : s->entries)
    if (SameName(e.key, key)) return e.value;
  return def;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
  std::string v = ReadString(section, key, "");
  if (v.empty()) return def;
  bool neg = false;
  size_t i = 0;
  if (v[0] == '-' || v[0] == '+') {
    neg = v[0] == '-';
    i = 1;
  }
  int base = 10;
  if (i < v.size() && v[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < v.size() && v[i] == '0' && (v[i + 1] == 'x' || v[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= v.size()) return def;
  long long n = 0;
  for (; i < v.size(); ++i) {
    int d;
    char c = v[i];
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return def;
    n = n * base + d;
    if (n > 0xFFFFFFFFLL) return def;
  }
  if (neg) n = -n;
  if (base == 10 && (n > 2147483647LL || n < -2147483648LL)) return def;
  return static_cast<int>(static_cast<uint32_t>(n));
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

std::vector<std::string> IniFile::ReadSection(const std::string& section) const {
  std::vector<std::string> keys;
  if (const Section* s = Find(section))
    for (const auto& e : s->entries) keys.push_back(e.key);
  return keys;
}

void IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  Section& s = FindOrAdd(section);
  for (auto& e : s.entries)
    if (SameName(e.key, key)) {
      e.value = value;
      return;
    }
  s.entries.push_back({key, value});
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::EraseSection(const std::string& section) {
  for (size_t i = 0; i < sections_.size(); ++i)
    if (SameName(sections_[i].name, section)) {
      sections_.erase(sections_.begin() + static_cast<long>(i));
      return;
    }
}

void IniFile::DeleteKey(const std::string& section, const std::string& key) {
  for (auto& s : sections_)
    if (SameName(s.name, section))
      for (size_t i = 0; i < s.entries.size(); ++i)
        if (SameName(s.entries[i].key, key)) {
          s.entries.erase(s.entries.begin() + static_cast<long>(i));
          return;
        }
}

void IniFile::LoadFromText(const std::string& text) {
  sections_.clear();
  std::istringstream in(text);
  std::string line;
  Section* current = nullptr;
  while (std::getline(in, line)) {
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';') continue;
    if (t[0] == '[') {
      size_t close = t.find(']');
      if (close == std::string::npos) continue;
      current = &FindOrAdd(t.substr(1, close - 1));
      continue;
    }
    size_t eq = t.find('=');
    if (eq == std::string::npos || !current) continue;
    std::string key = Trim(t.substr(0, eq));
    std::string value = t.substr(eq + 1);
    bool found = false;
    for (auto& e : current->entries)
      if (SameName(e.key, key)) found = true;
    if (!found) current->entries.push_back({key, value});
  }
}

std::string IniFile::ToText() const {
  std::string out;
  for (const auto& s : sections_) {
    out += "[" + s.name + "]\r\n";
    for (const auto& e : s.entries) out += e.key + "=" + e.value + "\r\n";
    out += "\r\n";
  }
  return out;
}

bool IniFile::Save() const { return WriteFileAtomically(path_, ToText()); }

std::string ReadIniValue(const std::string& nativePath, const std::string& section, const std::string& key) {
  return IniFile(nativePath).ReadString(section, key, "");
}

}  // namespace platform
