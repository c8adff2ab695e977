/*
 * Parses the file afresh for each read and each change; between calls the object holds just the
 * path. Reads go through `load` and copy their result out of a document that lives only for the
 * call. Changes hand a small function to `edit`, which locks, loads, applies it and writes the
 * bytes back only when the document changed.
 */
#include "kernel/profile/profile_file.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "kernel/profile/atomic_replace.h"
#include "kernel/profile/profile_lock.h"
#include "kernel/profile/profile_syntax.h"

namespace platform {

ProfileFile::ProfileFile(std::filesystem::path host_path) : path_(std::move(host_path)) {}

std::optional<std::string> ProfileFile::value(std::string_view section,
                                              std::string_view key) const {
    std::optional<ProfileDocument> document = load();
    if (!document) {
        return std::nullopt;
    }
    std::optional<std::string_view> found = document->value(section, key);
    if (!found) {
        return std::nullopt;
    }
    // The found view points into the local document, so the text is copied before that document is
    // destroyed.
    return std::string(*found);
}

std::optional<std::vector<std::string>> ProfileFile::keys(std::string_view section) const {
    std::optional<ProfileDocument> document = load();
    if (!document) {
        return std::nullopt;
    }
    std::optional<std::vector<std::string_view>> found = document->keys(section);
    if (!found) {
        return std::nullopt;
    }
    return std::vector<std::string>(found->begin(), found->end());
}

bool ProfileFile::set_value(std::string_view section, std::string_view key,
                            std::string_view value) {
    // Checked before the lock is taken, so a refused name or value touches neither the lock file
    // nor the profile.
    if (!is_storable_section(section) || !is_storable_key(key) || !is_storable_value(value)) {
        return false;
    }
    return edit([&](ProfileDocument& document) { return document.set_value(section, key, value); });
}

bool ProfileFile::remove_key(std::string_view section, std::string_view key) {
    return edit([&](ProfileDocument& document) { return document.remove_key(section, key); });
}

bool ProfileFile::remove_section(std::string_view section) {
    return edit([&](ProfileDocument& document) { return document.remove_section(section); });
}

std::optional<ProfileDocument> ProfileFile::load() const {
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path_, error);
    // This test comes before the one on `error`, because a missing file may set the error code
    // too; in the other order a new profile could not be created.
    if (status.type() == std::filesystem::file_type::not_found) {
        return ProfileDocument();
    }
    if (error || status.type() != std::filesystem::file_type::regular) {
        return std::nullopt;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return ProfileDocument(bytes);
}

bool ProfileFile::edit(const std::function<bool(ProfileDocument&)>& change) {
    // The file is read again under the lock, so a change made meanwhile by another writer is
    // kept and not replaced by this one's older copy.
    ProfileLock lock(path_);
    if (!lock.held()) {
        return false;
    }
    std::optional<ProfileDocument> document = load();
    if (!document) {
        return false;
    }
    if (!change(*document)) {
        return true;
    }
    // The lock is still held here and is released only when `lock` leaves scope, after the
    // replacement is finished.
    return replace_file_contents(path_, document->bytes());
}

}  // namespace platform
