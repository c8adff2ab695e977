// The DOS attributes the host file system has no bits for (hidden, system, archive), kept in
// memory per host path for the session. Read-only and directory come from the host itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

inline constexpr uint8_t attr_read_only = 0x01;
inline constexpr uint8_t attr_hidden = 0x02;
inline constexpr uint8_t attr_system = 0x04;
inline constexpr uint8_t attr_volume = 0x08;
inline constexpr uint8_t attr_directory = 0x10;
inline constexpr uint8_t attr_archive = 0x20;
inline constexpr uint8_t attr_stored = attr_hidden | attr_system | attr_archive;

// What a host name itself says: a name that starts with "." is hidden on the host, so it is a
// hidden DOS entry too (".git" does not show where hidden entries don't).
inline uint8_t name_attributes(std::string_view host_name) {
    return host_name.starts_with('.') ? attr_hidden : 0;
}

class AttributeStore {
  public:
    uint8_t get(const std::string& host_path) const;
    void set(const std::string& host_path, uint8_t attributes);
    void add(const std::string& host_path, uint8_t attributes);
    void erase(const std::string& host_path);
    // The entry and, for a folder, everything below it now live under another path.
    void move(const std::filesystem::path& from, const std::filesystem::path& to,
              bool is_directory);

  private:
    // By host path as text: every entry a directory search returns is looked up here.
    std::unordered_map<std::string, uint8_t> stored_;
};

}  // namespace platform
