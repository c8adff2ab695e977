// velora_rc: compiles a resource script into C++ source that links the resource image into a
// module.
//   velora_rc --output FILE.cpp [--depfile FILE.d] [-I DIR]... SCRIPT.rc
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "compiler.h"
#include "output_files.h"

namespace {

// Distinct exit codes let a build tell a failed compile (1) from a bad command line (2).
constexpr int exit_compile_error = 1;
constexpr int exit_usage = 2;

// An empty script or output path means "not given", which parse_options relies on to detect
// missing arguments.
struct Options {
    std::filesystem::path script;
    std::filesystem::path output;
    std::optional<std::filesystem::path> depfile;
    std::vector<std::filesystem::path> include_dirs;
};

constexpr std::string_view usage =
    "usage: velora_rc --output FILE.cpp [--depfile FILE.d] [-I DIR]... SCRIPT.rc\n";

// Reports the specific problem on stderr itself and returns nullopt; main then adds the usage
// text.
std::optional<Options> parse_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool takes_value = arg == "--output" || arg == "--depfile" || arg == "-I";
        // Checked once for every option that takes a value, so each ++i below stays within argv.
        if (takes_value && i + 1 >= argc) {
            std::fprintf(stderr, "velora_rc: %s needs a value\n", argv[i]);
            return std::nullopt;
        }
        if (arg == "--output") {
            options.output = argv[++i];
        } else if (arg == "--depfile") {
            options.depfile = argv[++i];
        } else if (arg == "-I") {
            options.include_dirs.emplace_back(argv[++i]);
        } else if (!arg.empty() && arg[0] != '-' && options.script.empty()) {
            // Only the first bare argument becomes the script. A second one fails the empty() test
            // and is reported as unexpected, as is an unknown option.
            options.script = arg;
        } else {
            std::fprintf(stderr, "velora_rc: unexpected argument '%s'\n", argv[i]);
            return std::nullopt;
        }
    }
    // Can only be judged after the loop, since the arguments may come in any order.
    if (options.script.empty() || options.output.empty()) {
        std::fprintf(stderr, "velora_rc: a script and --output are required\n");
        return std::nullopt;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    // Help is recognised only as the sole argument; next to others, --help is rejected by
    // parse_options.
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::fputs(usage.data(), stdout);
        return 0;
    }
    const auto options = parse_options(argc, argv);
    if (!options) {
        std::fputs(usage.data(), stderr);
        return exit_usage;
    }
    try {
        // The script is compiled completely before anything is written, so a compile error leaves
        // an existing output file untouched.
        const rc::CompiledScript compiled =
            rc::compile_script(options->script, options->include_dirs);
        rc::write_file_atomically(
            options->output, rc::image_source(compiled.image, options->script.filename().string()));
        // Written last, so a depfile is not produced for an output that failed to be written.
        if (options->depfile) {
            rc::write_file_atomically(*options->depfile,
                                      rc::depfile(options->output, compiled.dependencies));
        }
    } catch (const std::exception& error) {
        // Compile, read and write failures all arrive here as exceptions, and the message is
        // printed without a prefix of its own.
        std::fprintf(stderr, "%s\n", error.what());
        return exit_compile_error;
    }
    return 0;
}
