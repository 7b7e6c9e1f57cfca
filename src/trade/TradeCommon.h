#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TBasePlayer;
class TSe_GrBasic;
class TSe_ItemImage;
class TSe_panel;

// What the three trade managers share: the clicked player, the minimum level, the result texts,
// the invitation question and the requests of family 25.
namespace trade_common {

enum class TTradeKind : uint8_t { Item, General, Plus, Soul };

constexpr uint8_t kItemTradeMode = 9;
constexpr uint8_t kGeneralTradeMode = 10;
constexpr uint8_t kPlusTradeMode = 19;
constexpr uint8_t kWatchingFight = 4;
constexpr uint32_t kInviteMs = 30000;

uint8_t CursorMode();
// The other player under the last click; null when the click was on no other player.
TBasePlayer* ClickedPlayer();
// The level field of the feature switches, 30 when the server sent 0.
uint16_t MinTradeLevel();
// The text of a result code (Big5) and how long its box stays.
std::string ResultText(TTradeKind Kind, uint8_t Code, uint32_t& Ms);
void ShowResult(TTradeKind Kind, uint8_t Code);
// Family 25 with the partner id staged.
void Send(uint8_t Sub, int32_t PartnerId = 0);
// A message of no fields.
void SendPlain(uint8_t Family, uint8_t Sub);
// An invitation from the id at payload position 2: declined at once with the question switched off,
// otherwise the timed question with the inviter's figure.
void Invite(std::string_view Payload, const char* QuestionUtf8, uint8_t AcceptSub, uint8_t DeclineSub);
// The scene's use-restriction byte has all of these bits.
bool SceneForbids(uint8_t Mask);
void Box(const char* Utf8, uint32_t Ms);
void Notice(const char* Utf8);
// A 32-bit value at a 1-based payload position; false when it does not fit.
bool ReadI32(std::string_view Payload, size_t At, int32_t& Out);
// A typed amount: digits only (anything else reads 0), saturating just above 32 bits.
int64_t ReadAmount(const std::string& Text);
// The player's own name for his id, else the world-player table's name; empty for id 0.
std::string PlayerName(int32_t Id);
// The amount of the sales profit that fits into the carried money (at most 9,999,999).
uint32_t ProfitToWithdraw(int32_t Money, uint32_t Profit);
// Puts an item record into an icon: the item table's picture, the record and its count; an empty
// record empties the icon.
void ShowItemRecord(TSe_ItemImage& Icon, const std::array<uint8_t, 49>& Record);
// The own general that an offer in the general or the combined trade window has put in the
// confirmed state; other windows leave such a general alone until the trade window hides.
bool InConfirmedTrade(int32_t GeneralId);
// The two 20 x 15 spots of a general trade window whose hint explains the vigour value, at (X, Y)
// of the own half and of the partner's.
std::array<TSe_panel*, 2> MakeVigourHints(TSe_GrBasic& Window, int32_t OwnX, int32_t OwnY, int32_t PartnerX,
                                          int32_t PartnerY);
// Withdraws the sales profit with 30/10, or says why not; the amount sent, 0 when nothing was.
uint32_t WithdrawProfit();

}  // namespace trade_common
