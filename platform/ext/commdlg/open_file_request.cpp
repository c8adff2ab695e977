/*
 * Copies a program's OPENFILENAME into strings and numbers of our own, so later steps do not
 * depend on the program's buffers, and interprets its filter list. The filter helpers turn the
 * program's 1-based choice into an index and one filter's text into separate patterns.
 */
#include "ext/commdlg/open_file_request.h"

#include <cstring>

#include "kernel/core/scheduler.h"

namespace platform {

std::vector<FileFilter> read_filters(LPCSTR pairs) {
    std::vector<FileFilter> filters;
    if (!pairs) {
        return filters;
    }
    // The list is zero-terminated strings in pairs, closed by an empty one. In
    // "Programs\0*.exe\0\0" the first step skips 8 + 1 characters to the pattern, the second 5 + 1
    // to the closing zero. A description without a pattern is dropped.
    while (*pairs) {
        FileFilter filter;
        filter.description = pairs;
        pairs += filter.description.size() + 1;
        if (!*pairs) {
            break;
        }
        filter.patterns = pairs;
        pairs += filter.patterns.size() + 1;
        filters.push_back(std::move(filter));
    }
    return filters;
}

OpenFileRequest read_open_file_request(const OPENFILENAME& ofn) {
    OpenFileRequest request;
    request.task = current_task_id();
    request.owner = ofn.hwndOwner;
    request.filters = read_filters(ofn.lpstrFilter);
    request.filter_index = ofn.nFilterIndex;
    request.flags = ofn.Flags;
    request.initial_directory = ofn.lpstrInitialDir ? ofn.lpstrInitialDir : "";
    // Needs a non-null lpstrFile. The length is capped at nMaxFile, so a buffer without a
    // terminator is not read past its end.
    request.initial_file.assign(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile));
    request.title = ofn.lpstrTitle ? ofn.lpstrTitle : "Open";
    request.default_extension = ofn.lpstrDefExt ? ofn.lpstrDefExt : "";
    return request;
}

// With three filters, 3 gives 2, while 0 and 4 both give 0. No filters also gives 0, so callers
// must check for an empty list before indexing.
size_t first_filter(const OpenFileRequest& request) {
    if (request.filter_index == 0 || request.filter_index > request.filters.size()) {
        return 0;
    }
    return request.filter_index - 1;
}

std::vector<std::string> split_patterns(std::string_view patterns) {
    std::vector<std::string> split;
    while (!patterns.empty()) {
        size_t end = patterns.find(';');
        std::string_view one = patterns.substr(0, end);
        size_t first = one.find_first_not_of(' ');
        // For "*.exe; *.dll" the second piece starts at 1 and ends at 5, giving "*.dll"; a blank
        // piece adds nothing.
        if (first != std::string_view::npos) {
            split.emplace_back(one.substr(first, one.find_last_not_of(' ') - first + 1));
        }
        patterns.remove_prefix(end == std::string_view::npos ? patterns.size() : end + 1);
    }
    return split;
}

}  // namespace platform
