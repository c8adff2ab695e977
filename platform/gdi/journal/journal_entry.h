// Recording drawing calls in the journal from a device context's state.
#pragma once

#include <vector>

#include "gdi/dc/device_context.h"
#include "gdi/journal/drawing_journal.h"

namespace platform::gdi {

// The entry's call, context, target, arguments, draw mode and clip.
JournalEntry journal_entry(const DeviceContext& dc, const char* call, std::vector<int32_t> args);
JournalColor journal_color(DeviceContext& dc, COLORREF color);
// The pen's colour and width, when it draws.
void note_pen(JournalEntry& entry, DeviceContext& dc);
// The brush's colour, when it paints.
void note_brush(JournalEntry& entry, DeviceContext& dc);

// Records the call while the journal is on; `complete` adds what only the caller knows.
template <typename Complete>
void record_call(DeviceContext& dc, const char* call, std::vector<int32_t> args,
                 Complete complete) {
    if (DrawingJournal* journal = dc.journal()) [[unlikely]] {
        JournalEntry entry = journal_entry(dc, call, std::move(args));
        complete(entry);
        journal->record(std::move(entry));
    }
}

}  // namespace platform::gdi
