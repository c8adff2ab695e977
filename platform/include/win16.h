// The whole platform API.
#pragma once

#include "win16/atom.h"
#include "win16/clock.h"
#include "win16/dos.h"
#include "win16/file.h"
#include "win16/heap.h"
#include "win16/memory.h"
#include "win16/module.h"
#include "win16/profile.h"
#include "win16/resource.h"
#include "win16/runtime.h"
#include "win16/task.h"
#include "win16/types.h"
