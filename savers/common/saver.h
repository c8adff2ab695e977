// Everything a module's file needs: the contract's entry points and its settings table, the
// dialog's steps, the fixed compact control ids, the random generator and fixed-point numbers.
#pragma once

#include "fixed_point.h"
#include "saver_controls.h"
#include "saver_dialog_steps.h"
#include "saver_module.h"
#include "saver_random.h"
