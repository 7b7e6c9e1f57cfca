#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

// One discount offer of the card flip: 23 packed bytes as the server sends them.
struct rDiscountOffer {
  int32_t OfferId = 0;
  uint16_t ItemNumber = 0;
  int32_t ListPrice = 0;  // official silver; 99999 is not shown
  int32_t OfferPrice = 0;
};

// The card flip's discount table (66/53), looked up by offer id.
class TFDiscountItemData {
 public:
  static constexpr int kOffers = 501;  // records 0..500
  static constexpr size_t kRecordSize = 23;

  // The 66/53 payload from the sub-code on: count (32-bit), then the records.
  void Load(std::string_view Payload);
  void Clear();
  void BuildIndex();
  // The record number of an offer, -1 when the table does not list it. The full 32-bit id is the
  // key; of two records with one id the first wins.
  int FindOffer(int32_t OfferId) const;
  const rDiscountOffer& Offer(int Record) const { return Offers[size_t(Record)]; }

  uint16_t OfferCount = 0;

 private:
  std::array<rDiscountOffer, kOffers> Offers{};
  std::map<int32_t, int> IdIndex;
};

inline std::unique_ptr<TFDiscountItemData> FDiscountItemData;
