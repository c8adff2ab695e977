#include "user/cursor/cursors.h"

#include <algorithm>
#include <array>

#include "kernel/core/session.h"

namespace platform {

namespace {

constexpr WORD arrow = 32512;
constexpr std::array<WORD, 11> standard_ids{32512, 32513, 32514, 32515, 32516, 32640,
                                            32641, 32642, 32643, 32644, 32645};

}  // namespace

Cursors::Cursors(Session& session) : session_(session), current_(standard(arrow)) {}

Cursors::~Cursors() {
    for (const auto& [id, cursor] : standard_) {
        session_.handles().release(cursor.value());
    }
}

HCURSOR Cursors::standard(WORD id) {
    if (std::ranges::find(standard_ids, id) == standard_ids.end()) {
        return HCURSOR();
    }
    auto [it, fresh] = standard_.try_emplace(id);
    if (fresh) {
        it->second = HCURSOR(session_.handles().allocate(HandleType::Cursor, &it->second));
        shapes_[it->second.value()] = id;
    }
    return it->second;
}

std::optional<HCURSOR> Cursors::set_current(HCURSOR cursor) {
    if (cursor && session_.handles().type_of(cursor.value()) != HandleType::Cursor) {
        return std::nullopt;
    }
    return std::exchange(current_, cursor);
}

std::optional<WORD> Cursors::shape_of(HCURSOR cursor) const {
    auto it = shapes_.find(cursor.value());
    if (!cursor || it == shapes_.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace platform
