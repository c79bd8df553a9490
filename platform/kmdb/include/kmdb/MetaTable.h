#pragma once
// The meta table of a database file: its schema version and the oldest version that can still
// read it.

namespace KMDB {

class Database;

class MetaTable {
public:
    // Creates the table with the two numbers when the file has none; keeps existing numbers.
    bool Init(Database *db, int version, int compatibleVersion);
    int GetVersionNumber();
    int GetCompatibleVersionNumber();

private:
    int ReadNumber(const char *key);
    Database *m_db = nullptr;
};

} // namespace KMDB
