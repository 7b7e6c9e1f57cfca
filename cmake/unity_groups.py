#!/usr/bin/env python3
"""Groups a target's sources into unity batches that cannot clash.

Files in one batch are compiled as one translation unit, so two files may share a batch only when
neither declares, at namespace scope, a name the other declares too (helpers in anonymous
namespaces, file-level constants, macros). The scan is deliberately coarse: it collects every
unqualified name declared at namespace scope, which over-counts (external functions never clash)
but never under-counts what matters. Files share a batch only with the same `using namespace`
directives and the same C library headers; a file that defines a macro may only come last in its
batch, and one whose local helper is named like something a project header declares is alone.

Usage: unity_groups.py BATCH_SIZE IN OUT HEADER_ROOT...
  reads "target|source" lines, writes "target|group|source" lines.
"""
import glob
import os
import re
import sys

TOKEN = re.compile(r"""
    (?P<ws>\s+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<pp>\#(?:[^\n\\]|\\.)*)
  | (?P<str>(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"|(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*')
  | (?P<id>[A-Za-z_]\w*)
  | (?P<num>\.?\d(?:[\w.']|[eEpP][+-])*)
  | (?P<op>::|->|\S)
""", re.S | re.M | re.X)

DECL_KEYWORDS = {"struct", "class", "union", "enum"}
SKIP_WORDS = {"operator", "template", "typename", "const", "constexpr", "static", "inline", "extern",
              "volatile", "unsigned", "signed", "int", "long", "short", "char", "bool", "void",
              "float", "double", "auto", "return", "final", "override", "noexcept", "thread_local",
              "constinit", "consteval", "mutable", "explicit", "friend", "virtual"}


def tokens(text):
    for m in TOKEN.finditer(text):
        kind = m.lastgroup
        if kind in ("ws", "comment"):
            continue
        if kind == "delim":
            kind = "str"
        yield kind, m.group(0)


def strip_template(stmt):
    """Drops template <...> headers in front of a declaration."""
    while stmt and stmt[0][1] == "template":
        depth = 0
        for i, (kind, text) in enumerate(stmt):
            if text == "<":
                depth += 1
            elif text == ">":
                depth -= 1
                if depth == 0:
                    stmt = stmt[i + 1:]
                    break
        else:
            return []
    return stmt


