// The tests every module's dialog shares; each module's test instantiates them with its own
// module file and template (see saver_dialog_test.h).
#include <gtest/gtest.h>

#include "savers/testing/saver_dialog_test.h"

namespace velora_host::testing {

// A module of a plain dialog has no frame row, and every test program links both tests.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SaverLayoutTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SaverFrameTest);

TEST_P(SaverLayoutTest, PlacesEachControlOfTheTemplate) {
    open();
    expect_control(GetParam().control);
    close();
}

TEST_P(SaverFrameTest, IsAThinFramedBorlandDialogOfTheTemplatesSize) {
    open();
    expect_borland_dialog(GetParam().cx, GetParam().cy);
    close();
}

}  // namespace velora_host::testing
