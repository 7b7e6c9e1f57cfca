#pragma once
#include <memory>
#include <string>

namespace platform {
class Dialogs;
}

// Tells the player, one box each, of the picture files found damaged since the last call, as a
// damaged table is told of. Main thread (a tick): no picture lock is held while a box is up.
void ShowDamagedPictures(platform::Dialogs& Dialogs);

// Names a map the pack lacks in the message box, which the frame loop draws, so a scene change to
// one never stops the game inside its handler, however often the server sends one. The latest such
// map is named until the player has clicked the notice, once a run, and only while he is on it: the
// notice of a map he has left is dropped. The others have their memo lines. A message that takes
// the box first (the next scene's name) keeps it until it closes, then the notice comes back.
class TMissingMapNotice {
 public:
  // A tick: takes the maps noted since the last one and puts the notice up when the box is free.
  void Tell();

 private:
  std::string text_;   // the notice to tell; empty while no map was missing
  std::string shown_;  // the notice last put into the box
  std::shared_ptr<bool> seen_ = std::make_shared<bool>(false);
};
