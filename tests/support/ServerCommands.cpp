/*
 * Turns a line of text into the bytes of one message. The first word must be "send"; each later
 * word is converted by its prefix and appended in order, and one bad word rejects the whole line.
 */
#include "support/ServerCommands.h"

#include <charconv>
#include <cstring>
#include <sstream>

#include "net/PayloadCodec.h"

namespace testsupport {

namespace {

// Succeeds only when the whole text is used, so "12x" and an empty text fail.
template <typename T>
bool Number(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, out);
  return error == std::errc{} && at == end;
}

bool Append(const std::string& token, std::string& message) {
  const auto value = [&](size_t prefix) { return std::string_view(token).substr(prefix); };
  if (token.rfind("i32:", 0) == 0) {
    int64_t v = 0;
    // Takes the signed and the unsigned range: -1 and 4294967295 both become four FF bytes.
    if (!Number(value(4), v) || v < INT32_MIN || v > UINT32_MAX) return false;
    message += TPayloadCodec::WriteU32(static_cast<uint32_t>(v));
    return true;
  }
  if (token.rfind("u16:", 0) == 0) {
    uint32_t v = 0;
    if (!Number(value(4), v) || v > 0xFFFF) return false;
    message += TPayloadCodec::WriteU16(v);
    return true;
  }
  if (token.rfind("f64:", 0) == 0) {
    double v = 0;
    std::istringstream in{std::string(value(4))};
    if (!(in >> v)) return false;
    message += TPayloadCodec::WriteDouble(v);
    return true;
  }
  // Words are split at whitespace before this point, so the text cannot contain a space.
  if (token.rfind("s:", 0) == 0) {
    message += value(2);
    return true;
  }
  unsigned v = 0;
  if (!Number(std::string_view(token), v) || v > 255) return false;
  message.push_back(static_cast<char>(v));
  return true;
}

}  // namespace

std::optional<std::string> ParseServerCommand(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  if (!(in >> word) || word != "send") return std::nullopt;
  std::string message;
  while (in >> word) {
    if (!Append(word, message)) return std::nullopt;
  }
  // Reached by "send" alone or with nothing but empty "s:" words.
  if (message.empty()) return std::nullopt;
  return message;
}

}  // namespace testsupport
