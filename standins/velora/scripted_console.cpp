/*
 * Plays back a test's script to the command and records what the command sends. Keys and lines are
 * taken off the front of their queues, while adjustments and raw answers are looked up and stay
 * for the next time. Each request passes through react, which records it before choosing a
 * reaction, so the counts include the request at hand.
 */
#include "standins/velora/scripted_console.h"

#include <algorithm>

#include "hostlink/wire.h"
#include "standins/velora/console_text.h"

namespace velora_host {

std::vector<uint16_t> ScriptedConsole::codes() const {
    std::vector<uint16_t> result;
    for (const RecordedRequest& request : requests_) {
        result.push_back(request.code);
    }
    return result;
}

void ScriptedConsole::print(std::string_view bytes) {
    raw_ += bytes;
    for_each_run(
        bytes, [this](std::string_view text) { transcript_ += text; },
        [this](int slot) { transcript_ += "{" + std::to_string(slot) + "}"; });
}

void ScriptedConsole::error(std::string_view text) {
    errors_.emplace_back(text);
    // The error also goes into the transcript, so its place among the printed text can be checked;
    // raw() does not get it.
    transcript_ += "{error: " + std::string(text) + "}\n";
}

void ScriptedConsole::progress_start(int32_t total) {
    progress_.push_back("start " + std::to_string(total));
}

void ScriptedConsole::progress_step(int32_t amount) {
    progress_.push_back("step " + std::to_string(amount));
}

int16_t ScriptedConsole::read_key() {
    if (keys.empty()) {
        problems_.emplace_back("a key was asked for and the script has none");
        return -1;
    }
    int16_t key = keys.front();
    keys.pop_front();
    return key;
}

std::optional<std::string> ScriptedConsole::read_line() {
    if (lines.empty()) {
        problems_.emplace_back("a line was asked for and the script has none");
        return std::nullopt;
    }
    // The entry may itself be empty: a scripted cancel, which unlike a missing entry is not
    // recorded as a problem.
    std::optional<std::string> line = lines.front();
    lines.pop_front();
    return line;
}

std::string ScriptedConsole::display_name(std::string_view text) {
    return mark_display_names ? "<" + std::string(text) + ">" : std::string(text);
}

std::string ScriptedConsole::adjust_text(std::string_view text) {
    auto found = adjustments.find(std::string(text));
    return found == adjustments.end() ? std::string(text) : found->second;
}

uint16_t ScriptedConsole::handshake_answer(uint16_t version) {
    return handshake_word.value_or(Console::handshake_answer(version));
}

std::optional<std::string> ScriptedConsole::scripted_answer(uint16_t code) {
    auto found = answers.find(code);
    return found == answers.end() ? std::nullopt : std::optional<std::string>(found->second);
}

Reaction ScriptedConsole::react(uint16_t code, std::string_view payload) {
    requests_.push_back({code, std::string(payload)});
    if (code == REQ_POLL) {
        ++polls_;
    }
    int of_code = ++seen_[code];
    int of_all = static_cast<int>(requests_.size());
    auto fires = [&](const Trigger& trigger) {
        return trigger.code == ANY_REQUEST ? trigger.occurrence == of_all
                                           : trigger.code == code && trigger.occurrence == of_code;
    };
    // The first fitting trigger in list order wins and is erased, so it fires once. With code 17
    // and occurrence 2 it fires on the second request 17, however many others came between; with
    // ANY_REQUEST and 2, on the second request of any code.
    auto trigger = std::find_if(triggers.begin(), triggers.end(), fires);
    if (trigger == triggers.end()) {
        return Reaction::Answer;
    }
    Reaction reaction = trigger->reaction;
    triggers.erase(trigger);
    return reaction;
}

}  // namespace velora_host
