// The association list: every "Multiple Extensions" entry of WIN.INI whose key names the file's
// extension, with the icon of its program.
#include <cctype>
#include <cstring>

#include "pickapp/pickapp.h"

static constexpr const char* SECTION = "Multiple Extensions";

AssociationEntry entries[MAX_ENTRIES];
int16_t entry_count = 0;

bool key_matches(const char* key, const char* extension) {
    size_t length = std::strlen(extension);
    for (size_t i = 0; i < length; ++i) {
        // A key shorter than the extension ends here: its closing zero differs from the
        // extension's character, so nothing past it is read.
        if (std::toupper(static_cast<unsigned char>(key[i])) !=
            std::toupper(static_cast<unsigned char>(extension[i]))) {
            return false;
        }
    }
    // For TXT, "TXT1" and "txt2b" match, while "TXT" and "TXTA1" do not.
    return key[length] >= '0' && key[length] <= '9';
}

// The program's first icon, or "NOICON" when the program is not found or has none.
static void take_icon(AssociationEntry& entry) {
    char program[128];
    entry.own_icon = false;
    if (find_program_file(entry.command_template, program, sizeof program)) {
        HICON icon = ExtractIcon(app_instance, program, 0);
        // ExtractIcon gives 0 for a file without icons and 1 for one that is no program, so only
        // larger values are handles.
        if (icon.value() > 1) {
            entry.icon = icon;
            entry.own_icon = true;
            return;
        }
    }
    entry.icon = no_icon;
}

static bool add_entry(const char* key) {
    char value[TEMPLATE_SIZE];
    GetProfileString(SECTION, key, "", value, sizeof value);
    // Counts the closing zero: a template of 20 characters takes a block of 21 bytes.
    size_t length = std::strlen(value) + 1;
    HLOCAL block = LocalAlloc(LMEM_FIXED, static_cast<UINT>(length));
    if (!block) {
        return false;
    }
    AssociationEntry& entry = entries[entry_count];
    entry.template_block = block;
    entry.command_template = static_cast<char*>(LocalLock(block));
    std::memcpy(entry.command_template, value, length);
    take_icon(entry);
    // Counted only once complete, so free_association_list never meets a half-filled entry.
    ++entry_count;
    return true;
}

bool build_association_list() {
    HLOCAL block = LocalAlloc(LMEM_FIXED | LMEM_ZEROINIT, KEY_LIST_SIZE);
    if (!block) {
        return false;
    }
    char* keys = static_cast<char*>(LocalLock(block));
    GetProfileString(SECTION, nullptr, "", keys, KEY_LIST_SIZE);
    // The keys lie one after another, each closed by a zero, and an empty one ends the list;
    // "TXT1" is stepped over by 5.
    for (const char* key = keys; *key && entry_count < MAX_ENTRIES; key += std::strlen(key) + 1) {
        if (key_matches(key, file_extension) && !add_entry(key)) {
            // Out of memory: the entries gathered so far are kept and offered, and the list still
            // counts as built.
            break;
        }
    }
    LocalUnlock(block);
    LocalFree(block);
    return true;
}

static int compare_templates(const char* a, const char* b) {
    for (;; ++a, ++b) {
        int left = std::toupper(static_cast<unsigned char>(*a));
        int right = std::toupper(static_cast<unsigned char>(*b));
        // Equal characters end the loop only at the closing zero, giving 0. "EDIT" against
        // "edit.exe" gives 0 - 46, so the shorter one sorts first.
        if (left != right || left == 0) {
            return left - right;
        }
    }
}

// Insertion sort: stable, and the list holds at most 50 entries.
void sort_association_list() {
    for (int16_t i = 1; i < entry_count; ++i) {
        AssociationEntry moving = entries[i];
        int16_t j = i;
        // Strictly greater, so equal templates stay in the order they were read.
        while (j > 0 &&
               compare_templates(entries[j - 1].command_template, moving.command_template) > 0) {
            entries[j] = entries[j - 1];
            --j;
        }
        entries[j] = moving;
    }
}

void free_association_list() {
    for (int16_t i = 0; i < entry_count; ++i) {
        LocalUnlock(entries[i].template_block);
        LocalFree(entries[i].template_block);
        // The other entries share no_icon, which belongs to load_pictures and free_pictures.
        if (entries[i].own_icon) {
            DestroyIcon(entries[i].icon);
        }
    }
    entry_count = 0;
}
