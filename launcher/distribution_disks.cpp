/*
 * Compresses the package's module files, spreads them over disks of limited size and writes one
 * folder per disk, with the installer and a generated setup script on the first. The list of
 * DiskFile entries carries the work from step to step: compression fills the names and bytes,
 * placement sets the disk number, and the script and the written folders both follow from that
 * number. Placement must therefore come before the script is made. The command function only
 * parses arguments and turns the number of disks into an exit code.
 */
#include "launcher/distribution_disks.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "ext/lzexpand/szdd_format.h"
#include "launcher/host_file_bytes.h"
#include "launcher/session_setup.h"
#include "szdd_encoder.h"

namespace launcher {

namespace {

namespace fs = std::filesystem;

// Module files that are not the package's own: Program Manager is an outside program.
constexpr const char* not_shipped[] = {"INSTALL.EXE", "PROGMAN.EXE"};
// The commands go into the group "Velora Tools", the other programs into "Velora".
constexpr const char* tool_programs[] = {"TOCRLF.EXE",   "TOLF.EXE",    "SAMEFILE.EXE",
                                         "UNBUNDLE.EXE", "ALMANAC.EXE", "BIGTEXT.EXE",
                                         "GOTHIC.EXE"};

struct DiskFile {
    std::string name;    // as installed: TOCRLF.EXE
    std::string stored;  // on the disk: TOCRLF.EX_
    std::vector<uint8_t> bytes;
    // The size before compression, summed up for the space the script asks for.
    uint64_t expanded_size = 0;
    // Counted from 1; it stays 0 until place_files has assigned a disk.
    int disk = 0;
};

// The comparison is case-sensitive: TOLF.EXE is taken, tolf.exe is not.
bool is_shipped(const fs::path& file) {
    std::string name = file.filename().string();
    std::string extension = file.extension().string();
    bool module = extension == ".EXE" || extension == ".DLL" || extension == ".SAV";
    return module &&
           std::find(std::begin(not_shipped), std::end(not_shipped), name) == std::end(not_shipped);
}

bool write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the state is tested afterwards; a full host disk may
    // show only here.
    out.close();
    return !out.fail();
}

// One unreadable file gives up the whole package, so that no set of disks is built with a module
// left out.
std::optional<std::vector<DiskFile>> compressed_package(const fs::path& package_dir) {
    std::vector<fs::path> sources;
    std::error_code failure;
    for (const fs::directory_entry& entry : fs::directory_iterator(package_dir, failure)) {
        if (entry.is_regular_file() && is_shipped(entry.path())) {
            sources.push_back(entry.path());
        }
    }
    // Directory iteration has no defined order; sorting makes the disk numbers and the script the
    // same for the same package.
    std::sort(sources.begin(), sources.end());
    std::vector<DiskFile> files;
    for (const fs::path& source : sources) {
        std::optional<std::vector<uint8_t>> data = read_host_file(source);
        if (!data) {
            std::fprintf(stderr, "velora: cannot read %s\n", source.c_str());
            return std::nullopt;
        }
        uint8_t replaced = 0;
        DiskFile file;
        file.name = source.filename().string();
        // This call also sets replaced, the character that the stored name loses, which the
        // compressor needs next; the two calls cannot change places.
        file.stored = platform::lz::compressed_name(file.name, replaced);
        file.bytes = velora_tools::compress_szdd(*data, replaced);
        file.expanded_size = data->size();
        files.push_back(std::move(file));
    }
    return files;
}

// Puts each file on the first disk that still has room for it; disk 1 starts with `disk1_used`.
bool place_files(std::vector<DiskFile>& files, uint64_t disk_size, uint64_t disk1_used) {
    // Element 0 is disk 1, so the index is one less than the disk number.
    std::vector<uint64_t> used{disk1_used};
    for (DiskFile& file : files) {
        // This check guarantees that a newly added disk can hold the file, because the search
        // below adds one without testing the size again.
        if (file.bytes.size() > disk_size) {
            std::fprintf(stderr,
                         "velora: %s (%zu bytes compressed) does not fit a disk of %llu "
                         "bytes; give a larger --disk-size\n",
                         file.stored.c_str(), file.bytes.size(),
                         static_cast<unsigned long long>(disk_size));
            return false;
        }
        size_t disk = 0;
        // Earlier disks are tried again for each file. With disks of 368640 bytes and 300000 used
        // on disk 1, a file of 100000 goes to disk 2, yet a following one of 50000 still goes to
        // disk 1, making 350000.
        while (disk < used.size() && used[disk] + file.bytes.size() > disk_size) {
            ++disk;
        }
        if (disk == used.size()) {
            used.push_back(0);
        }
        used[disk] += file.bytes.size();
        file.disk = static_cast<int>(disk) + 1;
    }
    return true;
}

std::string disk_label(int disk) {
    return "Velora Disk " + std::to_string(disk);
}

std::string setup_script(const std::vector<DiskFile>& files, int disks) {
    uint64_t needed = 0;
    for (const DiskFile& file : files) {
        // The expanded sizes count here, since the files take up that much once installed.
        needed += file.expanded_size;
    }
    std::string s;
    // Every line of the script ends in CR LF, including those appended directly to the string
    // further down.
    auto line = [&s](const std::string& text) { s += text + "\r\n"; };
    line("; Velora's add-on package: the setup script INSTALL reads from disk 1.");
    line("[data]");
    line("defdir=C:\\VELORA");
    line("[needed.space]");
    line("minspace=" + std::to_string(needed));
    line("[dialog]");
    line("caption=\"Velora Setup\"");
    line("[disks]");
    for (int disk = 1; disk <= disks; ++disk) {
        // For the first disk this gives 1=.,"Velora Disk 1".
        line(std::to_string(disk) + "=.,\"" + disk_label(disk) + "\"");
    }
    line("[app.copy.appstuff]");
    line("#velora.files,0:");
    line("[velora.files]");
    for (const DiskFile& file : files) {
        // A file on disk 2 gives a line such as 2:TOCRLF.EX_,"TOCRLF.EXE", so the number must
        // match the folder the file is written to.
        line(std::to_string(file.disk) + ":" + file.stored + ",\"" + file.name + "\"");
    }
    line("[progman.groups]");
    line("Velora,1");
    line("\"Velora Tools\"");
    std::string programs;
    std::string tools;
    // One pass gathers both groups in separate strings, because each must follow its own section
    // heading. Libraries and .SAV files are copied but get no entry.
    for (const DiskFile& file : files) {
        if (!file.name.ends_with(".EXE")) {
            continue;
        }
        bool tool = std::find(std::begin(tool_programs), std::end(tool_programs), file.name) !=
                    std::end(tool_programs);
        // Cuts off the four characters of .EXE: TOCRLF.EXE becomes the entry TOCRLF,TOCRLF.EXE.
        std::string title = file.name.substr(0, file.name.size() - 4);
        (tool ? tools : programs) += title + "," + file.name + "\r\n";
    }
    line("[Velora]");
    s += programs;
    line("[Velora Tools]");
    s += tools;
    return s;
}

// Empties the disk folders a former run left, so that no stale file stays on a disk.
bool prepare_out_dir(const fs::path& out_dir) {
    std::error_code failure;
    fs::create_directories(out_dir, failure);
    if (failure) {
        std::fprintf(stderr, "velora: cannot create %s: %s\n", out_dir.c_str(),
                     failure.message().c_str());
        return false;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(out_dir, failure)) {
        std::string name = entry.path().filename().string();
        // DISK1 and DISK12 match, while DISK, DISKS and DISK1A are left alone. The length test is
        // needed because all_of is true for an empty range, which would let plain DISK through.
        if (entry.is_directory() && name.starts_with("DISK") && name.size() > 4 &&
            std::all_of(name.begin() + 4, name.end(),
                        [](char c) { return c >= '0' && c <= '9'; })) {
            fs::remove_all(entry.path(), failure);
        }
    }
    return true;
}

}  // namespace

