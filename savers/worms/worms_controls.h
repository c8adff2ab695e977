// The settings dialog's controls, shared by the dialog procedure and the resource script.
#pragma once

#define WORMS_ENABLED_CONTROL 10
#define WORMS_COUNT_CONTROL 11
#define WORMS_TURN_CONTROL 12
#define WORMS_TOGETHER_CONTROL 118
#define WORMS_WIDTH_CONTROL 119
#define WORMS_LENGTH_CONTROL 120
