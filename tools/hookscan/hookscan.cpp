// Writes a C++ source that visits every hook of the program: each std::function member of a hook
// struct (a struct named *Hooks, *Seams or *Sources, or any struct inside a namespace named
// *_seams, *_hooks or *_services) and each namespace-level std::function of such a namespace.
//
//   hookscan <src folder> <output .cpp>
//
// The output defines, in namespace hook_catalogue, one VisitMembers overload per hook struct and
// VisitGlobals, which visits every global instance and namespace-level hook as "<name>.<member>".
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct HookStruct {
  std::string Type;  // qualified
  std::vector<std::string> Members;
};

struct Header {
  std::string Include;
  std::vector<HookStruct> Structs;
  std::vector<std::pair<std::string, std::string>> Instances;  // qualified type, qualified name
  std::vector<std::string> LooseHooks;                         // qualified names
};

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool Identifier(const std::string& s) {
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

bool HookNamespace(const std::string& ns) {
  return EndsWith(ns, "_seams") || EndsWith(ns, "_hooks") || EndsWith(ns, "_services");
}

bool HookStructName(const std::string& name) {
  for (const char* tail : {"Hooks", "Seams", "Sources", "Windows"})
    if (EndsWith(name, tail)) return true;
  return false;
}

// "<Head> <Name> {" gives Name when the line has that shape.
std::string BlockName(const std::string& line, const std::string& head) {
  if (line.rfind(head, 0) != 0) return {};
  const std::string t = line.substr(head.size());
  const size_t brace = t.find(" {");
  if (brace == std::string::npos || t.find_first_not_of(" \t", brace + 2) != std::string::npos) return {};
  const std::string name = t.substr(0, brace);
  return Identifier(name) ? name : std::string();
}

std::string StripComment(const std::string& line) {
  const size_t at = line.find("//");
  return at == std::string::npos ? line : line.substr(0, at);
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  const size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// The member name of a declaration "std::function<...> Name" (an initialiser may follow).
std::string FunctionMemberName(std::string decl) {
  decl = Trim(decl);
  if (decl.rfind("std::function<", 0) != 0) return {};
  int depth = 0;
  size_t i = 0;
  for (; i < decl.size(); ++i) {
    if (decl[i] == '<') ++depth;
    if (decl[i] == '>' && --depth == 0) break;
  }
  std::string rest = Trim(i < decl.size() ? decl.substr(i + 1) : std::string());
  const size_t end = rest.find_first_of(" \t={");
  const std::string name = rest.substr(0, end);
  if (!Identifier(name)) return {};
  const std::string after = end == std::string::npos ? std::string() : Trim(rest.substr(end));
  return after.empty() || after[0] == '=' || after[0] == '{' ? name : std::string();
}

// Statements of a block's text, split at semicolons outside parentheses and braces.
std::vector<std::string> Statements(const std::string& text) {
  std::vector<std::string> out;
  std::string current;
  int depth = 0;
  for (char c : text) {
    if (c == '(' || c == '{') ++depth;
    if (c == ')' || c == '}') --depth;
    if (c == ';' && depth <= 0) {
      out.push_back(current);
      current.clear();
      continue;
    }
    current += c == '\n' ? ' ' : c;
  }
  return out;
}

Header Scan(const fs::path& file, const std::string& include) {
  Header h{include, {}, {}, {}};
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(StripComment(line));
  std::string ns;
  std::set<std::string> types;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (const std::string name = BlockName(line, "namespace "); !name.empty()) {
      ns = name;
      continue;
    }
    if (!ns.empty() && Trim(line) == "}") {
      ns.clear();
      continue;
    }
    const bool inHookNs = !ns.empty() && HookNamespace(ns);
    const std::string prefix = ns.empty() ? std::string() : ns + "::";
    if (const std::string name = BlockName(line, "struct ");
        !name.empty() && (inHookNs || HookStructName(name))) {
      HookStruct s{prefix + name, {}};
      std::string body;
      for (++i; i < lines.size() && lines[i].rfind("};", 0) != 0; ++i) body += lines[i] + "\n";
      for (const std::string& st : Statements(body))
        if (const std::string member = FunctionMemberName(st); !member.empty()) s.Members.push_back(member);
      types.insert(name);
      if (!s.Members.empty()) h.Structs.push_back(s);
      continue;
    }
    std::istringstream words(line);
    std::string first, type, name, extra;
    words >> first >> type >> name;
    if (first == "inline" && types.count(type) && !(words >> extra) && EndsWith(name, ";") &&
        Identifier(name.substr(0, name.size() - 1))) {
      h.Instances.emplace_back(prefix + type, prefix + name.substr(0, name.size() - 1));
      continue;
    }
    if (inHookNs &&
        (line.rfind("extern std::function<", 0) == 0 || line.rfind("inline std::function<", 0) == 0)) {
      std::string decl = line.substr(line.find(' ') + 1);
      while (decl.find(';') == std::string::npos && i + 1 < lines.size()) decl += " " + lines[++i];
      decl = decl.substr(0, decl.find(';'));
      if (const std::string member = FunctionMemberName(decl); !member.empty())
        h.LooseHooks.push_back(prefix + member);
    }
  }
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: hookscan <src folder> <output .cpp>\n";
    return 2;
  }
  const fs::path root = argv[1];
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && e.path().extension() == ".h") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<Header> headers;
  for (const fs::path& f : files) {
    Header h = Scan(f, fs::relative(f, root).generic_string());
    if (!h.Structs.empty() || !h.LooseHooks.empty()) headers.push_back(std::move(h));
  }

  std::ostringstream out;
  out << "// Written by tools/hookscan from the headers under src/; do not edit.\n";
  out << "#include <functional>\n#include <string>\n\n";
  for (const Header& h : headers) out << "#include \"" << h.Include << "\"\n";
  out << "\nnamespace hook_catalogue {\n\n";
  out << "using Visitor = std::function<void(const std::string& Name, bool Set)>;\n\n";
  for (const Header& h : headers)
    for (const HookStruct& s : h.Structs) {
      out << "void VisitMembers(const " << s.Type << "& s, const std::string& prefix, const Visitor& v) {\n";
      for (const std::string& m : s.Members)
        out << "  v(prefix + \"." << m << "\", static_cast<bool>(s." << m << "));\n";
      out << "}\n\n";
    }
  out << "void VisitGlobals(const Visitor& v) {\n";
  for (const Header& h : headers) {
    for (const auto& [type, name] : h.Instances)
      out << "  VisitMembers(" << name << ", \"" << name << "\", v);\n";
    for (const std::string& name : h.LooseHooks)
      out << "  v(\"" << name << "\", static_cast<bool>(" << name << "));\n";
  }
  out << "}\n\n}  // namespace hook_catalogue\n";

  std::ofstream file(argv[2], std::ios::trunc);
  file << out.str();
  return file ? 0 : 1;
}
