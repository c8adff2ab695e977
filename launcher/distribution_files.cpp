/*
 * Compresses host files into the SZDD form and expands them again, one file at a time, refusing to
 * replace anything that exists. Both directions first settle the output name, then write through
 * NewFile, whose result appears under that name only after finish has succeeded. Each file reports
 * its own failure, and the two entry functions go on with the next one and fold the results into
 * one exit status.
 */
#include "launcher/distribution_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "ext/lzexpand/szdd_format.h"
#include "launcher/host_file_bytes.h"
#include "szdd_encoder.h"

namespace launcher {

namespace {

namespace fs = std::filesystem;
using platform::lz::HeaderKind;
using platform::lz::SzddHeader;

// Writes the new file beside its final name and renames it into place, so that a failed write
// leaves nothing half written under that name.
class NewFile {
  public:
    // The partial name is made from path_, since the argument has been moved from; path_ must
    // therefore stay declared before partial_. For TOLF.EXE it is TOLF.EXE.partial in the same
    // folder, so the rename does not cross file systems. A failed open is not reported here but
    // makes write and finish return false.
    explicit NewFile(fs::path path)
        : path_(std::move(path)), partial_(path_.string() + ".partial") {
        out_.open(partial_, std::ios::binary | std::ios::trunc);
    }
    // Leaving early on any error path removes the partial file; the caller has nothing to clean
    // up.
    ~NewFile() {
        if (!done_) {
            std::error_code ignored;
            out_.close();
            fs::remove(partial_, ignored);
        }
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    bool write(std::span<const uint8_t> data) {
        out_.write(reinterpret_cast<const char*>(data.data()),
                   static_cast<std::streamsize>(data.size()));
        return out_.good();
    }
    bool finish() {
        // Closing writes out what is still buffered, so a late write error is seen before the
        // rename.
        out_.close();
        std::error_code failure;
        if (out_.fail()) {
            return false;
        }
        fs::rename(partial_, path_, failure);
        // A failed rename leaves done_ false, and the destructor then removes the partial file.
        done_ = !failure;
        return done_;
    }

  private:
    fs::path path_;
    fs::path partial_;
    std::ofstream out_;
    bool done_ = false;
};

bool refuse_existing(const fs::path& output) {
    std::error_code failure;
    // symlink_status does not follow links, so even a link to a missing target counts as existing.
    // The check matters because the rename at the end could otherwise replace a file without
    // asking.
    if (fs::exists(fs::symlink_status(output, failure))) {
        std::fprintf(stderr, "velora: %s exists already; move it away first\n", output.c_str());
        return true;
    }
    return false;
}

bool compress_one(const fs::path& input) {
    std::optional<std::vector<uint8_t>> data = read_host_file(input);
    if (!data) {
        std::fprintf(stderr, "velora: cannot read %s\n", input.c_str());
        return false;
    }
    // The expanded length is recorded in 32 bits: 4294967295 bytes still pass, one more does not.
    if (data->size() > UINT32_MAX) {
        std::fprintf(stderr, "velora: %s is larger than 4 GB, which the format cannot record\n",
                     input.c_str());
        return false;
    }
    uint8_t replaced = 0;
    // Besides the name, this yields the replaced character that goes into the compressed data, so
    // it must run before the compressor.
    fs::path output = platform::lz::compressed_name(input.string(), replaced);
    if (refuse_existing(output)) {
        return false;
    }
    std::vector<uint8_t> compressed = velora_tools::compress_szdd(*data, replaced);
    NewFile file(output);
    if (!file.write(compressed) || !file.finish()) {
        std::fprintf(stderr, "velora: cannot write %s\n", output.c_str());
        return false;
    }
    std::printf("%s -> %s (%zu -> %zu bytes)\n", input.c_str(), output.c_str(), data->size(),
                compressed.size());
    return true;
}

// The expanded name: the recorded character in place of the trailing "_", or, where none was
// recorded, the name without it (as files named NAME.EXT_ by other tools expect).
std::optional<std::string> expanded_file_name(const std::string& name, const SzddHeader& header) {
    if (name.empty() || name.back() != '_') {
        return std::nullopt;
    }
    // README.TXT_ becomes README.TXT. A name like NOTES._ loses the dot as well and becomes NOTES,
    // while a lone _ leaves nothing and gives no name.
    if (header.replaced_character == 0) {
        std::string base = name.substr(0, name.size() - 1);
        if (base.ends_with(".")) {
            base.pop_back();
        }
        return base.empty() ? std::nullopt : std::optional<std::string>(base);
    }
    return platform::lz::expanded_name(name, header);
}

bool expand_one(const fs::path& input, const std::optional<fs::path>& folder) {
    std::ifstream in(input, std::ios::binary);
    std::array<uint8_t, platform::lz::szdd_header_size> first{};
    in.read(reinterpret_cast<char*>(first.data()), static_cast<std::streamsize>(first.size()));
    // A file shorter than the header sets both the end and the fail state and goes on to the
    // header check; one that cannot be opened has only the fail state and stops here.
    if (!in && !in.eof()) {
        std::fprintf(stderr, "velora: cannot read %s\n", input.c_str());
        return false;
    }
    SzddHeader header;
    // Only the bytes really read are passed, so a short file is not judged by the zeros that fill
    // the rest of the array.
    HeaderKind kind = platform::lz::read_szdd_header(
        std::span<const uint8_t>(first.data(), static_cast<size_t>(in.gcount())), header);
    if (kind != HeaderKind::Compressed) {
        std::fprintf(stderr, "velora: %s is not %s\n", input.c_str(),
                     kind == HeaderKind::Plain ? "a compressed file"
                                               : "compressed in the only known mode (A)");
        return false;
    }
    std::optional<std::string> name = expanded_file_name(input.filename().string(), header);
    if (!name) {
        std::fprintf(stderr, "velora: cannot tell the expanded name of %s (it does not end in _)\n",
                     input.c_str());
        return false;
    }
    fs::path output = (folder ? *folder : input.parent_path()) / *name;
    if (refuse_existing(output)) {
        return false;
    }
    NewFile file(output);
    platform::lz::SzddExpander expander;
    // The input stream already stands behind the header, so the expander starts with the
    // compressed data.
    platform::lz::ExpandResult result = expander.expand(
        [&in](std::span<uint8_t> into) -> ptrdiff_t {
            in.read(reinterpret_cast<char*>(into.data()),
                    static_cast<std::streamsize>(into.size()));
            // A short read at the end of the file is not an error: it returns the bytes it got,
            // and later reads return 0. Only a broken stream gives -1.
            return in.bad() ? -1 : static_cast<ptrdiff_t>(in.gcount());
        },
        [&file](std::span<const uint8_t> data) { return file.write(data); },
        header.expanded_length);
    if (result == platform::lz::ExpandResult::Truncated ||
        result == platform::lz::ExpandResult::ReadFailed) {
        std::fprintf(stderr,
                     "velora: %s is damaged: its data ends before the %u bytes it records\n",
                     input.c_str(), header.expanded_length);
        return false;
    }
    // finish runs only after a complete expansion, so a partly expanded file never gets the final
    // name.
    if (result != platform::lz::ExpandResult::Done || !file.finish()) {
        std::fprintf(stderr, "velora: cannot write %s\n", output.c_str());
        return false;
    }
    std::printf("%s -> %s (%u bytes)\n", input.c_str(), output.c_str(), header.expanded_length);
    return true;
}

}  // namespace

int compress_files(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        std::fputs(
            "velora: compress expects the files to compress, e.g. velora compress VELORA.EXE\n",
            stderr);
        return 2;
    }
    int status = 0;
    // A failed file does not stop the rest; the status stays 1 even if later files succeed.
    for (const std::string& file : arguments) {
        if (!compress_one(file)) {
            status = 1;
        }
    }
    return status;
}

int expand_files(const std::vector<std::string>& arguments) {
    std::vector<std::string> files;
    std::optional<fs::path> folder;
    // All arguments are read before any file is expanded, so -d applies to every file wherever it
    // stands, and the last one counts if it is repeated.
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "-d") {
            if (i + 1 == arguments.size()) {
                std::fputs("velora: -d needs a directory\n", stderr);
                return 2;
            }
            folder = arguments[++i];
            std::error_code failure;
            if (!fs::is_directory(*folder, failure)) {
                std::fprintf(stderr, "velora: -d %s: not a directory\n", folder->c_str());
                return 2;
            }
        } else {
            files.push_back(arguments[i]);
        }
    }
    if (files.empty()) {
        std::fputs(
            "velora: expand expects compressed files, e.g. velora expand VELORA.EX_ -d out\n",
            stderr);
        return 2;
    }
    int status = 0;
    for (const std::string& file : files) {
        if (!expand_one(file, folder)) {
            status = 1;
        }
    }
    return status;
}

}  // namespace launcher