int build_distribution_disks(const DiskPlan& plan) {
    fs::path installer = plan.package_dir / "INSTALL.EXE";
    std::optional<std::vector<uint8_t>> install_bytes = read_host_file(installer);
    if (!install_bytes) {
        std::fprintf(stderr, "velora: %s is missing; build the package first\n", installer.c_str());
        return 0;
    }
    std::optional<std::vector<DiskFile>> files = compressed_package(plan.package_dir);
    // The package is read and compressed in memory first; if that fails, the short circuit leaves
    // the former run's folders untouched.
    if (!files || !prepare_out_dir(plan.out_dir)) {
        return 0;
    }
    // Disk 1 also holds the installer and the script (a few kilobytes are kept for it).
    constexpr uint64_t script_room = 4096;
    const uint64_t disk1_used = install_bytes->size() + script_room;
    // Without a given size, an INSTALL.EXE of 400000 bytes needs 404096 with the script's room,
    // and that becomes the size of every disk; one of 100000 needs 104096, so the default of
    // 368640 holds.
    const uint64_t disk_size = plan.disk_size.value_or(std::max(default_disk_size, disk1_used));
    // Only a size given by the user can be too small here, as the default is never below
    // disk1_used.
    if (disk1_used > disk_size) {
        std::fprintf(stderr, "velora: INSTALL.EXE does not fit a disk of %llu bytes\n",
                     static_cast<unsigned long long>(disk_size));
        return 0;
    }
    if (!place_files(*files, disk_size, disk1_used)) {
        return 0;
    }
    // Starts at 1 because the installer and the script need a disk even when no other file was
    // placed.
    int disks = 1;
    for (const DiskFile& file : *files) {
        disks = std::max(disks, file.disk);
    }
    bool written = true;
    for (int disk = 1; disk <= disks; ++disk) {
        std::error_code failure;
        fs::create_directories(plan.out_dir / ("DISK" + std::to_string(disk)), failure);
        // Once false, written stays false, and the later writes are skipped by short circuit; one
        // message at the end covers them all.
        written = written && !failure;
    }
    fs::path disk1 = plan.out_dir / "DISK1";
    written = written &&
              write_file(disk1 / "INSTALL.EXE",
                         std::string(install_bytes->begin(), install_bytes->end())) &&
              write_file(disk1 / "appsetup.inf", setup_script(*files, disks));
    for (const DiskFile& file : *files) {
        fs::path folder = plan.out_dir / ("DISK" + std::to_string(file.disk));
        written = written && write_file(folder / file.stored,
                                        std::string(file.bytes.begin(), file.bytes.end()));
    }
    if (!written) {
        std::fprintf(stderr, "velora: cannot write the disks into %s\n", plan.out_dir.c_str());
        return 0;
    }
    for (int disk = 1; disk <= disks; ++disk) {
        uint64_t bytes = disk == 1 ? install_bytes->size() : 0;
        size_t count = 0;
        for (const DiskFile& file : *files) {
            if (file.disk == disk) {
                bytes += file.bytes.size();
                ++count;
            }
        }
        // Disk 1 counts two more files than were placed on it: INSTALL.EXE and the script.
        std::printf("%s: %s, %zu files, %llu bytes\n",
                    (plan.out_dir / ("DISK" + std::to_string(disk))).c_str(),
                    disk_label(disk).c_str(), count + (disk == 1 ? 2 : 0),
                    static_cast<unsigned long long>(bytes));
    }
    return disks;
}

