// The console of tests: it answers from a script and records everything the command sent.
// Input that the script does not provide is a problem, answered as cancel, never a wait.
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "standins/velora/console.h"

namespace velora_host {

inline constexpr uint16_t ANY_REQUEST = 0xFFFF;

struct RecordedRequest {
    uint16_t code = 0;
    std::string payload;  // the bytes the request carried, as the host read them
};

// Reacts to the `occurrence`-th request with that code (ANY_REQUEST: counting all requests).
struct Trigger {
    uint16_t code = ANY_REQUEST;
    int occurrence = 1;
    Reaction reaction = Reaction::Terminate;
};

class ScriptedConsole final : public Console {
  public:
    // ---- The script ----
    std::optional<uint16_t> handshake_word;  // nothing: accept 519 only
    uint16_t console_width = 80;
    std::deque<int16_t> keys;
    std::deque<std::optional<std::string>> lines;  // nothing: the user cancels
    bool mark_display_names = false;               // show names as "<name>"
    std::map<std::string, std::string> adjustments;
    std::map<uint16_t, std::string> answers;  // raw answer bytes by code
    std::vector<Trigger> triggers;

    // ---- What was sent ----
    const std::vector<RecordedRequest>& requests() const { return requests_; }
    std::vector<uint16_t> codes() const;
    // Console text with colour changes as markers: "{7}Version {4}1.0\n".
    const std::string& transcript() const { return transcript_; }
    // Console text as sent, colour bytes included.
    const std::string& raw() const { return raw_; }
    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<int>& modes() const { return modes_; }
    // "start N", "step N", "end", in order.
    const std::vector<std::string>& progress() const { return progress_; }
    int polls() const { return polls_; }
    std::optional<int16_t> exit_code() const { return exit_code_; }
    // Script shortfalls and broken link rules; a test expects none unless it provokes them.
    const std::vector<std::string>& problems() const { return problems_; }

    // ---- Console ----
    void print(std::string_view bytes) override;
    void error(std::string_view text) override;
    void set_mode(int mode) override { modes_.push_back(mode); }
    uint16_t width() override { return console_width; }
    void progress_start(int32_t total) override;
    void progress_step(int32_t amount) override;
    void progress_end() override { progress_.push_back("end"); }
    int16_t read_key() override;
    std::optional<std::string> read_line() override;
    std::string display_name(std::string_view text) override;
    std::string adjust_text(std::string_view text) override;
    uint16_t handshake_answer(uint16_t version) override;
    std::optional<std::string> scripted_answer(uint16_t code) override;
    Reaction react(uint16_t code, std::string_view payload) override;
    void protocol_error(std::string_view what) override { problems_.emplace_back(what); }
    void command_exited(int16_t code) override { exit_code_ = code; }

  private:
    std::vector<RecordedRequest> requests_;
    std::map<uint16_t, int> seen_;
    std::string transcript_;
    std::string raw_;
    std::vector<std::string> errors_;
    std::vector<int> modes_;
    std::vector<std::string> progress_;
    int polls_ = 0;
    std::optional<int16_t> exit_code_;
    std::vector<std::string> problems_;
};

}  // namespace velora_host
