#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class TFConnect;

// The server's last word before it drops the connection (family 0): one reason code, turned into
// a status line in the disconnection notice, the buttons it offers and the side effects of a few
// codes, then the 0/0 acknowledgement and a screen transition.
class TDisconnectReasons {
 public:
  struct TReason {
    int Code = 255;    // codes without a text of their own go on as 255
    std::string Text;  // Big5
  };

  // The reason text of a code; count only fills the text of code 98.
  static TReason Reason(uint8_t code, uint8_t count);
  // Codes whose status line names the code and the text.
  static bool NamesText(int code);
  // Codes that offer the back button besides the leave button.
  static bool OffersBack(int code);
  // The notice's status line for the local player's id.
  static std::string StatusLine(const TReason& reason, int32_t playerId);

  // Handles one family-0 message (payload: code, count).
  static void RevDisconnect(TFConnect& connect, std::string_view payload);
  static void Register(TFConnect& connect);
};
