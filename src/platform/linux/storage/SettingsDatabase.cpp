/*
 * Keeps settings, grants and created folders in one SQLite file. The constructor opens and checks
 * the file, and moves a damaged one aside to start afresh; the other methods then share that
 * single connection. Each of them takes the mutex, prepares a statement, binds, steps and copies
 * out its results before returning. SQLite failures leave as platform errors.
 */
#include "platform/linux/storage/SettingsDatabase.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/core/Error.h"

namespace platform::linux_backend {

namespace fs = std::filesystem;

namespace {

// The type tags of the settings table; int32 and int64 stay apart.
enum class ValueTag : int { Int32 = 1, Int64 = 2, Double = 3, Bool = 4, Text = 5 };

// Runs on each open, so the statements must do nothing where the tables exist. The value column
// has no declared type, so SQLite stores what is bound without converting it: the text "12" stays
// text. AUTOINCREMENT never reuses an id, which lets ordering by id stand for the order in which
// tokens were first stored.
constexpr const char* SchemaSql =
    "CREATE TABLE IF NOT EXISTS settings ("
    "  key TEXT PRIMARY KEY NOT NULL, tag INTEGER NOT NULL, value);"
    "CREATE TABLE IF NOT EXISTS grants ("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT NOT NULL UNIQUE,"
    "  path TEXT NOT NULL, kind INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS created_folders (path TEXT PRIMARY KEY NOT NULL);";

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Must be called before another SQLite call on this connection, because the message is that of the
// latest failure.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw Error(ErrorKind::Io, "Settings database: " + what + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
}

Statement Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
        Fail(db, "prepare \"" + std::string(sql) + "\"");
    return Statement(raw);
}

void BindText(sqlite3* db, sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive this call. The
    // length is passed along, so no terminator is needed either.
    if (sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        Fail(db, "bind");
}

void BindInt(sqlite3* db, sqlite3_stmt* statement, int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement, index, value) != SQLITE_OK) Fail(db, "bind");
}

// Steps a statement that answers no rows.
void Run(sqlite3* db, sqlite3_stmt* statement, const char* what) {
    if (sqlite3_step(statement) != SQLITE_DONE) Fail(db, what);
}

// SQLITE_ROW → true, SQLITE_DONE → false.
bool NextRow(sqlite3* db, sqlite3_stmt* statement, const char* what) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db, what);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The text is fetched before its length, since fetching may convert the value and change its
    // size. The copy is needed because the pointer dies with the next step or the finalizing of
    // the statement. SQL NULL reads as an empty string.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// "<file>.corrupt-<UTC yyyyMMdd-HHmmss>", with "-N" added while that name is taken.
fs::path DatedAsideName(const fs::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = file.string() + ".corrupt-" + stamp;
    fs::path candidate = base;
    std::error_code error;
    // Tries "<base>", then "<base>-2", "<base>-3" and so on. The "-wal" name is tested too,
    // because the companion file is moved under the same new name. An error while testing counts
    // as not there and ends the search.
    for (int n = 2; fs::exists(candidate, error) || fs::exists(candidate.string() + "-wal", error); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

// The file's content is damaged or no database at all, as SQLite judges it.
class Damaged : public Error {
public:
    explicit Damaged(const std::string& what) : Error(ErrorKind::Io, what) {}
};

}  // namespace

// sqlite3_close_v2 puts off the real closing while statements are still open, so a late finalizer
// does not work on a freed connection.
void SettingsDatabase::Closer::operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }

