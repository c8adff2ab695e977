// The tests every module's dialog shares; each module's test instantiates them with its own
// module file and template (see saver_dialog_test.h).
#include <gtest/gtest.h>

#include "savers/testing/saver_dialog_test.h"

namespace velora_host::testing {

// A module of a plain dialog has no frame row, one of other refusals no refusal rows, and every
// test program links all three tests.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SaverLayoutTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SaverFrameTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SaverRefusalTest);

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

// The texts are typed in the order of the fields, as a program sets them.
TEST_P(SaverRefusalTest, RefusesTheFirstValueOutOfRangeAndStaysOpen) {
    const SaverRefusalCase& c = GetParam();
    ASSERT_EQ(c.fields.size(), c.refusal.typed.size());
    open();
    for (size_t i = 0; i < c.fields.size(); ++i) {
        type(c.fields[i], c.refusal.typed[i]);
    }
    expect_ok_refused(c.refusal.field, c.refusal.message);
}

}  // namespace velora_host::testing
