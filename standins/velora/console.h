// What the host shell's console does for the commands it runs. Two consoles implement it: the
// terminal of a person at a Linux shell, and a script that tests write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velora_host {

// How the host answers one request; anything but Answer is a scripted fault or an ending.
enum class Reaction {
    Answer,             // serve it and reply REPLY_DONE
    Terminate,          // serve it and reply REPLY_TERMINATE instead
    TerminateThenDone,  // serve it, reply REPLY_TERMINATE and then REPLY_DONE
    NoAnswer,           // never reply
    DestroyLink,        // destroy the command's link window instead of replying
    StrayReplyFirst,    // post a reply code that means nothing, then answer
    CloseLinkFirst,     // send WM_CLOSE to the link window, then answer
    DestroyHostWindow,  // answer, then destroy the host's own main window
};

class Console {
  public:
    virtual ~Console() = default;

    // Console text as the command sent it: bytes 0x80 + n switch to colour slot n.
    virtual void print(std::string_view bytes) = 0;
    virtual void error(std::string_view text) = 0;
    virtual void set_mode(int mode) = 0;
    virtual uint16_t width() = 0;

    virtual void progress_start(int32_t total) = 0;
    virtual void progress_step(int32_t amount) = 0;
    virtual void progress_end() = 0;

    // One key as a character code; -1 when no more input can come.
    virtual int16_t read_key() = 0;
    // One line without its end; nothing when the user cancelled or input ended.
    virtual std::optional<std::string> read_line() = 0;

    // The form in which a name or path is shown.
    virtual std::string display_name(std::string_view text) { return std::string(text); }
    // The host's rewrite of a text in place; never longer than the text.
    virtual std::string adjust_text(std::string_view text) { return std::string(text); }

    // The answer to a command's handshake offering `version`: 0 accepts it.
    virtual uint16_t handshake_answer(uint16_t version) { return version == 519 ? 0 : 1; }
    // Bytes that replace the answer of a request (tests of hostile answers); nothing: the
    // host's own answer.
    virtual std::optional<std::string> scripted_answer(uint16_t /*code*/) { return std::nullopt; }

    // Called for every request before it is served; `payload` holds the bytes the request
    // carries as this host reads them (empty for a request without a block).
    virtual Reaction react(uint16_t code, std::string_view payload) = 0;
    // A request that broke the link's rules (a block it did not name, a high word in lParam).
    virtual void protocol_error(std::string_view what) = 0;
    virtual void command_exited(int16_t code) = 0;
};

}  // namespace velora_host
