/*
 * Gives the tests a folder to write files into and ways to compile a script placed there as
 * test.rc. compile() treats an error as a test failure, while error_of() returns it as text for
 * comparison. Each call overwrites the previous test.rc.
 */
#include "script_fixture.h"

#include <fstream>

#include "compile_error.h"

namespace rc::testing {

std::filesystem::path ScriptTest::write(const std::string& name, std::string_view contents) const {
    const auto path = folder() / name;
    // Lets names such as "art/pic.bmp" bring their own subfolder.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

std::filesystem::path ScriptTest::write(const std::string& name,
                                        const std::vector<std::byte>& contents) const {
    return write(name,
                 std::string_view(reinterpret_cast<const char*>(contents.data()), contents.size()));
}

CompiledScript ScriptTest::compile(std::string_view script) const {
    try {
        return compile_script(write("test.rc", script));
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
        return {};
    }
}

std::string ScriptTest::error_of(std::string_view script) const {
    try {
        compile_script(write("test.rc", script));
    } catch (const CompileError& error) {
        // Paths in messages are the folder's; the tests compare from the file name on.
        std::string message = error.what();
        // Joining with "" ends the folder with a separator, so the message is cut right before the
        // file name.
        const std::string prefix = (folder() / "").string();
        return message.starts_with(prefix) ? message.substr(prefix.size()) : message;
    }
    return "";
}

std::vector<std::byte> ScriptTest::first_resource(std::string_view script) const {
    const CompiledScript compiled = compile(script);
    const auto directory = platform::ResourceDirectory::parse(compiled.image);
    if (!directory || directory->entries().empty()) {
        ADD_FAILURE() << "no resource compiled";
        return {};
    }
    const auto data = directory->entries().front().data;
    // Copied, so the result does not depend on the locals above.
    return {data.begin(), data.end()};
}

}  // namespace rc::testing