// Opens the file and answers a connection that is ready for use, or sorts the failure into two
// kinds: Damaged, which the constructor meets by setting the file aside, and Unavailable, which
// leaves the file where it is.
SettingsDatabase::Connection SettingsDatabase::OpenChecked(const fs::path& file) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw);  // sqlite3_open_v2 hands out a handle even when it fails
    try {
        if (rc != SQLITE_OK) Fail(db.get(), "open \"" + file.string() + "\"");

        sqlite3_extended_result_codes(db.get(), 1);
        sqlite3_busy_timeout(db.get(), 5000);
        auto mode = Prepare(db.get(), "PRAGMA journal_mode=WAL");
        if (!NextRow(db.get(), mode.get(), "set WAL mode") || ColumnText(mode.get(), 0) != "wal")
            Fail(db.get(), "WAL mode refused");
        // Finalizes the half-read statement so that it is no longer active when the next ones run.
        mode.reset();
        if (sqlite3_exec(db.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail(db.get(), "set synchronous");

        auto check = Prepare(db.get(), "PRAGMA quick_check");
        if (!NextRow(db.get(), check.get(), "integrity check")) Fail(db.get(), "integrity check");
        // A sound file gives the single row "ok"; otherwise the rows describe problems, so the
        // first row decides.
        if (ColumnText(check.get(), 0) != "ok")
            throw Damaged("Settings database \"" + file.string() + "\" failed its integrity check");
        check.reset();
        if (sqlite3_exec(db.get(), SchemaSql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db.get(), "create schema");
    } catch (const Damaged&) {
        // Damaged is itself an Error, so this handler must stand first. A failed check is an
        // ordinary row to SQLite and sets no error code, so the handler below would take it for
        // Unavailable.
        throw;
    } catch (const Error& failure) {
        // Only SQLite's own verdict on the content condemns the file; a file that cannot be
        // opened now (permissions, a lock, an I/O error) may open on a later try.
        const int code = sqlite3_errcode(db.get()) & 0xFF;  // the primary code of an extended one
        if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) throw Damaged(failure.what());
        throw Error(ErrorKind::Unavailable, failure.what());
    }
    return db;
}

// Only Damaged leads to the recovery below; an Unavailable from the first attempt passes straight
// to the caller, with the file untouched.
SettingsDatabase::SettingsDatabase(fs::path file) : _file(std::move(file)) {
    try {
        _db = OpenChecked(_file);
        return;
    } catch (const Damaged&) {
        // Set aside below: a fresh database keeps the app working.
    }
    const fs::path aside = DatedAsideName(_file);
    std::error_code error;
    fs::rename(_file, aside, error);
    // A failed rename matters only while the file is still in place, as the second open would meet
    // the same damage again.
    if (error && fs::exists(_file)) {
        throw Error(ErrorKind::Unavailable,
                    "Settings database \"" + _file.string() + "\" cannot be set aside: " + error.message());
    }
    // The write-ahead log belongs to the old content, so it must not stay beside the fresh
    // database. It moves along with the old file, and what cannot be moved is removed.
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = _file.string() + companion;
        if (fs::exists(from, error)) fs::rename(from, aside.string() + companion, error);
        if (fs::exists(from, error)) fs::remove(from, error);
    }
    _setAside = aside;
    try {
        // There is one retry only: damage found this time is reported as Unavailable too, rather
        // than set aside again.
        _db = OpenChecked(_file);
    } catch (const Error& failure) {
        throw Error(ErrorKind::Unavailable, failure.what());
    }
}

SettingsDatabase::~SettingsDatabase() = default;

void SettingsDatabase::PutSetting(std::string_view key, const SettingValue& value) {
    // As in the methods below, the lock is declared before the statement, so the statement is
    // finalized while the mutex is still held.
    std::lock_guard lock(_mutex);
    auto statement = Prepare(_db.get(), "INSERT OR REPLACE INTO settings (key, tag, value) VALUES (?1, ?2, ?3)");
    BindText(_db.get(), statement.get(), 1, key);
    // The visitor binds the value and answers its tag, which is why parameter 2 is bound after
    // parameter 3. An int32 of 5 and an int64 of 5 are stored as the same integer; the tag alone
    // tells them apart on reading. Tag numbers are saved in the file, so existing ones must keep
    // their meaning.
    const ValueTag tag = std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::int32_t>) {
                BindInt(_db.get(), statement.get(), 3, v);
                return ValueTag::Int32;
            } else if constexpr (std::is_same_v<V, std::int64_t>) {
                BindInt(_db.get(), statement.get(), 3, v);
                return ValueTag::Int64;
            } else if constexpr (std::is_same_v<V, double>) {
                if (sqlite3_bind_double(statement.get(), 3, v) != SQLITE_OK) Fail(_db.get(), "bind");
                return ValueTag::Double;
            } else if constexpr (std::is_same_v<V, bool>) {
                BindInt(_db.get(), statement.get(), 3, v ? 1 : 0);
                return ValueTag::Bool;
            } else {
                BindText(_db.get(), statement.get(), 3, v);
                return ValueTag::Text;
            }
        },
        value);
    BindInt(_db.get(), statement.get(), 2, static_cast<int>(tag));
    Run(_db.get(), statement.get(), "write setting");
}

std::optional<SettingValue> SettingsDatabase::GetSetting(std::string_view key) {
    std::lock_guard lock(_mutex);
    auto statement = Prepare(_db.get(), "SELECT tag, value FROM settings WHERE key = ?1");
    BindText(_db.get(), statement.get(), 1, key);
    if (!NextRow(_db.get(), statement.get(), "read setting")) return std::nullopt;
    // The stored tag picks the type to rebuild. A number outside the enum matches no case and
    // reaches the throw below.
    switch (static_cast<ValueTag>(sqlite3_column_int(statement.get(), 0))) {
        case ValueTag::Int32:
            return SettingValue(static_cast<std::int32_t>(sqlite3_column_int64(statement.get(), 1)));
        case ValueTag::Int64:
            return SettingValue(static_cast<std::int64_t>(sqlite3_column_int64(statement.get(), 1)));
        case ValueTag::Double:
            return SettingValue(sqlite3_column_double(statement.get(), 1));
        case ValueTag::Bool:
            return SettingValue(sqlite3_column_int64(statement.get(), 1) != 0);
        case ValueTag::Text:
            return SettingValue(ColumnText(statement.get(), 1));
    }
    throw Error(ErrorKind::Io, "Settings database: unknown value type under \"" + std::string(key) + "\"");
}