class Scan:
    def __init__(self, path):
        self.names = set()  # declared at namespace scope
        self.aliases = {}  # alias name -> what it stands for: the same alias twice is no clash
        self.directives = set()  # namespaces opened with `using namespace` for what follows
        self.leaks = False  # defines a macro for what follows
        with open(path, encoding="utf-8", errors="replace") as f:
            self.toks = list(tokens(f.read()))
        self.c_libraries = frozenset()  # set by group()
        # Every name looked up unqualified: a name another file of the batch declares at namespace
        # scope could change what it finds.
        self.used = set()
        prev = ""
        for kind, text in self.toks:
            if kind == "id" and prev not in (".", "->", "::"):
                self.used.add(text)
            prev = text
        self.local_names = set()  # "namespace::name" of those in an anonymous namespace or static
        self.qualified = set()  # "namespace::name" of every one
        self.path = []  # the named namespaces around the current statement
        self.anonymous = 0
        self.local = False
        self.includes = []  # (bracket, name) of each #include
        self.pos = 0
        self.namespace_scope()

    def declare(self, name):
        self.names.add(name)
        qualified = "::".join(self.path + [name])
        self.qualified.add(qualified)
        if self.local:
            self.local_names.add(qualified)

    def namespace_scope(self):
        stmt = []
        toks = self.toks
        while self.pos < len(toks):
            kind, text = toks[self.pos]
            self.pos += 1
            if kind == "pp":
                inc = re.match(r'#\s*include\s*([<"])([^>"]+)[>"]', text)
                if inc:
                    self.includes.append((inc.group(1), inc.group(2)))
                m = re.match(r"#\s*define\s+(\w+)", text)
                if m:
                    self.declare(m.group(1))
                    self.leaks = True
                continue
            if text == "}":
                break
            if text == ";":
                self.statement(stmt)
                stmt = []
                continue
            if text == "{":
                words = [t for k, t in stmt]
                if "namespace" in words or words[:1] == ["extern"]:
                    anonymous = words == ["namespace"] or words == ["inline", "namespace"]
                    named = [w for w in words if w not in ("namespace", "inline", "extern", "::")
                             and not w.startswith('"')]
                    self.anonymous += anonymous
                    self.path += named
                    self.namespace_scope()
                    del self.path[len(self.path) - len(named):]
                    self.anonymous -= anonymous
                    stmt = []
                    continue
                body_start = self.pos
                self.skip_group()
                if not stmt:  # the body after a constructor's initialiser list
                    continue
                if "enum" in words and "class" not in words and "struct" not in words:
                    self.local = self.anonymous > 0
                    self.enumerators(body_start, self.pos - 1)
                stmt.append(("block", "{}"))
                if self.is_function(stmt):
                    self.statement(stmt)
                    stmt = []
                continue
            if text in "([":
                self.skip_group()
                stmt.append(("group", text))
                continue
            stmt.append((kind, text))
        self.statement(stmt)

    @staticmethod
    def is_function(stmt):
        """A '{' that ends a declaration: a function body (no '=' before its parameter list)."""
        stmt = strip_template(stmt)
        for i, (kind, text) in enumerate(stmt):
            if text == "=" or (kind == "id" and text in DECL_KEYWORDS):
                return False
            if kind == "group" and text == "(" and i and stmt[i - 1][0] == "id":
                return True
        return False

    def skip_group(self):
        depth = 1
        while self.pos < len(self.toks) and depth:
            text = self.toks[self.pos][1]
            self.pos += 1
            if text in "([{":
                depth += 1
            elif text in ")]}":
                depth -= 1

    def enumerators(self, begin, end):
        depth = 0
        expect = True
        for kind, text in self.toks[begin:end]:
            if text in "([{":
                depth += 1
            elif text in ")]}":
                depth -= 1
            elif depth == 0 and text == ",":
                expect = True
            elif depth == 0 and expect and kind == "id":
                self.declare(text)
                expect = False

    def statement(self, stmt):
        if not stmt:
            return
        stmt = strip_template(stmt)
        if not stmt:
            return
        words = [t for k, t in stmt]
        self.local = self.anonymous > 0 or words[0] == "static"
        if words[0] == "namespace" and len(words) > 2 and words[2] == "=":
            self.aliases[words[1]] = " ".join(words[3:])
            return
        if words[0] == "using":
            if len(words) > 1 and words[1] == "namespace":
                self.directives.add(" ".join(words[2:]))
            elif len(words) > 2 and words[2] == "=":
                self.aliases[words[1]] = " ".join(words[3:])
            else:
                self.aliases[words[-1]] = " ".join(words)
            return
        if words[0] == "typedef":
            ids = [t for k, t in stmt if k == "id"]
            if ids:
                self.declare(ids[-1])
            return
        for i, w in enumerate(words[:-1]):
            if w in DECL_KEYWORDS:
                j = i + 1
                while j < len(words) and words[j] in ("class", "struct"):
                    j += 1
                if j < len(words) and stmt[j][0] == "id":
                    self.declare(words[j])
                return
        # A macro call at namespace scope (the test framework's TEST(...) {...}) declares names of
        # its own making, unique by construction.
        first = stmt[0]
        if first[0] == "id" and first[1].isupper() and len(stmt) > 1 and stmt[1][1] == "(":
            return
        # Declarators: the identifier before '(', '[', '=', '{', ',' or the end, outside template
        # arguments and initialisers, unless qualified.
        angle = 0
        in_init = False
        for i, (kind, text) in enumerate(stmt):
            if text == "<":
                angle += 1
            elif text == ">":
                angle = max(0, angle - 1)
            if angle:
                continue
            if in_init:
                if text == ",":
                    in_init = False
                continue
            if text == "=":
                in_init = True
                continue
            if kind != "id" or text in SKIP_WORDS:
                continue
            nxt = stmt[i + 1][1] if i + 1 < len(stmt) else ";"
            if nxt in ("(", "[", "=", "{}", ",", ";", ":"):
                prev = stmt[i - 1][1] if i else ""
                if prev in ("::", "operator", ".", "->"):
                    continue
                self.declare(text)
                if nxt in ("(", "{}"):
                    return


