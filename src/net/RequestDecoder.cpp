/*
 * Turns a request back into named fields for a log line. Decode picks a layout by the first one or
 * two bytes, then walks its field list and the payload side by side: ParseSpec reads a token,
 * ReadField moves the offset past the value. Secret fields and whatever lies beyond the point the
 * walk reached are marked on the way, and Describe prints the result with MaskedHex hiding the
 * marked bytes. No state is kept between calls.
 */
#include "net/RequestDecoder.h"

#include <cstdlib>

#include "net/MessageLayouts.h"
#include "net/PayloadCodec.h"

namespace {

using C = TPayloadCodec;

// An exact second byte wins wherever it stands in the table; the first catch-all layout is only
// remembered until the loop ends. The result points into the table, which must outlive the decode.
const TMessageLayout* FindLayout(uint8_t family, uint8_t second) {
  const TMessageLayout* any = nullptr;
  for (const TMessageLayout& layout : RequestLayouts()) {
    if (layout.Family != family) continue;
    if (layout.SubCode == second) return &layout;
    if (layout.SubCode == TMessageLayout::kAnySubCode && !any) any = &layout;
  }
  return any;
}

// The layout of a request that is its family byte alone.
const TMessageLayout* FindFamilyAlone(uint8_t family) {
  for (const TMessageLayout& layout : RequestLayouts()) {
    if (layout.Family == family && layout.SubCode == TMessageLayout::kNoSubCode) return &layout;
  }
  return nullptr;
}

std::string Printable(std::string_view text) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // The backslash is escaped as well, as \x5C, so a \x in the output always starts an escape.
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

// name is a view into the layout's text, so Decode copies it into the field it returns.
struct FieldSpec {
  bool secret = false;
  bool optional = false;
  char type = 0;
  size_t rawCount = 0;
  std::string_view name;
};

// Prefixes may come in either order: "*?s:pw" is a secret, optional text named pw, and "r16:key"
// is 16 raw bytes named key. A token without a colon gets an empty name.
FieldSpec ParseSpec(std::string_view token) {
  FieldSpec spec;
  while (!token.empty() && (token[0] == '*' || token[0] == '?')) {
    (token[0] == '*' ? spec.secret : spec.optional) = true;
    token.remove_prefix(1);
  }
  const size_t colon = token.find(':');
  spec.type = token.empty() ? 0 : token[0];
  if (spec.type == 'r')
    spec.rawCount = std::strtoul(std::string(token.substr(1, colon - 1)).c_str(), nullptr, 10);
  spec.name = colon == std::string_view::npos ? std::string_view() : token.substr(colon + 1);
  return spec;
}

// Reads one field at offset; false when the payload is too short for it.
bool ReadField(std::string_view payload, size_t& at, const FieldSpec& spec, std::string& value) {
  const std::string_view rest = payload.substr(at);
  // The readers give 0 for missing bytes, so value may be set before the width is checked; Decode
  // drops it on false. The offset moves only on success and otherwise stays at the failed field's
  // start.
  auto fixed = [&](size_t width) { return rest.size() >= width ? (at += width, true) : false; };
  auto counted = [&](size_t countWidth, size_t count) {
    if (rest.size() < countWidth + count) return false;
    value = Printable(rest.substr(countWidth, count));
    at += countWidth + count;
    return true;
  };
  switch (spec.type) {
    case 'b':
      value = std::to_string(C::ByteAt(rest, 0));
      return fixed(1);
    case 'o':
      value = C::ReadBool(rest) ? "true" : "false";
      return fixed(1);
    case 'w':
      value = std::to_string(C::ReadU16(rest));
      return fixed(2);
    case 'u':
      value = std::to_string(C::ReadU32(rest));
      return fixed(4);
    case 'i':
      value = std::to_string(C::ReadI32(rest));
      return fixed(4);
    case 'd':
      value = std::to_string(C::ReadDouble(rest));
      return fixed(8);
    case 's':
      return !rest.empty() && counted(1, C::ByteAt(rest, 0));
    case 'S':
      return rest.size() >= 2 && counted(2, C::ReadU16(rest));
    case 'L':
      return rest.size() >= 4 && counted(4, C::ReadU32(rest));
    // Takes all that is left, even nothing, so a field that needs bytes cannot follow it.
    case 't':
      return counted(0, rest.size());
    case 'r':
      return counted(0, spec.rawCount);
    default:
      return false;
  }
}

}  // namespace

TDecodedRequest TRequestDecoder::Decode(std::string_view payload) {
  TDecodedRequest out;
  out.SecretBytes.assign(payload.size(), false);
  if (payload.empty()) return out;
  out.Family = C::ByteAt(payload, 0);
  const TMessageLayout* layout = nullptr;
  size_t at = 1;
  if (payload.size() == 1) {
    layout = FindFamilyAlone(out.Family);
  } else {
    out.Second = C::ByteAt(payload, 1);
    layout = FindLayout(out.Family, out.Second);
    at = 2;
  }
  bool complete = layout != nullptr;
  if (layout) {
    out.Known = true;
    out.Name = layout->Name;
    std::string_view fields = layout->Fields;
    while (!fields.empty()) {
      const size_t blank = fields.find(' ');
      const FieldSpec spec = ParseSpec(fields.substr(0, blank));
      fields = blank == std::string_view::npos ? std::string_view() : fields.substr(blank + 1);
      // An optional field is skipped only when the payload is used up exactly; a single leftover
      // byte means it must read in full.
      if (spec.optional && at == payload.size()) continue;
      TDecodedField field{std::string(spec.name), {}, spec.secret};
      const size_t start = at;
      if (!ReadField(payload, at, spec, field.Value)) {
        complete = false;
        break;
      }
      if (spec.secret) {
        // The range starts at the field's count, so a secret 03 61 62 63 masks four bytes, not
        // three.
        for (size_t i = start; i < at; ++i) out.SecretBytes[i] = true;
        field.Value = "***";
      }
      out.Fields.push_back(std::move(field));
    }
  }
  // Bytes no layout explains may hold anything, a password too: they are never shown.
  for (size_t i = at; i < payload.size(); ++i) out.SecretBytes[i] = true;
  out.Exact = complete && at == payload.size();
  return out;
}

std::string TRequestDecoder::MaskedHex(std::string_view payload, const std::vector<bool>& secretBytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < payload.size(); ++i) {
    if (i > 0) out += ' ';
    // Bytes beyond the end of secretBytes are printed in clear, so callers must pass one flag per
    // payload byte, as Decode does.
    if (i < secretBytes.size() && secretBytes[i]) {
      out += "**";
      continue;
    }
    const auto c = static_cast<unsigned char>(payload[i]);
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string TRequestDecoder::Describe(std::string_view payload) {
  if (payload.empty()) return "empty payload";
  const TDecodedRequest request = Decode(payload);
  std::string line = std::to_string(request.Family);
  if (payload.size() > 1) line += "/" + std::to_string(request.Second);
  if (!request.Known) {
    line += payload.size() > 1 ? " unknown" : " unknown, one byte";
  } else {
    line += " " + request.Name + ":";
    for (const auto& field : request.Fields) line += " " + field.Name + "=" + field.Value;
    // Fields read before the mismatch are still listed; leftover bytes also count as a mismatch.
    if (!request.Exact) line += " (does not fit its layout)";
  }
  return line + " | " + MaskedHex(payload, request.SecretBytes);
}
