// Recording drawing calls in the journal from a device context's state.
#pragma once

#include <initializer_list>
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

// Out of line and marked cold, so the drawing call's own code stays as small as without it.
template <typename Complete>
[[gnu::noinline, gnu::cold]] void record_now(DrawingJournal& journal, DeviceContext& dc,
                                             const char* call, std::vector<int32_t> args,
                                             Complete& complete) {
    JournalEntry entry = journal_entry(dc, call, std::move(args));
    complete(entry);
    journal.record(std::move(entry));
}

// Records the call while the journal is on; `complete` adds what only the caller knows. The
// arguments stay a list on the stack, so a call pays nothing but the test while it is off.
template <typename Complete>
void record_call(DeviceContext& dc, const char* call, std::initializer_list<int32_t> args,
                 Complete complete) {
    if (DrawingJournal* journal = dc.journal()) [[unlikely]] {
        record_now(*journal, dc, call, std::vector<int32_t>(args), complete);
    }
}

// The same for calls whose arguments are a list of points, flattened to x, y, x, y …
template <typename Complete>
void record_points_call(DeviceContext& dc, const char* call, const POINT* points, int count,
                        Complete complete) {
    if (DrawingJournal* journal = dc.journal()) [[unlikely]] {
        std::vector<int32_t> args;
        for (int i = 0; i < count; ++i) {
            args.push_back(points[i].x);
            args.push_back(points[i].y);
        }
        record_now(*journal, dc, call, std::move(args), complete);
    }
}

}  // namespace platform::gdi
