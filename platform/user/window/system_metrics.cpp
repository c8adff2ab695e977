/*
 * Answers size queries from two sources: the display's configuration for the screen indexes and a
 * constant table for the others. system_metric asks screen_metric first and searches the table
 * only when that declines. screen_metric calls back for the caption height, which is in the table,
 * so the recursion ends after one step. Window frames build on this: nonclient_insets has
 * frame_kind pick the border, then looks up its thickness.
 */
#include "user/window/system_metrics.h"

#include <array>
#include <utility>

#include "gdi/surface/screen.h"
#include "kernel/core/session.h"
#include "win16/window.h"

namespace platform {

namespace {

constexpr std::array<std::pair<int, int>, 22> metrics{{
    {SM_CXVSCROLL, 17},  {SM_CYHSCROLL, 17},  {SM_CYCAPTION, 20},     {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},    {SM_CXDLGFRAME, 4},  {SM_CYDLGFRAME, 4},     {SM_CXICON, 32},
    {SM_CYICON, 32},     {SM_CXCURSOR, 32},   {SM_CYCURSOR, 32},      {SM_CYMENU, 18},
    {SM_CXMIN, 100},     {SM_CYMIN, 28},      {SM_CXSIZE, 18},        {SM_CYSIZE, 18},
    {SM_CXFRAME, 4},     {SM_CYFRAME, 4},     {SM_CXICONSPACING, 68}, {SM_CYICONSPACING, 72},
    {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4},
}};

}  // namespace

// The screen's size is the display's; the rest of the table is fixed.
int screen_metric(int index) {
    // A lambda, so that only the screen cases look up the session and its display.
    auto display = [] { return Session::current().service<gdi::Screen>().config(); };
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXFULLSCREEN:
            return display().width;
        case SM_CYSCREEN:
            return display().height;
        case SM_CYFULLSCREEN:
            // A 480-line display gives 480 - 20 = 460.
            return display().height - system_metric(SM_CYCAPTION);
    }
    // Any negative result tells system_metric to try the table; 0 would count as a real size.
    return -1;
}

int system_metric(int index) {
    if (int screen = screen_metric(index); screen >= 0) {
        return screen;
    }
    for (auto [key, value] : metrics) {
        if (key == index) {
            return value;
        }
    }
    return 0;
}

FrameKind frame_kind(DWORD style, bool modal_frame) {
    if (style & WS_THICKFRAME) {
        return FrameKind::Sizing;
    }
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so this matches WS_DLGFRAME without
    // WS_BORDER. A full caption falls through to Thin unless modal_frame is set.
    if ((style & WS_CAPTION) == WS_DLGFRAME || modal_frame) {
        return FrameKind::Dialog;
    }
    return (style & WS_BORDER) ? FrameKind::Thin : FrameKind::None;
}

RECT nonclient_insets(DWORD style, bool modal_frame) {
    int x = 0;
    int y = 0;
    switch (frame_kind(style, modal_frame)) {
        case FrameKind::Sizing:
            x = system_metric(SM_CXFRAME);
            y = system_metric(SM_CYFRAME);
            break;
        case FrameKind::Dialog:
            x = system_metric(SM_CXDLGFRAME);
            y = system_metric(SM_CYDLGFRAME);
            break;
        case FrameKind::Thin:
            x = system_metric(SM_CXBORDER);
            y = system_metric(SM_CYBORDER);
            break;
        case FrameKind::None:
            break;
    }
    // Both caption bits are needed. A sizing frame with a caption gives left 4, top 4 + 20 = 24,
    // right 4, bottom 4.
    int caption = (style & WS_CAPTION) == WS_CAPTION ? system_metric(SM_CYCAPTION) : 0;
    return {static_cast<int16_t>(x), static_cast<int16_t>(y + caption), static_cast<int16_t>(x),
            static_cast<int16_t>(y)};
}

}  // namespace platform
