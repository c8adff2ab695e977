// The session's cursors: a handle for each standard shape, made on first use, the cursors loaded
// from modules' resources (one handle per resource, however often it is loaded), and the cursor
// currently shown, which starts as the arrow.
#pragma once

#include <map>
#include <optional>
#include <utility>

#include "user/cursor/cursor_resource.h"
#include "win16/types.h"

namespace platform {

class Session;

struct ModuleCursor {
    HCURSOR handle;
    HINSTANCE module;
    CursorImage image;
};

class Cursors {
  public:
    explicit Cursors(Session& session);
    ~Cursors();
    Cursors(const Cursors&) = delete;
    Cursors& operator=(const Cursors&) = delete;

    // 0 for an id that names no standard cursor.
    HCURSOR standard(WORD id);
    // 0 when the module has no such cursor or its resource is malformed.
    HCURSOR from_module(HINSTANCE module, LPCSTR name);
    HCURSOR current() const { return current_; }
    std::optional<HCURSOR> set_current(HCURSOR cursor);
    // The standard id (32512 for the arrow …) of a cursor; nullopt for 0 or another cursor.
    std::optional<WORD> shape_of(HCURSOR cursor) const;
    // What a cursor loaded from a module looks like; null for any other handle.
    const ModuleCursor* module_cursor(HCURSOR cursor) const;

  private:
    Session& session_;
    std::map<WORD, HCURSOR> standard_;
    std::map<uint16_t, WORD> shapes_;
    std::map<std::pair<uint16_t, uint16_t>, ModuleCursor> module_cursors_;  // by module and HRSRC
    std::map<uint16_t, const ModuleCursor*> by_handle_;
    HCURSOR current_;
};

}  // namespace platform
