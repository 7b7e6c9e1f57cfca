#pragma once

class TDispatcher;
class TFuncsManage;

// Binds the feature-switch messages 1/15, 1/16 and 1/17 to `FuncsManage`, and its reset to the
// client's reset to the login state.
void WireFuncsManage(TDispatcher& routes);

// Gives every flag byte the switches apply its effect on the windows.
void WireFeatureSwitches(TFuncsManage& Funcs);
