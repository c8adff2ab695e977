// Bitmap and icon files are checked before they become resources: a file that would make a
// loader read past its end is refused with the script's line.
#include <gtest/gtest.h>

#include <functional>

#include "script_fixture.h"

namespace rc::testing {
namespace {

// A zero-filled file image whose fields are set by offset. put() writes the low byte first, so
// put(2, 78, 4) stores 78, 0, 0, 0, and it returns the object so that calls can be chained. A
// field outside the file throws through at().
class FileBytes {
  public:
    explicit FileBytes(size_t size) : bytes_(size) {}
    FileBytes& put(size_t at, uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes_.at(at + static_cast<size_t>(i)) = static_cast<std::byte>(value >> (8 * i));
        }
        return *this;
    }
    std::vector<std::byte>& bytes() { return bytes_; }

  private:
    std::vector<std::byte> bytes_;
};

// A valid 8 x 2, 8-bit BMP with a 2-colour table: 14 + 40 + 8 + 16 bytes.
FileBytes good_bitmap() {
    FileBytes file(78);
    // Offset 2 holds the file size and offset 10 the start of the pixels, 62 = 14 + 40 + 8. Then
    // come header size, width, height, planes, depth and, at 46, the number of colours. Two rows
    // of 8 bytes end exactly at byte 78, so any larger claim runs past the end.
    file.put(0, 'B', 1).put(1, 'M', 1).put(2, 78, 4).put(10, 62, 4);
    file.put(14, 40, 4).put(18, 8, 4).put(22, 2, 4).put(26, 1, 2).put(28, 8, 2);
    file.put(46, 2, 4);
    return file;
}

// A valid one-image ICO: directory, then a 40-byte header and 8 bytes.
FileBytes good_icon() {
    FileBytes file(6 + 16 + 48);
    // Type 1 marks an icon file, followed by an image count of 1. The entry at offset 6 gives the
    // size 48 and the start 22 = 6 + 16, so the image ends at byte 70, the end of the file.
    file.put(2, 1, 2).put(4, 1, 2).put(6 + 8, 48, 4).put(6 + 12, 22, 4).put(22, 40, 4);
    return file;
}

// Stores the bytes as "picture" and compiles a one-line script naming it, so errors are expected
// at test.rc:1.
class BinaryFiles : public ScriptTest {
  protected:
    std::string error_for(const std::string& statement, std::vector<std::byte> file) {
        write("picture", file);
        return error_of(statement + " \"picture\"\n");
    }
};

// The baseline for the damage tests: they show something only if the undamaged files are accepted.
TEST_F(BinaryFiles, AcceptsWellFormedFiles) {
    EXPECT_EQ(error_for("A BITMAP", good_bitmap().bytes()), "");
    EXPECT_EQ(error_for("A ICON", good_icon().bytes()), "");
}

TEST_F(BinaryFiles, RefusesBitmapsThatAreCutShortOrInconsistent) {
    struct Case {
        const char* what;
        std::function<void(FileBytes&)> damage;
        const char* message;
    };
    // Each case spoils one field. Height 3 needs 24 pixel bytes, ending at 86 of 78, and 256
    // colours need 1024 bytes of table. Pixel offset 0xFFFFFFF0 plus 16 would wrap to 0 in 32 bits
    // and the huge width would overflow likewise, so these two fail if the sizes are summed too
    // narrowly.
    const Case cases[] = {
        {"not BMP", [](FileBytes& f) { f.put(0, 'X', 1); }, "is not a BMP file"},
        {"header size", [](FileBytes& f) { f.put(14, 20, 4); }, "has an unknown header size 20"},
        {"header past the end", [](FileBytes& f) { f.put(14, 0x10000, 4); },
         "is cut short inside its header"},
        {"depth", [](FileBytes& f) { f.put(28, 7, 2); },
         "has an invalid size, plane count or colour depth"},
        {"zero width", [](FileBytes& f) { f.put(18, 0, 4); },
         "has an invalid size, plane count or colour depth"},
        {"pixels past the end", [](FileBytes& f) { f.put(22, 3, 4); },
         "is cut short: its colour table or pixels end past the end of the file"},
        {"pixel offset past the end", [](FileBytes& f) { f.put(10, 0xFFFFFFF0, 4); },
         "is cut short: its colour table or pixels end past the end of the file"},
        {"colour table past the end", [](FileBytes& f) { f.put(46, 256, 4); },
         "is cut short: its colour table or pixels end past the end of the file"},
        {"huge width", [](FileBytes& f) { f.put(18, 0x7FFFFFFF, 4); },
         "is cut short: its colour table or pixels end past the end of the file"},
    };
    for (const Case& c : cases) {
        FileBytes file = good_bitmap();
        c.damage(file);
        EXPECT_EQ(error_for("A BITMAP", file.bytes()),
                  std::string("test.rc:1: bitmap file 'picture' ") + c.message)
            << c.what;
    }
    // Ten bytes still begin with "BM" but are fewer than the 14 of the file header.
    std::vector<std::byte> truncated = good_bitmap().bytes();
    truncated.resize(10);
    EXPECT_EQ(error_for("A BITMAP", truncated),
              "test.rc:1: bitmap file 'picture' is not a BMP file");
}

TEST_F(BinaryFiles, RefusesIconsThatAreCutShortOrInconsistent) {
    struct Case {
        const char* what;
        std::function<void(FileBytes&)> damage;
        const char* message;
    };
    // Nine directory entries would need 6 + 9 * 16 = 150 bytes of the 70. A size of 49 ends one
    // byte too far, at 71, and offset 0xFFFFFFFF plus 48 would wrap to 47 in 32 bits.
    const Case cases[] = {
        {"cursor file", [](FileBytes& f) { f.put(2, 2, 2); }, "is not an ICO file"},
        {"no images", [](FileBytes& f) { f.put(4, 0, 2); }, "holds no images"},
        {"directory past the end", [](FileBytes& f) { f.put(4, 9, 2); },
         "is cut short inside its directory"},
        {"image past the end", [](FileBytes& f) { f.put(6 + 8, 49, 4); },
         "has image 1 outside the file"},
        {"image offset overflowing", [](FileBytes& f) { f.put(6 + 12, 0xFFFFFFFF, 4); },
         "has image 1 outside the file"},
        {"empty image", [](FileBytes& f) { f.put(6 + 8, 0, 4); }, "has image 1 outside the file"},
    };
    for (const Case& c : cases) {
        FileBytes file = good_icon();
        c.damage(file);
        EXPECT_EQ(error_for("A ICON", file.bytes()),
                  std::string("test.rc:1: icon file 'picture' ") + c.message)
            << c.what;
    }
}

TEST_F(BinaryFiles, FindsFilesRelativeToTheScriptWithEitherSeparator) {
    write("art/pic.bmp", good_bitmap().bytes());
    const auto compiled = compile("A BITMAP \"art\\pic.bmp\"\nB BITMAP \"art/pic.bmp\"\n");
    // The script itself comes first, and the picture is listed once although two statements read
    // it.
    const std::vector<std::filesystem::path> expected = {folder() / "test.rc",
                                                         folder() / "art/pic.bmp"};
    EXPECT_EQ(compiled.dependencies, expected) << "both spellings name the same file";
}

}  // namespace
}  // namespace rc::testing
