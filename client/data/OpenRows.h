#pragma once

#include <string>

class DBRecordSet;
class DBSession;

// Opens a statement and stands on its first row, as every reader does. False when Open fails.
// Thread use: the thread that holds the session.
bool OpenRows(DBRecordSet& rs, DBSession& session, const std::string& sql);
