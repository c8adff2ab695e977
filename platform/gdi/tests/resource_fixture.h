// A GDI session with GDIRES.DLL loaded: the bitmaps and icons described in modules/gdires.rc.
#pragma once

#include "gdi/tests/gdi_fixture.h"

namespace platform::gdi::testing {

class ResourceTest : public GdiTest {
  protected:
    ResourceTest() { config().package_dir = GDI_TEST_MODULE_DIR; }
    void load_module() {
        module = LoadLibrary("GDIRES.DLL");
        ASSERT_GE(module.value(), 32) << "GDIRES.DLL not found in " << GDI_TEST_MODULE_DIR;
    }
    void TearDown() override {
        if (module.value() >= 32) {
            FreeLibrary(module);
        }
    }

    HINSTANCE module;
};

}  // namespace platform::gdi::testing
