#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

// The item trade manager: the request on a clicked player in cursor mode 9, the invitation, and
// the family-25 messages that open, fill and close the item trade window.
class TTradeManage {
 public:
  void RequestTrade();
  void RevTradeOpen(std::string_view Payload);     // 25/1
  void RevTradeResult(std::string_view Payload);   // 25/2
  void RevPartnerOffer(std::string_view Payload);  // 25/3
  void RevTradeInvite(std::string_view Payload);   // 25/4

  int32_t PartnerId = 0;
};

// The checks the item and general trade requests share, in order; Mode is the cursor mode, SceneMask
// the scene's restriction bit and SceneText its notice. True when the request may go out.
bool CheckTradeRequest(uint8_t Mode, int32_t& PartnerId, uint8_t SceneMask, const char* SceneText);

inline std::unique_ptr<TTradeManage> TradeManage;
