// The controls of shuffler's settings dialog, shared by its code and its resource script.
#pragma once

#define SHUFFLER_MIN_CONTROL 100
#define SHUFFLER_MAX_CONTROL 101
#define SHUFFLER_ENABLED_CONTROL 102
#define SHUFFLER_DUMB_CONTROL 103
#define SHUFFLER_BLACK_CONTROL 104
