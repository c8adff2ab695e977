/*
 * Gathers what describing headers say about a member and lays it over the fields decoded from the
 * member's own header. A description is cleared first, then filled by take_long_name or
 * take_extended_records, and finally copied by apply_descriptions. An empty text or a zero
 * has_size means "not given" and leaves the member's field alone.
 */
#include "member_description.h"

#include <cstring>

static const char NAME_TOO_LONG[] = "a name longer than 4095 bytes in ";
static const char BAD_RECORD[] = "a bad extended header record in ";

// Emptying the first byte is enough, because apply_description tests only that byte.
void clear_description(MemberDescription* description) {
    description->name[0] = '\0';
    description->link_target[0] = '\0';
    description->size = 0;
    description->has_size = 0;
}

// Copies `length` bytes as a text; 0 when they do not fit a name.
static int copy_name(const char* text, int32_t length, char* into) {
    // Equality fails too, since the NUL needs a byte; the destination then keeps its earlier text.
    if (length >= MEMBER_NAME_SIZE) {
        return 0;
    }
    std::memcpy(into, text, static_cast<size_t>(length));
    into[length] = '\0';
    return 1;
}

const char* take_long_name(const char* data, int32_t length, char type_flag,
                           MemberDescription* description) {
    const char* end = static_cast<const char*>(std::memchr(data, '\0', length));
    int32_t name_length = end ? static_cast<int32_t>(end - data) : length;
    char* into = type_flag == TYPE_LONG_LINK ? description->link_target : description->name;
    return copy_name(data, name_length, into) ? nullptr : NAME_TOO_LONG;
}

// A decimal number of digits only; -1 when anything else is in it or it does not fit 63 bits.
static int64_t parse_decimal(const char* text, int32_t length) {
    int64_t value = 0;
    for (int32_t i = 0; i < length; ++i) {
        // The limit is tested before multiplying, so value never overflows: after
        // 922337203685477580 a final 7 is accepted and an 8 refused.
        if (text[i] < '0' || text[i] > '9' || value > (INT64_MAX - (text[i] - '0')) / 10) {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The key lies inside the record without a NUL, so lengths are compared before bytes.
static int key_is(const char* key, int32_t key_length, const char* wanted) {
    return static_cast<size_t>(key_length) == std::strlen(wanted) &&
           std::memcmp(key, wanted, static_cast<size_t>(key_length)) == 0;
}

static const char* take_record(const char* key, int32_t key_length, const char* value,
                               int32_t value_length, MemberDescription* description) {
    if (key_is(key, key_length, "size")) {
        // An empty value withdraws a size given by an earlier record. A malformed one still counts
        // as given, with size -1.
        description->has_size = value_length > 0;
        description->size = parse_decimal(value, value_length);
        return nullptr;
    }
    char* into = key_is(key, key_length, "path")       ? description->name
                 : key_is(key, key_length, "linkpath") ? description->link_target
                                                       : nullptr;
    if (into && !copy_name(value, value_length, into)) {
        return NAME_TOO_LONG;
    }
    return nullptr;
}

// The length of the record starting at `record`, 0 when it has none that fits the data: the
// decimal digits, a blank, and a record that ends in a line feed.
static int32_t record_length(const char* record, int32_t available) {
    int32_t length = 0;
    int32_t digits = 0;
    while (digits < available && record[digits] >= '0' && record[digits] <= '9') {
        length = length * 10 + (record[digits] - '0');
        if (length > available) {
            return 0;
        }
        ++digits;
    }
    // The order matters: when digits fill all the available data, length cannot exceed digits, so
    // the second test ends the check before record[digits] is read past the end. "12 path=abc\n"
    // passes: 2 digits, a blank, and a line feed at index 11.
    if (digits == 0 || length <= digits + 1 || record[digits] != ' ' ||
        record[length - 1] != '\n') {
        return 0;
    }
    return length;
}

const char* take_extended_records(const char* data, int32_t length,
                                  MemberDescription* description) {
    for (int32_t position = 0; position < length;) {
        const char* record = data + position;
        int32_t record_size = record_length(record, length - position);
        if (record_size == 0) {
            return BAD_RECORD;
        }
        // The blank is certain to be found, as record_length has checked it.
        const char* key = static_cast<const char*>(std::memchr(record, ' ', record_size)) + 1;
        // Points at the closing line feed, which keeps it out of the value. In "12 path=abc\n" the
        // "=" is at 7 and end at 11, giving 3 value bytes. The first "=" splits, so later ones
        // belong to the value.
        const char* end = record + record_size - 1;
        const char* equals = static_cast<const char*>(std::memchr(key, '=', end - key));
        if (!equals || equals == key) {
            return BAD_RECORD;
        }
        const char* problem = take_record(key, static_cast<int32_t>(equals - key), equals + 1,
                                          static_cast<int32_t>(end - equals - 1), description);
        // Records taken before the damaged one stay in the description.
        if (problem) {
            return problem;
        }
        position += record_size;
    }
    return nullptr;
}

static void apply_description(const MemberDescription* description, TarMember* member) {
    if (description->name[0] != '\0') {
        // copy_name has kept the text below MEMBER_NAME_SIZE, the bound this unchecked copy relies
        // on.
        std::strcpy(member->name, description->name);
    }
    if (description->link_target[0] != '\0') {
        std::strcpy(member->link_target, description->link_target);
    }
    if (description->has_size) {
        set_member_size(member, description->size);
    }
}

void apply_descriptions(const MemberDescription* global, const MemberDescription* own,
                        TarMember* member) {
    // The order gives the member's own description the last word; where it is silent, the global
    // value stays.
    apply_description(global, member);
    apply_description(own, member);
}
