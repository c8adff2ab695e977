// The whole platform API.
#pragma once

#include "win16/gdi_blit.h"
#include "win16/gdi_caps.h"
#include "win16/gdi_dc.h"
#include "win16/gdi_dib.h"
#include "win16/gdi_draw.h"
#include "win16/gdi_objects.h"
#include "win16/gdi_palette.h"
#include "win16/gdi_region.h"
#include "win16/gdi_types.h"
#include "win16/runtime.h"
#include "win16/task.h"
#include "win16/types.h"
