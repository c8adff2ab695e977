// Procedure instances: values that name a callback and fit the 32-bit fields programs keep them in.
//
// Every procedure the API hands out (a window's or class's procedure, a procedure instance) is such
// a value; every place that takes a procedure accepts one as well as a plain function pointer.
// Calling through an instance after FreeProcInstance is caught: the call returns 0.
#pragma once

#include "win16/types.h"

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC proc);
