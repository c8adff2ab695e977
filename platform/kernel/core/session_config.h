// Everything a session is booted with: drives, the Windows directory, the clock, the environment.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

enum class DriveType : uint8_t { None = 0, Removable = 2, Fixed = 3, Remote = 4 };
enum class ClockMode : uint8_t { Real, Virtual };
enum class SchedulingMode : uint8_t {
    Deterministic,  // tests: the driver gets control only when every task waits or a loop spins
    Interactive,    // real use: the driver also gets a turn every few milliseconds to pump input
};

struct DriveMapping {
    char letter = 'C';
    std::filesystem::path host_root;
    DriveType type = DriveType::Fixed;
};

struct SessionConfig {
    std::vector<DriveMapping> drives;
    // Host folder holding the Windows directory's drive (W:) with WIN.INI and the shell's state.
    std::filesystem::path state_dir;
    // Host folder with the package's module files (TOCRLF.EXE …), seen as drive Z:.
    std::filesystem::path package_dir;
    ClockMode clock = ClockMode::Virtual;
    SchedulingMode scheduling = SchedulingMode::Deterministic;
    // The DOS environment every first-level task inherits, as NAME=value strings.
    std::vector<std::string> environment;
    uint16_t dos_version = 0x0616;  // major in the high byte: 6.22
    uint8_t last_drive = 26;        // number of logical drives the machine reports
};

}  // namespace platform
