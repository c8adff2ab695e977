// Where the session keeps the Windows directory: drive W: is the host state folder, the Windows
// directory is W:\WINDOWS (WIN.INI, VELORA.INI, Program Manager's groups) and the system
// directory W:\WINDOWS\SYSTEM. Drive W: is a remote drive, so a walk of every fixed disk skips it.
// The package's module files are on drive Z:, also remote.
#pragma once

#include <filesystem>

#include "kernel/core/session_config.h"

namespace platform {

inline constexpr char windows_drive_letter = 'W';
inline constexpr char package_drive_letter = 'Z';
inline constexpr const char* windows_directory_dos = "W:\\WINDOWS";
inline constexpr const char* system_directory_dos = "W:\\WINDOWS\\SYSTEM";

inline std::filesystem::path windows_directory_host(const SessionConfig& config) {
    return config.state_dir / "WINDOWS";
}

inline std::filesystem::path system_directory_host(const SessionConfig& config) {
    return windows_directory_host(config) / "SYSTEM";
}

}  // namespace platform
