/*
 * Answers ExtractIcon by turning a DOS name into a host file, reading it as an IconFile, and
 * giving either the number of icons or one icon placed in the session's icon table. The returned
 * handle therefore has several meanings: null for no file or no icon, 1 for a file that holds no
 * icons by its kind, a count, or a real icon.
 */
#include <optional>
#include <string>

#include "ext/shell/icon_file.h"
#include "gdi/icon/icon_table.h"
#include "gdi/surface/screen.h"
#include "kernel/core/session.h"
#include "kernel/dos/dos_machine.h"
#include "kernel/dos/file_search.h"
#include "win16/icon.h"

using platform::DosMachine;
using platform::Session;
using platform::shell::IconFile;

namespace {

constexpr UINT count_request = 0xFFFF;
const HICON not_an_icon_source = HICON(1);

std::optional<std::filesystem::path> host_file_of(LPCSTR name) {
    DosMachine& machine = Session::current().service<DosMachine>();
    // A bare name is looked up by search_for_file, while any other is used as written.
    std::optional<std::string> dos_path =
        platform::is_bare_file_name(name) ? platform::search_for_file(machine, name) : name;
    if (!dos_path) {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> host = machine.host_path(*dos_path);
    // With an error code passed in, a failing file check returns false and does not throw.
    std::error_code failure;
    if (!host || !std::filesystem::is_regular_file(*host, failure)) {
        return std::nullopt;
    }
    return host;
}

}  // namespace

HICON ExtractIcon(HINSTANCE, LPCSTR file, UINT index) {
    std::optional<std::filesystem::path> host = file ? host_file_of(file) : std::nullopt;
    if (!host) {
        return HICON();
    }
    IconFile icons(*host);
    if (icons.kind() == IconFile::Kind::Neither) {
        return not_an_icon_source;
    }
    // This must come before the icon is fetched, since 0xFFFF would otherwise be taken as an
    // index.
    if (index == count_request) {
        return HICON(uint16_t(icons.count()));
    }
    Session& session = Session::current();
    int screen_bits =
        platform::gdi::bits_per_pixel(session.service<platform::gdi::Screen>().format());
    std::optional<platform::gdi::IconPicture> picture = icons.icon(index, screen_bits);
    return picture ? session.service<platform::gdi::IconTable>().adopt(std::move(*picture))
                   : HICON();
}
