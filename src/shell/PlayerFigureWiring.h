#pragma once

class TFConnect;

// Wires what player figures send and ask (poses, the presence reply, the whisper target) and the
// presence query 9/1.
void WirePlayerFigures(TFConnect& connect);
