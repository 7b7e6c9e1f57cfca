#include "shell/Form1.h"

// The least forms until the socket and its queues exist.
void TForm1::CY_DelSedQueue() {}
void TForm1::CY_DelRevQueue() {}
void CheckReconnect() {}
void SendKeepAlive() {}
void DeliverHttpResults() {}
