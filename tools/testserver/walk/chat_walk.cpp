// Talks in the world through the real client window against the test server: after the login the
// player presses Enter, types a line on the say channel, whispers with "/t" and plays an emote from
// the emote window; the server logs the exact 2/2, 2/3 and 32/1 it received.
//
//   chat_walk <sample program folder> [screens folder]
//
// With a screens folder (under Xvfb, see chat.sh) the open channel panel and the emote window are
// grabbed into chat-channels.png and chat-emotes.png there. Exits 0 when all of that held.
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "GameServer.h"
#include "ServerList.h"
#include "WalkDriver.h"
#include "WorldLogIn.h"
#include "WorldSteps.h"
#include "characters/Player.h"
#include "hud/EmoteImages.h"
#include "hud/Se_EmotiomForm.h"
#include "hud/Se_InputBar.h"
#include "map/Map.h"
#include "shell/FCtrl.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"

namespace {

// The bytes of 2/2 "hello", 2/3 to the offline "Bob" with "hi", and 32/1 with emote 101.
const char* const kSay = "02 02 68 65 6C 6C 6F";
const char* const kWhisper = "02 03 00 00 00 00 03 42 6F 62 68 69";
const char* const kEmote = "20 01 65";

class ChatWalk {
 public:
  ChatWalk(walk::WalkDriver& driver, walk::ServerLog& log, const testserver::WorldCharacter& c)
      : d_(driver), log_(log), c_(c) {}

  int Run() {
    if (int failed = walk::EnterWorld(d_, c_.Account, "KV9")) return failed;
    if (!d_.Until("the chat bar shows", [] { return Se_InputBar && Se_InputBar->Visible; })) return 1;
    d_.Frames(5);
    if (!Say("hello", kSay, "the say line reaches the server")) return 1;
    if (!Say("/t Bob hi", kWhisper, "the whisper reaches the server")) return 1;

    d_.Click(*Se_InputBar->ChannelSwitchButton);
    if (!d_.Until("the channel panel opens", [] { return Se_InputBar->ChannelPanel->Visible; })) return 1;
    d_.Frames(10);
    d_.Screen("chat-channels");
    d_.Click(*Se_InputBar->ChannelButtons[2]);
    if (!d_.Until("a channel button closes the panel",
                  [] { return !Se_InputBar->ChannelPanel->Visible && Se_InputBar->CurrentChannel == 2; }))
      return 1;

    d_.Click(*Se_InputBar->EmoteButton);
    if (!d_.Until("the emote button opens the emote window", [] {
          return Se_EmotiomForm && Se_EmotiomForm->Visible && Se_EmotiomForm->CurrentTab == 0;
        }))
      return 1;
    d_.Click(*Se_EmotiomForm->Tabs[1]);
    if (!d_.Until("the emote tab shows", [] { return Se_EmotiomForm->Emotes[1]->Visible; })) return 1;
    d_.Frames(5);
    d_.Click(*Se_EmotiomForm->Emotes[1]);
    if (!d_.Until("the emote reaches the server", [this] { return log_.Has(kEmote); })) return 1;
    d_.Frames(10);
    d_.Screen("chat-emotes");
    std::cout << "chat walk: the server received " << kSay << ", " << kWhisper << " and " << kEmote
              << std::endl;
    return 0;
  }

 private:
  bool Say(const std::string& line, const char* hex, const char* what) {
    d_.Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    if (!d_.Until("Enter gives the chat line the focus",
                  [] { return Se_HInputDevice && Se_HInputDevice->FFocusedObject == Se_InputBar->Editor; }))
      return false;
    d_.Type(line);
    d_.Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    return d_.Until(what, [this, hex] { return log_.Has(hex); });
  }

  walk::WalkDriver& d_;
  walk::ServerLog& log_;
  testserver::WorldCharacter c_;
};

}  // namespace

int main(int argc, char** argv) {
  return walk::RunWorldWalk<ChatWalk>(argc, argv, "chat_walk");
}
