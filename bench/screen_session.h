// A session on the default 640×480 256-colour screen with a DC for the whole screen, for the
// drawing benchmarks.
#pragma once

#include "gdi/journal/drawing_journal.h"
#include "kernel/core/session.h"
#include "testing/session_fixture.h"
#include "win16.h"

class ScreenSession {
  public:
    ScreenSession() : session_(config()), hdc_(GetDC(HWND())) {}
    ~ScreenSession() { ReleaseDC(HWND(), hdc_); }
    HDC hdc() const { return hdc_; }
    platform::gdi::DrawingJournal& journal() {
        return session_.service<platform::gdi::DrawingJournal>();
    }

  private:
    platform::SessionConfig config() {
        platform::SessionConfig config;
        config.drives.push_back({'C', folder_.path(), platform::DriveType::Fixed});
        config.state_dir = folder_.path();
        return config;
    }
    platform::testing::TempFolder folder_;
    platform::Session session_;
    HDC hdc_;
};
