// The controls of life's settings dialog, shared by its code and its resource script.
#pragma once

#define LIFE_ENABLED_CONTROL 10
#define LIFE_COLOURS_CONTROL 11
#define LIFE_ITERATIONS_CONTROL 12
#define LIFE_SIZE_CONTROL 13
#define LIFE_DELAY_CONTROL 14
#define LIFE_SPARSENESS_CONTROL 15
