// The session clock as programs read it.
#pragma once

#include "win16/types.h"

// Milliseconds since the session started, wrapping at 32 bits.
DWORD GetTickCount();
DWORD GetCurrentTime();
