// PROGMAN.EXE: the module file that WinExec("PROGMAN") starts. Its code lives in the stand-in's
// library; the module carries the icons (progman.rc) that ExtractIcon finds in "progman.exe".
#include "standins/progman/program_manager.h"

namespace {

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    return progman::run_program_manager(instance, previous, show);
}

}  // namespace

extern "C" const MODULEDEFINITION velora_module = {MODULE_PROGRAM, WinMain, nullptr, nullptr, 0, 0};
