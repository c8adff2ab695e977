/*
 * Puts a table of environments and headless flags through wants_window and compares the answers. A
 * window is expected when headless is off and a display variable holds text. The variables come
 * from a map in each row, so the machine's own display has no influence.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "launcher/display_window.h"

namespace launcher {
namespace {

TEST(DisplayWindowTest, AWindowIsOpenedOnlyWhereThereIsADisplayAndNoWishForNone) {
    struct Case {
        std::map<std::string, std::string> environment;
        bool headless;
        bool window;
    };
    const Case cases[] = {
        {{{"DISPLAY", ":0"}}, false, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, false, true},
        {{{"DISPLAY", ":0"}}, true, false},
        {{}, false, false},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false, false},
    };
    for (const Case& c : cases) {
        // Gives null for an absent name, as getenv does, so the last two rows differ: one has the
        // variables unset, the other has them set but empty.
        auto lookup = [&c](const char* name) -> const char* {
            auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(wants_window(c.headless, lookup), c.window)
            << c.environment.size() << " variables, headless " << c.headless;
    }
}

}  // namespace
}  // namespace launcher
