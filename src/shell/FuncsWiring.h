#pragma once

class TDispatcher;

// Binds the feature-switch messages 1/15, 1/16 and 1/17 to `FuncsManage`, and its reset to the
// client's reset to the login state.
void WireFuncsManage(TDispatcher& routes);
