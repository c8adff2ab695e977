#include <gtest/gtest.h>

#include "savers/testing/saver_dialog_test.h"

namespace velora_host {
namespace {

class SaverDialogRunTest : public testing::SaverDialogTest {};

TEST_F(SaverDialogRunTest, EscapeCancelsAndTheRunReleasesWhatItLoaded) {
    open_dialog("Z:\\FADE.SAV");
    ASSERT_TRUE(IsWindow(dialog())) << run().error;
    EXPECT_TRUE(GetModuleHandle("BWCC")) << "the control library is loaded for the dialog";
    press_key(VK_ESCAPE);
    EXPECT_TRUE(run().finished);
    EXPECT_EQ(run().end, SaverDialogEnd::Cancelled);
    EXPECT_FALSE(GetModuleHandle("BWCC"));
    EXPECT_FALSE(GetModuleHandle("FADE"));
    EXPECT_TRUE(leaks().empty());
}

TEST_F(SaverDialogRunTest, AModuleWithoutTheTemplateIsReportedInWords) {
    session();
    put_test_module("TESTSAVR.SAV");
    open_dialog("C:\\TESTSAVR.SAV");
    EXPECT_TRUE(run().finished);
    EXPECT_FALSE(run().end.has_value());
    EXPECT_EQ(run().error,
              "cannot show the settings dialog of \"Test pattern\": its template 1 is missing or "
              "names a class that is not registered");
    EXPECT_FALSE(GetModuleHandle("BWCC"));
}

}  // namespace
}  // namespace velora_host
