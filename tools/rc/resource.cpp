/*
 * Turns a resource id into text: numbers come out bare, names in quotes.
 */
#include "resource.h"

namespace rc {

std::string describe(const ResourceId& id) {
    if (const auto* number = std::get_if<uint16_t>(&id)) {
        return std::to_string(*number);
    }
    return "\"" + std::get<std::string>(id) + "\"";
}

}  // namespace rc
