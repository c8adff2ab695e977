// Collects a script's resources, refusing a second resource of the same type and name and a
// second string with the same id, and numbers the images of icons and cursors as they arrive.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "resource.h"

namespace rc {

struct TableString {
    std::string text;
    SourceLocation where;
};

class ResourceSet {
  public:
    void add(Resource resource);
    void add_string(uint16_t id, std::string text, const SourceLocation& where);
    uint16_t next_icon_ordinal() const { return next_icon_ordinal_; }
    void reserve_icon_ordinals(uint16_t count) { next_icon_ordinal_ += count; }
    uint16_t next_cursor_ordinal() const { return next_cursor_ordinal_; }
    void reserve_cursor_ordinals(uint16_t count) { next_cursor_ordinal_ += count; }

    // The resources in script order, the string table's blocks last.
    std::vector<Resource> take();

  private:
    std::vector<Resource> resources_;
    std::map<uint16_t, TableString> strings_;
    uint16_t next_icon_ordinal_ = 1;
    uint16_t next_cursor_ordinal_ = 1;
};

}  // namespace rc