int run_mkdisks_command(const Options& options) {
    DiskPlan plan;
    plan.package_dir = interactive_session_config(options).package_dir;
    bool have_out = false;
    for (size_t i = 0; i < options.arguments.size(); ++i) {
        const std::string& argument = options.arguments[i];
        if (argument == "--disk-size") {
            if (i + 1 == options.arguments.size()) {
                std::fputs("velora: --disk-size needs a number of bytes\n", stderr);
                return 2;
            }
            const std::string& value = options.arguments[++i];
            char* end = nullptr;
            unsigned long long size = std::strtoull(value.c_str(), &end, 10);
            // A number with text after it, such as 360k, leaves end pointing at the k and is
            // refused, as is zero.
            if (value.empty() || *end || size == 0) {
                std::fprintf(stderr, "velora: --disk-size expects a number of bytes, not %s\n",
                             value.c_str());
                return 2;
            }
            plan.disk_size = size;
        } else if (argument.starts_with("-") || have_out) {
            std::fputs("velora: mkdisks expects one output folder, e.g. velora mkdisks disks\n",
                       stderr);
            return 2;
        } else {
            plan.out_dir = argument;
            have_out = true;
        }
    }
    if (!have_out) {
        std::fputs("velora: mkdisks expects the output folder, e.g. velora mkdisks disks\n",
                   stderr);
        return 2;
    }
    // The number of disks is not the exit code: any positive number gives 0, and a failed build
    // gives 1, apart from the 2 for mistakes in the arguments.
    return build_distribution_disks(plan) > 0 ? 0 : 1;
}

}  // namespace launcher
