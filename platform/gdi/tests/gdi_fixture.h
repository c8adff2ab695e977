// A session whose screen tests can configure, read pixel by pixel, and draw pictures of.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "gdi/core/display_config.h"
#include "gdi/objects/bitmap.h"
#include "gdi/objects/object_table.h"
#include "gdi/surface/screen.h"
#include "testing/session_fixture.h"
#include "win16.h"

namespace platform::gdi::testing {

class GdiTest : public platform::testing::SessionTest {
  protected:
    void SetUp() override { session(); }

    // Before the first drawing call.
    void use_display(const DisplayConfig& config) {
        ASSERT_TRUE(session().service<DisplaySetup>().configure(config));
    }
    Screen& screen() { return session().service<Screen>(); }
    GdiObjects& gdi_objects() { return session().service<GdiObjects>(); }
    Surface& surface_of(HBITMAP bitmap) {
        Bitmap* found = gdi_objects().find<Bitmap>(bitmap.value(), HandleType::Bitmap);
        if (!found) {
            throw std::invalid_argument("not a live bitmap");
        }
        return found->surface();
    }

    // The area as rows of characters, one per pixel, from the legend ('?' for other values).
    static std::vector<std::string> picture(const Surface& surface, const Rect& area,
                                            const std::map<uint32_t, char>& legend) {
        std::vector<std::string> rows;
        for (int32_t y = area.top; y < area.bottom; ++y) {
            std::string row;
            for (int32_t x = area.left; x < area.right; ++x) {
                auto it = legend.find(surface.at(x, y));
                row += it == legend.end() ? '?' : it->second;
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Hardware indices of some static colours on the 256-colour display.
    static constexpr uint32_t black = 0;
    static constexpr uint32_t dark_red = 1;
    static constexpr uint32_t red = 249;
    static constexpr uint32_t blue = 252;
    static constexpr uint32_t white = 255;
};

}  // namespace platform::gdi::testing
