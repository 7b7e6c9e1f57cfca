/*
 * Turns the text boxes and targets of the GM stage into payloads for families 16, 18 and 199.
 * Build picks by family and leaves family 16 to Command, which gives two answers: its return value
 * says whether to send, and Known says whether the sub-code belongs here. Build returns Known, so
 * a known command with an unreadable number gives true with nothing put in out.
 */
#include "net/GmMessages.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "net/PayloadWriter.h"
#include "net/SendState.h"

namespace {

using P = TPayloadWriter;

// A decimal number with an optional sign, as a 32-bit value; none when the text is not one.
std::optional<int64_t> Number(std::string_view Text) {
  // from_chars accepts a minus sign but no plus, so a plus is taken off first. The end check below
  // then refuses text such as "12a".
  if (!Text.empty() && Text.front() == '+') Text.remove_prefix(1);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  if (Text.empty() || error != std::errc() || end != Text.data() + Text.size()) return std::nullopt;
  // The range joins signed and unsigned 32-bit values, so callers can cast to either: 4294967295
  // passes here and becomes -1 as int32_t.
  if (value < INT32_MIN || value > UINT32_MAX) return std::nullopt;
  return value;
}

int64_t NumberOr0(std::string_view Text) {
  return Number(Text).value_or(0);
}

bool Among(uint8_t Sub, std::initializer_list<uint8_t> Subs) {
  return std::find(Subs.begin(), Subs.end(), Sub) != Subs.end();
}

// Fills p with the fields of a family-16 command; false for the sub-codes the message builder makes
// (nothing to send) and, through Known, for a number field that holds no number (nothing either).
bool Command(const TGmStage& g, uint8_t Sub, P& p, bool& Known) {
  Known = true;
  const std::optional<int64_t> id = Number(g.IdText);
  // The comma writes the field and then yields true. The sub-codes down to the withId test ignore
  // id, so an unreadable IdText does not stop them.
  if (Among(Sub, {5, 7, 8, 9, 10})) return p.I(g.LookupTarget), true;
  if (Sub == 6) return p.I(g.QueryTarget), true;
  if (Sub == 11) return p.Add(g.IdText), true;
  if (Among(Sub, {17, 18, 19, 20, 21, 23, 37, 45, 48})) return true;
  if (Sub == 35) return p.I(g.ExtraTarget).B(g.ExtraValue), true;
  if (Sub == 36) return p.I(g.ExtraTarget), true;
  if (Among(Sub, {24, 26, 30, 31})) {
    const std::optional<int64_t> v = Number(Sub == 26 ? g.Edit3Text : g.Edit1Text);
    return v && (p.I(int32_t(*v)), true);
  }
  if (Among(Sub, {42, 43, 44, 46, 47})) {
    // Only the fourth box must hold a number; the fifth box and the id fall back to 0. The byte
    // keeps the low eight bits, so 300 is sent as 44.
    const std::optional<int64_t> four = Number(g.Edit4Text);
    if (!four) return false;
    const auto five = uint32_t(NumberOr0(g.Edit5Text));
    const auto target = int32_t(NumberOr0(g.IdText));
    const auto byte = uint8_t(*four);
    if (Sub == 42) p.U(five).B(byte);
    if (Sub == 43 || Sub == 44) p.I(target).U(five).B(byte);
    if (Sub == 46) p.B(byte).U(five);
    if (Sub == 47) p.I(target).B(byte).U(five);
    return true;
  }
  const bool withId = Among(Sub, {12, 13, 14, 15, 16, 22, 25, 27, 28, 29, 32, 33, 38, 39, 40, 41});
  // Must be set before the return below: an unlisted sub-code leaves with Known false, a listed
  // one without a readable id with Known true.
  Known = withId;
  if (!withId || !id) return false;
  p.I(int32_t(*id));
  if (Among(Sub, {12, 27, 38})) p.Add(g.CommandText);
  if (Sub == 13) p.B(g.ComboValue).W(0).B(0).Add(g.MemoLines);
  if (Sub == 15) p.B(g.ComboValue).B(g.ComboIndex);
  return true;
}

}  // namespace

bool TGmMessages::Build(TSendState& s, const TPreparedArgs&, uint8_t family, uint8_t sub, TBuildResult& out) {
  const TGmStage& g = s.Gm;
  const std::optional<int64_t> id = Number(g.IdText);
  switch (family) {
    case 16: {
      P p(16, sub);
      bool known = false;
      if (Command(g, sub, p, known)) out.Put(p);
      return known;
    }
    case 18:
      if (sub != 2) return false;
      if (id) out.Put(P(18, 2).I(int32_t(*id)).S8(g.CommandText).S16(g.MemoLines));
      return true;
    case 199:
      // 199/4 needs the id and puts nothing without it, yet still returns true; 199/6 does not use
      // the id.
      if (sub == 4 && id) out.Put(P(199, 4).I(s.Player.Id).I(int32_t(*id)).Add(g.CommandText));
      if (sub == 6) out.Put(P(199, 6).I(s.Player.Id).Add(g.CommandText));
      return sub == 4 || sub == 6;
    default:
      return false;
  }
}
