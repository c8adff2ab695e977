/*
 * Describes a library module whose remaining fields are null or zero.
 */
#include "win16.h"

extern "C" const MODULEDEFINITION velora_module = {MODULE_LIBRARY, nullptr, nullptr, nullptr, 0, 0};
