// Line editing for a person typing at a terminal: cursor keys, the history of earlier lines (kept
// in a file across sessions, searched with Ctrl+R) and the editing keys of the emacs bindings.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velora_host {

class LineEditor {
  public:
    // Reads and later extends the history in `history_file` (created on the first line kept).
    explicit LineEditor(std::filesystem::path history_file);
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    // One line after `prompt`, without its end; nothing at the end of input or on a signal.
    std::optional<std::string> read(std::string_view prompt);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace velora_host