bool SettingsDatabase::RemoveSetting(std::string_view key) {
    std::lock_guard lock(_mutex);
    auto statement = Prepare(_db.get(), "DELETE FROM settings WHERE key = ?1");
    BindText(_db.get(), statement.get(), 1, key);
    Run(_db.get(), statement.get(), "remove setting");
    // Counts the rows of the delete just run, so it must be read under the same lock. A key that
    // was not there gives 0 and answers false.
    return sqlite3_changes(_db.get()) > 0;
}

// Storing a known token again updates its row in place and keeps its id, and with it its place in
// the lists. INSERT OR REPLACE would give the row a new id and move it to the end.
void SettingsDatabase::PutGrant(std::string_view token, std::string_view path, GrantKind kind) {
    std::lock_guard lock(_mutex);
    auto statement = Prepare(_db.get(),
                             "INSERT INTO grants (token, path, kind) VALUES (?1, ?2, ?3) "
                             "ON CONFLICT(token) DO UPDATE SET path = excluded.path, kind = excluded.kind");
    BindText(_db.get(), statement.get(), 1, token);
    BindText(_db.get(), statement.get(), 2, path);
    BindInt(_db.get(), statement.get(), 3, static_cast<int>(kind));
    Run(_db.get(), statement.get(), "write grant");
}

std::optional<Grant> SettingsDatabase::GetGrant(std::string_view token) {
    std::lock_guard lock(_mutex);
    auto statement = Prepare(_db.get(), "SELECT path, kind FROM grants WHERE token = ?1");
    BindText(_db.get(), statement.get(), 1, token);
    if (!NextRow(_db.get(), statement.get(), "read grant")) return std::nullopt;
    return Grant{ColumnText(statement.get(), 0), static_cast<GrantKind>(sqlite3_column_int(statement.get(), 1))};
}

bool SettingsDatabase::RemoveGrant(std::string_view token) {
    std::lock_guard lock(_mutex);
    auto statement = Prepare(_db.get(), "DELETE FROM grants WHERE token = ?1");
    BindText(_db.get(), statement.get(), 1, token);
    Run(_db.get(), statement.get(), "remove grant");
    return sqlite3_changes(_db.get()) > 0;
}

std::vector<std::string> SettingsDatabase::GrantTokens() {
    std::lock_guard lock(_mutex);
    // Oldest first, in the same order as Grants(). The two calls lock separately, so their entries
    // pair up only if no grant changes in between.
    auto statement = Prepare(_db.get(), "SELECT token FROM grants ORDER BY id");
    std::vector<std::string> tokens;
    while (NextRow(_db.get(), statement.get(), "list grants")) tokens.push_back(ColumnText(statement.get(), 0));
    return tokens;
}

std::vector<Grant> SettingsDatabase::Grants() {
    std::lock_guard lock(_mutex);
    auto statement = Prepare(_db.get(), "SELECT path, kind FROM grants ORDER BY id");
    std::vector<Grant> grants;
    while (NextRow(_db.get(), statement.get(), "list grants"))
        grants.push_back({ColumnText(statement.get(), 0), static_cast<GrantKind>(sqlite3_column_int(statement.get(), 1))});
    return grants;
}

void SettingsDatabase::AddCreatedFolder(std::string_view path) {
    std::lock_guard lock(_mutex);
    // A path already recorded is ignored without an error, so adding a folder twice leaves one
    // row.
    auto statement = Prepare(_db.get(), "INSERT OR IGNORE INTO created_folders (path) VALUES (?1)");
    BindText(_db.get(), statement.get(), 1, path);
    Run(_db.get(), statement.get(), "write created folder");
}

std::vector<std::string> SettingsDatabase::CreatedFolders() {
    std::lock_guard lock(_mutex);
    // No order is asked for, so callers cannot rely on one.
    auto statement = Prepare(_db.get(), "SELECT path FROM created_folders");
    std::vector<std::string> paths;
    while (NextRow(_db.get(), statement.get(), "list created folders")) paths.push_back(ColumnText(statement.get(), 0));
    return paths;
}

}  // namespace platform::linux_backend
