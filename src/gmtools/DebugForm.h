#pragma once
#include <memory>

// The developer debug form, auto-created last.
class TDebugForm {};

inline std::unique_ptr<TDebugForm> DebugForm;
