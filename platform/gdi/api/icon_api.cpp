/*
 * Loads, draws and destroys icons, which are kept in the session's icon table and referred to by
 * handle. Loading yields either a system icon by number or a picture built from a module's icon
 * group. Drawing looks the picture up by its handle and combines it with the surface pixel by
 * pixel.
 */
#include "gdi/api/gdi_access.h"
#include "gdi/icon/icon_sources.h"
#include "gdi/icon/icon_table.h"
#include "gdi/journal/journal_entry.h"
#include "kernel/resources/module_resources.h"
#include "win16/icon.h"
#include "win16/resource.h"

using namespace platform::gdi;
using platform::ModuleResources;
using platform::Session;

namespace {

IconTable& icons() {
    return Session::current().service<IconTable>();
}

}  // namespace

HICON LoadIcon(HINSTANCE module, LPCSTR name) {
    if (!name) {
        return HICON();
    }
    // Without a module the name must be an integer identifier carried in the pointer; a string
    // name gives a null icon.
    if (!module) {
        return IS_INTRESOURCE(name)
                   ? icons().system_icon(uint16_t(reinterpret_cast<uintptr_t>(name)))
                   : HICON();
    }
    auto& resources = Session::current().service<ModuleResources>();
    HRSRC found = FindResource(module, name, RT_GROUP_ICON);
    const platform::ResourceEntry* group = resources.entry(module, found);
    const platform::ResourceDirectory* directory = resources.directory(module);
    if (!group || !directory) {
        return HICON();
    }
    // The group data only lists the available pictures, so the module's directory is passed as
    // well to reach their image data.
    std::optional<IconPicture> picture =
        icon_from_group(*directory, group->data, bits_per_pixel(screen().format()));
    return picture ? icons().adopt(std::move(*picture)) : HICON();
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    DeviceContext* dc = find_dc(hdc);
    const IconPicture* picture = icons().find(icon);
    if (!dc || !picture) {
        return FALSE;
    }
    record_call(*dc, "DrawIcon", {x, y, picture->width, picture->height},
                [&](JournalEntry& entry) { entry.text = "icon " + std::to_string(icon.value()); });
    Painter painter = dc->painter();
    Surface& surface = painter.surface();
    for (int32_t row = 0; row < picture->height; ++row) {
        for (int32_t column = 0; column < picture->width; ++column) {
            Point at = dc->to_surface(x + column, y + row);
            // Pixels outside the visible area are skipped before the surface is read or written.
            if (!painter.visible(at.x, at.y)) {
                continue;
            }
            uint32_t value = dc->value_of(picture->color_at(column, row).colorref());
            // A masked pixel keeps the background and XORs the colour into it: value 0 leaves it
            // unchanged, while other values flip bits. For an unmasked pixel, 0 ^ value simply
            // stores the colour.
            uint32_t kept = picture->masked_at(column, row) ? surface.at(at.x, at.y) : 0;
            surface.set(at.x, at.y, kept ^ value);
        }
    }
    return TRUE;
}

BOOL DestroyIcon(HICON icon) {
    // Every result except NotFound counts as success.
    return icons().destroy(icon) == IconTable::DestroyResult::NotFound ? FALSE : TRUE;
}
