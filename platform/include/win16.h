// The whole platform API.
#pragma once

#include "win16/dos.h"
#include "win16/file.h"
#include "win16/runtime.h"
#include "win16/task.h"
#include "win16/types.h"