# Headers of C libraries and the system declare plain global names (zlib's Byte, X11's Window) that a
# file-local helper of another file in the batch could meet; C++ libraries keep theirs in namespaces.
NAMESPACED_LIBRARIES = ("gtest/", "gmock/", "nlohmann/", "benchmark/")


def c_library_header(bracket, name):
    if bracket != "<" or name.startswith(NAMESPACED_LIBRARIES):
        return False
    return "." in name or "/" in name


class Includes:
    """Whether a file reaches a C library header through the project's own headers."""

    def __init__(self, roots):
        self.roots = roots
        self.memo = {}

    def resolve(self, here, name):
        for base in [os.path.dirname(here)] + self.roots:
            path = os.path.normpath(os.path.join(base, name))
            if os.path.isfile(path):
                return path
        return None

    def c_libraries(self, path, scan=None):
        """The C library headers the file includes, itself or through the project's headers."""
        if path in self.memo:
            return self.memo[path]
        self.memo[path] = frozenset()  # include cycles end here
        scan = scan or Scan(path)
        found = set()
        for bracket, name in scan.includes:
            if c_library_header(bracket, name):
                found.add(name)
            elif bracket == '"':
                target = self.resolve(path, name)
                if target:
                    found |= self.c_libraries(target)
        self.memo[path] = frozenset(found)
        return self.memo[path]


def clash(a, b):
    # Files that see the same C library headers see them in a batch as they do alone.
    if a.directives != b.directives or a.c_libraries != b.c_libraries:
        return True
    if a.names & (b.names | b.used) or b.names & a.used:
        return True
    for name, meaning in a.aliases.items():
        if b.aliases.get(name, meaning) != meaning or (name in b.names):
            return True
        if name not in b.aliases and name in b.used:
            return True
    return any(name in a.names or (name not in a.aliases and name in a.used) for name in b.aliases)


def group(batch, sources, header_names, includes):
    """Yields (group, source): first fit, in the order given."""
    groups = []  # [members, closed]
    for path in sources:
        sc = Scan(path)
        sc.c_libraries = includes.c_libraries(path, sc)
        # A file-local helper named like something a header declares could meet it through another
        # file's includes and make a call ambiguous: such a file is compiled alone.
        if sc.local_names & header_names:
            groups.append([[sc], True])
            yield len(groups) - 1, path
            continue
        placed = None
        for i, (members, closed) in enumerate(groups):
            if len(members) < batch and not closed and not any(clash(sc, m) for m in members):
                placed = i
                break
        if placed is None:
            groups.append([[], False])
            placed = len(groups) - 1
        groups[placed][0].append(sc)
        groups[placed][1] = sc.leaks
        yield placed, path


def header_names(roots):
    names = set()
    for root in roots:
        for path in glob.glob(os.path.join(root, "**", "*.h"), recursive=True):
            names |= Scan(path).qualified
    return names


def main():
    batch = int(sys.argv[1])
    headers = header_names(sys.argv[4:])
    includes = Includes([os.path.abspath(r) for r in sys.argv[4:]])
    targets = {}
    with open(sys.argv[2]) as f:
        for line in f:
            if line.strip():
                target, path = line.rstrip("\n").split("|", 1)
                targets.setdefault(target, []).append(path)
    with open(sys.argv[3], "w") as out:
        for target, sources in targets.items():
            for placed, path in group(batch, sources, headers, includes):
                out.write(f"{target}|{placed}|{path}\n")


if __name__ == "__main__":
    main()
