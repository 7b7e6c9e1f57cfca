/*
 * Decodes the packed discount records into a fixed table and maps offer ids to record numbers.
 * Load clears, fills and reindexes in that order, and FindOffer sees only what the last BuildIndex
 * covered.
 */
#include "trade/FDiscountItemData.h"

#include <algorithm>

namespace {

uint32_t U32At(std::string_view P, size_t At) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= uint32_t(uint8_t(P[At + i])) << (8 * i);
  return v;
}

}  // namespace

void TFDiscountItemData::Clear() {
  Offers.fill({});
  IdIndex.clear();
  OfferCount = 0;
}

void TFDiscountItemData::Load(std::string_view Payload) {
  Clear();
  if (Payload.size() < 5) return BuildIndex();
  OfferCount = uint16_t(U32At(Payload, 1));
  const std::string_view body = Payload.substr(5);
  // Only whole records count: 50 bytes give 50 / 23 = 2, and the last 4 bytes are dropped.
  const size_t whole = std::min(body.size() / kRecordSize, size_t(kOffers));
  for (size_t r = 0; r < whole; ++r) {
    const std::string_view b = body.substr(r * kRecordSize, kRecordSize);
    rDiscountOffer& o = Offers[r];
    o.OfferId = int32_t(U32At(b, 0));
    o.ItemNumber = uint16_t(uint8_t(b[12]) | uint8_t(b[13]) << 8);
    o.ListPrice = int32_t(U32At(b, 14));
    o.OfferPrice = int32_t(U32At(b, 18));
  }
  BuildIndex();
}

void TFDiscountItemData::BuildIndex() {
  IdIndex.clear();
  // emplace keeps the first record of a repeated id. Unfilled records share id 0.
  for (int r = 0; r < kOffers; ++r) IdIndex.emplace(Offers[size_t(r)].OfferId, r);
}

int TFDiscountItemData::FindOffer(int32_t OfferId) const {
  const auto it = IdIndex.find(OfferId);
  if (it == IdIndex.end()) return -1;
  return Offers[size_t(it->second)].OfferId == OfferId ? it->second : -1;
}
