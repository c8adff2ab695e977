/*
 * Compares a captured frame with a reference PNG and puts the result into words for a test's
 * message; an empty optional means that they match. match_golden_png() reads the reference, has
 * frame_difference() compare the two, and on a problem saves the actual frame beside the
 * reference.
 */
#include "display/golden_image.h"

#include <cstdio>

#include "display/png_file.h"

namespace platform::display {

namespace {

std::string words(gdi::Rgb color) {
    char text[20];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", color.red, color.green, color.blue);
    return text;
}

}  // namespace

// The sizes are compared first because the loops index both frames by the actual one's width and
// height. All differing pixels are counted, but just the first, by rows from the top, is
// described.
std::optional<std::string> frame_difference(const Frame& expected, const Frame& actual) {
    if (expected.width != actual.width || expected.height != actual.height) {
        return "size " + std::to_string(actual.width) + " x " + std::to_string(actual.height) +
               ", expected " + std::to_string(expected.width) + " x " +
               std::to_string(expected.height);
    }
    size_t differing = 0;
    std::string first;
    for (int32_t y = 0; y < actual.height; ++y) {
        for (int32_t x = 0; x < actual.width; ++x) {
            if (expected.at(x, y) == actual.at(x, y)) {
                continue;
            }
            if (differing++ == 0) {
                first = "first at (" + std::to_string(x) + ", " + std::to_string(y) +
                        "): " + words(actual.at(x, y)) + ", expected " + words(expected.at(x, y));
            }
        }
    }
    if (differing == 0) {
        return std::nullopt;
    }
    return std::to_string(differing) + " pixels differ, " + first;
}

std::optional<std::string> match_golden_png(const Frame& actual,
                                            const std::filesystem::path& golden) {
    std::optional<Frame> expected = read_png(golden);
    // An unreadable reference counts as a problem too, so the actual frame is still saved.
    std::optional<std::string> problem =
        expected ? frame_difference(*expected, actual)
                 : std::optional<std::string>("cannot read " + golden.string());
    if (problem) {
        std::filesystem::path written = golden;
        // For box.png this is box.actual.png in the same directory, so the reference is not
        // overwritten.
        written.replace_filename(golden.stem().string() + ".actual.png");
        if (std::optional<std::string> failure = write_png(actual, written)) {
            *problem += "; " + *failure;
        } else {
            *problem += "; the frame is in " + written.string();
        }
    }
    return problem;
}

}  // namespace platform::display
