// Tasks: the running program instance and giving the processor to others.
#pragma once

#include "win16/types.h"

HTASK GetCurrentTask();
// Lets every other task that has work run once before the caller continues.
void Yield();
