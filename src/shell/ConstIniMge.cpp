#include "shell/ConstIniMge.h"

#include <zlib.h>

#include "net/PayloadCodec.h"
#include "runtime/MemoLines.h"

std::unique_ptr<TConstIniMge> ConstIniMge;

namespace {
constexpr size_t kHeader = 6;  // family, sub-code and the 32-bit length

// Inflates into a buffer one byte larger than the record, so an oversized result shows without
// inflating all of it.
bool InflateRecord(const uint8_t* data, size_t size, uint8_t (&out)[TConstIniMge::RecordSize + 1],
                   size_t& produced) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = const_cast<uint8_t*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = out;
  z.avail_out = sizeof out;
  const int rc = inflate(&z, Z_FINISH);
  produced = z.total_out;
  inflateEnd(&z);
  return rc == Z_STREAM_END;
}

// A length byte and up to 30 bytes of text.
std::string ShortString(const uint8_t* field) {
  const size_t len = field[0] > 30 ? 30 : field[0];
  return std::string(reinterpret_cast<const char*>(field + 1), len);
}
}  // namespace

void TConstIniMge::ApplyConstants(const std::string& message) {
  if (message.size() < kHeader) {
    Memo1.Add("23/147 dropped: too short");
    return;
  }
  const int32_t length = TPayloadCodec::I32At(message, 2);
  if (length <= 0 || static_cast<size_t>(length) > message.size() - kHeader) {
    Memo1.Add("23/147 dropped: bad length " + std::to_string(length));
    return;
  }
  uint8_t record[RecordSize + 1] = {};
  size_t produced = 0;
  const auto* data = reinterpret_cast<const uint8_t*>(message.data()) + kHeader;
  if (!InflateRecord(data, static_cast<size_t>(length), record, produced) || produced != RecordSize) {
    Memo1.Add("23/147 dropped: record of " + std::to_string(produced) + " bytes");
    return;
  }
  AuctionMinLevel = static_cast<uint16_t>(record[0] | record[1] << 8);
  AuctionSaleNotice = ShortString(record + 2);
  AuctionBuyNotice = ShortString(record + 33);
}
