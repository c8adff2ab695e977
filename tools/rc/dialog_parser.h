// Reads a DIALOG statement after its name and keyword: position and size, the option
// statements (STYLE, CAPTION, CLASS, FONT, MENU) and the controls between BEGIN and END.
#pragma once

#include "dialog_template.h"
#include "preprocessor.h"

namespace rc {

DialogTemplate parse_dialog(Preprocessor& in);

}  // namespace rc
