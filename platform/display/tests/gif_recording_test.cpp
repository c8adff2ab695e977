/*
 * Records small palette-indexed frames with GifRecording and reads the finished files back through
 * giflib, so the checks rest on what a separate decoder finds in them: rectangles, delays,
 * transparency and palettes. A recording goes through create, then add with each frame's time in
 * milliseconds, then finish with the end time, which must come before the file is read. add and
 * finish answer std::nullopt on success and a message on failure, hence the comparisons.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>

#include "display/gif_recording.h"
#include "testing/session_fixture.h"

namespace {

using platform::display::GifRecording;
using platform::display::IndexedFrame;

// Every pixel starts as value 0 and value 1 is red, so a test changes a pixel by writing 1 at y *
// width + x.
IndexedFrame blank(int32_t width, int32_t height) {
    IndexedFrame frame{width, height, std::vector<uint8_t>(size_t(width * height), 0), {}};
    frame.palette[1] = {255, 0, 0};
    return frame;
}

struct ReadBack {
    int width = 0;
    int height = 0;
    struct Image {
        int left, top, width, height;
        // GIF counts delays in hundredths of a second: 100 ms reads back as 10.
        int delay_cs;
        // The pixel value that lets the image before show through, or NO_TRANSPARENT_COLOR.
        int transparent;
        bool local_palette;
        std::vector<uint8_t> pixels;
    };
    std::vector<Image> images;
};

// A file that cannot be decoded fails the test here and gives a ReadBack without images, so
// callers assert the image count before they index into it.
ReadBack read_gif(const std::filesystem::path& path) {
    int code = 0;
    GifFileType* file = DGifOpenFileName(path.c_str(), &code);
    EXPECT_NE(file, nullptr);
    ReadBack back;
    if (!file || DGifSlurp(file) == GIF_ERROR) {
        ADD_FAILURE() << "unreadable GIF";
        return back;
    }
    back.width = file->SWidth;
    back.height = file->SHeight;
    for (int i = 0; i < file->ImageCount; ++i) {
        const SavedImage& image = file->SavedImages[i];
        GraphicsControlBlock control{};
        // Delay and transparent value sit in an extension block beside the image, not in its
        // descriptor, so they are fetched separately.
        DGifSavedExtensionToGCB(file, i, &control);
        // The raster holds one byte per pixel, row after row. It is copied because closing the
        // file frees giflib's memory.
        back.images.push_back(
            {image.ImageDesc.Left, image.ImageDesc.Top, image.ImageDesc.Width,
             image.ImageDesc.Height, control.DelayTime, control.TransparentColor,
             image.ImageDesc.ColorMap != nullptr,
             std::vector<uint8_t>(
                 image.RasterBits,
                 image.RasterBits + image.ImageDesc.Width * image.ImageDesc.Height)});
    }
    DGifCloseFile(file, &code);
    return back;
}

class GifRecordingTest : public platform::testing::SessionTest {
  protected:
    std::filesystem::path path() { return drive_c() / "out.gif"; }
};

// The first frame is whole; the next keeps only the rectangle that changed, the rest of it
// transparent; a frame that changes nothing lengthens the one before; delays come from the times
// given.
TEST_F(GifRecordingTest, StoresTheChangedRectangleOfEachFrameWithItsDelay) {
    session();
    std::string error;
    std::optional<GifRecording> gif = GifRecording::create(path(), error);
    ASSERT_TRUE(gif) << error;
    IndexedFrame frame = blank(8, 6);
    ASSERT_EQ(gif->add(frame, 0), std::nullopt);
    // These are pixels (3, 2) and (5, 4). The smallest rectangle around both covers columns 3 to 5
    // and rows 2 to 4, which gives the 3 x 3 image at (3, 2) expected below.
    frame.indices[size_t(2 * 8 + 3)] = 1;
    frame.indices[size_t(4 * 8 + 5)] = 1;
    ASSERT_EQ(gif->add(frame, 100), std::nullopt);
    ASSERT_EQ(gif->add(frame, 200), std::nullopt);  // unchanged
    frame.indices[0] = 1;
    // The image added at 100 stays up until this change at 350, through the unchanged frame at
    // 200: 250 ms, a delay of 25.
    ASSERT_EQ(gif->add(frame, 350), std::nullopt);
    // Only the end time tells how long the last image lasts: 400 - 350 = 50 ms, a delay of 5.
    ASSERT_EQ(gif->finish(400), std::nullopt);
    EXPECT_EQ(gif->bytes_written(), std::filesystem::file_size(path()));

    ReadBack back = read_gif(path());
    EXPECT_EQ(back.width, 8);
    EXPECT_EQ(back.height, 6);
    ASSERT_EQ(back.images.size(), 3u);
    EXPECT_EQ((std::vector<int>{back.images[0].left, back.images[0].top, back.images[0].width,
                                back.images[0].height, back.images[0].delay_cs}),
              (std::vector<int>{0, 0, 8, 6, 10}));
    EXPECT_EQ((std::vector<int>{back.images[1].left, back.images[1].top, back.images[1].width,
                                back.images[1].height, back.images[1].delay_cs}),
              (std::vector<int>{3, 2, 3, 3, 25}));
    // Inside the rectangle, what stayed as it was is transparent (the first value no change uses).
    EXPECT_EQ(back.images[0].transparent, NO_TRANSPARENT_COLOR);
    // Both changed pixels have value 1, which leaves 0 free to mean "unchanged".
    EXPECT_EQ(back.images[1].transparent, 0);
    EXPECT_EQ(back.images[1].pixels, (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ((std::vector<int>{back.images[2].left, back.images[2].top, back.images[2].width,
                                back.images[2].height, back.images[2].delay_cs}),
              (std::vector<int>{0, 0, 1, 1, 5}));
    for (const ReadBack::Image& image : back.images) {
        EXPECT_FALSE(image.local_palette);
    }
}

// A palette change recolours every pixel of that value: the frame covers them and brings its own
// palette.
TEST_F(GifRecordingTest, AnAnimatedPaletteGetsAPaletteOfItsOwnOverTheRecolouredPixels) {
    session();
    std::string error;
    std::optional<GifRecording> gif = GifRecording::create(path(), error);
    ASSERT_TRUE(gif) << error;
    IndexedFrame frame = blank(4, 4);
    // In a 4 x 4 frame, indices 5 and 10 are pixels (1, 1) and (2, 2), the corners of the 2 x 2
    // rectangle expected at the end.
    frame.indices[5] = 1;
    frame.indices[10] = 1;
    ASSERT_EQ(gif->add(frame, 0), std::nullopt);
    // The indices stay the same; only the colour behind value 1 turns from red to blue.
    frame.palette[1] = {0, 0, 255};
    ASSERT_EQ(gif->add(frame, 50), std::nullopt);
    ASSERT_EQ(gif->finish(100), std::nullopt);
    ReadBack back = read_gif(path());
    ASSERT_EQ(back.images.size(), 2u);
    EXPECT_FALSE(back.images[0].local_palette);
    EXPECT_TRUE(back.images[1].local_palette);
    EXPECT_EQ((std::vector<int>{back.images[1].left, back.images[1].top, back.images[1].width,
                                back.images[1].height}),
              (std::vector<int>{1, 1, 2, 2}));
}

// The parent folders do not exist, so create gives back nothing and puts the reason into error.
TEST_F(GifRecordingTest, SaysWhyItCannotCreateTheFile) {
    std::string error;
    EXPECT_FALSE(GifRecording::create(drive_c() / "no" / "such" / "folder.gif", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

}  // namespace
