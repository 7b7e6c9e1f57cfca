#pragma once

class TFConnect;

// Connects the protocol object to what the shell owns: the send queue of the game connection, the
// receive pause, the state the login messages read and the handlers of the shell's messages.
void WireProtocol(TFConnect& connect);
