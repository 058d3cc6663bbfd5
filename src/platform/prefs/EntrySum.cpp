/*
 * Computes a CRC-32 over an entry's key and value, both for C++ callers and as an SQL function.
 * The two share one routine, so a sum stored by a statement equals one computed directly. Changing
 * the order or encoding of the bytes fed in makes sums already stored stop matching.
 */
#include "platform/prefs/EntrySum.h"

#include <sqlite3.h>
#include <zlib.h>

namespace qb::prefs {
namespace {

uLong add(uLong crc, const void* bytes, std::size_t size) {
    return crc32_z(crc, static_cast<const Bytef*>(bytes), size);
}

// Bytes go in lowest first whatever the machine's order: 258 is fed as 2, 1, then six zeros.
uLong addNumber(uLong crc, std::uint64_t n) {
    unsigned char le[8];
    for (int i = 0; i < 8; ++i) le[i] = static_cast<unsigned char>(n >> (8 * i));
    return add(crc, le, sizeof le);
}

void sqlEntrySum(sqlite3_context* context, int, sqlite3_value** args) {
    const unsigned char* key = sqlite3_value_text(args[0]);
    // The text is fetched before its byte count, since fetching may convert it to UTF-8 and change
    // its length. A NULL key counts as empty.
    const std::string_view keyText(reinterpret_cast<const char*>(key ? key : reinterpret_cast<const unsigned char*>("")),
                                   static_cast<std::size_t>(sqlite3_value_bytes(args[0])));
    sqlite3_result_int64(context, entrySum(keyText, args[1]));
}

}  // namespace

std::int64_t entrySum(std::string_view key, sqlite3_value* value) {
    // The key's length first, so that no split of the same bytes between key and value sums alike.
    uLong crc = addNumber(crc32_z(0, nullptr, 0), key.size());
    crc = add(crc, key.data(), key.size());
    const int kind = sqlite3_value_type(value);
    // The kind goes in ahead of the content, so the integer 1 and the text "1" are fed
    // differently.
    const unsigned char tag = static_cast<unsigned char>(kind);
    crc = add(crc, &tag, 1);
    switch (kind) {
        case SQLITE_INTEGER:
            crc = addNumber(crc, static_cast<std::uint64_t>(sqlite3_value_int64(value)));
            break;
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(value);
            crc = add(crc, &d, sizeof d);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* bytes = kind == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(value))
                                                    : sqlite3_value_blob(value);
            const int size = sqlite3_value_bytes(value);
            // An empty text or blob adds nothing beyond its kind, as does NULL in the default
            // case.
            if (bytes && size > 0) crc = add(crc, bytes, static_cast<std::size_t>(size));
            break;
        }
        default:
            break;
    }
    // The CRC has 32 bits, so the result is never negative and fits SQLite's signed integer.
    return static_cast<std::int64_t>(crc);
}

bool addEntrySum(sqlite3* db) {
    return sqlite3_create_function_v2(db, "entry_sum", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, sqlEntrySum, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace qb::prefs
