#pragma once
#include "server/Connection.h"
#include <QString>
#include <functional>
#include <memory>

// The embedded company database: schema versions, functions, procedures, demo data.
namespace CompanyDb {

// Highest schema version the program knows.
int latestVersion();
// Version recorded in the database (0 for an empty file).
int schemaVersion(TConnection &conn);
// Applies, in order and each in its own transaction, every schema file not yet applied.
// A fresh file and an old one take the same road. Returns the version reached.
int upgrade(TConnection &conn);

// Connection settings for an embedded company file; only `create` lets the open make the file.
TConnectionSettings embeddedSettings(const QString &file, bool create = false);
// Opens an embedded company file with its SQL functions and procedures, upgrading its schema; a
// missing file becomes a new, empty company (building the demo, tools, tests).
std::unique_ptr<TConnection> openEmbedded(const QString &file);
// Opens a company that must exist: a missing file, or one that holds no company, throws a
// connection error (TDbError) instead of becoming a new company.
std::unique_ptr<TConnection> openExisting(const QString &file);
// Same, on a connection the caller made (functions and procedures installed, schema upgraded).
// Without the settings' createFile, a file that holds no company throws a connection error.
void prepareEmbedded(TConnection &conn);

using Progress = std::function<void(int percent, const QString &step)>;
// Fills an upgraded, empty database with the deterministic demo company.
void seed(TConnection &conn, int stockItems, const Progress &progress = {});

// Default sizes.
constexpr int DemoStockItems = 50000;
constexpr int TestStockItems = 200;

} // namespace CompanyDb
