// The settings dialog's controls, shared by the module's table and its resource script.
#pragma once

#define SKY_ENABLED_CONTROL 10
#define SKY_COUNT_CONTROL 11
