#pragma once

namespace platform {
class Dialogs;
}

// Tells the player, one box each, of the picture files found damaged since the last call, as a
// damaged table is told of. Main thread (a tick): no picture lock is held while a box is up.
void ShowDamagedPictures(platform::Dialogs& Dialogs);
