// The whole platform API.
#pragma once

#include "win16/geometry.h"
#include "win16/input.h"
#include "win16/keyboard.h"
#include "win16/message.h"
#include "win16/paint.h"
#include "win16/procedure.h"
#include "win16/runtime.h"
#include "win16/task.h"
#include "win16/timer.h"
#include "win16/types.h"
#include "win16/window.h"
