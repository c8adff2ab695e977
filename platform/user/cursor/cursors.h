// The session's cursors: a handle for each standard shape, made on first use, and the cursor
// currently shown, which starts as the arrow.
#pragma once

#include <map>
#include <optional>

#include "win16/types.h"

namespace platform {

class Session;

class Cursors {
  public:
    explicit Cursors(Session& session);
    ~Cursors();
    Cursors(const Cursors&) = delete;
    Cursors& operator=(const Cursors&) = delete;

    // 0 for an id that names no standard cursor.
    HCURSOR standard(WORD id);
    HCURSOR current() const { return current_; }
    std::optional<HCURSOR> set_current(HCURSOR cursor);
    // The standard id (32512 for the arrow …) of a cursor; nullopt for 0 or another cursor.
    std::optional<WORD> shape_of(HCURSOR cursor) const;

  private:
    Session& session_;
    std::map<WORD, HCURSOR> standard_;
    std::map<uint16_t, WORD> shapes_;
    HCURSOR current_;
};

}  // namespace platform
