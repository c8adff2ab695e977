// The controls of RAIDERS' settings dialog, shared by its code and its resource script.
#pragma once

#define RAIDERS_ENABLED_CONTROL 10
// The radio buttons, one a kind of invader.
#define RAIDERS_SAUCER_CONTROL 104
#define RAIDERS_COMET_CONTROL 105
#define RAIDERS_BEETLE_CONTROL 106
#define RAIDERS_RANDOM_CONTROL 107
