// The controls of maze's settings dialog, shared by its code and its resource script.
#pragma once

#define MAZE_ENABLED_CONTROL 10
