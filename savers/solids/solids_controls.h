// The controls of Solids' settings dialog, shared by its code and its resource script.
#pragma once

#define SOLIDS_SPEED_CONTROL 1000
#define SOLIDS_ENABLED_CONTROL 1001
#define SOLIDS_FAST_SPIN_CONTROL 1002
