/*
 * Wraps the editline library: the constructor ties together a history, an editor and callbacks for
 * the prompt and for input, and read() returns one line at a time and saves the history after each
 * line it keeps. The locale's character encoding is switched for the object's lifetime and put
 * back at its end.
 */
#include "standins/velora/line_editor.h"

#include <histedit.h>
#include <clocale>
#include <cstdio>
#include <cwchar>

#include "standins/velora/stdin_reader.h"

namespace velora_host {

namespace {

constexpr int HISTORY_SIZE = 1000;

// Reads one character, giving up when a signal is waiting: the editor's own reader would sit in
// read() through a Ctrl+C.
int read_character(EditLine* /*editor*/, wchar_t* character) {
    // Bytes are decoded one by one: in UTF-8 "é" is C3 A9, where C3 alone gives -2 and A9
    // completes the character.
    std::mbstate_t shift{};
    for (std::optional<char> byte = read_stdin_byte(); byte; byte = read_stdin_byte()) {
        size_t decoded = std::mbrtowc(character, &*byte, 1, &shift);
        if (decoded == static_cast<size_t>(-2)) {
            continue;  // more bytes of the same character follow
        }
        // An invalid sequence becomes "?", so a bad byte does not end the line.
        if (decoded == static_cast<size_t>(-1)) {
            *character = L'?';
        }
        return 1;
    }
    // No byte came, at the end of input or on a signal; a half-read character is dropped.
    return 0;
}

// The pointer stays good until read() assigns the next prompt.
const char* prompt_of(EditLine* editor) {
    void* prompt = nullptr;
    el_get(editor, EL_CLIENTDATA, &prompt);
    return static_cast<std::string*>(prompt)->c_str();
}

}  // namespace

// Kept on the heap, since the editor holds the address of `prompt`.
struct LineEditor::State {
    std::filesystem::path history_file;
    std::string prompt;
    // A copy, because a later setlocale() may overwrite the string it returned.
    std::string saved_locale;
    History* history = nullptr;
    EditLine* editor = nullptr;
};

LineEditor::LineEditor(std::filesystem::path history_file) : state_(std::make_unique<State>()) {
    state_->history_file = std::move(history_file);
    // The editor works in wide characters; the terminal's own encoding decodes them.
    state_->saved_locale = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "");
    HistEvent event;
    state_->history = history_init();
    history(state_->history, &event, H_SETSIZE, HISTORY_SIZE);
    history(state_->history, &event, H_SETUNIQUE, 1);
    // With no file yet, the history simply starts empty.
    history(state_->history, &event, H_LOAD, state_->history_file.c_str());
    state_->editor = el_init("velora", stdin, stdout, stderr);
    el_set(state_->editor, EL_EDITOR, "emacs");
    el_set(state_->editor, EL_SIGNAL, 0);
    el_set(state_->editor, EL_HIST, history, state_->history);
    el_set(state_->editor, EL_CLIENTDATA, &state_->prompt);
    el_set(state_->editor, EL_PROMPT, prompt_of);
    el_set(state_->editor, EL_GETCFN, read_character);
    el_set(state_->editor, EL_BIND, "^R", "em-inc-search-prev", nullptr);
}

LineEditor::~LineEditor() {
    // The editor refers to the history, so it goes first.
    el_end(state_->editor);
    history_end(state_->history);
    std::setlocale(LC_CTYPE, state_->saved_locale.c_str());
}

std::optional<std::string> LineEditor::read(std::string_view prompt) {
    state_->prompt = prompt;
    std::fflush(stdout);
    int count = 0;
    const char* line = el_gets(state_->editor, &count);
    // An empty line still counts its newline, so it comes back as an empty string and not as
    // nothing.
    if (!line || count <= 0) {
        return std::nullopt;
    }
    std::string text(line, static_cast<size_t>(count));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    // Blank lines are returned but not remembered.
    if (text.find_first_not_of(" \t") != std::string::npos) {
        HistEvent event;
        history(state_->history, &event, H_ENTER, text.c_str());
        history(state_->history, &event, H_SAVE, state_->history_file.c_str());
    }
    return text;
}

}  // namespace velora_host
