#pragma once

namespace platform {
class Dialogs;
}

// Tells the player, one box each, of the picture files found damaged since the last call, as a
// damaged table is told of. Main thread (a tick): no picture lock is held while a box is up.
void ShowDamagedPictures(platform::Dialogs& Dialogs);

// Names the first map of the run that the map pack lacks in the message box, which the frame loop
// draws, once (Told records it); the others have their memo lines. A scene change to a missing map
// thus never stops the game inside its handler, however often the server sends one.
void TellMissingMaps(bool& Told);
