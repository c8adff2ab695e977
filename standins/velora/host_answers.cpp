// The host's side of every request: what it reads from the block, what it does, what it
// answers. Requests no command of the package uses get a neutral answer: word answers 0, indexed
// texts "none" (0xFF), other texts unchanged or empty, the record of request 27 "none".
#include <algorithm>
#include <cstring>

#include "standins/velora/dos_names.h"
#include "standins/velora/host_shell.h"

namespace velora_host {

namespace {

// Counts the closing NUL, so the longest text that fits has 79 characters.
constexpr size_t INDEXED_TEXT = 80;
constexpr size_t LONG_TEXT = 256;
constexpr size_t LIST_PATTERN_END = 83;

// The requests that carry no block.
bool carries_block(uint16_t code) {
    // A code that is not listed is taken to carry a block. A new request without one has to be
    // added here, or serve() reports an error for it and skips its answer.
    switch (code) {
        case REQ_05:
        case REQ_06:
        case REQ_MODE1:
        case REQ_MODE0:
        case REQ_PROGRESS_END:
        case REQ_35:
        case REQ_MODE2:
        case REQ_MODE3:
        case REQ_POLL:
            return false;
        default:
            return true;
    }
}

// Text for an indexed answer, or "none" when there is no such item or it cannot fit.
void put_indexed(Block block, const std::optional<std::string>& text) {
    // A text of 79 characters is sent and one of 80 becomes "none": it is never cut, since a
    // shortened path would name another file.
    if (text && text->size() < INDEXED_TEXT) {
        put_text(block, *text, INDEXED_TEXT);
    } else {
        put_none(block);
    }
}

// A typed line that its record cannot hold (79 characters and the NUL) is refused with a message
// and asked for again, rather than handed on as no line at all, which a command takes for a
// cancel.
std::optional<std::string> fitting_line(Console& console) {
    for (;;) {
        std::optional<std::string> line = console.read_line();
        // A cancel or the end of input leaves the loop at once, so only lines that are too long
        // are asked for again.
        if (!line || line->size() < INDEXED_TEXT) {
            return line;
        }
        console.error("Line too long: type at most " + std::to_string(INDEXED_TEXT - 1) +
                      " characters");
    }
}

}  // namespace

// Takes one request from arrival to reply: check the handles, lock the block, let the console
// choose a reaction, write the answer into the same block, unlock, reply. Broken rules are
// reported to the console but do not end the request, so a command that waits for its reply still
// gets one.
void HostShell::serve(uint16_t code, LPARAM lparam) {
    if (HIWORD(lparam) != 0) {
        console_.protocol_error("request " + std::to_string(code) + " has " +
                                std::to_string(HIWORD(lparam)) + " in the high word of lParam");
    }
    HGLOBAL handle(LOWORD(lparam));
    // The handshake is exempt because it is the request that introduces the block; the handle it
    // brings is remembered just below and compared with from then on.
    if (handle && code != REQ_HANDSHAKE && handle != link_block_) {
        console_.protocol_error("request " + std::to_string(code) + " names block " +
                                std::to_string(handle.value()) + ", not the link's");
    }
    if (code == REQ_HANDSHAKE) {
        link_block_ = handle;
    }
    void* memory = handle ? GlobalLock(handle) : nullptr;
    Block block;
    if (memory) {
        // GlobalSize can be larger than the size asked for, so the view is capped at the size the
        // link defines; a smaller block keeps its own size.
        block = Block(static_cast<unsigned char*>(memory),
                      std::min<size_t>(GlobalSize(handle), HOSTLINK_BLOCK_SIZE));
    } else if (carries_block(code)) {
        console_.protocol_error("request " + std::to_string(code) + " came without its block");
    }
    // Has to run on every way out of this method once the block is locked, including the early
    // returns below.
    auto unlock = [&] {
        if (memory) {
            GlobalUnlock(handle);
        }
    };

    // The console sees the request before anything is served, so the payload still holds what the
    // command wrote and not the answer.
    Reaction reaction = console_.react(code, memory ? payload_of(code, block) : "");
    switch (reaction) {
        case Reaction::NoAnswer:
            unlock();
            return;
        case Reaction::DestroyLink:
            unlock();
            DestroyWindow(link_);
            return;
        case Reaction::StrayReplyFirst:
            // An extra reply with a code other than REPLY_DONE; the request is then served and
            // answered as usual.
            reply(REPLY_DONE + 1);
            break;
        case Reaction::CloseLinkFirst:
            SendMessage(link_, WM_CLOSE, 0, 0);
            break;
        default:
            break;
    }
    // Both endings serve the request first. For a key or a line they do so without asking the
    // console, and the command gets 0xFFFF or "none".
    bool ending = reaction == Reaction::Terminate || reaction == Reaction::TerminateThenDone;
    // A request that lacks its block is not answered, as there is nowhere to write, but the reply
    // below is still sent.
    if (memory || !carries_block(code)) {
        if (std::optional<std::string> bytes = console_.scripted_answer(code); bytes && memory) {
            // Scripted bytes replace the whole answer, so answer() is not called; bytes beyond the
            // end of the block are dropped.
            std::memcpy(block.data(), bytes->data(), std::min(bytes->size(), block.size()));
        } else if (ending && (code == REQ_GETKEY || code == REQ_GETLINE)) {
            // A command that is being ended does not wait for the user: its input is cancelled.
            code == REQ_GETKEY ? put_word(block, 0xFFFF) : put_none(block);
        } else {
            answer(code, block);
        }
    }
    // Comes before the replies, so the block is no longer locked when the command learns that its
    // answer is ready.
    unlock();
    // Terminate sends only REPLY_TERMINATE, TerminateThenDone sends that and then REPLY_DONE, and
    // the other reactions that get this far send only REPLY_DONE.
    if (ending) {
        reply(REPLY_TERMINATE);
    }
    if (reaction != Reaction::Terminate) {
        reply(REPLY_DONE);
    }
    // Last, so that the answer and the reply are already on their way when the window goes.
    if (reaction == Reaction::DestroyHostWindow) {
        DestroyWindow(window_);
    }
}

// To the link window while it exists, else to the command's task, whose reply wait reads its
// whole queue.
void HostShell::reply(WPARAM code) {
    // The failed post is what shows that the window is gone; link_ is not cleared when DestroyLink
    // destroys it.
    if (!PostMessage(link_, WM_HOSTLINK, code, 0)) {
        PostAppMessage(HTASK(static_cast<uint16_t>(command_task_)), WM_HOSTLINK, code, 0);
    }
}

// Requests and answers share one block, so each case has to read what it needs before it writes.
void HostShell::answer(uint16_t code, Block block) {
    // Arguments count from 1: with three of them, 1 to 3 are valid, while 0 and 4 give nothing,
    // which put_indexed() turns into "none".
    auto argument = [&](uint16_t i) -> std::optional<std::string> {
        if (i < 1 || i > command_.arguments.size()) {
            return std::nullopt;
        }
        return command_.arguments[i - 1];
    };
    switch (code) {
        case REQ_HANDSHAKE:
            // The link window comes from the first word, and replies go there from now on,
            // including the one to this handshake.
            link_ = HWND(read_word(block, 0));
            put_word(block, console_.handshake_answer(read_word(block, 2)));
            break;
        case REQ_PRINT:
            console_.print(read_text(block, 0, block.size()));
            break;
        case REQ_PUTCH:
            console_.print(std::string(1, static_cast<char>(block[0])));
            break;
        case REQ_COLOR:
            // Sends the change of colour as an inline byte, the same way as within printed text:
            // slot 3 becomes 0x83.
            console_.print(std::string(1, static_cast<char>(COLOUR_BYTE + block[0])));
            break;
        case REQ_PUTS:
            console_.print(read_text(block, 0, block.size()) + "\n");
            break;
        case REQ_WIDTH:
            put_word(block, console_.width());
            break;
        case REQ_ERROR:
            console_.error(read_text(block, 0, block.size()));
            break;
        case REQ_MODE0:
            console_.set_mode(0);
            break;
        case REQ_MODE1:
            console_.set_mode(1);
            break;
        case REQ_MODE2:
            console_.set_mode(2);
            break;
        case REQ_MODE3:
            console_.set_mode(3);
            break;
        case REQ_PROGRESS_START:
            console_.progress_start(read_long(block));
            break;
        case REQ_PROGRESS_STEP:
            console_.progress_step(read_long(block));
            break;
        case REQ_PROGRESS_END:
            console_.progress_end();
            break;
        case REQ_GETKEY:
            // The console's -1 for the end of input reaches the command as 0xFFFF.
            put_word(block, static_cast<uint16_t>(console_.read_key()));
            break;
        case REQ_GETLINE:
            put_indexed(block, fitting_line(console_));
            break;
        case REQ_ARGC:
            put_word(block, static_cast<uint16_t>(command_.arguments.size()));
            break;
        case REQ_ARG:
            put_indexed(block, argument(read_word(block)));
            break;
        case REQ_ARG_PATTERN:
        case REQ_ARG_FILE: {
            std::optional<std::string> typed = argument(read_word(block));
            if (typed) {
                // Quotes come off first, because they are not part of the name that DOS resolves.
                typed = code == REQ_ARG_PATTERN ? qualified_pattern(unquoted(*typed))
                                                : qualified_path(unquoted(*typed));
            }
            put_indexed(block, typed);
            break;
        }
        case REQ_ARGLINE:
            put_text(block, command_.argument_line(), 128);
            break;
        case REQ_SWITCHES:
            put_text(block, command_.switches, 128);
            break;
        case REQ_ARG_ERROR:
            // Lets a command learn of arguments that would not fit before it asks for them one by
            // one.
            put_word(block, arguments_unusable() ? 1 : 0);
            break;
        case REQ_LIST_FILES:
            // The pattern starts at byte 1. The list replaces the previous one and stays until the
            // next REQ_LIST_FILES, so REQ_LISTED_FILE always refers to the latest search.
            listed_files_ = list_files(read_text(block, 1, LIST_PATTERN_END));
            // The count is one word; without the limit, 65536 files would be reported as 0.
            put_word(block, static_cast<uint16_t>(std::min<size_t>(listed_files_.size(), 0xFFFF)));
            break;
        case REQ_LISTED_FILE: {
            // Listed files count from 0, unlike the arguments.
            uint16_t i = read_word(block);
            put_indexed(block, i < listed_files_.size()
                                   ? std::optional<std::string>(listed_files_[i])
                                   : std::nullopt);
            break;
        }
        case REQ_DISPLAY_NAME:
            put_text(block, console_.display_name(read_text(block, 0, LONG_TEXT)), LONG_TEXT);
            break;
        case REQ_ADJUST_TEXT: {
            std::string_view text = payload_of(code, block);
            std::string adjusted = console_.adjust_text(text);
            // The rewrite may not grow beyond the original text, so anything longer is cut. A
            // shorter one gets a NUL behind it: "abc" in place of "abcdef" puts it at index 3, and
            // the rest of the old text stays after it.
            std::memcpy(block.data(), adjusted.data(), std::min(adjusted.size(), text.size()));
            if (adjusted.size() < text.size()) {
                block[adjusted.size()] = 0;
            }
            break;
        }
        case REQ_EXIT:
            // The word is read as a signed number, so 0xFFFF is the exit code -1.
            reported_exit_ = static_cast<int16_t>(read_word(block));
            console_.command_exited(*reported_exit_);
            break;
        case REQ_POLL:
            // Needs no answer; the call to react() and the reply in serve() are all that happens.
            break;
        default:
            answer_unused(code, block);
            break;
    }
}

// True if an argument would come back as "none" because of its length. Both the typed form and the
// full pattern are measured, since a short name can pass 79 characters once drive, directory and
// "*.*" are added.
bool HostShell::arguments_unusable() const {
    if (command_.unusable) {
        return true;
    }
    return std::any_of(command_.arguments.begin(), command_.arguments.end(),
                       [](const std::string& typed) {
                           return typed.size() >= INDEXED_TEXT ||
                                  qualified_pattern(unquoted(typed)).size() >= INDEXED_TEXT;
                       });
}

// Gives each remaining request a neutral answer of the kind it expects. "None" and an empty text
// are different answers, so a code must stay in its own group.
void HostShell::answer_unused(uint16_t code, Block block) {
    switch (code) {
        case REQ_01:
        case REQ_02:
        case REQ_10:
        case REQ_19:
        case REQ_23:
        case REQ_31:
        case REQ_38:
        case REQ_41:
        case REQ_45:
        case REQ_47:
        case REQ_51:
        case REQ_54:
            put_word(block, 0);
            break;
        case REQ_37:
            put_long(block, 0);
            break;
        case REQ_27:
            // The record is cleared first; the other way round, the zeros could wipe out the
            // "none" mark at byte 30.
            std::fill_n(block.begin(), answer_size(code), 0);
            put_none(block.subspan(30));
            break;
        case REQ_32:
        case REQ_43:
            put_none(block);
            break;
        case REQ_42:
            put_text(block, "", INDEXED_TEXT);
            break;
        case REQ_48:
        case REQ_49:
            put_text(block, "", LONG_TEXT);
            break;
        default:  // 3, 5, 6, 35, 46 take no answer; 53 and 56 keep their text
            break;
    }
}

}  // namespace velora_host
