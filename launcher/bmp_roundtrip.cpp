/*
 * Converts a BMP file by way of VELLIB inside an emulated session: it loads the file into a screen
 * bitmap and saves that bitmap again. run_bmp_roundtrip() builds the session and hands
 * Roundtrip::run() to the host's task, then drives the session until a status is there. Host paths
 * are turned into DOS paths for the library, and a newly made file gets the user's spelling back
 * afterwards.
 */
#include "launcher/bmp_roundtrip.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "kernel/dos/dos_machine.h"
#include "launcher/host_session.h"
#include "launcher/session_setup.h"
#include "vellib_exports.h"

namespace launcher {

namespace {

namespace fs = std::filesystem;

// Why LOADBITMAPFILE refused a file, as far as its first bytes tell.
std::string load_failure(const std::string& host_path) {
    std::ifstream in(host_path, std::ios::binary);
    if (!in) {
        return "cannot read " + host_path;
    }
    char type[2] = {};
    in.read(type, sizeof type);
    // A file of fewer than two bytes also ends here, because gcount() falls short.
    if (in.gcount() != 2 || type[0] != 'B' || type[1] != 'M') {
        return host_path + " is not a BMP file";
    }
    return host_path +
           " cannot be loaded: only complete BMP files of 1, 4 or 8 bits per pixel load";
}

class Roundtrip {
  public:
    Roundtrip(std::string in, std::string out) : in_(std::move(in)), out_(std::move(out)) {}

    // In the host's task; the exit status.
    int run(HostSession& session) {
        HINSTANCE vellib = session.shell().shell_support().library();
        auto load = reinterpret_cast<LOADBITMAPFILEPROC>(GetProcAddress(vellib, "LOADBITMAPFILE"));
        auto save = reinterpret_cast<SAVEBITMAPFILEPROC>(GetProcAddress(vellib, "SAVEBITMAPFILE"));
        if (!load || !save) {
            return fail("VELLIB.DLL is not in the package folder (see --package-dir)");
        }
        std::optional<std::string> in_dos = dos_path(in_);
        std::optional<std::string> out_dos = dos_path(out_);
        if (!in_dos || !out_dos) {
            // When neither path is mapped, the message names the input.
            return fail((in_dos ? out_ : in_) + " is not on a mapped drive (see --drive)");
        }
        HWND screen = session.shell().window();
        HBITMAP bitmap = load(screen, in_dos->c_str());
        if (!bitmap) {
            return fail(load_failure(in_));
        }
        BOOL saved = save(screen, bitmap, out_dos->c_str());
        // Deleted before the result is looked at, so that a failed save releases the bitmap too.
        DeleteObject(bitmap);
        if (!saved) {
            return fail("cannot write " + out_);
        }
        keep_spelling(*out_dos);
        return 0;
    }

  private:
    static std::optional<std::string> dos_path(const std::string& host_path) {
        // Made absolute first, so that a relative name counts from the current directory.
        return platform::DosMachine::current().dos_path_of(fs::absolute(host_path));
    }
    // A file the session creates gets its DOS name's spelling on the host; the user named it.
    void keep_spelling(const std::string& out_dos) const {
        std::optional<fs::path> created = platform::DosMachine::current().host_path(out_dos);
        std::error_code error;
        // For photo16.bmp the session may create PHOTO16.BMP. On a host that tells case apart the
        // two are not equivalent, so the file is renamed; where both names reach one file, nothing
        // is done. Errors go into the error code and are dropped, so the file then keeps its DOS
        // spelling and the run still counts as a success.
        if (created && !fs::equivalent(*created, out_, error)) {
            fs::rename(*created, out_, error);
        }
    }
    static int fail(const std::string& reason) {
        std::fprintf(stderr, "velora: %s\n", reason.c_str());
        return 1;
    }

    std::string in_;
    std::string out_;
};

}  // namespace

int run_bmp_roundtrip(const Options& options) {
    if (options.arguments.size() != 2) {
        std::fprintf(stderr, "velora: bmp-roundtrip expects IN.BMP and OUT.BMP\n");
        return 2;
    }
    std::optional<platform::SessionConfig> config = prepared_session_config(options);
    if (!config) {
        return 1;
    }
    HostSession session(*config);
    Roundtrip roundtrip(options.arguments[0], options.arguments[1]);
    // Empty until the task has run, which tells "not finished" apart from status 0. The task
    // writes it by reference, so it has to outlive the run_until() call.
    std::optional<int> status;
    session.shell().in_host_task([&] { status = roundtrip.run(session); });
    // False means the session stopped before a status was set; there is none to return, so the
    // result is 1.
    if (!session.run_until([&status] { return status.has_value(); })) {
        return 1;
    }
    end_host_task(session);
    return *status;
}

}  // namespace launcher
